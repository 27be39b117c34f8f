#include "editor/window/XResources.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace XResources
{
juce::String read()
{
   #if ! JUCE_LINUX
    return {}; // no X server: the framework scales by the system's own display settings
   #else
    // A connection of its own: JUCE keeps its display to itself, and the resource string is
    // read once when an editor opens.
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    juce::String text;
    if (const char* resources = XResourceManagerString (display))
        text = juce::String::fromUTF8 (resources);
    XCloseDisplay (display);
    return text;
   #endif
}
} // namespace XResources
