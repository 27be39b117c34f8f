#include "RenderJob.h"
#include "RenderUsage.h"

#include <ProductVersion.h>

#include <iostream>
#include <juce_events/juce_events.h>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shellapi.h>
#endif

namespace
{
bool readArguments (int argc, char* argv[], juce::StringArray& args, juce::String& error)
{
   #if JUCE_WINDOWS
    // Windows hands main() its arguments in the ANSI code page, which cannot spell every file
    // name; the wide command line, split by the system's own rules, holds them all.
    juce::ignoreUnused (argc, argv, error);
    int count = 0;
    auto** wide = CommandLineToArgvW (GetCommandLineW(), &count);
    args.clear();
    for (int i = 1; i < count; ++i)
        args.add (juce::String (wide[i]));
    LocalFree (wide);
    return true;
   #else
    return RenderCommandLine::decodeArguments (argc, argv, args, error);
   #endif
}
} // namespace

int main (int argc, char* argv[])
{
    // The parameter tree runs timers, which need JUCE's message machinery; no display is used.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray args;
    juce::String argumentError;
    if (! readArguments (argc, argv, args, argumentError))
    {
        std::cerr << "lumivox-render: " << argumentError << " (see --help)" << std::endl;
        return 2;
    }

    const auto parsed = RenderCommandLine::parse (args, juce::File::getCurrentWorkingDirectory());
    if (! parsed.ok())
    {
        std::cerr << "lumivox-render: " << parsed.error << " (see --help)" << std::endl;
        return 2;
    }

    if (parsed.options.showHelp)
    {
        std::cout << RenderCommandLine::usage();
        return 0;
    }
    if (parsed.options.showVersion)
    {
        std::cout << "lumivox-render " << LUMIVOX_VERSION_STRING << std::endl;
        return 0;
    }

    return RenderJob (parsed.options, std::cout, std::cerr).run();
}
