#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

#if JUCE_LINUX
 #include <dlfcn.h>
#endif

namespace
{
#if JUCE_LINUX
// A bare X server (Xvfb, no window manager) has none of the window manager's atoms; the
// framework (7.0.5) only looks them up and would then set properties named 0 on a desktop
// window, which X answers with an error that ends the process. Creating them first lets the
// tests put editors on the desktop. The connection stays open: a server whose last client
// leaves starts afresh, without them.
void createWindowManagerAtoms()
{
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    using Open = void* (*) (const char*);
    using Intern = unsigned long (*) (void*, const char*, int);
    const auto open = reinterpret_cast<Open> (dlsym (x11, "XOpenDisplay"));
    const auto intern = reinterpret_cast<Intern> (dlsym (x11, "XInternAtom"));
    if (open != nullptr && intern != nullptr && std::getenv ("DISPLAY") != nullptr)
        if (auto* display = open (nullptr))
            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                      "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                      "_NET_WM_WINDOW_TYPE_NORMAL" })
                intern (display, name, 0);
}
#endif

void setVariable (const char* name, const juce::File& folder)
{
    const auto path = folder.getFullPathName();
   #if JUCE_WINDOWS
    _putenv_s (name, path.toRawUTF8());
   #else
    setenv (name, path.toRawUTF8(), 1);
   #endif
}
} // namespace

// Every test binary runs with its home and data folders in a fresh temporary folder, so no test
// can touch the real user's presets or settings. (Windows finds the application-data folder
// through the user's profile, which the Wine prefix the suite runs in keeps apart.)
int main (int argc, char** argv)
{
    const auto home = juce::File::createTempFile ("lumivox-test-home");
    if (! home.createDirectory())
        return 2;
    setVariable ("HOME", home);
    setVariable ("XDG_CONFIG_HOME", home.getChildFile (".config"));
    setVariable ("XDG_DATA_HOME", home.getChildFile (".local/share"));
   #if JUCE_WINDOWS
    setVariable ("USERPROFILE", home);
    setVariable ("APPDATA", home.getChildFile ("AppData/Roaming"));
    setVariable ("LOCALAPPDATA", home.getChildFile ("AppData/Local"));
   #endif

   #if JUCE_LINUX
    createWindowManagerAtoms();
   #endif

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
