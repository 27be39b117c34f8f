/*
 * Plays the live input back from a ring buffer at a falling speed until it stands still. prepare
 * sizes the ring and resets it. process records every frame into the ring. On the first enabled
 * block after a disabled one, it restarts the stop. Once the stop length has passed, the wet share
 * is silence.
 */
#include "modules/effects/TapeStopModule.h"

void TapeStopModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (1.0, spec.sampleRate);
    wetMix.prepare (sampleRate);
    // The ring holds at least five seconds and at least 8192 frames; at 48 kHz that is 240000
    // frames, so the floor only applies below about 1638 Hz.
    ring.allocate ((int) spec.numChannels, juce::jmax ((int) std::ceil (5.0 * sampleRate), 8192), prefaultsMemory);
    reset();
}

void TapeStopModule::reset()
{
    wetMix.reset();
    ring.clear();
    readPosition = 0.0;
    elapsed = 0;
    wasEnabled = false;
}

void TapeStopModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! ring.isAllocated())
        return;

    const int channels = juce::jmin (buffer.getNumChannels(), ring.channels());
    auto* const* data = buffer.getArrayOfWritePointers();

    if (enabled && ! wasEnabled)
    {
        // On a rising edge of enabled, the read head restarts startBehind frames behind the write
        // head, wrapped into the ring, and the count starts again.
        readPosition = ring.wrap ((double) (ring.getWriteIndex() - startBehind));
        elapsed = 0;
    }
    wasEnabled = enabled;

    if (! enabled)
    {
        ring.recordBlock (data, channels, buffer.getNumSamples());
        return;
    }

    wetMix.setTarget (mix);
    const auto m = wetMix.take (buffer.getNumSamples());
    // At 44.1 kHz and 650 ms this is 28665 frames; the floor of 1 keeps the division below away
    // from zero.
    const int stopLength = juce::jmax (1, (int) std::lround (sampleRate * timeMs / 1000.0));
    if (elapsed >= stopLength)
    {
        // Stopped: the tape's share is silent, whatever it would read.
        ring.recordBlock (data, channels, buffer.getNumSamples());
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                data[ch][i] = WetMix::blend (data[ch][i], 0.0f, m.at (i));
        return;
    }

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        ring.writeFrame (data, channels, i);

        const double remaining = 1.0 - juce::jlimit (0.0, 1.0, (double) elapsed / stopLength);
        // With curve 1.6, halfway through the stop (remaining 0.5) the head moves about 0.33
        // frames per output frame; the wet sample is also scaled by remaining.
        const double speed = std::pow (remaining, (double) curve);
        const auto at = ring.neighboursOf (readPosition);
        for (int ch = 0; ch < channels; ++ch)
        {
            const float x = data[ch][i];
            const float y = ring.readLinear (ch, at);
            data[ch][i] = WetMix::blend (x, (float) remaining * y, m.at (i));
        }

        readPosition = ring.wrap (readPosition + speed);
        if (elapsed < stopLength)
            ++elapsed;
        ring.advance();
    }
}
