#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The editor's keyboard shortcuts, in one table: what each does, the keys, and how the manual
// writes them. Ctrl is Cmd on a Mac.
namespace EditorShortcuts
{
enum class Action
{
    undo,
    redo,
    soundA,
    soundB,
    randomizeAll,
    presetLibrary,
    previousPreset,
    nextPreset,
    favourite,
    insertEffect,
    modulationMatrix,
    menu,
    zoomIn,
    zoomOut,
    zoomReset,
    moveEffectLeft,
    moveEffectRight,
    removeEffect,
};

struct Shortcut
{
    Action action;
    int keyCode;      // a character in lower case, or one of juce::KeyPress's key codes
    int modifiers;    // juce::ModifierKeys flags
    const char* keys; // as the manual writes them, "Ctrl+Shift+Z"
    const char* what;
};

using M = juce::ModifierKeys;
inline constexpr int ctrl = M::commandModifier, shift = M::shiftModifier, alt = M::altModifier;

inline const Shortcut table[] = {
    { Action::undo, 'z', ctrl, "Ctrl+Z", "undo" },
    { Action::redo, 'z', ctrl | shift, "Ctrl+Shift+Z", "redo" },
    { Action::redo, 'y', ctrl, "Ctrl+Y", "redo" },
    { Action::soundA, '1', ctrl, "Ctrl+1", "sound A" },
    { Action::soundB, '2', ctrl, "Ctrl+2", "sound B" },
    { Action::randomizeAll, 'r', ctrl, "Ctrl+R", "randomize all inserted effects" },
    { Action::presetLibrary, 'p', ctrl, "Ctrl+P", "open the preset library" },
    { Action::previousPreset, juce::KeyPress::leftKey, ctrl, "Ctrl+Left", "previous preset" },
    { Action::nextPreset, juce::KeyPress::rightKey, ctrl, "Ctrl+Right", "next preset" },
    { Action::favourite, 'd', ctrl, "Ctrl+D", "mark or unmark the current preset as a favourite" },
    { Action::insertEffect, 'e', ctrl, "Ctrl+E", "open the effect browser (+ FX)" },
    { Action::modulationMatrix, 'm', ctrl, "Ctrl+M", "open the modulation matrix" },
    { Action::menu, juce::KeyPress::F10Key, 0, "F10", "open the menu" },
    { Action::zoomIn, '=', ctrl, "Ctrl+=", "zoom in (Ctrl++ too)" },
    { Action::zoomOut, '-', ctrl, "Ctrl+-", "zoom out" },
    { Action::zoomReset, '0', ctrl, "Ctrl+0", "zoom to 100 %" },
    { Action::moveEffectLeft, juce::KeyPress::leftKey, alt, "Alt+Left", "move the effect that has the focus one place to the left" },
    { Action::moveEffectRight, juce::KeyPress::rightKey, alt, "Alt+Right", "move the effect that has the focus one place to the right" },
    { Action::removeEffect, juce::KeyPress::deleteKey, alt, "Alt+Delete", "remove the effect that has the focus (Alt+Backspace too)" },
};

// The action of a key press, if it is a shortcut.
std::optional<Action> actionFor (const juce::KeyPress& key);
} // namespace EditorShortcuts
