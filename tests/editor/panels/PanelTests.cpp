/*
 * Tests the menu panel, its wiring in the full editor, the modulation matrix panel and the shaper
 * editor, all on a live processor and its state tree. The menu tests cover the start page, the
 * decorations flag read from a state property, which controls each page shows, the window-size
 * buttons, and very small sizes. The editor test checks that one side panel shows at a time and
 * that choices are written back to the state. The modulation tests check that removing one route
 * or clearing all routes changes only source, destination and depth parameters, each as one named
 * undo step. The shaper fixture sets all 16 points to 0.5 and clears the history, so every shaper
 * test starts with an empty undo stack.
 */
#include "editor/LUMIVOXAudioProcessorEditor.h"
#include "engine/state/StateProperties.h"
#include "support/MouseEvents.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST (MenuPanel, OpensOnSettingsAndReadsTheDecorationsFlagSilently)
{
    LUMIVOXAudioProcessor p;
    {
        LumivoxMenuPanel panel (p.apvts);
        EXPECT_EQ (panel.page, LumivoxMenuPanel::settingsPage);
        // Page button 1 is the settings page; button 0 belongs to another page and stays off.
        EXPECT_TRUE (panel.pageButtons[1]->getToggleState());
        EXPECT_FALSE (panel.pageButtons[0]->getToggleState());
        EXPECT_TRUE (panel.decorationsToggle.isVisible());
        // The state has no decorations property yet, and a missing property reads as on.
        EXPECT_TRUE (panel.decorationsToggle.getToggleState()) << "absent means on";
        EXPECT_FALSE (panel.browseBanksButton.isVisible());
        EXPECT_FALSE (panel.openPresetFolderButton.isVisible());
        EXPECT_EQ (panel.pageTitleLabel.getText(), "SETTINGS / UI");
    }

    // The property is set with no undo manager, and a new panel is built so the flag is read when
    // that panel is made.
    p.apvts.state.setProperty (StateProperty::uiDecorations, false, nullptr);
    LumivoxMenuPanel panel (p.apvts);
    EXPECT_FALSE (panel.decorationsToggle.getToggleState());

    panel.select (LumivoxMenuPanel::aboutPage);
    const auto firstLine = juce::StringArray::fromLines (panel.pageText.getText())[0];
    EXPECT_EQ (firstLine, "LUMIVOX 1.8.1");
    EXPECT_TRUE (panel.pageText.getText().contains ("Built with JUCE 7.0.5."));
    // The decorations toggle shows only on the settings page.
    EXPECT_FALSE (panel.decorationsToggle.isVisible());
    panel.select (LumivoxMenuPanel::banksPage);
    EXPECT_TRUE (panel.browseBanksButton.isVisible());

    std::pair<int, int> chosen;
    panel.onWindowSizeChosen = [&chosen] (int w, int h) { chosen = { w, h }; };
    ASSERT_EQ (panel.windowSizeButtons[2]->getButtonText(), "1080 x 680");
    panel.windowSizeButtons[2]->onClick();
    EXPECT_EQ (chosen, std::make_pair (1080, 680));

    // At 40 x 30 the layout has no room, but no child may get a negative size.
    panel.setSize (40, 30);
    for (auto* c : panel.getChildren())
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
}

TEST (MenuPanel, EditorWiresSizesDecorationsAndOnePanelAtATime)
{
    LUMIVOXAudioProcessor p;
    LUMIVOXAudioProcessorEditor editor (p);

    editor.openModulationPanel();
    EXPECT_TRUE (editor.modulationPanel.isVisible());
    // Opening the menu hides the modulation panel.
    editor.menuButton.onClick();
    EXPECT_TRUE (editor.menuPanel.isVisible());
    EXPECT_FALSE (editor.modulationPanel.isVisible()) << "the menu replaces the matrix";

    // The browser is brought to the front first, so the check below shows that resizing puts the
    // open menu back in front.
    editor.presetBrowser.toFront (false);
    editor.menuPanel.windowSizeButtons[3]->onClick();
    EXPECT_EQ (editor.getWidth(), 1220);
    EXPECT_EQ (editor.getHeight(), 760);
    // The chosen width is also stored in the state as uiWidth.
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiWidth), 1220);
    auto* panels = editor.menuPanel.getParentComponent();
    ASSERT_EQ (panels, editor.presetBrowser.getParentComponent());
    EXPECT_GT (panels->getIndexOfChildComponent (&editor.menuPanel), panels->getIndexOfChildComponent (&editor.presetBrowser))
        << "resizing keeps the open panel in front";

    // The toggle state is set silently and onClick is called by hand, the same order a real click
    // would follow.
    editor.menuPanel.decorationsToggle.setToggleState (false, juce::dontSendNotification);
    editor.menuPanel.decorationsToggle.onClick();
    EXPECT_FALSE (editor.decorationsEnabled);
    EXPECT_FALSE ((bool) p.apvts.state.getProperty (StateProperty::uiDecorations));

    editor.menuPanel.browseBanksButton.onClick();
    EXPECT_TRUE (editor.presetBrowser.isVisible());
    EXPECT_FALSE (editor.menuPanel.isVisible());

    // The mod button opens the modulation panel again, and its close button hides it.
    editor.modButton.onClick();
    editor.modulationPanel.closeButton.onClick();
    EXPECT_FALSE (editor.modulationPanel.isVisible());
}

namespace
{
// Sets route r's source, destination and depth parameters in that order.
void setRoute (LUMIVOXAudioProcessor& p, int r, float source, float destination, float depth)
{
    setParameter (p, Param::modSources[r], source);
    setParameter (p, Param::modDestinations[r], destination);
    setParameter (p, Param::modDepths[r], depth);
}
} // namespace

TEST (ModulationPanel, ClearRoutesAndClrTouchExactlyTheirParameters)
{
    LUMIVOXAudioProcessor p;
    ModulationMatrixPanel panel (p.apvts);
    // Route r gets source 1 + r, destination 3 + r and depth 10r - 35, which is never zero, so a
    // cleared route cannot be mistaken for an untouched one.
    for (int r = 0; r < 8; ++r)
        setRoute (p, r, 1.0f + (float) r, 3.0f + (float) r, 10.0f * (float) r - 35.0f);
    // One enable switch is turned off to show that clearing leaves enable switches alone.
    setParameter (p, "modEnabled3", 0.0f);

    int changes = 0;
    panel.onRoutesChanged = [&changes] { ++changes; };

    // CLR on route 3 (index 2) only.
    p.undoManager.clearUndoHistory();
    changes = 0;
    panel.routes[2].removeButton.onClick();
    for (int r = 0; r < 8; ++r)
    {
        const bool cleared = r == 2;
        EXPECT_EQ (parameterValue (p, Param::modSources[r]), cleared ? 0.0f : 1.0f + (float) r) << r;
        EXPECT_EQ (parameterValue (p, Param::modDestinations[r]), cleared ? 0.0f : 3.0f + (float) r) << r;
        EXPECT_FLOAT_EQ (parameterValue (p, Param::modDepths[r]), cleared ? 0.0f : 10.0f * (float) r - 35.0f) << r;
    }
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Remove modulation route");

    // Route index 2 is given values again, so clearing all routes has a full matrix to clear.
    setRoute (p, 2, 4.0f, 5.0f, 50.0f);
    p.undoManager.clearUndoHistory();
    changes = 0;
    panel.clearButton.onClick();
    for (int r = 0; r < 8; ++r)
    {
        EXPECT_EQ (parameterValue (p, Param::modSources[r]), 0.0f);
        EXPECT_EQ (parameterValue (p, Param::modDestinations[r]), 0.0f);
        EXPECT_EQ (parameterValue (p, Param::modDepths[r]), 0.0f);
    }
    EXPECT_EQ (parameterValue (p, "modEnabled3"), 0.0f) << "enable switches stay";
    EXPECT_EQ (parameterValue (p, "modEnabled1"), 1.0f);
    // The check only needs at least one change notice; it does not fix whether the clear sends one
    // or one per route.
    EXPECT_GE (changes, 1);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Clear modulation routes");
    p.undoManager.undo();
    // Route 7's source was 1 + 7 = 8.
    EXPECT_EQ (parameterValue (p, Param::modSources[7]), 8.0f) << "one undo step restores every route";
    EXPECT_EQ (parameterValue (p, Param::modSources[0]), 1.0f);

    // Item id 32 is choice index 31.
    panel.routes[0].destinationBox.setSelectedId (32, juce::sendNotificationSync);
    EXPECT_EQ (parameterValue (p, Param::modDestinations[0]), 31.0f);
    // Destination choice 31 is shown as FORMANT SHIFT.
    EXPECT_EQ (panel.routes[0].destinationBox.getText(), "FORMANT SHIFT");
}

TEST (ModulationPanel, LayoutAtAThousandPixelsAndWhenTiny)
{
    LUMIVOXAudioProcessor p;
    ModulationMatrixPanel panel (p.apvts);
    panel.setSize (1000, 640);
    // With 24-pixel margins and three 8-pixel gaps, 72 pixels go to spacing, so each of the four
    // columns is (1000 - 72) / 4 = 232 wide. Each source slider starts 50 pixels into its column.
    EXPECT_EQ (panel.sourceSliders[0].getX() - 50, 24);
    EXPECT_EQ (panel.sourceCaptions[2].getX(), 24 + 232 + 8) << "columns (1000 - 72) / 4 wide";
    EXPECT_EQ (panel.sourceSliders[2].getWidth(), 232 - 50);
    EXPECT_EQ (panel.routes[0].sourceBox.getWidth(), 130);
    EXPECT_EQ (panel.routes[0].destinationBox.getWidth(), 205);
    // A route row spans the full inner width, 1000 - 48 = 952.
    EXPECT_EQ (panel.routes[0].removeButton.getRight(), 24 + 952);
    // Rows do not overlap, and the last row ends at least 12 pixels above the bottom.
    EXPECT_GT (panel.routes[7].depthSlider.getY(), panel.routes[6].depthSlider.getBottom() - 1);
    EXPECT_LE (panel.routes[7].depthSlider.getBottom(), 640 - 12);

    panel.setSize (30, 20);
    std::function<void (juce::Component&)> check = [&] (juce::Component& c)
    {
        EXPECT_GE (c.getWidth(), 0);
        EXPECT_GE (c.getHeight(), 0);
    };
    // Only direct children are checked.
    for (auto* c : panel.getChildren())
        check (*c);
}

namespace
{
struct ShaperFixture : ::testing::Test
{
    LUMIVOXAudioProcessor p;
    ShaperEditor shaper { p.apvts };

    void SetUp() override
    {
        // 328 = 14 + 300 + 14 and 124 = 12 + 100 + 12.
        shaper.setSize (328, 124); // plot 300 x 100 from (14, 12)
        for (int i = 0; i < 16; ++i)
            setParameter (p, Param::shaperPoints[i], 0.5f);
        p.apvts.copyState(); // lands the set-up in the history before it is cleared
        p.undoManager.clearUndoHistory();
    }

    // Reads shaper point i's parameter value.
    float point (int i) { return parameterValue (p, Param::shaperPoints[i]); }
};
} // namespace

TEST_F (ShaperFixture, ClicksPickTheNearestPoint)
{
    // The 16 points are 300 / 15 = 20 pixels apart from x = 14. pointAt gives the nearest one,
    // limited to 0 and 15 outside the plot.
    EXPECT_EQ (shaper.pointAt (0.0f), 0);
    EXPECT_EQ (shaper.pointAt (400.0f), 15);
    EXPECT_EQ (shaper.pointAt (14.0f + 300.0f * 7.5f / 15.0f), 8) << "halfway between 7 and 8 rounds up";
    // x = 73 is 2.95 spacings in, which is nearest to point 3.
    EXPECT_EQ (shaper.pointAt (14.0f + 20.0f * 3.0f - 1.0f), 3);

    ShaperEditor tiny (p.apvts);
    tiny.setSize (20, 20);
    // At 20 wide the plot would be 20 - 28 pixels, so it has no width. Painting below must still
    // work at that size.
    EXPECT_EQ (tiny.pointAt (19.0f), 0) << "no plot width: every point sits at x 14";
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    tiny.paint (g);
}

TEST_F (ShaperFixture, DraggingSetsOnePointAsOneUndoStep)
{
    const float x4 = 14.0f + 80.0f;
    // Level is 1 minus the fraction of the plot height from the top, so y = 37 gives 0.75. The
    // press alone sets the point and makes it active.
    shaper.mouseDown (mouseEventAt (shaper, x4, 12.0f + 100.0f * 0.25f));
    EXPECT_EQ (shaper.activePoint, 4);
    EXPECT_NEAR (point (4), 0.75f, 1e-3f);

    // Above the plot is full level; moving sideways keeps the same point.
    shaper.mouseDrag (dragEventAt (shaper, x4, 37.0f, x4 + 120.0f, -40.0f));
    EXPECT_NEAR (point (4), 1.0f, 1e-6f);
    EXPECT_NEAR (point (10), 0.5f, 1e-6f);
    // Below the plot the level is limited to 0.
    shaper.mouseDrag (dragEventAt (shaper, x4, 37.0f, x4, 300.0f));
    EXPECT_NEAR (point (4), 0.0f, 1e-6f);

    // Shift snaps to eighths: 60 % height gives 5/8.
    shaper.mouseDrag (dragEventAt (shaper, x4, 37.0f, x4, 12.0f + 40.0f, juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ (point (4), 0.625f);
    shaper.mouseUp (mouseEventAt (shaper, x4, 52.0f));
    EXPECT_EQ (shaper.activePoint, -1);

    EXPECT_EQ (p.undoManager.getUndoDescription(), "Edit shaper");
    p.undoManager.undo();
    EXPECT_NEAR (point (4), 0.5f, 1e-6f);
    // The press, all three drags and the release make one undo step, and that step undoes to the
    // set-up value.
    EXPECT_FALSE (p.undoManager.canUndo()) << "the whole drag was one step";
}

TEST_F (ShaperFixture, DoubleClickSetsFullLevel)
{
    // x = 314 is point 15; a double-click sets full level whatever the height, and leaves no point
    // active.
    shaper.mouseDoubleClick (mouseEventAt (shaper, 14.0f + 300.0f, 100.0f, {}, 2));
    EXPECT_FLOAT_EQ (point (15), 1.0f);
    EXPECT_EQ (shaper.activePoint, -1);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Edit shaper");
    p.undoManager.undo();
    EXPECT_NEAR (point (15), 0.5f, 1e-6f);
}
