/*
 * Makes buttons, combo boxes and sliders reachable by Tab through a depth-first walk of the
 * component tree, and lets Space toggle a focused, enabled toggle button.
 */
#include "editor/window/KeyboardAccess.h"

namespace KeyboardAccess
{
void makeReachable (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr
            || dynamic_cast<juce::Slider*> (child) != nullptr)
        {
            child->setWantsKeyboardFocus (true);
            child->setMouseClickGrabsKeyboardFocus (false);
        }
        makeReachable (*child);
    }
}

bool flipFocusedSwitch (const juce::KeyPress& key)
{
    // Only a bare Space matches, so Space with any modifier is left to other handlers.
    if (key != juce::KeyPress (juce::KeyPress::spaceKey))
        return false;
    auto* toggle = dynamic_cast<juce::ToggleButton*> (juce::Component::getCurrentlyFocusedComponent());
    if (toggle == nullptr || ! toggle->isEnabled())
        return false;
    // The listeners run synchronously, before this returns true to claim the key.
    toggle->setToggleState (! toggle->getToggleState(), juce::sendNotificationSync);
    return true;
}
} // namespace KeyboardAccess
