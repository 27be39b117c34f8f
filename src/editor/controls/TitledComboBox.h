#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A combo box that tells a screen reader what it sets (its title, "FILTER TYPE") and, as its
// value, the item chosen ("LOW PASS"); the framework's own box gives the item for both.
class TitledComboBox final : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
