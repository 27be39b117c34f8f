/*
 * Draws the shaper curve as a plot of its points and edits each point's parameter from the mouse,
 * the keyboard or a screen reader. Every edit opens an undo step with beginEditTransaction, wraps
 * the parameter change in a host gesture through beginGesture, and ends with endGesture, which
 * flushes the parameters into that undo step. At most one point is in a gesture at a time, held in
 * activePoint. The keyboard works on chosenPoint instead. paint reads the live parameter values on
 * every call, and a 30 Hz timer repaints so that changes made elsewhere still show.
 */
#include "editor/controls/ShaperEditor.h"

#include "editor/window/LumivoxLookAndFeel.h"
#include "engine/parameters/ParameterTable.h"
#include "engine/state/UndoFlush.h"

namespace
{
// Plot margins in pixels: 14 at each side and 12 at top and bottom, which is why widths subtract
// 28 and heights subtract 24 throughout.
constexpr float left = 14.0f, top = 12.0f;
}

namespace
{
// Level steps on the 0 to 1 scale: an eighth, a sixty-fourth with Shift, and a quarter for Page Up
// and Page Down.
constexpr float keyStep = 0.125f, fineKeyStep = 0.015625f, pageKeyStep = 0.25f;

// The curve as a screen reader operates it: the chosen point's level is its value.
class ChosenPointValue final : public juce::AccessibilityValueInterface
{
public:
    // Holds the editor by reference, so it reads chosenPoint anew on each query instead of keeping
    // a copy.
    explicit ChosenPointValue (ShaperEditor& e) : editor (e) {}

    bool isReadOnly() const override { return false; }
    // The value follows the keyboard's chosen point, so choosing another point changes what the
    // reader hears even though no level moved.
    double getCurrentValue() const override { return editor.levelOf (editor.chosenPoint); }
    juce::String getCurrentValueAsString() const override { return editor.describePoint (editor.chosenPoint); }
    // Goes through setPoint, so a reader's change is clamped to 0 to 1 and becomes its own gesture
    // and undo step, just like a key.
    void setValue (double level) override { editor.setPoint (editor.chosenPoint, (float) level); }
    // Keeps only digits and dots, then reads the text as a percentage: "75 %" becomes "75" and
    // then 0.75. A minus sign is dropped, so "-20" reads as 0.2.
    void setValueAsString (const juce::String& text) override { setValue (text.retainCharacters ("0123456789.").getDoubleValue() / 100.0); }
    // The reader's increment matches the plain arrow-key step of an eighth.
    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, keyStep }; }

private:
    ShaperEditor& editor;
};
} // namespace

ShaperEditor::ShaperEditor (juce::AudioProcessorValueTreeState& s) : state (s)
{
    // A click does not take keyboard focus, so the keyboard mark in paint shows only once the
    // curve is reached by Tab.
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTitle ("SHAPER curve");
    setHelpText ("Left and Right choose a point, Up and Down set its level, Enter sets it full, Delete silences it");
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    // The repaints pick up automation or preset changes, since nothing else here listens to the
    // parameters.
    startTimerHz (30);
}

std::unique_ptr<juce::AccessibilityHandler> ShaperEditor::createAccessibilityHandler()
{
    // A slider role with no actions. The value interface above supplies everything the reader
    // reports and sets.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions(),
                                                         juce::AccessibilityHandler::Interfaces { std::make_unique<ChosenPointValue> (*this) });
}

float ShaperEditor::levelOf (int index) const
{
    // A missing parameter reads as silent instead of failing. paint uses the same fallback.
    return point (index) != nullptr ? point (index)->getValue() : 0.0f;
}

juce::String ShaperEditor::describePoint (int index) const
{
    // Shows the index one-based and the level as a rounded percentage. For example, index 2 at
    // 0.75 gives "Point 3 of 16: 75 %" when numShaperPoints is 16.
    return "Point " + juce::String (index + 1) + " of " + juce::String (Param::numShaperPoints) + ": "
           + juce::String (juce::roundToInt (levelOf (index) * 100.0f)) + " %";
}

void ShaperEditor::setPoint (int index, float level)
{
    // The undo step is opened before the gesture, so the endGesture below can flush this change
    // into it.
    beginEditTransaction();
    beginGesture (index);
    if (auto* p = point (index))
        p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, level));
    // Ends the gesture at once, so each key press is a separate host gesture and undo step.
    endGesture();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

bool ShaperEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Leaves modified keys unhandled, so the editor's own shortcuts still reach their handlers
    // while the curve has focus.
    if (mods.isCommandDown() || mods.isAltDown() || mods.isCtrlDown())
        return false;
    const int code = key.getKeyCode();
    // Reads the level before any change, so Up and Down step from the stored value.
    const float level = levelOf (chosenPoint);
    const float step = mods.isShiftDown() ? fineKeyStep : keyStep;
    const auto choose = [this] (int index)
    {
        // Choosing stops at the first and last point rather than wrapping around.
        chosenPoint = juce::jlimit (0, Param::numShaperPoints - 1, index);
        repaint();
        // Tells the reader the value changed, because the value is the chosen point's level.
        if (auto* handler = getAccessibilityHandler())
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    };

    if (code == juce::KeyPress::leftKey)
        choose (chosenPoint - 1);
    else if (code == juce::KeyPress::rightKey)
        choose (chosenPoint + 1);
    else if (code == juce::KeyPress::homeKey)
        choose (0);
    else if (code == juce::KeyPress::endKey)
        choose (Param::numShaperPoints - 1);
    else if (code == juce::KeyPress::upKey)
        setPoint (chosenPoint, level + step);
    else if (code == juce::KeyPress::downKey)
        setPoint (chosenPoint, level - step);
    else if (code == juce::KeyPress::pageUpKey)
        setPoint (chosenPoint, level + pageKeyStep);
    else if (code == juce::KeyPress::pageDownKey)
        setPoint (chosenPoint, level - pageKeyStep);
    else if (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
        setPoint (chosenPoint, 1.0f);
    else if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        setPoint (chosenPoint, 0.0f);
    else
        return false;
    // Returns true only for the keys handled above, so any other key goes on up the component
    // tree.
    return true;
}

void ShaperEditor::focusGained (FocusChangeType) { repaint(); }
void ShaperEditor::focusLost (FocusChangeType) { repaint(); }

ShaperEditor::~ShaperEditor()
{
    // Stops the timer, then ends any drag still in progress when the editor goes. That way the
    // host gesture is closed and the edit still lands in the undo step.
    stopTimer();
    endGesture();
}

juce::RangedAudioParameter* ShaperEditor::point (int index) const
{
    // Clamps the index, so every caller gets the first or last point's parameter for an
    // out-of-range index.
    return state.getParameter (Param::shaperPoints[juce::jlimit (0, Param::numShaperPoints - 1, index)]);
}

int ShaperEditor::pointAt (float x) const noexcept
{
    // The drawn plot's width. It is zero when the component is 28 pixels wide or less.
    const float plotWidth = (float) juce::jmax (getWidth() - 28, 0);
    const float t = plotWidth > 0.0f ? juce::jlimit (0.0f, 1.0f, (x - left) / plotWidth) : 0.0f;
    // Maps the plot's width onto 15 gaps and rounds to the nearest point. For example, at width
    // 328 the plot is 300 wide, so x = 114 gives t = 100 / 300 and 5 after scaling, which is index
    // 5.
    return juce::jlimit (0, Param::numShaperPoints - 1, juce::roundToInt (t * 15.0f));
}

void ShaperEditor::beginEditTransaction()
{
    beginUndoStep (state, "Edit shaper");
}

void ShaperEditor::endGesture()
{
    // Does nothing when no gesture is open, so the extra calls from mouseUp, setPoint and the
    // destructor are harmless.
    if (activePoint < 0)
        return;
    if (auto* p = point (activePoint))
        p->endChangeGesture();
    // Flushes after the host gesture ends, so the point's final value is part of the step that
    // beginEditTransaction opened.
    flushParametersIntoUndoStep (state);
    activePoint = -1;
    // Repaints to drop the mouse mark, which paint draws from activePoint.
    repaint();
}

void ShaperEditor::beginGesture (int index)
{
    // Pressing the point already in a gesture keeps that gesture open rather than restarting it.
    if (index == activePoint)
        return;
    // Closes any other point's gesture first, so only one point is in a gesture at a time.
    endGesture();
    activePoint = index;
    if (auto* p = point (index))
        p->beginChangeGesture();
}

// The caller must have opened the gesture for index. This method only sets the value and repaints.
void ShaperEditor::setPointFromMouse (int index, float y, bool snap)
{
    // Pixel y maps to a level: the plot's top edge is 1 and its bottom edge is 0. The jmax keeps a
    // collapsed plot from dividing by zero.
    const float plotHeight = (float) juce::jmax (getHeight() - 24, 0);
    float v = juce::jlimit (0.0f, 1.0f, (plotHeight + top - y) / juce::jmax (plotHeight, 1.0f));
    if (snap)
        v = (float) juce::roundToInt (v * 8.0f) * 0.125f;
    if (auto* p = point (index))
        p->setValueNotifyingHost (v);
    repaint();
}

void ShaperEditor::mouseDown (const juce::MouseEvent& e)
{
    beginEditTransaction();
    // The point is chosen once, at the press. The drag then keeps moving that point wherever the
    // mouse goes sideways.
    const int i = pointAt (e.position.x);
    beginGesture (i);
    setPointFromMouse (i, e.position.y, e.mods.isShiftDown());
}

void ShaperEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (activePoint >= 0)
        setPointFromMouse (activePoint, e.position.y, e.mods.isShiftDown());
}

void ShaperEditor::mouseUp (const juce::MouseEvent&) { endGesture(); }

void ShaperEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    beginEditTransaction();
    const int i = pointAt (e.position.x);
    beginGesture (i);
    if (auto* p = point (i))
        p->setValueNotifyingHost (1.0f);
    endGesture();
}

void ShaperEditor::paint (juce::Graphics& g)
{
    const float pw = (float) juce::jmax (getWidth() - 28, 0), ph = (float) juce::jmax (getHeight() - 24, 0);
    const juce::Rectangle<float> plot (left, top, pw, ph);

    // The plot's background gradient runs diagonally across the plot from its top-left corner to
    // its bottom-right corner.
    g.setGradientFill (juce::ColourGradient (juce::Colour (Palette::plotTop), left, top, juce::Colour (Palette::plotBottom), left + pw,
                                             top + ph, false));
    g.fillRoundedRectangle (plot, 11.0f);

    g.saveState();
    // Clips to the plot, so the point halos at the edges do not spill over the margins. The state
    // is restored before the border is drawn.
    g.reduceClipRegion (plot.toNearestInt());

    if (ph > 0.0f)
        for (int i = 0; i < Param::numShaperPoints; ++i)
        {
            // One vertical line per point. Every fourth line is drawn in cyan as a group marker.
            g.setColour (juce::Colour (i % 4 == 0 ? Palette::at (Palette::cyan, 0x1C) : Palette::at (Palette::white, 0x09)));
            const float x = (float) juce::roundToInt (pw * (float) i / 15.0f + left);
            g.drawLine (x, top, x, top + ph);
        }
    // Horizontal lines at the quarter levels, with the middle (half level) in pink.
    if (pw > 0.0f)
        for (int k = 0; k <= 4; ++k)
        {
            g.setColour (juce::Colour (k == 2 ? Palette::at (Palette::pink, 0x1C) : Palette::at (Palette::white, 0x0A)));
            const float y = (float) juce::roundToInt (top + ph * (float) k / 4.0f);
            g.drawLine (left, y, left + pw, y);
        }

    juce::Point<float> points[Param::numShaperPoints];
    for (int i = 0; i < Param::numShaperPoints; ++i)
    {
        // Point positions come from the live values, clamped to 0 to 1, with a missing parameter
        // drawn at the bottom.
        const float v = juce::jlimit (0.0f, 1.0f, point (i) != nullptr ? point (i)->getValue() : 0.0f);
        points[i] = { left + pw * (float) i / 15.0f, top + ph * (1.0f - v) };
    }

    juce::Path stroke, fill;
    stroke.startNewSubPath (points[0]);
    // The fill starts at the plot's bottom-left corner, passes through every point and closes
    // along the bottom edge. The stroke joins the points only.
    fill.startNewSubPath (left, top + ph);
    for (int i = 0; i < Param::numShaperPoints; ++i)
    {
        if (i > 0)
            stroke.lineTo (points[i]);
        fill.lineTo (points[i]);
    }
    fill.lineTo (left + pw, top + ph);
    fill.closeSubPath();

    g.setGradientFill (juce::ColourGradient (juce::Colour (Palette::at (Palette::pink, 0x61)), left + pw / 2.0f, top, juce::Colour (Palette::at (Palette::violet, 0x06)),
                                             left + pw / 2.0f, top + ph, false));
    g.fillPath (fill);
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved;
    g.setColour (juce::Colour (Palette::at (Palette::pink, 0x24)));
    // The curve is drawn twice with the same path: first a wide, faint pink glow, then a thin
    // bright line on top.
    g.strokePath (stroke, juce::PathStrokeType (7.0f, joint, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (Palette::at (Palette::white, 0xF2)));
    g.strokePath (stroke, juce::PathStrokeType (2.6f, joint, juce::PathStrokeType::rounded));

    // The keyboard's point is marked as the mouse's is, while the curve has the focus.
    const int marked = activePoint >= 0 ? activePoint : (hasKeyboardFocus (false) ? chosenPoint : -1);
    // Each point is three discs: a halo, a dark ring and the dot. The marked point is drawn larger
    // and white.
    for (int i = 0; i < Param::numShaperPoints; ++i)
    {
        const float r = i == marked ? 6.0f : 4.2f;
        const auto c = points[i];
        const auto circle = [&] (float radius, juce::uint32 colour)
        {
            g.setColour (juce::Colour (colour));
            g.fillEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
        };
        circle (r + 5.0f, Palette::at (Palette::pink, 0x2B));
        circle (r + 1.6f, Palette::pointHole);
        circle (r, i == marked ? Palette::white : Palette::pink);
    }

    g.restoreState();
    g.setColour (juce::Colour (Palette::at (Palette::cyan, 0x2E)));
    // The half-pixel offsets put the one-pixel border on whole pixels. The border is drawn after
    // restoreState, so the clip does not cut it off.
    g.drawRoundedRectangle (14.5f, 12.5f, juce::jmax (pw - 1.0f, 0.0f), juce::jmax (ph - 1.0f, 0.0f), 11.0f, 1.0f);
}
