#include "engine/state/ProgramChangeQueue.h"
#include "lv2/Lv2InstanceShell.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>

#include <cstring>
#include <vector>

// The framework's own entry points, renamed in its unit by the build.
extern "C" const LV2_Descriptor* juceLv2Descriptor (uint32_t index);
extern "C" const LV2UI_Descriptor* juceLv2uiDescriptor (uint32_t index);

namespace
{
const LV2_Descriptor& frameworkPlugin()
{
    static const LV2_Descriptor& descriptor = *juceLv2Descriptor (0);
    return descriptor;
}

Lv2InstanceShell& shellOf (LV2_Handle handle)
{
    return *static_cast<Lv2InstanceShell*> (handle);
}

const LV2_State_Interface& frameworkState()
{
    static const auto& state = *static_cast<const LV2_State_Interface*> (frameworkPlugin().extension_data (LV2_STATE__interface));
    return state;
}

// The framework's state calls, given the framework's own instance. A host calls them from a
// thread of its own, while the plug-in's message thread may be writing the same parameter tree
// and undo history: that thread is held for the call.
const LV2_State_Interface stateInterface {
    [] (LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t flags, const LV2_Feature* const* features)
    {
        const juce::MessageManagerLock messageThreadHeld;
        return frameworkState().save (shellOf (instance).frameworkHandle(), store, state, flags, features);
    },
    [] (LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state, uint32_t flags, const LV2_Feature* const* features)
    {
        const juce::MessageManagerLock messageThreadHeld;
        // A factory preset names its program, which must have loaded when the host next runs
        // the plug-in: offline hosts run it at once.
        const ProgramChangeQueue::ScopedStateCall stateCall;
        return frameworkState().restore (shellOf (instance).frameworkHandle(), retrieve, state, flags, features);
    },
};

const LV2_Descriptor& pluginDescriptor()
{
    static const LV2_Descriptor descriptor {
        frameworkPlugin().URI,
        [] (const LV2_Descriptor*, double sampleRate, const char* bundlePath, const LV2_Feature* const* features) -> LV2_Handle
        { return Lv2InstanceShell::instantiate (frameworkPlugin(), sampleRate, bundlePath, features).release(); },
        [] (LV2_Handle instance, uint32_t port, void* data) { shellOf (instance).connect (port, data); },
        [] (LV2_Handle instance) { shellOf (instance).activate(); },
        [] (LV2_Handle instance, uint32_t frames) { shellOf (instance).run (frames); },
        [] (LV2_Handle instance) { shellOf (instance).deactivate(); },
        [] (LV2_Handle instance) { delete &shellOf (instance); },
        [] (const char* uri) -> const void*
        {
            if (uri != nullptr && std::strcmp (uri, LV2_STATE__interface) == 0)
                return &stateInterface;
            return frameworkPlugin().extension_data (uri); // nothing else of it takes an instance
        },
    };
    return descriptor;
}

const LV2UI_Descriptor& frameworkUi()
{
    static const LV2UI_Descriptor& descriptor = *juceLv2uiDescriptor (0);
    return descriptor;
}

// The framework's editor, given the framework's instance where the host gives it ours.
const LV2UI_Descriptor& uiDescriptor()
{
    static const LV2UI_Descriptor descriptor {
        frameworkUi().URI,
        [] (const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath, LV2UI_Write_Function write,
            LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) -> LV2UI_Handle
        {
            std::vector<LV2_Feature> replaced;
            std::vector<const LV2_Feature*> given;
            for (auto* f = features; f != nullptr && *f != nullptr; ++f)
                replaced.push_back (std::strcmp ((*f)->URI, LV2_INSTANCE_ACCESS_URI) == 0 && (*f)->data != nullptr
                                        ? LV2_Feature { (*f)->URI, shellOf ((*f)->data).frameworkHandle() }
                                        : **f);
            for (const auto& f : replaced)
                given.push_back (&f);
            given.push_back (nullptr);
            return frameworkUi().instantiate (&frameworkUi(), pluginUri, bundlePath, write, controller, widget, given.data());
        },
        frameworkUi().cleanup,
        frameworkUi().port_event,
        frameworkUi().extension_data,
    };
    return descriptor;
}
} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    return index == 0 ? &pluginDescriptor() : nullptr;
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    return index == 0 ? &uiDescriptor() : nullptr;
}
