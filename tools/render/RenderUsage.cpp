/*
 * Builds the --help text: the synopsis, then each option row whose help is set, in table order,
 * with a heading whenever the section changes, then the exit status. Rows with a null help are
 * left out entirely, example included.
 */
#include "RenderUsage.h"

#include "RenderOptionTable.h"

namespace
{
const char* const synopsis = R"(usage: lumivox-render [options] IN OUT
       lumivox-render [options] --out-dir DIR IN...
       lumivox-render [options] --list-params | --list-presets
       lumivox-render --help | --version

Runs IN through the LUMIVOX processor, as a host would, and writes OUT.
IN: a mono or stereo WAV, AIFF, FLAC or Ogg Vorbis file; its sample rate is the
processing rate; "-" reads a WAV from standard input. OUT: IN's channel count,
as a 32-bit float WAV unless --format or OUT's extension (.wav, .aiff, .aif,
.flac) says otherwise; "-" writes it to standard output (messages stay on
standard error). OUT is only replaced once the whole render has succeeded.
The files stream through in blocks: memory does not grow with their length.
)";

const char* const exitStatus = R"(
Exit status: 0 on success, 1 when a render fails (with --out-dir: any of them),
2 for a bad command line.
)";

// The descriptions start in this column; an option too long to leave two spaces before it
// has its description start on the next line.
constexpr int descriptionColumn = 23;

void writeOption (const RenderOption& option, juce::String& text)
{
    const juce::String indent = juce::String::repeatedString (" ", descriptionColumn);
    auto label = "  " + juce::String (option.name);
    if (option.takesValue())
        label << " " << option.argument;

    auto lines = juce::StringArray::fromTokens (option.help, "\n", {});
    // E.g. "  --block N" is 11 characters, so its first help line starts in column 23 on the same
    // line; a label of 22 characters or more goes on a line of its own and every help line is
    // indented under it.
    if (label.length() + 2 <= descriptionColumn)
    {
        text << label.paddedRight (' ', descriptionColumn) << lines[0] << "\n";
        lines.remove (0);
    }
    else
    {
        text << label << "\n";
    }

    for (const auto& line : lines)
        text << indent << line << "\n";
    if (option.example != nullptr)
        text << indent << "e.g. " << option.example << "\n";
}
} // namespace

namespace RenderCommandLine
{
juce::String usage()
{
    juce::String text (synopsis);
    juce::String section;
    for (const auto& option : RenderOptionTable::all())
    {
        if (option.help == nullptr)
            continue;
        // A heading is written only when the section changes, so the rows of one section have to
        // be next to each other in the table or their heading is printed again.
        if (section != option.section)
        {
            section = option.section;
            text << "\n" << section << "\n";
        }
        writeOption (option, text);
    }
    return text + exitStatus;
}
} // namespace RenderCommandLine
