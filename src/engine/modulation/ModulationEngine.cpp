/*
 * Once per sub-block, advances the modulation sources and turns them into an effective value for
 * every destination. process first steps the sources by the sub-block's length and peak, then sums
 * the routes per destination and applies each destination's row. reset must run with the sample
 * rate before processing, since phase steps and smoothing time constants use it.
 */
#include "engine/modulation/ModulationEngine.h"

#include "engine/modulation/RouteSums.h"
#include "modules/dsp/ShaperCurve.h"

namespace
{
// At 2 Hz, 512 samples at 48 kHz add 0.02133, and subtracting the floor keeps the phase in [0, 1).
double advancePhase (double& phase, double rateHz, int numSamples, double sampleRate) noexcept
{
    phase += numSamples * rateHz / sampleRate;
    phase -= std::floor (phase);
    return phase;
}
} // namespace

void ModulationEngine::reset (double sampleRate) noexcept
{
    // A floor of 1 keeps the divisions by the sample rate finite.
    modSampleRate = juce::jmax (sampleRate, 1.0);
    lfo1Phase = lfo2Phase = sampleHoldPhase = 0.0;
    sampleHoldTarget = sampleHoldValue = envelope = 0.0f;
    // A fixed seed makes the sample-and-hold sequence repeat after every reset.
    sampleHoldRng = 0x12345678u;
    sourceValues.fill (0.0f);
}

void ModulationEngine::advanceSources (const ParameterCache& cache, const ProcessContext& context, int n, float peak,
                                       const ShaperPoints& p) noexcept
{
    // Sources move once per sub-block, so t is its length in seconds and the smoothing
    // coefficients depend on it.
    const double t = n / modSampleRate;

    // Each LFO value is read before its phase advances, so the first sub-block after reset starts
    // at sin 0 = 0.
    sourceValues[lfo1] = (float) std::sin (juce::MathConstants<double>::twoPi * lfo1Phase) * cache.get (Param::lfoDepth);
    advancePhase (lfo1Phase, juce::jlimit (0.01, 40.0, (double) cache.get (Param::lfoRate)), n, modSampleRate);

    sourceValues[lfo2] = (float) std::sin (juce::MathConstants<double>::twoPi * lfo2Phase) * cache.get (Param::lfo2Depth);
    advancePhase (lfo2Phase, juce::jlimit (0.01, 40.0, (double) cache.get (Param::lfo2Rate)), n, modSampleRate);

    // Attack applies while the peak is above the envelope and release otherwise; the floors keep
    // the time constant above zero.
    const float timeMs = peak > envelope ? juce::jmax (cache.get (Param::envAttack), 0.5f)
                                         : juce::jmax (cache.get (Param::envRelease), 2.0f);
    // With 512 samples at 48 kHz (t = 10.67 ms) and a 10 ms attack, the coefficient is e^-1.067 =
    // 0.344.
    const auto envCoeff = (float) std::exp (-t / (timeMs / 1000.0));
    envelope = envCoeff * envelope + (1.0f - envCoeff) * peak;
    sourceValues[envelopeSource] = juce::jlimit (0.0f, 1.0f, envelope);

    sampleHoldPhase += n * juce::jlimit (0.05, 40.0, (double) cache.get (Param::sampleHoldRate)) / modSampleRate;
    // At most one new target is drawn per sub-block, however many cycles the phase crossed.
    if (sampleHoldPhase >= 1.0)
    {
        sampleHoldPhase -= std::floor (sampleHoldPhase);
        sampleHoldRng = sampleHoldRng * 1664525u + 1013904223u;
        // The top 24 bits of the generator scaled to 0 to 1 map onto -1 to 1.
        sampleHoldTarget = (float) ((sampleHoldRng >> 8) / 16777215.0) * 2.0f - 1.0f;
    }
    // The smoothing time is 2 ms plus up to 0.35 s; 50 % gives 0.002 + 0.175 = 0.177 s.
    const float s = juce::jmin (cache.get (Param::sampleHoldSmooth) / 100.0f, 0.999f);
    const double tau = s < 0.0f ? 0.002 : 0.002 + 0.35 * s;
    const auto holdCoeff = (float) std::exp (-t / tau);
    sampleHoldValue = holdCoeff * sampleHoldValue + (1.0f - holdCoeff) * sampleHoldTarget;
    sourceValues[sampleHold] = sampleHoldValue;

    // The tempo clock's position, so the source moves in step with the shaper module.
    const double beats = ShaperCurve::beatsPerCycleAt (cache.choice (Param::shaperRate));
    // The phase comes from the host's beat position, so this source follows the transport rather
    // than reset.
    sourceValues[shaperSource] = juce::jlimit (-1.0f, 1.0f, 2.0f * ShaperCurve::valueAt (p, context.ppqPosition / beats) - 1.0f);

    sourceValues[sparkle] = juce::jlimit (0.0f, 1.0f, cache.get (Param::macroSparkle) / 100.0f);
    sourceValues[glitch] = juce::jlimit (0.0f, 1.0f, cache.get (Param::macroGlitch) / 100.0f);
    sourceValues[crush] = juce::jlimit (0.0f, 1.0f, cache.get (Param::macroCrush) / 100.0f);
    sourceValues[chaos] = juce::jlimit (0.0f, 1.0f, cache.get (Param::macroChaos) / 100.0f);
    sourceValues[sourceOff] = 0.0f;
}

EffectiveValues ModulationEngine::process (const ParameterCache& cache, const ProcessContext& context, int numSamples,
                                           float peak, const ShaperPoints& points) noexcept
{
    // A non-finite peak would stick in the envelope, so it counts as silence.
    advanceSources (cache, context, numSamples, std::isfinite (peak) ? peak : 0.0f, points);

    const auto routeSums = RouteSums::sum ([&cache] (Param::Index i) { return cache.get (i); },
                                           [this] (int source) { return sourceValues[(size_t) source]; });

    const float S = sourceValues[sparkle], G = sourceValues[glitch], C = sourceValues[crush], X = sourceValues[chaos];
    const int legacyTarget = (int) cache.get (Param::lfoTarget);
    // The legacy LFO target acts alongside the routes: target 1 scales the cutoff by 2^(3 × LFO
    // 1), and target 2 adds 18 × LFO 1 to drive.
    const float legacyCutoff = legacyTarget == 1 ? std::exp2 (3.0f * sourceValues[lfo1]) : 1.0f;
    const float legacyDrive = legacyTarget == 2 ? 18.0f * sourceValues[lfo1] : 0.0f;

    EffectiveValues e;
    for (int d = 1; d < Destination::count; ++d)
    {
        const auto& row = Destination::row (d);
        // Clamping the route sum to ±1 makes route the most that routing can move a setting.
        const float m = juce::jlimit (-1.0f, 1.0f, routeSums[(size_t) d]);
        const float base = cache.get (row.base) * row.scale;
        float v = 0.0f;
        if (d == Destination::cutoff)
            v = base * legacyCutoff * std::exp2 (row.sparkle * S) * std::exp2 (row.route * m);
        else
            v = base + row.sparkle * S + row.glitch * G + row.crush * C + row.chaos * X + row.route * m
                + (d == Destination::drive ? legacyDrive : 0.0f);
        if (row.rounded)
            v = std::round (v);
        // A non-finite result falls back to the minimum, so every value ends inside the row's
        // limits.
        e.value[(size_t) d] = juce::jlimit (row.minimum, row.maximum, std::isfinite (v) ? v : row.minimum);
    }
    return e;
}
