/*
 * Drives the desktop editor through key presses alone and checks that each key reaches the same
 * action the mouse would. The actions covered are knob steps, switches and buttons, panels that
 * hold and return the focus, inserting, moving and removing effects, drawing the shaper curve,
 * searching and loading presets, the shortcut table and the focus ring. Each test opens a named
 * preset, puts the focus in place with grabKeyboardFocus or tabTo, and sends keys with press(). It
 * then reads back parameters, the rack order, the focused component and the last screen-reader
 * announcement. Value edits become undo steps only once settle() copies the tree, so tests that
 * count steps call it after each changing key.
 */
#include "editor/DesktopEditor.h"
#include "support/MouseEvents.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
using Key = juce::KeyPress;
// Modifier sets passed as key()'s second argument. The command modifier is JUCE's Ctrl on Windows
// and Linux and Cmd on macOS.
const auto none = juce::ModifierKeys();
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);

// Builds a press with no text character, which is enough for navigation keys and shortcuts. Typed
// text is built as Key (c, none, c) instead, so text editors receive the character.
Key key (int code, juce::ModifierKeys mods = none) { return Key (code, mods, 0); }

struct KeyboardEditor : DesktopEditor
{
    // Lands what the last key changed in the undo history now, as the tree's timer would.
    void settle() { p.apvts.copyState(); }

    // Undoes everything the history holds and returns how many steps that took. The cap of 100
    // ends the loop even if canUndo never turns false. The history is left fully undone, so it
    // belongs at the end of a test.
    int undoSteps()
    {
        int steps = 0;
        while (p.undoManager.canUndo() && steps < 100)
        {
            p.undoManager.undo();
            ++steps;
        }
        return steps;
    }

    // Dereferences knobFor's result without a check, so the id must name a parameter that has a
    // knob on an effect card.
    juce::Slider& knob (const char* id) { return editor->effectCards.knobFor (id)->slider; }
};
} // namespace

// Every key a knob takes moves it as a mouse would, each press one undo step.
TEST_F (KeyboardEditor, KnobsStepFromTheKeyboardEachPressOneUndoStep)
{
    open ("NEON ORBIT");
    auto& cutoff = knob ("cutoff");
    cutoff.grabKeyboardFocus();
    // Cleared after opening and focusing, so only the key presses below land in the history and
    // undoSteps can be compared with the number of cases.
    p.undoManager.clearUndoHistory();
    // Position along the slider's travel from 0 to 1, so the expectations hold whatever the
    // cutoff's range and skew.
    const auto proportion = [&cutoff] { return cutoff.valueToProportionOfLength (cutoff.getValue()); };

    struct Case
    {
        Key key;
        double expected; // the proportion of the travel after it, or -1 for "the default"
    };
    // The cases are cumulative: Up adds 0.01, Shift+Right a further 0.001 and Page Down takes 0.1
    // off. End and Home go to the ends and Delete goes to the default. From a start of 0.5 that
    // reads 0.51, 0.511, 0.411, 1.0, 0.0.
    const double start = proportion();
    const Case cases[] = {
        { key (Key::upKey), start + 0.01 },       { key (Key::rightKey, shift), start + 0.011 },
        { key (Key::pageDownKey), start - 0.089 }, { key (Key::endKey), 1.0 },
        { key (Key::homeKey), 0.0 },               { key (Key::deleteKey), -1.0 },
    };
    for (const auto& c : cases)
    {
        // press returns whether the key was consumed; each of these must be taken by the knob.
        EXPECT_TRUE (press (c.key)) << c.key.getTextDescription();
        // Commits this key's change to the tree before the next one, so each key becomes its own
        // undo transaction rather than merging with the next.
        settle();
        // The -1 sentinel marks Delete. That case compares in parameter units against the default
        // converted from its normalised value, within 1.
        if (c.expected >= 0.0)
            EXPECT_NEAR (proportion(), c.expected, 1.0e-3) << c.key.getTextDescription();
        else
            EXPECT_NEAR (cutoff.getValue(), p.apvts.getParameter ("cutoff")->convertFrom0to1 (
                                               p.apvts.getParameter ("cutoff")->getDefaultValue()), 1.0)
                << "Delete sets the default";
        // The parameter must track the slider after every key, not only after the final one.
        EXPECT_NEAR (parameterValue (p, "cutoff"), cutoff.getValue(), 1.0) << "the parameter follows";
    }
    // Six keys give six steps; if two keys merged into one transaction the count would be lower.
    EXPECT_EQ (undoSteps(), (int) std::size (cases)) << "one undo step per key";
    EXPECT_NEAR (proportion(), start, 1.0e-6) << "and undoing them all comes back";

    // Enter opens the value for typing.
    press (key (Key::returnKey));
    // Return moves the focus off the knob into a text editor for typing the value.
    EXPECT_NE (dynamic_cast<juce::TextEditor*> (focused()), nullptr);
}

TEST_F (KeyboardEditor, SpaceFlipsSwitchesAndEnterPressesButtons)
{
    open ("NEON ORBIT");
    auto* power = &editor->cardForFxId ("delay")->powerButton;
    // NEON ORBIT has the delay powered on, so the first Space turns delayOn off and the second
    // turns it back on.
    ASSERT_TRUE (power->getToggleState());
    power->grabKeyboardFocus();
    EXPECT_TRUE (press (key (Key::spaceKey)));
    EXPECT_EQ (parameterValue (p, "delayOn"), 0.0f);
    press (key (Key::spaceKey));
    EXPECT_EQ (parameterValue (p, "delayOn"), 1.0f);

    editor->presetNameButton.grabKeyboardFocus();
    // press returning false means the editor left Space unconsumed on a plain button.
    EXPECT_FALSE (press (key (Key::spaceKey))) << "Space on a plain button is left to the host";
    press (key (Key::returnKey));
    EXPECT_TRUE (editor->presetBrowser.isVisible()) << "Enter presses it";
}

// Each panel, opened from the keyboard, has the focus; Escape closes it and gives the focus
// back to the button that opened it.
TEST_F (KeyboardEditor, PanelsTakeTheFocusAndEscapeGivesItBack)
{
    open ("NEON ORBIT");
    // Each of the four buttons opens its panel from the keyboard; the same checks run for each.
    for (auto* button : { &editor->presetNameButton, &editor->menuButton, &editor->modButton, &editor->addFxButton })
    {
        // Reaching the button by Tab, not grabKeyboardFocus, is what makes the panel count as
        // opened from the keyboard.
        ASSERT_TRUE (tabTo (*button));
        press (key (Key::returnKey));
        // Null when no panel is shown.
        auto* panel = editor->openPanel();
        ASSERT_NE (panel, nullptr) << button->getTitle();
        EXPECT_TRUE (panel->isParentOf (focused())) << button->getTitle() << ": the focus is in the panel";
        // Five Tabs would leave a panel with fewer stops if the focus were not kept inside it.
        for (int i = 0; i < 5; ++i)
            press (key (Key::tabKey));
        EXPECT_TRUE (panel->isParentOf (focused())) << button->getTitle() << ": Tab stays in it";
        EXPECT_TRUE (press (key (Key::escapeKey)));
        EXPECT_EQ (editor->openPanel(), nullptr) << button->getTitle();
        // Escape must hand the focus back to the exact button that opened the panel, not merely
        // close the panel.
        EXPECT_EQ (focused(), button) << button->getTitle() << ": the focus is back";
    }
}

TEST_F (KeyboardEditor, TheEffectBrowserInsertsWithArrowsAndEnter)
{
    open ("INIT");
    ASSERT_TRUE (tabTo (editor->addFxButton));
    press (key (Key::returnKey));
    // The focus starts on a button inside the browser; Right must move it to a different button.
    auto* first = dynamic_cast<juce::Button*> (focused());
    ASSERT_NE (first, nullptr);
    press (key (Key::rightKey));
    auto* second = dynamic_cast<juce::Button*> (focused());
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first, second);
    // The button's component ID is the effect id that Return should insert.
    const auto id = second->getComponentID();
    press (key (Key::returnKey));
    EXPECT_TRUE (p.getRackManager().getInsertedFxOrder().contains (id)) << id;
    EXPECT_EQ (editor->openPanel(), nullptr);
    // After inserting, the browser closes and the focus returns to "+ FX".
    EXPECT_EQ (focused(), &editor->addFxButton);
    EXPECT_TRUE (editor->lastAnnouncement.contains ("inserted")) << editor->lastAnnouncement;
}

// The effect the focus is in moves along the rack and leaves it by the keyboard, told to a
// screen reader, each an undo step.
TEST_F (KeyboardEditor, TheFocusedEffectMovesAndGoes)
{
    open ("NEON ORBIT");
    // The moves below depend on this starting order, with delay in place 3 of 4.
    ASSERT_EQ (p.getRackManager().getInsertedFxOrder(), juce::StringArray ({ "filter", "shaper", "delay", "width" }));
    // Focus on a control inside the delay card makes delay the focused effect that the Alt
    // shortcuts act on.
    knob ("delayMix").grabKeyboardFocus();
    p.undoManager.clearUndoHistory();

    // Alt+Left moves delay from place 3 to place 2; the announcement uses 1-based places.
    EXPECT_TRUE (press (key (Key::leftKey, alt)));
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder(), juce::StringArray ({ "filter", "delay", "shaper", "width" }));
    EXPECT_EQ (focused(), &knob ("delayMix")) << "the focus goes with it";
    EXPECT_EQ (editor->lastAnnouncement, "DELAY moved to place 2 of 4");
    press (key (Key::leftKey, alt));
    // The second press puts delay at the front; the third finds it there and changes nothing.
    press (key (Key::leftKey, alt)); // at the front already
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder()[0], "delay");
    press (key (Key::rightKey, alt));
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder()[1], "delay");

    // Alt+Delete removes the focused effect; the focus then moves into another card.
    press (key (Key::deleteKey, alt));
    EXPECT_FALSE (p.getRackManager().getInsertedFxOrder().contains ("delay"));
    EXPECT_EQ (editor->lastAnnouncement, "DELAY removed");
    EXPECT_NE (editor->focusedEffectCard(), nullptr) << "the focus goes on to the next effect";
    // Ctrl+Z restores the removed effect and announces the undo.
    EXPECT_TRUE (press (key ('z', ctrl)));
    EXPECT_TRUE (p.getRackManager().getInsertedFxOrder().contains ("delay"));
    EXPECT_TRUE (editor->lastAnnouncement.startsWith ("Undo")) << editor->lastAnnouncement;
}

// The order strip's chips are Tab stops: Alt+arrows move the effect, Enter goes to its card.
TEST_F (KeyboardEditor, TheOrderStripMovesEffectsAndLeadsToTheirCards)
{
    open ("NEON ORBIT");
    ASSERT_TRUE (tabTo (*editor->rackOrderStrip.chipFor ("delay")));
    // The chip's title carries the effect's place, so it has to change whenever the order does.
    EXPECT_EQ (focused()->getTitle(), "DELAY, place 3 of 4");
    press (key (Key::rightKey, alt));
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder(), juce::StringArray ({ "filter", "shaper", "width", "delay" }));
    // After Alt+Right moves delay to the end, the chip rebuilt in its new place still has the
    // focus and its title reads place 4 of 4.
    EXPECT_EQ (focused(), editor->rackOrderStrip.chipFor ("delay")) << "the chip keeps the focus in its new place";
    EXPECT_EQ (focused()->getTitle(), "DELAY, place 4 of 4");
    press (key (Key::returnKey));
    // Return on a chip moves the focus into that effect's card.
    EXPECT_EQ (editor->focusedEffectCard(), editor->cardForFxId ("delay"));
}

TEST_F (KeyboardEditor, TheShaperCurveIsDrawnWithTheKeys)
{
    open ("INIT");
    auto& curve = editor->shaperCard.shaperEditor;
    curve.grabKeyboardFocus();
    ASSERT_EQ (focused(), &curve);
    p.undoManager.clearUndoHistory();
    // Indexes are zero based, so level (3) is the fourth point of the curve.
    const auto level = [this] (int i) { return parameterValue (p, Param::shaperPoints[i]); };
    const float before = level (3);

    // Three Rights move the selection from the first point to the fourth; Down then lowers that
    // point by an eighth.
    for (int i = 0; i < 3; ++i)
        press (key (Key::rightKey));
    press (key (Key::downKey));
    settle();
    EXPECT_NEAR (level (3), before - 0.125f, 1.0e-4);
    // Shift+Down lowers by a sixty-fourth, 0.015625. The looser tolerance allows for the
    // parameter's own step rounding the result.
    press (key (Key::downKey, shift));
    settle();
    EXPECT_NEAR (level (3), before - 0.125f - 0.015625f, 1.0e-3) << "the level's own step rounds it";
    // Delete sets the selected point's level to 0.
    press (key (Key::deleteKey));
    settle();
    EXPECT_EQ (level (3), 0.0f);
    // End selects point 16; after Down and Return its level reads 1.0.
    press (key (Key::endKey));
    press (key (Key::downKey));
    press (key (Key::returnKey));
    settle();
    EXPECT_EQ (level (15), 1.0f);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Edit shaper");
    // The accessible value names the selected point 1-based and its level as a percentage.
    EXPECT_EQ (curve.getAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(), "Point 16 of 16: 100 %");
    int steps = 0;
    while (p.undoManager.canUndo() && steps < 10)
    {
        p.undoManager.undo();
        ++steps;
    }
    // Down, Shift+Down, Delete, Down and Return changed levels, giving five steps; the Rights and
    // End only moved the selection.
    EXPECT_EQ (steps, 5) << "each key that changed a level is a step";
    EXPECT_NEAR (level (3), before, 1.0e-4);
}

TEST_F (KeyboardEditor, ThePresetLibraryIsSearchedLoadedAndStarredFromTheKeyboard)
{
    open ("INIT");
    // Ctrl+P opens the preset browser.
    press (key ('p', ctrl));
    ASSERT_TRUE (editor->presetBrowser.isVisible());
    auto& browser = editor->presetBrowser;
    browser.searchEditor.grabKeyboardFocus();
    // Each character is sent with its text so the search editor filters the list as it types.
    for (const auto c : juce::String ("NEON"))
        press (Key (c, none, c));
    ASSERT_GE (browser.visibleRows.size(), 1);
    browser.presetList.grabKeyboardFocus();
    press (key (Key::downKey));
    const int row = browser.presetList.getSelectedRow();
    ASSERT_GE (row, 0);
    // visibleRows maps a row of the filtered list to an index into the library's presets.
    const auto name = browser.library.presets()[browser.visibleRows[row]].name;
    EXPECT_TRUE (browser.getNameForRow (row).startsWith (name)) << "the row reads as its preset";
    // Return on the selected row loads that preset and announces it.
    press (key (Key::returnKey));
    EXPECT_EQ (p.apvts.state.getProperty ("presetName").toString(), name);
    EXPECT_EQ (editor->lastAnnouncement, "Preset " + name);
    const bool wasFavourite = browser.library.isFavourite (browser.library.presets()[browser.visibleRows[row]]);
    // Ctrl+D flips the favourite mark of the selected row's preset, whichever state it started in.
    EXPECT_TRUE (press (key ('d', ctrl)));
    EXPECT_NE (browser.library.isFavourite (browser.library.presets()[browser.visibleRows[row]]), wasFavourite);
}

// Each shortcut of the table does what the table says.
TEST_F (KeyboardEditor, EveryShortcutReachesItsAction)
{
    open ("NEON ORBIT");
    // The whole tree as XML, so any parameter change shows as a different string.
    const auto state = [this] { return p.apvts.copyState().toXmlString(); };

    // Ctrl+2 selects sound B, slot index 1; Ctrl+1 goes back to slot 0.
    press (key ('2', ctrl));
    EXPECT_EQ (p.getActiveABSlot(), 1);
    EXPECT_EQ (editor->lastAnnouncement, "Sound B");
    press (key ('1', ctrl));
    EXPECT_EQ (p.getActiveABSlot(), 0);

    const auto before = state();
    press (key ('r', ctrl));
    EXPECT_NE (state(), before) << "Ctrl+R randomizes";

    // Each shortcut must open its own panel. Escape closes it before the next shortcut, so
    // openPanel never sees two at once.
    for (const auto& [k, panel] : { std::pair { key ('p', ctrl), (juce::Component*) &editor->presetBrowser },
                                    { key ('m', ctrl), &editor->modulationPanel },
                                    { key (Key::F10Key), &editor->menuPanel } })
    {
        press (k);
        EXPECT_EQ (editor->openPanel(), panel) << k.getTextDescription();
        press (key (Key::escapeKey));
    }
    press (key ('e', ctrl));
    // The effect browser is shown inside a CallOutBox, so the panel is checked by type.
    EXPECT_NE (dynamic_cast<juce::CallOutBox*> (editor->openPanel()), nullptr) << "Ctrl+E opens the effect browser";
    press (key (Key::escapeKey));
    EXPECT_EQ (editor->openPanel(), nullptr);

    const auto name = [this] { return p.apvts.state.getProperty ("presetName").toString(); };
    const auto first = name();
    // Ctrl+Right steps to another preset and Ctrl+Left back to the first.
    press (key (Key::rightKey, ctrl));
    EXPECT_NE (name(), first);
    press (key (Key::leftKey, ctrl));
    EXPECT_EQ (name(), first);

    const int zoom = editor->zoom.percent();
    // Ctrl+= zooms in and Ctrl+0 resets the zoom to 100 %.
    press (key ('=', ctrl));
    EXPECT_GT (editor->zoom.percent(), zoom);
    press (key ('0', ctrl));
    EXPECT_EQ (editor->zoom.percent(), 100);
}

// The walkthrough a person does with the mouse (tools/walkthrough), by key presses alone:
// insert an effect, move it to the front, draw a shaper point, assign a route, undo twice,
// save a user preset and load it again.
TEST_F (KeyboardEditor, TheWalkthroughByKeysAlone)
{
    open ("INIT");
    // Sends each character with its text so text editors and search boxes receive it.
    const auto type = [this] (const juce::String& text)
    {
        for (const auto c : text)
            press (Key (c, none, c));
    };
    const auto level = [this] (int i) { return parameterValue (p, Param::shaperPoints[i]); };
    const auto order = [this] { return p.getRackManager().getInsertedFxOrder(); };

    // "+ FX", then Reverb: arrows to it, Enter.
    ASSERT_TRUE (tabTo (editor->addFxButton));
    press (key (Key::returnKey));
    // Up to 20 Rights to find the reverb button; the assertion after the loop stops the test if it
    // was never reached.
    for (int i = 0; i < 20 && focused()->getComponentID() != "reverb"; ++i)
        press (key (Key::rightKey));
    ASSERT_EQ (focused()->getComponentID(), "reverb");
    press (key (Key::returnKey));
    // A new effect goes in at the end of the rack.
    ASSERT_EQ (order()[order().size() - 1], "reverb");

    // To the front: into its card, Alt+Left until it is there.
    ASSERT_TRUE (tabTo (editor->cardForFxId ("reverb")->removeButton));
    // As many Alt+Lefts as there are effects, enough to bring reverb from last place to the front;
    // presses once it is there do nothing.
    for (int i = 0; i < order().size(); ++i)
        press (key (Key::leftKey, alt));
    ASSERT_EQ (order()[0], "reverb");

    // Point 3 of the shaper curve, an eighth down.
    const float point3 = level (2);
    ASSERT_TRUE (tabTo (editor->shaperCard.shaperEditor));
    press (key (Key::rightKey));
    press (key (Key::rightKey));
    press (key (Key::downKey));
    settle();
    EXPECT_NEAR (level (2), point3 - 0.125f, 1.0e-3);

    // Route 1 in the matrix: the next source, the destination three items on, some depth.
    press (key ('m', ctrl));
    auto& route = editor->modulationPanel.routes[0];
    ASSERT_TRUE (tabTo (route.sourceBox));
    // Each matrix change is settled on its own, so the two undos below take exactly the depth and
    // the last destination step.
    press (key (Key::downKey));
    settle();
    ASSERT_TRUE (tabTo (route.destinationBox));
    for (int i = 0; i < 3; ++i)
    {
        press (key (Key::downKey));
        settle();
    }
    ASSERT_TRUE (tabTo (route.depthSlider));
    // Page Up on the depth slider gives the route a non-zero depth.
    press (key (Key::pageUpKey));
    settle();
    EXPECT_EQ (parameterValue (p, Param::modSources[0]), 1.0f);
    EXPECT_GT (parameterValue (p, Param::modDepths[0]), 0.0f);
    press (key (Key::escapeKey));
    ASSERT_EQ (editor->openPanel(), nullptr);

    // Undo twice: the depth and the last destination step go; the source stays.
    const float destination = parameterValue (p, Param::modDestinations[0]);
    press (key ('z', ctrl));
    press (key ('z', ctrl));
    EXPECT_EQ (parameterValue (p, Param::modDepths[0]), 0.0f);
    // The second undo takes back one destination step, one item lower.
    EXPECT_EQ (parameterValue (p, Param::modDestinations[0]), destination - 1.0f);
    EXPECT_EQ (parameterValue (p, Param::modSources[0]), 1.0f);

    // Saved as "Walkthrough One"; another preset; found and loaded again.
    press (key ('p', ctrl));
    auto& browser = editor->presetBrowser;
    ASSERT_TRUE (tabTo (browser.nameEditor));
    // Ctrl+A selects the existing name so that typing replaces it.
    press (key ('a', ctrl));
    type ("Walkthrough One");
    ASSERT_TRUE (tabTo (browser.saveAsButton));
    press (key (Key::returnKey));
    press (key (Key::escapeKey));
    // With the browser closed, Ctrl+Left loads another preset, so the reload below is a real
    // change.
    press (key (Key::leftKey, ctrl));
    EXPECT_NE (p.apvts.state.getProperty ("presetName").toString(), "Walkthrough One");
    press (key ('p', ctrl));
    ASSERT_TRUE (tabTo (browser.searchEditor));
    type ("Walkthrough");
    ASSERT_TRUE (tabTo (browser.presetList));
    // Home selects the first row of the list filtered by "Walkthrough".
    press (key (Key::homeKey));
    press (key (Key::returnKey));
    press (key (Key::escapeKey));

    // The reloaded preset brings back everything saved with it: the rack order, the shaper point,
    // the source and the zero depth left by the undo.
    EXPECT_EQ (p.apvts.state.getProperty ("presetName").toString(), "Walkthrough One");
    EXPECT_EQ (order()[0], "reverb");
    EXPECT_NEAR (level (2), point3 - 0.125f, 1.0e-3);
    EXPECT_EQ (parameterValue (p, Param::modSources[0]), 1.0f);
    EXPECT_EQ (parameterValue (p, Param::modDepths[0]), 0.0f);
    EXPECT_EQ (editor->openPanel(), nullptr);
}

// The ring shows where the focus is once the keyboard is used, not before and not after a
// click, and is drawn twice as large at 200 %.
TEST_F (KeyboardEditor, TheFocusRingFollowsTheKeyboardAndScalesWithTheZoom)
{
    open ("NEON ORBIT");
    // The window opens with the focus already set, but no ring is drawn until a key is pressed.
    EXPECT_EQ (focused(), &editor->presetNameButton) << "the window opens with the focus on the preset bar";
    EXPECT_FALSE (editor->focusRing.isShown()) << "opening the window shows no ring";
    // Presses Tab and checks that the ring encloses the newly focused control with the zoom-scaled
    // margin on each side. It returns the ring's bounds so the caller can check their size.
    const auto ringAround = [this] (int zoom)
    {
        press (key (Key::tabKey));
        auto* control = focused();
        EXPECT_TRUE (editor->focusRing.isShown()) << zoom;
        const auto ring = editor->focusRing.getScreenBounds(), area = control->getScreenBounds();
        EXPECT_TRUE (ring.contains (area)) << zoom << ": around the control";
        // Integer scaling: at 200 % the margin is twice FocusRing::margin, at 100 % it is the
        // margin itself.
        const int margin = FocusRing::margin * zoom / 100;
        EXPECT_NEAR (ring.getWidth(), area.getWidth() + 2 * margin, 2) << zoom << ": no wider than its margin";
        return ring;
    };
    ringAround (100);
    // A mouse down sent to the ring itself hides it.
    editor->focusRing.mouseDown (mouseEventAt (editor->menuButton, 5, 5));
    EXPECT_FALSE (editor->focusRing.isShown()) << "a click hides it";

    press (key ('=', ctrl));
    press (key ('=', ctrl));
    // Two Ctrl+= presses take the zoom from 100 % to 150 %, 25 points each.
    ASSERT_EQ (editor->zoom.percent(), 150);
    editor->zoom.set (200);
    // Lets the queued resize after the zoom change run before the ring is measured.
    deliverPendingMessages();
    const auto large = ringAround (200);
    EXPECT_GE (large.getHeight(), 2 * 20) << "a control's ring at 200 % is at least twice a small button's height";
}
