/*
 * prepare sizes one shared dry buffer and the gain step per sample. process runs a settled module
 * directly. Otherwise it copies the input, runs the module enabled, and crossfades dry to wet from
 * that module's gain.
 */
#include "engine/rack/SwitchCrossfade.h"

#include "modules/dsp/LinearCrossfade.h"
#include "modules/dsp/Prefault.h"

void SwitchCrossfade::prepare (const juce::dsp::ProcessSpec& spec)
{
    dry.setSize ((int) juce::jmax (1u, spec.numChannels), (int) juce::jmax (1u, spec.maximumBlockSize));
    prefault (dry);
    // At 48000 Hz, 0.015 s is 720 samples, so the step is 1/720. jmax keeps the fade at least one
    // sample long.
    step = 1.0f / (float) juce::jmax (1.0, std::floor (fadeSeconds * spec.sampleRate));
    reset();
}

void SwitchCrossfade::reset() noexcept
{
    known.fill (false);
}

void SwitchCrossfade::process (int index, EffectModule& module, juce::AudioBuffer<float>& buffer,
                               const ProcessContext& context) noexcept
{
    auto& gain = gains[(size_t) index];
    const bool on = module.enabled;
    const float target = on ? 1.0f : 0.0f;
    // A module's first call takes up its flag with no fade.
    if (! known[(size_t) index])
    {
        gain = target;
        known[(size_t) index] = true;
    }

    const int channels = buffer.getNumChannels();
    const int n = buffer.getNumSamples();
    // A buffer larger than the dry copy skips the fade and jumps straight to the target.
    if (gain == target || channels > dry.getNumChannels() || n > dry.getNumSamples())
    {
        gain = target;
        module.process (buffer, context);
        return;
    }

    for (int ch = 0; ch < channels; ++ch)
        dry.copyFrom (ch, 0, buffer, ch, 0, n);

    // The module is forced on so that it still produces wet output while fading out; its flag is
    // restored afterwards.
    module.enabled = true;
    module.process (buffer, context);
    module.enabled = on;

    gain = crossfadeInPlace (dry, buffer, channels, n, gain, on ? step : -step);
}
