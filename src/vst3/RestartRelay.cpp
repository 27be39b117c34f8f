#include "vst3/RestartRelay.h"

using namespace Steinberg;

RestartRelay::RestartRelay (Vst::IComponentHandler* hostHandler)
    : host (hostHandler)
{
    if (host != nullptr)
        host->addRef();
}

RestartRelay::~RestartRelay()
{
    cancelPendingUpdate();
    detach();
}

void RestartRelay::detach()
{
    Vst::IComponentHandler* released = nullptr;
    {
        const std::lock_guard<std::mutex> lock (hostLock);
        std::swap (released, host);
    }
    pendingFlags = 0;
    if (released != nullptr)
        released->release();
}

Vst::IComponentHandler* RestartRelay::takeHost()
{
    const std::lock_guard<std::mutex> lock (hostLock);
    if (host != nullptr)
        host->addRef();
    return host;
}

tresult PLUGIN_API RestartRelay::queryInterface (const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler::iid))
    {
        addRef();
        *obj = static_cast<Vst::IComponentHandler*> (this);
        return kResultOk;
    }
    // The host's further handler interfaces (IComponentHandler2 and on) are the host's own.
    if (auto* h = takeHost())
    {
        const auto result = h->queryInterface (iid, obj);
        h->release();
        return result;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API RestartRelay::addRef()
{
    return ++references;
}

uint32 PLUGIN_API RestartRelay::release()
{
    const auto left = --references;
    if (left == 0)
        delete this;
    return left;
}

tresult PLUGIN_API RestartRelay::beginEdit (Vst::ParamID id)
{
    auto* h = takeHost();
    const auto result = h != nullptr ? h->beginEdit (id) : kResultFalse;
    if (h != nullptr)
        h->release();
    return result;
}

tresult PLUGIN_API RestartRelay::performEdit (Vst::ParamID id, Vst::ParamValue value)
{
    auto* h = takeHost();
    const auto result = h != nullptr ? h->performEdit (id, value) : kResultFalse;
    if (h != nullptr)
        h->release();
    return result;
}

tresult PLUGIN_API RestartRelay::endEdit (Vst::ParamID id)
{
    auto* h = takeHost();
    const auto result = h != nullptr ? h->endEdit (id) : kResultFalse;
    if (h != nullptr)
        h->release();
    return result;
}

tresult PLUGIN_API RestartRelay::restartComponent (int32 flags)
{
    pendingFlags.fetch_or (flags);
    triggerAsyncUpdate();
    return kResultOk;
}

void RestartRelay::handleAsyncUpdate()
{
    const auto flags = pendingFlags.exchange (0);
    if (flags == 0)
        return;
    if (auto* h = takeHost())
    {
        h->restartComponent (flags);
        h->release();
    }
}
