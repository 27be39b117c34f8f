/*
 * Tests the editor widgets on their own: value text formatting and parsing, module card accent
 * colours, header layout, callbacks and rack drops, and pixel checks that a knob's modulation ring
 * and a level meter paint only when there is something to show. It also checks bar-knob layout
 * under LumivoxLookAndFeel and the Shift fine drag. Helpers render a component to an image,
 * compare two images pixel by pixel, and build drag source details from a bare description string.
 * In the tests that set it, the look and feel is applied before sizing and cleared with
 * setLookAndFeel (nullptr) at the end.
 */
#include "editor/controls/ChoiceControl.h"
#include "editor/controls/Knob.h"
#include "editor/controls/LevelMeter.h"
#include "editor/window/LumivoxLookAndFeel.h"
#include "editor/cards/ModuleCard.h"
#include "editor/controls/ValueText.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
juce::Image snapshot (juce::Component& c)
{
    // The snapshot is taken at scale 1 and includes children, so the image is exactly the
    // component's size.
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

// Only a's dimensions are walked; every comparison here uses two snapshots of the same component
// at the same size.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::DragAndDropTarget::SourceDetails drag (const juce::String& description)
{
    // Only the description is filled in; there is no source component and the position is the
    // origin.
    return { description, nullptr, {} };
}
} // namespace

TEST (ValueText, UnitsAndDecimals)
{
    struct Case { const char* id; double value; const char* text; };
    const Case cases[] = {
        { "cutoff", 12000, "12000 Hz" },  { "resonance", 0.7071, "0.707" },
        { "formantShift", -3.25, "-3.25 st" }, { "feedback", 30.04, "30.0" },
        { "width", 150, "150 %" },          { "delayMix", 25, "25 %" },
        { "pitchCents", -7, "-7 ct" },      { "output", -3.0004, "-3 dB" },
        { "delayMs", 250.5, "250.5 ms" },  { "bits", 12, "12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ValueText::format (c.id, c.value), c.text) << c.id;

    EXPECT_DOUBLE_EQ (ValueText::parse ("250 ms"), 250.0);
    EXPECT_DOUBLE_EQ (ValueText::parse ("-3.5st"), -3.5);
    // Text with no leading number parses as 0.
    EXPECT_DOUBLE_EQ (ValueText::parse ("loud"), 0.0);
}

TEST (ModuleCard, AccentLayoutAndTitleWidth)
{
    // MASTER / OUTPUT and SHAPER share one accent, and so do DELAY and LFO FILTER.
    const std::pair<const char*, juce::uint32> accents[] = {
        { "DELAY", 0xFF32DCFF }, { "Granular", 0xFFA8FF3E }, { "TAPE STOP", 0xFF9B5CFF },
        { "MASTER / OUTPUT", 0xFFFF3DAF }, { "SHAPER", 0xFFFF3DAF }, { "LFO FILTER", 0xFF32DCFF },
    };
    for (const auto& [title, colour] : accents)
        EXPECT_EQ (ModuleCard::accentFor (title), juce::Colour (colour)) << title;

    // With both flags set, the header buttons run from right to left. In a 300-wide card, remove
    // ends at 288, a 12-pixel margin; randomize ends 3 pixels to its left at 263, and power ends 5
    // pixels further at 236.
    ModuleCard card ("DRIVE", true, true);
    card.setSize (300, 200);
    EXPECT_EQ (card.removeButton.getBounds(), juce::Rectangle<int> (266, 9, 22, 22));
    EXPECT_EQ (card.randomizeButton.getBounds(), juce::Rectangle<int> (241, 9, 22, 22));
    EXPECT_EQ (card.powerButton.getBounds(), juce::Rectangle<int> (196, 10, 40, 20));
    EXPECT_EQ (card.powerButton.getTooltip(), "Enable or bypass this module");
    card.setSize (150, 200);
    // At 150 wide the title keeps only 20 pixels after the header buttons. The master card has no
    // power or remove button and gets 258 of its 300.
    EXPECT_EQ (card.titleWidth(), 20);

    ModuleCard master ("MASTER / OUTPUT", false, false);
    master.setSize (300, 100);
    EXPECT_FALSE (master.powerButton.isVisible() || master.removeButton.isVisible());
    EXPECT_EQ (master.titleWidth(), 258);

    int removed = 0;
    card.onRemove = [&] { ++removed; };
    card.removeButton.onClick();
    EXPECT_EQ (removed, 1);
    card.randomizeButton.onClick(); // no action set: nothing happens
}

TEST (ModuleCard, OnlyRackCardsTakeRackDrops)
{
    ModuleCard card ("DELAY", true, true);
    // A card takes a drop only once fxId is set, and only for descriptions starting with "rack:".
    EXPECT_FALSE (card.isInterestedInDragSource (drag ("rack:reverb"))) << "a card without an effect id";
    card.fxId = "delay";
    EXPECT_TRUE (card.isInterestedInDragSource (drag ("rack:reverb")));
    EXPECT_FALSE (card.isInterestedInDragSource (drag ("preset:reverb")));

    juce::StringArray dropped;
    card.onDropFx = [&] (const juce::String& id) { dropped.add (id); };
    card.itemDragEnter (drag ("rack:reverb"));
    EXPECT_TRUE (card.dragHover);
    card.itemDropped (drag ("rack:reverb"));
    // "rack:" with nothing after it still calls onDropFx, with an empty id. A drop also clears
    // dragHover.
    card.itemDropped (drag ("rack:"));
    EXPECT_FALSE (card.dragHover);
    EXPECT_EQ (dropped, juce::StringArray ({ "reverb", "" }));
}

TEST (Widgets, RingAndMeterDrawOnlyWhenThereIsSomethingToShow)
{
    LumivoxLookAndFeel laf;
    Knob knob ("DRIVE");
    knob.setLookAndFeel (&laf);
    knob.setSize (90, 110);
    const auto plain = snapshot (knob);
    // A zero modulation amount must paint exactly like a fresh knob.
    knob.modulationAmount = 0.0f;
    EXPECT_TRUE (samePixels (plain, snapshot (knob)));
    knob.modulationAmount = 0.6f;
    EXPECT_FALSE (samePixels (plain, snapshot (knob)));
    knob.setLookAndFeel (nullptr);

    LevelMeter meter ("OUT");
    meter.setSize (125, 12); // a 100-pixel bar
    const auto empty = snapshot (meter);
    // At 0.001 of a 100-pixel bar the fill is 0.1 pixel, which paints nothing.
    meter.displayLevel = 0.001f;
    EXPECT_TRUE (samePixels (empty, snapshot (meter))) << "0.1 pixel draws nothing";
    meter.displayLevel = 0.5f;
    EXPECT_FALSE (samePixels (empty, snapshot (meter)));
    // Both flags start true, so the check shows the meter really sets clicks to false.
    bool clicks = true, childClicks = true;
    meter.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);

    ChoiceControl choice ("TYPE");
    choice.setSize (120, 40);
    // The combo box sits under a 16-pixel caption, 24 pixels tall and full width.
    EXPECT_EQ (choice.comboBox.getBounds(), juce::Rectangle<int> (0, 16, 120, 24));
}

TEST (Widgets, BarKnobsStayUnderTheirCaptionInTallSpaces)
{
    LumivoxLookAndFeel laf;
    Knob rotary ("RATE HZ"), bar ("SPARKLE");
    bar.slider.setSliderStyle (juce::Slider::LinearHorizontal);
    for (auto* k : { &rotary, &bar })
    {
        k->setLookAndFeel (&laf);
        k->setSize (86, 200);
    }
    // The rotary slider takes everything under a 13-pixel caption: 200 - 13 = 187.
    EXPECT_EQ (rotary.slider.getBounds(), juce::Rectangle<int> (0, 13, 86, 187));
    // Caption line (15) and track (24), however tall the space.
    EXPECT_EQ (bar.slider.getBounds(), juce::Rectangle<int> (0, 0, 86, 39));
    bar.setSize (250, 41); // the master strip's bars keep their full height
    EXPECT_EQ (bar.slider.getBounds(), juce::Rectangle<int> (0, 0, 250, 39));
    EXPECT_EQ (bar.slider.getTextBoxWidth(), 83);

    // The value box sits at the right end of the caption line; the track spans the width
    // but for the thumb's radius at each end.
    const auto layout = laf.getSliderLayout (bar.slider);
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (167, 0, 83, 15));
    // The track is inset 12 pixels at each end (250 - 24 = 226) and starts under the 15-pixel
    // caption line, so 15 + 24 = 39.
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (12, 15, 226, 24));
    for (auto* k : { &rotary, &bar })
        k->setLookAndFeel (nullptr);
}

TEST (Widgets, ShiftDragsKnobsAndBarsATenthAsFar)
{
    using testing_support::dragEventAt;
    using testing_support::mouseEventAt;
    LumivoxLookAndFeel laf;
    const auto shift = juce::ModifierKeys::shiftModifier;

    struct Case
    {
        bool bar;
        float dx, dy;
        // For the bar, -1 marks a value the test never checks, because it depends on where JUCE
        // places the thumb.
        double normal, fine; // the value after the drag from 50, without and with Shift
    };
    // A 250-wide bar's track is 226 pixels; a knob covers its range in 250 pixels of travel,
    // right or up.
    for (const auto& c : { Case { true, 113.0f, 0.0f, -1.0, 55.0 }, Case { false, 50.0f, -50.0f, 90.0, 54.0 } })
    {
        // The bar moves 113 pixels, half its 226-pixel track; a tenth of that is 5 % of the range,
        // so 50 becomes 55. The knob moves 50 right and 50 up, 100 pixels of travel out of 250, so
        // 50 gains 40 and becomes 90; with Shift it gains 4 and becomes 54.
        Knob knob (c.bar ? "SPARKLE" : "DRIVE");
        knob.setLookAndFeel (&laf);
        if (c.bar)
            knob.slider.setSliderStyle (juce::Slider::LinearHorizontal);
        knob.slider.setRange (0.0, 100.0);
        knob.setSize (250, c.bar ? 41 : 120);
        auto& s = knob.slider;
        const float x = 60.0f, y = c.bar ? 27.0f : 40.0f;

        for (const bool fine : { false, true })
        {
            // The value is reset without notification before each pass, so both passes start from
            // 50.
            s.setValue (50.0, juce::dontSendNotification);
            const auto mods = fine ? juce::ModifierKeys (shift) : juce::ModifierKeys();
            s.mouseDown (mouseEventAt (s, x, y, mods));
            if (fine)
                EXPECT_DOUBLE_EQ (s.getValue(), 50.0) << "a press with Shift does not jump the bar";
            s.mouseDrag (dragEventAt (s, x, y, x + c.dx, y + c.dy, mods));
            s.mouseUp (dragEventAt (s, x, y, x + c.dx, y + c.dy, mods));
            if (fine)
                EXPECT_NEAR (s.getValue(), c.fine, 0.01) << (c.bar ? "bar" : "knob");
            else if (! c.bar) // a bar without Shift follows the pointer, which JUCE places
                EXPECT_NEAR (s.getValue(), c.normal, 0.01) << "knob";
        }
        // After the Shift pass the bar's snap-to-pointer setting must be back on.
        EXPECT_TRUE (s.getSliderSnapsToMousePosition()) << "a bar snaps to the pointer again after a fine drag";
        knob.setLookAndFeel (nullptr);
    }
}
