#include "engine/state/ProgramChangeQueue.h"

namespace
{
thread_local bool insideStateCall = false;
} // namespace

ProgramChangeQueue::ScopedStateCall::ScopedStateCall() noexcept
    : outer (insideStateCall)
{
    insideStateCall = true;
}

ProgramChangeQueue::ScopedStateCall::~ScopedStateCall()
{
    insideStateCall = outer;
}

bool ProgramChangeQueue::isInStateCall() noexcept
{
    return insideStateCall;
}

ProgramChangeQueue::ProgramChangeQueue()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        messageThread = juce::Thread::getCurrentThreadId();
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (pollMilliseconds);
}

ProgramChangeQueue::~ProgramChangeQueue()
{
    stopTimer();
}

bool ProgramChangeQueue::isOnMessageThread() const noexcept
{
    const auto thread = messageThread.load (std::memory_order_relaxed);
    return thread != nullptr && juce::Thread::getCurrentThreadId() == thread;
}

void ProgramChangeQueue::timerCallback()
{
    // Timers run on the message thread, whichever thread that is now (JUCE moves it to the
    // host's once an editor attaches to the host's run loop).
    messageThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    deliver();
}

void ProgramChangeQueue::deliver()
{
    const juce::ScopedLock sound (lock);
    const int program = pending.exchange (-1, std::memory_order_acq_rel);
    if (program >= 0 && onProgramDue != nullptr)
        onProgramDue (program);
}
