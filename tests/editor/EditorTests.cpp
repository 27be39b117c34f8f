/*
 * Tests the editor built straight on a processor, without a window: how the stored size and zoom
 * become its bounds and are written back, and how the preset name marks edits. It also checks
 * which workflow buttons keep or clear the undo history, the undo, redo and zoom shortcuts, the
 * host's scale as automatic zoom, and that each bar keeps a usable track at every window size.
 * Each test makes its own processor, so the properties set before an editor is made are what it
 * opens with.
 */
#include "editor/LUMIVOXAudioProcessorEditor.h"
#include "engine/state/StateProperties.h"
#include "presets/FactoryLibrary.h"
#include "support/TestHelpers.h"

using namespace testing_support;

TEST (Editor, WindowSizeIsRememberedAndClamped)
{
    // With no stored size the editor opens at 920 by 580, with decorations on.
    LUMIVOXAudioProcessor fresh;
    {
        LUMIVOXAudioProcessorEditor editor (fresh);
        EXPECT_EQ (editor.getWidth(), 920);
        EXPECT_EQ (editor.getHeight(), 580);
        EXPECT_TRUE (editor.decorationsEnabled);
    }

    LUMIVOXAudioProcessor p;
    // Stored sizes out of range: a width of 3000 is expected to clamp to 1600, and a height of 200
    // to 520.
    p.apvts.state.setProperty (StateProperty::uiWidth, 3000, nullptr);
    p.apvts.state.setProperty (StateProperty::uiHeight, 200, nullptr);
    LUMIVOXAudioProcessorEditor editor (p);
    EXPECT_EQ (editor.getWidth(), 1600);
    EXPECT_EQ (editor.getHeight(), 520);
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiWidth), 1600) << "written back as opened";
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiHeight), 520);
}

TEST (Editor, PresetNameShowsEditsAndWorkflowButtonsKeepTheirUndoRules)
{
    LUMIVOXAudioProcessor p;
    LUMIVOXAudioProcessorEditor editor (p);
    editor.presetBrowser.load (FactoryLibrary::indexOf ("NEON ORBIT"));
    editor.syncWorkflowButtons();
    EXPECT_EQ (editor.presetNameButton.getButtonText(), "NEON ORBIT");
    // 500 differs from the preset's cutoff, so the name gains " *".
    setParameter (p, "cutoff", 500.0f);
    editor.syncWorkflowButtons();
    EXPECT_EQ (editor.presetNameButton.getButtonText(), "NEON ORBIT *");
    // Setting the cutoff back to 9200 removes the mark, so the mark compares values rather than
    // noting that an edit happened.
    setParameter (p, "cutoff", 9200.0f);
    editor.syncWorkflowButtons();
    EXPECT_EQ (editor.presetNameButton.getButtonText(), "NEON ORBIT");

    setParameter (p, "cutoff", 700.0f);
    p.apvts.copyState(); // the tree records the change for undo
    ASSERT_TRUE (p.undoManager.canUndo());
    editor.copyButton.onClick();
    EXPECT_TRUE (p.undoManager.canUndo()) << "COPY keeps the undo history";
    editor.slotBButton.onClick();
    EXPECT_FALSE (p.undoManager.canUndo()) << "A/B clears it";
    EXPECT_TRUE (editor.slotBButton.getToggleState());

    // RND must leave shaperDepth alone and change something else, and a single UNDO must restore
    // the whole state as XML, so a randomisation has to be one undo step.
    const auto shaperBefore = parameterValue (p, "shaperDepth");
    const auto before = p.apvts.copyState().toXmlString();
    editor.randomizeAllButton.onClick();
    EXPECT_EQ (parameterValue (p, "shaperDepth"), shaperBefore) << "RND leaves the shaper alone";
    EXPECT_NE (p.apvts.copyState().toXmlString(), before);
    editor.undoButton.onClick();
    EXPECT_EQ (p.apvts.copyState().toXmlString(), before) << "one UNDO reverts the whole randomisation";
}

TEST (Editor, ControlZAndControlShiftZUndoAndRedo)
{
    LUMIVOXAudioProcessor p;
    LUMIVOXAudioProcessorEditor editor (p);
    // The insert goes through the undo manager, so Ctrl+Z can take it out again.
    ASSERT_TRUE (p.getRackManager().insertFx ("delay"));
    const auto command = juce::ModifierKeys::commandModifier;

    // commandModifier is Ctrl on Linux and Windows and Cmd on macOS.
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('z', command, 'z')));
    EXPECT_FALSE (p.getRackManager().getInsertedFxOrder().contains ("delay"));
    // Shift+Z arrives with 'Z' as its text character; it redoes, and so does Ctrl+Y further down.
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('z', command | juce::ModifierKeys::shiftModifier, 'Z')));
    EXPECT_TRUE (p.getRackManager().getInsertedFxOrder().contains ("delay"));
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('z', command, 'z')));
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('y', command, 'y')));
    EXPECT_TRUE (p.getRackManager().getInsertedFxOrder().contains ("delay"));
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('z', juce::ModifierKeys(), 'z'))) << "a plain z is not a shortcut";
}

TEST (Editor, StoredZoomScalesTheWindowAndKeepsTheLayoutLogical)
{
    LUMIVOXAudioProcessor p;
    // At a stored zoom of 200 the window doubles 920 by 580 to 1840 by 1160, while the layout and
    // the stored uiWidth stay at 920.
    p.apvts.state.setProperty (StateProperty::uiZoom, 200, nullptr);
    LUMIVOXAudioProcessorEditor editor (p);
    EXPECT_EQ (editor.zoom.percent(), 200);
    EXPECT_EQ (editor.getWidth(), 1840);
    EXPECT_EQ (editor.getHeight(), 1160);
    EXPECT_EQ (editor.zoom.logicalSize(), juce::Point<int> (920, 580));
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiWidth), 920) << "the window size stays logical";
    // Child bounds are in logical units; mapping them through the editor's transform doubles each
    // number, from 836, 18, 68, 30 to 1672, 36, 136, 60.
    EXPECT_EQ (editor.menuButton.getBounds(), juce::Rectangle<int> (836, 18, 68, 30));
    EXPECT_EQ (editor.getLocalArea (&editor.menuButton, editor.menuButton.getLocalBounds()),
               juce::Rectangle<int> (1672, 36, 136, 60))
        << "and is drawn twice as large";

    // Window sizes keep their logical sizes; a host's resize is divided by the zoom.
    editor.menuPanel.windowSizeButtons[2]->onClick();
    // The third window size ends at 2160 by 1360 at 200 %, which is 1080 by 680 logical.
    EXPECT_EQ (editor.getBounds().getBottomRight(), juce::Point<int> (2160, 1360));
    // A host resize to 2000 by 1200 at 200 % gives a logical size of 1000 by 600, and that is what
    // is stored.
    editor.setSize (2000, 1200);
    EXPECT_EQ (editor.zoom.logicalSize(), juce::Point<int> (1000, 600));
    EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiWidth), 1000);

    // Reopened with the same state: the same zoom and size.
    LUMIVOXAudioProcessorEditor again (p);
    // Zoom 200 and a stored width of 1000 give 2000 by 1200 again.
    EXPECT_EQ (again.getWidth(), 2000);
    EXPECT_EQ (again.getHeight(), 1200);
}

TEST (Editor, ZoomFromMenuKeysAndHostScale)
{
    LUMIVOXAudioProcessor p;
    LUMIVOXAudioProcessorEditor editor (p);
    ASSERT_EQ (editor.zoom.percent(), 100) << "a virtual display without Xft.dpi";
    const auto command = juce::ModifierKeys::commandModifier;

    struct Key { juce::KeyPress key; int percent; };
    // Each step is 25 %: =, + and keypad + go up from 100 to 175, minus comes down, 0 resets to
    // 100, and minus then stops at 75, the two last rows both expecting 75.
    const Key keys[] = { { juce::KeyPress ('=', command, '='), 125 },
                         { juce::KeyPress ('=', command | juce::ModifierKeys::shiftModifier, '+'), 150 },
                         { juce::KeyPress (juce::KeyPress::numberPadAdd, command, '+'), 175 },
                         { juce::KeyPress ('-', command, '-'), 150 },
                         { juce::KeyPress ('0', command, '0'), 100 },
                         { juce::KeyPress ('-', command, '-'), 75 },
                         { juce::KeyPress ('-', command, '-'), 75 } };
    for (const auto& k : keys)
    {
        EXPECT_TRUE (editor.keyPressed (k.key));
        EXPECT_EQ (editor.zoom.percent(), k.percent) << k.key.getTextDescription();
        EXPECT_EQ ((int) p.apvts.state.getProperty (StateProperty::uiZoom), k.percent);
        // The width is 920 times the percent over 100, so 125 % gives 1150.
        EXPECT_EQ (editor.getWidth(), 920 * k.percent / 100);
    }
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('=', juce::ModifierKeys(), '='))) << "a plain = is not a shortcut";

    // A stored setting wins over the host's scale.
    editor.setScaleFactor (2.0f);
    // The stored 75 % stays in force; the host's 2 is remembered, not applied.
    EXPECT_EQ (editor.zoom.percent(), 75);

    // The menu's settings and AUTO; the button in use is marked.
    auto& buttons = editor.menuPanel.zoomButtons;
    ASSERT_EQ (buttons.size(), 7u);
    // Index 0 is marked at 75 %, index 3 sets 150 % and index 6 is AUTO.
    EXPECT_TRUE (buttons[0]->getToggleState());
    buttons[3]->onClick();
    EXPECT_EQ (editor.zoom.percent(), 150);
    EXPECT_TRUE (buttons[3]->getToggleState());
    EXPECT_FALSE (buttons[0]->getToggleState());
    buttons[6]->onClick();
    EXPECT_FALSE (p.apvts.state.hasProperty (StateProperty::uiZoom)) << "AUTO removes the setting";
    // With the setting gone, the earlier host scale of 2 gives 200 %, which the AUTO label also
    // shows.
    EXPECT_EQ (editor.zoom.percent(), 200) << "and follows the host's scale given before";
    EXPECT_TRUE (buttons[6]->getToggleState());
    EXPECT_EQ (buttons[6]->getButtonText(), "AUTO 200 %");
    EXPECT_EQ (editor.zoom.logicalSize(), juce::Point<int> (920, 580));
}

TEST (Editor, HostScaleSetsTheAutomaticZoom)
{
    struct Case { std::vector<float> scales; int percent; };
    // Both wrappers pass 1 when the host gives nothing; a 1 after another scale is the host's.
    for (const auto& c : { Case { { 1.0f }, 100 }, Case { { 2.0f }, 200 }, Case { { 1.5f }, 150 },
                           Case { { 2.0f, 1.0f }, 100 }, Case { { 1.3f }, 125 } })
    {
        LUMIVOXAudioProcessor p;
        LUMIVOXAudioProcessorEditor editor (p);
        for (const float s : c.scales)
            editor.setScaleFactor (s);
        EXPECT_EQ (editor.zoom.percent(), c.percent) << c.scales.back();
        // Rounded because 920 times the percent over 100 need not be whole; at 125 it is exactly
        // 1150.
        EXPECT_EQ (editor.getWidth(), juce::roundToInt (920 * c.percent / 100.0));
        EXPECT_FALSE (p.apvts.state.hasProperty (StateProperty::uiZoom)) << "automatic zoom is not stored";
    }
}

TEST (Editor, EveryBarHasATrackOfAtLeast80PixelsAtEveryWindowSize)
{
    LUMIVOXAudioProcessor p;
    LUMIVOXAudioProcessorEditor editor (p);
    // Nine knobs, each drawn as a horizontal bar, with their names for the failure messages.
    const std::pair<Knob*, const char*> bars[] = { { &editor.macroCard.macroSparkleKnob, "SPARKLE" }, { &editor.macroCard.macroGlitchKnob, "GLITCH" },
                                                   { &editor.macroCard.macroCrushKnob, "CRUSH" }, { &editor.macroCard.macroChaosKnob, "CHAOS" },
                                                   { &editor.shaperCard.shaperDepthKnob, "DEPTH" }, { &editor.shaperCard.shaperMixKnob, "MIX" },
                                                   { &editor.masterCard.inputKnob, "INPUT" }, { &editor.masterCard.masterMixKnob, "MASTER MIX" },
                                                   { &editor.masterCard.outputKnob, "OUTPUT" } };
    for (auto& sizeButton : editor.menuPanel.windowSizeButtons)
    {
        // Applies each window size in turn, then checks every bar again at that size.
        sizeButton->onClick();
        for (const auto& [knob, name] : bars)
        {
            auto& s = knob->slider;
            EXPECT_EQ (s.getSliderStyle(), juce::Slider::LinearHorizontal) << name;
            // The track width is the look and feel's slider area, the span the bar moves along; it
            // must be at least 80 pixels wide and 9 high.
            const auto layout = s.getLookAndFeel().getSliderLayout (s);
            const auto track = layout.sliderBounds.getWidth();
            EXPECT_GE (track, 80) << name << " at " << sizeButton->getButtonText();
            EXPECT_GE (layout.sliderBounds.getHeight(), 9) << name << " at " << sizeButton->getButtonText();
            // Inside its card, clear of the card's other bars.
            auto* card = knob->getParentComponent();
            EXPECT_TRUE (card->getLocalBounds().contains (knob->getBounds())) << name << " at " << sizeButton->getButtonText();
            for (const auto& [other, otherName] : bars)
            {
                if (other != knob && other->getParentComponent() == card)
                {
                    EXPECT_FALSE (other->getBounds().intersects (knob->getBounds())) << name << " / " << otherName;
                }
            }
            // This check does not depend on the loop variables, so it repeats the same check for
            // each bar and size.
            EXPECT_FALSE (editor.shaperCard.shaperRateChoice.getBounds().intersects (editor.shaperCard.shaperDepthKnob.getBounds()));
            // Records the track width in the test's XML output under the size and bar name, so it
            // can be compared between runs.
            RecordProperty ((sizeButton->getButtonText() + " " + name).toStdString(), track);
        }
    }
}
