#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// How preset code writes a sound's values: each one a host-notified change, as a gesture.
namespace SoundWriter
{
// In the parameter's own units; an unknown id is ignored.
void setParameter (juce::AudioProcessorValueTreeState& state, const char* id, float value);

// The sixteen shaper points, point 0 first.
void setCurve (juce::AudioProcessorValueTreeState& state, const std::array<float, 16>& points);
} // namespace SoundWriter
