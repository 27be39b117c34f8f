/*
 * Drives a SyncedGain envelope with a sixteen-point curve over one synced cycle. The curve is
 * scaled toward unity by mix and depth.
 */
#include "modules/effects/ShaperModule.h"

#include "modules/dsp/ShaperCurve.h"

ShaperModule::ShaperModule()
{
    // All points at 1 give a flat unity gain until the curve is edited.
    points.fill (1.0f);
}

void ShaperModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    envelope.prepare (spec.sampleRate, 0.0015);
}

void ShaperModule::reset()
{
    envelope.reset();
}

void ShaperModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    if (! enabled)
        return;

    // The mix scales the curve's depth; the envelope's 1.5 ms rounds its corners.
    const float amount = juce::jlimit (0.0f, 1.0f, mix) * juce::jlimit (0.0f, 1.0f, depth);
    envelope.process (buffer, context, 1.0 / ShaperCurve::beatsPerCycleAt (rateIndex),
                      [this, amount] (double phase) { return 1.0f + amount * (ShaperCurve::valueAt (points, phase) - 1.0f); });
}
