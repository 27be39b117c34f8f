#include "vst3/FactoryShell.h"

// The framework's own entry point, renamed in its unit by the build.
extern "C" Steinberg::IPluginFactory* PLUGIN_API juceGetPluginFactory();

// The VST3 entry point: the framework's factory, behind the shell that keeps restart requests
// out of the host's own calls.
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return FactoryShell::shared (&juceGetPluginFactory);
}
