#pragma once

#include "engine/rack/EffectRack.h"

#include <atomic>
#include <cstdint>

// The rack as the audio thread runs it: the order word and the inserted set, published
// together by the message thread and read together by the audio thread, so that no sub-block
// runs a new order with old insertions (or the reverse), and the dry path's delay always
// matches the modules that run. A sequence count brackets each publication; a read that
// overlaps one keeps the pair read before, so the audio thread neither locks nor waits.
class RackPublication
{
public:
    struct Snapshot
    {
        std::uint64_t order = EffectRack::defaultOrderWord;
        std::uint32_t insertedBits = 0; // bit i: module index i is inserted; never the shaper's

        bool isInserted (int moduleIndex) const noexcept
        {
            return moduleIndex >= 0 && moduleIndex < 32 && ((insertedBits >> moduleIndex) & 1u) != 0;
        }
    };

    // Message thread, the only writer.
    void publish (Snapshot snapshot) noexcept;

    // Message thread: what it published last.
    Snapshot published() const noexcept { return { order.load (std::memory_order_relaxed), inserted.load (std::memory_order_relaxed) }; }

    // Audio thread: the latest pair published whole.
    Snapshot read() noexcept;

    // Audio thread: what read() returned last.
    const Snapshot& lastRead() const noexcept { return lastSeen; }

private:
    std::atomic<std::uint32_t> sequence { 0 }; // odd while a publication is under way
    std::atomic<std::uint64_t> order { EffectRack::defaultOrderWord };
    std::atomic<std::uint32_t> inserted { 0 };
    Snapshot lastSeen;
};
