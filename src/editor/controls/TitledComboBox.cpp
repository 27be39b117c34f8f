/*
 * Gives a combo box its own accessibility handler, so a screen reader announces the box's title as
 * its name and the chosen item's text as its value. The handler also reports the box as
 * expandable, shown as expanded while its popup is open, and opens the popup on a press or a menu
 * request.
 */
#include "editor/controls/TitledComboBox.h"

namespace
{
class ChosenItem final : public juce::AccessibilityTextValueInterface
{
public:
    explicit ChosenItem (juce::ComboBox& b) : box (b) {}

    // The value is read-only, so a reader cannot type an item, and setValueAsString below ignores
    // any text it is given.
    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return box.getText(); }
    void setValueAsString (const juce::String&) override {}

private:
    juce::ComboBox& box;
};

class TitledComboBoxHandler final : public juce::AccessibilityHandler
{
public:
    explicit TitledComboBoxHandler (juce::ComboBox& b)
        : juce::AccessibilityHandler (b, juce::AccessibilityRole::comboBox, actionsFor (b),
                                      { std::make_unique<ChosenItem> (b) }),
          box (b)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        const auto state = juce::AccessibilityHandler::getCurrentState().withExpandable();
        // The expanded or collapsed state is read from the popup on every query, so it stays
        // current while the list opens and closes.
        return box.isPopupActive() ? state.withExpanded() : state.withCollapsed();
    }

    juce::String getTitle() const override { return box.getTitle(); }
    // A reader's help text is the box's tooltip.
    juce::String getHelp() const override { return box.getTooltip(); }

private:
    static juce::AccessibilityActions actionsFor (juce::ComboBox& b)
    {
        // Both a press and a show-menu request open the same popup.
        const auto open = [&b] { b.showPopup(); };
        return juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, open)
                                           .addAction (juce::AccessibilityActionType::showMenu, open);
    }

    juce::ComboBox& box;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> TitledComboBox::createAccessibilityHandler()
{
    return std::make_unique<TitledComboBoxHandler> (*this);
}
