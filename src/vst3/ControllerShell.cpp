#include "vst3/ControllerShell.h"

using namespace Steinberg;

ControllerShell::ControllerShell (Vst::IEditController* frameworkController)
    : framework (frameworkController)
{
}

ControllerShell::~ControllerShell()
{
    dropRelay();
    framework->release();
}

void ControllerShell::dropRelay()
{
    if (relay != nullptr)
    {
        relay->detach();
        relay->release();
        relay = nullptr;
    }
}

tresult PLUGIN_API ControllerShell::queryInterface (const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginBase::iid)
        || FUnknownPrivate::iidEqual (iid, Vst::IEditController::iid))
    {
        addRef();
        *obj = static_cast<Vst::IEditController*> (this);
        return kResultOk;
    }
    return framework->queryInterface (iid, obj);
}

uint32 PLUGIN_API ControllerShell::addRef()
{
    return ++references;
}

uint32 PLUGIN_API ControllerShell::release()
{
    const auto left = --references;
    if (left == 0)
        delete this;
    return left;
}

tresult PLUGIN_API ControllerShell::initialize (FUnknown* context) { return framework->initialize (context); }

tresult PLUGIN_API ControllerShell::terminate()
{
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
    dropRelay();
    if (handler == nullptr)
        return framework->setComponentHandler (nullptr);
    relay = new RestartRelay (handler);
    return framework->setComponentHandler (relay);
}

IPlugView* PLUGIN_API ControllerShell::createView (FIDString name) { return framework->createView (name); }
