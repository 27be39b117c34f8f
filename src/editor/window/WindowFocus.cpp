/*
 * Keeps keyboard focus inside the window. focusMoved() remembers the last focused control within
 * the content, windowFocused() returns focus there or to the first control, and
 * windowMayHaveOpened() focuses the first control once.
 */
#include "editor/window/WindowFocus.h"

WindowFocus::WindowFocus (juce::Component& w, juce::Component& c, juce::Component& first)
    : window (w), content (c), firstControl (first)
{
}

void WindowFocus::windowMayHaveOpened()
{
    if (! focusedOnOpening && window.isShowing())
    {
        focusedOnOpening = true;
        firstControl.grabKeyboardFocus();
    }
}

void WindowFocus::focusMoved()
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && content.isParentOf (focused))
        lastFocusedControl = focused;
}

void WindowFocus::windowFocused()
{
    if (lastFocusedControl != nullptr && lastFocusedControl->isShowing())
        lastFocusedControl->grabKeyboardFocus();
    else if (firstControl.isShowing())
        firstControl.grabKeyboardFocus();
}
