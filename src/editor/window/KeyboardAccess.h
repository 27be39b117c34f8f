#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What makes the editor's controls work from the keyboard alone, in one place.
namespace KeyboardAccess
{
// Every button, combo box and slider under root takes the keyboard focus when Tab reaches
// it, but not when it is clicked: a click leaves the focus where it was, so the host's own
// keys (Space for its transport) keep working for someone who uses the mouse.
void makeReachable (juce::Component& root);

// Space flips a focused switch (Enter already clicks any button); false for other keys and
// other components.
bool flipFocusedSwitch (const juce::KeyPress& key);
} // namespace KeyboardAccess
