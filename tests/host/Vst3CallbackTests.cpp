#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/common/memorystream.h>

#include <atomic>
#include <cstring>
#include <thread>

// The built VST3 module driven through the VST3 interfaces themselves, as a host that is not
// JUCE drives it, with a component handler that sees every call the plug-in makes back.
namespace
{
using namespace Steinberg;

class RecordingHandler final : public Vst::IComponentHandler
{
public:
    std::atomic<bool> insideStateCall { false };
    std::atomic<int> callsFromInside { 0 }, calls { 0 }, flagsSeen { 0 };
    std::thread::id hostThread = std::this_thread::get_id();

    tresult PLUGIN_API queryInterface (const TUID wanted, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (wanted, FUnknown::iid) || FUnknownPrivate::iidEqual (wanted, Vst::IComponentHandler::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        // Ardour 7.3 takes, here, a lock that it holds across its own preset load.
        if (insideStateCall && std::this_thread::get_id() == hostThread)
            ++callsFromInside;
        ++calls;
        flagsSeen |= flags;
        return kResultOk;
    }
};

// The module, its factory, one component and its controller, connected as hosts connect them.
struct LoadedModule
{
    LoadedModule()
    {
        if (! module.open (juce::File (LUMIVOX_VST3_BUNDLE).getChildFile (hosted::vst3BinaryInBundle).getFullPathName()))
            return;
       #if JUCE_WINDOWS
        if (auto entry = reinterpret_cast<bool (*)()> (module.getFunction ("InitDll")))
            entry();
       #else
        if (auto entry = reinterpret_cast<bool (*) (void*)> (module.getFunction ("ModuleEntry")))
            entry (module.getNativeHandle());
       #endif
        auto getFactory = reinterpret_cast<GetFactoryProc> (module.getFunction ("GetPluginFactory"));
        factory = getFactory != nullptr ? getFactory() : nullptr;
        if (factory == nullptr)
            return;

        TUID componentClass {}, controllerClass {};
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;
            factory->getClassInfo (i, &info);
            if (std::strcmp (info.category, kVstAudioEffectClass) == 0)
                std::memcpy (componentClass, info.cid, sizeof (TUID));
            if (std::strcmp (info.category, kVstComponentControllerClass) == 0)
                std::memcpy (controllerClass, info.cid, sizeof (TUID));
        }
        factory->createInstance (componentClass, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        factory->createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&controller));
        if (component == nullptr || controller == nullptr)
            return;
        component->initialize (nullptr);
        controller->initialize (nullptr);
        componentPoint = FUnknownPtr<Vst::IConnectionPoint> (component);
        controllerPoint = FUnknownPtr<Vst::IConnectionPoint> (controller);
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
        }
    }

    ~LoadedModule()
    {
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }
        componentPoint = nullptr; // every reference goes before the module does
        controllerPoint = nullptr;
        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (factory != nullptr)
            factory->release();
        if (module.getNativeHandle() != nullptr)
            if (auto exit = reinterpret_cast<bool (*)()> (module.getFunction (moduleExit)))
                exit();
    }

   #if JUCE_WINDOWS
    static constexpr const char* moduleExit = "ExitDll";
   #else
    static constexpr const char* moduleExit = "ModuleExit";
   #endif
    juce::DynamicLibrary module;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    IPtr<Vst::IConnectionPoint> componentPoint, controllerPoint;
};
} // namespace

// A host restores a state that changes the latency, on its own thread, as Ardour loads a user
// preset: the component's state, then the controller's copy. Neither call hears back from the
// plug-in before it returns; the restart requests arrive afterwards, from the message loop.
TEST (Vst3Callbacks, AStateCallNeverHearsBackBeforeItReturns)
{
    RecordingHandler host; // outlives the module, as a host's handler outlives its plug-ins
    LoadedModule module;
    ASSERT_NE (module.controller, nullptr) << "the module or its classes did not load";
    ASSERT_EQ (module.controller->setComponentHandler (&host), kResultOk);

    LUMIVOXAudioProcessor source;
    ASSERT_TRUE (source.getRackManager().applyInsertedFxOrder ({ "formant", "drive", "delay" }, false));
    setParameter (source, "delayMix", 60.0f);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    for (int round = 0; round < 3; ++round)
    {
        IPtr<MemoryStream> stream (new MemoryStream (state.getData(), (TSize) state.getSize()), false);
        host.insideStateCall = true;
        EXPECT_EQ (module.component->setState (stream), kResultOk);
        stream->seek (0, IBStream::kIBSeekSet, nullptr);
        module.controller->setComponentState (stream); // JUCE's answers "not implemented", as hosts accept
        host.insideStateCall = false;
    }
    EXPECT_EQ (host.callsFromInside.load(), 0);

    // The controller holds the restored values at once.
    const auto delayMix = [&]
    {
        for (int32 i = 0; i < module.controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info;
            module.controller->getParameterInfo (i, info);
            if (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title))) == "Delay Mix")
                return module.controller->getParamNormalized (info.id);
        }
        return -1.0;
    }();
    EXPECT_NEAR (delayMix, 0.6, 1.0e-4);

    const auto wanted = Vst::kParamValuesChanged | Vst::kLatencyChanged;
    // The plug-in's message loop runs on a thread of its own on Linux, and on this thread on
    // Windows, where the host's loop delivers its messages.
    testing_support::waitUntil ([&] { return (host.flagsSeen & wanted) == wanted; }, [] { testing_support::pumpMessages (10); });
    EXPECT_EQ (host.flagsSeen & wanted, wanted) << "the restart requests arrive after the calls";
    std::cout << "[ restarts ] " << host.calls.load() << " calls for 3 restores\n";
}
