#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rack's viewport: a vertical wheel or swipe scrolls the cards sideways, and the keyboard
// focus moving into a card out of view scrolls it into view. The viewport itself is no Tab stop.
class HorizontalRackViewport final : public juce::Viewport, private juce::FocusChangeListener
{
public:
    HorizontalRackViewport();
    ~HorizontalRackViewport() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // Scrolls the least that shows the card holding component (all of it where it fits).
    void showCardOf (juce::Component& component);

private:
    void globalFocusChanged (juce::Component* focused) override;
};
