#pragma once

#include <juce_events/juce_events.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <mutex>

// The host's component handler as the plug-in's controller sees it. Edits pass straight on;
// restart requests are gathered and handed on from the message loop, coalesced, so that a host
// never hears back from inside one of its own calls: JUCE's controller asks for a restart from
// inside setComponentState, and Ardour 7.3 holds a lock across a preset load that its
// restartComponent takes again.
class RestartRelay final : public Steinberg::Vst::IComponentHandler, private juce::AsyncUpdater
{
public:
    // Holds a reference to the host's handler until detached.
    explicit RestartRelay (Steinberg::Vst::IComponentHandler* host);

    // The host has let go of the controller: nothing more reaches it.
    void detach();

    DECLARE_FUNKNOWN_METHODS

    Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

private:
    ~RestartRelay() override;
    void handleAsyncUpdate() override;
    // Calls the host's handler if still attached; kResultFalse once detached.
    template <typename Call>
    Steinberg::tresult withHost (Call&& call);

    std::atomic<Steinberg::int32> pendingFlags { 0 };
    std::mutex hostLock;
    Steinberg::IPtr<Steinberg::Vst::IComponentHandler> host;
};
