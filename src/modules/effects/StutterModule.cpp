/*
 * Repeats a slice of the latest audio through SegmentedReplay. At each segment start it fixes the
 * slice's start and length and decides by a random draw whether the slice plays. Each frame loops
 * within the slice, with a gain dip near both of its ends.
 */
#include "modules/effects/StutterModule.h"

#include "modules/dsp/NoteValues.h"
#include "modules/dsp/QuarterSine.h"

namespace
{
constexpr auto sliceBeats = NoteValues::beats (NoteValues::stutterRates);
constexpr int edgeSamples = 24; // the dip at both ends of each repeat
}

void StutterModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    replay.prepare (spec, prefaultsMemory);
    reset();
}

void StutterModule::reset()
{
    replay.reset();
    sliceStart = 0;
    sliceLength = 1;
    sliceActive = true;
}

void StutterModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    if (! replay.isReady())
        return;

    auto& ring = replay.ring;
    const double sliceLengthBeats = NoteValues::pick (sliceBeats, rateIndex);
    // Example: a quarter beat at 120 bpm and 44.1 kHz gives 5512.5, rounded to 5513; the slice
    // spans 16 samples to half the ring.
    const int L = juce::jlimit (16, ring.size() / 2, (int) std::lround (sliceLengthBeats / replay.beatsPerSample (context)));

    replay.process (
        buffer, context, mix, enabled, sliceLengthBeats,
        [&]
        {
            // The slice starts at the last L samples written before the segment starts.
            sliceStart = ring.wrap ((juce::int64) ring.getWriteIndex() - L);
            const int wanted = (int) std::lround (length * L);
            // Example: length 0.5 with L 5513 gives 2757 samples; the slice is at least 8 samples
            // and never more than L.
            sliceLength = wanted < 8 ? 8 : juce::jmin (wanted, L);
            randomState = randomState * 1664525u + 1013904223u;
            // The top 24 bits of a linear congruential step give a draw from 0 to 1, so a
            // probability of 1 always plays.
            sliceActive = probability >= (float) ((randomState >> 8) / 16777215.0);
        },
        [&] (double p) -> std::optional<SegmentedReplay::Frame>
        {
            if (! sliceActive)
                return std::nullopt;
            // The position in the segment wraps within the slice length, so a short slice repeats.
            const int k = (int) (p * L) % juce::jmax (sliceLength, 1);
            const double e = juce::jmin (sliceLength - 1 - k, k) / (double) edgeSamples;
            // The gain falls from 1 to 0.25 over the 24 samples nearest each end of a repeat.
            return SegmentedReplay::Frame { { ring.wrap ((juce::int64) sliceStart + k), 0.0f },
                                            e >= 1.0 ? 1.0f : 0.25f + 0.75f * quarterSine ((float) e) };
        });
}
