#pragma once

#include "editor/controls/ControlAttachments.h"
#include "editor/controls/Knob.h"
#include "editor/controls/LevelMeter.h"
#include "editor/cards/ModuleCard.h"

// The master strip: input, master mix and output, with the level meters in its header.
class MasterCard final : public ModuleCard
{
public:
    MasterCard();

    void attach (ControlAttachments& attachments);
    void resized() override;
    // Peak levels (linear) on a -60 to 0 dB scale: an instant rise, a smoothed fall.
    void showLevels (float input, float output);

    Knob inputKnob { "INPUT", Knob::Look::bar }, masterMixKnob { "MASTER MIX", Knob::Look::bar },
        outputKnob { "OUTPUT", Knob::Look::bar };
    LevelMeter inputMeter { "IN" }, outputMeter { "OUT" };
};
