/*
 * Declares the card that holds LFO 1's rate and depth knobs, which attach binds to parameters.
 */
#pragma once

#include "editor/controls/ControlAttachments.h"
#include "editor/controls/Knob.h"
#include "editor/cards/ModuleCard.h"

// The first LFO's rate and depth.
class LfoCard final : public ModuleCard
{
public:
    LfoCard();

    void attach (ControlAttachments& attachments);
    void resized() override;

    Knob lfoRateKnob { "RATE HZ" }, lfoDepthKnob { "DEPTH" };
};
