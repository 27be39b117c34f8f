/*
 * Drives a processor the way an offline host does. The constructor prepares it once at the
 * prepared block size, with the simulated play head, or none when the transport is none, and the
 * destructor releases it. In between, each beginBlock picks a block length and process runs it.
 * position counts processed frames, and due events are measured against it.
 */
#include "RenderStream.h"

RenderStream::RenderStream (juce::AudioProcessor& p, const OfflineRenderSettings& s)
    : processor (p), settings (s), playHead (s.sampleRate, s.bpm, s.ppq, s.transport == Transport::playing)
{
    const int preparedBlockSize = juce::jmax (1, settings.preparedBlockSize);
    processor.setPlayHead (settings.transport == Transport::none ? nullptr : &playHead);
    processor.setNonRealtime (true);
    processor.setRateAndBufferSizeDetails (settings.sampleRate, preparedBlockSize);
    processor.prepareToPlay (settings.sampleRate, preparedBlockSize);

    latency = juce::jmax (0, processor.getLatencySamples());
    playHead.setLatency (latency);
}

RenderStream::~RenderStream()
{
    processor.releaseResources();
    processor.setPlayHead (nullptr);
}

int RenderStream::beginBlock (int maxFrames, OfflineRenderEvents* events, juce::int64 eventsOrigin)
{
    // E.g. block size 512, maxFrames 300 and an event due 100 frames ahead: n starts as 300 and is
    // cut to 100, so the event starts the following block.
    auto n = (juce::int64) juce::jmin (juce::jmax (1, settings.blockSize), maxFrames);
    if (events == nullptr)
        return (int) n;

    const auto here = position - eventsOrigin;
    if (events->nextFrame() <= here)
    {
        events->applyAt (here);
        latencyChanged = latencyChanged || processor.getLatencySamples() != latency;
    }
    if (const auto next = events->nextFrame(); next > here && next < here + n)
        n = next - here;
    return (int) n;
}

void RenderStream::process (juce::AudioBuffer<float>& block)
{
    midi.clear();
    const auto before = juce::Time::getHighResolutionTicks();
    if (settings.bypass)
        processor.processBlockBypassed (block, midi);
    else
        processor.processBlock (block, midi);
    ticksInProcessor += juce::Time::getHighResolutionTicks() - before;

    playHead.advance (block.getNumSamples());
    position += block.getNumSamples();
}
