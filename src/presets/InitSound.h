#pragma once

#include "engine/parameters/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The init sound: every parameter at its default, except that drive and filter are off (a
// fresh instance starts with them on) and every route is empty.
namespace InitSound
{
float valueOf (const Param::Spec& parameter) noexcept;

// The order preset code sets them in: the route switches, the global and effect parameters
// and the modulation sources, the routes, then the macros.
enum class Group { routeSwitches, sound, routes, macros };
Group groupOf (Param::Index index) noexcept;

// Every parameter at its init value, in the groups' order. The rack is left as it is.
void applyParameters (juce::AudioProcessorValueTreeState& state);

// The init sound: its parameters, and the inserted list down to the shaper. The rack order stays.
void apply (juce::AudioProcessorValueTreeState& state);
} // namespace InitSound
