/*
 * Blends a block of dry and wet channels by the gliding mix, taking one ramp segment so every
 * channel sees the same values.
 */
#include "modules/dsp/WetMix.h"

void WetMix::process (const float* const* dry, const float* const* wet, float* const* out, int channels,
                      int numSamples) noexcept
{
    const auto m = ramp.take (numSamples);
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* d = dry[ch];
        const float* w = wet[ch];
        float* o = out[ch];
        // A segment without steps holds one value, so the per-sample lookup is skipped.
        if (m.steps == 0)
            for (int i = 0; i < numSamples; ++i)
                o[i] = blend (d[i], w[i], m.start);
        else
            for (int i = 0; i < numSamples; ++i)
                o[i] = blend (d[i], w[i], m.at (i));
    }
}
