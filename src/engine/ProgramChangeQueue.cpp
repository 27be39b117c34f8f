/*
 * Lets a program change apply at once on the host or message thread, and otherwise hands the
 * latest posted program to onProgramDue from a timer. The constructing thread counts as the host
 * thread.
 */
#include "engine/ProgramChangeQueue.h"

ProgramChangeQueue::ProgramChangeQueue()
    : hostThread (juce::Thread::getCurrentThreadId())
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        messageThread = hostThread;
    // Without a message manager no timer runs, so a posted change waits until deliver is called.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (pollMilliseconds);
}

ProgramChangeQueue::~ProgramChangeQueue()
{
    stopTimer();
}

bool ProgramChangeQueue::appliesAtOnce() const noexcept
{
    const auto current = juce::Thread::getCurrentThreadId();
    return current == hostThread || current == messageThread.load (std::memory_order_relaxed);
}

void ProgramChangeQueue::timerCallback()
{
    // Timers run on the message thread, whichever thread that turned out to be.
    messageThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    deliver();
}

void ProgramChangeQueue::deliver()
{
    // The swap reads and clears in one step, so a program posted afterwards stays for the next
    // tick.
    const int program = pending.exchange (-1, std::memory_order_acq_rel);
    if (program >= 0 && onProgramDue != nullptr)
        onProgramDue (program);
}
