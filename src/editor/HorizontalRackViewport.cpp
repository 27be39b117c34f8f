/*
 * A viewport that only ever scrolls sideways, with a thin translucent pink horizontal bar.
 * Vertical wheel motion is turned into horizontal scrolling.
 */
#include "editor/HorizontalRackViewport.h"

#include "editor/LumivoxLookAndFeel.h"

HorizontalRackViewport::HorizontalRackViewport()
{
    setScrollBarsShown (false, true, false, true);
    setScrollBarThickness (7);
    getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (Palette::at (Palette::pink, 0x80)));
    getHorizontalScrollBar().setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
}

void HorizontalRackViewport::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto sideways = wheel;
    // When the wheel moves more vertically than sideways, its vertical delta becomes the
    // horizontal one, so a plain mouse wheel scrolls the rack. A mostly sideways swipe passes
    // through unchanged.
    if (std::abs (wheel.deltaX) < std::abs (wheel.deltaY))
    {
        sideways.deltaX = wheel.deltaY;
        sideways.deltaY = 0.0f;
    }
    juce::Viewport::mouseWheelMove (e, sideways);
}
