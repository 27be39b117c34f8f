#pragma once

#include "OfflineRender.h"
#include "SimulatedPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A processor driven the way a host drives it offline, one block at a time: prepared when the
// stream starts, released when it ends, with a play head that moves on by every block. Blocks
// are at most the block size, and one ends where an event is due, so that each event starts a
// block. Whoever feeds it decides where else blocks end: a whole render at the block size, a
// caller's pieces at their own edges.
class RenderStream
{
public:
    RenderStream (juce::AudioProcessor& processor, const OfflineRenderSettings& settings);
    ~RenderStream();

    RenderStream (const RenderStream&) = delete;
    RenderStream& operator= (const RenderStream&) = delete;

    // The processor's latency once prepared, which the play head reports the position for.
    int getLatency() const noexcept { return latency; }

    // Frames processed so far.
    juce::int64 getPosition() const noexcept { return position; }

    // Makes the changes of events due now (their frames counted from eventsOrigin of this
    // stream), then returns the length of the next block: at most the block size and
    // maxFrames, and ending where the next event is due.
    int beginBlock (int maxFrames, OfflineRenderEvents* events, juce::int64 eventsOrigin = 0);

    // One block, in place, of the length beginBlock() gave or less.
    void process (juce::AudioBuffer<float>& block);

    // Whether the processor reported another latency after an event.
    bool hasLatencyChanged() const noexcept { return latencyChanged; }

    // Wall time inside the processor's block calls.
    double getProcessSeconds() const noexcept { return juce::Time::highResolutionTicksToSeconds (ticksInProcessor); }

private:
    juce::AudioProcessor& processor;
    const OfflineRenderSettings settings;
    SimulatedPlayHead playHead;
    juce::MidiBuffer midi;
    int latency = 0;
    juce::int64 position = 0;
    juce::int64 ticksInProcessor = 0;
    bool latencyChanged = false;
};
