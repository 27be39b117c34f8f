/*
 * Reads and writes audio files for Python by streaming frames between a RenderSource and a
 * RenderSink through copy. read pairs an InputAudioFile with a NumpyOutput array. write pairs a
 * NumpyInput with a WriterSink around an AudioFileWriter. Arguments are checked and Python
 * exceptions raised with the GIL held, and only the copying runs with it released. A write goes to
 * a PendingFile's temporary file and is committed only after the writer has finished.
 */
#include "AudioFiles.h"

#include "AudioFileWriter.h"
#include "InputAudioFile.h"
#include "NumpyAudio.h"
#include "PendingFile.h"
#include "PythonValues.h"
#include "RackSession.h"

namespace py = pybind11;

namespace AudioFiles
{
namespace
{
// The size of the one buffer each copy allocates, in frames per channel.
constexpr int framesPerBlock = 65536;

// os.fspath accepts a str or any path-like object. A relative result is resolved against the
// current working directory, and an absolute one is kept as it is.
juce::File fileAt (const py::object& path)
{
    const auto text = py::str (py::module_::import ("os").attr ("fspath") (path)).cast<std::string>();
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (text.c_str()));
}

// Copies every frame of source into sink, a block at a time.
bool copy (RenderSource& source, RenderSink& sink, int channels, juce::String& error)
{
    // For example, 150000 frames are moved as 65536, 65536 and 18928.
    juce::AudioBuffer<float> block (channels, framesPerBlock);
    for (juce::int64 done = 0; done < source.getLengthInFrames();)
    {
        const auto n = (int) juce::jmin ((juce::int64) framesPerBlock, source.getLengthInFrames() - done);
        // Whichever side fails has set error, and the copy stops there.
        if (! source.read (block, 0, n, error) || ! sink.write (block, 0, n, error))
            return false;
        done += n;
    }
    return true;
}

// Adapts AudioFileWriter to RenderSink, handing on the writer's own error text when a write fails.
class WriterSink final : public RenderSink
{
public:
    explicit WriterSink (AudioFileWriter& w) : writer (w) {}

    bool write (const juce::AudioBuffer<float>& source, int start, int n, juce::String& error) override
    {
        if (writer.write (source, start, n))
            return true;
        error = writer.getError();
        return false;
    }

private:
    // A reference only: the writer must outlive the sink, as it does inside write's inner block.
    AudioFileWriter& writer;
};
} // namespace

py::tuple read (const py::object& path)
{
    const auto file = fileAt (path);
    // Checked before opening, so a missing file raises FileNotFoundError rather than the
    // ValueError an open failure gives.
    if (! file.existsAsFile())
    {
        PyErr_SetString (PyExc_FileNotFoundError, ("no such audio file: '" + file.getFullPathName() + "'").toRawUTF8());
        // PyErr_SetString has already set the Python exception, and error_already_set carries it
        // out to the caller.
        throw py::error_already_set();
    }
    InputAudioFile input;
    juce::String error;
    if (! input.open (file, file.getFullPathName(), false, error))
        throw py::value_error (error.toStdString());
    // Refused here because NumpyOutput takes the frame count as an int.
    if (input.getLengthInFrames() > std::numeric_limits<int>::max())
        throw py::value_error ("'" + file.getFullPathName().toStdString() + "' is too long for one array");

    NumpyOutput output (input.getNumChannels(), (int) input.getLengthInFrames(), false, false);
    bool ok;
    {
        py::gil_scoped_release release;
        ok = copy (input, output, input.getNumChannels(), error);
    }
    if (! ok)
        throw py::value_error (error.toStdString());
    // The shortfall is reported only after every frame held has been copied. If warnings are
    // turned into errors, PyErr_WarnEx returns nonzero and that exception is raised instead.
    if (input.getShortfallWarning().isNotEmpty())
        if (PyErr_WarnEx (PyExc_UserWarning, input.getShortfallWarning().toRawUTF8(), 1) != 0)
            throw py::error_already_set();
    return py::make_tuple (output.getArray(), input.getSampleRate());
}

void write (const py::object& path, const py::handle& audio, const py::handle& sampleRate,
            const std::optional<std::string>& format, const py::handle& bits)
{
    NumpyInput input (audio, "audio");
    const auto rate = PythonValues::number ("sample_rate", sampleRate, "a number of hertz");
    // Written negated so that a NaN rate, which fails every comparison, is refused too.
    if (! (rate >= RackSession::minimumSampleRate && rate <= RackSession::maximumSampleRate))
        throw py::value_error ("sample_rate must be from 8000 to 768000 Hz, not " + PythonValues::describe (sampleRate));

    std::optional<OutputFormat::Container> container;
    if (format.has_value())
    {
        // An unknown name yields an empty optional, which is refused just below.
        container = OutputFormat::containerNamed (juce::String (*format));
        if (! container.has_value())
            throw py::value_error ("format must be \"wav\", \"aiff\" or \"flac\", not \"" + *format + "\"");
    }
    std::optional<int> depth;
    // None leaves depth empty, so resolve chooses the depth for the container.
    if (! bits.is_none())
    {
        const auto n = PythonValues::wholeNumber ("bits", bits);
        if (n != 16 && n != 24 && n != 32)
            throw py::value_error ("bits must be 16, 24 or 32, not " + PythonValues::describe (bits));
        depth = (int) n;
    }

    const auto file = fileAt (path);
    juce::String error;
    const auto resolved = OutputFormat::resolve (container, depth, file, error);
    // resolve's messages name the command line's --bits, which is renamed to the keyword the
    // Python caller used.
    if (! resolved.has_value() || ! PendingFile::isWritableDestination (file, error))
        throw py::value_error (error.replace ("--bits", "bits").toStdString());

    bool ok;
    {
        py::gil_scoped_release release;
        // The writer writes into the temporary file. Only commit puts the result at the
        // destination, so a failed write leaves any existing file untouched.
        PendingFile pending (file);
        auto writer = AudioFileWriter::create (*resolved, pending.getTemporary(), input.getNumChannels(), rate, error);
        ok = writer != nullptr;
        if (ok)
        {
            WriterSink sink (*writer);
            ok = copy (input, sink, input.getNumChannels(), error);
            if (ok && ! writer->finish())
            {
                error = writer->getError();
                ok = false;
            }
            // The writer is destroyed before commit, so nothing still holds the temporary file
            // when it is committed.
            writer.reset();
        }
        // Commit runs only when creating, copying and finishing all succeeded.
        ok = ok && pending.commit (error);
    }
    if (! ok)
        throw py::value_error (error.toStdString());
}
} // namespace AudioFiles
