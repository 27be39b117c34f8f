/*
 * Replays the input more slowly out of a ring buffer sized for the sample rate, with a read window
 * set by tempo and smooth; switched off, the wet level drops to zero and the ring stops recording.
 */
#include "modules/HalfTimeModule.h"

#include "modules/NoteValues.h"

namespace
{
constexpr double initialPhase = 0.35;
constexpr double minimumDelay = 64.0;
constexpr auto speeds = NoteValues::fractions (NoteValues::halfTimeRates);
} // namespace

int HalfTimeModule::ringSizeFor (double rate) noexcept
{
    // Exact products (4.2 x 44100) must not round up past themselves.
    const int needed = (int) std::ceil (4.2 * rate - 1.0e-6);
    // Below a need of 4089 the ring is 4096; otherwise it is the need plus 8, so 4.2 x 44100 =
    // 185220 gives 185228.
    return needed < 4089 ? 4096 : needed + 8;
}

double HalfTimeModule::windowLength (double bpm) const noexcept
{
    // At 120 bpm and 48000 Hz a beat is 24000 samples; smooth 0 halves it to 12000, smooth 1
    // doubles it, then 0.08 to 1.8 seconds bound it.
    const double window = sampleRate * 60.0 / juce::jlimit (20.0, 400.0, bpm) * (0.5 + 1.5 * juce::jlimit (0.0f, 1.0f, smooth));
    return juce::jmin (juce::jlimit (0.08 * sampleRate, 1.8 * sampleRate, window), (double) (ringSizeFor (sampleRate) - 128));
}

void HalfTimeModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    wetMix.prepare (sampleRate);
    wetMix.snapTo (0.0f);
    ring.allocate ((int) spec.numChannels, ringSizeFor (sampleRate), prefaultsMemory);
    reset();
}

void HalfTimeModule::reset()
{
    ring.clear();
    reader.reset (initialPhase);
}

void HalfTimeModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    // The rack crossfades the switch; off, the recording stops too.
    if (! enabled)
        wetMix.snapTo (0.0f);
    if (! ring.isAllocated() || ! enabled)
        return;

    const double window = windowLength (context.bpm);
    const double ratio = NoteValues::pick (speeds, rateIndex);
    wetMix.setTarget (mix);

    reader.process (buffer, ring, wetMix, ratio, window, minimumDelay);
}
