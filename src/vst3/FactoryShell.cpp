/*
 * Wraps the framework's plug-in factory so that a separate edit controller it creates comes back
 * inside a ControllerShell. It also keeps one shared factory per module while any reference to it
 * exists. shared either adds a reference to the live factory or makes a new one; release clears
 * the shared slot at zero under the same lock, so shared never hands out a factory that is being
 * deleted. The info calls forward to the framework, and the newer factory calls report
 * kNotImplemented when the framework lacks them.
 */
#include "vst3/FactoryShell.h"

#include "vst3/ControllerShell.h"

#include <pluginterfaces/vst/ivstcomponent.h>

#include <mutex>

using namespace Steinberg;

namespace
{
// Guards sharedFactory together with the final release, so that a lookup and a deletion cannot
// overlap.
std::mutex sharedLock;
// Not an owner: the factory owns itself through its count, and this only points at it while it
// lives.
FactoryShell* sharedFactory = nullptr;
} // namespace

// framework2 and framework3 are queried from the framework and are null when it does not offer
// those interfaces.
FactoryShell::FactoryShell (IPtr<IPluginFactory> frameworkFactory)
    : framework (std::move (frameworkFactory)),
      framework2 (framework),
      framework3 (framework)
{
}

FactoryShell::~FactoryShell() = default;

IPluginFactory* FactoryShell::shared (IPluginFactory* (*makeFramework)())
{
    const std::lock_guard<std::mutex> lock (sharedLock);
    // A live factory gains one reference for the new caller; the first caller's reference is the
    // count of one it starts with.
    if (sharedFactory != nullptr)
        sharedFactory->addRef();
    else if (auto* made = makeFramework())
        sharedFactory = new FactoryShell (owned (made));
    return sharedFactory;
}

tresult PLUGIN_API FactoryShell::queryInterface (const TUID iid, void** obj)
{
    // Only the interfaces the framework really has are offered, so a host asking for
    // IPluginFactory3 of a framework without it gets kNoInterface.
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
    // No lock is needed here because the count is atomic; only the drop to zero takes the lock, so
    // it can clear sharedFactory before shared could reach it.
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
    // Failures and null results go back to the host untouched.
    if (result != kResultOk || *obj == nullptr)
        return result;

    // Every interface a factory hands out starts with FUnknown's.
    auto made = owned (static_cast<FUnknown*> (*obj));
    FUnknownPtr<Vst::IEditController> controller (made);
    // An object that is its own component is not the framework's separate controller.
    if (controller == nullptr || FUnknownPtr<Vst::IComponent> (made) != nullptr)
    {
        *obj = made.take();
        return result;
    }

    auto shell = owned (new ControllerShell (controller));
    // The shell's own reference from owned is dropped on return, so the reference queryInterface
    // adds for the host keeps the shell alive; the shell keeps the controller through its own
    // pointer.
    return shell->queryInterface (iid, obj);
}
