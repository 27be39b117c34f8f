/*
 * Declares the filter: public settings the rack writes before each block, and private coefficients
 * and per-channel states that process() updates.
 */
#pragma once

#include "modules/effects/EffectModule.h"
#include "modules/dsp/WetMix.h"

#include <vector>

// Resonant state-variable filter (topology-preserving) with low-, high- and band-pass
// outputs and a smoothed dry/wet mix.
class FilterModule final : public EffectModule
{
public:
    enum Type { lowPass, highPass, bandPass };

    FilterModule();

    const char* id() const noexcept override { return "filter"; }
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) override;

    float cutoffHz = 12000.0f;
    float resonance = 0.707f;
    float mix = 1.0f;
    int type = lowPass;

private:
    void updateCoefficients (float cutoff, float q) noexcept;

    SettingRamp cutoffRamp, resonanceRamp;
    WetMix wetMix;
    double sampleRate = 44100.0;
    // Until prepare() sets it from the real rate, the cap assumes 44.1 kHz.
    float maxCutoffHz = 0.45f * 44100.0f;
    // g is the tan of the cutoff angle, R2 the reciprocal of the resonance and h the high-pass
    // normaliser; all three hold the last updateCoefficients() result.
    float g = 0.0f, R2 = 0.0f, h = 0.0f;
    std::vector<float> s1, s2;
};
