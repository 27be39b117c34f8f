/*
 * Paints the caption in a 15-pixel top row and gives the combo box everything below it.
 */
#include "editor/controls/ChoiceControl.h"

#include "editor/window/LumivoxLookAndFeel.h"

ChoiceControl::ChoiceControl (juce::String labelText) : label (std::move (labelText))
{
    comboBox.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (comboBox);
}

void ChoiceControl::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x9E)));
    g.setFont (LumivoxLookAndFeel::uiFont (9.0f, true));
    g.drawFittedText (label, 0, 0, getWidth(), 15, juce::Justification::centred, 1, 0.72f);
}

std::unique_ptr<juce::AccessibilityHandler> ChoiceControl::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
}

void ChoiceControl::resized()
{
    // jmax keeps the box height at zero rather than negative when the control is shorter than the
    // 16-pixel caption row.
    comboBox.setBounds (0, 16, getWidth(), juce::jmax (getHeight() - 16, 0));
}
