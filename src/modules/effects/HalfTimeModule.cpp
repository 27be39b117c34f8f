/*
 * Wraps a RotatingDelay with a 4.2-second ring. It feeds the delay a speed picked by rateIndex and
 * a read window sized from the tempo and smooth. When disabled, the delay is switched off and
 * stops recording.
 */
#include "modules/effects/HalfTimeModule.h"

#include "modules/dsp/NoteValues.h"

namespace
{
constexpr double ringSeconds = 4.2;
constexpr int minimumRing = 4096;
constexpr double initialPhase = 0.35;
constexpr double minimumDelay = 64.0;
constexpr auto speeds = NoteValues::fractions (NoteValues::halfTimeRates);
} // namespace

HalfTimeModule::HalfTimeModule() : delay (ringSeconds, minimumRing, initialPhase) {}

int HalfTimeModule::ringSizeFor (double rate) noexcept
{
    return RotatingDelay::ringSizeFor (rate, ringSeconds, minimumRing);
}

double HalfTimeModule::windowLength (double bpm) const noexcept
{
    const double sampleRate = delay.getSampleRate();
    // Example: 48 kHz, 120 bpm and smooth 0.35 give 24000 samples per beat × 1.025 = 24600
    // samples, within 3840 to 86400 and below the ring size minus 128.
    const double window = sampleRate * 60.0 / juce::jlimit (20.0, 400.0, bpm) * (0.5 + 1.5 * juce::jlimit (0.0f, 1.0f, smooth));
    return juce::jmin (juce::jlimit (0.08 * sampleRate, 1.8 * sampleRate, window), (double) (ringSizeFor (sampleRate) - 128));
}

void HalfTimeModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    delay.prepare (spec, prefaultsMemory);
}

void HalfTimeModule::reset()
{
    delay.reset();
}

void HalfTimeModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    // Off, the recording stops too.
    if (! enabled)
        delay.switchOff();
    if (! delay.isReady() || ! enabled)
        return;

    delay.setMix (mix);
    delay.process (buffer, NoteValues::pick (speeds, rateIndex), windowLength (context.bpm), minimumDelay);
}
