#pragma once

#include "editor/controls/FineSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A labelled slider with a ring that shows how far modulation moves its parameter. As a bar,
// caption and value box share the top line and the track runs the full width below them.
class Knob final : public juce::Component
{
public:
    enum class Look
    {
        rotary,
        bar
    };

    explicit Knob (juce::String labelText, Look look = Look::rotary);
    ~Knob() override = default;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    // Its slider is what a screen reader meets; the frame around it is skipped.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    FineSlider slider;
    juce::String label;
    float modulationAmount = 0.0f; // -1 to 1

    static constexpr int barLineHeight = 15; // a bar's caption and value box
    static constexpr int barTrackHeight = 24; // at most, under that line
};
