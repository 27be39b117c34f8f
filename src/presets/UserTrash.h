#pragma once

#include <juce_core/juce_core.h>

// Moves a file into the desktop's trash, where the user can restore it: on Linux the
// freedesktop.org trash ($XDG_DATA_HOME/Trash, or ~/.local/share/Trash), with its .trashinfo
// entry, so file managers show it (the framework's own move-to-trash fails on desktops that
// have not created the trash folder yet); elsewhere the system's own (the Recycle Bin).
namespace UserTrash
{
#if JUCE_LINUX || JUCE_BSD
juce::File trashFolder();
#endif

// False, with the file left where it was, when it cannot be moved.
bool moveToTrash (const juce::File& file);
} // namespace UserTrash
