#include "editor/window/EditorShortcuts.h"

namespace EditorShortcuts
{
std::optional<Action> actionFor (const juce::KeyPress& key)
{
    const int mods = key.getModifiers().withoutMouseButtons().getRawFlags() & (ctrl | shift | alt);
    const auto character = juce::CharacterFunctions::toLowerCase (key.getTextCharacter());
    int code = key.getKeyCode();
    // A letter or digit arrives as its character with Shift or Ctrl folded in on some systems.
    if (code >= 'A' && code <= 'Z')
        code = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code);
    // Ctrl with "+" or the number pad's keys zooms too.
    if (character == '+' || code == juce::KeyPress::numberPadAdd)
        code = '=';
    else if (code == juce::KeyPress::numberPadSubtract)
        code = '-';
    else if (code == juce::KeyPress::numberPad0)
        code = '0';
    else if (code == juce::KeyPress::backspaceKey && mods == alt)
        code = juce::KeyPress::deleteKey;

    for (const auto& s : table)
        if (s.keyCode == code && (s.modifiers == mods || (s.keyCode == '=' && (mods & ~shift) == s.modifiers)))
            return s.action;
    return std::nullopt;
}
} // namespace EditorShortcuts
