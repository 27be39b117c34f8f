/*
 * Builds the shaper card: a rate choice box, bar knobs for depth and mix, and a ShaperEditor given
 * the parameter state. All of them are bound to shaper parameters, and the editor fills the space
 * below the top row.
 */
#include "editor/cards/ShaperCard.h"

#include "editor/cards/EffectCards.h"

ShaperCard::ShaperCard (juce::AudioProcessorValueTreeState& state) : ModuleCard ("SHAPER", true, false), shaperEditor (state)
{
    addAndMakeVisible (shaperRateChoice);
    addAndMakeVisible (shaperDepthKnob);
    addAndMakeVisible (shaperMixKnob);
    addAndMakeVisible (shaperEditor);
}

void ShaperCard::attach (ControlAttachments& attachments)
{
    shaperRateChoice.comboBox.addItemList (EffectCards::choiceItems ("shaperRate"), 1);
    attachments.attachChoice (shaperRateChoice, "shaperRate", title);
    attachments.attachSlider (shaperDepthKnob, "shaperDepth", title);
    attachments.attachSlider (shaperMixKnob, "shaperMix", title);
    attachments.attachButton (powerButton, "shaperOn", title + " power");
}

void ShaperCard::resized()
{
    ModuleCard::resized();
    const int sw = getWidth(), sh = getHeight();
    // The row is 45 tall below a card height of 135; otherwise a third of the height, capped at
    // 58. A height of 150 gives 50.
    const int g = sh < 135 ? 45 : juce::jmin (sh / 3, 58);
    shaperRateChoice.setBounds (10, 27, 84, g - 5);
    // DEPTH and MIX share the row between SYNC and the power switch (52 from the right edge),
    // so each bar's track gets the room.
    const int barWidth = juce::jmax (sw - 96 - 56, 0) / 2;
    // With sw = 300, each bar is (300 - 152) / 2 = 74 wide.
    shaperDepthKnob.setBounds (96, 24, barWidth, g);
    shaperMixKnob.setBounds (98 + barWidth, 24, barWidth, g);
    // The editor is always at least 38 tall, because the height is floored at 46 before
    // subtracting 8.
    shaperEditor.setBounds (8, g + 27, sw - 16, juce::jmax (sh - g - 27, 46) - 8);
}
