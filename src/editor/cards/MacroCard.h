/*
 * Declares the card with four bar-style macro knobs.
 */
#pragma once

#include "editor/controls/ControlAttachments.h"
#include "editor/controls/Knob.h"
#include "editor/cards/ModuleCard.h"

// The four macros, one bar per row.
class MacroCard final : public ModuleCard
{
public:
    MacroCard();

    void attach (ControlAttachments& attachments);
    void resized() override;

    Knob macroSparkleKnob { "SPARKLE", Knob::Look::bar }, macroGlitchKnob { "GLITCH", Knob::Look::bar },
        macroCrushKnob { "CRUSH", Knob::Look::bar }, macroChaosKnob { "CHAOS", Knob::Look::bar };

private:
    struct Macro
    {
        Knob MacroCard::*knob;
        const char* parameterId;
    };
    // This one table drives the constructor, attach and resized, pairing each knob member with its
    // parameter ID. Its order is the top-to-bottom row order.
    static constexpr Macro macros[] = { { &MacroCard::macroSparkleKnob, "macroSparkle" },
                                        { &MacroCard::macroGlitchKnob, "macroGlitch" },
                                        { &MacroCard::macroCrushKnob, "macroCrush" },
                                        { &MacroCard::macroChaosKnob, "macroChaos" } };
};
