/*
 * Produces a chorus: the oscillator fills a buffer of per-sample delay times, each channel writes
 * its input less the fed-back output into its own ring and reads it back between two samples, and
 * the dry/wet mixer blends that with the input it stored first. prepare sizes the ring and the
 * delay-time buffer, so blocks must not exceed the maximum block size.
 */
#include "modules/dsp/ChorusEngine.h"

ChorusEngine::ChorusEngine (Sine sine)
{
    oscillator.initialise (sine);
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void ChorusEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // Longest possible delay: 20 x 1 x 0.5 + 100 = 110 ms, at 48000 Hz 5280 samples, so the line
    // is 5281 long.
    const auto longest = std::ceil ((maximumDelayModulation * maximumDepth * oscillatorVolume + maximumCentreDelayMs)
                                    * sampleRate / 1000.0);
    lineLength = juce::jmax (4, (int) longest + 1);
    line.setSize ((int) spec.numChannels, lineLength, false, false, true);
    dryWet.prepare (spec);
    feedbackLevel.resize (spec.numChannels);
    lastOutput.resize (spec.numChannels);
    oscillator.prepare (spec);
    delayTimes.setSize (1, (int) spec.maximumBlockSize, false, false, true);
    // update comes before reset because resetting a smoother jumps it to its target, so the
    // targets must be set first.
    update();
    reset();
}

void ChorusEngine::reset()
{
    std::fill (lastOutput.begin(), lastOutput.end(), 0.0f);
    line.clear();
    writeIndex = 0;
    oscillator.reset();
    dryWet.reset();
    oscillatorLevel.reset (sampleRate, 0.05);
    for (auto& level : feedbackLevel)
        level.reset (sampleRate, 0.05);
}

void ChorusEngine::setSettings (const Settings& newSettings)
{
    settings = newSettings;
    settings.centreDelayMs = juce::jlimit (1.0f, maximumCentreDelayMs, settings.centreDelayMs);
    update();
}

void ChorusEngine::update()
{
    oscillator.setFrequency (settings.rateHz);
    oscillatorLevel.setTargetValue (settings.depth * oscillatorVolume);
    dryWet.setWetMixProportion (settings.mix);
    for (auto& level : feedbackLevel)
        level.setTargetValue (settings.feedback);
}

void ChorusEngine::process (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin (block.getNumChannels(), lastOutput.size());

    auto times = juce::dsp::AudioBlock<float> (delayTimes).getSubBlock (0, numSamples);
    times.clear();
    oscillator.process (juce::dsp::ProcessContextReplacing<float> (times));
    times.multiplyBy (oscillatorLevel);

    float* delays = delayTimes.getWritePointer (0);
    const auto longest = (float) (lineLength - 1);
    for (size_t i = 0; i < numSamples; ++i)
    {
        // With centre 7 ms, depth 0.25 and the oscillator at 1, the delay is 20 x 0.125 + 7 = 9.5
        // ms, 456 samples at 48000 Hz; it never goes under 1 ms.
        const float lfo = juce::jmax (1.0f, maximumDelayModulation * delays[i] + settings.centreDelayMs);
        delays[i] = juce::jlimit (0.0f, longest, (float) (lfo * sampleRate / 1000.0));
    }

    dryWet.pushDrySamples (block);

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        float* samples = block.getChannelPointer (ch);
        float* ring = line.getWritePointer ((int) ch);
        int w = writeIndex;
        float last = lastOutput[ch];
        for (size_t i = 0; i < numSamples; ++i)
        {
            ring[w] = samples[i] - last;
            // Positive, so truncation is the floor.
            const auto whole = (int) delays[i];
            const float fraction = delays[i] - (float) whole;
            // Read position whole samples behind the write, wrapped: w 2 and whole 5 in a line of
            // 5281 give 5278, with older 5277.
            const int newer = w - whole < 0 ? w - whole + lineLength : w - whole;
            const int older = newer == 0 ? lineLength - 1 : newer - 1;
            const float output = ring[newer] + fraction * (ring[older] - ring[newer]);
            samples[i] = output;
            last = output * feedbackLevel[ch].getNextValue();
            w = w + 1 == lineLength ? 0 : w + 1;
        }
        lastOutput[ch] = last;
    }
    // Each channel stepped its own copy of the index by numSamples, so the shared one moves once
    // here.
    writeIndex = (int) (((size_t) writeIndex + numSamples) % (size_t) lineLength);

    dryWet.mixWetSamples (block);
}
