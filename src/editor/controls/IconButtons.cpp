/*
 * Paints the two icon buttons inside a 3-pixel margin: a tinted fill that brightens on hover, then
 * white marks whose opacity iconInk picks from the hover and press state.
 */
#include "editor/controls/IconButtons.h"

#include "editor/window/LumivoxLookAndFeel.h"

namespace
{
// White at full, 0.92 or 0.58 opacity, rounded to the nearest byte.
juce::Colour iconInk (bool highlighted, bool down)
{
    return juce::Colours::white.withAlpha ((juce::uint8) (down ? 0xFF : highlighted ? 0xEB : 0x94));
}
} // namespace

void RandomizeIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // cw and ch are the content size inside the margin, held at zero for a button under 6 pixels.
    const float cw = juce::jmax ((float) getWidth() - 6.0f, 0.0f);
    const float ch = juce::jmax ((float) getHeight() - 6.0f, 0.0f);
    g.setColour (juce::Colour (highlighted ? Palette::at (Palette::cyan, 0x29) : Palette::at (Palette::cyan, 0x12)));
    g.fillRoundedRectangle (3.0f, 3.0f, cw, ch, 5.0f);

    const auto ink = iconInk (highlighted, down);
    g.setColour (ink);
    g.drawRoundedRectangle (3.0f, 3.0f, cw, ch, 5.0f, 1.0f);

    const juce::Point<float> m (cw / 2.0f + 3.0f, ch / 2.0f + 3.0f);
    // Offsets of the three dots from the centre m.
    const juce::Point<float> dots[] = { { -5.0f, -4.0f }, { 3.5f, -0.5f }, { -2.0f, 4.0f } };
    constexpr float diameter = 2.5f;
    for (const auto& d : dots)
        g.fillEllipse (m.x + d.x - diameter / 2.0f, m.y + d.y - diameter / 2.0f, diameter, diameter);
}

void RemoveIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float cw = juce::jmax ((float) getWidth() - 6.0f, 0.0f);
    const float ch = juce::jmax ((float) getHeight() - 6.0f, 0.0f);
    // The cross's arms start 28% of the width in from each side: a 20-pixel content area insets
    // them by 5.6 pixels.
    const float i = 0.28f * cw;
    g.setColour (juce::Colour (highlighted ? Palette::at (Palette::pink, 0x2E) : Palette::at (Palette::pink, 0x14)));
    g.fillEllipse (3.0f, 3.0f, cw, ch);

    g.setColour (iconInk (highlighted, down));
    g.drawLine (3.0f + i, 3.0f + i, cw + 3.0f - i, ch + 3.0f - i, 1.7f);
    g.drawLine (cw + 3.0f - i, 3.0f + i, 3.0f + i, ch + 3.0f - i, 1.7f);
}
