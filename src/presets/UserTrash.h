#pragma once

#include <juce_core/juce_core.h>

// Moves a file into the desktop's trash, where the user can restore it: on Windows the Recycle
// Bin; elsewhere the freedesktop.org trash ($XDG_DATA_HOME/Trash, or ~/.local/share/Trash),
// with its .trashinfo entry, so file managers show it. The framework's own move-to-trash
// fails on Linux desktops that have not created the trash folder yet.
namespace UserTrash
{
#if ! JUCE_WINDOWS
juce::File trashFolder();
#endif

// False, with the file left where it was, when it cannot be moved.
bool moveToTrash (const juce::File& file);
} // namespace UserTrash
