#pragma once

#include "editor/controls/TitledComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A labelled combo box for a choice parameter; the editor adds the items.
class ChoiceControl final : public juce::Component
{
public:
    explicit ChoiceControl (juce::String labelText);
    ~ChoiceControl() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override;
    // Its box is what a screen reader meets; the frame around it is skipped.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    TitledComboBox comboBox;
    juce::String label;
};
