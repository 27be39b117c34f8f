/*
 * Passes every IEditController call through to the framework's controller unchanged, except
 * setComponentHandler. That call gives the framework a RestartRelay that wraps the host's handler,
 * not the handler itself. The relay is detached and dropped when a new handler arrives, on
 * terminate and on destruction, so the host's handler hears nothing once the host has let go.
 * queryInterface answers the three base ids with the shell and passes any other id to the
 * framework.
 */
#include "vst3/ControllerShell.h"

using namespace Steinberg;

ControllerShell::ControllerShell (IPtr<Vst::IEditController> frameworkController)
    : framework (std::move (frameworkController))
{
    // Starts the reference count at one, the reference held by whoever made the shell.
    FUNKNOWN_CTOR
}

ControllerShell::~ControllerShell()
{
    dropRelay();
}

void ControllerShell::dropRelay()
{
    // Detaching matters even if the framework still holds the relay: from then on it passes
    // nothing on and drops any pending restart flags.
    if (relay != nullptr)
        relay->detach();
    relay = nullptr;
}

IMPLEMENT_REFCOUNT (ControllerShell)

tresult PLUGIN_API ControllerShell::queryInterface (const TUID iid, void** obj)
{
    // FUnknown and IPluginBase are both answered with the shell as an IEditController, whose
    // interface begins with both.
    QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IEditController)
    QUERY_INTERFACE (iid, obj, IPluginBase::iid, Vst::IEditController)
    QUERY_INTERFACE (iid, obj, Vst::IEditController::iid, Vst::IEditController)
    return framework->queryInterface (iid, obj);
}

tresult PLUGIN_API ControllerShell::initialize (FUnknown* context) { return framework->initialize (context); }

tresult PLUGIN_API ControllerShell::terminate()
{
    // The framework terminates first, while the relay still forwards any last edits; only then is
    // the relay cut off.
    const auto result = framework->terminate();
    dropRelay();
    return result;
}

tresult PLUGIN_API ControllerShell::setComponentState (IBStream* state) { return framework->setComponentState (state); }
tresult PLUGIN_API ControllerShell::setState (IBStream* state) { return framework->setState (state); }
tresult PLUGIN_API ControllerShell::getState (IBStream* state) { return framework->getState (state); }
int32 PLUGIN_API ControllerShell::getParameterCount() { return framework->getParameterCount(); }

tresult PLUGIN_API ControllerShell::getParameterInfo (int32 index, Vst::ParameterInfo& info)
{
    return framework->getParameterInfo (index, info);
}

tresult PLUGIN_API ControllerShell::getParamStringByValue (Vst::ParamID id, Vst::ParamValue value, Vst::String128 string)
{
    return framework->getParamStringByValue (id, value, string);
}

tresult PLUGIN_API ControllerShell::getParamValueByString (Vst::ParamID id, Vst::TChar* string, Vst::ParamValue& value)
{
    return framework->getParamValueByString (id, string, value);
}

Vst::ParamValue PLUGIN_API ControllerShell::normalizedParamToPlain (Vst::ParamID id, Vst::ParamValue value)
{
    return framework->normalizedParamToPlain (id, value);
}

Vst::ParamValue PLUGIN_API ControllerShell::plainParamToNormalized (Vst::ParamID id, Vst::ParamValue value)
{
    return framework->plainParamToNormalized (id, value);
}

Vst::ParamValue PLUGIN_API ControllerShell::getParamNormalized (Vst::ParamID id) { return framework->getParamNormalized (id); }

tresult PLUGIN_API ControllerShell::setParamNormalized (Vst::ParamID id, Vst::ParamValue value)
{
    return framework->setParamNormalized (id, value);
}

tresult PLUGIN_API ControllerShell::setComponentHandler (Vst::IComponentHandler* handler)
{
    // A later call drops the earlier relay first, so only the newest host handler can be reached.
    dropRelay();
    if (handler != nullptr)
        relay = owned (new RestartRelay (handler));
    // When the host passes null, relay has just been cleared and the framework gets null too.
    return framework->setComponentHandler (relay);
}

IPlugView* PLUGIN_API ControllerShell::createView (FIDString name) { return framework->createView (name); }
