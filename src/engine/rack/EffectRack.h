#pragma once

#include "engine/EffectCatalogue.h"
#include "engine/rack/SwitchCrossfade.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// Owns the effects' modules, made from the catalogue and held in its order, and their
// processing order. The order is one 64-bit word of sixteen 4-bit module indices (position p
// in bits 4p ... 4p+3), so the audio thread always sees a complete permutation without locking.
class EffectRack
{
public:
    static constexpr int numModules = EffectCatalogue::numEffects;
    static constexpr std::uint64_t defaultOrderWord = EffectCatalogue::orderWord (&RackPlaces::fresh);

    EffectRack();

    // Module index (0 ... 15) of an effect id, exact and case-sensitive; -1 for anything else.
    int indexForId (const juce::String& id) const;

    juce::StringArray orderIds() const;
    juce::String orderString() const;
    static juce::StringArray defaultOrder();
    // `leading`, then each id of `rest` not in it yet, in `rest`'s order: how an inserted list
    // heads a whole order.
    static juce::StringArray leadingThenRest (juce::StringArray leading, const juce::StringArray& rest);
    static juce::String defaultOrderString();

    // Accepts exactly sixteen distinct known ids (each trimmed); otherwise changes nothing.
    bool setOrder (const juce::StringArray& ids);

    std::uint64_t orderWord() const noexcept { return order.load (std::memory_order_acquire); }
    static int moduleAt (std::uint64_t word, int position) noexcept { return (int) ((word >> (4 * position)) & 0xf); }

    EffectModule& module (int index) noexcept { return *modules[(size_t) index]; }
    const EffectModule& module (int index) const noexcept { return *modules[(size_t) index]; }

    // The modules' latencies summed, for a rack whose inserted modules are the set bits of
    // insertedBits (bit i: module index i).
    int latencyWhenInserted (std::uint32_t insertedBits) const noexcept;

    // Realtime, the modules map their large buffers' pages in here; otherwise as audio first reaches them.
    void prepare (const juce::dsp::ProcessSpec& spec, bool realtime = true);
    void reset();

    // Runs the modules once each, in the given order word's order. The context's position is
    // that of the rack's input.
    void process (std::uint64_t word, juce::AudioBuffer<float>& buffer, const ProcessContext& context);

private:
    std::array<std::unique_ptr<EffectModule>, numModules> modules;
    SwitchCrossfade switches;
    std::atomic<std::uint64_t> order { defaultOrderWord };

    JUCE_DECLARE_NON_COPYABLE (EffectRack)
};
