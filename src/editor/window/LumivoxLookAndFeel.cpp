/*
 * Builds the editor's look and feel. The constructor installs the colour table, every font goes
 * through uiFont, and the draw overrides paint knobs, pill switches, combo boxes and button
 * backgrounds. The two helpers skip a non-positive size, so a component too small for a shape
 * draws nothing instead of a degenerate ellipse or arc.
 */
#include "editor/window/LumivoxLookAndFeel.h"

#include "editor/window/FontAdapter.h"

namespace
{
// One colour ID with its ARGB value; the constructor sets each entry of the table on this look and
// feel.
struct ColourSetting
{
    int id;
    juce::uint32 argb;
};

const ColourSetting colourTable[] = {
    { juce::Slider::textBoxTextColourId, Palette::at (Palette::white, 0xF2) },
    { juce::Slider::textBoxBackgroundColourId, Palette::valueBoxFill },
    { juce::Slider::textBoxOutlineColourId, Palette::at (Palette::white, 0x1F) },
    { juce::Slider::rotarySliderFillColourId, Palette::pink },
    { juce::Slider::rotarySliderOutlineColourId, Palette::knobTrack },
    { juce::ComboBox::backgroundColourId, Palette::comboFill },
    { juce::ComboBox::textColourId, Palette::at (Palette::white, 0xF5) },
    { juce::ComboBox::outlineColourId, Palette::at (Palette::white, 0x24) },
    { juce::ComboBox::arrowColourId, Palette::cyan },
    { juce::PopupMenu::backgroundColourId, Palette::menuFill },
    { juce::PopupMenu::textColourId, Palette::at (Palette::white, 0xF0) },
    { juce::PopupMenu::highlightedBackgroundColourId, Palette::at (Palette::pink, 0x59) },
    { juce::PopupMenu::highlightedTextColourId, Palette::white },
};

void fillCircle (juce::Graphics& g, float left, float top, float diameter)
{
    if (diameter > 0.0f)
        g.fillEllipse (left, top, diameter, diameter);
}

void strokeArc (juce::Graphics& g, float cx, float cy, float radius, float from, float to, float thickness)
{
    if (radius <= 0.0f)
        return;
    juce::Path arc;
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

LumivoxLookAndFeel::LumivoxLookAndFeel()
{
    for (const auto& c : colourTable)
        setColour (c.id, juce::Colour (c.argb));
}

void LumivoxLookAndFeel::drawPanel (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    g.setColour (juce::Colour (Palette::panel));
    g.fillRect (bounds);
    g.setColour (juce::Colour (Palette::at (Palette::violet, 0x73)));
    // The frame sits 12 pixels inside the panel's edge, with 14 pixel corners.
    g.drawRoundedRectangle (bounds.toFloat().reduced (12.0f), 14.0f, 1.0f);
}

juce::Colour LumivoxLookAndFeel::colourOf (CardAccent accent)
{
    switch (accent)
    {
        case CardAccent::cyan: return juce::Colour (Palette::cyan);
        case CardAccent::lime: return juce::Colour (Palette::lime);
        case CardAccent::violet: return juce::Colour (Palette::violet);
        // Pink has no case of its own and falls through to the return below, as would any value
        // not listed.
        case CardAccent::pink: break;
    }
    return juce::Colour (Palette::pink);
}

juce::Font LumivoxLookAndFeel::uiFont (float height, bool bold)
{
    return FontAdapter::make (height, bold);
}

juce::Font LumivoxLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The height is 0.38 of the button's, kept between 9 and 12: 24 gives 9.12, 30 gives 11.4 and
    // 40 is capped at 12.
    return uiFont (juce::jlimit (9.0f, 12.0f, (float) buttonHeight * 0.38f), true);
}

juce::Font LumivoxLookAndFeel::getPopupMenuFont() { return uiFont (11.5f, false); }
juce::Font LumivoxLookAndFeel::getComboBoxFont (juce::ComboBox&) { return uiFont (10.5f, true); }
juce::Font LumivoxLookAndFeel::getLabelFont (juce::Label& label)
{
    // A label that was given a font of its own (a panel title, a slider's bold text box)
    // keeps it; every other label gets the editor's small regular font.
    static const float defaultHeight = juce::Label().getFont().getHeight();
    if (label.getFont().getHeight() != defaultHeight)
        return label.getFont();
    return uiFont (11.0f, false);
}

juce::Label* LumivoxLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class makes the label, and only its font, justification, scale and border are
    // changed here.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (uiFont (11.0f, true));
    label->setJustificationType (juce::Justification::centred);
    label->setMinimumHorizontalScale (0.9f);
    label->setBorderSize (juce::BorderSize<int> (1, 3, 1, 3));
    return label;
}

juce::Slider::SliderLayout LumivoxLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto layout = LookAndFeel_V4::getSliderLayout (slider);
    // A bar's value box sits at the right end of its caption line.
    if (slider.getSliderStyle() == juce::Slider::LinearHorizontal && slider.getTextBoxPosition() == juce::Slider::TextBoxAbove)
        layout.textBoxBounds.setX (slider.getWidth() - layout.textBoxBounds.getWidth());
    return layout;
}

void LumivoxLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float startAngle, float endAngle, juce::Slider& slider)
{
    const auto accent = slider.findColour (juce::Slider::rotarySliderFillColourId);
    const auto rgb = accent.withAlpha ((juce::uint8) 0xFF);
    // d is the rim's diameter: the smaller side less 12. For example, a 60 by 60 slider gives d =
    // 48 and r = 24, centred in the bounds.
    const float d = (float) juce::jmin (width, height) - 12.0f;
    const float r = d / 2.0f;
    const float left = (float) x + (float) width / 2.0f - r;
    const float top = (float) y + (float) height / 2.0f - r;
    const float cx = left + r, cy = top + r;

    // Glow: three ever larger, ever fainter discs.
    const std::pair<float, juce::uint8> glow[] = { { 12.0f, 0x1B }, { 8.0f, 0x12 }, { 4.0f, 0x09 } };
    for (const auto& [spread, alpha] : glow)
    {
        g.setColour (rgb.withAlpha (alpha));
        fillCircle (g, left - spread, top - spread, juce::jmax (d + 2.0f * spread, 0.0f));
    }

    if (d > 0.0f)
    {
        // Brushed-metal rim.
        juce::ColourGradient body (juce::Colour (Palette::at (Palette::white, 0xF2)), cx, top, juce::Colour (Palette::knobRimShade), cx, top + d, false);
        body.addColour (0.38, juce::Colour (Palette::knobRimDark));
        body.addColour (0.64, juce::Colour (Palette::knobRimSheen));
        g.setGradientFill (body);
        fillCircle (g, left, top, d);
    }

    g.setColour (juce::Colour (Palette::knobWell));
    // The well is inset 5.5 on every side, so its diameter is d - 11.
    fillCircle (g, left + 5.5f, top + 5.5f, juce::jmax (d - 11.0f, 0.0f));

    // The cap's diameter is d - 16, so it is only drawn when that is positive.
    if (d > 16.0f)
    {
        juce::ColourGradient cap (juce::Colour (Palette::knobCapLight), left, top, juce::Colour (Palette::knobCapDark), left + d, top + d, false);
        cap.addColour (0.52, juce::Colour (Palette::knobCapMid));
        g.setGradientFill (cap);
        fillCircle (g, left + 8.0f, top + 8.0f, d - 16.0f);
    }

    g.setColour (juce::Colour (Palette::at (Palette::white, 0x1A)));
    // A faint track covers the full sweep, then the accent arc runs from the start to the value's
    // angle. sliderPos maps linearly, so 0.5 ends halfway between startAngle and endAngle.
    strokeArc (g, cx, cy, r - 2.0f, startAngle, endAngle, 3.0f);

    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    g.setColour (accent);
    strokeArc (g, cx, cy, r - 2.0f, startAngle, angle, 3.4f);

    if (r > 0.0f)
    {
        juce::Path pointer;
        // The pointer is built pointing straight up from the origin, then rotated to the value's
        // angle and moved to the centre. With r = 24 it runs from 12 to 3.84 pixels above the
        // centre.
        pointer.addRoundedRectangle (-1.4f, 12.0f - r, 2.8f, 0.34f * r, 1.4f);
        pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));
        g.setColour (juce::Colour (Palette::at (Palette::white, 0xEB)));
        g.fillPath (pointer);
    }

    // A thin accent ring just inside the cap, drawn only when its diameter d - 17 is positive.
    if (d > 17.0f)
    {
        g.setColour (rgb.withAlpha ((juce::uint8) 0x8C));
        g.drawEllipse (left + 8.5f, top + 8.5f, d - 17.0f, d - 17.0f, 1.0f);
    }
}

void LumivoxLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // A pill never taller than half its width, centred, so a tall narrow switch stays a
    // switch; a switch with a label (FREEZE) keeps a switch's proportions and shows its text.
    float w = juce::jmax ((float) button.getWidth() - 2.0f, 0.0f);
    // For example, a 60 by 40 switch with no text gives w = 58, h = 29 (half the width) and top =
    // 5.5. A 120 by 24 switch with text gives h = 22, its pill is cut to 48.4 wide, and the text
    // starts at x = 58.
    const float fullHeight = juce::jmax ((float) button.getHeight() - 2.0f, 0.0f);
    const float h = juce::jmin (fullHeight, w / 2.0f);
    const float top = 1.0f + (fullHeight - h) / 2.0f;
    const auto text = button.getButtonText();
    if (text.isNotEmpty())
        w = juce::jmin (w, h * 2.2f);
    const bool on = button.getToggleState();

    g.setColour (juce::Colour (Palette::at (Palette::panel, 0xF0)));
    g.fillRoundedRectangle (1.0f, top, w, h, h / 2.0f);

    g.setColour (juce::Colour (on ? Palette::at (Palette::pink, 0xF2) : Palette::switchOff));
    g.drawRoundedRectangle (1.5f, top + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), h / 2.0f, 1.2f);

    // The thumb's diameter is h - 8, inset 4 from the top. It sits 5 from the left when off and 3
    // from the pill's right end when on.
    const float k = juce::jmax (h - 8.0f, 0.0f);
    const float knobX = on ? w - k - 3.0f : 5.0f;
    g.setColour (juce::Colour (on ? Palette::switchThumbOn : Palette::switchThumbOff));
    fillCircle (g, knobX, top + 4.0f, k);

    if (on)
    {
        g.setColour (juce::Colour (Palette::at (Palette::white, 0x73)));
        // A small highlight toward the thumb's upper left, drawn only when the switch is on.
        fillCircle (g, knobX + 3.0f, top + 6.0f, 0.35f * k);
    }

    if (text.isNotEmpty())
    {
        g.setColour (juce::Colour (on ? Palette::white : Palette::at (Palette::white, 0xD1)));
        g.setFont (uiFont (11.0f, true));
        const int x = juce::roundToInt (w) + 10;
        g.drawText (text, x, 0, juce::jmax (button.getWidth() - x, 0), button.getHeight(),
                    juce::Justification::centredLeft, true);
    }
}

void LumivoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    const auto w = (float) width, h = (float) height;
    g.setGradientFill (juce::ColourGradient (juce::Colour (Palette::comboTop), 0.0f, 0.0f, juce::Colour (Palette::comboBottom), 0.0f, h, false));
    g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 9.0f);

    g.setColour (juce::Colour (Palette::at (Palette::pink, 0x52)));
    g.drawRoundedRectangle (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f), 9.0f, 1.2f);

    juce::Path chevron;
    // A chevron 10 pixels wide, its point 15 pixels from the right edge and 2 below the middle.
    chevron.startNewSubPath (w - 20.0f, h / 2.0f - 3.0f);
    chevron.lineTo (w - 15.0f, h / 2.0f + 2.0f);
    chevron.lineTo (w - 10.0f, h / 2.0f - 3.0f);
    g.setColour (juce::Colour (Palette::at (Palette::cyan, 0xE6)));
    g.strokePath (chevron, juce::PathStrokeType (1.7f));
}

void LumivoxLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                               bool highlighted, bool down)
{
    // The framework draws a focused button's colour 1.3 times as saturated, an unfocused one
    // 0.9 times: handed over pre-scaled, a focused button looks as an unfocused one does.
    const auto colour = button.hasKeyboardFocus (true) ? background.withMultipliedSaturation (0.9f / 1.3f) : background;
    LookAndFeel_V4::drawButtonBackground (g, button, colour, highlighted, down);
}
