/*
 * Passes the plug-in's edit calls straight to the host's handler but batches restart requests.
 * restartComponent ORs its flags into an atomic and asks the message loop for one later call that
 * carries every flag gathered so far. The host pointer is read and cleared under a lock, and each
 * call takes its own reference first, so detach can run while another thread is in the middle of a
 * call.
 */
#include "vst3/RestartRelay.h"

using namespace Steinberg;

RestartRelay::RestartRelay (Vst::IComponentHandler* hostHandler)
    : host (hostHandler)
{
    FUNKNOWN_CTOR
}

RestartRelay::~RestartRelay()
{
    // A restart still waiting in the queue is dropped and never reaches the host.
    cancelPendingUpdate();
}

void RestartRelay::detach()
{
    // The swap moves the reference out under the lock; released lets it go after the lock is
    // freed, so the host's release runs outside hostLock.
    IPtr<Vst::IComponentHandler> released;
    {
        const std::lock_guard<std::mutex> lock (hostLock);
        std::swap (released, host);
    }
    // Restart flags gathered before detaching are thrown away.
    pendingFlags = 0;
}

template <typename Call>
tresult RestartRelay::withHost (Call&& call)
{
    // The reference is copied under the lock and the call made outside it, so no host call holds
    // hostLock and the handler stays alive for the call even if detach runs meanwhile.
    IPtr<Vst::IComponentHandler> attached;
    {
        const std::lock_guard<std::mutex> lock (hostLock);
        attached = host;
    }
    return attached != nullptr ? call (*attached) : kResultFalse;
}

IMPLEMENT_REFCOUNT (RestartRelay)

tresult PLUGIN_API RestartRelay::queryInterface (const TUID iid, void** obj)
{
    QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IComponentHandler)
    QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
    // The host's further handler interfaces (IComponentHandler2 and on) are the host's own.
    *obj = nullptr;
    const auto result = withHost ([iid, obj] (Vst::IComponentHandler& h) { return h.queryInterface (iid, obj); });
    return result == kResultFalse && *obj == nullptr ? kNoInterface : result;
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
    // Flags 1 and then 4, both before the loop runs, reach the host as a single restartComponent
    // (5).
    pendingFlags.fetch_or (flags);
    triggerAsyncUpdate();
    // The host is told kResultOk before it has heard anything.
    return kResultOk;
}

void RestartRelay::handleAsyncUpdate()
{
    // exchange takes every flag and resets the store in one step, so flags that arrive during the
    // host's call wait for the next update rather than being lost.
    if (const auto flags = pendingFlags.exchange (0); flags != 0)
        withHost ([flags] (Vst::IComponentHandler& h) { return h.restartComponent (flags); });
}
