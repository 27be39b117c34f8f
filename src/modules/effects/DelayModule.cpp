/*
 * Feedback delay on a ring per channel: each sample reads the delayed value by linear
 * interpolation, writes input plus scaled feedback at the write index and blends the read into the
 * output. Time, feedback and mix glide on ramps; reset snaps them, so a fresh start does not
 * glide.
 */
#include "modules/effects/DelayModule.h"

float DelayModule::timeInSamples() const noexcept
{
    // Example: at 48 kHz, 250 ms gives 12000 samples. The ring holds maximumDelaySamples + 1
    // samples, so the sample after the longest delay still lies inside it.
    return juce::jlimit (1.0f, (float) (maximumDelaySamples - 1), (float) (sampleRate * timeMs / 1000.0));
}

void DelayModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    ring = {};
    ring.setSize ((int) juce::jmax (1u, spec.numChannels), maximumDelaySamples + 1, false, true);
    // Written once here, the ring's pages are mapped in now rather than on the audio thread;
    // unwritten, they are zero pages all the same.
    if (prefaultsMemory)
        prefault (ring);
    // Time glides over 30 ms; feedback and mix use the ramp's default length.
    timeRamp.prepare (sampleRate, 0.03);
    feedbackRamp.prepare (sampleRate);
    wetMix.prepare (sampleRate);
    reset();
}

void DelayModule::reset()
{
    ring.clear();
    writeIndex = 0;
    // Snapping rather than targeting starts at the current settings with nothing to glide.
    timeRamp.snapTo (timeInSamples());
    feedbackRamp.snapTo (juce::jlimit (0.0f, 0.95f, feedback));
    wetMix.snapTo (mix);
}

void DelayModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! enabled)
        return;

    timeRamp.setTarget (timeInSamples());
    feedbackRamp.setTarget (juce::jlimit (0.0f, 0.95f, feedback));
    wetMix.setTarget (mix);

    const int size = ring.getNumSamples();
    const auto maxDelay = (float) (size - 1);
    const int channels = juce::jmin (buffer.getNumChannels(), ring.getNumChannels());
    auto* const* data = buffer.getArrayOfWritePointers();
    auto* const* line = ring.getArrayOfWritePointers();
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float d = juce::jlimit (0.0f, maxDelay, juce::jmin (timeRamp.next(), maxDelay));
        const int whole = (int) std::floor (d);
        const float fraction = d - (float) whole;
        const float fb = feedbackRamp.next();
        const float m = wetMix.next();

        // The samples written `whole` and `whole + 1` samples ago.
        int newer = writeIndex - whole;
        // Wraps newer back into the ring; older is one sample further back, wrapping from slot 0
        // to the last slot.
        newer += newer < 0 ? size : 0;
        const int older = newer == 0 ? size - 1 : newer - 1;
        for (int ch = 0; ch < channels; ++ch)
        {
            const float x = data[ch][i];
            const float a = line[ch][newer], b = line[ch][older];
            // Example: d = 2.25 weights the samples 2 and 3 back by 0.75 and 0.25.
            const float y = a + fraction * (b - a);
            line[ch][writeIndex] = x + fb * y;
            data[ch][i] = WetMix::blend (x, y, m);
        }
        // Advances once per sample, after every channel has read and written the same slot.
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
    }
}
