/*
 * Quantises each sample to steps of 1 / 2^(bits - 1), holds that value for holdSamples samples per
 * channel, and blends it with the dry input by a gliding mix. The held value and countdown persist
 * across blocks, so holds span block edges.
 */
#include "modules/effects/CrusherModule.h"

void CrusherModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    held.assign (spec.numChannels, 0.0f);
    countdown.assign (spec.numChannels, 0);
    wetMix.prepare (spec.sampleRate);
}

void CrusherModule::reset()
{
    // A zero countdown makes the next sample take a fresh value, so the held values need no
    // clearing.
    std::fill (countdown.begin(), countdown.end(), 0);
    wetMix.reset();
}

void CrusherModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! enabled)
        return;

    const int hold = juce::jlimit (1, 32, holdSamples);
    wetMix.setTarget (mix);
    const auto m = wetMix.take (buffer.getNumSamples());
    // Example: bits 12 gives q = 2048, so 0.3 becomes round (614.4) / 2048 = 614 / 2048.
    const float q = std::exp2 ((float) (juce::jlimit (2, 16, bits) - 1));
    const int channels = juce::jmin (buffer.getNumChannels(), (int) held.size());

    for (int ch = 0; ch < channels; ++ch)
    {
        auto* data = buffer.getWritePointer (ch);
        float& value = held[(size_t) ch];
        int& count = countdown[(size_t) ch];
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = data[i];
            if (count <= 0)
            {
                value = std::round (q * x) / q;
                count = hold;
            }
            --count;
            data[i] = WetMix::blend (x, value, m.at (i));
        }
    }
}
