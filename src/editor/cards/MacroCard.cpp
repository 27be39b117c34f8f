#include "editor/cards/MacroCard.h"

MacroCard::MacroCard() : ModuleCard ("MACROS", false, false)
{
    for (const auto& m : macros)
        addAndMakeVisible (this->*m.knob);
}

void MacroCard::attach (ControlAttachments& attachments)
{
    for (const auto& m : macros)
        attachments.attachSlider (this->*m.knob, m.parameterId, title);
}

void MacroCard::resized()
{
    ModuleCard::resized();
    // One bar per row across the card, spread over its height: two side by side would leave
    // each track too short to set by mouse.
    const int top = 30, rowHeight = juce::jmax (getHeight() - top - 6, 0) / 4;
    const int barHeight = juce::jmin (rowHeight, Knob::barLineHeight + Knob::barTrackHeight);
    int row = 0;
    for (const auto& m : macros)
        (this->*m.knob).setBounds (12, top + rowHeight * row++, juce::jmax (getWidth() - 24, 0), barHeight);
}
