#include "engine/EffectCatalogue.h"
#include "engine/LUMIVOXAudioProcessor.h"
#include "engine/rack/RackPublication.h"
#include "support/TestHelpers.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace testing_support;

// The rack order and the inserted set reach the audio thread as one value.
namespace
{
constexpr std::uint64_t oddMultiplier = 0x9e3779b97f4a7c15ull;

// The inverse of oddMultiplier modulo 2^64 (Newton's iteration doubles the correct bits).
constexpr std::uint64_t inverseOfOddMultiplier()
{
    std::uint64_t x = oddMultiplier;
    for (int i = 0; i < 6; ++i)
        x *= 2 - oddMultiplier * x;
    return x;
}

// Pair number k: both halves follow from k, so any half of one pair with half of another shows.
RackPublication::Snapshot pairNumber (std::uint64_t k)
{
    const auto bits = (std::uint32_t) ((k * 2654435761u) >> 7) & 0x7fffu & ~(1u << EffectCatalogue::shaperIndex);
    return { k * oddMultiplier, bits };
}

bool isWholePair (const RackPublication::Snapshot& s)
{
    const auto k = s.order * inverseOfOddMultiplier();
    return pairNumber (k).insertedBits == s.insertedBits;
}

// What applyInsertedFxOrder publishes: the inserted effects first, in their order, then the rest.
bool insertedEffectsLeadTheOrder (const RackPublication::Snapshot& s)
{
    std::uint32_t leading = 0;
    for (int p = 0; p < EffectRack::numModules; ++p)
    {
        const int index = EffectRack::moduleAt (s.order, p);
        if (index != EffectCatalogue::shaperIndex && ! s.isInserted (index))
            break;
        leading |= 1u << index;
    }
    return (leading & ~(1u << EffectCatalogue::shaperIndex)) == s.insertedBits;
}
} // namespace

TEST (RackPublication, AReaderOnlyEverSeesPairsPublishedTogether)
{
    static_assert (oddMultiplier * inverseOfOddMultiplier() == 1);
    RackPublication publication;
    publication.publish (pairNumber (1));
    auto previous = publication.read(); // a reader's first look, before anything overlaps it
    std::atomic<bool> reading { true };
    std::atomic<std::uint64_t> last { 1 };
    std::thread messageThread ([&]
    {
        for (std::uint64_t k = 2; reading; ++k)
        {
            publication.publish (pairNumber (k));
            last = k;
        }
    });

    // Many changes seen give a torn read many chances to show. How many a reader sees in a
    // given number of reads is the scheduler's to say, so the reads go on, up to a bound of
    // time, until at least one change proves that they overlapped the writes.
    long reads = 0, torn = 0, changes = 0;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const auto ranBesideTheWriter = [&]
    {
        const bool enough = changes >= 100'000 || (reads >= 50'000'000 && changes > 0);
        return enough || (reads % 4096 == 0 && std::chrono::steady_clock::now() > deadline);
    };
    while (! ranBesideTheWriter())
    {
        const auto seen = publication.read();
        ++reads;
        torn += isWholePair (seen) ? 0 : 1;
        changes += seen.order != previous.order ? 1 : 0;
        previous = seen;
    }
    reading = false;
    messageThread.join();

    EXPECT_EQ (torn, 0) << "of " << reads << " reads, " << changes << " of them changes";
    EXPECT_GT (changes, 0) << "the reader ran beside the writer";
    EXPECT_EQ (publication.read().order, pairNumber (last).order) << "a read after the last publication sees it";
}

// The processor's view, sub-block by sub-block, while the message thread rearranges the rack as
// fast as it can: the order and inserted set the sub-block ran are a pair applyInsertedFxOrder
// published, the dry path waits exactly that set's latency, and the modules that run are that set.
TEST (RackPublication, EverySubBlockRunsOnePublishedRack)
{
    LUMIVOXAudioProcessor p;
    for (const auto& e : EffectCatalogue::entries)
        setParameter (p, Param::id (e.power), 1.0f);
    constexpr int blockSize = 64;
    p.prepareToPlay (48000.0, blockSize);

    const juce::StringArray racks[] = {
        { "drive", "filter" },
        { "formant", "delay", "pitch" },
        { "granular", "drive", "formant", "reverse", "width" },
        {},
        { "chorus", "formant" },
    };

    std::atomic<bool> running { true };
    std::atomic<long> subBlocks { 0 }, mismatches { 0 }, racksSeen { 0 };
    std::thread audio ([&]
    {
        auto buffer = noise (2, blockSize);
        juce::MidiBuffer midi;
        RackPublication::Snapshot previous;
        while (running)
        {
            p.processBlock (buffer, midi); // one sub-block: the block is the prepared size
            const auto& ran = p.getRackPublication().lastRead();
            bool consistent = insertedEffectsLeadTheOrder (ran)
                              && p.getDryPathDelay() == p.getRack().latencyWhenInserted (ran.insertedBits);
            for (int i = 0; i < EffectCatalogue::numEffects; ++i)
                consistent = consistent && p.getRack().module (i).enabled == (i == EffectCatalogue::shaperIndex || ran.isInserted (i));
            mismatches += consistent ? 0 : 1;
            racksSeen += ran.order != previous.order || ran.insertedBits != previous.insertedBits ? 1 : 0;
            previous = ran;
            ++subBlocks;
        }
    });

    // Rearranging goes on until the audio thread has run many sub-blocks beside it and seen the
    // rack change under it, however the scheduler shares the processor between the two.
    const long before = subBlocks.load();
    int rounds = 0;
    const auto overlappedEnough = [&] { return rounds >= 3000 && subBlocks.load() >= before + 100 && racksSeen.load() >= 10; };
    const bool overlapped = waitUntil (overlappedEnough,
                                       [&] { p.getRackManager().applyInsertedFxOrder (racks[rounds++ % 5], false); });
    const long seen = subBlocks.load();
    const bool ranOn = waitUntil ([&] { return subBlocks.load() >= seen + 4; });
    running = false;
    audio.join();

    EXPECT_TRUE (overlapped && ranOn) << subBlocks.load() << " sub-blocks, " << racksSeen.load() << " of them on a new rack, beside "
                                      << rounds << " rearrangements";
    EXPECT_EQ (mismatches.load(), 0) << "of " << subBlocks.load() << " sub-blocks";
}
