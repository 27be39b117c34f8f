#pragma once

#include "editor/controls/ChoiceControl.h"
#include "editor/controls/ControlAttachments.h"
#include "editor/controls/Knob.h"
#include "editor/cards/ModuleCard.h"
#include "editor/controls/ShaperEditor.h"

// The shaper, always in the rack: its sync, depth and mix above the curve it draws.
class ShaperCard final : public ModuleCard
{
public:
    explicit ShaperCard (juce::AudioProcessorValueTreeState& state);

    // Fills the sync box and binds the controls and the power switch.
    void attach (ControlAttachments& attachments);
    void resized() override;

    ChoiceControl shaperRateChoice { "SYNC" };
    Knob shaperDepthKnob { "DEPTH", Knob::Look::bar }, shaperMixKnob { "MIX", Knob::Look::bar };
    ShaperEditor shaperEditor;
};
