/*
 * Plays each segment of recent audio backwards through SegmentedReplay. At every segment start,
 * the anchor is set to the newest written sample. Each frame then reads back from the anchor in
 * proportion to the segment's progress, with quarter-sine fades at both ends.
 */
#include "modules/effects/ReverseModule.h"

#include "modules/dsp/NoteValues.h"
#include "modules/dsp/QuarterSine.h"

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
    const double segmentLengthBeats = NoteValues::pick (segmentBeats, rateIndex);
    // Example: half a beat at 120 bpm and 44.1 kHz gives 11025 samples; the span is one less, and
    // never more than half the ring.
    const int h = (int) std::lround (segmentLengthBeats / replay.beatsPerSample (context));
    const int span = h <= 15 ? 15 : juce::jmin (h, ring.size() / 2) - 1;
    // Example: crossfade 0.22 fades over 0.049 of the segment at each end.
    const double fadeWidth = crossfade * 0.2 + 0.005;

    replay.process (
        buffer, context, mix, enabled, segmentLengthBeats,
        [&] { anchor = ring.wrap ((juce::int64) ring.getWriteIndex() - 1); },
        [&] (double p) -> std::optional<SegmentedReplay::Frame>
        {
            const double t = juce::jmin (p, 1.0 - p) / fadeWidth;
            // As progress runs from 0 to 1, the read point moves back from the anchor by the whole
            // span, so the segment plays reversed.
            return SegmentedReplay::Frame { ring.neighboursOf (anchor - p * span), t >= 1.0 ? 1.0f : quarterSine ((float) t) };
        });
}
