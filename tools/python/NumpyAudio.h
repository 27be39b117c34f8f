#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <pybind11/numpy.h>

// Audio between numpy arrays and the processor's buffers: float32 or float64, shaped
// (channels, frames) or (frames,) for mono, given back in the same dtype and shape.
class NumpyAudio
{
public:
    // Reads audio, with room for extraFrames of silence after it. Throws TypeError for a dtype
    // other than float32 and float64 and ValueError for other shapes.
    NumpyAudio (const pybind11::array& audio, int extraFrames);

    juce::AudioBuffer<float>& buffer() noexcept { return samples; }
    int inputFrames() const noexcept { return frames; }

    // The buffer, every frame of it, as an array of the input's dtype and layout.
    pybind11::array toArray() const;

private:
    juce::AudioBuffer<float> samples;
    int frames = 0;
    bool oneDimensional = false, doublePrecision = false;
};
