/*
 * Widens or narrows a stereo pair by scaling its side signal, then blends the result with the dry
 * input. A disabled module, or a buffer with fewer than two channels, passes through untouched.
 */
#include "modules/effects/WidthModule.h"

void WidthModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    widthRamp.prepare (spec.sampleRate);
    wetMix.prepare (spec.sampleRate);
}

void WidthModule::reset()
{
    widthRamp.reset();
    wetMix.reset();
}

void WidthModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! enabled || buffer.getNumChannels() < 2)
        return;

    widthRamp.setTarget (width);
    wetMix.setTarget (mix);
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    const int n = buffer.getNumSamples();
    const auto w = widthRamp.take (n), m = wetMix.take (n);
    // When neither ramp moves in this block, the start values hold for every sample, so the
    // per-sample at() lookups are skipped.
    if (w.steps == 0 && m.steps == 0)
    {
        // Held settings: a loop the compiler can vectorise.
        const float side = 0.5f * w.start, amount = m.start;
        for (int i = 0; i < n; ++i)
        {
            const float l = left[i], r = right[i];
            // Example: l 1, r 0 gives mid 0.5 and side (l - r) times half the width; width 2 gives
            // left 1.5 and right -0.5, and width 0 gives mid on both.
            const float mid = (l + r) * 0.5f;
            left[i] = WetMix::blend (l, mid + (l - r) * side, amount);
            right[i] = WetMix::blend (r, mid - (l - r) * side, amount);
        }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const float l = left[i], r = right[i];
        const float mid = (l + r) * 0.5f;
        const float side = (l - r) * 0.5f * w.at (i);
        const float amount = m.at (i);
        left[i] = WetMix::blend (l, mid + side, amount);
        right[i] = WetMix::blend (r, mid - side, amount);
    }
}
