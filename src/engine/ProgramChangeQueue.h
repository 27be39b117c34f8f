#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

// Program changes that a host may send from any thread (VST3's automatable program parameter).
// On a thread the host sets state from, a change applies at once; from any other thread (the
// audio thread) the latest request waits in one atomic until a timer on the message thread
// takes it, unless a whole new sound replaces the current one first.
class ProgramChangeQueue final : private juce::Timer
{
public:
    static constexpr int pollMilliseconds = 20;

    // The thread that makes the queue is the host's own message thread: hosts make, restore and
    // reprogram a plug-in there, while JUCE's message thread inside a plug-in on Linux is, until
    // an editor opens, a thread of JUCE's own.
    ProgramChangeQueue();
    ~ProgramChangeQueue() override;

    // Called on the message thread with the latest program posted.
    std::function<void (int)> onProgramDue;

    // Any thread; neither allocates nor locks.
    void post (int program) noexcept { pending.store (program, std::memory_order_release); }

    // A request still waiting is dropped: the sound it would replace has been replaced already.
    void cancel() noexcept { pending.store (-1, std::memory_order_release); }

    // Applies a waiting request now; message thread.
    void deliver();

    // Whether a change may apply at once on the calling thread. Without the lock that JUCE
    // 7.0.5's MessageManager::isThisTheMessageThread takes, so that the audio thread may ask.
    bool appliesAtOnce() const noexcept;

private:
    void timerCallback() override;

    std::atomic<int> pending { -1 };
    const juce::Thread::ThreadID hostThread;
    std::atomic<juce::Thread::ThreadID> messageThread { nullptr };
};
