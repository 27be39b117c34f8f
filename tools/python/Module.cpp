// The extension module behind the `lumivox` package: the rack as a Python class, and the
// renderer's own command line for the package's file renders.
#include "NumpyAudio.h"
#include "RackSession.h"
#include "RenderJob.h"
#include "RenderOptions.h"
#include "engine/ParameterTable.h"
#include "presets/FactoryLibrary.h"

#include <ProductVersion.h>

#include <juce_events/juce_events.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sstream>

namespace py = pybind11;

namespace
{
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
        py::gil_scoped_release release;
        ok = call (error);
    }
    if (! ok)
        fail (error);
}

juce::String pathText (const py::object& path)
{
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

// One automation entry: (seconds, parameter id, value), or (seconds, "insert" or "remove", effect id).
TimedChange automationEntry (const py::handle& entry)
{
    const auto describe = [&entry] { return py::repr (entry).cast<std::string>(); };
    if (! py::isinstance<py::tuple> (entry) && ! py::isinstance<py::list> (entry))
        throw py::type_error ("each automation entry is (seconds, id, value), not " + describe());
    const auto items = py::reinterpret_borrow<py::sequence> (entry);
    if (items.size() != 3)
        throw py::value_error ("each automation entry is (seconds, id, value), not " + describe());
    if (! py::isinstance<py::int_> (items[0]) && ! py::isinstance<py::float_> (items[0]))
        throw py::type_error ("an automation time is a number of seconds, not " + describe());

    TimedChange change;
    change.seconds = items[0].cast<double>();
    change.origin = describe();
    if (! (change.seconds >= 0.0 && change.seconds <= 1.0e6))
        throw py::value_error ("an automation time must be from 0 seconds on: " + describe());

    const auto id = juce::String (py::str (items[1]).cast<std::string>());
    juce::String error;
    if (id == "insert" || id == "remove")
    {
        change.action = id == "insert" ? TimedChange::Action::insertEffect : TimedChange::Action::removeEffect;
        change.effect = py::str (items[2]).cast<std::string>();
        if (! RackManager::isSelectableFxId (change.effect))
            throw py::value_error ("unknown effect in " + describe());
        return change;
    }

    const auto value = items[2];
    std::optional<ParameterAssignment> assignment;
    if (py::isinstance<py::str> (value))
        assignment = ParameterAssignment::make (id, juce::String (value.cast<std::string>()), error);
    else if (py::isinstance<py::bool_> (value) || py::isinstance<py::int_> (value) || py::isinstance<py::float_> (value))
        assignment = ParameterAssignment::make (id, juce::String (value.cast<double>(), 9), error);
    else
        throw py::type_error ("an automation value is a number or a text, not " + describe());
    if (! assignment.has_value())
        fail (error + " in " + describe());
    change.assignment = *assignment;
    return change;
}

py::object parameterValue (RackSession& session, const std::string& id)
{
    const auto value = session.getParameter (id);
    if (! value.has_value())
        throw py::key_error ("unknown parameter '" + id + "'");
    return py::float_ (*value);
}

void setParameterValue (RackSession& session, const std::string& id, const py::object& value)
{
    juce::String error;
    bool ok;
    if (py::isinstance<py::str> (value))
    {
        const auto text = juce::String (value.cast<std::string>());
        py::gil_scoped_release release;
        ok = session.setParameter (id, text, error);
    }
    else if (py::isinstance<py::bool_> (value) || py::isinstance<py::int_> (value) || py::isinstance<py::float_> (value))
    {
        const auto number = value.cast<double>();
        py::gil_scoped_release release;
        ok = session.setParameter (id, (float) number, error);
    }
    else
        throw py::type_error ("a parameter's value is a number or a text, not " + py::repr (value).cast<std::string>());
    if (! ok)
    {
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
        entry["unit"] = juce::String (spec.unit).trim().toStdString();
        py::list choices;
        for (int i = 0; i < spec.numChoices; ++i)
            choices.append (spec.choices[i]);
        entry["choices"] = spec.kind == Param::Kind::choice ? py::object (choices) : py::object (py::none());
        entry["kind"] = spec.kind == Param::Kind::boolean ? "switch" : spec.kind == Param::Kind::choice ? "choice" : "number";
        table[spec.id] = entry;
    }
    return table;
}

py::array process (RackSession& session, const py::object& audio, std::optional<double> sampleRate, bool reset,
                   const std::optional<py::iterable>& automation, double bpm, const std::string& transport,
                   int blockSize, double tailSeconds)
{
    RackSession::ProcessSettings settings;
    settings.sampleRate = sampleRate.value_or (session.getSampleRate());
    settings.reset = reset;
    settings.blockSize = blockSize;
    settings.bpm = bpm;
    settings.transport = transportNamed (transport);
    settings.tailSeconds = tailSeconds;
    if (automation.has_value())
        for (const auto& entry : *automation)
            settings.automation.push_back (automationEntry (entry));

    if (! py::isinstance<py::array> (audio))
        throw py::type_error ("audio must be a numpy array of float32 or float64, not "
                              + py::str (audio.get_type().attr ("__name__")).cast<std::string>());

    juce::String error;
    // The rate and the tail checked before the tail's frames are counted out of them.
    auto basic = settings;
    basic.automation.clear();
    if (! RackSession::check (basic, 1, 0, error))
        fail (error);
    NumpyInput input (audio.cast<py::array>());
    const auto tail = RackSession::tailFrames (tailSeconds, settings.sampleRate);
    if (input.getLengthInFrames() + tail > std::numeric_limits<int>::max())
        fail ("the audio and its tail are too long for one call");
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

std::unique_ptr<RackSession> sessionFromState (const py::bytes& blob, std::optional<double> sampleRate)
{
    auto session = std::make_unique<RackSession>();
    const auto data = std::string (blob);
    juce::String error;
    if (! session->loadState (juce::MemoryBlock (data.data(), data.size()), error))
        fail (error);
    if (sampleRate.has_value())
    {
        if (! (*sampleRate >= RackSession::minimumSampleRate && *sampleRate <= RackSession::maximumSampleRate))
            fail ("sample_rate is out of range");
        session->setSampleRate (*sampleRate);
    }
    return session;
}

py::bytes stateOf (RackSession& session)
{
    const auto state = session.getState();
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
    const auto parsed = RenderCommandLine::parse (argumentsOf (args), juce::File::getCurrentWorkingDirectory());
    if (! parsed.ok())
        fail (parsed.error);
    std::vector<std::pair<std::string, std::string>> targets;
    for (const auto& target : parsed.options.targets)
        targets.emplace_back (target.inputName().toStdString(), target.outputName().toStdString());
    return targets;
}

// lumivox-render run in this process: its exit status, standard output and standard error.
py::tuple runRenderer (const std::vector<std::string>& args)
{
    const auto arguments = argumentsOf (args);
    std::ostringstream out, errors;
    int status;
    {
        py::gil_scoped_release release;
        const auto parsed = RenderCommandLine::parse (arguments, juce::File::getCurrentWorkingDirectory());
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
} // namespace

PYBIND11_MODULE (_lumivox, module)
{
    // The parameter tree runs timers, which need the framework's message machinery; nothing
    // is shown and no message loop runs.
    juce::MessageManager::getInstance();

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
    rack
        .def (py::init ([] (const std::optional<py::object>& preset)
                        {
                            auto session = std::make_unique<RackSession>();
                            if (preset.has_value() && ! preset->is_none())
                            {
                                const auto name = pathText (*preset);
                                runChecked ([&] (juce::String& error) { return session->loadPreset (name, error); });
                            }
                            return session;
                        }),
              py::arg ("preset") = py::none(),
              "A factory preset by its exact name (see factory_presets()), or the path of a .lumivoxpreset file;\n"
              "without one, the init sound. Raises ValueError for a name that is neither.")
        .def_static ("from_state", &sessionFromState, py::arg ("state"), py::arg ("sample_rate") = py::none(),
                     "An instance with a state from Lumivox.state, the plug-in's or the renderer's --state-out.\n"
                     "Raises ValueError for bytes that are not a LUMIVOX state.")
        .def (
            "process", &process, py::arg ("audio"), py::arg ("sample_rate") = py::none(), py::kw_only(),
            py::arg ("reset") = true, py::arg ("automation") = py::none(), py::arg ("bpm") = 120.0,
            py::arg ("transport") = "playing", py::arg ("block_size") = 512, py::arg ("tail_seconds") = 0.0,
            R"doc(
Runs audio through the rack and returns the result in the same dtype and shape.

audio: float32 or float64, shaped (channels, frames) with one or two channels, or (frames,).
sample_rate: in Hz, 8000 to 768000; by default the previous call's (48000 before the first).
reset: True (the default) makes the call a render of its own, exactly as lumivox-render
    renders the same audio with the same settings: the processor starts afresh and the output
    is aligned with the input, its latency made up. False goes on from the previous call as the
    next stretch of one stream (it needs the same channels, sample rate, block size, bpm and
    transport) and is heard as a host hears it live, latency_samples late. Start a stream with
    reset() (a call with reset=True ends with its latency rendered from silence, as the renderer
    ends a file): its calls then equal one call over the whole, as long as each call's length is
    a multiple of block_size (a call's end also ends a host block, where the rack's control
    values step).
automation: (seconds, id, value) entries, the seconds counted from the start of this call's
    audio; value in the parameter's units or an item's text. (seconds, "insert", effect) and
    (seconds, "remove", effect) change the rack as the editor does. Each entry starts a block.
bpm, transport ("playing", "stopped", "none"), block_size: the host the rack runs in.
tail_seconds: silence appended to the audio, so the output is that much longer (ring-out).

Raises TypeError for other dtypes and ValueError for other shapes, more than two channels,
rates outside the range, and unknown ids or out-of-range values in the automation. Samples
that are not finite come out finite.
)doc")
        .def ("reset", &RackSession::reset, py::call_guard<py::gil_scoped_release>(),
              "The next call starts afresh, as one with reset=True does.")
        .def (
            "insert",
            [] (RackSession& session, const std::string& id)
            { runChecked ([&] (juce::String& error) { return session.insertEffect (id, error); }); },
            py::arg ("effect"), "Inserts an effect at the end of the rack and switches it on, as the editor does.\n"
                                "Raises ValueError for an unknown effect or one inserted already.")
        .def (
            "remove",
            [] (RackSession& session, const std::string& id)
            { runChecked ([&] (juce::String& error) { return session.removeEffect (id, error); }); },
            py::arg ("effect"), "Takes an effect out of the rack and switches it off, as the editor does.\n"
                                "Raises ValueError for an unknown effect or one not inserted.")
        .def_property_readonly (
            "effects",
            [] (RackSession& session)
            {
                std::vector<std::string> ids;
                for (const auto& id : session.getEffects())
                    ids.push_back (id.toStdString());
                return ids;
            },
            "The inserted effects' ids, in rack order.")
        .def ("__getitem__", &parameterValue, py::arg ("id"),
              "A parameter's value in its own units; KeyError for an unknown id.")
        .def ("__setitem__", &setParameterValue, py::arg ("id"), py::arg ("value"),
              "Sets a parameter in its own units (a choice also by its item's text, a switch also by True/False);\n"
              "KeyError for an unknown id, ValueError for a value outside its range.")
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
                const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (pathText (path));
                runChecked ([&] (juce::String& error) { return session.savePreset (file, error); });
            },
            py::arg ("path"), "Writes the sound as a .lumivoxpreset file; an existing file is replaced only once the new one is whole.")
        .def (py::pickle ([] (RackSession& session) { return py::make_tuple (stateOf (session), session.getSampleRate()); },
                          [] (const py::tuple& saved)
                          {
                              if (saved.size() != 2)
                                  fail ("not a pickled Lumivox");
                              return sessionFromState (saved[0].cast<py::bytes>(), saved[1].cast<double>());
                          }))
        .def ("__repr__", [] (RackSession& session)
              {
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
            for (const auto& preset : FactoryLibrary::presetList())
                names.push_back (preset.name.toStdString());
            return names;
        },
        "The factory presets' names, in factory order.");
    module.def ("_plan_render", &planRender, py::arg ("args"),
                "lumivox-render's command line checked as the renderer checks it: (IN, OUT) for each file.");
    module.def ("_run_renderer", &runRenderer, py::arg ("args"),
                "lumivox-render run in this process: (exit status, standard output, standard error).");
}
