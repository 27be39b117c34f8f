/*
 * Sizes the shared ring from the rate at prepare, silences the wet mix at once, then clears the
 * ring and returns the taps to their initial phase.
 */
#include "modules/dsp/RotatingDelay.h"

int RotatingDelay::ringSizeFor (double sampleRate, double seconds, int minimum) noexcept
{
    // Exact products (0.14 x 44100) must not round up past themselves.
    const int needed = (int) std::ceil (seconds * sampleRate - 1.0e-6);
    // Eight spare frames past the exact need: 0.14 s at 44100 Hz needs 6174, so the ring gets 6182
    // unless the minimum is larger.
    return juce::jmax (minimum, needed + 8);
}

void RotatingDelay::prepare (const juce::dsp::ProcessSpec& spec, bool prefaultsMemory)
{
    sampleRate = spec.sampleRate;
    wetMix.prepare (sampleRate);
    wetMix.snapTo (0.0f);
    ring.allocate ((int) spec.numChannels, ringSizeFor (sampleRate, ringSeconds, minimumRing), prefaultsMemory);
    reset();
}

void RotatingDelay::reset() noexcept
{
    ring.clear();
    reader.reset (initialPhase);
}
