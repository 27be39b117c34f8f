/*
 * Crusher module: bits and holdSamples are clamped in process to 2 to 16 and 1 to 32; held and
 * countdown are per-channel state sized in prepare.
 */
#pragma once

#include "modules/effects/EffectModule.h"
#include "modules/dsp/WetMix.h"

#include <vector>

// Bit-depth reduction with sample-and-hold downsampling.
class CrusherModule final : public EffectModule
{
public:
    const char* id() const noexcept override { return "crusher"; }
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;

    int bits = 12;
    int holdSamples = 1;
    float mix = 1.0f;

private:
    std::vector<float> held;
    std::vector<int> countdown;
    WetMix wetMix;
};
