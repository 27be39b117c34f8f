/*
 * Runs the filter, gate, crusher and width modules over generated sines, constants, noise and
 * ramps, and compares their output with values the test works out itself. The run helper copies
 * the input once and walks it in 512-sample views, so each module sees consecutive blocks of one
 * buffer. When a clock position is given, run moves it on after each block by the samples already
 * done. Each test sets a module's public fields, prepares it, then checks exact samples, levels in
 * decibels, or bit-exact pass-through.
 */
#include "modules/effects/CrusherModule.h"
#include "modules/effects/FilterModule.h"
#include "modules/effects/GateModule.h"
#include "modules/effects/WidthModule.h"
#include "support/FrequencyAnalysis.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
// Shared by prepare, sine and the gain formula, so sample counts in the tests follow from it:
// 12000 samples is a quarter second.
constexpr double rate = 48000.0;
constexpr int block = 512;

// Passes the sample rate, the largest block size and the channel count.
void prepare (EffectModule& m, int channels = 2) { m.prepare ({ rate, (juce::uint32) block, (juce::uint32) channels }); }

// Block by block, the position moving on as the processor's clock moves it.
juce::AudioBuffer<float> run (EffectModule& m, const juce::AudioBuffer<float>& input, ProcessContext context = {})
{
    // The views below write into this copy in place, so after the loop it holds the whole output.
    juce::AudioBuffer<float> out (input);
    // Each position is taken from this start rather than by adding per block, so no rounding
    // builds up over many blocks.
    const double first = context.ppqPosition;
    for (int start = 0; start < out.getNumSamples(); start += block)
    {
        // The last block may be short: 48000 samples make 93 full blocks and one of 384.
        const int n = juce::jmin (block, out.getNumSamples() - start);
        // The view points into the copy's channels from start on, so the module processes the copy
        // itself.
        juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), out.getNumChannels(), start, n);
        m.process (view, context);
        // After each block the position is the start plus the beats that the samples done so far
        // cover.
        context.ppqPosition = first + (start + n) * context.beatsPerSample (rate);
    }
    return out;
}

// The same unit-amplitude sine goes into every channel, starting at phase zero.
juce::AudioBuffer<float> sine (double frequency, int samples, int channels = 1)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));
    return b;
}

juce::AudioBuffer<float> constant (float value, int samples, int channels = 1)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, samples);
    return b;
}

// RMS of channel 0 from `from` to the end; callers skip the first half so the filter's start-up
// transient is left out.
float tailRms (const juce::AudioBuffer<float>& b, int from)
{
    return b.getRMSLevel (0, from, b.getNumSamples() - from);
}

// The magnitude of the bilinear-transformed analogue prototype the filter realises.
double expectedFilterGain (int type, double frequency, double cutoff, double q)
{
    // Prewarped ratio of the test frequency to the cutoff; at the cutoff w is 1, so the low-pass
    // gain is q, e.g. 1.2 gives about +1.58 dB.
    const double w = std::tan (juce::MathConstants<double>::pi * frequency / rate)
                     / std::tan (juce::MathConstants<double>::pi * cutoff / rate);
    const double denominator = std::sqrt ((1.0 - w * w) * (1.0 - w * w) + (w / q) * (w / q));
    // Low-pass 1, high-pass w², band-pass w, so a band-pass at its centre has gain q.
    const double numerator = type == FilterModule::lowPass ? 1.0 : (type == FilterModule::highPass ? w * w : w);
    return numerator / denominator;
}
} // namespace

TEST (FilterModule, ResponseMatchesTheAnaloguePrototypeForEveryType)
{
    struct Case { int type; double frequency, cutoff, q; };
    const Case cases[] = {
        { FilterModule::lowPass, 100.0, 1000.0, 0.707 },  { FilterModule::lowPass, 10000.0, 1000.0, 0.707 },
        { FilterModule::lowPass, 1000.0, 1000.0, 1.2 },   { FilterModule::highPass, 100.0, 1000.0, 0.707 },
        { FilterModule::highPass, 8000.0, 1000.0, 0.5 },  { FilterModule::bandPass, 2000.0, 2000.0, 1.0 },
        { FilterModule::bandPass, 200.0, 2000.0, 0.3 },
    };
    for (const auto& c : cases)
    {
        FilterModule f;
        f.cutoffHz = (float) c.cutoff;
        f.resonance = (float) c.q;
        f.type = c.type;
        f.mix = 1.0f;
        f.enabled = true;
        prepare (f, 1);
        // One second of sine; only the second half is measured.
        const auto out = run (f, sine (c.frequency, 48000));
        // RMS times √2 is the peak of a sinusoid, and with a unit input that equals the gain.
        const double measured = tailRms (out, 24000) * std::sqrt (2.0);
        EXPECT_NEAR (decibels ((float) measured), decibels ((float) expectedFilterGain (c.type, c.frequency, c.cutoff, c.q)), 0.2)
            << "type " << c.type << " at " << c.frequency << " Hz";
    }
}

TEST (FilterModule, CutoffIsLimitedAndTheIdleFilterIsBitExact)
{
    // Both runs in a comparison start at 1000 Hz and then move to their cutoff, so equal outputs
    // mean the two cutoffs reach the same limit. Exact equality also needs noise to give the same
    // samples on each call.
    const auto settled = [] (float cutoff)
    {
        FilterModule f;
        f.enabled = true;
        f.cutoffHz = 1000.0f;
        prepare (f, 1);
        f.cutoffHz = cutoff;
        return run (f, noise (1, 9600));
    };
    // 30 kHz has to behave exactly like 0.45 × 48 kHz = 21.6 kHz.
    EXPECT_EQ (maxDifferenceDelayed (settled (30000.0f), settled (0.45f * (float) rate), 0), 0.0f);
    // 1 Hz has to behave exactly like 20 Hz.
    EXPECT_EQ (maxDifferenceDelayed (settled (1.0f), settled (20.0f), 0), 0.0f);

    FilterModule idle;
    prepare (idle);
    idle.enabled = false;
    const auto input = noise (2, 2048);
    // A prepared but disabled filter returns its input with zero difference at zero delay.
    EXPECT_EQ (maxDifferenceDelayed (input, run (idle, input), 0), 0.0f);

    // Switching off fades out over 20 ms, then the block is left untouched again.
    FilterModule fading;
    fading.enabled = true;
    fading.cutoffHz = 200.0f;
    prepare (fading);
    // 100 ms with the effect on, so the filter is fully in.
    run (fading, noise (2, 4800));
    fading.enabled = false;
    // 1024 samples is longer than the 960-sample fade.
    run (fading, noise (2, 1024));
    EXPECT_EQ (maxDifferenceDelayed (input, run (fading, input), 0), 0.0f);
}

TEST (GateModule, ClosesInTheSecondHalfOfEachCycleWithA1msTimeConstant)
{
    GateModule gate;
    gate.enabled = true;
    gate.rateIndex = 0; // one cycle per beat: 24000 samples at 120 BPM
    prepare (gate, 1);
    ProcessContext free;
    free.bpm = 120.0;
    // At 120 BPM one beat is 24000 samples, so each cycle's second half begins at 12000.
    const auto out = run (gate, constant (1.0f, 48000), free);

    // The first half of the cycle passes the input unchanged.
    EXPECT_NEAR (out.getSample (0, 11999), 1.0f, 1.0e-6f);
    // 49 samples after closing starts, with a 48-sample time constant: exp(−49/48) ≈ 0.36.
    EXPECT_NEAR (out.getSample (0, 12000 + 48), std::exp (-49.0f / 48.0f), 0.01f) << "one 1 ms time constant in";
    // By the cycle's end the gate is essentially shut.
    EXPECT_LT (out.getSample (0, 23999), 1.0e-4f);
    // 480 samples (10 ms) into the next cycle it is open again.
    EXPECT_GT (out.getSample (0, 24000 + 480), 0.99f) << "open again in the next cycle";

    // Depth 0 or mix 0 each leave the input untouched: both the peak and the minimum stay at
    // exactly 1.
    for (auto [depth, mix] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 0.0f } })
    {
        GateModule open;
        open.enabled = true;
        open.depth = depth;
        open.mix = mix;
        prepare (open, 1);
        // Two runs on the same module, so the second goes on from the state the first left behind.
        EXPECT_EQ (run (open, constant (1.0f, 48000), free).getMagnitude (0, 48000), 1.0f);
        EXPECT_EQ (run (open, constant (1.0f, 48000), free).findMinMax (0, 0, 48000).getStart(), 1.0f);
    }
}

TEST (GateModule, FollowsTheClockPosition)
{
    GateModule gate;
    gate.enabled = true;
    gate.rateIndex = 1; // "1/8"
    prepare (gate, 1);
    ProcessContext playing;
    playing.isPlaying = true;
    // A 1/8 cycle lasts 0.5 beats, so 1.25 beats is 2.5 cycles: phase 0.5.
    playing.ppqPosition = 1.25; // phase 0.5: closed
    const auto out = run (gate, constant (1.0f, 480), playing);
    EXPECT_LT (out.getSample (0, 479), 1.0e-3f);

    // 1.0 beats is exactly 2 cycles; the same gate has to reopen from closed within 480 samples.
    playing.ppqPosition = 1.0; // phase 0: open
    const auto open = run (gate, constant (1.0f, 480), playing);
    EXPECT_GT (open.getSample (0, 479), 0.99f);
}

TEST (CrusherModule, QuantisesAndHoldsPerChannel)
{
    CrusherModule crusher;
    crusher.enabled = true;
    crusher.bits = 16;
    crusher.holdSamples = 1;
    prepare (crusher);
    const auto input = noise (2, 4096);
    const auto fine = run (crusher, input);
    for (int i = 0; i < 4096; ++i)
    {
        const float x = input.getSample (0, i);
        // 16 bits gives 32768 steps per unit; with a hold of 1, each sample is rounded on its own.
        EXPECT_FLOAT_EQ (fine.getSample (0, i), std::round (x * 32768.0f) / 32768.0f);
    }

    CrusherModule held;
    held.enabled = true;
    held.bits = 16;
    held.holdSamples = 32;
    prepare (held);
    // Channel 0 rises and channel 1 falls by 1/512 a sample, so the held values of the two
    // channels differ.
    const auto ramp = [] { juce::AudioBuffer<float> b (2, 256); for (int i = 0; i < 256; ++i) { b.setSample (0, i, i / 512.0f); b.setSample (1, i, -i / 512.0f); } return b; }();
    const auto out = run (held, ramp);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            EXPECT_FLOAT_EQ (out.getSample (ch, i), std::round (ramp.getSample (ch, i - i % 32) * 32768.0f) / 32768.0f)
                << ch << ":" << i;

    held.bits = 2; // two steps per unit: values of 0, 0.5, 1
    held.holdSamples = 1;
    // 0.3 × 2 rounds to 1, so 0.3 becomes 0.5.
    const auto coarse = run (held, constant (0.3f, 8));
    EXPECT_FLOAT_EQ (coarse.getSample (0, 7), 0.5f);
    held.reset(); // from a fresh start the mix is taken as it is; MixChangesGlide has the glide
    held.mix = 0.5f;
    // A half mix blends dry and crushed: 0.3 + 0.5 × (0.5 − 0.3) = 0.4.
    EXPECT_FLOAT_EQ (run (held, constant (0.3f, 8)).getSample (0, 7), 0.4f);
}

// A change of mix glides over 20 ms like every other effect's, rather than stepping.
TEST (CrusherModule, MixChangesGlide)
{
    CrusherModule crusher;
    prepare (crusher, 1);
    crusher.enabled = true;
    crusher.bits = 2;
    crusher.mix = 0.0f;
    const auto input = noise (1, 2 * block, 0.8f);
    juce::AudioBuffer<float> out (input);
    // process is called straight on views of one buffer, so the mix change falls exactly on a
    // block boundary.
    juce::AudioBuffer<float> first (out.getArrayOfWritePointers(), 1, 0, block);
    crusher.process (first, {});
    crusher.mix = 1.0f;
    juce::AudioBuffer<float> second (out.getArrayOfWritePointers(), 1, block, block);
    crusher.process (second, {});

    // 20 ms at 48 kHz is 960 samples.
    const int glide = (int) std::floor (0.02 * rate);
    for (int i = 0; i < block; ++i)
    {
        const float x = input.getSample (0, block + i);
        const float crushed = std::round (2.0f * x) / 2.0f;
        // The wet share rises linearly from the first sample of the second block: 1/960 there and
        // 512/960 ≈ 0.53 at its end.
        const float m = (float) juce::jmin (i + 1, glide) / (float) glide;
        ASSERT_NEAR (out.getSample (0, block + i), x + m * (crushed - x), 1.0e-6f) << i;
    }
}

TEST (WidthModule, ScalesTheSideSignal)
{
    juce::AudioBuffer<float> stereo (2, 1);
    stereo.setSample (0, 0, 0.8f);
    // Mid is (L+R)/2 and side is (L−R)/2; width 2 doubles the side to 0.6, giving 1.1 and −0.1.
    stereo.setSample (1, 0, 0.2f); // mid 0.5, side 0.3

    struct Case { float width, mix, left, right; };
    const Case cases[] = {
        { 0.0f, 1.0f, 0.5f, 0.5f }, { 1.0f, 1.0f, 0.8f, 0.2f }, { 2.0f, 1.0f, 1.1f, -0.1f }, { 0.0f, 0.5f, 0.65f, 0.35f },
    };
    for (const auto& c : cases)
    {
        // The module is not prepared here; each case runs one stereo sample.
        WidthModule w;
        w.enabled = true;
        w.width = c.width;
        w.mix = c.mix;
        const auto out = run (w, stereo);
        EXPECT_NEAR (out.getSample (0, 0), c.left, 1.0e-6f);
        EXPECT_NEAR (out.getSample (1, 0), c.right, 1.0e-6f);
    }

    WidthModule monoWidth;
    monoWidth.enabled = true;
    monoWidth.width = 0.0f;
    const auto mono = noise (1, 256);
    // A single channel comes back unchanged even at width 0.
    EXPECT_EQ (maxDifferenceDelayed (mono, run (monoWidth, mono), 0), 0.0f);
}
