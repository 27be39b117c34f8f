#pragma once

#include <juce_core/juce_core.h>

// One entry of the preset list, factory or user.
struct PresetInfo
{
    juce::String name, category, description;
    juce::File file; // empty for factory presets
    bool isFactory = false;
};
