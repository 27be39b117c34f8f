#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

// Program changes that a host may send from any thread (VST3's automatable program parameter),
// applied on the message thread: from any other thread the latest request waits in one atomic
// until a timer takes it, unless a whole new sound replaces the current one first. Inside a
// Linux plug-in that thread is, until an editor opens, a thread of JUCE's own, where the
// parameter tree's own timer also writes the tree.
class ProgramChangeQueue final : private juce::Timer
{
public:
    static constexpr int pollMilliseconds = 20;

    // Polls only where there is a message thread to poll on. Made on the message thread, it
    // knows that thread from the start; otherwise from its first poll.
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

    // Held while a waiting request is applied, and by whatever reads or replaces the whole sound
    // from a host's thread: a request is then applied wholly before that or not at all.
    const juce::CriticalSection& soundLock() const noexcept { return lock; }

    // Without the lock that JUCE 7.0.5's MessageManager::isThisTheMessageThread takes, so that
    // the audio thread may ask.
    bool isOnMessageThread() const noexcept;

    // Marks the calling thread, while it lives, as inside a host's state call (LV2's restore),
    // which is neither real-time nor concurrent with the audio call: a program asked for there
    // may load at once, as a restored state does, and is there when the host's next run starts.
    class ScopedStateCall
    {
    public:
        ScopedStateCall() noexcept;
        ~ScopedStateCall();
        ScopedStateCall (const ScopedStateCall&) = delete;
        ScopedStateCall& operator= (const ScopedStateCall&) = delete;

    private:
        bool outer;
    };

    static bool isInStateCall() noexcept;

private:
    void timerCallback() override;

    std::atomic<int> pending { -1 };
    std::atomic<juce::Thread::ThreadID> messageThread { nullptr };
    juce::CriticalSection lock;
};
