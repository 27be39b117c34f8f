/*
 * Sets up a viewport that scrolls only sideways with a thin scroll bar, and listens to desktop
 * focus changes for its whole life. When focus lands inside the viewed component, it climbs to the
 * card holding it and scrolls the least distance that shows that card. Wheel input that is mainly
 * vertical is turned sideways.
 */
#include "editor/controls/HorizontalRackViewport.h"

#include "editor/window/LumivoxLookAndFeel.h"

HorizontalRackViewport::HorizontalRackViewport()
{
    setScrollBarsShown (false, true, false, true);
    setScrollBarThickness (7);
    getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (Palette::at (Palette::pink, 0x80)));
    getHorizontalScrollBar().setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    setWantsKeyboardFocus (false);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

HorizontalRackViewport::~HorizontalRackViewport()
{
    // Unregisters here, as the desktop keeps a pointer to this listener.
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

std::unique_ptr<juce::AccessibilityHandler> HorizontalRackViewport::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

void HorizontalRackViewport::globalFocusChanged (juce::Component* focused)
{
    if (focused != nullptr && getViewedComponent() != nullptr && getViewedComponent()->isParentOf (focused))
        showCardOf (*focused);
}

void HorizontalRackViewport::showCardOf (juce::Component& component)
{
    auto* viewed = getViewedComponent();
    auto* card = &component;
    while (card != nullptr && card->getParentComponent() != viewed)
        card = card->getParentComponent();
    if (card == nullptr)
        return;
    const auto area = card->getBounds();
    const int visibleWidth = getViewWidth();
    int x = getViewPositionX();
    // The right edge is aligned first and the left edge second, so a card wider than the view
    // shows its left part. Example: a view 300 wide at x 0 and a card from 250 to 400 give x 100.
    if (area.getRight() > x + visibleWidth)
        x = area.getRight() - visibleWidth;
    if (area.getX() < x)
        x = area.getX();
    setViewPosition (juce::jmax (0, x), getViewPositionY());
}

void HorizontalRackViewport::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto sideways = wheel;
    // Only mainly vertical movement is turned sideways; mainly horizontal movement passes through
    // unchanged.
    if (std::abs (wheel.deltaX) < std::abs (wheel.deltaY))
    {
        sideways.deltaX = wheel.deltaY;
        sideways.deltaY = 0.0f;
    }
    juce::Viewport::mouseWheelMove (e, sideways);
}
