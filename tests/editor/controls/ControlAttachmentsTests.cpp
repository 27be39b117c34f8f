/*
 * Tests that ControlAttachments binds knobs, a choice box and a toggle button to parameters in the
 * processor's value tree state. The first test checks that sliders format values with their units,
 * read typed text, keep their style and take the caption as title, and that changes reach the
 * parameters. The second test checks undo grouping: a mouse press and release around value changes
 * makes one undo step, and a toggle makes its own step.
 */
#include "editor/controls/ControlAttachments.h"
#include "support/MouseEvents.h"
#include "support/TestHelpers.h"

using namespace testing_support;

TEST (ControlAttachments, SlidersShowTheirUnitsAndReadTypedText)
{
    LUMIVOXAudioProcessor p;
    Knob cutoff ("CUTOFF"), resonance ("RESO"), width ("WIDTH"), mix ("MIX", Knob::Look::bar), feedback ("FEEDBACK");
    ChoiceControl type ("TYPE");
    juce::ToggleButton power;
    {
        ControlAttachments attachments (p.apvts);
        attachments.attachSlider (cutoff, "cutoff");
        attachments.attachSlider (resonance, "resonance");
        attachments.attachSlider (width, "width");
        attachments.attachSlider (mix, "masterMix");
        attachments.attachSlider (feedback, "feedback");
        // Each item's id is taken before it is added, so LP, HP and BP get ids 1, 2 and 3; the
        // items exist before attachChoice is called.
        for (const auto* item : { "LP", "HP", "BP" })
            type.comboBox.addItem (item, type.comboBox.getNumItems() + 1);
        attachments.attachChoice (type, "filterType");
        attachments.attachButton (power, "delayOn");

        EXPECT_EQ (cutoff.slider.getTextFromValue (12000.0), "12000 Hz");
        EXPECT_EQ (resonance.slider.getTextFromValue (0.7071), "0.707");
        EXPECT_EQ (width.slider.getTextFromValue (150.0), "150 %");
        // Feedback shows one decimal and no unit, so 30.04 reads as "30.0".
        EXPECT_EQ (feedback.slider.getTextFromValue (30.04), "30.0");
        EXPECT_EQ (mix.slider.getSliderStyle(), juce::Slider::LinearHorizontal) << "a bar stays a bar";
        EXPECT_EQ (cutoff.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (cutoff.slider.getTitle(), "CUTOFF") << "screen readers name the knob";

        // Typed text drives the parameter, with the unit after the number ignored.
        cutoff.slider.setValue (cutoff.slider.getValueFromText ("880 Hz"), juce::sendNotificationSync);
        // The check allows half a unit, so the parameter's own rounding of 880 does not fail it.
        EXPECT_NEAR (parameterValue (p, "cutoff"), 880.0f, 0.5f);
        type.comboBox.setSelectedId (3, juce::sendNotificationSync);
        // Id 3 is the third item, BP, whose choice index is 2.
        EXPECT_EQ (parameterValue (p, "filterType"), 2.0f) << "item id i + 1 is choice i";
        power.setToggleState (true, juce::sendNotificationSync);
        EXPECT_EQ (parameterValue (p, "delayOn"), 1.0f);
    }
}

TEST (ControlAttachments, EachTakeOfAControlIsItsOwnUndoStep)
{
    LUMIVOXAudioProcessor p;
    Knob cutoff ("CUTOFF");
    juce::ToggleButton power;
    ControlAttachments attachments (p.apvts);
    attachments.attachSlider (cutoff, "cutoff", "FILTER");
    attachments.attachButton (power, "delayOn", "DELAY power");
    // The state is copied before the history is cleared, the same pattern the shaper fixture uses
    // to land pending changes in the history first.
    p.apvts.copyState();
    p.undoManager.clearUndoHistory();

    cutoff.setSize (100, 120);
    auto& slider = cutoff.slider;
    // The press at (50, 40) inside the 100 x 120 knob begins a gesture; both setValue calls fall
    // inside it, so 1000 is never a separate step.
    slider.mouseDown (mouseEventAt (slider, 50, 40));
    slider.setValue (1000.0, juce::sendNotificationSync);
    slider.setValue (900.0, juce::sendNotificationSync);
    slider.mouseUp (mouseEventAt (slider, 50, 40));
    p.apvts.copyState();
    // The toggle is flipped from whatever its start state is, so the test does not depend on the
    // parameter's default.
    const bool wasOn = power.getToggleState();
    power.setToggleState (! wasOn, juce::sendNotificationSync);
    p.apvts.copyState();

    // The first undo reverts only the toggle, leaving cutoff at 900.
    p.undoManager.undo();
    EXPECT_EQ (parameterValue (p, "delayOn") > 0.5f, wasOn);
    EXPECT_NEAR (parameterValue (p, "cutoff"), 900.0f, 1.0f) << "the switch was a step of its own";
    p.undoManager.undo();
    // 12000 is the cutoff before the drag began, so one undo skips past both 1000 and 900.
    EXPECT_NEAR (parameterValue (p, "cutoff"), 12000.0f, 1.0f) << "the whole drag was one step";
}
