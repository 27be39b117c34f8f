#pragma once

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>

#include <atomic>

// The framework's plug-in factory as hosts get it: every edit controller it makes comes
// wrapped in a ControllerShell. Everything else is the framework factory's own.
class FactoryShell final : public Steinberg::IPluginFactory3
{
public:
    explicit FactoryShell (Steinberg::IPtr<Steinberg::IPluginFactory> framework);

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    Steinberg::tresult PLUGIN_API getFactoryInfo (Steinberg::PFactoryInfo* info) override;
    Steinberg::int32 PLUGIN_API countClasses() override;
    Steinberg::tresult PLUGIN_API getClassInfo (Steinberg::int32 index, Steinberg::PClassInfo* info) override;
    Steinberg::tresult PLUGIN_API createInstance (Steinberg::FIDString cid, Steinberg::FIDString iid, void** obj) override;
    Steinberg::tresult PLUGIN_API getClassInfo2 (Steinberg::int32 index, Steinberg::PClassInfo2* info) override;
    Steinberg::tresult PLUGIN_API getClassInfoUnicode (Steinberg::int32 index, Steinberg::PClassInfoW* info) override;
    Steinberg::tresult PLUGIN_API setHostContext (Steinberg::FUnknown* context) override;

    // What the module's entry point hands out: one factory while any host holds it.
    static Steinberg::IPluginFactory* shared (Steinberg::IPluginFactory* (*makeFramework)());

private:
    ~FactoryShell();

    std::atomic<Steinberg::uint32> references { 1 };
    const Steinberg::IPtr<Steinberg::IPluginFactory> framework;
    const Steinberg::FUnknownPtr<Steinberg::IPluginFactory2> framework2;
    const Steinberg::FUnknownPtr<Steinberg::IPluginFactory3> framework3;
};
