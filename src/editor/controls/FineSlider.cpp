/*
 * Replaces the slider's drag and key handling with relative moves. A drag records an anchor of
 * pointer position, value proportion and speed ratio, then adds the pointer's travel times that
 * ratio. mouseDown may set the anchor and switch snapping off, mouseDrag re-anchors whenever the
 * ratio changes, and mouseUp clears both. Keys step by proportions of the travel, each wrapped in
 * a gesture of its own.
 */
#include "editor/controls/FineSlider.h"

void FineSlider::mouseDown (const juce::MouseEvent& e)
{
    // Drops any anchor left from an earlier press, so a press without Shift starts with the
    // slider's normal drag.
    anchor.reset();
    // Snapping is switched off only for this press and only if it was on, so mouseUp knows whether
    // to switch it back on.
    restoreSnapping = e.mods.isShiftDown() && getSliderSnapsToMousePosition();
    if (restoreSnapping)
        setSliderSnapsToMousePosition (false);
    juce::Slider::mouseDown (e);
    if (e.mods.isShiftDown())
        anchor = Anchor { e.position, valueToProportionOfLength (getValue()), fineRatio };
}

void FineSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Without Shift and without an anchor, the base drag applies; once an anchor exists, releasing
    // Shift keeps the drag relative at full speed.
    if (! isEnabled() || (! anchor.has_value() && ! e.mods.isShiftDown()))
    {
        juce::Slider::mouseDrag (e);
        return;
    }

    const double ratio = e.mods.isShiftDown() ? fineRatio : 1.0;
    // Re-anchoring at the current pointer and value whenever Shift is pressed or released keeps
    // the change of speed from making the value jump.
    if (! anchor.has_value() || anchor->ratio != ratio)
        anchor = Anchor { e.position, valueToProportionOfLength (getValue()), ratio };

    // Rightwards raises a bar; a knob also rises upwards, as its normal drag does.
    const auto moved = e.position - anchor->position;
    const double pixels = getSliderStyle() == LinearHorizontal ? moved.x : moved.x - moved.y;
    // With 250 pixels for the full range, 50 pixels of Shift drag move the proportion by 0.1 × 50
    // / 250 = 0.02; the result is clamped to 0 to 1.
    const double proportion = juce::jlimit (0.0, 1.0, anchor->proportion + ratio * pixels / pixelsForFullRange());
    setValue (snapValue (proportionOfLengthToValue (proportion), absoluteDrag), juce::sendNotificationSync);
}

void FineSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    anchor.reset();
    if (std::exchange (restoreSnapping, false))
        setSliderSnapsToMousePosition (true);
}

double FineSlider::pixelsForFullRange()
{
    if (getSliderStyle() == LinearHorizontal)
        return juce::jmax (1, getLookAndFeel().getSliderLayout (*this).sliderBounds.getWidth());
    // A rotary drag uses the slider's drag sensitivity; jmax keeps the divisor at least 1.
    return juce::jmax (1, getMouseDragSensitivity());
}

double FineSlider::valueStepped (double proportion)
{
    const double now = getValue();
    const double target = proportionOfLengthToValue (juce::jlimit (0.0, 1.0, valueToProportionOfLength (now) + proportion));
    const double interval = getInterval();
    // When a step is smaller than one interval, a whole interval is taken instead so each key
    // changes the value: range 0 to 10, interval 1, value 5 and step 0.01 would give 5.1, so it
    // gives 6.
    if (interval > 0.0 && std::abs (target - now) < interval)
        return juce::jlimit (getMinimum(), getMaximum(), now + (proportion > 0.0 ? interval : -interval));
    return target;
}

bool FineSlider::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    const auto mods = key.getModifiers();
    if (mods.isCommandDown() || mods.isAltDown() || mods.isCtrlDown())
        return false; // the editor's shortcuts
    const double arrow = mods.isShiftDown() ? arrowStep * fineRatio : arrowStep;
    const int code = key.getKeyCode();

    std::optional<double> value;
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        value = valueStepped (arrow);
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        value = valueStepped (-arrow);
    else if (code == juce::KeyPress::pageUpKey)
        value = valueStepped (pageStep);
    else if (code == juce::KeyPress::pageDownKey)
        value = valueStepped (-pageStep);
    else if (code == juce::KeyPress::homeKey)
        value = getMinimum();
    else if (code == juce::KeyPress::endKey)
        value = getMaximum();
    else if ((code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey) && isDoubleClickReturnEnabled())
        value = getDoubleClickReturnValue();
    else if (code == juce::KeyPress::returnKey && getTextBoxPosition() != NoTextBox)
    {
        showTextBox();
        return true;
    }
    if (! value.has_value())
        return false;
    // A drag of its own for the host and the undo history.
    const ScopedDragNotification gesture (*this);
    setValue (*value, juce::sendNotificationSync);
    return true;
}

void FineSlider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();
    // Runs after the base class, which may have replaced the value box.
    keepValueBoxOutOfTabOrder();
}

void FineSlider::enablementChanged()
{
    juce::Slider::enablementChanged();
    keepValueBoxOutOfTabOrder();
}

void FineSlider::keepValueBoxOutOfTabOrder()
{
    for (auto* child : getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            box->setWantsKeyboardFocus (false);
}
