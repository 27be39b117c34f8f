#pragma once

#include "editor/LUMIVOXAudioProcessorEditor.h"
#include "engine/EffectCatalogue.h"
#include "presets/FactoryLibrary.h"
#include "support/AccessibilityTree.h"
#include "support/MessagePump.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <map>

namespace testing_support
{
// The editor in a window of its own, as a host shows it, driven by key presses through the
// window as the system delivers them.
struct DesktopEditor : ::testing::Test
{
    LUMIVOXAudioProcessor p;
    std::unique_ptr<LUMIVOXAudioProcessorEditor> editor;

    // A factory sound by its name, or every effect inserted.
    void open (const juce::String& sound)
    {
        if (sound == "every effect")
            for (const auto& entry : EffectCatalogue::entries)
                if (RackManager::isSelectableFxId (entry.id))
                    p.getRackManager().insertFx (entry.id);
        editor = std::make_unique<LUMIVOXAudioProcessorEditor> (p);
        if (sound != "every effect")
            editor->presetBrowser.load (FactoryLibrary::indexOf (sound));
        // The sound's own changes land in the tree now, so that no test's first step holds them.
        p.apvts.copyState();
        p.undoManager.clearUndoHistory();
        // The buttons show that now rather than at the editor's next tick, while a test runs.
        editor->syncWorkflowButtons();
        editor->addToDesktop (0);
        editor->setVisible (true);
        // The window has the system's focus, as a host's window the user works in has; the
        // window takes it as the framework does when the system gives it.
        editor->getPeer()->grabFocus();
        EXPECT_TRUE (waitUntil ([this] { return editor->getPeer()->isFocused(); }, [] { pumpMessages (5); }))
            << "the window never got the focus";
        if (juce::Component::getCurrentlyFocusedComponent() == nullptr)
            editor->grabKeyboardFocus();
        deliverPendingMessages();
    }

    void TearDown() override { editor.reset(); }

    // A key going down, pressed and coming up, as the system delivers it.
    bool press (const juce::KeyPress& key)
    {
        auto* peer = editor->getPeer();
        peer->handleKeyUpOrDown (true);
        const bool used = peer->handleKeyPress (key);
        if (editor != nullptr && editor->getPeer() != nullptr)
            editor->getPeer()->handleKeyUpOrDown (false);
        deliverPendingMessages();
        return used;
    }

    static juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

    // Tab until the target has the focus; false if it never does.
    bool tabTo (juce::Component& target)
    {
        for (int i = 0; i < 300 && focused() != &target; ++i)
            press (juce::KeyPress (juce::KeyPress::tabKey));
        return focused() == &target;
    }

    // What a screen reader would stumble over in the view shown now.
    std::vector<juce::String> problemsOf (const juce::String& view)
    {
        std::vector<juce::String> problems;
        const auto add = [&] (const juce::String& what) { problems.push_back (view + ": " + what); };
        auto* panel = editor->openPanel();
        std::map<juce::String, int> titles;
        for (const auto& e : interactiveElements (*editor))
        {
            const auto named = "'" + e.title + "'";
            if (e.title.trim().isEmpty())
                add ("an element without a title, role " + juce::String ((int) e.role) + ", value '" + e.value + "'");
            if (e.role == juce::AccessibilityRole::comboBox && e.title == e.value)
                add ("the combo box " + named + " is named by its value");
            if (e.role == juce::AccessibilityRole::slider && e.value.trim().isEmpty())
                add ("the slider " + named + " has no value");
            if (panel != nullptr && e.component != panel && ! panel->isParentOf (e.component))
                add (named + " is under the open panel but in the tree");
            ++titles[e.title];
        }
        // What is not operated (groups, meters, pictures) is named too, or is a bare frame, a
        // list's scroll bar (which a reader names by its list) or a text with nothing to say yet.
        using R = juce::AccessibilityRole;
        for (const auto& e : accessibleElements (*editor))
            if (! isInteractive (e.role) && e.title.trim().isEmpty()
                && e.role != R::unspecified && e.role != R::scrollBar && e.role != R::label && e.role != R::staticText)
                add ("an untitled element of role " + juce::String ((int) e.role));
        for (const auto& [title, count] : titles)
            if (count > 1)
                add (juce::String (count) + " elements are titled '" + title + "'");
        return problems;
    }

    // The focus from control to control with Tab (or Shift+Tab), from the focused one round to it.
    std::vector<juce::Component*> tabCycle (bool forwards)
    {
        std::vector<juce::Component*> visited { focused() };
        const juce::KeyPress tab (juce::KeyPress::tabKey, forwards ? juce::ModifierKeys() : juce::ModifierKeys::shiftModifier, 0);
        for (int i = 0; i < 600; ++i)
        {
            press (tab);
            if (focused() == visited.front())
                break;
            visited.push_back (focused());
        }
        return visited;
    }

    // The editor, then each panel opened as a click opens it: the first Tab takes the focus in.
    template <typename Open>
    void eachView (Open&& check)
    {
        check ("the editor");
        const auto inPanel = [this, &check] (const juce::String& view)
        {
            deliverPendingMessages();
            press (juce::KeyPress (juce::KeyPress::tabKey));
            EXPECT_TRUE (editor->openPanel() != nullptr && editor->openPanel()->isParentOf (focused())) << view;
            check (view);
            editor->closeOpenPanel();
            deliverPendingMessages();
        };
        editor->openPresetBrowser();
        inPanel ("the preset library");
        editor->openMenuPanel();
        inPanel ("the menu");
        editor->openModulationPanel();
        inPanel ("the modulation matrix");
        editor->showAddFxMenu();
        inPanel ("the effect browser");
    }
};

} // namespace testing_support
