#include "HostedPlugin.h"

#include <atomic>
#include <functional>
#include <thread>

// What hosts and plug-in validators do to a plug-in, on the built bundles.
using namespace hosted;

namespace
{
// |output| stays below this for inputs within full scale, whatever the settings: +80 dBFS is
// far above anything the gains and feedback limits allow, and far below a blow-up.
constexpr float outputBound = 1.0e4f;

class HostValidation : public ::testing::TestWithParam<Format>
{
};

struct Check
{
    bool finite = true;
    float peak = 0.0f;

    void add (const juce::AudioBuffer<float>& b, int n)
    {
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
            {
                const float y = b.getSample (ch, i);
                finite = finite && std::isfinite (y);
                peak = std::isfinite (y) ? std::max (peak, std::abs (y)) : peak;
            }
    }
};

// Noise with an impulse at the start of every block.
void fill (juce::AudioBuffer<float>& b, int n, juce::Random& random)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
    {
        for (int i = 0; i < n; ++i)
            b.setSample (ch, i, random.nextFloat() - 0.5f);
        b.setSample (ch, 0, 1.0f);
    }
}

// A host's audio thread: noise blocks through the instance until stopped, every output checked.
// beforeBlock runs on that thread ahead of each block, as a host's automation does.
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& instance, int seed,
                 std::function<void (int block, juce::Random&)> beforeBlock = {})
        : thread ([this, &instance, seed, beforeBlock]
                  {
                      juce::AudioBuffer<float> buffer (2, blockSize);
                      juce::MidiBuffer midi;
                      juce::Random random (seed);
                      while (running)
                      {
                          if (beforeBlock)
                              beforeBlock (blocks, random);
                          fill (buffer, blockSize, random);
                          instance.processBlock (buffer, midi);
                          Check check;
                          check.add (buffer, blockSize);
                          sound = sound && check.finite && check.peak < outputBound;
                          ++blocks;
                      }
                  })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    // Until n more blocks have run, doing meanwhile between looks.
    void waitForBlocks (int n, const std::function<void()>& meanwhile)
    {
        const int seen = blocks;
        while (blocks < seen + n)
            meanwhile();
    }

    int blocksRun() const noexcept { return blocks; }
    bool outputStayedFiniteAndBounded() const noexcept { return sound; }

private:
    std::atomic<bool> running { true }, sound { true };
    std::atomic<int> blocks { 0 };
    std::thread thread; // last, so that it starts once the rest is ready
};

void switchEverythingOn (juce::AudioPluginInstance& instance)
{
    for (auto* p : pluginParameters (instance))
        if (p->getName (100).endsWith (" On"))
            p->setValueNotifyingHost (1.0f);
}
} // namespace

TEST_P (HostValidation, InstantiatesAndDestroysRepeatedly)
{
    for (int round = 0; round < 8; ++round)
    {
        auto instance = GetParam().load();
        ASSERT_NE (instance, nullptr);
        if (round % 2 == 0)
        {
            prepareStereo (*instance);
            renderHosted (*instance, noise (2, blockSize));
            instance->releaseResources();
        }
    }
}

TEST_P (HostValidation, PreparesAtEveryRateAndBlockSizeAndTakesAnyBlockUpToItAndBeyond)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    switchEverythingOn (*instance);
    juce::Random random (5);
    juce::MidiBuffer midi;

    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        for (int prepared : { 1, 7, 64, 512, 4096 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String (prepared) + " samples");
            instance->setPlayConfigDetails (2, 2, rate, prepared);
            instance->prepareToPlay (rate, prepared);

            LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
            reference.prepareToPlay (rate, prepared);

            juce::AudioBuffer<float> buffer (2, 2 * prepared + 3);
            Check check;
            // Random sizes up to the prepared one; then, where the format allows it, a block
            // larger than announced. VST3 forbids that (numSamples never exceeds the set-up's
            // maxSamplesPerBlock), and JUCE's VST3 wrapper copies the host's block into buffers
            // of the announced size, so no VST3 host may send one.
            const bool beyond = juce::String (GetParam().name) != "VST3";
            for (int b = 0; b < 12; ++b)
            {
                const int n = b == 11 && beyond ? 2 * prepared + 3 : 1 + random.nextInt (prepared);
                fill (buffer, n, random);
                juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, n);
                instance->processBlock (block, midi);
                check.add (block, n);
            }
            EXPECT_TRUE (check.finite);
            EXPECT_LT (check.peak, outputBound);
            deliverPendingMessages(); // a VST3 plug-in announces a new latency asynchronously
            EXPECT_EQ (instance->getLatencySamples(), reference.getLatencySamples());
            instance->releaseResources();
        }
}

TEST_P (HostValidation, TakesMonoAndStereoAndRefusesOtherLayouts)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    using Set = juce::AudioChannelSet;
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };
    // An LV2 plug-in's ports are fixed in its bundle: that build offers stereo only.
    const bool lv2 = juce::String (GetParam().name) == "LV2";
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_EQ (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())), ! lv2);
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));

    if (instance->setBusesLayout (layout (Set::mono(), Set::mono())))
    {
        instance->prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> mono (1, blockSize);
        juce::Random random (2);
        fill (mono, blockSize, random);
        juce::MidiBuffer midi;
        instance->processBlock (mono, midi);
        Check check;
        check.add (mono, blockSize);
        EXPECT_TRUE (check.finite);
    }
}

TEST_P (HostValidation, EveryParameterSweptAndAutomatedStaysFiniteAndBounded)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    const auto parameters = pluginParameters (*instance);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (9);
    Check check;

    // Each parameter from 0 to 1 over eight blocks, the others where they are.
    for (auto* p : parameters)
    {
        const float original = p->getValue();
        for (int step = 0; step <= 8; ++step)
        {
            p->setValueNotifyingHost ((float) step / 8.0f);
            fill (buffer, blockSize, random);
            instance->processBlock (buffer, midi);
            check.add (buffer, blockSize);
        }
        p->setValueNotifyingHost (original);
    }
    // Then every parameter at random, every block.
    for (int b = 0; b < 400; ++b)
    {
        for (auto* p : parameters)
            p->setValueNotifyingHost (random.nextFloat());
        fill (buffer, blockSize, random);
        instance->processBlock (buffer, midi);
        check.add (buffer, blockSize);
    }
    EXPECT_TRUE (check.finite);
    EXPECT_LT (check.peak, outputBound);
    std::cout << "[ peak    ] " << GetParam().name << ": " << juce::Decibels::gainToDecibels (check.peak) << " dBFS\n";
}

TEST_P (HostValidation, BypassOnAndOffKeepsTheLatency)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    renderHosted (*instance, noise (2, blockSize));
    const int latency = instance->getLatencySamples();
    ASSERT_GT (latency, 0);

    // An impulse through the bypassed plug-in arrives exactly the latency later.
    bypass->setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> impulse (2, 8 * blockSize);
    impulse.clear();
    renderHosted (*instance, impulse); // the wrapper switches over on the audio side
    impulse.setSample (0, 100, 1.0f);
    const auto out = renderHosted (*instance, impulse);
    EXPECT_EQ (instance->getLatencySamples(), latency);
    EXPECT_NEAR (out.getSample (0, 100 + latency), 1.0f, 1.0e-6f);

    bypass->setValueNotifyingHost (0.0f);
    renderHosted (*instance, noise (2, 4 * blockSize));
    EXPECT_EQ (instance->getLatencySamples(), latency);
}

TEST_P (HostValidation, StateSavedAndRestoredWhileAudioRuns)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    switchEverythingOn (*instance);

    AudioThread audio (*instance, 4);

    auto* delay = parameterNamed (*instance, "Delay");
    ASSERT_NE (delay, nullptr);
    juce::MemoryBlock saved;
    for (int round = 0; round < 40; ++round)
    {
        delay->setValueNotifyingHost ((float) (round % 10) / 10.0f);
        // LV2 hands parameter changes to the plug-in with the next block.
        audio.waitForBlocks (2, [] { juce::Thread::yield(); });
        juce::MemoryBlock state;
        instance->getStateInformation (state);
        if (round == 20)
            saved = state;
        instance->setStateInformation (state.getData(), (int) state.getSize());
    }
    juce::Thread::sleep (50);
    audio.stop();
    EXPECT_TRUE (audio.outputStayedFiniteAndBounded());

    // The state taken while audio ran is whole: a fresh instance restores it.
    auto restored = restoredFrom (GetParam(), saved);
    ASSERT_NE (restored, nullptr);
    auto* restoredDelay = parameterNamed (*restored, "Delay");
    ASSERT_NE (restoredDelay, nullptr);
    EXPECT_NEAR (restoredDelay->getValue(), 0.0f, 1.0e-3f) << "the state saved in round 20 had the delay at 0";
}

// What a validator does at its strictest (pluginval's "Plugin state restoration"): with a state
// saved, for one parameter after another, the host sets a random value from a thread of its
// own, restores the saved state on its message thread and at once reads the parameter back;
// then the same with every parameter set at random before one restore. VST3's program
// parameter is among them: a program change must never land on the state restored after it.
TEST_P (HostValidation, WhatTheHostReadsAfterARestoreIsTheRestoredState)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<float> original;
    for (auto* p : instance->getParameters())
        if (p->isAutomatable() && p != instance->getBypassParameter())
        {
            parameters.add (p);
            original.push_back (p->getValue());
        }

    const auto fromHostThread = [] (const std::function<void()>& set)
    {
        std::thread host (set);
        host.join();
    };
    // JUCE 7.0.5's LV2 hosting hands a value the host set to the plug-in, and hears the
    // plug-in's values, only in a run: there a block follows each change and each restore.
    const bool lv2 = juce::String (GetParam().name) == "LV2";
    const auto runIfLv2 = [&]
    {
        if (lv2)
            renderHosted (*instance, noise (2, blockSize));
    };
    const auto restore = [&]
    {
        runIfLv2();
        instance->setStateInformation (saved.getData(), (int) saved.getSize());
        runIfLv2();
    };
    juce::StringArray wrong;
    const auto check = [&] (int i, const juce::String& when)
    {
        const float read = parameters[i]->getValue();
        if (std::abs (read - original[(size_t) i]) > 0.1f)
            wrong.add (when + ", " + parameters[i]->getName (100) + ": expected "
                       + juce::String (original[(size_t) i]) + ", read " + juce::String (read));
    };

    for (int seed = 1; seed <= 20; ++seed)
    {
        juce::Random random (seed);
        for (int i = 0; i < parameters.size(); ++i)
        {
            fromHostThread ([&] { parameters[i]->setValue (random.nextFloat()); });
            pumpMessages (random.nextInt (3)); // the host's parameter dispatch may or may not run first
            restore();
            check (i, "seed " + juce::String (seed));
        }
        fromHostThread ([&]
        {
            for (auto* p : parameters)
                p->setValue (random.nextFloat());
        });
        restore();
        for (int i = 0; i < parameters.size(); ++i)
            check (i, "seed " + juce::String (seed) + ", all at once");
    }
    wrong.removeRange (20, wrong.size());
    EXPECT_TRUE (wrong.isEmpty()) << wrong.joinIntoString ("\n");
    // Whatever the plug-in had waiting has had its chance to land by now.
    pumpMessages (100);
    for (int i = 0; i < parameters.size(); ++i)
        check (i, "after the message loop ran");
    EXPECT_TRUE (wrong.isEmpty()) << wrong.joinIntoString ("\n");
}

// Validators step through every program while audio runs; a VST3 host may also automate the
// program-change parameter, which reaches the plug-in on the audio thread.
TEST_P (HostValidation, EveryProgramHasANameAndLoadsWhileAudioRuns)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    const int programs = instance->getNumPrograms();
    ASSERT_EQ (programs, LUMIVOXAudioProcessor (std::make_unique<FactoryPrograms>()).getNumPrograms());

    auto* programParameter = [&]() -> juce::AudioProcessorParameter*
    {
        for (auto* p : instance->getParameters())
            if (p->getName (100) == "Program")
                return p;
        return nullptr;
    }();

    AudioThread audio (*instance, 5, [programParameter] (int block, juce::Random& random)
    {
        if (programParameter != nullptr && block % 7 == 3)
            programParameter->setValue (random.nextFloat());
    });

    for (int i = 0; i < programs; ++i)
    {
        EXPECT_TRUE (instance->getProgramName (i).isNotEmpty()) << "program " << i;
        instance->setCurrentProgram (i);
        audio.waitForBlocks (2, deliverPendingMessages);
    }
    pumpMessages (100);
    audio.stop();
    EXPECT_TRUE (audio.outputStayedFiniteAndBounded());
    EXPECT_GE (audio.blocksRun(), 2 * programs);
}

TEST_P (HostValidation, ReportsTailAndLatencyAsTheProcessorDoes)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
    reference.prepareToPlay (sampleRate, blockSize);
    renderHosted (*instance, noise (2, blockSize));
    deliverPendingMessages();
    EXPECT_EQ (instance->getLatencySamples(), reference.getLatencySamples());
    // LV2 has no tail length to report; VST3 passes the processor's on.
    if (juce::String (GetParam().name) == "VST3")
    {
        EXPECT_NEAR (instance->getTailLengthSeconds(), reference.getTailLengthSeconds(), 1.0e-6);
    }
}

TEST_P (HostValidation, TenMinutesOfTheFullRackWithoutDrift)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    prepareStereo (*instance);
    switchEverythingOn (*instance);
    renderHosted (*instance, noise (2, blockSize)); // LV2 reports its latency after a run
    deliverPendingMessages();
    const int latency = instance->getLatencySamples();
    ASSERT_GT (latency, 0);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (8);
    std::vector<double> minuteLevels;
    const int blocksPerMinute = (int) (60.0 * sampleRate / blockSize);
    bool finite = true;
    for (int minute = 0; minute < 10; ++minute)
    {
        double sum = 0.0;
        for (int b = 0; b < blocksPerMinute; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));
            instance->processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                {
                    const double y = buffer.getSample (ch, i);
                    finite = finite && std::isfinite (y);
                    sum += y * y;
                }
        }
        minuteLevels.push_back (10.0 * std::log10 (sum / (2.0 * blocksPerMinute * blockSize) + 1.0e-30));
        EXPECT_EQ (instance->getLatencySamples(), latency) << "minute " << minute;
    }
    EXPECT_TRUE (finite);
    for (size_t m = 1; m < minuteLevels.size(); ++m)
        EXPECT_NEAR (minuteLevels[m], minuteLevels[1], 3.0) << "minute " << m << " against the second";
}

INSTANTIATE_TEST_SUITE_P (Formats, HostValidation, ::testing::ValuesIn (formats),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
