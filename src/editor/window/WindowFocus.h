#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the keyboard focus goes in the window: on opening, to its first control; when the
// window itself gets the focus (a click between the parts, the system's focus arriving), back
// to the control that last had it, or to the first.
class WindowFocus
{
public:
    WindowFocus (juce::Component& window, juce::Component& content, juce::Component& firstControl);

    // From the window's parentHierarchyChanged() and visibilityChanged(): until the system
    // gives the window the focus this changes nothing; windowFocused() then does it.
    void windowMayHaveOpened();
    // From the window's focusOfChildComponentChanged().
    void focusMoved();
    // From the window's focusGained().
    void windowFocused();

private:
    juce::Component& window;
    juce::Component& content;
    juce::Component& firstControl;
    bool focusedOnOpening = false;
    juce::Component::SafePointer<juce::Component> lastFocusedControl;
};
