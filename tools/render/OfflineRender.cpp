/*
 * Runs a processor over a whole signal, one block at a time, through a RenderStream. The processor
 * form wraps the processor in a stream made for this render. The buffer form wraps in-memory
 * buffers in a source and a sink that each keep their own read or write position, then takes the
 * same path. The stream form reads the input, pads it with silence for the tail and latency,
 * processes each block and writes everything after the dropped latency frames.
 */
#include "OfflineRender.h"

#include "RenderStream.h"

namespace
{
// Hands out the wrapped buffer's frames in order, channel by channel, from where the last read
// stopped.
class BufferSource final : public RenderSource
{
public:
    explicit BufferSource (const juce::AudioBuffer<float>& b) : buffer (b) {}

    juce::int64 getLengthInFrames() const override { return buffer.getNumSamples(); }

    bool read (juce::AudioBuffer<float>& destination, int startInDestination, int numFrames, juce::String&) override
    {
        for (int ch = 0; ch < destination.getNumChannels(); ++ch)
            destination.copyFrom (ch, startInDestination, buffer, ch, position, numFrames);
        position += numFrames;
        return true;
    }

private:
    const juce::AudioBuffer<float>& buffer;
    int position = 0;
};

// Appends each write at its running position, so the sink's buffer must already hold every frame
// to be written.
class BufferSink final : public RenderSink
{
public:
    explicit BufferSink (juce::AudioBuffer<float>& b) : buffer (b) {}

    bool write (const juce::AudioBuffer<float>& source, int startFrame, int numFrames, juce::String&) override
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.copyFrom (ch, position, source, ch, startFrame, numFrames);
        position += numFrames;
        return true;
    }

private:
    juce::AudioBuffer<float>& buffer;
    int position = 0;
};
} // namespace

bool OfflineRender::run (juce::AudioProcessor& processor, int channels, RenderSource& input, RenderSink& output,
                         const OfflineRenderSettings& settings, OfflineRenderResult& result, juce::String& error,
                         const Progress& progress, OfflineRenderEvents* events)
{
    RenderStream stream (processor, settings);
    return run (stream, channels, input, output, settings, result, error, progress, events);
}

bool OfflineRender::run (RenderStream& stream, int channels, RenderSource& input, RenderSink& output,
                         const OfflineRenderSettings& settings, OfflineRenderResult& result, juce::String& error,
                         const Progress& progress, OfflineRenderEvents* events)
{
    // A block size of zero or less would never advance the loop, so it is raised to one.
    const int blockSize = juce::jmax (1, settings.blockSize);

    // Aligned output: render the latency's worth of extra frames and drop as many at the start.
    const int latency = stream.getLatency();
    const int dropped = settings.keepLatency ? 0 : latency;
    const auto inputFrames = input.getLengthInFrames();
    const auto outputFrames = inputFrames + settings.tailFrames;
    // For example, latency 64, 1000 input frames and a tail of 100 give 1100 output frames and
    // 1164 rendered.
    const auto totalFrames = outputFrames + dropped;
    const auto origin = stream.getPosition();
    const auto secondsBefore = stream.getProcessSeconds();

    juce::AudioBuffer<float> storage (channels, blockSize);
    bool ok = true;

    // n is set inside the loop, so the next start depends on how long each block actually was.
    for (juce::int64 start = 0, n = 0; ok && start < totalFrames; start += n)
    {
        // beginBlock may return fewer frames than asked, so an event due inside the block starts a
        // block of its own.
        n = stream.beginBlock ((int) juce::jmin ((juce::int64) blockSize, totalFrames - start), events, origin);

        // Views the first n frames of storage, so no buffer is allocated per block.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), channels, 0, (int) n);
        const auto fromInput = (int) juce::jlimit ((juce::int64) 0, n, inputFrames - start);
        if (fromInput > 0 && ! input.read (block, 0, fromInput, error))
        {
            ok = false;
            break;
        }
        // Frames past the input are the tail and latency padding, and they are fed to the
        // processor as silence.
        if (fromInput < n)
            block.clear (fromInput, (int) n - fromInput);

        stream.process (block);

        // With latency 64 and blocks of 512, the first block writes only its last 448 frames.
        const auto skipped = (int) juce::jlimit ((juce::int64) 0, n, dropped - start);
        if (skipped < n)
            ok = output.write (block, skipped, (int) n - skipped, error);

        if (progress)
            progress ((double) (start + n) / (double) totalFrames);
    }

    result.latencySamples = latency;
    result.latencyChanged = stream.hasLatencyChanged();
    result.renderedFrames = totalFrames;
    result.outputFrames = outputFrames;
    result.processSeconds = stream.getProcessSeconds() - secondsBefore;
    return ok;
}

bool OfflineRender::run (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                         const OfflineRenderSettings& settings, OfflineRenderResult& result, juce::String& error,
                         const Progress& progress, OfflineRenderEvents* events)
{
    const auto outputFrames = (juce::int64) input.getNumSamples() + settings.tailFrames;
    // Checked because an AudioBuffer holds at most an int's worth of frames.
    if (outputFrames > std::numeric_limits<int>::max())
    {
        error = "the input and tail together are too long to render in memory";
        return false;
    }

    result.output.setSize (input.getNumChannels(), (int) outputFrames);
    BufferSource source (input);
    BufferSink sink (result.output);
    return run (processor, input.getNumChannels(), source, sink, settings, result, error, progress, events);
}
