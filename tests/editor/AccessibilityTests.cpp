#include "editor/FxBrowser.h"
#include "editor/LUMIVOXAudioProcessorEditor.h"
#include "engine/EffectCatalogue.h"
#include "presets/FactoryLibrary.h"
#include "support/AccessibilityTree.h"
#include "support/MessagePump.h"
#include "support/TestHelpers.h"

#include <map>

using namespace testing_support;

namespace
{
// The editor in a window of its own, as a host shows it, driven by key presses through the
// window as the system delivers them.
struct DesktopEditor : ::testing::Test
{
    LUMIVOXAudioProcessor p;
    std::unique_ptr<LUMIVOXAudioProcessorEditor> editor;

    void open (const juce::String& sound)
    {
        if (sound == "every effect")
        {
            for (const auto& entry : EffectCatalogue::entries)
                if (RackManager::isSelectableFxId (entry.id))
                    p.getRackManager().insertFx (entry.id);
        }
        else if (sound.isNotEmpty())
        {
            p.setCurrentProgram (FactoryLibrary::indexOf (sound));
        }
        editor = std::make_unique<LUMIVOXAudioProcessorEditor> (p);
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
            if (getenv ("TABDEBUG")) std::cout << (forwards ? "F " : "B ") << (focused() ? focused()->getTitle() + "|" + focused()->getName() + "|" + juce::String (typeid (*focused()).name()) : juce::String ("null")) << "\n";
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

juce::String describe (const std::vector<juce::String>& lines)
{
    juce::StringArray all;
    for (const auto& l : lines)
        all.add (l);
    return all.joinIntoString ("\n");
}
} // namespace

class SoundsOnDesktop : public DesktopEditor, public ::testing::WithParamInterface<const char*>
{
};

// Every control a screen reader meets is named for what it sets, once in its view, with its
// value, and nothing a panel covers is read while the panel is open.
TEST_P (SoundsOnDesktop, EveryViewNamesEachControlOnceWithItsValue)
{
    open (GetParam());
    std::vector<juce::String> problems;
    eachView ([&] (const juce::String& view)
    {
        const auto found = problemsOf (view);
        problems.insert (problems.end(), found.begin(), found.end());
    });
    EXPECT_TRUE (problems.empty()) << describe (problems);
}

// Tab reaches every control of every view and comes round; Shift+Tab goes the same way back.
TEST_P (SoundsOnDesktop, TabReachesEveryControlOfEachView)
{
    open (GetParam());
    std::vector<juce::String> problems;
    eachView ([&] (const juce::String& view)
    {
        auto* start = focused();
        if (start == nullptr)
        {
            problems.push_back (view + ": nothing has the keyboard focus");
            return;
        }
        const auto forwards = tabCycle (true);
        auto backwards = tabCycle (false);
        std::reverse (backwards.begin() + 1, backwards.end());
        if (forwards != backwards)
            problems.push_back (view + ": Shift+Tab does not go back the way Tab came");
        for (const auto& e : interactiveElements (*editor))
            if (std::find (forwards.begin(), forwards.end(), e.component) == forwards.end())
                problems.push_back (view + ": Tab does not reach '" + e.title + "'");
    });
    EXPECT_TRUE (problems.empty()) << describe (problems);
}

INSTANTIATE_TEST_SUITE_P (Accessibility, SoundsOnDesktop, ::testing::Values ("INIT", "NEON ORBIT", "every effect"),
                          [] (const auto& info) { return juce::String (info.param).removeCharacters (" ").toStdString(); });
