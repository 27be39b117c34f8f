#include "engine/state/StateProperties.h"
#include "presets/FactoryLibrary.h"
#include "presets/FactoryPrograms.h"
#include "presets/PresetLibrary.h"
#include "presets/SoundFingerprint.h"
#include "support/MessagePump.h"
#include "support/TestHelpers.h"
#include "support/WaitUntil.h"

#include <thread>

using namespace testing_support;

// The factory sounds as the processor's programs, loaded as the preset library loads them.
namespace
{
// The sound and the preset identity a state holds.
juce::StringArray soundOf (LUMIVOXAudioProcessor& p)
{
    juce::StringArray sound { SoundFingerprint::of (p.apvts) };
    for (const auto& property : { StateProperty::presetKey, StateProperty::presetName, StateProperty::presetFingerprint })
        sound.add (p.apvts.state.getProperty (property).toString());
    return sound;
}

int filesUnder (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*").size();
}
} // namespace

TEST (Programs, AreTheFactorySoundsInLibraryOrder)
{
    LUMIVOXAudioProcessor p { std::make_unique<FactoryPrograms>() };
    const auto library = FactoryLibrary::presetList();
    ASSERT_EQ (p.getNumPrograms(), 161);
    ASSERT_EQ ((int) library.size(), p.getNumPrograms());
    for (int i = 0; i < p.getNumPrograms(); ++i)
        EXPECT_EQ (p.getProgramName (i), library[(size_t) i].name) << i;
    EXPECT_EQ (p.getProgramName (0), "INIT");
    EXPECT_EQ (p.getCurrentProgram(), 0);
}

TEST (Programs, LoadTheSoundAsThePresetLibraryDoes)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    for (const int index : { 0, 5, 42, 160 })
    {
        LUMIVOXAudioProcessor byHost { std::make_unique<FactoryPrograms>() }, byBrowser;
        for (auto* p : { &byHost, &byBrowser })
        {
            setParameter (*p, "drive", 30.0f); // something to undo
            ASSERT_TRUE (p->getRackManager().insertFx ("delay"));
        }
        const int filesBefore = filesUnder (home);
        byHost.setCurrentProgram (index);
        EXPECT_EQ (filesUnder (home), filesBefore) << "a host program change writes nothing to disk";

        PresetLibrary library (byBrowser);
        library.refresh();
        ASSERT_TRUE (library.load (index).wasOk());

        EXPECT_EQ (soundOf (byHost), soundOf (byBrowser)) << index;
        EXPECT_EQ (byHost.getCurrentProgram(), index);
        EXPECT_FALSE (byHost.undoManager.canUndo()) << index;
        EXPECT_EQ (byHost.getRackManager().getInsertedFxOrder(), byBrowser.getRackManager().getInsertedFxOrder()) << index;
    }
}

TEST (Programs, AChangeFromAnotherThreadIsAppliedOnTheMessageThread)
{
    LUMIVOXAudioProcessor p { std::make_unique<FactoryPrograms>() };
    int replaced = 0;
    p.onSoundReplaced = [&replaced] { ++replaced; };
    const auto before = soundOf (p);

    std::thread host ([&p] { p.setCurrentProgram (7); });
    host.join();
    EXPECT_EQ (soundOf (p), before) << "not from the host's thread";
    EXPECT_EQ (p.getCurrentProgram(), 0);

    EXPECT_TRUE (waitUntil ([&p] { return p.getCurrentProgram() == 7; }, [] { pumpMessages (10); }));
    EXPECT_EQ (replaced, 1);
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::presetName).toString(), p.getProgramName (7));

    // Out of range: nothing at all.
    p.setCurrentProgram (161);
    p.setCurrentProgram (-1);
    pumpMessages (60);
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (replaced, 1);
}

// A program change from the host's audio thread waits for the message thread; whatever replaces
// the whole sound meanwhile (a restored state, an A/B switch, a preset from the library) is
// newer, and the waiting program never lands on top of it.
TEST (Programs, AWaitingProgramChangeNeverLandsOnASoundThatReplacedIt)
{
    const std::pair<const char*, std::function<void (LUMIVOXAudioProcessor&, const juce::MemoryBlock&)>> replacements[] = {
        { "state restored", [] (LUMIVOXAudioProcessor& p, const juce::MemoryBlock& saved) { p.setStateInformation (saved.getData(), (int) saved.getSize()); } },
        { "A/B switch", [] (LUMIVOXAudioProcessor& p, const juce::MemoryBlock&) { p.switchABSlot (1); } },
        { "library preset", [] (LUMIVOXAudioProcessor& p, const juce::MemoryBlock&) { PresetLibrary (p).loadFactory (12); } },
    };
    for (const auto& [what, replace] : replacements)
    {
        LUMIVOXAudioProcessor p { std::make_unique<FactoryPrograms>() };
        setParameter (p, "cutoff", 345.0f);
        juce::MemoryBlock saved;
        p.getStateInformation (saved);
        std::thread audio ([&p] { p.setCurrentProgram (7); });
        audio.join();
        replace (p, saved);
        const auto replaced = soundOf (p);
        pumpMessages (100);
        EXPECT_EQ (soundOf (p), replaced) << what;
        EXPECT_NE (p.getCurrentProgram(), 7) << what;
    }
}

// The other order, and what the host shows afterwards: the later request wins, and a state
// restores the program its sound came from.
TEST (Programs, AProgramChangeAfterARestoreWinsAndARestoredStateShowsItsProgram)
{
    LUMIVOXAudioProcessor p { std::make_unique<FactoryPrograms>() };
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    std::thread audio ([&p] { p.setCurrentProgram (7); });
    audio.join();
    ASSERT_TRUE (waitUntil ([&p] { return p.getCurrentProgram() == 7; }, [] { pumpMessages (10); }));
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::presetName).toString(), p.getProgramName (7));

    juce::MemoryBlock withSeven;
    p.getStateInformation (withSeven);
    LUMIVOXAudioProcessor reopened { std::make_unique<FactoryPrograms>() };
    reopened.setStateInformation (withSeven.getData(), (int) withSeven.getSize());
    EXPECT_EQ (reopened.getCurrentProgram(), 7);
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (reopened.getCurrentProgram(), 0) << "a sound from no program shows the first";
}

// LV2's restore, which names a factory preset's program, is neither real-time nor concurrent
// with a run: there the program loads at once, so that an offline host's first run has it, and
// it replaces a program still waiting from elsewhere. The editor, off its thread, is not called.
TEST (Programs, AChangeInsideAHostsStateCallLoadsAtOnce)
{
    LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
    reference.setCurrentProgram (7);

    LUMIVOXAudioProcessor p { std::make_unique<FactoryPrograms>() };
    int replaced = 0;
    p.onSoundReplaced = [&replaced] { ++replaced; };
    std::thread audio ([&p] { p.setCurrentProgram (3); });
    audio.join();
    std::thread host ([&p]
    {
        const ProgramChangeQueue::ScopedStateCall stateCall;
        p.setCurrentProgram (7);
    });
    host.join();
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (soundOf (p), soundOf (reference));
    EXPECT_EQ (replaced, 0);

    pumpMessages (100);
    EXPECT_EQ (p.getCurrentProgram(), 7) << "the program that was waiting was dropped";
    EXPECT_FALSE (ProgramChangeQueue::isInStateCall()) << "the mark belongs to the thread that made it";
}
