/*
 * Adapts numpy arrays to the render's source and sink. NumpyInput checks an array once in its
 * constructor, keeps a reference to it (or to a native-byte-order copy), and records its base
 * pointer and byte strides; each read then converts the next n frames to float at its running
 * position. NumpyOutput allocates a new array of the requested dtype and shape, and each write
 * converts floats into it at its own position. Both advance by n per call, so blocks must arrive
 * in frame order.
 */
#include "NumpyAudio.h"

#include "PythonValues.h"

namespace py = pybind11;

namespace
{
// Copies n frames per channel, starting at frame from of the array, into destination at start,
// converting each Sample to float. Strides are in bytes, so any layout numpy reports can be
// walked.
template <typename Sample>
void readFrames (const char* data, py::ssize_t channelStride, py::ssize_t frameStride, int channels, int from,
                 juce::AudioBuffer<float>& destination, int start, int n)
{
    for (int ch = 0; ch < channels; ++ch)
    {
        // Byte offset of the first frame: for a C-ordered float32 array shaped (2, 100), channel 1
        // from frame 10 starts 1 * 400 + 10 * 4 = 440 bytes in. A mono array has channelStride 0
        // and a single channel.
        const char* in = data + ch * channelStride + (py::ssize_t) from * frameStride;
        auto* out = destination.getWritePointer (ch, start);
        // The usual layout, samples side by side, in a loop the compiler vectorises.
        if (frameStride == (py::ssize_t) sizeof (Sample))
        {
            const auto* samples = reinterpret_cast<const Sample*> (in);
            for (int i = 0; i < n; ++i)
                out[i] = (float) samples[i];
        }
        else
        {
            // Any other stride, such as a (frames, channels) array's .T, whose frames lie a
            // channel count of samples apart, is read sample by sample at its byte offset.
            for (int i = 0; i < n; ++i)
                out[i] = (float) *reinterpret_cast<const Sample*> (in + i * frameStride);
        }
    }
}

template <typename Sample>
void writeFrames (char* data, py::ssize_t channelStride, int channels, int from, const juce::AudioBuffer<float>& source,
                  int start, int n)
{
    for (int ch = 0; ch < channels; ++ch)
    {
        // Relies on the layout NumpyOutput allocates: channel rows channelStride bytes apart, each
        // row contiguous, so from counts in samples, not bytes.
        auto* out = reinterpret_cast<Sample*> (data + ch * channelStride) + from;
        const auto* in = source.getReadPointer (ch, start);
        for (int i = 0; i < n; ++i)
            out[i] = (Sample) in[i];
    }
}
} // namespace

NumpyInput::NumpyInput (const py::handle& given, const char* name)
{
    const auto argument = std::string (name);
    if (! py::isinstance<py::array> (given))
        throw py::type_error (argument + " must be a numpy array of float32 or float64, not " + PythonValues::describe (given));
    // Holding the array here keeps data valid for as long as this object lives.
    audio = py::reinterpret_borrow<py::array> (given);

    // By what the dtype is, not by which object it is: an unpickled array's dtype is equal to
    // float32's without being the same object.
    const auto dtype = audio.dtype();
    const auto kind = py::str (dtype.attr ("kind")).cast<std::string>();
    // Kind 'f' with an item size of 4 or 8 admits float32 and float64 only; float16, wider floats
    // and complex arrays fail here.
    if (kind != "f" || (dtype.itemsize() != 4 && dtype.itemsize() != 8))
        throw py::type_error (argument + " must be float32 or float64, not " + PythonValues::describe (given));
    doublePrecision = dtype.itemsize() == 8;
    // A non-native array is replaced by a native-order copy of the same precision, and the pointer
    // and strides below are taken from that copy.
    if (! dtype.attr ("isnative").cast<bool>())
        audio = audio.attr ("astype") (dtype.attr ("newbyteorder") ("="));

    if (audio.ndim() != 1 && audio.ndim() != 2)
        throw py::value_error (argument + " must be shaped (channels, frames) or (frames,), not "
                               + py::str (audio.attr ("shape")).cast<std::string>());
    oneDimensional = audio.ndim() == 1;
    const auto channelCount = oneDimensional ? (py::ssize_t) 1 : audio.shape (0);
    const auto length = audio.shape (oneDimensional ? 0 : 1);
    if (channelCount < 1 || channelCount > 2)
    {
        std::string message = "the rack takes one or two channels, shaped (channels, frames); " + argument + " is shaped "
                              + py::str (audio.attr ("shape")).cast<std::string>();
        // A (frames, channels) array reads as thousands of channels with a length of 1 or 2, so
        // the message then suggests transposing.
        if (length >= 1 && length <= 2)
            message += " (for (frames, channels), pass " + argument + ".T)";
        throw py::value_error (message);
    }
    // frames and position are int, so longer arrays are refused.
    if (length > std::numeric_limits<int>::max())
        throw py::value_error (argument + " is too long for one call");

    channels = (int) channelCount;
    frames = (int) length;
    data = static_cast<const char*> (audio.data());
    channelStride = oneDimensional ? 0 : audio.strides (0);
    frameStride = audio.strides (oneDimensional ? 0 : 1);
}

// Reads at position and moves it on by n; the result is always true and error is left untouched.
bool NumpyInput::read (juce::AudioBuffer<float>& destination, int start, int n, juce::String&)
{
    if (doublePrecision)
        readFrames<double> (data, channelStride, frameStride, channels, position, destination, start, n);
    else
        readFrames<float> (data, channelStride, frameStride, channels, position, destination, start, n);
    position += n;
    return true;
}

NumpyOutput::NumpyOutput (const NumpyInput& input, int frames)
    : NumpyOutput (input.getNumChannels(), frames, input.isOneDimensional(), input.isDoublePrecision())
{
}

NumpyOutput::NumpyOutput (int channelCount, int frames, bool oneDimensional, bool doubles)
    : channels (channelCount), doublePrecision (doubles)
{
    const auto dtype = doublePrecision ? py::dtype::of<double>() : py::dtype::of<float>();
    const auto shape = oneDimensional ? std::vector<py::ssize_t> { frames } : std::vector<py::ssize_t> { channels, frames };
    array = py::array (dtype, shape);
    data = static_cast<char*> (array.mutable_data());
    // Rows of frames samples each: float32 with 1000 frames puts channel 1 at 4000 bytes.
    channelStride = (py::ssize_t) frames * (doublePrecision ? (py::ssize_t) sizeof (double) : (py::ssize_t) sizeof (float));
}

bool NumpyOutput::write (const juce::AudioBuffer<float>& source, int start, int n, juce::String&)
{
    if (doublePrecision)
        writeFrames<double> (data, channelStride, channels, position, source, start, n);
    else
        writeFrames<float> (data, channelStride, channels, position, source, start, n);
    position += n;
    return true;
}
