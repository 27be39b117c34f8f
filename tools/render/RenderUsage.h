#pragma once

#include <juce_core/juce_core.h>

namespace RenderCommandLine
{
// What --help prints: how the program is called, then every option of RenderOptionTable with
// its description and an example, under the headings of its parts.
juce::String usage();
} // namespace RenderCommandLine
