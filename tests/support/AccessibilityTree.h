#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The editor as a screen reader reads it: the accessibility tree from a window's own handler,
// each element with what a reader would say of it.
namespace testing_support
{
struct AccessibleElement
{
    juce::Component* component;
    juce::AccessibilityRole role;
    juce::String title, value, help;
    bool hasValue;
};

// Roles a user operates; the tree's other elements are text, groups and images.
inline bool isInteractive (juce::AccessibilityRole role)
{
    using R = juce::AccessibilityRole;
    for (const auto r : { R::button, R::toggleButton, R::radioButton, R::comboBox, R::slider, R::editableText, R::list })
        if (role == r)
            return true;
    return false;
}

inline void collectAccessible (juce::AccessibilityHandler& handler, std::vector<AccessibleElement>& into)
{
    for (auto* child : handler.getChildren())
    {
        const auto* value = child->getValueInterface();
        into.push_back ({ &child->getComponent(), child->getRole(), child->getTitle(),
                          value != nullptr ? value->getCurrentValueAsString() : juce::String(), child->getHelp(),
                          value != nullptr });
        collectAccessible (*child, into);
    }
}

// Every element under the component's handler, depth first.
inline std::vector<AccessibleElement> accessibleElements (juce::Component& window)
{
    std::vector<AccessibleElement> elements;
    if (auto* handler = window.getAccessibilityHandler())
        collectAccessible (*handler, elements);
    return elements;
}

inline std::vector<AccessibleElement> interactiveElements (juce::Component& window)
{
    auto elements = accessibleElements (window);
    elements.erase (std::remove_if (elements.begin(), elements.end(), [] (const auto& e) { return ! isInteractive (e.role); }),
                    elements.end());
    return elements;
}
} // namespace testing_support
