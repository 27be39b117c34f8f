/*
 * Cascades up to two HalfBandFilter pairs. Upsampling writes each stage's output into that stage's
 * buffer, and downsampling decimates back through the stages in reverse order. A Thiran fractional
 * delay then brings the total latency to whole samples. prepare builds a throwaway
 * juce::dsp::Oversampling with the same stage settings only to read its latency, and sizes the
 * buffers for maximumBlockSize. processSamplesDown reads the buffers processSamplesUp filled, so
 * the two are called in pairs on the same block length.
 */
#include "modules/dsp/HalfBandOversampler.h"

#include "modules/dsp/Prefault.h"

void HalfBandOversampler::prepare (int numChannels, std::initializer_list<Stage> stageList, int maximumBlockSize)
{
    // Channels are clamped to 1..maxChannels and stages to maxStages. Extra channels or stages are
    // ignored.
    channels = juce::jlimit (1, maxChannels, numChannels);
    numStages = juce::jmin (maxStages, (int) stageList.size());

    // The framework's oversampler, asked once, gives the latency of these designs.
    juce::dsp::Oversampling<float> reference ((size_t) channels);
    int k = 0, length = maximumBlockSize;
    for (const auto& s : stageList)
    {
        if (k == numStages)
            break;
        reference.addOversamplingStage (juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, s.widthUp, s.stopUp,
                                        s.widthDown, s.stopDown);
        auto& stage = stages[(size_t) k++];
        stage.up.design (s.widthUp, s.stopUp);
        stage.down.design (s.widthDown, s.stopDown);
        stage.up.prepare (channels);
        stage.down.prepare (channels);
        // Stage k's buffer holds maximumBlockSize << (k + 1) samples: 512 gives 1024, then 2048.
        length *= 2;
        stage.buffer.setSize (channels, length);
        prefault (stage.buffer);
    }
    reference.setUsingIntegerLatency (false);
    const double uncompensated = reference.getLatencyInSamples();

    // Rounded up to whole samples by a fractional delay of at least 0.618, which the
    // Thiran all-pass needs to stay well behaved.
    fractionalDelay = (float) (1.0 - (uncompensated - std::floor (uncompensated)));
    if (fractionalDelay == 1.0f)
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;
    latency = uncompensated + fractionalDelay;

    delay.prepare (channels, fractionalDelay);
    reset();
}

void HalfBandOversampler::reset() noexcept
{
    for (int k = 0; k < numStages; ++k)
    {
        stages[(size_t) k].up.reset();
        stages[(size_t) k].down.reset();
    }
    delay.reset();
}

juce::dsp::AudioBlock<float> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<float>& input) noexcept
{
    const int numChannels = juce::jmin ((int) input.getNumChannels(), channels);
    int n = (int) input.getNumSamples();
    // Fixed arrays of pointers avoid allocating on the audio thread.
    const float* inputChannels[maxChannels] {};
    for (int ch = 0; ch < numChannels; ++ch)
        inputChannels[ch] = input.getChannelPointer ((size_t) ch);
    const float* const* source = inputChannels;

    for (int k = 0; k < numStages; ++k)
    {
        auto& stage = stages[(size_t) k];
        stage.up.interpolate (source, stage.buffer.getArrayOfWritePointers(), numChannels, n);
        source = stage.buffer.getArrayOfReadPointers();
        n *= 2;
    }
    auto& last = stages[(size_t) numStages - 1].buffer;
    return juce::dsp::AudioBlock<float> (last.getArrayOfWritePointers(), (size_t) numChannels, (size_t) n);
}

void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const int numChannels = juce::jmin ((int) output.getNumChannels(), channels);
    const int n = (int) output.getNumSamples();
    for (int k = numStages - 1; k >= 0; --k)
    {
        // With n = 256 and two stages, k = 1 decimates 1024 samples into 512 in stage 0's buffer,
        // then k = 0 decimates those into 256 in output.
        const int length = n << k; // this stage's output length
        auto& stage = stages[(size_t) k];
        float* targetChannels[maxChannels] {};
        for (int ch = 0; ch < numChannels; ++ch)
            targetChannels[ch] = k > 0 ? stages[(size_t) k - 1].buffer.getWritePointer (ch) : output.getChannelPointer ((size_t) ch);
        stage.down.decimate (stage.buffer.getArrayOfReadPointers(), targetChannels, numChannels, length);
    }

    // Skipped when the filters' latency is already a whole number of samples.
    if (fractionalDelay > 0.0f)
    {
        float* channelPointers[maxChannels] {};
        for (int ch = 0; ch < numChannels; ++ch)
            channelPointers[ch] = output.getChannelPointer ((size_t) ch);
        delay.process (channelPointers, numChannels, n);
    }
}
