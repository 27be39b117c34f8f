/*
 * Chorus module: public settings that process clamps and hands to the engine each block, plus the
 * centre delay in use, which flips between the two constants with the flanger switch.
 */
#pragma once

#include "modules/dsp/ChorusEngine.h"
#include "modules/effects/EffectModule.h"

// Chorus (8 ms centre delay) or flanger (1.6 ms).
class ChorusModule final : public EffectModule
{
public:
    static constexpr float chorusCentreMs = 8.0f;
    static constexpr float flangerCentreMs = 1.6f;

    const char* id() const noexcept override { return "chorus"; }
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;

    // The centre last given to the engine; while disabled it can lag the flanger switch until the
    // next enabled block.
    float centreDelayMs() const noexcept { return currentCentreMs; }

    bool flanger = false;
    float rateHz = 0.7f;
    float depth = 0.38f;
    float feedback = 0.1f;
    float mix = 0.35f;

private:
    ChorusEngine chorus;
    float currentCentreMs = chorusCentreMs;
};
