#include "NumpyAudio.h"

namespace py = pybind11;

namespace
{
template <typename Sample>
void copyIn (const py::array& audio, juce::AudioBuffer<float>& into, int channels, int frames, bool oneDimensional)
{
    const auto view = py::array_t<Sample, py::array::forcecast>::ensure (audio);
    const auto* data = view.data();
    // Strides in elements; any layout numpy hands over, contiguous or not.
    const auto channelStride = oneDimensional ? 0 : view.strides (0) / (py::ssize_t) sizeof (Sample);
    const auto frameStride = view.strides (oneDimensional ? 0 : 1) / (py::ssize_t) sizeof (Sample);
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* out = into.getWritePointer (ch);
        for (int i = 0; i < frames; ++i)
            out[i] = (float) data[ch * channelStride + i * frameStride];
    }
}

template <typename Sample>
py::array copyOut (const juce::AudioBuffer<float>& from, bool oneDimensional)
{
    const auto channels = from.getNumChannels(), frames = from.getNumSamples();
    auto result = oneDimensional ? py::array_t<Sample> ((py::ssize_t) frames)
                                 : py::array_t<Sample> ({ (py::ssize_t) channels, (py::ssize_t) frames });
    auto* data = result.mutable_data();
    for (int ch = 0; ch < channels; ++ch)
        std::copy (from.getReadPointer (ch), from.getReadPointer (ch) + frames, data + (size_t) ch * (size_t) frames);
    return result;
}
} // namespace

NumpyAudio::NumpyAudio (const py::array& audio, int extraFrames)
{
    const auto dtype = audio.dtype();
    doublePrecision = dtype.is (py::dtype::of<double>());
    if (! doublePrecision && ! dtype.is (py::dtype::of<float>()))
        throw py::type_error ("audio must be float32 or float64, not " + dtype.attr ("name").cast<std::string>());

    if (audio.ndim() != 1 && audio.ndim() != 2)
        throw py::value_error ("audio must be shaped (channels, frames) or (frames,), not "
                               + py::str (audio.attr ("shape")).cast<std::string>());
    oneDimensional = audio.ndim() == 1;
    const auto channels = oneDimensional ? (py::ssize_t) 1 : audio.shape (0);
    const auto length = audio.shape (oneDimensional ? 0 : 1);
    if (channels < 1 || channels > 2)
    {
        std::string message = "the rack takes one or two channels, shaped (channels, frames); this audio is shaped "
                              + py::str (audio.attr ("shape")).cast<std::string>();
        if (length >= 1 && length <= 2)
            message += " (for (frames, channels), pass audio.T)";
        throw py::value_error (message);
    }
    if (length + extraFrames > std::numeric_limits<int>::max())
        throw py::value_error ("the audio and its tail are too long for one call");

    frames = (int) length;
    samples.setSize ((int) channels, frames + extraFrames);
    samples.clear();
    if (doublePrecision)
        copyIn<double> (audio, samples, (int) channels, frames, oneDimensional);
    else
        copyIn<float> (audio, samples, (int) channels, frames, oneDimensional);
}

py::array NumpyAudio::toArray() const
{
    return doublePrecision ? copyOut<double> (samples, oneDimensional) : copyOut<float> (samples, oneDimensional);
}
