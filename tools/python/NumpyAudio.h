#pragma once

#include "RenderStreams.h"

#include <pybind11/numpy.h>

// Audio between numpy arrays and a render, a block at a time: float32 or float64 in either byte
// order, shaped (channels, frames) or (frames,) for mono, in any memory layout numpy has,
// however the array came (pickled, copied, viewed, read-only). The output has the input's
// precision and shape, in this machine's byte order.
class NumpyInput final : public RenderSource
{
public:
    // Throws TypeError for anything but an array of float32 or float64, ValueError for other
    // shapes; name is the argument's, for the messages.
    NumpyInput (const pybind11::handle& audio, const char* name);

    int getNumChannels() const noexcept { return channels; }
    juce::int64 getLengthInFrames() const override { return frames; }
    bool read (juce::AudioBuffer<float>& destination, int startInDestination, int numFrames, juce::String& error) override;

    bool isDoublePrecision() const noexcept { return doublePrecision; }
    bool isOneDimensional() const noexcept { return oneDimensional; }

private:
    pybind11::array audio;
    const char* data = nullptr;
    pybind11::ssize_t channelStride = 0, frameStride = 0; // in bytes
    int channels = 1, frames = 0, position = 0;
    bool oneDimensional = false, doublePrecision = false;
};

class NumpyOutput final : public RenderSink
{
public:
    // An array for frames frames, shaped and typed as input is.
    NumpyOutput (const NumpyInput& input, int frames);
    NumpyOutput (int channels, int frames, bool oneDimensional, bool doublePrecision);

    bool write (const juce::AudioBuffer<float>& source, int startFrame, int numFrames, juce::String& error) override;

    const pybind11::array& getArray() const noexcept { return array; }

private:
    pybind11::array array;
    char* data = nullptr;
    pybind11::ssize_t channelStride = 0;
    int channels = 1, position = 0;
    bool doublePrecision = false;
};
