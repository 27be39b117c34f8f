#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// A slider that moves a tenth as far while Shift is held. A press with Shift does not jump a
// bar to the pointer; once Shift has been used, the rest of that drag stays relative.
// From the keyboard: arrows step a hundredth of the travel (Shift: a thousandth), Page Up and
// Page Down a tenth, Home and End to the ends, Delete or Backspace to the default, Enter to
// type a value; each key is one change, as a click would be.
class FineSlider final : public juce::Slider
{
public:
    static constexpr double fineRatio = 0.1;
    static constexpr double arrowStep = 0.01, pageStep = 0.1;

    bool keyPressed (const juce::KeyPress& key) override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    // An editable value box would take a Tab stop of its own and open for typing when Tab
    // reaches it; Enter on the slider opens it instead.
    void keepValueBoxOutOfTabOrder();

    // The value a proportion of the travel away, at least one interval away where there is one.
    double valueStepped (double proportion);

    // Pixels of mouse travel that cover the whole range at normal speed.
    double pixelsForFullRange();

    struct Anchor
    {
        juce::Point<float> position;
        double proportion, ratio;
    };
    std::optional<Anchor> anchor;
    bool restoreSnapping = false;
};
