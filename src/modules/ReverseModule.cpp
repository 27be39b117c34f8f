/*
 * Plays the recent past backwards in segments of a note value chosen by rateIndex, through a
 * replay helper that owns the ring: one callback pins the anchor at the newest written sample, the
 * other fills sample i by reading p times span samples behind the anchor, fading near p = 0 and p
 * = 1.
 */
#include "modules/ReverseModule.h"

#include "modules/NoteValues.h"
#include "modules/QuarterSine.h"

namespace
{
constexpr auto segmentBeats = NoteValues::beats (NoteValues::reverseRates);
}

void ReverseModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    replay.prepare (spec, prefaultsMemory);
    reset();
}

void ReverseModule::reset()
{
    replay.reset();
    anchor = 0;
}

void ReverseModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    if (! replay.isReady())
        return;

    auto& ring = replay.ring;
    const BeatPositions positions (context, replay.getSampleRate());
    const auto m = replay.takeMix (mix, buffer.getNumSamples());
    const double segmentLengthBeats = NoteValues::pick (segmentBeats, rateIndex);
    const int h = (int) std::lround (segmentLengthBeats / positions.getBeatsPerSample());
    // At 120 bpm and 48000 Hz a one-beat segment gives h = 24000 and span 23999; span is capped at
    // half the ring less one, and an h of 15 or less gives 15.
    const int span = h <= 15 ? 15 : juce::jmin (h, ring.size() / 2) - 1;
    // Crossfade 0 fades over 0.005 of the segment at each end, crossfade 1 over 0.205.
    const double fadeWidth = crossfade * 0.2 + 0.005;
    const int channels = juce::jmin (buffer.getNumChannels(), ring.channels());
    auto* const* data = buffer.getArrayOfWritePointers();

    replay.process (
        buffer, positions, enabled, segmentLengthBeats,
        [&] { anchor = ring.wrap ((juce::int64) ring.getWriteIndex() - 1); },
        [&] (int i, double p)
        {
            // t reaches 1 one fade width from either end; nearer than that, the quarter sine
            // scales the reversed signal down.
            const double t = juce::jmin (p, 1.0 - p) / fadeWidth;
            const float gain = t >= 1.0 ? 1.0f : quarterSine ((float) t);
            const auto readPosition = ring.neighboursOf (anchor - p * span);
            for (int ch = 0; ch < channels; ++ch)
            {
                const float x = data[ch][i];
                const float y = ring.readLinear (ch, readPosition);
                data[ch][i] = WetMix::blend (x, y, gain * m.at (i));
            }
        });
}
