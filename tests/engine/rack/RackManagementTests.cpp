/*
 * Tests how RackManager keeps the two state properties that describe the rack: insertedFx, the
 * inserted effects in order, and rackOrder, the full running order. Gestures such as insertFx,
 * removeFx, moveInsertedFx and applyInsertedFxOrder write those properties, set power switches
 * where they insert or remove, and record undo steps. Loading state repairs a bad order and, if no
 * inserted list is stored, derives one from the power switches. The rack and the publication read
 * on the audio thread follow the properties whoever writes them.
 */
#include "engine/EffectCatalogue.h"
#include "engine/LUMIVOXAudioProcessor.h"
#include "engine/state/StateProperties.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
const char* const defaultOrder = "drive,filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,"
                                 "granular,chorus,delay,reverb,width";

juce::String property (LUMIVOXAudioProcessor& p, const juce::Identifier& id) { return p.apvts.state[id].toString(); }
juce::StringArray list (const char* text) { return juce::StringArray::fromTokens (text, ",", {}); }

// Reads the publication rather than the properties, so it shows whether a change has actually
// reached the rack.
bool flagged (LUMIVOXAudioProcessor& p, const char* id)
{
    return p.getRackPublication().published().isInserted (EffectCatalogue::indexOf (id));
}

// Loads a state tree built by the test through the host's state call.
void loadState (LUMIVOXAudioProcessor& p, const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    // Goes through the binary XML form a host hands back, so setStateInformation's full load path
    // runs.
    p.copyXmlToBinary (*tree.createXml(), block);
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// Copies the current state and sets every child whose id ends in On to 1 if listed, else 0; other
// properties, insertedFx and rackOrder included, stay as copied.
juce::ValueTree stateWithPowers (LUMIVOXAudioProcessor& p, std::initializer_list<const char*> powersOn)
{
    auto tree = p.apvts.copyState();
    for (auto child : tree)
    {
        const auto id = child["id"].toString();
        if (id.endsWith ("On"))
            child.setProperty ("value", std::find_if (powersOn.begin(), powersOn.end(),
                                                      [&] (const char* s) { return id == s; }) != powersOn.end()
                                            ? 1.0f : 0.0f, nullptr);
    }
    return tree;
}
} // namespace

TEST (RackManagement, FreshProcessorHasDriveFilterAndShaperInserted)
{
    LUMIVOXAudioProcessor p;
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,filter,shaper");
    EXPECT_EQ (property (p, StateProperty::rackOrder), defaultOrder);
    EXPECT_TRUE (flagged (p, "drive"));
    EXPECT_TRUE (flagged (p, "filter"));
    EXPECT_FALSE (flagged (p, "delay"));
    // Setting up a fresh rack leaves no undo history.
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (RackManagement, SelectableIdsAndPowerParameters)
{
    // The shaper is not selectable, and selectable IDs match case exactly.
    EXPECT_FALSE (RackManager::isSelectableFxId ("shaper"));
    EXPECT_FALSE (RackManager::isSelectableFxId ("Delay"));
    EXPECT_EQ (RackManager::powerParameterForFx ("shaper"), nullptr);
    EXPECT_EQ (RackManager::powerParameterForFx ("nope"), nullptr);
    // Power IDs do not always repeat the effect ID: crusher is switched by crushOn.
    EXPECT_STREQ (RackManager::powerParameterForFx ("crusher"), "crushOn");
    EXPECT_STREQ (RackManager::powerParameterForFx ("tapestop"), "tapeStopOn");
    EXPECT_STREQ (RackManager::powerParameterForFx ("halftime"), "halfTimeOn");
}

TEST (RackManagement, ApplyingAListPutsItFirstAndKeepsTheRestInOrder)
{
    LUMIVOXAudioProcessor p;
    // Each list moves to the front of rackOrder in list order. After the first call the order
    // starts drive,shaper,filter, so the second call keeps filter third and the rest in default
    // order.
    ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder (list ("drive,shaper"), true));
    ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder (list ("drive,shaper,filter"), true));
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,shaper,filter");
    EXPECT_EQ (property (p, StateProperty::rackOrder),
               "drive,shaper,filter,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,"
               "delay,reverb,width");
    // The rack's own order must match the stored property.
    EXPECT_EQ (p.getRack().orderString(), property (p, StateProperty::rackOrder));
}

TEST (RackManagement, ApplyDropsRepeatsUnknownIdsAndAppendsTheShaper)
{
    LUMIVOXAudioProcessor p;
    // Repeats keep the first copy, and unknown and untrimmed IDs are dropped, " delay" included;
    // the shaper is appended because the list lacked it.
    ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder (juce::StringArray { "reverb", "reverb", "bogus", " delay" }, false));
    EXPECT_EQ (property (p, StateProperty::insertedFx), "reverb,shaper");
    EXPECT_TRUE (flagged (p, "reverb"));
    EXPECT_FALSE (flagged (p, "drive"));
    EXPECT_FALSE (flagged (p, "delay"));
    EXPECT_FALSE (p.undoManager.canUndo()) << "applying without undo records nothing";
}

TEST (RackManagement, InsertAndRemoveGestures)
{
    LUMIVOXAudioProcessor p;
    auto& rack = p.getRackManager();

    // insertFx appends the effect at the end of the list and switches its power on.
    EXPECT_TRUE (rack.insertFx ("delay"));
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,filter,shaper,delay");
    EXPECT_EQ (parameterValue (p, "delayOn"), 1.0f);
    // Inserting fails for an effect already inserted, for the shaper and for an unknown ID.
    EXPECT_FALSE (rack.insertFx ("delay")) << "already inserted";
    EXPECT_FALSE (rack.insertFx ("shaper"));
    EXPECT_FALSE (rack.insertFx ("echo"));

    // The shaper cannot be removed, and a failed removal leaves the list as it was.
    EXPECT_FALSE (rack.removeFx ("shaper"));
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,filter,shaper,delay");

    // A non-default value shows that removing keeps the effect's settings.
    setParameter (p, "delayMs", 700.0f);
    EXPECT_TRUE (rack.removeFx ("delay"));
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,filter,shaper");
    EXPECT_EQ (parameterValue (p, "delayOn"), 0.0f);
    EXPECT_EQ (parameterValue (p, "delayMs"), 700.0f) << "removing keeps the effect's settings";
}

TEST (RackManagement, UndoingARemoveRestoresPlacePositionAndPower)
{
    LUMIVOXAudioProcessor p;
    auto& rack = p.getRackManager();
    ASSERT_TRUE (rack.insertFx ("reverb"));
    // Moves the fourth inserted entry, reverb, to index 0: drive,filter,shaper,reverb becomes
    // reverb,drive,filter,shaper.
    ASSERT_TRUE (p.getRackManager().moveInsertedFx (3, 0));
    const auto listBefore = property (p, StateProperty::insertedFx);
    const auto orderBefore = p.getRack().orderString();
    ASSERT_EQ (listBefore, "reverb,drive,filter,shaper");

    ASSERT_TRUE (rack.removeFx ("reverb"));
    EXPECT_FALSE (flagged (p, "reverb"));

    // One undo restores list position, running order and power together; redo removes them
    // together again.
    ASSERT_TRUE (rack.undo());
    EXPECT_EQ (property (p, StateProperty::insertedFx), listBefore);
    EXPECT_EQ (p.getRack().orderString(), orderBefore);
    EXPECT_EQ (parameterValue (p, "reverbOn"), 1.0f);
    EXPECT_TRUE (flagged (p, "reverb"));

    ASSERT_TRUE (rack.redo());
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,filter,shaper");
    EXPECT_EQ (parameterValue (p, "reverbOn"), 0.0f);
    EXPECT_FALSE (flagged (p, "reverb"));
}

TEST (RackManagement, MoveRejectsEqualAndOutOfRangeIndices)
{
    LUMIVOXAudioProcessor p;
    // With three entries inserted, index 5 and index 3 are out of range and equal indices are
    // rejected; moving 0 to 2 puts drive last, and the running order follows.
    EXPECT_FALSE (p.getRackManager().moveInsertedFx (0, 5));
    EXPECT_FALSE (p.getRackManager().moveInsertedFx (1, 1));
    EXPECT_FALSE (p.getRackManager().moveInsertedFx (3, 0));
    EXPECT_TRUE (p.getRackManager().moveInsertedFx (0, 2));
    EXPECT_EQ (property (p, StateProperty::insertedFx), "filter,shaper,drive");
    EXPECT_EQ (p.getRack().orderIds()[2], "drive");
}

TEST (RackManagement, LoadedRackOrderIsRepairedAndRewritten)
{
    LUMIVOXAudioProcessor p;
    auto tree = p.apvts.copyState();
    // The stored order has a duplicate, padded copies, an empty token and an unknown ID; without
    // insertedFx, the inserted list comes from the power switches.
    tree.setProperty (StateProperty::rackOrder, "width, width ,drive,,bogus", nullptr);
    tree.removeProperty (StateProperty::insertedFx, nullptr);
    loadState (p, tree);

    // The repaired order keeps width then drive once each and appends the missing modules in
    // default order.
    const char* const expected = "width,drive,filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,"
                                 "tapestop,granular,chorus,delay,reverb";
    // drive and filter are powered in the loaded state, so they are inserted and move to the front.
    EXPECT_EQ (property (p, StateProperty::insertedFx), "drive,filter,shaper");
    EXPECT_EQ (p.getRack().orderString(), "drive,filter,shaper,width,gate,crusher,pitch,formant,halftime,stutter,"
                                          "reverse,tapestop,granular,chorus,delay,reverb");
    // The property is rewritten with the running order the rack actually uses.
    EXPECT_EQ (property (p, StateProperty::rackOrder), p.getRack().orderString());

    // With nothing powered, the repaired order itself stays.
    auto quiet = stateWithPowers (p, {});
    quiet.setProperty (StateProperty::rackOrder, "width,width,drive", nullptr);
    quiet.removeProperty (StateProperty::insertedFx, nullptr);
    loadState (p, quiet);
    EXPECT_EQ (property (p, StateProperty::insertedFx), "shaper");
    // Only the shaper is inserted, so it moves from its place in the repaired order to the front.
    EXPECT_EQ (p.getRack().orderString(), juce::String ("shaper,") + juce::String (expected).replace (",shaper", ""));
}

TEST (RackManagement, StateWithoutInsertedListInsertsThePoweredEffects)
{
    LUMIVOXAudioProcessor p;
    // Only delay and reverb are powered, and neither stored property is left.
    auto tree = stateWithPowers (p, { "delayOn", "reverbOn" });
    tree.removeProperty (StateProperty::insertedFx, nullptr);
    tree.removeProperty (StateProperty::rackOrder, nullptr);
    loadState (p, tree);

    // The derived list is shaper,delay,reverb, the order these three hold in the default running
    // order.
    EXPECT_EQ (property (p, StateProperty::insertedFx), "shaper,delay,reverb");
    EXPECT_EQ (property (p, StateProperty::rackOrder), p.getRack().orderString());
    EXPECT_TRUE (flagged (p, "delay"));
    EXPECT_TRUE (flagged (p, "reverb"));
    EXPECT_FALSE (flagged (p, "drive"));
    // driveOn was stored as 0, and the load keeps it at 0.
    EXPECT_EQ (parameterValue (p, "driveOn"), 0.0f) << "loading never changes power switches";
}

TEST (RackManagement, ExplicitInsertedListWinsOverPowerSwitches)
{
    // Each stored value, blank or holding only the shaper with stray separators, counts as an
    // explicit list and keeps the powered delay and drive out.
    for (const char* stored : { "", "shaper", " ,shaper,," })
    {
        LUMIVOXAudioProcessor p;
        auto tree = stateWithPowers (p, { "delayOn", "driveOn" });
        tree.setProperty (StateProperty::insertedFx, stored, nullptr);
        loadState (p, tree);
        EXPECT_EQ (property (p, StateProperty::insertedFx), "shaper") << "'" << stored << "'";
        EXPECT_FALSE (flagged (p, "delay"));
        EXPECT_FALSE (flagged (p, "drive"));
        // Being left out of the list does not switch an effect's power off.
        EXPECT_EQ (parameterValue (p, "delayOn"), 1.0f);
    }
}

// Nobody re-synchronises the rack by hand: it follows the two properties, whoever writes them.
TEST (RackManagement, TheRackFollowsTheStateWhoeverChangesIt)
{
    LUMIVOXAudioProcessor p;
    int publications = 0;
    // Counts every time the rack manager publishes a new inserted list.
    p.getRackManager().onInsertedFxChanged = [&] { ++publications; };

    // Writing the property directly, with no rack manager call, still updates the publication and
    // puts reverb first.
    p.apvts.state.setProperty (StateProperty::insertedFx, "reverb,shaper", nullptr);
    EXPECT_TRUE (flagged (p, "reverb"));
    EXPECT_FALSE (flagged (p, "drive"));
    EXPECT_EQ (p.getRack().orderIds()[0], "reverb");

    // The partial stored order is completed: after reverb,shaper and width,delay come drive,filter
    // and the rest in default order.
    p.apvts.state.setProperty (StateProperty::rackOrder, "width,delay", nullptr);
    EXPECT_EQ (p.getRack().orderString(), "reverb,shaper,width,delay,drive,filter,gate,crusher,pitch,formant,halftime,"
                                          "stutter,reverse,tapestop,granular,chorus")
        << "the inserted effects lead, the stored order follows";

    // The undo manager itself, not the rack manager's undo: each step publishes once, and the
    // stored order comes back exactly.
    p.undoManager.clearUndoHistory();
    const auto orderBefore = property (p, StateProperty::rackOrder);
    ASSERT_TRUE (p.getRackManager().insertFx ("delay"));
    // The counter is reset after the insert, so only the undo and redo are counted.
    publications = 0;
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_FALSE (flagged (p, "delay"));
    EXPECT_EQ (property (p, StateProperty::rackOrder), orderBefore);
    // width back at position 2, straight after reverb,shaper, shows the stored order returned
    // exactly.
    EXPECT_EQ (p.getRack().orderIds()[2], "width");
    EXPECT_EQ (publications, 1);
    ASSERT_TRUE (p.undoManager.redo());
    EXPECT_TRUE (flagged (p, "delay"));
    EXPECT_EQ (publications, 2);
}
