#pragma once

#include "RenderOptions.h"

// What the options write while a command line is read: the options, and what can only be
// settled once every argument is in (the output format needs OUT's name; --jobs and
// --max-block have defaults of their own).
struct CommandLineState
{
    RenderOptions& options;
    const juce::File& baseDirectory;                  // relative paths are taken from here
    std::optional<OutputFormat::Container> container; // --format
    std::optional<int> bits;                          // --bits
    std::optional<int> jobs;                          // --jobs
    bool preparedBlockGiven = false;                  // --max-block
};

// One of lumivox-render's options: the parser, the help text and (through the help) the
// manual are all written from these rows.
struct RenderOption
{
    // Stores an option's value in the state; the reason when it is not a valid one. name is the
    // option as typed, for the message; a flag's value is empty.
    using Apply = juce::String (*) (CommandLineState& state, const juce::String& name, const juce::String& value);

    // --help and --version are answered instead of a render: the help whenever it is asked for
    // before "--", the version when it is all the command line says.
    enum class Reply
    {
        none,
        help,
        version
    };

    const char* name;     // "--block"
    const char* argument; // the value as the help names it ("N", "NAME|FILE"); nullptr for a flag
    const char* help;     // its lines as the help prints them, '\n' between; nullptr leaves it out
    const char* example;  // a command line that uses it; nullptr for none
    const char* section;  // the heading of the help's part it is listed in
    Apply apply;
    Reply reply = Reply::none;

    bool takesValue() const noexcept { return argument != nullptr; }
};

namespace RenderOptionTable
{
struct Rows
{
    const RenderOption* first;
    const RenderOption* last;

    const RenderOption* begin() const noexcept { return first; }
    const RenderOption* end() const noexcept { return last; }
};

// Every option, in the order the help lists them. An option with two forms has a row for
// each; both apply it the same way.
Rows all() noexcept;

// The row for an option as typed ("--block"), nullptr when there is none.
const RenderOption* find (const juce::String& name) noexcept;
} // namespace RenderOptionTable
