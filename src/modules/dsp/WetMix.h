#pragma once

#include "modules/dsp/SettingRamp.h"

// A module's dry/wet blend, out = dry + m (wet - dry), with m gliding to each new setting on
// the modules' ramp. The dry side is whatever the module passes: a module that delays its wet
// side passes its dry side delayed to match.
class WetMix
{
public:
    static float blend (float dry, float wet, float m) noexcept { return dry + m * (wet - dry); }

    void prepare (double sampleRate, double seconds = SettingRamp::rampSeconds) noexcept { ramp.prepare (sampleRate, seconds); }
    // The next setting is taken as it is.
    void reset() noexcept { ramp.reset(); }
    // Stands at m with nothing to glide: 0 to fade in from silence.
    void snapTo (float m) noexcept { ramp.snapTo (juce::jlimit (0.0f, 1.0f, m)); }
    void setTarget (float m) noexcept { ramp.setTarget (juce::jlimit (0.0f, 1.0f, m)); }

    // Faded out, with nothing left to glide.
    bool isSilent() const noexcept { return ! ramp.isGliding() && ramp.getCurrent() == 0.0f; }

    // Per sample, inside a module's own loop.
    float next() noexcept { return ramp.next(); }
    void fill (float* values, int numSamples) noexcept { ramp.fill (values, numSamples); }
    SettingRamp::Segment take (int numSamples) noexcept { return ramp.take (numSamples); }

    // A whole block: out = blend (dry, wet, m) per sample; out may be wet or dry itself.
    void process (const float* const* dry, const float* const* wet, float* const* out, int channels, int numSamples) noexcept;

private:
    SettingRamp ramp;
};
