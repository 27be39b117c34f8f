#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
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

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
