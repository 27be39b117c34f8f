/*
 * Declares the gate: rateIndex picks the synced cycle length, depth and mix set how far it closes,
 * and a SyncedGain envelope applies the gain.
 */
#pragma once

#include "modules/effects/EffectModule.h"
#include "modules/dsp/SyncedGain.h"

// Tempo-synced square-wave volume chopper with 1 ms edge smoothing.
class GateModule final : public EffectModule
{
public:
    const char* id() const noexcept override { return "gate"; }
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;

    int rateIndex = 2;
    float depth = 1.0f;
    float mix = 1.0f;

private:
    SyncedGain envelope;
};
