/*
 * Creates one JUCE attachment per bound control and owns it in one of three vectors, so each
 * binding lasts as long as this object. After attaching, it sets the control's accessible title
 * from its caption and card title, and its tooltip from the parameter's full name. Sliders also
 * get their value texts from ValueText in place of the attachment's own.
 */
#include "editor/controls/ControlAttachments.h"

#include "editor/controls/ValueText.h"

ControlAttachments::ControlAttachments (juce::AudioProcessorValueTreeState& s) : state (s) {}

juce::String ControlAttachments::accessibleTitle (const juce::String& caption, const juce::String& cardTitle)
{
    // An empty or matching card title gives just the caption: card "FILTER" with caption "CUTOFF"
    // gives "FILTER CUTOFF", while card "MIX" with caption "MIX" gives "MIX".
    if (cardTitle.isEmpty() || cardTitle == caption)
        return caption;
    return cardTitle + " " + caption;
}

void ControlAttachments::attachSlider (Knob& knob, const char* parameterId, const juce::String& cardTitle)
{
    auto& slider = knob.slider;
    sliderAttachments.push_back (
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider));

    const juce::String id (parameterId);
    // After the attachment, so these win over the texts it installs.
    slider.textFromValueFunction = [id] (double value) { return ValueText::format (id, value); };
    slider.valueFromTextFunction = [] (const juce::String& text) { return ValueText::parse (text); };
    // Redraws the value box with the new formatter now, rather than on the next value change.
    slider.updateText();

    slider.setTitle (accessibleTitle (knob.label, cardTitle));
    knob.setTitle (accessibleTitle (knob.label, cardTitle));
    slider.setTooltip (helpFor (parameterId));
}

juce::String ControlAttachments::helpFor (const char* parameterId) const
{
    // The parameter's full name says what a short caption ("RESO") only hints at: a screen
    // reader reads it as the control's help, and hovering shows it.
    auto* parameter = state.getParameter (parameterId);
    // An unknown id gives an empty tooltip rather than failing; the name is limited to 64
    // characters.
    return parameter != nullptr ? parameter->getName (64) : juce::String();
}

void ControlAttachments::attachChoice (ChoiceControl& control, const char* parameterId, const juce::String& cardTitle)
{
    choiceAttachments.push_back (
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, parameterId, control.comboBox));
    control.comboBox.setTitle (accessibleTitle (control.label, cardTitle));
    control.setTitle (accessibleTitle (control.label, cardTitle));
    control.comboBox.setTooltip (helpFor (parameterId));
}

void ControlAttachments::attachButton (juce::Button& button, const char* parameterId, const juce::String& title)
{
    // An empty title leaves the button's own title in place.
    if (title.isNotEmpty())
        button.setTitle (title);
    buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId, button));
}
