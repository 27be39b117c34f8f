/*
 * Tests PresetLibrary used directly on a processor. One test checks that each kind of failed load
 * returns its own message and leaves both the parameter state and the edited flag alone. The other
 * saves a user preset, loads it back over a factory preset, and checks the state's preset key and
 * name, the empty undo history, and where the refreshed list and its filters put the file.
 */
#include "engine/LUMIVOXAudioProcessor.h"
#include "engine/state/StateProperties.h"
#include "presets/FactoryLibrary.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"
#include "presets/UserPresetFolders.h"
#include "support/TestHelpers.h"

using namespace testing_support;

// The library without its panel, as the renderer and the host's programs use it.
TEST (PresetLibrary, AFailedLoadLeavesTheSoundAndItsIdentity)
{
    LUMIVOXAudioProcessor p;
    PresetLibrary library (p);
    ASSERT_TRUE (library.loadFactory (FactoryLibrary::indexOf ("STARFALL")).wasOk());
    setParameter (p, "cutoff", 321.0f);
    // The whole state as XML text is the yardstick here: any write made by a failing load would
    // change it.
    const auto before = p.apvts.copyState().toXmlString();

    const auto folder = juce::File::createTempFile ("library");
    ASSERT_TRUE (folder.createDirectory());
    const auto broken = folder.getChildFile ("Broken.lumivoxpreset");
    broken.replaceWithText ("<nope");
    const struct
    {
        juce::Result result;
        juce::String message;
    } failures[] = {
        { library.loadFile (broken), PresetFile::invalidXmlMessage },
        { library.loadFile (folder.getChildFile ("Gone.lumivoxpreset")), PresetFile::missingMessage },
        { library.loadFactory (FactoryLibrary::numPresets()), "There is no such factory preset." },
        { library.load (0), "There is no such preset." }, // not listed until refreshed
    };
    for (const auto& f : failures)
    {
        EXPECT_TRUE (f.result.failed());
        EXPECT_EQ (f.result.getErrorMessage(), f.message);
    }
    EXPECT_EQ (p.apvts.copyState().toXmlString(), before);
    // The cutoff change after the factory load marked the sound edited, and no failed load may
    // clear that mark.
    EXPECT_TRUE (library.isEdited());
    folder.deleteRecursively();
}

TEST (PresetLibrary, AFileLoadsAsTheBrowserListsIt)
{
    LUMIVOXAudioProcessor p;
    PresetLibrary library (p);
    setParameter (p, "cutoff", 777.0f);
    ASSERT_TRUE (library.save ("Night Bus", "", false).wasOk());
    const auto file = UserPresetFolders::top().getChildFile ("Night Bus.lumivoxpreset");

    // Loading a factory preset first means the file load below must replace both the cutoff and
    // the preset identity.
    ASSERT_TRUE (library.loadFactory (0).wasOk());
    ASSERT_TRUE (library.loadFile (file).wasOk());
    EXPECT_FLOAT_EQ (parameterValue (p, "cutoff"), 777.0f);
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::presetKey).toString(), file.getFullPathName());
    EXPECT_EQ (p.apvts.state.getProperty (StateProperty::presetName).toString(), "Night Bus");
    EXPECT_FALSE (library.isEdited());
    EXPECT_FALSE (p.undoManager.canUndo());

    // Saving alone does not list the file. After refresh, user presets follow the factory ones, so
    // the current index is at least the factory count.
    library.refresh();
    const int current = library.currentIndex();
    ASSERT_GE (current, FactoryLibrary::numPresets());
    EXPECT_EQ (library.presets()[current].file, file);
    // The search text matches regardless of case: "night bus" finds "Night Bus" under the user
    // filter, and the factory filter leaves it out.
    EXPECT_EQ (library.filter (PresetLibrary::Shown::user, {}, "night bus").size(), 1);
    EXPECT_EQ (library.filter (PresetLibrary::Shown::factory, {}, "night bus").size(), 0);
    UserPresetFolders::top().deleteRecursively();
}
