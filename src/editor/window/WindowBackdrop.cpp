/*
 * Paints the backdrop in layers, each over the last: the gradient, the header panel and its two
 * outlines, then, only with decorations on, the glows, sparkles and grid, and last the footer rule
 * and slogan. The sparkles and grid follow the header height that
 * EditorLayout::paintedHeaderHeight gives for the window height.
 */
#include "editor/window/WindowBackdrop.h"

#include "editor/window/EditorLayout.h"
#include "editor/window/LumivoxLookAndFeel.h"
#include "editor/cards/ModuleCard.h"

namespace WindowBackdrop
{
void paint (juce::Graphics& g, juce::Point<int> logicalSize, bool decorations)
{
    const int W = logicalSize.x, H = logicalSize.y;
    const auto w = (float) W, h = (float) H;
    // Runs from the top left corner to the bottom right one, with extra stops at 28 % and 72 % of
    // the way.
    juce::ColourGradient background (juce::Colour (Palette::windowCorner), 0.0f, 0.0f, juce::Colour (Palette::windowFar), w, h, false);
    background.addColour (0.28, juce::Colour (Palette::windowGlow));
    background.addColour (0.72, juce::Colour (Palette::windowDeep));
    g.setGradientFill (background);
    g.fillAll();

    const int hp = EditorLayout::paintedHeaderHeight (H);
    const auto hpf = (float) hp;
    g.setGradientFill (juce::ColourGradient (juce::Colour (Palette::at (Palette::white, 0x1F)), 12.0f, 10.0f, juce::Colour (Palette::headerShade), w - 12.0f,
                                             hpf + 10.0f, false));
    // Inset 12 px at each side and 10 px from the top. jmax keeps the width from going negative in
    // a window under 24 px wide.
    g.fillRoundedRectangle (12.0f, 10.0f, juce::jmax (w - 24.0f, 0.0f), hpf, 18.0f);
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x29)));
    g.drawRoundedRectangle (12.8f, 10.8f, juce::jmax (w - 25.6f, 0.0f), juce::jmax (hpf - 1.6f, 0.0f), 18.0f, 1.0f);
    g.setColour (juce::Colour (Palette::at (Palette::pink, 0x38)));
    g.drawRoundedRectangle (14.0f, 12.0f, juce::jmax (w - 28.0f, 0.0f), juce::jmax (hpf - 4.0f, 0.0f), 16.0f, 1.0f);

    if (decorations)
    {
        g.setColour (juce::Colour (Palette::at (Palette::pink, 0x11)));
        g.fillEllipse (-170.0f, -250.0f, 620.0f, 620.0f);
        g.setColour (juce::Colour (Palette::at (Palette::cyan, 0x0B)));
        g.fillEllipse (w - 360.0f, -150.0f, 500.0f, 500.0f);

        for (int i = 0; i < 16; ++i)
        {
            // Fixed multiples of 131 and 47, wrapped by fmod, place the sixteen sparkles the same
            // way on every repaint. x keeps 26 px from each side, and y starts 16 px down over a
            // span of the header height less 12, but never less than 50.
            const float x = std::fmod ((float) (i * 131), (float) juce::jmax (W, 152) - 52.0f) + 26.0f;
            const float y = std::fmod ((float) (i * 47), (float) juce::jmax (hp - 12, 50)) + 16.0f;
            const float r = (float) (i % 3) + 1.5f;
            ModuleCard::drawSparkle (g, x, y, r, juce::Colour (i % 2 == 0 ? Palette::at (Palette::pink, 0x4C) : Palette::at (Palette::cyan, 0x4C)));
        }

        g.setColour (juce::Colour (Palette::at (Palette::white, 0x09)));
        // Grid lines start 16 px below the header and are 36 px apart; none are drawn when the
        // header leaves no room below it.
        for (int x = 0; x < W; x += 36)
            if (hp + 16 < H)
                g.fillRect (x, hp + 16, 1, H - hp - 16);
        g.setColour (juce::Colour (Palette::at (Palette::white, 0x05)));
        for (int y = hp + 16; y < H; y += 36)
            if (W >= 1)
                g.fillRect (0, y, W, 1);
    }

    if (W >= 37)
    {
        g.setColour (juce::Colour (Palette::at (Palette::white, 0x0B)));
        g.fillRect (18, H - 22, W - 36, 1);
    }
    g.setColour (juce::Colour (Palette::at (Palette::pink, 0x85)));
    g.setFont (LumivoxLookAndFeel::uiFont (8.5f, true));
    g.drawText ("MAKE WEIRD SOUNDS FOREVER", 24, H - 20, 230, 14, juce::Justification::centredLeft, false);
}
} // namespace WindowBackdrop
