/*
 * Tracks one open overlay at a time. Opening records where focus should return, restores whatever
 * a previous panel hid, then hides the layer's other accessible children. Closing or losing the
 * panel shows them again and refocuses the opener; SafePointers let any of these components be
 * deleted meanwhile.
 */
#include "editor/panels/OverlayFocus.h"

OverlayFocus::OverlayFocus (juce::Component& l) : layer (l) {}

void OverlayFocus::keepsFocus (juce::Component& p)
{
    p.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

void OverlayFocus::opened (juce::Component& newPanel, juce::Component* openedBy, bool takeFocus)
{
    // A panel that replaces an open one keeps the first opener, so focus returns past both.
    if (panel == nullptr)
        opener = openedBy != nullptr ? openedBy : juce::Component::getCurrentlyFocusedComponent();
    showCovered();
    panel = &newPanel;
    hideCovered();
    if (takeFocus && newPanel.isShowing())
        newPanel.grabKeyboardFocus();
}

bool OverlayFocus::focusInto()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (panel == nullptr || ! panel->isShowing() || (focused != nullptr && panel->isParentOf (focused)))
        return false;
    panel->grabKeyboardFocus();
    return true;
}

void OverlayFocus::closed (juce::Component& closedPanel)
{
    if (panel == &closedPanel)
        panelGone();
}

void OverlayFocus::panelGone()
{
    panel = nullptr;
    showCovered();
    if (opener != nullptr && opener->isShowing())
        opener->grabKeyboardFocus();
    opener = nullptr;
}

void OverlayFocus::hideCovered()
{
    for (auto* child : layer.getChildren())
        if (child != panel.getComponent() && child->isAccessible())
        {
            child->setAccessible (false);
            hidden.add (child);
        }
}

void OverlayFocus::showCovered()
{
    for (auto& child : hidden)
        if (child != nullptr)
            child->setAccessible (true);
    hidden.clear();
}
