/*
 * Works as a sequence lock. publish makes the count odd, stores both fields and makes the count
 * even again. read takes the pair only when the count is even and unchanged across its loads;
 * otherwise it returns the last whole pair it read.
 */
#include "engine/rack/RackPublication.h"

#include "engine/EffectCatalogue.h"

void RackPublication::publish (Snapshot snapshot) noexcept
{
    const auto count = sequence.load (std::memory_order_relaxed);
    sequence.store (count + 1, std::memory_order_relaxed);
    // Orders the odd count before the data stores, so a reader that sees new data also sees the
    // count change.
    std::atomic_thread_fence (std::memory_order_release);
    order.store (snapshot.order, std::memory_order_relaxed);
    // The shaper is always in the rack and carries no flag.
    inserted.store (snapshot.insertedBits & ~(1u << EffectCatalogue::shaperIndex), std::memory_order_relaxed);
    sequence.store (count + 2, std::memory_order_release);
}

RackPublication::Snapshot RackPublication::read() noexcept
{
    const auto before = sequence.load (std::memory_order_acquire);
    if ((before & 1u) != 0)
        return lastSeen;

    const Snapshot candidate { order.load (std::memory_order_relaxed), inserted.load (std::memory_order_relaxed) };
    std::atomic_thread_fence (std::memory_order_acquire);
    if (sequence.load (std::memory_order_relaxed) == before)
        lastSeen = candidate;
    return lastSeen;
}
