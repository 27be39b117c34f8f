/*
 * Declares a reference-counted shell around the framework's edit controller. It holds two
 * pointers: the framework controller, fixed for the shell's life, and the current relay, which is
 * replaced on each setComponentHandler and cleared on terminate. The destructor is private, so a
 * shell ends only through release once its count reaches zero.
 */
#pragma once

#include "vst3/RestartRelay.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

// The framework's edit controller as hosts get it, with one difference: the component handler
// a host gives it reaches the framework through a RestartRelay. Every other interface a host
// asks for is the framework controller's own.
class ControllerShell final : public Steinberg::Vst::IEditController
{
public:
    // Takes its own reference on the framework controller and keeps it for the shell's whole life.
    explicit ControllerShell (Steinberg::IPtr<Steinberg::Vst::IEditController> framework);

    // Declares queryInterface, addRef and release; IMPLEMENT_REFCOUNT in the source file supplies
    // the counting.
    DECLARE_FUNKNOWN_METHODS

    Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
    // Forwards the call, then detaches the relay once the framework has finished.
    Steinberg::tresult PLUGIN_API terminate() override;

    Steinberg::tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) override;
    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::tresult PLUGIN_API getParameterInfo (Steinberg::int32 index, Steinberg::Vst::ParameterInfo& info) override;
    Steinberg::tresult PLUGIN_API getParamStringByValue (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                                                         Steinberg::Vst::String128 string) override;
    Steinberg::tresult PLUGIN_API getParamValueByString (Steinberg::Vst::ParamID id, Steinberg::Vst::TChar* string,
                                                         Steinberg::Vst::ParamValue& value) override;
    Steinberg::Vst::ParamValue PLUGIN_API normalizedParamToPlain (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::Vst::ParamValue PLUGIN_API plainParamToNormalized (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API setParamNormalized (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    // The one call not passed straight through: the framework gets the relay in place of the
    // host's handler.
    Steinberg::tresult PLUGIN_API setComponentHandler (Steinberg::Vst::IComponentHandler* handler) override;
    Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) override;

private:
    // Private, so that neither the stack nor a caller's delete can end a shell; only release can,
    // at a count of zero.
    ~ControllerShell();
    // Detaches and releases the current relay; it does nothing when there is none.
    void dropRelay();

    // Const, so every forwarded call reaches the same framework object.
    const Steinberg::IPtr<Steinberg::Vst::IEditController> framework;
    // Null until a host gives a handler, and null again after terminate or a null handler.
    Steinberg::IPtr<RestartRelay> relay;
};
