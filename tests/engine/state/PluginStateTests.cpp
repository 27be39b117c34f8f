/*
 * Tests saving and loading the processor's whole state through getStateInformation and
 * setStateInformation. A round trip must restore parameters, rack, preset name and A/B snapshots.
 * Damaged, truncated or foreign blobs must leave everything untouched, and out-of-range values
 * must be repaired on load. Helpers wrap XML in the binary header, record everything a load could
 * change (Observed and observe), and build a processor that already has snapshots and undo history
 * (LivedInProcessor). The snapshot tests drive switchABSlot and copyABSlotToOther to show which
 * properties travel with a slot and when the undo history is cleared.
 */
#include "engine/EffectCatalogue.h"
#include "engine/state/StateProperties.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
// Everything a state load may change, to tell "left exactly as it was" from any change.
struct Observed
{
    // Trees are held as XML text, so two observations compare by content rather than by which
    // ValueTree objects they came from.
    juce::String live, slotA, slotB;
    bool snapshots = false;
    int activeSlot = 0;
    bool canUndo = false;

    bool operator== (const Observed& o) const
    {
        // std::tie compares the six fields in order, so equality needs every one of them to match.
        return std::tie (live, slotA, slotB, snapshots, activeSlot, canUndo)
               == std::tie (o.live, o.slotA, o.slotB, o.snapshots, o.activeSlot, o.canUndo);
    }
};

// Each field is read through a copy or a text form, so later changes to the processor cannot alter
// an observation already taken.
Observed observe (LUMIVOXAudioProcessor& p)
{
    Observed o;
    o.live = p.apvts.copyState().toXmlString();
    o.slotA = p.getABSnapshots().storedSlot (0).toXmlString();
    o.slotB = p.getABSnapshots().storedSlot (1).toXmlString();
    o.snapshots = p.getABSnapshots().exist();
    o.activeSlot = p.getActiveABSlot();
    o.canUndo = p.undoManager.canUndo();
    return o;
}

juce::MemoryBlock saveState (LUMIVOXAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void load (LUMIVOXAudioProcessor& p, const juce::MemoryBlock& block)
{
    // setStateInformation takes an int size, so the block size is narrowed here.
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// Builds a blob with a correct binary header around arbitrary XML, so a test reaches the checks
// behind the header. Text that does not parse fails the test and yields an empty block.
juce::MemoryBlock wrapped (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    const auto xml = juce::parseXML (xmlText);
    EXPECT_NE (xml, nullptr) << xmlText;
    if (xml != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

// Text behind a well-formed header, whatever the text is.
juce::MemoryBlock withHeader (const juce::String& text)
{
    juce::MemoryOutputStream out;
    // This is the same magic value the round-trip test reads from a real save.
    out.writeInt (0x21324356);
    // The length counts the UTF-8 bytes of the text only. For "abc" the block is 4 + 4 + 3 + 1 =
    // 12 bytes with a length field of 3, the same layout as a real save, where length = size - 9.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // The trailing zero matches the terminator a real save ends with.
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Renders a few blocks and tells whether every sample stayed finite.
bool rendersFinite (LUMIVOXAudioProcessor& p)
{
    // A load may have changed parameters, so the processor is prepared again before rendering.
    p.prepareToPlay (48000.0, 256);
    const auto out = render (p, noise (2, 4096), 256);
    // Any non-finite sample on any channel fails the check.
    for (int ch = 0; ch < out.getNumChannels(); ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            if (! std::isfinite (out.getSample (ch, i)))
                return false;
    return true;
}

// A processor with snapshots (B active and different from A) and an undoable edit.
struct LivedInProcessor
{
    // A is set to 300 ms, the first click on B copies it, and B is edited to 900 ms and gets a
    // reverb. This leaves A and B different, B active and at least one undo step.
    LivedInProcessor()
    {
        setParameter (p, "delayMs", 300.0f);
        p.switchABSlot (1);
        setParameter (p, "delayMs", 900.0f);
        EXPECT_TRUE (p.getRackManager().insertFx ("reverb"));
        EXPECT_TRUE (p.undoManager.canUndo());
    }
    LUMIVOXAudioProcessor p;
};
} // namespace

// The source never switches slots, so the saved state holds no snapshots to restore.
TEST (PluginState, RoundTripRestoresTheSoundAndTheRack)
{
    LUMIVOXAudioProcessor source;
    setParameter (source, "delayMs", 777.0f);
    ASSERT_TRUE (source.getRackManager().insertFx ("delay"));
    source.apvts.state.setProperty (StateProperty::presetName, "Night Bus", nullptr);
    const auto saved = saveState (source);

    // The framework's single-line XML in its binary wrapper.
    ASSERT_GT (saved.getSize(), 9u);
    // The first four bytes hold the header magic, little-endian.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (saved.getData()), 0x21324356u);
    // The length field excludes the 8 header bytes and the trailing zero. A 300-byte save
    // therefore stores 291.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (saved.getData()) + 4), saved.getSize() - 9);
    // Building a String from the pointer reads up to the trailing zero, which gives exactly the
    // XML text.
    const juce::String text (static_cast<const char*> (saved.getData()) + 8);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <LUMIVOX_STATE"));
    EXPECT_FALSE (text.containsChar ('\n'));

    LUMIVOXAudioProcessor target;
    load (target, saved);
    EXPECT_EQ (parameterValue (target, "delayMs"), 777.0f);
    // The expected order shows delay placed after the three effects already in the rack.
    EXPECT_EQ (target.getRackManager().getInsertedFxOrder().joinIntoString (","), "drive,filter,shaper,delay");
    EXPECT_TRUE (target.getRackPublication().published().isInserted (EffectCatalogue::indexOf ("delay")));
    EXPECT_EQ (target.apvts.state.getProperty (StateProperty::presetName).toString(), "Night Bus");
    // A load leaves no undo step behind.
    EXPECT_FALSE (target.undoManager.canUndo());
    EXPECT_FALSE (target.getABSnapshots().exist());
}

// A blob counts as refused only if nothing observable changes. That includes the live tree's
// identity, both stored slot trees and the undo/redo history.
TEST (PluginState, DamagedDataLeavesEverythingAsItWas)
{
    LUMIVOXAudioProcessor source;
    setParameter (source, "cutoff", 440.0f);
    source.switchABSlot (1);
    const auto saved = saveState (source);

    std::vector<std::pair<juce::String, juce::MemoryBlock>> damaged;
    // Every truncation: the root element cannot be complete before the last byte of its text.
    for (size_t length = 0; length + 1 < saved.getSize(); ++length)
        damaged.emplace_back ("first " + juce::String ((int) length) + " bytes", juce::MemoryBlock (saved.getData(), length));

    auto wrongMagic = saved;
    // Flipping one bit of the first magic byte is the smallest possible header change.
    static_cast<char*> (wrongMagic.getData())[0] ^= 0x01;
    damaged.emplace_back ("wrong magic", wrongMagic);

    auto zeroLength = saved;
    // With a zero length field, the header promises no text even though the XML follows it.
    std::fill_n (static_cast<char*> (zeroLength.getData()) + 4, 4, 0);
    damaged.emplace_back ("zero length", zeroLength);

    // The text is read from just past the 8-byte header up to its zero.
    const juce::String rawXml (static_cast<const char*> (saved.getData()) + 8);
    damaged.emplace_back ("raw XML without the header", juce::MemoryBlock (rawXml.toRawUTF8(), rawXml.getNumBytesAsUTF8()));
    damaged.emplace_back ("foreign root", wrapped ("<OTHER_PLUGIN><PARAM id=\"cutoff\" value=\"99\"/></OTHER_PLUGIN>"));
    damaged.emplace_back ("not XML", withHeader ("LUMIVOX_STATE cutoff=99 <<<"));
    damaged.emplace_back ("text after a processing instruction, on which the XML parser never returns",
                          withHeader ("<LUMIVOX_STATE><?x?>a</LUMIVOX_STATE>"));
    // This opens 100000 elements that are never closed, far beyond any reasonable depth.
    damaged.emplace_back ("deep nesting", withHeader ("<LUMIVOX_STATE>" + juce::String::repeatedString ("<a>", 100000)));
    damaged.emplace_back ("unclosed root", withHeader ("<LUMIVOX_STATE><PARAM id=\"cutoff\" value=\"99\"/>"));

    // A fixed seed keeps the random cases the same on every run.
    juce::Random random (7);
    for (int i = 0; i < 40; ++i)
    {
        // nextInt with a Range excludes the end, so sizes run from 1 to 599 bytes.
        juce::MemoryBlock bytes ((size_t) random.nextInt ({ 1, 600 }));
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        if (i % 2 == 1 && bytes.getSize() > 8) // a valid header in front of noise
            std::copy_n (static_cast<const char*> (saved.getData()), 8, static_cast<char*> (bytes.getData()));
        damaged.emplace_back ("random bytes " + juce::String (i), bytes);
    }

    // An undone edit leaves both an undo and a redo step to lose.
    LivedInProcessor target;
    juce::UndoManager& undo = target.p.undoManager;
    // Inserting and then undoing leaves one step on each of the undo and redo stacks, so a cleared
    // history shows in both.
    ASSERT_TRUE (target.p.getRackManager().insertFx ("delay"));
    ASSERT_TRUE (target.p.getRackManager().undo());
    ASSERT_TRUE (undo.canUndo() && undo.canRedo());
    const auto before = observe (target.p);

    // Any load replaces the live tree (dropping this marker), clears the undo history and
    // replaces or drops the stored slot trees, so these tell a refused load from one that ran.
    target.p.apvts.state.setProperty ("untouched", true, nullptr);
    // ValueTree equality compares identity. A load that rebuilt or dropped a slot tree therefore
    // fails the comparison even if the content matches.
    const auto slotA = target.p.getABSnapshots().storedSlot (0);
    const auto slotB = target.p.getABSnapshots().storedSlot (1);
    const auto untouched = [&]
    {
        return target.p.apvts.state.hasProperty ("untouched") && undo.canUndo() && undo.canRedo()
               && target.p.getABSnapshots().exist() && target.p.getActiveABSlot() == 1
               && target.p.getABSnapshots().storedSlot (0) == slotA && target.p.getABSnapshots().storedSlot (1) == slotB;
    };

    for (const auto& [name, blob] : damaged)
    {
        load (target.p, blob);
        // ASSERT stops at the first blob that changes anything and reports its name.
        ASSERT_TRUE (untouched()) << name;
    }
    // A null pointer with a nonzero size must also be refused without touching state.
    target.p.setStateInformation (nullptr, 100);
    EXPECT_TRUE (untouched()) << "no data";

    // The marker is removed before comparing because `before` was taken before it was added.
    target.p.apvts.state.removeProperty ("untouched", nullptr);
    EXPECT_TRUE (observe (target.p) == before);
    // After all the refused loads, the processor must still render finite audio.
    EXPECT_TRUE (rendersFinite (target.p));
}

// Length fields that promise more text than the blob holds must not stop a load. The test expects
// the bytes actually present to be read.
TEST (PluginState, LengthFieldsBeyondTheDataReadWhatIsThere)
{
    LUMIVOXAudioProcessor source;
    setParameter (source, "cutoff", 440.0f);
    const auto saved = saveState (source);

    // All three values exceed the text after the header: the largest int, all bits set (negative
    // as a signed int), and the whole blob size.
    for (juce::uint32 stored : { 0x7fffffffu, 0xffffffffu, (juce::uint32) saved.getSize() })
    {
        auto blob = saved;
        // The field is stored little-endian whatever the host byte order.
        const auto le = juce::ByteOrder::swapIfBigEndian (stored);
        std::memcpy (static_cast<char*> (blob.getData()) + 4, &le, 4);
        LUMIVOXAudioProcessor target;
        load (target, blob);
        EXPECT_EQ (parameterValue (target, "cutoff"), 440.0f) << stored;
    }
}

// Each entry is broken in a different way: non-numeric, infinite, out of range, unknown id or
// duplicated. The load must still land on usable values.
TEST (PluginState, BrokenValuesAreRepairedOnLoad)
{
    const auto blob = wrapped (
        "<LUMIVOX_STATE insertedFx=\"delay,reverb\">"
        "<PARAM id=\"cutoff\" value=\"nan\"/>"
        "<PARAM id=\"delayMs\" value=\"1e300\"/>"
        "<PARAM id=\"feedback\" value=\"inf\"/>"
        "<PARAM id=\"reverbMix\" value=\"very wet\"/>"
        "<PARAM id=\"bits\" value=\"-40\"/>"
        "<PARAM id=\"madeUpKnob\" value=\"3\"/>"
        "<PARAM id=\"bits\" value=\"1e300\"/>"
        "<PARAM id=\"delayMix\" value=\"60\"/>"
        "<PARAM id=\"delayMix\" value=\"nan\"/>"
        "</LUMIVOX_STATE>");

    LUMIVOXAudioProcessor p;
    load (p, blob);
    // 1e300 becomes infinite as a float, so the default of 250 replaces it.
    EXPECT_EQ (parameterValue (p, "delayMs"), 250.0f);
    // The first bits entry, -40, is clamped to the range start of 2. The later 1e300 duplicate is
    // ignored.
    EXPECT_EQ (parameterValue (p, "bits"), 2.0f);
    // Text that is not a number reads as 0, which is already in range.
    EXPECT_EQ (parameterValue (p, "reverbMix"), 0.0f);
    EXPECT_EQ (parameterValue (p, "delayMix"), 60.0f) << "the first of duplicated children is the one that counts";
    // The stored delay and reverb keep their order, and shaper follows them.
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder().joinIntoString (","), "delay,reverb,shaper");

    for (auto* raw : p.getParameters())
    {
        // The loop relies on every processor parameter being ranged.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (raw);
        const float value = parameterValue (p, ranged->getParameterID());
        EXPECT_TRUE (std::isfinite (value)) << ranged->getParameterID();
        // NaN cutoff and infinite feedback are not checked one by one. They are covered here:
        // every value must be finite and inside its range.
        EXPECT_GE (value, ranged->getNormalisableRange().start) << ranged->getParameterID();
        EXPECT_LE (value, ranged->getNormalisableRange().end) << ranged->getParameterID();
    }
    EXPECT_EQ (p.apvts.state.getChildWithProperty ("id", "madeUpKnob").getProperty ("value").toString(), "3")
        << "unknown entries are kept";
    EXPECT_TRUE (rendersFinite (p));

    // The repaired sound saves and loads again unchanged.
    const auto resaved = saveState (p);
    LUMIVOXAudioProcessor again;
    load (again, resaved);
    // Loading the repaired state again must produce identical XML, so repair is stable after one
    // pass.
    EXPECT_EQ (again.apvts.copyState().toXmlString(), p.apvts.copyState().toXmlString());
}

// An AB_SNAPSHOTS block without exactly two sound children must be dropped, while the rest of the
// state still loads.
TEST (PluginState, SnapshotsNeedExactlyTwoStateChildren)
{
    const juce::String slot = "<LUMIVOX_STATE><PARAM id=\"cutoff\" value=\"100\"/></LUMIVOX_STATE>";
    struct Case { const char* name; juce::String children; };
    const Case cases[] = {
        { "no children", "" },
        { "one child", slot },
        { "three children", slot + slot + slot },
        { "two children that are not sounds", "<FOO/><BAR/>" },
    };
    for (const auto& c : cases)
    {
        LivedInProcessor target;
        // The live sound sets cutoff to 5000 and asks for slot B, so the checks below can tell a
        // discarded block from a refused load.
        load (target.p, wrapped ("<LUMIVOX_STATE><PARAM id=\"cutoff\" value=\"5000\"/><AB_SNAPSHOTS active=\"1\">"
                                 + c.children + "</AB_SNAPSHOTS></LUMIVOX_STATE>"));
        // The live cutoff loaded and the undo history was cleared, so the load ran. Yet no
        // snapshots, no AB_SNAPSHOTS child and slot 0 remain.
        EXPECT_EQ (parameterValue (target.p, "cutoff"), 5000.0f) << c.name;
        EXPECT_FALSE (target.p.getABSnapshots().exist()) << c.name;
        EXPECT_EQ (target.p.getActiveABSlot(), 0) << c.name;
        EXPECT_FALSE (target.p.apvts.state.getChildWithName ("AB_SNAPSHOTS").isValid()) << c.name;
        EXPECT_FALSE (target.p.undoManager.canUndo()) << c.name;
    }
}

TEST (ABSnapshots, SavedWithBActiveComesBackOnBWithAIntact)
{
    LUMIVOXAudioProcessor source;
    setParameter (source, "delayMs", 300.0f);
    source.switchABSlot (1);
    setParameter (source, "delayMs", 900.0f);
    ASSERT_TRUE (source.getRackManager().insertFx ("reverb"));

    LUMIVOXAudioProcessor target;
    load (target, saveState (source));
    EXPECT_TRUE (target.getABSnapshots().exist());
    EXPECT_EQ (target.getActiveABSlot(), 1);
    EXPECT_EQ (parameterValue (target, "delayMs"), 900.0f);
    EXPECT_TRUE (target.getRackManager().getInsertedFxOrder().contains ("reverb"));

    // Switching to A restores its 300 ms delay and its rack without the reverb that only B had.
    target.switchABSlot (0);
    EXPECT_EQ (parameterValue (target, "delayMs"), 300.0f);
    EXPECT_FALSE (target.getRackManager().getInsertedFxOrder().contains ("reverb"));
    target.switchABSlot (1);
    EXPECT_EQ (parameterValue (target, "delayMs"), 900.0f);
}

TEST (ABSnapshots, FirstUseAndClicksOnTheActiveSlot)
{
    // The first click on B stores the sound as A and loads a copy: nothing audible changes.
    LUMIVOXAudioProcessor p;
    setParameter (p, "cutoff", 1234.0f);
    const auto sound = p.apvts.copyState().toXmlString();
    // The first click on B stores the current sound as A and makes B a copy, so the live tree's
    // XML is unchanged.
    p.switchABSlot (1);
    EXPECT_EQ (p.getActiveABSlot(), 1);
    EXPECT_EQ (p.apvts.copyState().toXmlString(), sound);

    // Edits then touch only B, and clicking B again does nothing.
    setParameter (p, "cutoff", 4321.0f);
    // Clicking the already active slot must not reload it, so the 4321 edit survives.
    p.switchABSlot (1);
    EXPECT_EQ (parameterValue (p, "cutoff"), 4321.0f);
    p.switchABSlot (0);
    EXPECT_EQ (parameterValue (p, "cutoff"), 1234.0f);

    // The first click on A creates the snapshots and keeps the sound.
    LUMIVOXAudioProcessor fresh;
    setParameter (fresh, "cutoff", 777.0f);
    ASSERT_TRUE (fresh.getRackManager().insertFx ("delay"));
    // The first click on A creates both slots from the current sound without replacing the live
    // tree.
    fresh.switchABSlot (0);
    EXPECT_TRUE (fresh.getABSnapshots().exist());
    EXPECT_EQ (fresh.getActiveABSlot(), 0);
    EXPECT_EQ (parameterValue (fresh, "cutoff"), 777.0f);
    EXPECT_TRUE (fresh.undoManager.canUndo()) << "nothing was replaced";
}

TEST (ABSnapshots, WindowSizeAndFavouritesStayWithTheInstance)
{
    LUMIVOXAudioProcessor p;
    // Switching B then A creates the snapshots first, so the properties set below belong to A's
    // live tree.
    p.switchABSlot (1);
    p.switchABSlot (0);
    // These window and favourites properties belong to the instance and must follow it into
    // whichever slot is loaded.
    const std::pair<const juce::Identifier*, juce::var> instance[] = {
        { &StateProperty::uiWidth, 1400 }, { &StateProperty::uiHeight, 900 }, { &StateProperty::uiDecorations, true },
        { &StateProperty::favoriteFactoryPresets, "factory:Glass" }, { &StateProperty::presetFavorites, "user:Mine" },
    };
    for (const auto& [id, value] : instance)
        p.apvts.state.setProperty (*id, value, nullptr);
    p.apvts.state.setProperty (StateProperty::presetName, "Sound A", nullptr);

    p.switchABSlot (1);
    for (const auto& [id, value] : instance)
        EXPECT_EQ (p.apvts.state.getProperty (*id), value) << id->toString();
    // The preset name, by contrast, stays with A and is absent from B's sound.
    EXPECT_FALSE (p.apvts.state.hasProperty (StateProperty::presetName)) << "the preset name belongs to the sound";
    p.switchABSlot (0);
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::presetName).toString(), "Sound A");
}

TEST (ABSnapshots, CopyKeepsTheUndoHistoryAndSwitchingClearsIt)
{
    LUMIVOXAudioProcessor p;
    setParameter (p, "cutoff", 500.0f);
    ASSERT_TRUE (p.getRackManager().insertFx ("delay"));
    // With no snapshots yet, a copy creates them: A stays active and both slots hold the same
    // sound.
    p.copyABSlotToOther(); // first use: both slots hold this sound
    EXPECT_TRUE (p.getABSnapshots().exist());
    EXPECT_EQ (p.getActiveABSlot(), 0);
    EXPECT_TRUE (p.undoManager.canUndo());

    setParameter (p, "cutoff", 9000.0f);
    // Copying from A writes the current 9000 into B, leaves the live sound alone and keeps the
    // undo history.
    p.copyABSlotToOther();
    EXPECT_EQ (parameterValue (p, "cutoff"), 9000.0f);
    p.switchABSlot (1);
    // Switching slots replaces the live tree, which clears the undo history.
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (parameterValue (p, "cutoff"), 9000.0f) << "B received the copy";

    // Copying from B writes A.
    setParameter (p, "cutoff", 60.0f);
    p.copyABSlotToOther();
    p.switchABSlot (0);
    EXPECT_EQ (parameterValue (p, "cutoff"), 60.0f);
}
