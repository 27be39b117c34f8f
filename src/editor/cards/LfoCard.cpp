/*
 * Fills the LFO 1 card with violet rate and depth knobs, binds them to lfoRate and lfoDepth, and
 * sets them side by side below the header.
 */
#include "editor/cards/LfoCard.h"

#include "editor/window/LumivoxLookAndFeel.h"

LfoCard::LfoCard() : ModuleCard ("LFO 1", false, false)
{
    for (auto* k : { &lfoRateKnob, &lfoDepthKnob })
    {
        k->slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (Palette::violet));
        addAndMakeVisible (k);
    }
}

void LfoCard::attach (ControlAttachments& attachments)
{
    attachments.attachSlider (lfoRateKnob, "lfoRate", title);
    attachments.attachSlider (lfoDepthKnob, "lfoDepth", title);
}

void LfoCard::resized()
{
    ModuleCard::resized();
    // The height is floored at 92, so the knobs are at least 54 tall.
    const int j = juce::jmax (getWidth() - 22, 1) / 2, i = juce::jmax (getHeight(), 92) - 38;
    lfoRateKnob.setBounds (10, 27, j, i);
    lfoDepthKnob.setBounds (j + 12, 27, j, i);
}
