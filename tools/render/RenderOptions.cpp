/*
 * Turns the program's arguments into checked RenderOptions: decodeArguments makes them text, then
 * parse hands them to a Parser whose run() fills an options object and returns it with the first
 * error found, or none. A help request before "--", or a lone version option, ends the parse
 * before any option is applied. Otherwise each option is looked up in RenderOptionTable and its
 * apply function writes into a shared CommandLineState. What depends on every argument (the
 * prepared block size, the job count, then the targets and their formats) is settled after the
 * loop, in that order, and the targets are checked last.
 */
#include "RenderOptions.h"

#include "RenderOptionTable.h"

#include <cstring>
#include <limits>

namespace
{
// The name that stands for standard input as IN and for standard output as OUT; a lone "-" is kept
// as a positional argument, not read as an option.
const juce::String standardStream = "-";

// Past "--" every argument is a file name, so a "--help" there is an IN or OUT and does not count.
// This runs before any option is applied, so a bad option elsewhere on the line does not stop the
// help.
bool asksForHelp (const juce::StringArray& args)
{
    for (const auto& arg : args)
    {
        if (arg == "--")
            return false;
        const auto* option = RenderOptionTable::find (arg);
        if (option != nullptr && option->reply == RenderOption::Reply::help)
            return true;
    }
    return false;
}

// Only a command line of exactly one argument asks for the version; a version option next to
// anything else goes through the loop like every other option.
bool asksForVersion (const juce::StringArray& args)
{
    const auto* option = args.size() == 1 ? RenderOptionTable::find (args[0]) : nullptr;
    return option != nullptr && option->reply == RenderOption::Reply::version;
}

class Parser
{
public:
    Parser (const juce::StringArray& a, const juce::File& base) : args (a), baseDirectory (base) {}

    RenderOptionsParse run()
    {
        RenderOptionsParse result;
        result.error = parseAll (result.options);
        return result;
    }

private:
    juce::String parseAll (RenderOptions& o)
    {
        if (asksForHelp (args))
        {
            o.showHelp = true;
            return {};
        }
        if (asksForVersion (args))
        {
            o.showVersion = true;
            return {};
        }

        // The optional members start unset so that, after the loop, it can be told which of
        // --format, --bits and --jobs were given.
        CommandLineState state { o, baseDirectory, {}, {}, {}, false };
        juce::StringArray positional;
        bool optionsEnded = false;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            // After "--", anything not starting with '-', and a lone "-" are all IN or OUT names,
            // kept in command-line order.
            if (optionsEnded || ! arg.startsWithChar ('-') || arg == "-")
            {
                positional.add (arg);
                continue;
            }

            if (arg == "--")
            {
                optionsEnded = true;
                continue;
            }

            // "--name=value" is the same as "--name value".
            const bool inlineValue = arg.startsWith ("--") && arg.containsChar ('=');
            // E.g. "--block=256" looks up "--block" and takes "256"; a single-dash argument
            // containing '=' is looked up whole.
            const auto name = inlineValue ? arg.upToFirstOccurrenceOf ("=", false, false) : arg;

            const auto* option = RenderOptionTable::find (name);
            if (option == nullptr)
                return "unknown option '" + arg + "'";

            // A flag given "=value" is refused. An option that takes a value uses the inline one,
            // or else consumes the next argument whatever it starts with, so "--bpm -3" gives
            // "-3".
            juce::String value;
            if (! option->takesValue())
            {
                if (inlineValue)
                    return "option '" + name + "' takes no value";
            }
            else if (inlineValue)
                value = arg.fromFirstOccurrenceOf ("=", false, false);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return "option '" + name + "' needs a value";

            // The first error from any apply ends the parse; the arguments after it are not looked
            // at.
            if (const auto error = option->apply (state, name, value); error.isNotEmpty())
                return error;
        }

        // Settled after the loop so --block and --max-block can come in either order: without
        // --max-block the processor is prepared for the final block size.
        if (! state.preparedBlockGiven)
            o.preparedBlockSize = o.blockSize;

        // Without --jobs, the number of CPUs, kept between 1 and maximumJobs.
        o.jobs = state.jobs.value_or (juce::jlimit (1, RenderOptions::maximumJobs, juce::SystemStats::getNumCpus()));
        return applyPositional (state, positional);
    }

    // No positional arguments is only accepted in a listing run. With --out-dir every positional
    // is an IN whose OUT is made in that directory; without it there must be exactly IN and OUT.
    juce::String applyPositional (CommandLineState& state, const juce::StringArray& positional) const
    {
        auto& o = state.options;
        if (positional.isEmpty())
            return o.listParameters || o.listPresets ? juce::String() : juce::String ("missing IN and OUT");

        if (o.outDir != juce::File())
        {
            for (const auto& name : positional)
            {
                if (name.isEmpty())
                    return "IN is an empty file name";
                if (auto error = addTarget (state, name, {}); error.isNotEmpty())
                    return error;
            }
        }
        else
        {
            if (positional.size() == 1)
                return "missing OUT";
            // E.g. "a.wav b.wav c.wav" without --out-dir stops here, naming c.wav.
            if (positional.size() > 2)
                return "unexpected argument '" + positional[2] + "' (several inputs go with --out-dir)";
            if (positional[0].isEmpty())
                return "IN is an empty file name";
            if (positional[1].isEmpty())
                return "OUT is an empty file name";
            if (auto error = addTarget (state, positional[0], positional[1]); error.isNotEmpty())
                return error;
        }
        return checkTargets (o);
    }

    // One IN with its OUT; without outName, OUT is IN's name in --out-dir.
    juce::String addTarget (CommandLineState& state, const juce::String& inName, const juce::String& outName) const
    {
        auto& o = state.options;
        RenderTarget target;
        target.fromStandardInput = inName == standardStream;
        if (! target.fromStandardInput)
            target.input = baseDirectory.getChildFile (inName);

        juce::String error;
        if (outName.isNotEmpty())
        {
            target.toStandardOutput = outName == standardStream;
            if (! target.toStandardOutput)
                target.output = baseDirectory.getChildFile (outName);
            // --format and --bits are passed as given, set or not, with OUT's path (an unset File
            // when OUT is "-"); an empty result means resolve put the reason in error.
            const auto format = OutputFormat::resolve (state.container, state.bits, target.output, error);
            if (! format.has_value())
                return error;
            target.format = *format;
        }
        else
        {
            // Standard input has no file name to build an OUT name from.
            if (target.fromStandardInput)
                return "'-' (standard input) has no name to write under in --out-dir; give IN and OUT instead";
            // With no OUT name to take it from, the container defaults to WAV. OUT is then IN's
            // name without its extension followed by format->extension(), inside --out-dir.
            const auto format =
                OutputFormat::resolve (state.container.value_or (OutputFormat::Container::wav), state.bits, {}, error);
            if (! format.has_value())
                return error;
            target.format = *format;
            target.output = o.outDir.getChildFile (target.input.getFileNameWithoutExtension() + format->extension());
        }
        o.targets.push_back (target);
        return {};
    }

    // Runs after every target is added, so each OUT can be compared with all earlier ones. A
    // target writing to standard output is left out of both checks; one reading standard input is
    // left out of the same-file check.
    static juce::String checkTargets (const RenderOptions& o)
    {
        for (size_t i = 0; i < o.targets.size(); ++i)
        {
            const auto& t = o.targets[i];
            if (! t.fromStandardInput && ! t.toStandardOutput && t.input == t.output)
                return "IN and OUT are the same file, '" + t.input.getFullPathName() + "'";
            for (size_t j = 0; j < i; ++j)
                if (! t.toStandardOutput && o.targets[j].output == t.output)
                    return "two inputs would both be written to '" + t.output.getFullPathName() + "'";
        }

        // targets is not empty here, since an empty positional list returned earlier. Only the IN
        // OUT form can make standard output the OUT, and that form makes exactly one target, so
        // the first is the only one to look at.
        const bool toStandardOutput = o.targets.front().toStandardOutput;
        if (toStandardOutput && (o.json || o.listParameters || o.listPresets))
            return "OUT '-' takes standard output, which --json, --list-params and --list-presets also need";
        if (o.targets.size() > 1 && (o.stateOut != juce::File() || o.presetOut != juce::File()))
            return "--state-out and --preset-out save the result of one render, not of several inputs";
        return {};
    }

    const juce::StringArray& args;
    const juce::File baseDirectory;
};
} // namespace

namespace RenderCommandLine
{
// argv[0], the program name, is skipped. An argument longer than an int can count is refused as
// well, because the JUCE calls take its length as an int; the error numbers arguments from 1.
bool decodeArguments (int argc, const char* const* argv, juce::StringArray& args, juce::String& error)
{
    args.clear();
    for (int i = 1; i < argc; ++i)
    {
        const auto length = std::strlen (argv[i]);
        if (length > (size_t) std::numeric_limits<int>::max() || ! juce::CharPointer_UTF8::isValidString (argv[i], (int) length))
        {
            error = "argument " + juce::String (i) + " is not valid UTF-8 text";
            return false;
        }
        args.add (juce::String::fromUTF8 (argv[i], (int) length));
    }
    return true;
}

// A Parser is made for each call and holds a reference to args only while it runs.
RenderOptionsParse parse (const juce::StringArray& args, const juce::File& baseDirectory)
{
    return Parser (args, baseDirectory).run();
}
} // namespace RenderCommandLine
