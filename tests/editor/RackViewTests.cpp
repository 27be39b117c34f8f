/*
 * Checks the editor's effect rack: card placement and widths, where each card puts its controls,
 * choice box texts and inserting or removing effects with their power switches and scrolling. It
 * also covers reordering by dropping onto cards or the order strip, the effect browser, wheel
 * scrolling, modulation rings, accessible titles and undo steps. RackFixture makes a processor,
 * asserts its starting order of drive, filter and shaper, and sizes the editor so the rack
 * viewport is 1000 pixels wide. Tests call editor methods directly and read back the rack
 * manager's order, parameters and component bounds. order() joins the inserted ids with commas so
 * each order check is one string.
 */
#include "editor/cards/EffectCardLayout.h"
#include "editor/panels/FxBrowser.h"
#include "editor/LUMIVOXAudioProcessorEditor.h"
#include "engine/EffectCatalogue.h"
#include "support/MouseEvents.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// A window whose viewport is 1000 pixels wide and whose rack is laid out 180 high.
struct RackFixture : ::testing::Test
{
    LUMIVOXAudioProcessor p;
    // Declared after the processor, so it is destroyed first.
    std::unique_ptr<LUMIVOXAudioProcessorEditor> editor;

    void SetUp() override
    {
        // Every expectation below counts from this starting rack.
        ASSERT_EQ (p.getRackManager().getInsertedFxOrder().joinIntoString (","), "drive,filter,shaper");
        editor = std::make_unique<LUMIVOXAudioProcessorEditor> (p);
        // Gives the 1000-pixel viewport the first test checks.
        editor->setSize (1020, 580);
    }

    juce::String order() const { return p.getRackManager().getInsertedFxOrder().joinIntoString (","); }

    // Builds drag details whose description is "rack:" plus the effect id, with no source
    // component, at x and a fixed y of 20.
    juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& fxId, int x)
    {
        return { juce::var ("rack:" + fxId), nullptr, { x, 20 } };
    }
};
} // namespace

TEST_F (RackFixture, CardsFollowTheInsertedOrderAtTheirTableWidths)
{
    // The widths below are in viewport pixels, so they only hold at this width.
    ASSERT_EQ (editor->rackViewport.getWidth(), 1000);
    auto* drive = editor->cardForFxId ("drive");
    auto* filter = editor->cardForFxId ("filter");
    ASSERT_NE (drive, nullptr);
    ASSERT_NE (filter, nullptr);
    // The shaper is inserted but has no card under this lookup.
    EXPECT_EQ (editor->cardForFxId ("shaper"), nullptr);
    // Cards are laid out at 172 high, the rack's 180 less 8. Drive is 248 wide, then a 5-pixel gap
    // puts filter at 253.
    EXPECT_EQ (drive->getBounds(), juce::Rectangle<int> (0, 0, 248, 172));
    EXPECT_EQ (filter->getBounds(), juce::Rectangle<int> (253, 0, 242, 172));
    // 248 + 5 + 242 = 495 pixels of cards; the content is stretched to the viewport width rather
    // than shrunk to them.
    EXPECT_EQ (editor->rackContent.getWidth(), 1000) << "495 pixels of cards fill at least the viewport";
    EXPECT_FALSE (editor->cardForFxId ("delay")->isVisible());
    EXPECT_FALSE (editor->emptyRackLabel.isVisible());

    const auto& chips = editor->rackOrderStrip.chips;
    ASSERT_EQ (chips.size(), 3u);
    // Chips are 78 wide with 4-pixel gaps, starting at 8: 8, 8 + 82 = 90, 90 + 82 = 172.
    const int chipX[] = { 8, 90, 172 };
    const char* chipText[] = { "DRIVE", "FILTER", "SHAPER" };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (chips[i]->getX(), chipX[i]);
        EXPECT_EQ (chips[i]->getWidth(), 78);
        EXPECT_EQ (RackOrderStrip::chipText (chips[i]->fxId), chipText[i]);
    }

    // A rack 100 high would give cards of 92, but their height is held at the 128 floor.
    editor->layoutFxRack (100);
    EXPECT_EQ (drive->getHeight(), 128) << "cards never get shorter than 136 - 8";

    // With only the shaper left, the empty-rack label shows and the other cards hide.
    ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder ({ "shaper" }, false));
    editor->syncDynamicRackUi();
    EXPECT_TRUE (editor->emptyRackLabel.isVisible());
    EXPECT_FALSE (drive->isVisible());
}

TEST (EffectCardLayout, ControlsSitWhereTheCardPatternsPutThem)
{
    // Drive: two 111-wide knobs 2 pixels apart above a row of two choice boxes starting at y 131.
    const auto drive = EffectCardLayout::compute ("drive", 248, 172);
    ASSERT_EQ (drive.knobs.size(), 2u);
    EXPECT_EQ (drive.knobs[0], juce::Rectangle<int> (12, 36, 111, 94));
    EXPECT_EQ (drive.knobs[1], juce::Rectangle<int> (125, 36, 111, 94));
    ASSERT_EQ (drive.choices.size(), 2u);
    EXPECT_EQ (drive.choices[0], juce::Rectangle<int> (8, 131, 114, 36));
    EXPECT_EQ (drive.choices[1], juce::Rectangle<int> (126, 131, 114, 36));

    const auto granular = EffectCardLayout::compute ("granular", 430, 172);
    ASSERT_EQ (granular.knobs.size(), 5u);
    // Five 82-wide knobs spaced 84 apart from x 6, with the toggle row under them.
    const int x[] = { 6, 90, 174, 258, 342 };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (granular.knobs[i], juce::Rectangle<int> (x[i], 36, 82, 94));
    EXPECT_EQ (granular.toggle, juce::Rectangle<int> (10, 133, 410, 32));

    // Cards without a choice row have taller knobs; every card's controls stay inside it.
    const auto crusher = EffectCardLayout::compute ("crusher", 234, 172);
    // 109 high against drive's 94, because crusher's knobs take the choice row's room.
    EXPECT_EQ (crusher.knobs[0].getHeight(), 109);
    EXPECT_TRUE (crusher.choices.empty());
    for (const char* id : { "filter", "gate", "crusher", "pitch", "formant", "halftime", "stutter", "reverse",
                            "tapestop", "chorus", "delay", "reverb", "width" })
    {
        // Each card is laid out at its catalogue width. The checks are that controls stay inside
        // the card and that neighbouring knobs do not overlap.
        const juce::Rectangle<int> card (0, 0, EffectCatalogue::find (id)->card.width, 172);
        const auto l = EffectCardLayout::compute (id, card.getWidth(), card.getHeight());
        EXPECT_FALSE (l.knobs.empty()) << id;
        for (const auto& r : l.knobs)
            EXPECT_TRUE (card.contains (r)) << id;
        for (const auto& r : l.choices)
            EXPECT_TRUE (card.contains (r)) << id;
        for (size_t i = 1; i < l.knobs.size(); ++i)
            EXPECT_FALSE (l.knobs[i].intersects (l.knobs[i - 1])) << id;
    }
}

TEST_F (RackFixture, ChoiceBoxesShowTheirParametersChoices)
{
    // The parameter's value is the choice index, so value 7 must read as the eighth item, 1/16T.
    setParameter (p, "stutterRate", 7.0f);
    EXPECT_EQ (editor->effectCards.choiceFor ("stutterRate")->comboBox.getText(), "1/16T");
    setParameter (p, "filterType", 2.0f);
    EXPECT_EQ (editor->effectCards.choiceFor ("filterType")->comboBox.getText(), "BAND PASS");
    // The shaper's rate box lives on the shaper card, not among the effect cards.
    EXPECT_EQ (editor->shaperCard.shaperRateChoice.comboBox.getNumItems(), 5);
}

TEST_F (RackFixture, InsertingPowersOnAndScrollsRemovingPowersOffAndKeepsSettings)
{
    setParameter (p, "grainSize", 250.0f);
    // Inserting turns the effect's power parameter on. The grainSize set before the insert is
    // checked later to survive the removal.
    editor->insertFx ("granular");
    EXPECT_EQ (order(), "drive,filter,shaper,granular");
    EXPECT_GT (parameterValue (p, "granularOn"), 0.5f);
    auto* card = editor->cardForFxId ("granular");
    ASSERT_TRUE (card->isVisible());
    // Placed after the first three cards' 495 pixels and the 5-pixel gap.
    EXPECT_EQ (card->getX(), 500);
    EXPECT_EQ (editor->rackContent.getWidth(), 1000);
    EXPECT_EQ (editor->rackViewport.getViewPositionX(), 0) << "nothing to scroll: the card is in view";

    editor->insertFx ("delay");
    editor->insertFx ("chorus");
    // With the content 1526 wide and the viewport 1000, scrolling to the new card at the end
    // reaches the maximum, 526.
    EXPECT_EQ (editor->rackContent.getWidth(), 1526);
    EXPECT_EQ (editor->rackViewport.getViewPositionX(), 526) << "scrolled to the end, where the new card is";

    // Inserting an inserted effect changes nothing but scrolls to its card, 8 pixels inside.
    editor->rackViewport.setViewPosition (0, 0);
    editor->insertFx ("granular");
    EXPECT_EQ (order(), "drive,filter,shaper,granular,delay,chorus");
    // Re-inserting only scrolls, to granular's x of 500 less 8, which is 492.
    EXPECT_EQ (editor->rackViewport.getViewPositionX(), 492);
    editor->insertFx ("shaper");
    // An effect already in the rack and an unknown id are both ignored.
    editor->insertFx ("nonsense");
    EXPECT_EQ (order(), "drive,filter,shaper,granular,delay,chorus");
    editor->removeFxFromRack ("delay");
    editor->removeFxFromRack ("chorus");

    editor->removeFxFromRack ("granular");
    EXPECT_EQ (order(), "drive,filter,shaper");
    EXPECT_LT (parameterValue (p, "granularOn"), 0.5f);
    EXPECT_FALSE (card->isVisible());
    // Removing turns the power off but keeps the effect's other settings.
    EXPECT_FLOAT_EQ (parameterValue (p, "grainSize"), 250.0f);

    editor->removeFxFromRack ("shaper");
    EXPECT_EQ (order(), "drive,filter,shaper") << "the shaper cannot be removed";

    // The card's own remove button goes the same way.
    editor->cardForFxId ("drive")->removeButton.onClick();
    EXPECT_EQ (order(), "filter,shaper");
    EXPECT_LT (parameterValue (p, "driveOn"), 0.5f);
}

TEST_F (RackFixture, DroppingACardOnAnotherMovesItAsOneUndoStep)
{
    p.undoManager.clearUndoHistory();
    // Dropping filter onto drive puts filter in drive's place, as one transaction named "Reorder
    // rack".
    editor->dropFxOnCard ("filter", "drive");
    EXPECT_EQ (order(), "filter,drive,shaper");
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Reorder rack");
    EXPECT_EQ (editor->rackOrderStrip.order.joinIntoString (","), "filter,drive,shaper");
    EXPECT_EQ (editor->cardForFxId ("filter")->getX(), 0);

    // Only inserted effects can be dropped; delay is not in the rack.
    editor->dropFxOnCard ("delay", "drive");
    EXPECT_EQ (order(), "filter,drive,shaper") << "a card that is not inserted changes nothing";

    editor->undo();
    EXPECT_EQ (order(), "drive,filter,shaper");
    EXPECT_EQ (editor->cardForFxId ("drive")->getX(), 0);

    // The card's own drop target calls the same action with its id.
    editor->cardForFxId ("drive")->itemDropped (dragOf ("shaper", 10));
    EXPECT_EQ (order(), "shaper,drive,filter");
}

TEST_F (RackFixture, StripDropsAtTheChipUnderTheMouse)
{
    auto& strip = editor->rackOrderStrip;
    // Over the left half of the DRIVE chip (8 to 86): the marker sits at DRIVE's left edge.
    strip.itemDragMove (dragOf ("filter", 20));
    EXPECT_EQ (strip.dropIndex, 0);
    strip.itemDropped (dragOf ("filter", 20));
    // A drop resets the marker to -1, meaning no marker.
    EXPECT_EQ (strip.dropIndex, -1);
    EXPECT_EQ (order(), "filter,drive,shaper");

    // Anywhere right of the last chip's centre means the last place.
    strip.itemDropped (dragOf ("filter", 900));
    EXPECT_EQ (order(), "drive,shaper,filter");

    strip.itemDropped (dragOf ("delay", 20));
    // After the previous drop, filter's chip spans 172 to 250. x 240 is past its centre, which
    // means the last place, where filter already is.
    strip.itemDropped (dragOf ("filter", 240));
    EXPECT_EQ (order(), "drive,shaper,filter") << "unknown ids and drops on their own place change nothing";

    // Only descriptions with the "rack:" prefix are accepted.
    EXPECT_TRUE (strip.isInterestedInDragSource (dragOf ("drive", 0)));
    EXPECT_FALSE (strip.isInterestedInDragSource ({ juce::var ("file:drive"), nullptr, {} }));

    const auto before = strip.order;
    strip.setOrder ({});
    EXPECT_EQ (strip.order, before) << "an empty list keeps the chips";
}

TEST_F (RackFixture, EffectBrowserDisablesInsertedEffectsAndInserts)
{
    juce::StringArray inserted;
    // The browser takes a test for whether an id is inserted and a callback for inserting; here
    // the callback only records the id.
    FxBrowser browser ([this] (const juce::String& id) { return p.getRackManager().getInsertedFxOrder().contains (id); },
                       [&inserted] (const juce::String& id) { inserted.add (id); });
    EXPECT_EQ (browser.getWidth(), 480);
    EXPECT_EQ (browser.getHeight(), 354);
    // One button per effect, 15 in all.
    ASSERT_EQ (browser.buttons.size(), 15u);
    auto* drive = browser.buttonFor ("drive");
    // Effects already in the rack are disabled and their tooltip says why.
    EXPECT_FALSE (drive->isEnabled());
    EXPECT_EQ (drive->getTooltip(), "Already inserted");
    auto* chorus = browser.buttonFor ("chorus");
    EXPECT_TRUE (chorus->isEnabled());
    EXPECT_EQ (chorus->getTooltip(), "Insert Chorus / Flanger");
    EXPECT_EQ (chorus->getBounds(), juce::Rectangle<int> (12, 302, 223, 30));
    // Clicking an enabled effect passes its id to the insert callback.
    chorus->onClick();
    EXPECT_EQ (inserted.joinIntoString (","), "chorus");
}

TEST_F (RackFixture, VerticalWheelOverAKnobScrollsTheRackSideways)
{
    // Four more effects make the content wider than the viewport, so there is room to scroll
    // sideways.
    for (const char* id : { "delay", "reverb", "granular", "chorus" })
        editor->insertFx (id);
    editor->rackViewport.setViewPosition (0, 0);
    auto& knob = editor->effectCards.knobFor ("drive")->slider;
    const double before = knob.getValue();
    // A vertical wheel movement over a knob scrolls the rack horizontally instead of turning the
    // knob.
    knob.mouseWheelMove (mouseEventAt (knob, 10, 10), wheel (0.0f, -0.5f));
    EXPECT_GT (editor->rackViewport.getViewPositionX(), 0);
    EXPECT_EQ (editor->rackViewport.getViewPositionY(), 0);
    EXPECT_EQ (knob.getValue(), before) << "the knob ignores the wheel";
}

TEST_F (RackFixture, ModulationRingsFollowTheirRoutesDestinations)
{
    // The knob of every destination, as the destination list names them.
    const char* knobParameters[34] = { nullptr,
        "drive", "driveMix", "cutoff", "resonance", "filterMix", "gateDepth", "gateMix", "bits", "downsample",
        "crushMix", "pitchSemitones", "pitchMix", "halfTimeMix", "grainSize", "grainDensity", "grainSpray",
        "grainPitch", "grainMix", "delayMs", "feedback", "delayMix", "reverbSize", "reverbMix", "width", "widthMix",
        "shaperDepth", "shaperMix", "stutterMix", "reverseMix", "tapeStopMix", "formantShift", "chorusDepth",
        "chorusMix" };
    // Effect-card knobs paired with their parameter ids; the shaper card's two knobs are added
    // separately.
    auto knobs = editor->effectCards.allKnobs();
    knobs.emplace_back (&editor->shaperCard.shaperDepthKnob, "shaperDepth");
    knobs.emplace_back (&editor->shaperCard.shaperMixKnob, "shaperMix");
    // Destination 0 means no destination, so the check runs from 1. Each destination must map to
    // the knob of the parameter at that index.
    for (int d = 1; d < 34; ++d)
    {
        Knob* expected = nullptr;
        for (const auto& [knob, id] : knobs)
            if (juce::String (id) == knobParameters[d])
                expected = knob;
        EXPECT_EQ (editor->knobForDestination (d), expected) << d;
        EXPECT_NE (expected, nullptr) << d;
    }

    const auto allRingsOff = [&]
    {
        for (const auto& [knob, id] : knobs)
            if (knob->modulationAmount != 0.0f)
                return false;
        return true;
    };

    setParameter (p, "modSource0", 1.0f);
    setParameter (p, "modDestination0", 20.0f);
    // Depth is a percentage; -40 shows as a ring amount of -0.4 on destination 20, the feedback
    // knob.
    setParameter (p, "modDepth0", -40.0f);
    editor->syncModulationIndicators();
    EXPECT_FLOAT_EQ (editor->effectCards.knobFor ("feedback")->modulationAmount, -0.4f);

    // Moving the route to destination 23 clears feedback's ring and sets reverbMix's.
    setParameter (p, "modDestination0", 23.0f);
    editor->syncModulationIndicators();
    EXPECT_FLOAT_EQ (editor->effectCards.knobFor ("feedback")->modulationAmount, 0.0f);
    EXPECT_FLOAT_EQ (editor->effectCards.knobFor ("reverbMix")->modulationAmount, -0.4f);

    // Disabled, source OFF and destination OFF each silence the route.
    setParameter (p, "modEnabled1", 0.0f);
    editor->syncModulationIndicators();
    EXPECT_TRUE (allRingsOff());
    setParameter (p, "modEnabled1", 1.0f);
    setParameter (p, "modSource0", 0.0f);
    editor->syncModulationIndicators();
    EXPECT_TRUE (allRingsOff());
    setParameter (p, "modSource0", 2.0f);
    setParameter (p, "modDestination0", 0.0f);
    editor->syncModulationIndicators();
    EXPECT_TRUE (allRingsOff());

    // Two routes on one knob add up and clamp at a full ring.
    for (const char* route : { "0", "1" })
    {
        setParameter (p, juce::String ("modSource") + route, 3.0f);
        setParameter (p, juce::String ("modDestination") + route, 3.0f);
    }
    setParameter (p, "modDepth0", 60.0f);
    setParameter (p, "modDepth1", 70.0f);
    editor->syncModulationIndicators();
    EXPECT_FLOAT_EQ (editor->effectCards.knobFor ("cutoff")->modulationAmount, 1.0f);
}

TEST_F (RackFixture, ControlsHaveAccessibleTitlesNamingTheirCard)
{
    EXPECT_EQ (editor->effectCards.knobFor ("filterMix")->slider.getTitle(), "FILTER MIX");
    EXPECT_EQ (editor->effectCards.knobFor ("drive")->slider.getTitle(), "DRIVE");
    EXPECT_EQ (editor->effectCards.choiceFor ("driveType")->comboBox.getTitle(), "DRIVE TYPE");
    EXPECT_EQ (editor->effectCards.toggleFor ("grainFreeze")->getTitle(), "FREEZE GRANULAR");
    EXPECT_EQ (editor->effectCards.cardForFxId ("reverb")->powerButton.getTitle(), "REVERB power");
    EXPECT_EQ (editor->effectCards.cardForFxId ("delay")->removeButton.getTitle(), "Remove DELAY");
    EXPECT_EQ (editor->macroCard.macroCrushKnob.slider.getTitle(), "MACROS CRUSH");

    // Every control of the window carries a title.
    std::function<void (juce::Component&)> check = [&] (juce::Component& c)
    {
        if (dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::Button*> (&c) != nullptr
            || dynamic_cast<juce::ComboBox*> (&c) != nullptr)
        {
            const bool named = c.getTitle().isNotEmpty()
                               || (dynamic_cast<juce::Button*> (&c) != nullptr
                                   && dynamic_cast<juce::Button&> (c).getButtonText().isNotEmpty());
            EXPECT_TRUE (named) << c.getParentComponent()->getTitle() << " / " << c.getName();
        }
        for (auto* child : c.getChildren())
            check (*child);
    };
    check (*editor);
}

TEST_F (RackFixture, InsertAndRemoveAreOneUndoStepEachAfterEarlierEdits)
{
    // Copying the tree first commits any pending changes, so clearing leaves an empty history.
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();
    // The cutoff change is made after the copy, so it has not reached the tree when the insert
    // begins.
    setParameter (p, "cutoff", 800.0f); // not yet copied into the tree when the insert starts
    editor->insertFx ("reverb");
    // The top of the history is the insert alone, named with the effect's id.
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Insert reverb");

    editor->undoButton.onClick();
    EXPECT_EQ (order(), "drive,filter,shaper");
    EXPECT_LT (parameterValue (p, "reverbOn"), 0.5f);
    EXPECT_FALSE (editor->cardForFxId ("reverb")->isVisible());
    // Undo takes back only the insert and its power switch; the earlier cutoff edit stays as a
    // separate step.
    EXPECT_FLOAT_EQ (parameterValue (p, "cutoff"), 800.0f) << "the earlier edit is a step of its own";

    editor->redoButton.onClick();
    EXPECT_EQ (order(), "drive,filter,shaper,reverb");
    EXPECT_GT (parameterValue (p, "reverbOn"), 0.5f);

    // A removal followed by undo brings the card back visible in its old place at the end.
    editor->removeFxFromRack ("reverb");
    editor->undo();
    EXPECT_EQ (order(), "drive,filter,shaper,reverb");
    EXPECT_TRUE (editor->cardForFxId ("reverb")->isVisible());
}
