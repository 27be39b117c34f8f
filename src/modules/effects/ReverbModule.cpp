/*
 * Runs a RoomReverb in place on mono or stereo blocks and blends the result with a copy of the
 * input kept in dryBuffer. prepare() sizes that copy for the largest block.
 */
#include "modules/effects/ReverbModule.h"

#include "modules/dsp/Prefault.h"

void ReverbModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    reverb.prepare (spec.sampleRate, (int) spec.maximumBlockSize);
    wetMix.prepare (spec.sampleRate);
    dryBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    prefault (dryBuffer);
    reset();
}

void ReverbModule::reset()
{
    reverb.reset();
    dryBuffer.clear();
    wetMix.reset();
}

void ReverbModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    const int channels = buffer.getNumChannels();
    const int n = buffer.getNumSamples();
    // Blocks larger than the prepared size, in channels or samples, return untouched, because the
    // dry copy could not hold them.
    if (! enabled || channels > dryBuffer.getNumChannels() || n > dryBuffer.getNumSamples())
        return;

    for (int ch = 0; ch < channels; ++ch)
        dryBuffer.copyFrom (ch, 0, buffer, ch, 0, n);

    // The dry copy has already been taken but nothing is processed, so these layouts come out
    // exactly as they went in.
    if (channels > 2)
        return; // other layouts stay dry
    reverb.setSettings ({ juce::jlimit (0.0f, 1.0f, size), juce::jlimit (0.0f, 1.0f, damping), juce::jlimit (0.0f, 1.0f, width), freeze });
    reverb.process (buffer.getWritePointer (0), channels == 2 ? buffer.getWritePointer (1) : nullptr, n);

    wetMix.setTarget (mix);
    // The blend reads dry from the copy and wet from the buffer, and writes the result back into
    // the buffer.
    wetMix.process (dryBuffer.getArrayOfReadPointers(), buffer.getArrayOfReadPointers(), buffer.getArrayOfWritePointers(),
                    channels, n);
}
