#pragma once

#include "editor/LUMIVOXAudioProcessorEditor.h"
#include "engine/EffectCatalogue.h"
#include "presets/FactoryLibrary.h"
#include "support/AccessibilityTree.h"
#include "support/MessagePump.h"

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
        editor->addToDesktop (0);
        editor->setVisible (true);
        deliverPendingMessages();
    }

    void TearDown() override { editor.reset(); }

    bool press (const juce::KeyPress& key)
    {
        const bool used = editor->getPeer()->handleKeyPress (key);
        deliverPendingMessages();
        return used;
    }

    static juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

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

    template <typename Open>
    void eachView (Open&& check)
    {
        check ("the editor");
        editor->openPresetBrowser();
        check ("the preset library");
        editor->closeOpenPanel();
        editor->openMenuPanel();
        check ("the menu");
        editor->closeOpenPanel();
        editor->openModulationPanel();
        check ("the modulation matrix");
        editor->closeOpenPanel();
        editor->showAddFxMenu();
        deliverPendingMessages();
        check ("the effect browser");
        editor->closeOpenPanel();
        deliverPendingMessages();
    }
};

} // namespace testing_support
