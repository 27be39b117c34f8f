#include "vst3/FactoryShell.h"

#include "vst3/ControllerShell.h"

#include <pluginterfaces/vst/ivstcomponent.h>

#include <mutex>

using namespace Steinberg;

namespace
{
std::mutex sharedLock;
FactoryShell* sharedFactory = nullptr;

template <typename Interface>
Interface* query (FUnknown* object)
{
    void* found = nullptr;
    return object->queryInterface (Interface::iid, &found) == kResultOk ? static_cast<Interface*> (found) : nullptr;
}
} // namespace

FactoryShell::FactoryShell (IPluginFactory* frameworkFactory)
    : framework (frameworkFactory),
      framework2 (query<IPluginFactory2> (frameworkFactory)),
      framework3 (query<IPluginFactory3> (frameworkFactory))
{
}

FactoryShell::~FactoryShell()
{
    for (FUnknown* held : { static_cast<FUnknown*> (framework3), static_cast<FUnknown*> (framework2) })
        if (held != nullptr)
            held->release();
    framework->release();
}

IPluginFactory* FactoryShell::shared (IPluginFactory* (*makeFramework)())
{
    const std::lock_guard<std::mutex> lock (sharedLock);
    if (sharedFactory != nullptr)
        sharedFactory->addRef();
    else if (auto* made = makeFramework())
        sharedFactory = new FactoryShell (made);
    return sharedFactory;
}

tresult PLUGIN_API FactoryShell::queryInterface (const TUID iid, void** obj)
{
    const bool offered = FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IPluginFactory::iid)
                         || (framework2 != nullptr && FUnknownPrivate::iidEqual (iid, IPluginFactory2::iid))
                         || (framework3 != nullptr && FUnknownPrivate::iidEqual (iid, IPluginFactory3::iid));
    if (! offered)
    {
        *obj = nullptr;
        return kNoInterface;
    }
    addRef();
    *obj = static_cast<IPluginFactory3*> (this);
    return kResultOk;
}

uint32 PLUGIN_API FactoryShell::addRef()
{
    return ++references;
}

uint32 PLUGIN_API FactoryShell::release()
{
    const std::lock_guard<std::mutex> lock (sharedLock);
    const auto left = --references;
    if (left == 0)
    {
        if (sharedFactory == this)
            sharedFactory = nullptr;
        delete this;
    }
    return left;
}

tresult PLUGIN_API FactoryShell::getFactoryInfo (PFactoryInfo* info) { return framework->getFactoryInfo (info); }
int32 PLUGIN_API FactoryShell::countClasses() { return framework->countClasses(); }
tresult PLUGIN_API FactoryShell::getClassInfo (int32 index, PClassInfo* info) { return framework->getClassInfo (index, info); }

tresult PLUGIN_API FactoryShell::getClassInfo2 (int32 index, PClassInfo2* info)
{
    return framework2 != nullptr ? framework2->getClassInfo2 (index, info) : kNotImplemented;
}

tresult PLUGIN_API FactoryShell::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
    return framework3 != nullptr ? framework3->getClassInfoUnicode (index, info) : kNotImplemented;
}

tresult PLUGIN_API FactoryShell::setHostContext (FUnknown* context)
{
    return framework3 != nullptr ? framework3->setHostContext (context) : kNotImplemented;
}

tresult PLUGIN_API FactoryShell::createInstance (FIDString cid, FIDString iid, void** obj)
{
    const auto result = framework->createInstance (cid, iid, obj);
    if (result != kResultOk || *obj == nullptr)
        return result;

    // Every interface a factory hands out starts with FUnknown's.
    auto* made = static_cast<FUnknown*> (*obj);
    auto* controller = query<Vst::IEditController> (made);
    if (controller == nullptr)
        return result;
    // An object that is its own component is not the framework's separate controller.
    if (auto* component = query<Vst::IComponent> (made))
    {
        component->release();
        controller->release();
        return result;
    }

    made->release();
    auto* shell = new ControllerShell (controller);
    const auto shellResult = shell->queryInterface (iid, obj);
    shell->release();
    return shellResult;
}
