// The extension module behind the `lumivox` package: the rack as a Python class, and the
// renderer's own command line for the package's file renders.
#include "AudioFiles.h"
#include "AutomationArgument.h"
#include "NumpyAudio.h"
#include "PythonValues.h"
#include "RackSession.h"
#include "RenderJob.h"
#include "RenderOptions.h"
#include "engine/parameters/ParameterTable.h"
#include "presets/FactoryLibrary.h"

#include <ProductVersion.h>

#include <juce_events/juce_events.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sstream>

namespace py = pybind11;

namespace
{
// Every failure a session reports through its error text reaches Python as a ValueError with that
// text.
[[noreturn]] void fail (const juce::String& error)
{
    throw py::value_error (error.toStdString());
}

// Runs a session call that reports failure through its error text, with the GIL released, and
// raises ValueError with that text when it fails.
template <typename Call>
void runChecked (Call&& call)
{
    juce::String error;
    bool ok;
    {
        // The GIL is held again before fail raises, since building the Python exception needs it.
        py::gil_scoped_release release;
        ok = call (error);
    }
    if (! ok)
        fail (error);
}

juce::String pathText (const py::object& path)
{
    // A preset name passes through os.fspath unchanged, so the same helper serves both names and
    // preset paths.
    return juce::String (py::str (py::module_::import ("os").attr ("fspath") (path)).cast<std::string>());
}

Transport transportNamed (const std::string& name)
{
    if (name == "playing")
        return Transport::playing;
    if (name == "stopped")
        return Transport::stopped;
    if (name == "none")
        return Transport::none;
    throw py::value_error ("transport must be \"playing\", \"stopped\" or \"none\", not \"" + name + "\"");
}

py::object parameterValue (RackSession& session, const std::string& id)
{
    // An empty value means the id is unknown, which becomes a KeyError as a mapping's lookup would
    // raise.
    const auto value = session.getParameter (id);
    if (! value.has_value())
        throw py::key_error ("unknown parameter '" + id + "'");
    return py::float_ (*value);
}

void setParameterValue (RackSession& session, const std::string& id, const py::object& value)
{
    juce::String error;
    bool ok;
    // A str is tested before numbers, so a choice's item or a switch's text goes to the text
    // overload.
    if (py::isinstance<py::str> (value))
    {
        // Converted while the GIL is still held, because the cast reads a Python object.
        const auto text = juce::String (value.cast<std::string>());
        py::gil_scoped_release release;
        ok = session.setParameter (id, text, error);
    }
    else if (const auto number = PythonValues::numberFrom (value))
    {
        py::gil_scoped_release release;
        ok = session.setParameter (id, (float) *number, error);
    }
    else
        throw py::type_error ("the value of '" + id + "' is a number or a text, not " + PythonValues::describe (value));
    if (! ok)
    {
        // The failure is sorted after the fact: an unknown id becomes a KeyError with the
        // session's text, and any other failure becomes a ValueError.
        if (Param::indexOf (id) < 0)
            throw py::key_error (error.toStdString());
        fail (error);
    }
}

py::dict parameterTable()
{
    py::dict table;
    for (const auto& spec : Param::all())
    {
        py::dict entry;
        entry["name"] = spec.name;
        entry["min"] = spec.minimum;
        entry["max"] = spec.maximum;
        entry["default"] = spec.defaultValue;
        // The unit is trimmed of surrounding whitespace.
        entry["unit"] = juce::String (spec.unit).trim().toStdString();
        py::list choices;
        for (int i = 0; i < spec.numChoices; ++i)
            choices.append (spec.choices[i]);
        // The choices list is built for every parameter, but only a choice exposes it. Others get
        // None.
        entry["choices"] = spec.kind == Param::Kind::choice ? py::object (choices) : py::object (py::none());
        // A boolean parameter is called a "switch" in the table.
        entry["kind"] = spec.kind == Param::Kind::boolean ? "switch" : spec.kind == Param::Kind::choice ? "choice" : "number";
        table[spec.id] = entry;
    }
    return table;
}

// The keyword arguments process() takes, for the message about one it does not.
const std::vector<std::string> processKeywords { "sample_rate", "reset", "automation", "bpm", "transport",
                                                 "block_size", "tail_seconds" };

// Called only when one of the two is non-empty. Extra positionals win. Otherwise the first unknown
// keyword is named, and difflib proposes at most one close known keyword, so "sampl_rate" would
// suggest "sample_rate".
[[noreturn]] void refuseArguments (const py::args& extra, const py::kwargs& unknown)
{
    if (! extra.empty())
        throw py::type_error ("process() takes audio and sample_rate by position; name the others (reset=..., bpm=...)");
    // Safe to dereference because, with extra empty, unknown holds at least one keyword.
    const auto name = py::str (unknown.begin()->first).cast<std::string>();
    const auto close = py::module_::import ("difflib").attr ("get_close_matches") (name, py::cast (processKeywords), 1);
    throw py::type_error ("process() has no argument '" + name + "'"
                          + (py::len (close) > 0 ? " (did you mean '" + py::str (close[py::int_ (0)]).cast<std::string>() + "'?)" : std::string()));
}

py::array process (RackSession& session, const py::object& audio, const py::object& sampleRate, const py::args& extra,
                   const py::object& reset, const py::object& automation, const py::object& bpm,
                   const py::object& transport, const py::object& blockSize, const py::object& tailSeconds,
                   const py::kwargs& unknown)
{
    if (! extra.empty() || ! unknown.empty())
        refuseArguments (extra, unknown);

    RackSession::ProcessSettings settings;
    // Without a rate, the call runs at the session's current one.
    settings.sampleRate = sampleRate.is_none() ? session.getSampleRate()
                                               : PythonValues::number ("sample_rate", sampleRate, "a number of hertz");
    settings.reset = PythonValues::truthValue ("reset", reset);
    const auto block = PythonValues::wholeNumber ("block_size", blockSize);
    // Clamped into int range so that a huge or negative request cannot wrap into a valid size. For
    // example, -5 becomes 0 and 10**12 becomes maximumBlockSize + 1, both still outside the
    // accepted range.
    settings.blockSize = (int) juce::jlimit (0LL, (long long) RenderOptions::maximumBlockSize + 1, block);
    settings.bpm = PythonValues::number ("bpm", bpm);
    settings.transport = transportNamed (PythonValues::text ("transport", transport));
    settings.tailSeconds = PythonValues::number ("tail_seconds", tailSeconds, "a number of seconds");
    AutomationArgument::read (automation, settings.automation, settings.ramps);

    juce::String error;
    // The rate and the tail checked before the tail's frames are counted out of them.
    auto basic = settings;
    // The copy drops the automation so the check judges only the basic settings. The full
    // settings, automation included, still go to process.
    basic.automation.clear();
    basic.ramps.clear();
    if (! RackSession::check (basic, 1, 0, error))
        fail (error);
    NumpyInput input (audio, "audio");
    const auto tail = RackSession::tailFrames (settings.tailSeconds, settings.sampleRate);
    // Checked because NumpyOutput takes its frame count as an int.
    if (input.getLengthInFrames() + tail > std::numeric_limits<int>::max())
        fail ("the audio and its tail are too long for one call");
    // The output takes the input's form and is longer by the tail's frames.
    NumpyOutput output (input, (int) input.getLengthInFrames() + tail);
    bool ok;
    {
        py::gil_scoped_release release;
        ok = session.process (input, output, input.getNumChannels(), settings, error);
    }
    if (! ok)
        fail (error);
    return output.getArray();
}

// Used by from_state and by unpickling. The state is loaded first, and the rate is then
// range-checked (NaN included) and applied only when one is given.
std::unique_ptr<RackSession> sessionFromState (const py::bytes& blob, const py::object& sampleRate)
{
    auto session = std::make_unique<RackSession>();
    const auto data = std::string (blob);
    juce::String error;
    if (! session->loadState (juce::MemoryBlock (data.data(), data.size()), error))
        fail (error);
    if (! sampleRate.is_none())
    {
        const auto rate = PythonValues::number ("sample_rate", sampleRate, "a number of hertz");
        if (! (rate >= RackSession::minimumSampleRate && rate <= RackSession::maximumSampleRate))
            fail ("sample_rate must be from 8000 to 768000 Hz");
        session->setSampleRate (rate);
    }
    return session;
}

py::bytes stateOf (RackSession& session)
{
    const auto state = session.getState();
    // The state's bytes are copied into a new Python bytes object.
    return py::bytes (static_cast<const char*> (state.getData()), state.getSize());
}

juce::StringArray argumentsOf (const std::vector<std::string>& args)
{
    juce::StringArray result;
    for (const auto& a : args)
        result.add (juce::String::fromUTF8 (a.c_str(), (int) a.size()));
    return result;
}

// The renderer's command line parsed as lumivox-render parses it: each IN with its OUT.
std::vector<std::pair<std::string, std::string>> planRender (const std::vector<std::string>& args)
{
    // Relative paths in the command line are resolved against the current working directory, as
    // the renderer resolves them.
    const auto parsed = RenderCommandLine::parse (argumentsOf (args), juce::File::getCurrentWorkingDirectory());
    if (! parsed.ok())
        fail (parsed.error);
    std::vector<std::pair<std::string, std::string>> targets;
    for (const auto& target : parsed.options.targets)
        targets.emplace_back (target.inputName().toStdString(), target.outputName().toStdString());
    return targets;
}

// lumivox-render run in this process: its exit status, standard output and standard error.
// With a session, its sound is where the render starts, and automation (as process() takes
// it) plays as --at and --automation would.
py::tuple runRenderer (const std::vector<std::string>& args, RackSession* session, const py::object& automation)
{
    // A command line that does not parse raises nothing. It returns status 2 with the parser's
    // message on standard error, as the standalone renderer would. Automation is read and checked
    // only when parsing succeeded.
    const auto arguments = argumentsOf (args);
    auto parsed = RenderCommandLine::parse (arguments, juce::File::getCurrentWorkingDirectory());
    if (parsed.ok())
    {
        // Python automation is appended after any steps and lanes the command line itself gave.
        AutomationArgument::read (automation, parsed.options.timedChanges, parsed.options.automation);
        juce::String error;
        // Bad values raise ValueError here, before anything renders, rather than ending as an exit
        // status.
        if (! RackSession::checkValues (parsed.options.timedChanges, parsed.options.automation, error))
            fail (error);
        if (session != nullptr)
            parsed.options.startingState = session->getState();
    }
    // Both streams are captured in memory and returned as text, not written to the process's own
    // streams.
    std::ostringstream out, errors;
    int status;
    {
        py::gil_scoped_release release;
        if (! parsed.ok())
        {
            errors << "lumivox-render: " << parsed.error << " (see --help)" << std::endl;
            status = 2;
        }
        else
            status = RenderJob (parsed.options, out, errors).run();
    }
    return py::make_tuple (status, out.str(), errors.str());
}

// What render_files is given, checked as an instance checks it: the preset, every value set
// and every automation entry, so that a bad one raises before anything renders.
void checkSettings (const py::object& preset, const py::dict& values, const py::object& automation)
{
    // A throwaway session: the preset is loaded, each value set and the automation read and
    // checked in that order. Nothing is rendered, and the first bad setting raises.
    RackSession session;
    if (! preset.is_none())
    {
        const auto name = pathText (preset);
        runChecked ([&] (juce::String& error) { return session.loadPreset (name, error); });
    }
    for (const auto& [key, value] : values)
    {
        // A ValueError as for every other setting render_files refuses.
        const auto id = PythonValues::text ("a parameter id", key);
        if (Param::indexOf (id) < 0)
            fail ("unknown parameter '" + id + "'");
        // A value of the wrong kind still raises TypeError, and one out of range raises
        // ValueError, as setParameterValue reports them.
        setParameterValue (session, id, py::reinterpret_borrow<py::object> (value));
    }
    std::vector<TimedChange> steps;
    std::vector<AutomationPoint> ramps;
    AutomationArgument::read (automation, steps, ramps);
    juce::String error;
    if (! RackSession::checkValues (steps, ramps, error))
        fail (error);
}

juce::StringArray effectList (const py::handle& ids, const char* name)
{
    // A single str is refused, so "reverb" is not taken as a list of letters.
    if (py::isinstance<py::str> (ids) || ! py::isinstance<py::iterable> (ids))
        throw py::type_error (std::string (name) + " is a list of effect ids, not " + PythonValues::describe (ids));
    juce::StringArray list;
    for (const auto& id : ids)
        list.add (juce::String (PythonValues::text ("an effect id", id)));
    return list;
}
} // namespace

PYBIND11_MODULE (_lumivox, module)
{
    // The parameter tree runs timers, which need the framework's message machinery; nothing
    // is shown and no message loop runs.
    juce::MessageManager::getInstance();

    // The module's docstring as Python's help shows it.
    module.doc() = "The LUMIVOX effect rack for numpy arrays (the extension behind the lumivox package).";
    module.attr ("__version__") = LUMIVOX_VERSION_STRING;

    py::class_<RackSession> rack (module, "Lumivox", R"doc(
The LUMIVOX effect rack: a sound (a factory preset, a preset file, a saved state or the init
sound) that numpy arrays run through.

    fx = Lumivox(preset="NEON ORBIT")
    out = fx(audio, sample_rate=48000)

Parameters are read and set by id in their own units (fx["delayMix"] = 50.0); the effects in
the rack are listed by fx.effects and changed with insert() and remove(). Every method may be
called from any thread, and processing releases the GIL, so instances in different threads run
in parallel. An instance pickles as its state and its sample rate.
)doc");
    // Keyword parameters are set after the preset loads, so they override the preset's values, in
    // the order they were given.
    rack
        .def (py::init ([] (const py::object& preset, const py::kwargs& parameters)
                        {
                            auto session = std::make_unique<RackSession>();
                            if (! preset.is_none())
                            {
                                const auto name = pathText (preset);
                                runChecked ([&] (juce::String& error) { return session->loadPreset (name, error); });
                            }
                            for (const auto& [id, value] : parameters)
                                setParameterValue (*session, py::str (id).cast<std::string>(), py::reinterpret_borrow<py::object> (value));
                            return session;
                        }),
              py::arg ("preset") = py::none(),
              "A factory preset by its exact name (see factory_presets()), or the path of a .lumivoxpreset file;\n"
              "without one, the init sound. Parameters given by id after it are set as fx[id] = value sets them:\n"
              "Lumivox(\"NEON ORBIT\", delayMix=40). Raises ValueError for a preset that is neither, and as fx[id] = value does.")
        .def_static ("from_state", &sessionFromState, py::arg ("state"), py::arg ("sample_rate") = py::none(),
                     "An instance with a state from Lumivox.state, the plug-in's or the renderer's --state-out.\n"
                     "Raises ValueError for bytes that are not a LUMIVOX state.")
        .def (
            "process", &process, py::arg ("audio"), py::arg ("sample_rate") = py::none(), py::arg ("reset") = true, py::arg ("automation") = py::none(), py::arg ("bpm") = 120.0,
            py::arg ("transport") = "playing", py::arg ("block_size") = 512, py::arg ("tail_seconds") = 0.0,
            R"doc(
Runs audio through the rack and returns the result in the same precision and shape.

audio: a numpy array of float32 or float64 (either byte order, any layout, pickled or not),
    shaped (channels, frames) with one or two channels, or (frames,).
sample_rate: in Hz, 8000 to 768000; by default the previous call's (48000 before the first).
reset: True (the default) makes the call a render of its own, exactly as lumivox-render
    renders the same audio with the same settings: the processor starts afresh from the
    instance's sound, and the output is aligned with the input, its latency made up. False
    goes on from the previous call as the next stretch of one stream (it needs the same
    channels, sample rate, block size, bpm and transport) and is heard as a host hears it
    live, latency_samples late. Start a stream with reset() (a call with reset=True ends with
    its latency rendered from silence, as the renderer ends a file): its calls then equal one
    call over the whole, as long as each call's length is a multiple of block_size (a call's
    end also ends a host block, where the rack's control values step).
automation: changes during the call, the seconds counted from the start of its audio, values
    in the parameter's units (any number, or a choice's item):
      steps, as lumivox-render --at makes them: [(1.5, "delayOn", 0), (2.0, "insert", "reverb")];
        (seconds, "insert", effect) and (seconds, "remove", effect) change the rack as the
        editor does, by insert() and remove()'s rules. Each step starts a block.
      lanes, as lumivox-render --automation FILE plays them: {"cutoff": [(0, 300), (2.5, 6000)]},
        each parameter's points joined by straight lines (a step every 32 frames) and the last
        value held; a switch or choice steps at its points.
    With reset=True, automation plays on the call's own processor and the instance keeps its
    sound: the same call twice gives the same audio. With reset=False it plays in the stream,
    which goes on from where it leaves the sound, as a host's lanes do.
bpm, transport ("playing", "stopped", "none"), block_size: the host the rack runs in.
tail_seconds: silence appended to the audio, so the output is that much longer (ring-out).

Raises TypeError for audio that is not float32 or float64 and arguments of the wrong kind,
ValueError for other shapes, more than two channels, rates outside the range, and unknown
ids, out-of-range values or impossible inserts and removes in the automation, each with a
one-line message. Samples that are not finite come out finite.
)doc")
        .def ("reset", &RackSession::reset, py::call_guard<py::gil_scoped_release>(),
              "The next call starts afresh, as one with reset=True does.")
        .def (
            "insert",
            [] (RackSession& session, const std::string& id, const py::object& index)
            {
                // Clamped into int range so that an out-of-range whole number stays out of range
                // instead of wrapping. The rack's own check then judges it.
                std::optional<int> at;
                if (! index.is_none())
                    at = (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(),
                                            PythonValues::wholeNumber ("index", index));
                runChecked ([&] (juce::String& error) { return session.insertEffect (id, at, error); });
            },
            py::arg ("effect"), py::arg ("index") = py::none(),
            "Inserts an effect and switches it on, as \"+ FX\" does: at the end of the rack, or at index\n"
            "(0 is the front, len(fx.effects) the end). Raises ValueError for an unknown effect, one\n"
            "inserted already, or an index outside the rack.")
        .def (
            "remove",
            [] (RackSession& session, const std::string& id)
            { runChecked ([&] (juce::String& error) { return session.removeEffect (id, error); }); },
            py::arg ("effect"), "Takes an effect out of the rack and switches it off, as the editor does.\n"
                                "Raises ValueError for an unknown effect or one not inserted.")
        .def_property (
            "effects",
            [] (RackSession& session)
            {
                std::vector<std::string> ids;
                for (const auto& id : session.getEffects())
                    ids.push_back (id.toStdString());
                return ids;
            },
            [] (RackSession& session, const py::object& ids)
            {
                // The whole list is converted to ids before the rack changes, so a non-text item
                // leaves the effects as they were.
                const auto list = effectList (ids, "effects");
                runChecked ([&] (juce::String& error) { return session.setEffects (list, error); });
            },
            "The inserted effects' ids, in rack order. Setting it inserts, removes and orders them at once,\n"
            "as \"+ FX\", a card's cross and dragging do: effects new to the rack are switched on, those left\n"
            "out switched off. The shaper is always in the rack; where the list leaves it out, it goes last.")
        .def (
            "randomize",
            [] (RackSession& session, const py::object& effects, const py::object& seed)
            {
                // None is passed on as an empty list.
                const auto list = effects.is_none() ? juce::StringArray() : effectList (effects, "effects");
                std::optional<juce::int64> from;
                // Without a seed, from stays empty.
                if (! seed.is_none())
                    from = (juce::int64) PythonValues::wholeNumber ("seed", seed);
                runChecked ([&] (juce::String& error) { return session.randomize (list, from, error); });
            },
            py::arg ("effects") = py::none(), py::kw_only(), py::arg ("seed") = py::none(),
            "Moves the sound parameters of every inserted effect (or of the listed effects) to random values\n"
            "inside their usable ranges, as the editor's randomise buttons do. With a seed (a whole number)\n"
            "the same seed and rack give the same sound; save it with fx.state or fx.save_preset().")
        .def ("__getitem__", &parameterValue, py::arg ("id"),
              "A parameter's value in its own units; KeyError for an unknown id.")
        .def ("__setitem__", &setParameterValue, py::arg ("id"), py::arg ("value"),
              "Sets a parameter in its own units (any Python or numpy number; a choice also by its item's\n"
              "text, a switch also by True/False); KeyError for an unknown id, ValueError for a value outside\n"
              "its range, TypeError for a value that is neither a number nor a text.")
        .def_property_readonly_static (
            "parameters", [] (const py::object&) { return parameterTable(); },
            "Every parameter by id: its name, kind, min, max, default, unit and, for a choice, its items.")
        .def_property_readonly ("latency_samples", &RackSession::getLatencySamples, py::call_guard<py::gil_scoped_release>(),
                                "The rack's latency at sample_rate, in samples; process() makes it up.")
        .def_property_readonly ("tail_seconds", &RackSession::getTailSeconds, py::call_guard<py::gil_scoped_release>(),
                                "How long the sound rings on after its input ends, in seconds.")
        .def_property_readonly ("sample_rate", &RackSession::getSampleRate,
                                "The rate a call without one runs at: the previous call's, else 48000.")
        .def_property_readonly ("state", &stateOf, "The plug-in's own state blob, as a host saves it.")
        .def (
            "save_preset",
            [] (RackSession& session, const py::object& path)
            {
                // A relative path is resolved against the current working directory.
                const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (pathText (path));
                runChecked ([&] (juce::String& error) { return session.savePreset (file, error); });
            },
            py::arg ("path"), "Writes the sound as a .lumivoxpreset file; an existing file is replaced only once the new one is whole.")
        .def (py::pickle ([] (RackSession& session) { return py::make_tuple (stateOf (session), session.getSampleRate()); },
                          [] (const py::tuple& saved)
                          {
                              // A pickle holds (state, sample_rate). Anything else is refused, and
                              // the rate goes through sessionFromState's range check.
                              if (saved.size() != 2)
                                  fail ("not a pickled Lumivox");
                              return sessionFromState (saved[0].cast<py::bytes>(), saved[1]);
                          }))
        .def ("__repr__", [] (RackSession& session)
              {
                  // The effect ids are joined with commas and shown as a Python string literal.
                  return "<lumivox.Lumivox effects=" + py::repr (py::cast (session.getEffects().joinIntoString (",").toStdString())).cast<std::string>()
                         + " sample_rate=" + juce::String (session.getSampleRate()).toStdString() + ">";
              });

    // Calling an instance is process(), with its signature and its help.
    rack.attr ("__call__") = rack.attr ("process");

    module.def (
        "factory_presets",
        []
        {
            std::vector<std::string> names;
            // Names in factory order, the same order whose positions are the factory preset
            // numbers.
            for (const auto& preset : FactoryLibrary::presetList())
                names.push_back (preset.name.toStdString());
            return names;
        },
        "The factory presets' names, in factory order.");
    // The leading underscore marks these three as helpers for the package rather than part of its
    // public interface.
    module.def ("_plan_render", &planRender, py::arg ("args"),
                "lumivox-render's command line checked as the renderer checks it: (IN, OUT) for each file.");
    // session defaults to None, so a render may start from the renderer's own starting point
    // instead of an instance's sound.
    module.def ("_run_renderer", &runRenderer, py::arg ("args"), py::arg ("session") = nullptr,
                py::arg ("automation") = py::none(),
                "lumivox-render run in this process: (exit status, standard output, standard error); with a\n"
                "session, from its sound, and with automation as process() takes it.");
    module.def ("_check_settings", &checkSettings, py::arg ("preset"), py::arg ("values"), py::arg ("automation"),
                "render_files' preset, set= values and at= steps, checked as an instance checks them.");
    // The Python read and write are AudioFiles' functions bound as they are. Their docstrings give
    // the formats and errors.
    module.def ("read", &AudioFiles::read, py::arg ("path"), R"doc(
Reads a WAV, AIFF, FLAC or Ogg Vorbis file (mono or stereo) as lumivox-render reads it:
(audio, sample_rate), audio float32 shaped (channels, frames). Raises FileNotFoundError for a
missing file and ValueError for one that is not such audio; a file holding fewer frames than its
header says gives those it holds, with a warning.
)doc");
    module.def ("write", &AudioFiles::write, py::arg ("path"), py::arg ("audio"), py::arg ("sample_rate"),
                py::kw_only(), py::arg ("format") = py::none(), py::arg ("bits") = py::none(), R"doc(
Writes audio (as process() takes it) at sample_rate, as lumivox-render writes its output: the
format from format ("wav", "aiff", "flac") or else the path's extension (WAV when it has none),
bits 32 (float, WAV and AIFF), 24 or 16 (dithered integers; FLAC's default is 24). The file
appears only once it is whole; an existing one is replaced then.
)doc");
}
