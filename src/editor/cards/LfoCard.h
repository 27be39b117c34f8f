#pragma once

#include "editor/ControlAttachments.h"
#include "editor/Knob.h"
#include "editor/ModuleCard.h"

// The first LFO's rate and depth.
class LfoCard final : public ModuleCard
{
public:
    LfoCard();

    void attach (ControlAttachments& attachments);
    void resized() override;

    Knob lfoRateKnob { "RATE HZ" }, lfoDepthKnob { "DEPTH" };
};
