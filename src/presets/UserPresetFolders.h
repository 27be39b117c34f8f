#pragma once

#include "presets/PresetInfo.h"

#include <vector>

// Where the user's presets live, and their listing. Message thread.
namespace UserPresetFolders
{
inline const juce::String description { "Saved LUMIVOX user preset." };

// Created (with its parents) on every call.
juce::File top();

// Where earlier versions kept presets; listed, never moved.
juce::File previous();

// Every user preset below both folders, in natural order of their names.
std::vector<PresetInfo> presets();
} // namespace UserPresetFolders
