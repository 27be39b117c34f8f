/*
 * Drives ModulationEngine directly against a real processor's parameter tree. Engine binds a
 * ParameterCache to that tree, resets the engine at 48 kHz, sets parameters by id and calls
 * process with a sub-block length, an input peak and a context. Tests read back the effective
 * destination values or the engine's current source values. Successive run calls keep the engine's
 * state, so envelope, LFO and sample-and-hold results depend on how many samples have already been
 * processed.
 */
#include "engine/EffectDescriptor.h"
#include "engine/modulation/ModulationEngine.h"
#include "support/TestHelpers.h"

using namespace testing_support;
using D = Destination::Index;

namespace
{
// Used both for reset and as the sample rate of every context passed to process.
constexpr double rate = 48000.0;

// A parameter tree to set values on, and the engine reading it through a cache.
struct Engine
{
    Engine()
    {
        cache.bind (p.apvts);
        engine.reset (rate);
        // The shaper points start at their parameters' defaults; tests may overwrite them, and run
        // passes them to process as they stand.
        for (int i = 0; i < Param::numShaperPoints; ++i)
            points[(size_t) i] = Param::spec (Param::shaperPointIndex[i]).defaultValue;
    }

    void set (const char* id, float value) { setParameter (p, id, value); }

    // Sets route n's source, destination and depth parameters; depth is in percent, as the ±100
    // the tests pass shows.
    void route (int n, int source, int destination, float depth)
    {
        set (Param::modSources[n], (float) source);
        set (Param::modDestinations[n], (float) destination);
        set (Param::modDepths[n], depth);
    }

    // Overwrites the context's sample rate, so callers fill in only the fields they test, such as
    // the ppq position.
    EffectiveValues run (int samples = 512, float peak = 0.0f, ProcessContext context = {})
    {
        context.sampleRate = rate;
        return engine.process (cache, context, samples, peak, points);
    }

    // The source's value as left by the last run.
    float source (ModulationEngine::Source s) const { return engine.getSourceValues()[(size_t) s]; }

    LUMIVOXAudioProcessor p;
    ParameterCache cache;
    ModulationEngine engine;
    ModulationEngine::ShaperPoints points {};
};
} // namespace

// With no routes or macros, each destination from index 1 on equals its base parameter times the
// row's scale, rounded where the row says so; for example, width 150 % becomes 1.5.
TEST (ModulationEngine, WithoutModulationEveryValueIsItsParameter)
{
    Engine e;
    e.set ("bits", 9.0f);
    e.set ("downsample", 4.0f);
    e.set ("width", 150.0f);
    const auto v = e.run();
    for (int d = 1; d < Destination::count; ++d)
    {
        const auto& row = Destination::row (d);
        const float expected = parameterValue (e.p, Param::id (row.base)) * row.scale;
        EXPECT_NEAR (v.value[(size_t) d], row.rounded ? std::round (expected) : expected, 1.0e-4f) << Param::destinationNames[d];
    }
    EXPECT_FLOAT_EQ (v[D::width], 1.5f);
    EXPECT_FLOAT_EQ (v[D::bits], 9.0f);
}

// A setting's units are its parameter's: made modulatable, it reaches its module as it did.
TEST (ModulationEngine, AModulatableSettingReachesItsModuleInItsPlainUnits)
{
    Engine e;
    e.set ("width", 150.0f);
    e.set ("feedback", 40.0f);
    const auto v = e.run();
    // Built from the same cache and values the engine used, so each destination's value can be
    // compared with the plain value of its base parameter.
    const SettingsInputs in { e.cache, v, true, e.points };
    for (int d = 1; d < Destination::count; ++d)
        EXPECT_FLOAT_EQ (v.value[(size_t) d], in.plain (Destination::row (d).base)) << Param::destinationNames[d];
    EXPECT_FLOAT_EQ (v[D::delayFeedback], 0.4f);
    EXPECT_FLOAT_EQ (in.plain (Param::chorusFeedback), 0.1f) << "a plain percentage reaches its module as a fraction";
}

TEST (ModulationEngine, MacroContributions)
{
    struct Case { const char* macro; D destination; float base, expected; const char* baseId; };
    const Case cases[] = {
        { "macroGlitch", D::bits, 12.0f, 5.0f, "bits" },
        { "macroGlitch", D::downsample, 1.0f, 15.0f, "downsample" },
        { "macroCrush", D::drive, 8.0f, 26.0f, "drive" },
        { "macroCrush", D::drive, 30.0f, 36.0f, "drive" },
        { "macroCrush", D::bits, 12.0f, 10.0f, "bits" },
        { "macroChaos", D::delayFeedback, 30.0f, 0.54f, "feedback" },
        { "macroChaos", D::formantShift, 0.0f, -1.0f, "formantShift" },
        { "macroSparkle", D::cutoff, 1000.0f, 1000.0f * std::exp2 (1.15f), "cutoff" },
        { "macroSparkle", D::width, 100.0f, 1.55f, "width" },
    };
    for (const auto& c : cases)
    {
        // A fresh engine per case, so earlier macro settings never add up.
        Engine e;
        e.set (c.baseId, c.base);
        e.set (c.macro, 100.0f);
        EXPECT_NEAR (e.run()[c.destination], c.expected, 1.0e-3f) << c.macro << " -> " << Param::destinationNames[c.destination];
    }
}

// Two full-depth LFO routes on drive add up, moving drive from 8 by 18 × min(1, 2 × lfo), so the
// summed modulation is clamped at +1.
TEST (ModulationEngine, RoutesSumClampAndObeyTheirSwitches)
{
    Engine e;
    e.set ("lfoRate", 0.05f);
    e.run (240); // LFO 1 moves away from phase 0, where its sine is 0
    e.route (0, ModulationEngine::lfo1, D::drive, 100.0f);
    e.route (1, ModulationEngine::lfo1, D::drive, 100.0f);
    // One sample, so the LFO value read afterwards is the one just applied.
    const auto v = e.run (1);
    const float lfo = e.source (ModulationEngine::lfo1);
    ASSERT_GT (lfo, 0.0f);
    EXPECT_NEAR (v[D::drive], 8.0f + 18.0f * juce::jmin (1.0f, 2.0f * lfo), 1.0e-4f);

    // A macro as a source with full depth pins the sum at +1 however many routes add to it.
    Engine clamped;
    clamped.set ("macroSparkle", 100.0f);
    // Four routes from the sparkle macro, whose sum is held at the same +1.
    for (int n = 0; n < 4; ++n)
        clamped.route (n, ModulationEngine::sparkle, D::drive, 100.0f);
    EXPECT_NEAR (clamped.run()[D::drive], 8.0f + 18.0f, 1.0e-4f);

    clamped.set ("modEnabled1", 0.0f);
    clamped.set ("modEnabled2", 0.0f);
    clamped.set ("modEnabled3", 0.0f);
    clamped.set ("modEnabled4", 0.0f);
    EXPECT_NEAR (clamped.run()[D::drive], 8.0f, 1.0e-4f) << "disabled routes contribute nothing";
}

// The envelope at -100 % lowers the cutoff four octaves, so 8000 Hz settles at 8000 / 16 = 500 Hz
// after 200 full-peak blocks. From 100 Hz the same drop would give 6.25 Hz, which is held at 20
// Hz.
TEST (ModulationEngine, EnvelopeOnCutoffWithNegativeDepthLowersUpToFourOctaves)
{
    Engine e;
    e.set ("cutoff", 8000.0f);
    e.route (0, ModulationEngine::envelopeSource, D::cutoff, -100.0f);
    // A zero peak leaves the envelope at zero and the cutoff at its base.
    EXPECT_NEAR (e.run (512, 0.0f)[D::cutoff], 8000.0f, 1.0e-2f);
    EffectiveValues v;
    for (int i = 0; i < 200; ++i)
        v = e.run (512, 1.0f);
    EXPECT_NEAR (v[D::cutoff], 500.0f, 1.0f);

    e.set ("cutoff", 100.0f);
    EXPECT_FLOAT_EQ (e.run (512, 1.0f)[D::cutoff], 20.0f) << "limited at 20 Hz";
}

TEST (ModulationEngine, EnvelopeFollowsABurstWithItsTimeConstants)
{
    Engine e;
    e.set ("envAttack", 20.0f);
    e.set ("envRelease", 180.0f);
    const int n = 48; // 1 ms sub-blocks

    // After one attack time constant of full-scale input: 1 - 1/e.
    for (int i = 0; i < 20; ++i)
        e.run (n, 1.0f);
    EXPECT_NEAR (e.source (ModulationEngine::envelopeSource), 1.0f - std::exp (-1.0f), 1.0e-3f);

    // Another 400 ms, twenty attack time constants, bring the envelope to within 0.001 of full
    // scale.
    for (int i = 0; i < 400; ++i)
        e.run (n, 1.0f);
    const float top = e.source (ModulationEngine::envelopeSource);
    EXPECT_NEAR (top, 1.0f, 1.0e-3f);

    // After one release time constant of silence: top / e.
    for (int i = 0; i < 180; ++i)
        e.run (n, 0.0f);
    EXPECT_NEAR (e.source (ModulationEngine::envelopeSource), top * std::exp (-1.0f), 1.0e-3f);
}

// At 20 Hz and no smoothing, each 4096-sample sub-block (about 85 ms, longer than the 50 ms
// period) must take exactly one new value, in the generator's order. A reset must restart that
// same sequence.
TEST (ModulationEngine, SampleAndHoldDrawsAtMostOncePerSubBlockAndRepeatsAfterReset)
{
    const auto sequence = [] (Engine& e)
    {
        std::vector<float> values;
        for (int i = 0; i < 6; ++i)
        {
            e.run (4096);
            values.push_back (e.source (ModulationEngine::sampleHold));
        }
        return values;
    };

    Engine e;
    e.set ("sampleHoldRate", 20.0f);
    e.set ("sampleHoldSmooth", 0.0f);
    const auto first = sequence (e);

    // One draw per sub-block, with the generator's first outputs.
    juce::uint32 rng = 0x12345678u;
    for (size_t i = 0; i < first.size(); ++i)
    {
        // Each step is x × 1664525 + 1013904223 modulo 2^32; the top 24 bits, divided by 2^24 - 1,
        // map to -1..1.
        rng = rng * 1664525u + 1013904223u;
        const float target = (float) ((rng >> 8) / 16777215.0) * 2.0f - 1.0f;
        EXPECT_NEAR (first[i], target, 0.01f) << i; // 2 ms smoothing over 85 ms sub-blocks
    }

    // Reset at the same rate, so the repeated sequence can be compared exactly.
    e.engine.reset (rate);
    EXPECT_EQ (sequence (e), first);
}

// Checks that the shaper source reads the point curve at the fractional beat position, including a
// position before zero.
TEST (ModulationEngine, ShaperSourceFollowsTheClockPosition)
{
    Engine e;
    for (auto& p : e.points)
        p = 0.0f;
    e.points[15] = 1.0f; // the curve rises over the last fifteenth of the cycle
    e.set ("shaperRate", 2.0f); // one beat per cycle

    ProcessContext context;
    context.ppqPosition = 10.0 + 14.5 / 15.0; // halfway between points 14 and 15
    e.run (512, 0.0f, context);
    EXPECT_NEAR (e.source (ModulationEngine::shaperSource), 0.0f, 1.0e-4f) << "2 x 0.5 - 1";

    context.ppqPosition = -0.25; // positive fraction: 0.75 of the cycle, on flat zero points
    e.run (512, 0.0f, context);
    EXPECT_NEAR (e.source (ModulationEngine::shaperSource), -1.0f, 1.0e-4f);
}

// lfoTarget 2 sends LFO 1 to drive with the same 8 + 18 × lfo mapping a route uses. lfoTarget 1
// sends it to cutoff as 12000 Hz × 2^(3 × lfo), three octaves each way.
TEST (ModulationEngine, LegacyLfoTarget)
{
    Engine e;
    e.set ("lfoRate", 0.05f);
    e.set ("lfoTarget", 2.0f);
    // 4800 samples move LFO 1 away from phase 0, where its value would be 0 and the checks would
    // prove nothing.
    e.run (4800);
    const auto v = e.run (1);
    EXPECT_NEAR (v[D::drive], 8.0f + 18.0f * e.source (ModulationEngine::lfo1), 1.0e-4f);

    e.set ("lfoTarget", 1.0f);
    const auto c = e.run (1);
    EXPECT_NEAR (c[D::cutoff], 12000.0f * std::exp2 (3.0f * e.source (ModulationEngine::lfo1)), 0.5f);
}
