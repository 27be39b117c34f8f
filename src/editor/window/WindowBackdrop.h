#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the window shows behind its parts, in logical pixels: the gradient, the header's
// panel, the slogan and, with decorations on, the glows, sparkles and grid.
namespace WindowBackdrop
{
void paint (juce::Graphics& g, juce::Point<int> logicalSize, bool decorations);
}
