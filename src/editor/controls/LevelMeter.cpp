/*
 * Draws a caption on the left and a rounded well whose filled part follows displayLevel, and gives
 * screen readers that same number as a read-only progress value. The meter takes no mouse clicks,
 * so they pass to whatever lies beneath it.
 */
#include "editor/controls/LevelMeter.h"

namespace
{
// Reads displayLevel each time it is asked; the setters do nothing, matching isReadOnly.
class ShownLevel final : public juce::AccessibilityValueInterface
{
public:
    explicit ShownLevel (LevelMeter& m) : meter (m) {}

    bool isReadOnly() const override { return true; }
    double getCurrentValue() const override { return meter.displayLevel; }
    // Rounded to a whole percent: 0.456 reads as "46 %".
    juce::String getCurrentValueAsString() const override { return juce::String (juce::roundToInt (meter.displayLevel * 100.0f)) + " %"; }
    void setValue (double) override {}
    void setValueAsString (const juce::String&) override {}
    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, 0.01 }; }

private:
    LevelMeter& meter;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> LevelMeter::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::progressBar, juce::AccessibilityActions(),
                                                         juce::AccessibilityHandler::Interfaces { std::make_unique<ShownLevel> (*this) });
}

#include "editor/window/LumivoxLookAndFeel.h"

LevelMeter::LevelMeter (juce::String labelText) : label (std::move (labelText))
{
    setInterceptsMouseClicks (false, false);
    setTitle (label + " level");
}

void LevelMeter::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The caption column is at most 23 pixels; the bar takes the rest after a 2-pixel gap, with 2
    // pixels of height left above and below.
    const float lw = juce::jmin (w, 23.0f);
    const float bw = juce::jmax (w - lw - 2.0f, 0.0f), bh = juce::jmax (h - 4.0f, 0.0f);

    g.setColour (juce::Colour (Palette::at (Palette::white, 0x75)));
    g.setFont (LumivoxLookAndFeel::uiFont (7.5f, true));
    g.drawFittedText (label, 0, 0, (int) lw, getHeight(), juce::Justification::centredLeft, 1);

    const juce::Rectangle<float> bar (lw + 1.0f, 2.0f, bw, bh);
    g.setColour (juce::Colour (Palette::meterWell));
    g.fillRoundedRectangle (bar, 3.0f);
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x14)));
    g.drawRoundedRectangle (bar, 3.0f, 0.7f);

    const float filled = bw * juce::jlimit (0.0f, 1.0f, displayLevel);
    // The level is clamped to 0 to 1 first, and a fill under half a pixel is not drawn.
    if (filled > 0.5f)
    {
        // The gradient spans the whole bar, so the colour tells the level too.
        g.setGradientFill (juce::ColourGradient (juce::Colour (Palette::at (Palette::cyan, 0xDB)), lw + 1.0f, 2.0f, juce::Colour (Palette::at (Palette::pink, 0xF5)),
                                                 lw + 1.0f + bw, 2.0f, false));
        g.fillRoundedRectangle (bar.withWidth (filled), 3.0f);
    }
}
