/*
 * Transposes through a RotatingDelay with a 0.14-second ring and a fixed 55 ms window. Unlike the
 * other modules, it runs the delay even when disabled, so the ring keeps recording.
 */
#include "modules/effects/PitchModule.h"

namespace
{
constexpr double ringSeconds = 0.14;
constexpr int minimumRing = 1024;
constexpr double initialPhase = 0.25;
constexpr double minimumDelay = 48.0;
constexpr double windowSeconds = 0.055;
} // namespace

PitchModule::PitchModule() : delay (ringSeconds, minimumRing, initialPhase) {}

int PitchModule::ringSizeFor (double rate) noexcept
{
    return RotatingDelay::ringSizeFor (rate, ringSeconds, minimumRing);
}

void PitchModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    delay.prepare (spec, prefaultsMemory);
}

void PitchModule::reset()
{
    delay.reset();
}

void PitchModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! delay.isReady())
        return;

    const double shift = semitones + cents / 100.0;
    // Example: 7 semitones and 0 cents give a ratio of about 1.498; at 44.1 kHz the window is
    // 2425.5 samples.
    const double ratio = std::exp2 (shift / 12.0);
    const double window = windowSeconds * delay.getSampleRate();
    // Off, only the recording goes on.
    if (! enabled)
        delay.switchOff();
    else
        delay.setMix (std::abs (shift) < 0.001 ? 0.0f : mix);

    delay.process (buffer, ratio, window, minimumDelay);
}
