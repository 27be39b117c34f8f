/*
 * Tests the user preset folders, the preset file format, the init sound and the desktop trash.
 * Each test runs in a fixture that empties the user folders (and, on Linux and BSD, the trash)
 * before and after. One test lists nested presets and presets in the previous folder and checks
 * their names, categories and order. The others write a file and check which state is left out,
 * read old or broken files and check the repair or the error with the live state unchanged, apply
 * the init sound, and move deleted presets to the trash with expectations that differ by platform.
 */
#include "engine/state/StateProperties.h"
#include "presets/InitSound.h"
#include "presets/PresetFile.h"
#include "presets/SoundWriter.h"
#include "presets/UserPresetFolders.h"
#include "presets/UserTrash.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
// Empties the user folders (they live in the test binary's temporary HOME) around each test.
struct PresetFolders : ::testing::Test
{
    // Clearing both before and after keeps files left by a failed test out of the next test's
    // listing.
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static void clear()
    {
        UserPresetFolders::top().deleteRecursively();
        UserPresetFolders::previous().deleteRecursively();
       #if JUCE_LINUX || JUCE_BSD
        UserTrash::trashFolder().deleteRecursively();
       #endif
    }

    // Writes the smallest file the listing accepts. The parent folder is created first so that
    // nested category folders such as "Deep/Down/Leads" exist.
    static juce::File makePreset (const juce::File& folder, const juce::String& name)
    {
        auto file = folder.getChildFile (name + PresetFile::fileExtension);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<LUMIVOX_STATE/>");
        return file;
    }
};

// The processor's whole state as XML text, compared before and after an operation to show that
// nothing changed.
juce::String liveXml (LUMIVOXAudioProcessor& p)
{
    return p.apvts.copyState().toXmlString();
}
} // namespace

TEST_F (PresetFolders, FoldersBanksAndNaturalOrder)
{
    // The fixture deleted this folder before the test, so top() must create it again when called.
    const auto user = UserPresetFolders::top();
    EXPECT_TRUE (user.isDirectory());
    const auto config = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    EXPECT_EQ (user, config.getChildFile ("Application Support/LUMIVOX/Presets"));
   #if ! JUCE_WINDOWS // there the test run's own Wine prefix holds the user's folders
    EXPECT_TRUE (user.isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", "/nonexistent"))));
   #endif

    makePreset (user.getChildFile ("Vocals"), "Pad 10");
    makePreset (user, "pad 2");
    makePreset (user.getChildFile ("Deep/Down/Leads"), "Zed");
    makePreset (UserPresetFolders::previous(), "Old Friend");
    user.getChildFile ("notes.txt").replaceWithText ("not a preset");

    // notes.txt is skipped because it lacks the preset extension. Names sort with case ignored and
    // digits compared as numbers, so "pad 2" comes before "Pad 10". The category is the name of
    // the file's own folder, with "USER" for files directly in the top folder.
    const auto presets = UserPresetFolders::presets();
    ASSERT_EQ (presets.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        { "Old Friend", "Presets" }, { "pad 2", "USER" }, { "Pad 10", "Vocals" }, { "Zed", "Leads" } };
    for (size_t i = 0; i < presets.size(); ++i)
    {
        EXPECT_EQ (presets[i].name, expected[i].first) << i;
        EXPECT_EQ (presets[i].category, expected[i].second) << i;
        EXPECT_EQ (presets[i].description, "Saved LUMIVOX user preset.");
        EXPECT_FALSE (presets[i].isFactory);
        EXPECT_TRUE (presets[i].file.existsAsFile());
    }

    // A deleted folder comes back on the next call.
    user.deleteRecursively();
    // Only the preset in the previous folder remains, so the count is 1, and top() has recreated
    // the folder.
    EXPECT_TRUE (UserPresetFolders::presets().size() == 1u && UserPresetFolders::top().isDirectory());
}

TEST_F (PresetFolders, SavedFileHoldsTheSoundOnly)
{
    LUMIVOXAudioProcessor p;
    setParameter (p, "cutoff", 880.0f);
    // The A/B switch puts snapshots into the state, so the check below can show that the writer
    // strips them.
    p.switchABSlot (1); // creates snapshots, which never go into a file
    // Gives every per-instance property a marker value so the checks below prove that none of them
    // reach the file.
    for (const auto* property : { &StateProperty::uiWidth, &StateProperty::presetKey, &StateProperty::presetName,
                                  &StateProperty::presetFingerprint, &StateProperty::favoriteFactoryPresets })
        p.apvts.state.setProperty (*property, "x", nullptr);

    const auto file = UserPresetFolders::top().getChildFile ("Mine.lumivoxpreset");
    ASSERT_TRUE (PresetFile::write (p.apvts, file));
    const auto text = file.loadFileAsString();
    // The file starts with an XML declaration, CRLF line ends and a blank line, and each parameter
    // sits on its own line indented by two spaces.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<LUMIVOX_STATE"));
    EXPECT_TRUE (text.contains ("\r\n  <PARAM id=\"cutoff\" value=\"880.0\"/>"));
    for (const auto* absent : { "AB_SNAPSHOTS", "presetKey", "presetName", "presetFingerprint", "uiWidth", "favoriteFactoryPresets" })
        EXPECT_FALSE (text.contains (absent)) << absent;
    // The rack's effect list and order belong to the sound, so unlike the instance properties they
    // are written.
    EXPECT_TRUE (text.contains ("insertedFx=") && text.contains ("rackOrder="));
    // Only Mine.lumivoxpreset remains in the folder, so any temporary file used while writing is
    // gone.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*").size(), 1)
        << "no temporary file is left behind";

    // Writing where no file can be made fails and leaves nothing behind.
    const auto blocker = UserPresetFolders::top().getChildFile ("plain file");
    blocker.replaceWithText ("x");
    // The parent path is a plain file, so no folder can be made there. The write returns false and
    // the blocker keeps its text.
    EXPECT_FALSE (PresetFile::write (p.apvts, blocker.getChildFile ("Inside.lumivoxpreset")));
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}

TEST_F (PresetFolders, LoadingKeepsTheInstancePropertiesAndRepairsTheSound)
{
    const auto file = UserPresetFolders::top().getChildFile ("Old.lumivoxpreset");
    // An older file: it carries a window size that the instance should override, a delay time far
    // above its range and no cutoff at all.
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LUMIVOX_STATE uiWidth=\"400\" uiHeight=\"300\" "
                          "insertedFx=\"delay,shaper\"><PARAM id=\"delayMs\" value=\"99999\"/>"
                          "<PARAM id=\"delayOn\" value=\"1\"/></LUMIVOX_STATE>");

    LUMIVOXAudioProcessor p;
    p.apvts.state.setProperty (StateProperty::uiWidth, 1200, nullptr);
    p.apvts.state.setProperty (StateProperty::presetFavorites, "a,b", nullptr);
    setParameter (p, "cutoff", 500.0f);
    // read returns an empty string on success and an error message otherwise.
    ASSERT_EQ (PresetFile::read (p.apvts, file), juce::String());

    // Instance properties that the live state holds win over the file. One the live state lacks,
    // such as uiHeight here, keeps the file's value.
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiWidth), 1200) << "the live window size stays";
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiHeight), 300) << "absent live, the file's value stays";
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::presetFavorites).toString(), "a,b");
    // The file's 99999 ms is brought down to 1500, the value the test expects for the top of the
    // range.
    EXPECT_EQ (parameterValue (p, "delayMs"), 1500.0f) << "clamped into range";
    EXPECT_EQ (parameterValue (p, "cutoff"), 12000.0f) << "missing parameters take their defaults";
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder().joinIntoString (","), "delay,shaper");
}

TEST_F (PresetFolders, FailedReadsNameTheProblemAndChangeNothing)
{
    const auto folder = UserPresetFolders::top();
    const auto write = [&] (const juce::String& name, const juce::String& text)
    {
        auto f = folder.getChildFile (name);
        f.replaceWithText (text);
        return f;
    };

    struct Case { const char* name; juce::File file; juce::String message; };
    // Missing files, an empty File and a folder all give the missing message. Empty or unparseable
    // text gives the invalid-XML message. A root other than LUMIVOX_STATE gives the foreign
    // message, and the root name is compared with case, so "lumivox_state" counts as foreign.
    const Case cases[] = {
        { "missing", folder.getChildFile ("Gone.lumivoxpreset"), PresetFile::missingMessage },
        { "empty path", juce::File(), PresetFile::missingMessage },
        { "a folder", folder, PresetFile::missingMessage },
        { "not XML", write ("Junk.lumivoxpreset", "this is not <xml"), PresetFile::invalidXmlMessage },
        { "empty", write ("Empty.lumivoxpreset", ""), PresetFile::invalidXmlMessage },
        { "the parser's endless loop", write ("Loop.lumivoxpreset", "<LUMIVOX_STATE><?x?>a</LUMIVOX_STATE>"),
          PresetFile::invalidXmlMessage },
        { "foreign root", write ("Other.lumivoxpreset", "<OTHER_PLUGIN><PARAM id=\"cutoff\" value=\"1\"/></OTHER_PLUGIN>"),
          PresetFile::foreignMessage },
        { "root in another case", write ("Case.lumivoxpreset", "<lumivox_state/>"), PresetFile::foreignMessage },
    };

    LUMIVOXAudioProcessor p;
    setParameter (p, "cutoff", 500.0f);
    const auto before = liveXml (p);
    // Besides returning its message, every case must leave the live state exactly as it was.
    for (const auto& c : cases)
    {
        EXPECT_EQ (PresetFile::read (p.apvts, c.file), c.message) << c.name;
        EXPECT_EQ (liveXml (p), before) << c.name;
    }
}

TEST_F (PresetFolders, InitSoundIsTheDefaultsWithDriveAndFilterOff)
{
    LUMIVOXAudioProcessor p;
    for (const auto& s : Param::all())
        setParameter (p, s.id, s.kind == Param::Kind::choice ? s.maximum : s.minimum + 0.37f * (s.maximum - s.minimum));
    p.apvts.state.setProperty (StateProperty::rackOrder, "width,delay", nullptr);

    // apply restores the defaults except driveOn and filterOn, which it sets to 0. It also sets
    // insertedFx to "shaper" and leaves rackOrder as it was.
    InitSound::apply (p.apvts);
    for (const auto& s : Param::all())
    {
        const bool switchedOff = juce::String (s.id) == "driveOn" || juce::String (s.id) == "filterOn";
        // The tolerance scales with the parameter's range: 1e-5 of (maximum - minimum).
        EXPECT_NEAR (parameterValue (p, s.id), switchedOff ? 0.0f : s.defaultValue, 1.0e-5f * (s.maximum - s.minimum)) << s.id;
    }
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::insertedFx).toString(), "shaper");
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::rackOrder).toString(), "width,delay");

    const auto before = liveXml (p);
    // An unknown id must leave the state untouched rather than add anything to it.
    SoundWriter::setParameter (p.apvts, "noSuchParameter", 3.0f);
    EXPECT_EQ (liveXml (p), before);
}

TEST_F (PresetFolders, DeletedPresetsGoToTheDesktopTrash)
{
    const auto folder = UserPresetFolders::top();
    const auto first = makePreset (folder, "Night Bus");
   #if ! (JUCE_LINUX || JUCE_BSD)
    // Here the test only checks that the file has left its folder.
    ASSERT_TRUE (UserTrash::moveToTrash (first)); // the system's trash is the shell's to show
    EXPECT_FALSE (first.exists());
   #else
    const auto trash = UserTrash::trashFolder();
    // The trash lives under XDG_DATA_HOME, which the test binary points into its temporary home.
    EXPECT_EQ (trash, juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {})).getChildFile ("Trash"));

    ASSERT_TRUE (UserTrash::moveToTrash (first));
    EXPECT_FALSE (first.exists());
    EXPECT_TRUE (trash.getChildFile ("files/Night Bus.lumivoxpreset").existsAsFile());
    // Each trashed file gets a .trashinfo with its original path, a space written as %20, and a
    // DeletionDate line.
    const auto info = trash.getChildFile ("info/Night Bus.lumivoxpreset.trashinfo").loadFileAsString();
    EXPECT_TRUE (info.startsWith ("[Trash Info]\nPath=")) << info;
    EXPECT_TRUE (info.contains ("/Night%20Bus.lumivoxpreset\n")) << info;
    EXPECT_TRUE (info.contains ("\nDeletionDate=2")) << info;

    // A second file of the same name gets a name of its own in the trash.
    const auto second = makePreset (folder, "Night Bus");
    ASSERT_TRUE (UserTrash::moveToTrash (second));
    // A second file with the same name gets ".2" before its extension, and so does its info file.
    EXPECT_TRUE (trash.getChildFile ("files/Night Bus.2.lumivoxpreset").existsAsFile());
    EXPECT_TRUE (trash.getChildFile ("info/Night Bus.2.lumivoxpreset.trashinfo").existsAsFile());
   #endif

    // A file that does not exist cannot be trashed, so the call returns false.
    EXPECT_FALSE (UserTrash::moveToTrash (folder.getChildFile ("Never There.lumivoxpreset")));
}
