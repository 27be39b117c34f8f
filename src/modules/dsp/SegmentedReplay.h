#pragma once

#include "modules/dsp/BeatPositions.h"
#include "modules/dsp/ReplayRing.h"
#include "modules/dsp/WetMix.h"

#include <juce_dsp/juce_dsp.h>

#include <optional>

// What stutter and reverse share: an eight-second ring that records everything passing
// through, a gliding mix, and the beat grid cut into segments. The module says what happens at
// a segment's first frame and how a frame is played; the recording, the segment count and the
// recording-only path while switched off live here.
class SegmentedReplay
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec, bool prefaultsMemory);

    // The ring emptied, the mix ramp restarted, no segment seen yet.
    void reset();

    bool isReady() const noexcept { return ring.isAllocated(); }
    double getSampleRate() const noexcept { return sampleRate; }

    // The length of a sample in beats, by the block's tempo.
    double beatsPerSample (const ProcessContext& context) const noexcept { return context.beatsPerSample (sampleRate); }

    // A frame as the module plays it: where in the ring, and how loud (with the mix on top).
    struct Frame
    {
        ReplayRing::Neighbours at;
        float gain = 1.0f;
    };

    // One block. Every frame is recorded; at the first frame of a segment, once that frame is
    // in the ring, startSegment() runs; while enabled, playFrame (phase) then gives the frame
    // to play, if any (phase runs 0 ... 1 through the segment), which is mixed in at the mix's
    // gliding value. Switched off within one segment, the block is only recorded.
    template <typename StartSegment, typename PlayFrame>
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context, float mix, bool enabled,
                  double segmentBeats, StartSegment&& startSegment, PlayFrame&& playFrame)
    {
        const BeatPositions positions (context, sampleRate);
        wetMix.setTarget (mix);
        const auto m = wetMix.take (buffer.getNumSamples());
        const int channels = juce::jmin (buffer.getNumChannels(), ring.channels());
        auto* const* data = buffer.getArrayOfWritePointers();
        const int numSamples = buffer.getNumSamples();

        if (! enabled && positions.blockStaysIn (segmentIndex, segmentBeats, numSamples))
        {
            ring.recordBlock (data, channels, numSamples);
            return;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            ring.writeFrame (data, channels, i);

            const double pos = positions.at (i) / segmentBeats;
            const auto segment = (juce::int64) std::floor (pos);
            if (segment != segmentIndex)
            {
                segmentIndex = segment;
                startSegment();
            }

            if (enabled)
                if (const std::optional<Frame> frame = playFrame (pos - std::floor (pos)))
                    for (int ch = 0; ch < channels; ++ch)
                        data[ch][i] = WetMix::blend (data[ch][i], ring.readLinear (ch, frame->at), frame->gain * m.at (i));

            ring.advance();
        }
    }

    ReplayRing ring;

private:
    WetMix wetMix;
    double sampleRate = 44100.0;
    juce::int64 segmentIndex = -1;
};
