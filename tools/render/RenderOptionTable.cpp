/*
 * Defines every command-line option of the render tool as a row holding the option name, value
 * placeholder, help text, example, help section and handler. Each handler takes the parse state,
 * the option name as typed and its value. It returns an empty string on success, or an error
 * message, usually one that names the option. Relative paths resolve against the state's base
 * directory, while absolute ones are taken as they are. Some handlers store their value in fields
 * of the state itself (jobs, container, bits, whether a maximum block was given) rather than in
 * the options. all() exposes the table in declaration order, and find() looks up a row by its
 * exact name.
 */
#include "RenderOptionTable.h"

#include "StrictNumber.h"
#include "engine/EffectCatalogue.h"

#include <ProductVersion.h>

#include <iterator>

namespace
{
// Suffix for error messages that shows the rejected text: the value "x" gives ", got 'x'".
juce::String got (const juce::String& value)
{
    return ", got '" + value + "'";
}

// Accepts only whole numbers from 1 to RenderOptions::maximumBlockSize, and writes result only on
// success, so a failed parse leaves the previous block size in place.
bool parseBlockSize (const juce::String& text, int& result)
{
    juce::int64 n = 0;
    if (! StrictNumber::parseInteger (text, n) || n < 1 || n > RenderOptions::maximumBlockSize)
        return false;
    result = (int) n;
    return true;
}

// Checks a closed range, except that lowest itself is refused when lowestAllowed is false. For the
// tempo (0 excluded, 1000 the top), "0" fails, "0.5" and "1000" pass and "1000.1" fails. result is
// written only on success.
bool parseNumberInRange (const juce::String& text, double lowest, double highest, bool lowestAllowed, double& result)
{
    double x = 0.0;
    if (! StrictNumber::parseDouble (text, x) || x > highest || x < lowest || (! lowestAllowed && x == lowest))
        return false;
    result = x;
    return true;
}

// The text must match one of the three words exactly, case included. Any other text fails and
// leaves result unchanged.
bool parseTransport (const juce::String& text, Transport& result)
{
    if (text == "playing")
        result = Transport::playing;
    else if (text == "stopped")
        result = Transport::stopped;
    else if (text == "none")
        result = Transport::none;
    else
        return false;
    return true;
}

// Comma-separated effect ids; an empty list is a valid request for an empty rack.
juce::String parseFxList (const juce::String& text, const juce::String& name, juce::StringArray& result)
{
    // Splits on commas, trims each piece and drops the empty ones, so " drive, ,filter" yields
    // drive and filter. An empty text yields no ids, which is accepted.
    juce::StringArray ids;
    ids.addTokens (text, ",", {});
    ids.trim();
    ids.removeEmptyStrings();

    // Cleared first, so on an error result holds only the ids accepted before the bad one; setFx
    // drops that partial list.
    result.clear();
    for (const auto& id : ids)
    {
        // Every id must be known to the effect catalogue, and an id listed a second time is
        // refused with the option's name in the message.
        if (EffectCatalogue::indexOf (id) < 0)
            return "unknown effect '" + id + "'";
        if (result.contains (id))
            return "effect '" + id + "' is listed twice in " + name;
        result.add (id);
    }
    return {};
}

// A file option's value: a path, taken from the base directory when relative.
juce::String setFile (juce::File& file, const CommandLineState& state, const juce::String& name,
                     const juce::String& value)
{
    // An empty value is refused before it is resolved against the base directory.
    if (value.isEmpty())
        return name + " needs a file name";
    // A relative value is resolved inside the base directory, while an absolute one is kept as it
    // is.
    file = state.baseDirectory.getChildFile (value);
    return {};
}

//==============================================================================
// Processor settings

juce::String setStateIn (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // A later --state-in replaces an earlier one.
    return setFile (s.options.stateIn, s, name, value);
}

juce::String setPreset (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // An empty name is refused, since it could be neither a preset name nor a file.
    if (value.isEmpty())
        return name + " needs a preset name or file";
    // Which of the two it is shows only when it is loaded.
    s.options.preset = value;
    // The same text is kept both as a name and as a path, and loadPreset tries the factory name
    // before the file.
    s.options.presetFile = s.baseDirectory.getChildFile (value);
    return {};
}

juce::String setFx (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    juce::StringArray ids;
    if (const auto error = parseFxList (value, name, ids); error.isNotEmpty())
        return error;
    // The optional is set even for an empty list. This is what tells --fx "" (an empty rack) apart
    // from no --fx at all (the rack left alone).
    s.options.fxList = ids;
    return {};
}

juce::String addAssignment (CommandLineState& s, const juce::String&, const juce::String& value)
{
    juce::String error;
    // The parser's message is returned as it stands, without the option name added.
    const auto assignment = ParameterAssignment::parse (value, error);
    if (! assignment.has_value())
        return error;
    // Repeated --set options build up in order, and configure applies them in that same order.
    s.options.assignments.push_back (*assignment);
    return {};
}

juce::String addRandomize (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // Only "rack" or a known effect id is accepted. The values keep their order, and the same
    // value may appear more than once.
    if (value != "rack" && EffectCatalogue::indexOf (value) < 0)
        return name + " needs an effect id or 'rack'" + got (value);
    s.options.randomize.add (value);
    return {};
}

juce::String setSeed (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    juce::int64 n = 0;
    // Any whole number the strict parser accepts is a valid seed, and a later --seed replaces an
    // earlier one.
    if (! StrictNumber::parseInteger (value, n))
        return name + " must be a whole number" + got (value);
    s.options.seed = n;
    return {};
}

//==============================================================================
// Automation

juce::String addTimedChange (CommandLineState& s, const juce::String&, const juce::String& value)
{
    juce::String error;
    // Both --at rows share this handler; their changes build up in the order they appear.
    const auto change = TimedChange::parse (value, error);
    if (! change.has_value())
        return error;
    s.options.timedChanges.push_back (*change);
    return {};
}

juce::String readAutomation (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    auto& o = s.options;
    if (value.isEmpty())
        return name + " needs a file name";
    // Only one automation file is allowed per run; the stored path is the marker that one was
    // given.
    if (o.automationFile != juce::File())
        return name + " is given twice";
    // The path is stored before the file is read, so it counts as given even if the read then
    // fails.
    o.automationFile = s.baseDirectory.getChildFile (value);
    juce::String error;
    if (! AutomationFile::read (o.automationFile, o.automation, error))
        return error;
    return {};
}

//==============================================================================
// Host simulation

juce::String blockSizeError (const juce::String& name, const juce::String& value)
{
    // Shared by --block and --max-block, for example "--block must be a whole number from 1 to
    // <maximum>, got '0'".
    return name + " must be a whole number from 1 to " + juce::String (RenderOptions::maximumBlockSize) + got (value);
}

juce::String setBlock (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // An empty string means success; parseBlockSize has already stored the size.
    return parseBlockSize (value, s.options.blockSize) ? juce::String() : blockSizeError (name, value);
}

juce::String setMaxBlock (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    if (! parseBlockSize (value, s.options.preparedBlockSize))
        return blockSizeError (name, value);
    // The options alone cannot show whether --max-block was given, because the field holds a value
    // either way, so the state records it.
    s.preparedBlockGiven = true;
    return {};
}

juce::String setBpm (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // Zero is excluded and 1000 is included, so "--bpm 0" fails and "--bpm 1000" passes.
    if (! parseNumberInRange (value, 0.0, 1000.0, false, s.options.bpm))
        return name + " must be a number above 0 and at most 1000" + got (value);
    return {};
}

juce::String setTransport (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    if (! parseTransport (value, s.options.transport))
        return name + " must be playing, stopped or none" + got (value);
    return {};
}

juce::String setPpq (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // Both bounds are included and negative positions are allowed, so -4 is a valid start.
    if (! parseNumberInRange (value, -1.0e9, 1.0e9, true, s.options.ppq))
        return name + " must be a number of quarter notes" + got (value);
    return {};
}

// Flag options take no value and ignore the name and value they are passed.
juce::String setBypass (CommandLineState& s, const juce::String&, const juce::String&)
{
    s.options.bypass = true;
    return {};
}

juce::String setTail (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // The tail runs from 0 to maximumTailSeconds inclusive; the message shows the maximum cast to
    // an int.
    if (! parseNumberInRange (value, 0.0, RenderOptions::maximumTailSeconds, true, s.options.tailSeconds))
        return name + " must be a number of seconds from 0 to " + juce::String ((int) RenderOptions::maximumTailSeconds)
               + got (value);
    return {};
}

juce::String setKeepLatency (CommandLineState& s, const juce::String&, const juce::String&)
{
    s.options.keepLatency = true;
    return {};
}

//==============================================================================
// Files

juce::String setOutDir (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    if (value.isEmpty())
        return name + " needs a folder name";
    // A folder that does not exist yet is accepted here; runBatch creates it.
    s.options.outDir = s.baseDirectory.getChildFile (value);
    // Only an existing regular file at the path is refused.
    if (s.options.outDir.existsAsFile())
        return name + " '" + s.options.outDir.getFullPathName() + "' is a file, not a folder";
    return {};
}

juce::String setJobs (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    juce::int64 n = 0;
    // Accepts 1 to RenderOptions::maximumJobs, and the count goes into the state rather than the
    // options.
    if (! StrictNumber::parseInteger (value, n) || n < 1 || n > RenderOptions::maximumJobs)
        return name + " must be a whole number from 1 to " + juce::String (RenderOptions::maximumJobs) + got (value);
    s.jobs = (int) n;
    return {};
}

juce::String setFormat (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // An unknown name leaves container empty, which is both the failure test and the stored
    // result.
    s.container = OutputFormat::containerNamed (value);
    if (! s.container.has_value())
        return name + " must be wav, aiff or flac" + got (value);
    return {};
}

juce::String setBits (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    juce::int64 n = 0;
    // Only the three widths pass here; this handler does not check which widths a given container
    // allows.
    if (! StrictNumber::parseInteger (value, n) || (n != 16 && n != 24 && n != 32))
        return name + " must be 16, 24 or 32" + got (value);
    s.bits = (int) n;
    return {};
}

juce::String setMatchLoudness (CommandLineState& s, const juce::String&, const juce::String&)
{
    s.options.matchLoudness = true;
    return {};
}

//==============================================================================
// Output

juce::String setStateOut (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    // Shares setFile with --state-in, so the same empty-value check and path rules apply.
    return setFile (s.options.stateOut, s, name, value);
}

juce::String setPresetOut (CommandLineState& s, const juce::String& name, const juce::String& value)
{
    if (value.isEmpty())
        return name + " needs a preset name or file";
    // The value is always resolved as a path under the base directory, although the message speaks
    // of a name.
    s.options.presetOut = s.baseDirectory.getChildFile (value);
    return {};
}

juce::String setListPresets (CommandLineState& s, const juce::String&, const juce::String&)
{
    s.options.listPresets = true;
    return {};
}

juce::String setListParameters (CommandLineState& s, const juce::String&, const juce::String&)
{
    s.options.listParameters = true;
    return {};
}

juce::String setJson (CommandLineState& s, const juce::String&, const juce::String&)
{
    s.options.json = true;
    return {};
}

// --help and --version are answered before the options are applied (see RenderOption::Reply).
juce::String answeredElsewhere (CommandLineState&, const juce::String&, const juce::String&)
{
    // Rows that carry a Reply use this handler, which stores nothing.
    return {};
}

//==============================================================================
constexpr const char* processorSettings = "Processor settings, applied in this order:";
// Help section headings; each row points to one of these as its section.
constexpr const char* automation = "Automation, at times of IN in seconds (the frame is the time times the sample\n"
                                   "rate, rounded); each change starts a host block, as a host's automation does:";
constexpr const char* hostSimulation = "Host simulation:";
constexpr const char* files = "Files:";
constexpr const char* output = "Output:";

using Reply = RenderOption::Reply;

// The help prints these as they are, so each description keeps its line breaks.
constexpr RenderOption table[] = {
    { "--state-in", "FILE",
      "load a saved plug-in state",
      "lumivox-render --state-in song.state in.wav out.wav",
      processorSettings, setStateIn },
    { "--preset", "NAME|FILE",
      "load a factory preset by its exact name, or a preset file,\n"
      "as the preset browser does",
      "lumivox-render --preset \"NEON ORBIT\" in.wav out.wav",
      processorSettings, setPreset },
    { "--fx", "LIST",
      "the rack as a user would build it: the comma-separated\n"
      "effect ids become the inserted list in that order, each\n"
      "listed effect is switched on and every other one off;\n"
      "an empty LIST (\"\") switches all of them off. The shaper,\n"
      "always in the rack, is switched on when listed and\n"
      "otherwise left as it is",
      "lumivox-render --fx drive,filter,delay in.wav out.wav",
      processorSettings, setFx },
    { "--set", "ID=VALUE",
      "set a parameter in its own units (repeatable, in order);\n"
      "switches take 0/1/true/false/on/off, choices an index or\n"
      "the item text; a value outside the range is clamped",
      "lumivox-render --set delayMix=50 --set driveType=Tube in.wav out.wav",
      processorSettings, addAssignment },
    { "--randomize", "ID",
      "move an effect's sound parameters to random values inside\n"
      "their usable ranges, as its card's randomize button does;\n"
      "\"rack\" does every inserted effect (repeatable, in order)",
      "lumivox-render --fx granular,reverb --randomize rack in.wav out.wav",
      processorSettings, addRandomize },
    { "--seed", "N",
      "the --randomize draws that the whole number N gives: the\n"
      "same N, rack and order give the same sound; without it\n"
      "each run draws anew",
      "lumivox-render --randomize rack --seed 7 --preset-out 7.lumivoxpreset in.wav out.wav",
      processorSettings, setSeed },

    { "--at", "SECONDS:ID=VALUE",
      "at that time, set a parameter as --set does (repeatable)",
      "lumivox-render --fx delay --at 1.5:delayOn=0 --at 2.5:delayOn=1 in.wav out.wav",
      automation, addTimedChange },
    { "--at", "SECONDS:insert=ID | SECONDS:remove=ID",
      "at that time, insert an effect (added to the inserted\n"
      "list and switched on) or remove it (taken out and\n"
      "switched off), as the editor does",
      "lumivox-render --fx \"\" --at 2:insert=reverb --at 6:remove=reverb in.wav out.wav",
      automation, addTimedChange },
    { "--automation", "FILE",
      "lanes from a text file of lines \"SECONDS ID VALUE\"; VALUE\n"
      "as for --set, the rest of the line (a choice item may\n"
      "have spaces); \"#\" starts a comment. Each parameter's\n"
      "points, in time order, are joined by linear ramps in its\n"
      "own units, applied at every multiple of 32 samples;\n"
      "switches and choices step at their points. Before its\n"
      "first point a parameter is left alone, after its last\n"
      "it holds. At the same time, the file's changes come\n"
      "first, then --at's in order. Times past the end of IN\n"
      "and the tail are ignored with a warning",
      "lumivox-render --fx drive --automation moves.txt in.wav out.wav",
      automation, readAutomation },

    { "--block", "N",
      "host block size (default 512)",
      "lumivox-render --block 64 in.wav out.wav",
      hostSimulation, setBlock },
    { "--max-block", "N",
      "block size announced to the processor beforehand\n"
      "(default: --block); smaller than --block is allowed",
      "lumivox-render --block 1024 --max-block 256 in.wav out.wav",
      hostSimulation, setMaxBlock },
    { "--bpm", "X",
      "tempo (default 120)",
      "lumivox-render --bpm 174 --fx stutter in.wav out.wav",
      hostSimulation, setBpm },
    { "--transport", "MODE",
      "playing, stopped or none (no play head) (default playing)",
      "lumivox-render --transport none in.wav out.wav",
      hostSimulation, setTransport },
    { "--ppq", "X",
      "start position in quarter notes (default 0)",
      "lumivox-render --ppq 16.5 in.wav out.wav",
      hostSimulation, setPpq },
    { "--bypass", nullptr,
      "run the host's bypass path instead of processing",
      "lumivox-render --bypass in.wav out.wav",
      hostSimulation, setBypass },
    { "--tail", "SECONDS",
      "silence appended to IN before rendering (default 0)",
      "lumivox-render --fx reverb --tail 4 in.wav out.wav",
      hostSimulation, setTail },
    { "--keep-latency", nullptr,
      "write the raw output: IN plus tail, with the processor's\n"
      "latency at the start; by default the output is aligned\n"
      "with IN",
      "lumivox-render --keep-latency in.wav out.wav",
      hostSimulation, setKeepLatency },

    { "--out-dir", "DIR",
      "render every IN with the same settings into DIR (made if\n"
      "missing), each named after its IN with the output\n"
      "format's extension; a file that fails is named on\n"
      "standard error and the others still render",
      "lumivox-render --preset \"NEON ORBIT\" --out-dir wet takes/*.wav",
      files, setOutDir },
    { "--jobs", "N",
      "with --out-dir, render N files at once, each on a\n"
      "processor of its own (default: the number of cores);\n"
      "the output is the same as rendering each file alone",
      "lumivox-render --jobs 2 --out-dir wet a.wav b.wav c.wav",
      files, setJobs },
    { "--format", "F",
      "wav, aiff or flac (default: from OUT's extension, else wav)",
      "lumivox-render --format flac in.wav - > out.flac",
      files, setFormat },
    { "--bits", "N",
      "16 or 24 (integer, with TPDF dither) or 32 (float, WAV and\n"
      "AIFF only); default 32 for WAV and AIFF, 24 for FLAC",
      "lumivox-render --bits 24 in.wav out.flac",
      files, setBits },
    { "--match-loudness", nullptr,
      "scale OUT to IN's integrated loudness (EBU R128), to\n"
      "compare sounds fairly; it stops short, with a warning,\n"
      "where OUT's true peak would pass -1 dBTP",
      "lumivox-render --preset \"PLASTIC VOCAL\" --match-loudness in.wav out.wav",
      files, setMatchLoudness },

    { "--state-out", "FILE",
      "save the plug-in state after rendering",
      "lumivox-render --fx delay --state-out song.state in.wav out.wav",
      output, setStateOut },
    { "--preset-out", "FILE",
      "save the final sound as a preset file",
      "lumivox-render --fx reverb --preset-out Mine.lumivoxpreset in.wav out.wav",
      output, setPresetOut },
    { "--list-presets", nullptr,
      "print the factory presets (number, name, category), then\n"
      "the user presets (\"user\", name, bank, file), tab-separated",
      "lumivox-render --list-presets",
      output, setListPresets },
    { "--list-params", nullptr,
      "print each parameter: id, name, type, range (choices:\n"
      "the items, by index), interval, default, current value,\n"
      "tab-separated; IN and OUT are optional with this",
      "lumivox-render --preset \"NEON ORBIT\" --list-params",
      output, setListParameters },
    { "--json", nullptr,
      "after rendering, print a JSON summary on stdout, one line\n"
      "per file: sample rate, frames, latency, speed, peaks,\n"
      "inputLoudness and outputLoudness (LUFS), outputTruePeak\n"
      "(dBTP), null for silence; with --out-dir a file that\n"
      "failed gets a line with its \"error\"",
      "lumivox-render --json in.wav out.wav",
      output, setJson },
    { "--help", nullptr,
      "this text",
      nullptr,
      output, answeredElsewhere, Reply::help },
    // The short spelling, which the help does not list.
    { "-h", nullptr, nullptr, nullptr, output, answeredElsewhere, Reply::help },
    { "--version", nullptr,
      "the program's name and version, e.g. \"lumivox-render " LUMIVOX_VERSION_STRING "\"",
      nullptr,
      output, answeredElsewhere, Reply::version },
};
} // namespace

namespace RenderOptionTable
{
// Returns the whole table in declaration order, spanning its first to last row.
Rows all() noexcept
{
    return { std::begin (table), std::end (table) };
}

// A linear search that returns the first row whose name matches exactly, or null. The two --at
// rows share a name, so the first is found; it has the same handler as the second.
const RenderOption* find (const juce::String& name) noexcept
{
    for (const auto& row : table)
        if (name == row.name)
            return &row;
    return nullptr;
}
} // namespace RenderOptionTable
