/*
 * Drives the signal through a gain ramp and a waveshaper, either at base rate or oversampled
 * through one or two half-band stages. Each path and the dry signal are delayed to the two-stage
 * path's latency, so the reported latency stays the same whatever the quality. A quality change
 * crossfades the old path into the new one, and the result is blended with the delayed dry signal
 * by a gliding mix.
 */
#include "modules/effects/DriveModule.h"

#include "modules/dsp/DriveCurves.h"
#include "modules/dsp/LinearCrossfade.h"
#include "modules/dsp/Prefault.h"

namespace
{
using Stage = HalfBandOversampler::Stage;

// The two-stage path cascades both stages; the single-stage path uses only the first.
constexpr Stage firstStage { 0.05f, -90.0f, 0.06f, -75.0f };
constexpr Stage secondStage { 0.10f, -80.0f, 0.12f, -65.0f };
} // namespace

int DriveModule::ultraPathLatency()
{
    // The half-band designs are in normalised frequency, so the latency in base-rate
    // samples is the same at every sample rate; it is known before the first prepare.
    static const int latency = []
    {
        HalfBandOversampler ultra;
        // One channel and a 64-sample block suffice, since only the latency is read.
        ultra.prepare (1, { firstStage, secondStage }, 64);
        return (int) std::ceil (ultra.getLatencyInSamples());
    }();
    return latency;
}

// The latency is known from construction, before prepare, and prepare sets the same figure.
DriveModule::DriveModule() : latencySamples (ultraPathLatency())
{
    gainRamp.snapTo (1.0f);
    // The mix starts at 0, so the first enabled block fades in.
    wetMix.snapTo (0.0f);
}

float DriveModule::shapeSample (int s, float x) noexcept
{
    switch (s)
    {
        case hard: return juce::jlimit (-1.0f, 1.0f, x);
        case tube: return polynomialAtan (1.8f * x) * (2.0f / juce::MathConstants<float>::pi);
        case fold: return foldBack (x);
        default:   return rationalTanh (x);
    }
}

void DriveModule::applyShape (juce::dsp::AudioBlock<float> block) const noexcept
{
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* data = block.getChannelPointer (ch);
        const auto n = block.getNumSamples();
        switch (shape)
        {
            // Hard clipping uses the framework's vector clip; the other shapes run per sample.
            case hard: juce::FloatVectorOperations::clip (data, data, -1.0f, 1.0f, (int) n); break;
            case tube: for (size_t i = 0; i < n; ++i) data[i] = shapeSample (tube, data[i]); break;
            case fold: for (size_t i = 0; i < n; ++i) data[i] = shapeSample (fold, data[i]); break;
            default:   for (size_t i = 0; i < n; ++i) data[i] = rationalTanh (data[i]); break;
        }
    }
}

int DriveModule::latencyOfQuality (int q) const noexcept
{
    // Quality 0 runs at base rate with no latency; quality q uses oversampler q - 1, rounded up to
    // whole samples.
    return q == 0 ? 0 : (int) std::ceil (oversamplers[(size_t) q - 1].getLatencyInSamples());
}

void DriveModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    gainRamp.prepare (sampleRate);
    wetMix.prepare (sampleRate);
    gainRamp.snapTo (1.0f);
    wetMix.snapTo (0.0f);
    // Fade gain rise per sample: if qualityFadeSeconds times the rate were 480 samples, each
    // sample would add 1 / 480.
    fadeStep = 1.0f / (float) juce::jmax (1.0, std::floor (qualityFadeSeconds * sampleRate));

    for (auto* b : { &dryBuffer, &wetBuffer, &fadeBuffer, &fadeWetBuffer })
    {
        b->setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
        prefault (*b);
    }

    oversamplers[0].prepare ((int) spec.numChannels, { firstStage }, (int) spec.maximumBlockSize);
    oversamplers[1].prepare ((int) spec.numChannels, { firstStage, secondStage }, (int) spec.maximumBlockSize);
    prepared = true;

    // Each wet line delays by the difference from the full latency, so the two-stage path gets 0
    // and the base-rate path gets all of it.
    latencySamples = latencyOfQuality (2);
    dryDelay.prepare ((int) spec.numChannels, latencySamples, (int) spec.maximumBlockSize);
    for (int q = 0; q < numQualities; ++q)
    {
        wetDelays[(size_t) q].prepare ((int) spec.numChannels, latencySamples, (int) spec.maximumBlockSize);
        wetDelays[(size_t) q].setDelay (latencySamples - latencyOfQuality (q));
    }

    clearState();
}

void DriveModule::clearState()
{
    dryBuffer.clear();
    dryDelay.reset();
    for (int q = 0; q < numQualities; ++q)
        restartPath (q);
    // lastQuality -1 marks no path running, so the next block restarts its path and the mix fades
    // in instead of crossfading.
    lastQuality = -1;
    fadeGain = 1.0f;
}

void DriveModule::reset()
{
    clearState();
}

void DriveModule::restartPath (int q) noexcept
{
    wetDelays[(size_t) q].reset();
    // Quality 0 has no oversampler to clear.
    if (q > 0)
        oversamplers[(size_t) q - 1].reset();
}

void DriveModule::runPath (int q, juce::AudioBuffer<float>& channels, juce::AudioBuffer<float>& wet, int n) noexcept
{
    juce::dsp::AudioBlock<float> block (channels.getArrayOfWritePointers(), (size_t) channels.getNumChannels(), (size_t) n);
    if (q == 0)
        applyShape (block);
    else
    {
        auto& oversampler = oversamplers[(size_t) q - 1];
        // Shapes at the oversampled rate, then filters back down into the same block in place.
        applyShape (oversampler.processSamplesUp (block));
        oversampler.processSamplesDown (block);
    }
    wetDelays[(size_t) q].process (channels, wet, n);
}

void DriveModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    const int n = buffer.getNumSamples();
    const int channels = juce::jmin (buffer.getNumChannels(), dryBuffer.getNumChannels());
    // Before prepare, or with a block larger than prepared, the input passes unchanged.
    if (! prepared || n > dryBuffer.getNumSamples())
        return;

    // The buffers' first `channels` channels, for the latency lines.
    juce::AudioBuffer<float> input (buffer.getArrayOfWritePointers(), channels, n);
    // The dry line runs on every block, even bypassed, so it holds recent input when the effect
    // turns on.
    dryDelay.process (input, dryBuffer, n);

    // Disabling only targets a mix of 0 below; the bypass starts once the wet side has faded fully
    // out.
    if (! enabled && wetMix.isSilent())
    {
        for (int ch = 0; ch < channels; ++ch)
            buffer.copyFrom (ch, 0, dryBuffer, ch, 0, n);
        // The next enable starts fresh, with no crossfade.
        lastQuality = -1;
        fadeGain = 1.0f;
        return;
    }

    // driveDb 0 to 36 dB becomes a gain of 1 to about 63.1.
    gainRamp.setTarget (std::pow (10.0f, juce::jlimit (0.0f, 36.0f, driveDb) / 20.0f));
    wetMix.setTarget (enabled ? mix : 0.0f);

    const int q = juce::jlimit (0, numQualities - 1, quality);
    if (q != lastQuality)
    {
        // From silence the mix fades in; from another quality the two paths crossfade.
        if (lastQuality >= 0)
        {
            // The previous path keeps its state so it can be faded out; only the new one restarts.
            fadingFrom = lastQuality;
            fadeGain = 0.0f;
        }
        restartPath (q);
        lastQuality = q;
    }

    for (int i = 0; i < n; ++i)
    {
        const float g = gainRamp.next();
        for (int ch = 0; ch < channels; ++ch)
            buffer.getWritePointer (ch)[i] *= g;
    }

    const bool fading = fadeGain < 1.0f;
    juce::AudioBuffer<float> oldPath (fadeBuffer.getArrayOfWritePointers(), channels, n);
    // The old path needs its own copy of the driven input, since runPath shapes its channels in
    // place.
    if (fading)
        for (int ch = 0; ch < channels; ++ch)
            oldPath.copyFrom (ch, 0, buffer, ch, 0, n);

    // input aliases buffer's channels, so this shapes buffer in place; the dry signal comes from
    // dryBuffer.
    runPath (q, input, wetBuffer, n);
    if (fading)
    {
        runPath (fadingFrom, oldPath, fadeWetBuffer, n);
        // fadeGain takes the returned gain; the old path stops running once it is no longer below
        // 1.
        fadeGain = crossfadeInPlace (fadeWetBuffer, wetBuffer, channels, n, fadeGain, fadeStep);
    }

    for (int i = 0; i < n; ++i)
    {
        // Blends against the delayed dry signal, which lines up with the wet paths.
        const float m = wetMix.next();
        for (int ch = 0; ch < channels; ++ch)
            buffer.setSample (ch, i, WetMix::blend (dryBuffer.getSample (ch, i), wetBuffer.getSample (ch, i), m));
    }
}
