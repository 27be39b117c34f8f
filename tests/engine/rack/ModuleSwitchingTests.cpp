/*
 * Checks, for each effect, that hearing it depends on both its power parameter and its presence in
 * the inserted list. Each case pairs an effect with settings that make its output clearly differ
 * from its input. difference renders fresh noise and returns the largest gap between output and
 * latency-shifted input. With every effect switched off the processor passes noise unchanged, so a
 * zero or tiny difference means the effect is silent.
 */
#include "engine/LUMIVOXAudioProcessor.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
struct Case
{
    const char* id;
    std::vector<std::pair<const char*, float>> audible; // settings that make the effect clearly heard
};

const Case cases[] = {
    { "filter", { { "cutoff", 300.0f } } },
    { "gate", { { "gateRate", 3.0f } } },
    { "crusher", { { "bits", 2.0f } } },
    { "width", { { "width", 0.0f } } },
    { "delay", { { "delayMs", 5.0f }, { "delayMix", 100.0f } } },
    { "chorus", { { "chorusMix", 100.0f } } },
    { "reverb", { { "reverbMix", 100.0f } } },
    { "shaper", { { "shaperRate", 4.0f } } },
    { "stutter", { { "stutterRate", 5.0f } } },
    { "reverse", { { "reverseRate", 4.0f } } },
    { "tapestop", { { "tapeStopTime", 80.0f } } },
    { "pitch", { { "pitchSemitones", 7.0f } } },
    { "halftime", { { "halfTimeRate", 2.0f } } },
    { "granular", { { "grainMix", 100.0f } } },
};

float difference (LUMIVOXAudioProcessor& p, int samples)
{
    // Compared only where the output comes from this input, not from the previous call's.
    const auto input = noise (2, samples, 0.5f, samples);
    const auto output = render (p, input, 512);
    // Output lags input by the reported latency, so output sample i is compared with input sample
    // i minus the latency.
    const int latency = p.getLatencySamples();
    float worst = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = latency; i < samples; ++i)
            worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - input.getSample (ch, i - latency)));
    return worst;
}
} // namespace

TEST (ModuleSwitching, PowerAndInsertionDecideWhetherAnEffectIsHeard)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        LUMIVOXAudioProcessor p;
        switchAllEffectsOff (p);
        for (const auto& [id, value] : c.audible)
            setParameter (p, id, value);
        p.prepareToPlay (48000.0, 512);
        // powerParameterForFx gives no switch for the shaper, so it is powered through shaperOn
        // directly.
        const juce::String power = juce::String (c.id) == "shaper" ? "shaperOn" : RackManager::powerParameterForFx (c.id);

        setParameter (p, power, 1.0f);
        // Only selectable effects can be left out of the rack: these are first shown silent with
        // just the shaper inserted, then inserted.
        if (RackManager::isSelectableFxId (c.id))
        {
            ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder ({ "shaper" }, false));
            // Exactly zero: an effect that is powered but not inserted passes the samples bit for
            // bit.
            EXPECT_EQ (difference (p, 4800), 0.0f) << "powered but not inserted";
            ASSERT_TRUE (p.getRackManager().insertFx (c.id));
        }
        EXPECT_GT (difference (p, 4800), 0.01f) << "inserted and on";

        setParameter (p, power, 0.0f);
        difference (p, 4800); // past any fade-out
        EXPECT_LT (difference (p, 4800), 1.0e-6f) << "switched off";
    }
}
