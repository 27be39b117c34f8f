/*
 * Builds a caption and a FineSlider as either a rotary knob or a horizontal bar, and lays each out
 * differently. A knob puts its caption in a 13-pixel row above the slider and its value box below;
 * a bar shares its top line between caption and value box. An arc is drawn over the slider from
 * modulationAmount, which this code only reads.
 */
#include "editor/controls/Knob.h"

#include "editor/window/LumivoxLookAndFeel.h"

namespace
{
constexpr float labelHeight = 13.0f;
// Start angle and angular span of the modulation arc; the middle of the span stands for amount 0.
constexpr float ringStart = juce::MathConstants<float>::pi * 1.22f;
constexpr float ringSpan = juce::MathConstants<float>::pi * 1.56f;
} // namespace

Knob::Knob (juce::String labelText, Look look) : label (std::move (labelText))
{
    slider.setSliderStyle (look == Look::bar ? juce::Slider::LinearHorizontal : juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 82, 21);
    // Wheel movements over a knob scroll the rack instead.
    slider.setScrollWheelEnabled (false);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (Palette::pink));
    addAndMakeVisible (slider);
}

std::unique_ptr<juce::AccessibilityHandler> Knob::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
}

void Knob::resized()
{
    const int w = getWidth();
    // The value box width is the width less 4, kept between 42 and 108: a knob 60 wide gets 56.
    const int textWidth = juce::jmin (juce::jmax (w, 46) - 4, 108);
    const int sliderHeight = juce::jmax (getHeight() - (int) labelHeight, 0);
    if (slider.getSliderStyle() == juce::Slider::LinearHorizontal)
    {
        // The value box leaves the track the full width; a bar stays right under its caption
        // line however tall the space is.
        slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, juce::jmin (textWidth, juce::jmax (w / 3, 48)),
                                barLineHeight);
        // The bar never grows past the caption line plus the track, 39 pixels, so any further
        // height stays empty below it.
        slider.setBounds (0, 0, w, juce::jmin (getHeight(), barLineHeight + barTrackHeight));
    }
    else
    {
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textWidth, 20);
        slider.setBounds (0, (int) labelHeight, w, sliderHeight);
    }
}

void Knob::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Palette::at (Palette::white, 0xB8)));
    g.setFont (LumivoxLookAndFeel::uiFont (9.0f, true));
    if (slider.getSliderStyle() == juce::Slider::LinearHorizontal)
    {
        // Right-aligned beside the value box, clear of a card title to its left.
        const int captionWidth = juce::jmax (getWidth() - juce::jmin (slider.getTextBoxWidth(), getWidth()) - 5, 0);
        g.drawFittedText (label, 0, 0, captionWidth, barLineHeight, juce::Justification::centredRight, 1, 0.72f);
        return;
    }
    g.drawFittedText (label, 0, 0, getWidth(), 16, juce::Justification::centred, 1, 0.72f);
}

void Knob::paintOverChildren (juce::Graphics& g)
{
    // A near-zero amount draws nothing, so an unmodulated knob shows no arc.
    if (std::abs (modulationAmount) <= 0.001f)
        return;

    const auto s = slider.getBounds().toFloat();
    // The knob face is the slider's area above its 21-pixel value box; the radius is half the
    // smaller side less 4, at least 5.
    const float knobHeight = s.getHeight() - juce::jmin (s.getHeight(), 21.0f);
    const float r = juce::jmax (juce::jmin (knobHeight, s.getWidth()) - 4.0f, 10.0f) * 0.5f;
    const float cx = s.getX() + s.getWidth() / 2.0f, cy = s.getY() + knobHeight / 2.0f;

    // From the rotary range's centre (amount 0, twelve o'clock) to where the amount reaches.
    const float centre = ringStart + 0.5f * ringSpan;
    const float end = ringStart + (0.5f + 0.5f * juce::jlimit (-1.0f, 1.0f, modulationAmount)) * ringSpan;
    juce::Path ring;
    // jmin and jmax order the angles so a negative amount draws anticlockwise from the centre: an
    // amount of -0.5 ends a quarter of the span before it.
    ring.addCentredArc (cx, cy, r, r, 0.0f, juce::jmin (centre, end), juce::jmax (centre, end), true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId).withAlpha ((juce::uint8) 0xBF));
    g.strokePath (ring, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
