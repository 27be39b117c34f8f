/*
 * Exercises the audio processor end to end through its public interface. Each test prepares a
 * processor, sets parameters by id and renders buffers through the shared test helpers. It then
 * compares the output with the input delayed by the reported latency, or with computed gains,
 * meter levels and tail times. PreparedProcessor wraps a processor already given a rate and block
 * size, and FixedPlayHead and LatencyWatch stand in for the host's transport and listener
 * callbacks. Tests that need other preparation build a bare processor and call prepareToPlay
 * themselves, after setting parameters where the order matters.
 */
#include "engine/EffectCatalogue.h"
#include "engine/LUMIVOXAudioProcessor.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
// Holds a processor prepared in its constructor, defaulting to 512 samples at 48 kHz, the rate
// several tests below assume when they compute ramp lengths and meter releases.
struct PreparedProcessor
{
    explicit PreparedProcessor (int blockSize = 512, double sampleRate = 48000.0)
    {
        // prepareToPlay takes the rate first and the block size second, the reverse of this
        // constructor's arguments.
        p.prepareToPlay (sampleRate, blockSize);
    }
    LUMIVOXAudioProcessor p;
};

// A play head reporting fixed values; an empty optional leaves a field out.
struct FixedPlayHead final : juce::AudioPlayHead
{
    juce::Optional<double> bpm, ppq;
    // Reported on every position, even one with neither tempo nor musical position set.
    bool playing = true;
    // When cleared, getPosition returns an empty optional instead of a PositionInfo.
    bool hasPosition = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm.hasValue())
            info.setBpm (*bpm);
        if (ppq.hasValue())
            info.setPpqPosition (*ppq);
        info.setIsPlaying (playing);
        return info;
    }
};
} // namespace

// Expects no editor and a single program named Default, and that selecting that program leaves the
// parameter state as it was.
TEST (Processor, WithoutProgramsOrEditorItStandsAlone)
{
    LUMIVOXAudioProcessor p;
    EXPECT_FALSE (p.hasEditor());
    EXPECT_EQ (p.createEditor(), nullptr);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getProgramName (0), "Default");
    // The state is serialised to XML before and after, so any change made by setCurrentProgram
    // shows up as a differing string.
    const auto before = p.apvts.copyState().toXmlString();
    p.setCurrentProgram (0);
    EXPECT_EQ (p.apvts.copyState().toXmlString(), before);
}

namespace
{
// Counts only the notifications whose details flag a latency change; parameter changes and other
// change details are ignored.
struct LatencyWatch final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++changes;
    }
    int changes = 0;
};
} // namespace

// At three rates, walks the formant effect through insertion, power off, removal, undo, redo,
// state restore and A/B slot switches. After each step it checks the reported latency, the number
// of latency notifications, and that the all-off path is delayed by exactly that latency.
TEST (Processor, LatencyCountsTheFormantOnlyWhileItIsInserted)
{
    // Present at every step; the formant adds its FFT size on top of it only while inserted.
    constexpr int driveLatency = 6;
    // fftSize is what the test expects the formant to add: 1024 at 44.1 and 48 kHz, 2048 at 96
    // kHz.
    struct Case { double rate; int fftSize; };
    for (const auto& c : { Case { 44100.0, 1024 }, Case { 48000.0, 1024 }, Case { 96000.0, 2048 } })
    {
        PreparedProcessor fx (512, c.rate);
        auto& p = fx.p;
        LatencyWatch watch;
        p.addListener (&watch);
        EXPECT_EQ (p.getLatencySamples(), driveLatency) << c.rate;

        // Every way the inserted list changes reaches the host at once, and the dry path with it.
        struct Step { const char* what; std::function<void()> act; int latency; };
        // Filled by the remove step just before the formant is taken out, so the later state step
        // restores a rack that has it inserted.
        juce::MemoryBlock withFormant;
        // The steps depend on their order: undo reverses the removal, redo repeats it, and the
        // slot switches rely on slot A holding the formant after the state restore. Switching the
        // formant off keeps its latency, because only insertion counts.
        const Step steps[] = {
            { "insert", [&] { p.getRackManager().insertFx ("formant"); }, driveLatency + c.fftSize },
            { "switched off", [&] { setParameter (p, "formantOn", 0.0f); }, driveLatency + c.fftSize },
            { "remove", [&] { p.getStateInformation (withFormant); p.getRackManager().removeFx ("formant"); }, driveLatency },
            { "undo", [&] { p.getRackManager().undo(); }, driveLatency + c.fftSize },
            { "redo", [&] { p.getRackManager().redo(); }, driveLatency },
            { "state", [&] { p.setStateInformation (withFormant.getData(), (int) withFormant.getSize()); }, driveLatency + c.fftSize },
            { "B without it", [&] { p.switchABSlot (1); p.getRackManager().removeFx ("formant"); }, driveLatency },
            { "back to A", [&] { p.switchABSlot (0); }, driveLatency + c.fftSize },
        };
        // previous starts at the base latency, so the first step, the insert, counts as one
        // expected change.
        int expectedChanges = 0, previous = driveLatency;
        for (const auto& step : steps)
        {
            step.act();
            // A notification is expected only when the latency differs from the previous step. For
            // example, switching off keeps 6 + 1024 and adds none, and remove drops to 6 and adds
            // one.
            expectedChanges += step.latency != previous ? 1 : 0;
            previous = step.latency;
            EXPECT_EQ (p.getLatencySamples(), step.latency) << c.rate << " " << step.what;
            EXPECT_EQ (watch.changes, expectedChanges) << c.rate << " " << step.what;

            // Effects go off after the step, so the comparison sees only the delayed dry signal at
            // whatever latency the step left.
            switchAllEffectsOff (p);
            // Three latencies plus one block leave room for the delayed input to show; for
            // example, 6 + 1024 at 48 kHz renders 3602 samples.
            const auto input = noise (2, 3 * step.latency + 512);
            const auto output = render (p, input, 512);
            float worst = 0.0f; // from the latency on; before it, the end of the last step's render comes out
            // Output sample i must equal input sample i minus the latency, on both channels.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = step.latency; i < input.getNumSamples(); ++i)
                    worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - input.getSample (ch, i - step.latency)));
            EXPECT_LT (worst, 1.0e-6f) << c.rate << " " << step.what;
        }
        p.removeListener (&watch);
    }
}

// Across block sizes down to one sample and rates from 22.05 to 192 kHz, the all-off path must be
// a pure delay of the reported latency. Block size 333 covers a size that is not a power of two.
TEST (Processor, IdentityPathDelaysByTheReportedLatency)
{
    struct Case { int blockSize; double rate; };
    for (const auto& c : { Case { 512, 48000.0 }, Case { 64, 44100.0 }, Case { 1, 48000.0 }, Case { 333, 96000.0 },
                           Case { 512, 192000.0 }, Case { 256, 22050.0 } })
    {
        PreparedProcessor fx (c.blockSize, c.rate);
        switchAllEffectsOff (fx.p);
        // The length is tied to the latency, so at least two latencies of signal come out after
        // the delay.
        const auto input = noise (2, 3 * fx.p.getLatencySamples());
        const auto output = render (fx.p, input, c.blockSize);
        EXPECT_LT (maxDifferenceDelayed (input, output, fx.p.getLatencySamples()), 1.0e-6f) << c.blockSize << " " << c.rate;
    }
}

// Expects a module to be enabled only when it is both inserted and powered. Delay is powered but
// not inserted, reverb and shaper are inserted but not powered, and none runs until reverb and
// shaper get their power switches.
TEST (Processor, InsertedButUnpoweredAndPoweredButNotInsertedEffectsStayIdle)
{
    PreparedProcessor fx;
    switchAllEffectsOff (fx.p);
    setParameter (fx.p, "delayOn", 1.0f); // powered, not inserted
    // Asserted, because a refused order would leave the enabled checks below testing nothing.
    ASSERT_TRUE (fx.p.getRackManager().applyInsertedFxOrder ({ "reverb", "shaper" }, false)); // inserted, not powered
    // Reads the enabled flag of the rack module at the catalogue index of the given id.
    const auto enabled = [&fx] (const char* id) { return fx.p.getRack().module (EffectCatalogue::indexOf (id)).enabled; };
    // The flags are checked only after a block has been processed, so each round of settings is
    // followed by a render.
    render (fx.p, noise (2, 512), 512);
    EXPECT_FALSE (enabled ("delay"));
    EXPECT_FALSE (enabled ("reverb"));
    EXPECT_FALSE (enabled ("shaper"));

    setParameter (fx.p, "reverbOn", 1.0f);
    setParameter (fx.p, "shaperOn", 1.0f);
    render (fx.p, noise (2, 512), 512);
    EXPECT_TRUE (enabled ("reverb"));
    EXPECT_TRUE (enabled ("shaper")) << "the shaper needs only its power switch";
}

// With the mix at zero, the output must match the delayed input although the input gain is +12 dB
// and the output gain -24 dB, so neither gain may touch the dry signal.
TEST (Processor, MasterMixZeroGivesTheDrySignalBeforeBothGains)
{
    PreparedProcessor fx;
    setParameter (fx.p, "masterMix", 0.0f);
    setParameter (fx.p, "input", 12.0f);
    setParameter (fx.p, "output", -24.0f);
    fx.p.prepareToPlay (48000.0, 512); // snaps the smoothers to the new values
    const auto input = noise (2, 4096);
    const auto output = render (fx.p, input, 512);
    EXPECT_LT (maxDifferenceDelayed (input, output, fx.p.getLatencySamples()), 1.0e-6f);
}

// With all effects off, a constant input of ones shows the combined gain. +6 dB in and -12 dB out
// settle at about 1.995 × 0.251 ≈ 0.501, and the ramp there from unity must have no step above
// 0.01.
TEST (Processor, GainsScaleTheWetSignalAndRampWithoutJumps)
{
    PreparedProcessor fx;
    switchAllEffectsOff (fx.p);
    setParameter (fx.p, "input", 6.0f);
    setParameter (fx.p, "output", -12.0f);

    juce::AudioBuffer<float> ones (2, 48000);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (ones.getWritePointer (ch), 1.0f, ones.getNumSamples());
    const auto out = render (fx.p, ones, 512);

    // The change ramps over 20 ms (960 samples at 48 kHz), then holds.
    const float expected = std::pow (10.0f, 6.0f / 20.0f) * std::pow (10.0f, -12.0f / 20.0f);
    const int latency = fx.p.getLatencySamples();
    // The last sample of one second, long after both ramps have finished.
    EXPECT_NEAR (out.getSample (0, 47999), expected, 1.0e-4f);
    // Channel 1 at latency + 1000 is already past both 960-sample ramps.
    EXPECT_NEAR (out.getSample (1, latency + 1000), expected, 1.0e-4f);
    // Both gains ramp linearly from the first sample; the input gain reaches the output the latency later.
    const auto ramp = [] (float dB, int i) { return 1.0f + (std::pow (10.0f, dB / 20.0f) - 1.0f) * (float) juce::jmin (i + 1, 960) / 960.0f; };
    // The input gain is read 100 samples into its delayed arrival, while the output gain is read
    // at its own sample index, latency + 100.
    EXPECT_NEAR (out.getSample (0, latency + 100), ramp (6.0f, 100) * ramp (-12.0f, latency + 100), 2.0e-3f);
    float largestStep = 0.0f;
    // Starts one past the latency, so the jump from silence to the first delayed sample is not
    // counted.
    for (int i = latency + 1; i < latency + 2000; ++i)
        largestStep = juce::jmax (largestStep, std::abs (out.getSample (0, i) - out.getSample (0, i - 1)));
    EXPECT_LT (largestStep, 0.01f);
}

// At -24 dB input gain, the ratio of output to input magnitude over 1024 samples must be
// 10^(-24/20) ≈ 0.0631.
TEST (Processor, MinimumInputGainStillPassesSignal)
{
    PreparedProcessor fx;
    switchAllEffectsOff (fx.p);
    setParameter (fx.p, "input", -24.0f);
    // Re-preparing after the change makes the gain start at -24 dB instead of ramping there from
    // unity.
    fx.p.prepareToPlay (48000.0, 512);
    const int latency = fx.p.getLatencySamples();
    // Latency plus 1024 samples, so the delayed copy of the first 1024 input samples lies wholly
    // in the output.
    const auto input = noise (2, latency + 1024, 0.5f);
    const auto out = render (fx.p, input, 512);
    EXPECT_NEAR (out.getMagnitude (0, latency, 1024) / input.getMagnitude (0, 0, 1024),
                 std::pow (10.0f, -24.0f / 20.0f), 1.0e-4f);
}

// Prepared for 256 samples but fed 1024-sample host blocks, the processor must still return the
// exact delayed input.
TEST (Processor, HostBlocksLargerThanPreparedAreSplit)
{
    PreparedProcessor fx (256);
    switchAllEffectsOff (fx.p);
    const auto input = noise (2, 4096);
    const auto output = render (fx.p, input, 1024); // four sub-blocks per host block
    EXPECT_LT (maxDifferenceDelayed (input, output, fx.p.getLatencySamples()), 1.0e-6f);
}

// Expects a tail of 10 s when the delay repeats fade sooner (250 ms at 30 % fades in about 1.9 s)
// or there is no feedback, and 3600 s when either freeze is on. With long feedback the tail is the
// time for repeats to fall to 0.0001; for example, 1.5 s at 95 % gives about 269.3 s.
TEST (Processor, TailLength)
{
    struct Case { float delayMs, feedback; bool reverbFreeze, grainFreeze; double expected, tolerance; };
    const Case cases[] = {
        { 250.0f, 30.0f, false, false, 10.0, 1.0e-9 },
        { 1500.0f, 95.0f, false, false, 1.5 * std::log (0.0001) / std::log (0.95), 1.0e-3 },
        { 1500.0f, 0.0f, false, false, 10.0, 1.0e-9 },
        { 250.0f, 30.0f, true, false, 3600.0, 1.0e-9 },
        { 250.0f, 30.0f, false, true, 3600.0, 1.0e-9 },
    };
    for (const auto& c : cases)
    {
        // Never prepared: the tail is expected from parameter values alone.
        LUMIVOXAudioProcessor p;
        setParameter (p, "delayMs", c.delayMs);
        setParameter (p, "feedback", c.feedback);
        setParameter (p, "reverbFreeze", c.reverbFreeze ? 1.0f : 0.0f);
        setParameter (p, "grainFreeze", c.grainFreeze ? 1.0f : 0.0f);
        EXPECT_NEAR (p.getTailLengthSeconds(), c.expected, c.tolerance);
    }
    // Pins the formula's value, so the 95 % case is known to be far above 10 s.
    EXPECT_NEAR (1.5 * std::log (0.0001) / std::log (0.95), 269.3, 0.1);
}

// Only matching mono or stereo on input and output are accepted; mixed widths, 5.1 and a disabled
// input are refused.
TEST (Processor, BusLayouts)
{
    LUMIVOXAudioProcessor p;
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool supported; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },       { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },    { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false }, { Set::disabled(), Set::stereo(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (Processor, MonoLayoutProcesses)
{
    LUMIVOXAudioProcessor p;
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // The layout must be accepted before preparing, so the prepare sees one channel.
    ASSERT_TRUE (p.setBusesLayout (mono));
    p.prepareToPlay (44100.0, 128);
    switchAllEffectsOff (p);
    const auto input = noise (1, 1000);
    EXPECT_LT (maxDifferenceDelayed (input, render (p, input, 128), p.getLatencySamples()), 1.0e-6f);
}

// Zero, negative, NaN and infinite rates must leave the processor at 44.1 kHz and still rendering
// finite output.
TEST (Processor, InvalidSampleRatesFallBackTo44100)
{
    for (double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        LUMIVOXAudioProcessor p;
        p.prepareToPlay (rate, 512);
        EXPECT_EQ (p.getCurrentSampleRate(), 44100.0);
        const auto out = render (p, noise (2, 1024), 512);
        EXPECT_TRUE (std::isfinite (out.getMagnitude (0, 1024)));
    }
}

// Rendering without prepareToPlay, or with four channels into a processor prepared for stereo,
// must give all-zero output, whether processed or bypassed.
TEST (Processor, UnpreparedOrOversizedBuffersComeBackSilent)
{
    LUMIVOXAudioProcessor unprepared;
    EXPECT_EQ (render (unprepared, noise (2, 512), 512).getMagnitude (0, 512), 0.0f);

    PreparedProcessor fx;
    EXPECT_EQ (render (fx.p, noise (4, 512), 512).getMagnitude (0, 512), 0.0f) << "more channels than prepared";
    EXPECT_EQ (render (fx.p, noise (4, 512), 512, true).getMagnitude (0, 512), 0.0f);
}

// NaN and ±infinity go into samples 100–102 of channel 0 and 900–902 of channel 1. With effects
// off, processed or bypassed, every output sample must be finite and a replaced sample must come
// out exactly zero at its delayed position.
TEST (Processor, NonFiniteInputBecomesSilence)
{
    PreparedProcessor fx;
    auto input = noise (2, 2048);
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (int i = 0; i < 3; ++i)
    {
        input.setSample (0, 100 + i, bad[i]);
        input.setSample (1, 900 + i, bad[i]);
    }
    for (bool bypassed : { false, true })
    {
        // A fresh processor for each run, so the first run leaves no state behind for the bypassed
        // one.
        LUMIVOXAudioProcessor p;
        switchAllEffectsOff (p); // so that the replaced samples can be checked exactly
        p.prepareToPlay (48000.0, 512);
        const auto out = render (p, input, 512, bypassed);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << ch << ":" << i;
        // Sample 101 held +infinity on channel 0; once delayed by the latency, its slot must read
        // exactly 0.
        EXPECT_EQ (out.getSample (0, 101 + p.getLatencySamples()), 0.0f);
    }

    // Only finiteness is checked here, because drive and filter change the samples around each
    // replaced one.
    LUMIVOXAudioProcessor driven; // default sound: drive and filter on
    driven.prepareToPlay (48000.0, 512);
    const auto out = render (driven, input, 512);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << ch << ":" << i;
}

// Bypass must ignore both mix and output gain: with a 50 % mix and -24 dB out, the bypassed output
// is still the input delayed by the latency.
TEST (Processor, BypassPassesTheInputDelayedByTheLatency)
{
    PreparedProcessor fx;
    setParameter (fx.p, "masterMix", 50.0f);
    setParameter (fx.p, "output", -24.0f);
    const auto input = noise (2, 3000);
    EXPECT_LT (maxDifferenceDelayed (input, render (fx.p, input, 512, true), fx.p.getLatencySamples()), 1.0e-6f);
}

// The input meter takes the block's absolute peak, 0.5 from the -0.5 sample. It then decays by
// exp(-480 / (0.18 × 48000)) ≈ 0.946 over each silent 480-sample block.
TEST (Processor, MetersFollowPeaksWithA180msRelease)
{
    PreparedProcessor fx (480);
    switchAllEffectsOff (fx.p);
    juce::AudioBuffer<float> block (2, 480);
    block.clear();
    block.setSample (1, 10, -0.5f);
    render (fx.p, block, 480);
    EXPECT_FLOAT_EQ (fx.p.inputLevel.load(), 0.5f);

    block.clear();
    render (fx.p, block, 480);
    EXPECT_NEAR (fx.p.inputLevel.load(), 0.5f * std::exp (-480.0 / (0.18 * 48000.0)), 1.0e-6f);

    // The output meter sees the peak once it has come through the latency, in the last block here.
    const int latency = fx.p.getLatencySamples();
    // Enough whole blocks to hold the latency plus a block; for example, a latency of 6 gives 480
    // × 2 = 960 samples.
    juce::AudioBuffer<float> delayedPeak (2, 480 * (latency / 480 + 2));
    delayedPeak.clear();
    // Placed latency + 470 before the end, so the delayed peak lands at index 10 of the last
    // block, before any release applies.
    delayedPeak.setSample (1, delayedPeak.getNumSamples() - 470 - latency, -0.5f);
    render (fx.p, delayedPeak, 480);
    EXPECT_NEAR (fx.p.outputLevel.load(), 0.5f, 1.0e-6f);
}


// Runs stutter and reverse for five seconds under a 120 BPM play head, once advancing and once
// stopped at quarter note 8. The stopped run must sit within 3 dB of the playing one, and neither
// may repeat with a one-block period.
TEST (Processor, StutterAndReverseWithAStoppedTransportSoundAsTheyDoPlaying)
{
    // A stopped host still reports where it stands; replaying from there every block would buzz at the block rate.
    const auto input = noise (2, 512 * 470, 0.3f, 7); // five seconds in whole blocks
    // Normalised correlation of channel 0 with itself shifted by lag, skipping the first second. A
    // value near 1 at lag 512 would mean the output repeats every block, and the small constant
    // keeps silence from dividing by zero.
    const auto correlationAtLag = [] (const juce::AudioBuffer<float>& b, int lag)
    {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (int i = 48000; i + lag < b.getNumSamples(); ++i)
        {
            const double x = b.getSample (0, i), y = b.getSample (0, i + lag);
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        return xy / std::sqrt (xx * yy + 1.0e-30);
    };

    for (const char* id : { "stutter", "reverse" })
    {
        juce::AudioBuffer<float> outputs[2];
        for (const bool playing : { true, false })
        {
            PreparedProcessor fx;
            switchAllEffectsOff (fx.p);
            // Asserted, because a refused insert would leave nothing to compare.
            ASSERT_TRUE (fx.p.getRackManager().insertFx (id));
            FixedPlayHead head;
            head.bpm = 120.0;
            head.ppq = 8.0;
            head.playing = playing;
            // The head is local to this run, so it is detached before going out of scope.
            fx.p.setPlayHead (&head);
            auto& out = outputs[playing ? 0 : 1];
            out = input;
            juce::MidiBuffer midi;
            for (int start = 0; start < out.getNumSamples(); start += 512)
            {
                // Wraps 512 samples of out in place, so processBlock writes its result straight
                // into the stored output.
                juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, 512);
                fx.p.processBlock (block, midi);
                if (playing)
                    head.ppq = *head.ppq + 512.0 / 24000.0;
            }
            fx.p.setPlayHead (nullptr);
        }
        const auto& moving = outputs[0];
        const auto& stopped = outputs[1];
        // Compared over seconds one to five, past the start of the render.
        const float levelDb = juce::Decibels::gainToDecibels (stopped.getRMSLevel (0, 48000, 4 * 48000))
                              - juce::Decibels::gainToDecibels (moving.getRMSLevel (0, 48000, 4 * 48000));
        EXPECT_LT (std::abs (levelDb), 3.0f) << id;
        EXPECT_LT (correlationAtLag (stopped, 512), 0.3) << id << ": a period of one block";
        EXPECT_LT (correlationAtLag (moving, 512), 0.3) << id;
    }
}

// Renders nine seconds through every catalogue effect, inserted and powered, once with
// offline-only rendering and once without. The two outputs must be equal sample for sample, and
// the result must not be silent.
TEST (Processor, PreparedForAnOfflineRenderItSoundsAsPreparedForRealtime)
{
    // Rendering offline only, the modules leave their large buffers unwritten until audio reaches them.
    const auto input = noise (2, 48000 * 9, 0.3f, 5); // longer than the longest ring, so every ring wraps
    juce::AudioBuffer<float> outputs[2];
    for (const bool offline : { false, true })
    {
        LUMIVOXAudioProcessor p;
        juce::StringArray all;
        for (const auto& e : EffectCatalogue::entries)
        {
            all.add (e.id);
            // Each entry's power parameter is switched on through its id.
            setParameter (p, Param::id (e.power), 1.0f);
        }
        // Inserts every effect, in catalogue order.
        ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder (all, false));
        setParameter (p, "tapeStopOn", 0.0f); // stopped, the tape would leave silence; off, it still records
        setParameter (p, "delayMs", 1500.0f);
        setParameter (p, "grainSpray", 0.0f); // the grains' offsets are random otherwise
        // Set before prepareToPlay, so the prepare sees the offline flag.
        p.setRendersOfflineOnly (offline);
        p.prepareToPlay (48000.0, 512);
        outputs[offline ? 1 : 0] = render (p, input, 512);
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (outputs[0].getSample (ch, i), outputs[1].getSample (ch, i)) << "channel " << ch << ", sample " << i;
    // Rules out both runs being silent, which would pass the equality check trivially.
    EXPECT_GT (outputs[1].getRMSLevel (0, 0, input.getNumSamples()), 0.01f);
}
