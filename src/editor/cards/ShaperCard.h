#pragma once

#include "editor/ChoiceControl.h"
#include "editor/ControlAttachments.h"
#include "editor/Knob.h"
#include "editor/ModuleCard.h"
#include "editor/ShaperEditor.h"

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
