/*
 * Loads the built plug-in through JUCE's hosting, once for each entry in formats, and checks what
 * a DAW would see. It covers the name, parameter count and latency, and the program list. A chosen
 * program must sound the same as in a processor built in-process. It also checks that audio passes
 * through the idle path, that state round-trips, that host controls follow a restore, and that the
 * editor works at two zooms while an audio thread runs. A last test scans the system's VST3
 * folders after an install and is skipped unless an environment variable is set.
 */
#include "HostedPlugin.h"

#include <atomic>
#include <thread>

using namespace testing_support;
using namespace hosted;

namespace
{
// Has no members of its own; being parameterised by Format makes each test run once per built
// format.
class PluginHosting : public ::testing::TestWithParam<Format>
{
};
} // namespace

TEST_P (PluginHosting, LoadsWithNameParametersAndLatency)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "LUMIVOX");
    // Counts only what pluginParameters keeps, after the wrappers' bypass, "Enabled" and "Program"
    // controls are dropped. Adding or removing a plug-in parameter means changing 137.
    EXPECT_EQ (pluginParameters (*instance).size(), 137);

    prepareStereo (*instance);
    renderHosted (*instance, noise (2, blockSize)); // LV2 reports latency through a port, after a run
    LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
    reference.prepareToPlay (sampleRate, blockSize);
    // The reference is prepared at the same rate and block size, so the two latencies must match
    // exactly.
    EXPECT_EQ (instance->getLatencySamples(), reference.getLatencySamples());
    instance->releaseResources();
}

TEST_P (PluginHosting, ListsAndLoadsTheFactorySoundsAsPrograms)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
    ASSERT_EQ (instance->getNumPrograms(), reference.getNumPrograms());
    juce::StringArray listed, names;
    for (int i = 0; i < reference.getNumPrograms(); ++i)
    {
        listed.add (instance->getProgramName (i));
        names.add (reference.getProgramName (i));
    }
    // A VST3 host shows the program list as it is; JUCE's LV2 host lists the presets its own way.
    if (juce::String (GetParam().name) == "VST3")
    {
        EXPECT_EQ (listed, names);
    }
    auto sortedListed = listed, sortedNames = names;
    // Sorting both lists lets an LV2 listing in any order pass. The two must still hold the same
    // names, duplicates included.
    sortedListed.sort (false);
    sortedNames.sort (false);
    EXPECT_EQ (sortedListed, sortedNames);

    // A program chosen through the host sounds as the same factory sound in the processor.
    const int program = 42;
    // The host's index is looked up by name because LV2 may list program 42 at another position;
    // for VST3 the index is 42.
    const int hostIndex = listed.indexOf (reference.getProgramName (program));
    ASSERT_GE (hostIndex, 0);
    const auto before = stateOf (*instance);
    instance->setCurrentProgram (hostIndex);
    reference.setCurrentProgram (program);
    // A program the host picks can load on another thread, so a change in the saved state is taken
    // as the sign that it arrived.
    ASSERT_TRUE (waitForAStateOtherThan (*instance, before)) << "the program did not load";
    // Both sides are prepared again, at equal settings, after the program change and before the
    // renders are compared.
    prepareStereo (*instance);
    reference.prepareToPlay (sampleRate, blockSize);
    const auto input = noise (2, 8 * blockSize, 0.25f);
    const auto hosted = renderHosted (*instance, input);
    const auto direct = render (reference, input, blockSize);
    // A delay of 0 compares sample for sample, since both sides report the same latency. The 1e-6
    // tolerance leaves room for float rounding only.
    EXPECT_LT (maxDifferenceDelayed (direct, hosted, 0), 1.0e-6f) << reference.getProgramName (program) << " program "
                                                                   << instance->getCurrentProgram();
    // The host's controls follow the loaded sound.
    EXPECT_TRUE (waitForTheHostToShow (*instance, reference)) << valuesTheHostGotWrong (*instance, reference);
    instance->releaseResources();
}

TEST_P (PluginHosting, ProcessesAudioThroughTheIdlePath)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    // parameterNamed records a failure if a name is missing, and the loop then goes on with the
    // other name.
    for (const char* name : { "Drive On", "Filter On" })
        if (auto* p = parameterNamed (*instance, name))
            p->setValueNotifyingHost (0.0f);

    prepareStereo (*instance);
    const auto input = noise (2, 8 * blockSize, 0.25f);
    const auto output = renderHosted (*instance, input);
    // The output must be the input shifted by the reported latency, to within 1e-5.
    EXPECT_LT (maxDifferenceDelayed (input, output, instance->getLatencySamples()), 1.0e-5f);
    // Requires real signal on the left channel, not a near-silent output.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.1f);
    instance->releaseResources();
}

TEST_P (PluginHosting, StateRoundTripsThroughTheWrapper)
{
    auto source = GetParam().load();
    ASSERT_NE (source, nullptr);
    auto* delay = parameterNamed (*source, "Delay");
    ASSERT_NE (delay, nullptr);
    // 699 / 1499 ≈ 0.4663, the normalised position of 700 on a 1 to 1500 range.
    const float onGrid = (700.0f - 1.0f) / (1500.0f - 1.0f); // 700 ms, a value the plug-in keeps exactly
    delay->setValueNotifyingHost (onGrid);
    // Some wrappers hand parameter changes and restored state over on the audio thread.
    prepareStereo (*source);
    // Runs one block so that a parameter change handed over on the audio thread is in place before
    // the state is read.
    renderHosted (*source, noise (2, blockSize));

    juce::MemoryBlock state;
    source->getStateInformation (state);
    // A state of 8 bytes or fewer could hold no more than a header.
    ASSERT_GT (state.getSize(), 8u);

    auto target = restoredFrom (GetParam(), state);
    ASSERT_NE (target, nullptr);
    auto* restored = parameterNamed (*target, "Delay");
    ASSERT_NE (restored, nullptr);
    EXPECT_NEAR (restored->getValue(), onGrid, 1.0e-4f);
    // Checking the display text as well shows that the restored value maps back to 700 in the
    // plug-in's own units.
    EXPECT_TRUE (restored->getText (restored->getValue(), 100).startsWith ("700"));
}

TEST_P (PluginHosting, HostControlsFollowARestoredSound)
{
    LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
    const int program = 17;
    // The reference supplies the values that the target's host controls must show at the end.
    reference.setCurrentProgram (program);

    // The state as this host saves it, holding a sound other than the defaults.
    auto source = GetParam().load();
    ASSERT_NE (source, nullptr);
    const auto before = stateOf (*source);
    // The program is found by name because list order differs between formats. If no name matches,
    // nothing is set and the wait below fails.
    for (int i = 0; i < source->getNumPrograms(); ++i)
        if (source->getProgramName (i) == reference.getProgramName (program))
            source->setCurrentProgram (i);
    ASSERT_TRUE (waitForAStateOtherThan (*source, before)) << "the program did not load";
    prepareStereo (*source);
    renderHosted (*source, noise (2, blockSize));
    juce::MemoryBlock state;
    source->getStateInformation (state);

    auto target = restoredFrom (GetParam(), state);
    ASSERT_NE (target, nullptr);
    // restoredFrom has already prepared, restored and run one block; this then polls until every
    // host value matches the reference.
    EXPECT_TRUE (waitForTheHostToShow (*target, reference)) << valuesTheHostGotWrong (*target, reference);
}

TEST_P (PluginHosting, EditorOpensResizesAndClosesWhileAudioRuns)
{
    auto instance = GetParam().load();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    prepareStereo (*instance);

    // The audio thread keeps processing noise while the editor comes and goes.
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (3);
        while (running)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);
            instance->processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        finite = false;
            ++blocks;
        }
    });

    // At 100 % and at the 200 % a saved project can carry: the window is the logical size
    // times the zoom, whatever the host asks for in between.
    for (const int zoom : { 100, 200 })
    {
        juce::MemoryBlock state;
        instance->getStateInformation (state);
        bool changed = false;
        // Sets uiZoom inside the plug-in's own tree within the host's state. changed is true only
        // if that tree was found in this format's layout.
        state = withPluginTree (state, [zoom, &changed] (juce::XmlElement& tree)
        {
            tree.setAttribute ("uiZoom", zoom);
            changed = true;
        });
        ASSERT_TRUE (changed);
        instance->setStateInformation (state.getData(), (int) state.getSize());
        // Some wrappers hand restored state over on the audio thread: a few blocks first.
        const int restoredAt = blocks.load();
        // Counting from the block number at the moment of restore makes sure two whole blocks ran
        // afterwards.
        while (blocks.load() < restoredAt + 2)
            juce::Thread::sleep (1);

        for (int round = 0; round < 3; ++round)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditor());
            ASSERT_NE (editor, nullptr);
            editor->addToDesktop (0);
            editor->setVisible (true);
            // At 200 % zoom this needs a window at least 1600 wide and 1040 high.
            EXPECT_GE (editor->getWidth(), 800 * zoom / 100) << "the window takes the plug-in's own size at " << zoom;
            EXPECT_GE (editor->getHeight(), 520 * zoom / 100) << zoom;
            for (const auto& [w, h] : { std::pair { 800, 520 }, { 920, 580 }, { 1080, 680 }, { 1220, 760 }, { 1400, 880 } })
                editor->setSize (w * zoom / 100, h * zoom / 100);
            const int before = blocks.load();
            // Four blocks run while the editor is open, so audio overlaps each editor's lifetime.
            while (blocks.load() < before + 4)
                juce::Thread::sleep (1);
            editor->setVisible (false);
            editor.reset();
        }
    }

    running = false;
    audio.join();
    EXPECT_TRUE (finite.load());
    // The waits alone cover 2 zooms × (2 + 3 × 4) = 28 blocks, so more than 24 holds whenever
    // every wait finished.
    EXPECT_GT (blocks.load(), 24);
    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHosting, ::testing::ValuesIn (formats),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Run by the installers' tests after an install: a host scanning the system's VST3 folders, as
// hosts do when they start, finds the plug-in there and can open it.
TEST (InstalledPlugin, FoundInTheSystemsVst3Folder)
{
    // Any non-empty value runs the test.
    if (juce::SystemStats::getEnvironmentVariable ("LUMIVOX_INSTALLED_VST3", {}).isEmpty())
        GTEST_SKIP() << "runs after an install (LUMIVOX_INSTALLED_VST3=1)";

    juce::VST3PluginFormat format;
    // Searches the default folders recursively and leaves out plug-ins that need asynchronous
    // instantiation.
    const auto found = format.searchPathsForPlugins (format.getDefaultLocationsToSearch(), true, false);
    juce::String bundle;
    for (const auto& path : found)
        if (path.endsWithIgnoreCase ("LUMIVOX.vst3"))
            bundle = path;
    ASSERT_TRUE (bundle.isNotEmpty()) << "searched " << format.getDefaultLocationsToSearch().toString() << ", found "
                                      << found.joinIntoString (", ");

    auto instance = instantiate (format, bundle);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "LUMIVOX");
}
