/*
 * Runs a resonant two-state filter on each channel, with cutoff, resonance and mix each gliding
 * sample by sample. prepare() sizes one pair of states per channel and snaps the ramps to the
 * current settings, so the first block does not glide in from defaults. process() clamps the
 * settings into ramp targets and recomputes the coefficients only while a ramp moves. It then
 * replaces each sample with a blend of the input and the chosen output.
 */
#include "modules/effects/FilterModule.h"

#include "modules/dsp/VectorMath.h"

FilterModule::FilterModule()
{
    wetMix.snapTo (0.0f);
}

void FilterModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // Capping the cutoff at 0.45 of the rate keeps the tan argument at most 0.45π, below π/2, so g
    // stays finite.
    maxCutoffHz = 0.45f * (float) sampleRate;
    s1.assign (spec.numChannels, 0.0f);
    s2.assign (spec.numChannels, 0.0f);

    cutoffRamp.prepare (sampleRate);
    resonanceRamp.prepare (sampleRate);
    wetMix.prepare (sampleRate);
    cutoffRamp.snapTo (juce::jmin (cutoffHz, maxCutoffHz));
    resonanceRamp.snapTo (resonance);
    wetMix.snapTo (0.0f);
}

void FilterModule::reset()
{
    std::fill (s1.begin(), s1.end(), 0.0f);
    std::fill (s2.begin(), s2.end(), 0.0f);
}

void FilterModule::updateCoefficients (float cutoff, float q) noexcept
{
    // A modulated cutoff takes a new tan every sample.
    g = VectorMath::tan ((float) (juce::MathConstants<double>::pi * cutoff / sampleRate));
    // Example: resonance 0.707 gives R2 ≈ 1.414; the 0.1 to 1.2 clamp in process() keeps R2
    // between about 0.83 and 10.
    R2 = 1.0f / q;
    h = 1.0f / (1.0f + R2 * g + g * g);
}

void FilterModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    // The rack crossfades the switch; the mix starts from nothing when it comes back on.
    if (! enabled)
    {
        wetMix.snapTo (0.0f);
        return;
    }

    cutoffRamp.setTarget (juce::jlimit (20.0f, maxCutoffHz, cutoffHz));
    resonanceRamp.setTarget (juce::jlimit (0.1f, 1.2f, resonance));
    wetMix.setTarget (mix);

    // Channels beyond the prepared state count pass through unchanged.
    const int channels = juce::jmin (buffer.getNumChannels(), (int) s1.size());
    const int n = buffer.getNumSamples();
    auto* const* data = buffer.getArrayOfWritePointers();

    // The coefficients only change while the cutoff or resonance is still ramping.
    bool coefficientsFresh = false;
    for (int i = 0; i < n; ++i)
    {
        const bool ramping = cutoffRamp.isGliding() || resonanceRamp.isGliding();
        const float cutoff = cutoffRamp.next();
        const float q = resonanceRamp.next();
        const float m = wetMix.next();
        // The first sample of every block computes coefficients even when nothing glides, because
        // g, R2 and h may be stale from an earlier block.
        if (ramping || ! coefficientsFresh)
        {
            updateCoefficients (cutoff, q);
            coefficientsFresh = true;
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            const float x = data[ch][i];
            float& z1 = s1[(size_t) ch];
            float& z2 = s2[(size_t) ch];
            // The high-pass is solved first from both states; the band- and low-pass follow from
            // it, and each state takes its trapezoidal update.
            const float hp = h * (x - (R2 + g) * z1 - z2);
            const float bp = g * hp + z1;
            z1 = g * hp + bp;
            const float lp = g * bp + z2;
            z2 = g * bp + lp;
            const float y = type == highPass ? hp : (type == bandPass ? bp : lp);
            data[ch][i] = WetMix::blend (x, y, m);
        }
    }
}
