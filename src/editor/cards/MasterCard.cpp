/*
 * Lays out the master strip's three bar knobs in equal thirds and its two meters in the header,
 * binds input, masterMix and output, and turns linear peaks into meter positions.
 */
#include "editor/cards/MasterCard.h"

MasterCard::MasterCard() : ModuleCard ("MASTER / OUTPUT", false, false)
{
    for (auto* c : std::initializer_list<juce::Component*> { &inputKnob, &masterMixKnob, &outputKnob, &inputMeter, &outputMeter })
        addAndMakeVisible (c);
}

void MasterCard::attach (ControlAttachments& attachments)
{
    attachments.attachSlider (inputKnob, "input", title);
    attachments.attachSlider (masterMixKnob, "masterMix", title);
    attachments.attachSlider (outputKnob, "output", title);
}

void MasterCard::resized()
{
    ModuleCard::resized();
    const int cw = getWidth();
    const int k = juce::jmax (cw - 28, 1) / 3;
    inputKnob.setBounds (12, 20, k, 41);
    masterMixKnob.setBounds (k + 14, 20, k, 41);
    outputKnob.setBounds (2 * k + 16, 20, k, 41);
    // Meters are 82 wide below a card width of 574; otherwise a seventh of the width, capped at
    // 132. A width of 700 gives 100.
    const int mw = cw < 574 ? 82 : juce::jmin (cw / 7, 132);
    inputMeter.setBounds (150, 9, mw, 13);
    outputMeter.setBounds (cw - mw - 14, 9, mw, 13);
}

void MasterCard::showLevels (float input, float output)
{
    for (auto [meter, level] : { std::pair (&inputMeter, input), std::pair (&outputMeter, output) })
    {
        // A level of 0.1 is -20 dB and maps to 40 / 60 = 0.667. The 0.001 floor, -60 dB, maps to
        // 0.
        const float v = juce::jlimit (0.0f, 1.0f, (20.0f * std::log10 (juce::jmax (level, 0.001f)) + 60.0f) / 60.0f);
        // A falling meter closes 18% of the gap to the new level on each call.
        meter->displayLevel = v >= meter->displayLevel ? v : meter->displayLevel * 0.82f + v * 0.18f;
        meter->repaint();
    }
}
