#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A panel over the editor (the preset library, the menu, the modulation matrix, the effect
// browser) takes the keyboard and the screen reader while it is open: the focus moves into
// it and Tab stays there, the controls it covers leave the accessibility tree, and when it
// closes they come back and the focus returns to the control that opened it.
class OverlayFocus
{
public:
    // layer: the component whose other children the panels cover.
    explicit OverlayFocus (juce::Component& layer);

    // After the panel has been made visible. opener gets the focus back; the focused control
    // when null. takeFocus: the focus moves into the panel now (someone at the keyboard);
    // otherwise with the next Tab (see focusInto).
    void opened (juce::Component& panel, juce::Component* opener, bool takeFocus);

    // Tab while the focus is outside the open panel: it moves into the panel; false (and
    // nothing) when no panel is open or the focus is in it already.
    bool focusInto();

    // After the panel has been hidden; nothing when it was not the open one.
    void closed (juce::Component& panel);
    // The open panel went away by itself (a call-out box dismissed).
    void panelGone();

    juce::Component* openPanel() const noexcept { return panel.getComponent(); }

    // Tab and Shift+Tab go round inside a panel and not out of it.
    static void keepsFocus (juce::Component& panel);

private:
    void hideCovered();
    void showCovered();

    juce::Component& layer;
    juce::Component::SafePointer<juce::Component> panel, opener;
    juce::Array<juce::Component::SafePointer<juce::Component>> hidden; // what the panel took out of the tree
};
