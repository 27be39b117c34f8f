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
    *obj = nullptr;
    const auto result = withHost ([iid, obj] (Vst::IComponentHandler& h) { return h.queryInterface (iid, obj); });
    return result == kResultFalse && *obj == nullptr ? kNoInterface : result;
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

template <typename Call>
tresult RestartRelay::withHost (Call&& call)
{
    auto* h = takeHost();
    if (h == nullptr)
        return kResultFalse;
    const auto result = call (*h);
    h->release();
    return result;
}

tresult PLUGIN_API RestartRelay::beginEdit (Vst::ParamID id)
{
    return withHost ([id] (Vst::IComponentHandler& h) { return h.beginEdit (id); });
}

tresult PLUGIN_API RestartRelay::performEdit (Vst::ParamID id, Vst::ParamValue value)
{
    return withHost ([id, value] (Vst::IComponentHandler& h) { return h.performEdit (id, value); });
}

tresult PLUGIN_API RestartRelay::endEdit (Vst::ParamID id)
{
    return withHost ([id] (Vst::IComponentHandler& h) { return h.endEdit (id); });
}

tresult PLUGIN_API RestartRelay::restartComponent (int32 flags)
{
    pendingFlags.fetch_or (flags);
    triggerAsyncUpdate();
    return kResultOk;
}

void RestartRelay::handleAsyncUpdate()
{
    if (const auto flags = pendingFlags.exchange (0); flags != 0)
        withHost ([flags] (Vst::IComponentHandler& h) { return h.restartComponent (flags); });
}
