/*
 * Holds one module per catalogue entry and a packed order word, four bits per position, that says
 * which module plays in each slot. setOrder() checks an ID list and publishes the word with
 * release ordering. process() takes a word and runs the modules in that order, passing each one
 * through the switch crossfader unless it crossfades its own switch.
 */
#include "engine/rack/EffectRack.h"

#include "engine/EffectCatalogue.h"

EffectRack::EffectRack()
{
    for (int i = 0; i < numModules; ++i)
        modules[(size_t) i] = EffectCatalogue::entries[i].makeModule();
}

int EffectRack::indexForId (const juce::String& id) const
{
    return EffectCatalogue::indexOf (id);
}

juce::StringArray EffectRack::orderIds() const
{
    const auto word = orderWord();
    juce::StringArray ids;
    for (int p = 0; p < numModules; ++p)
        ids.add (module (moduleAt (word, p)).id());
    return ids;
}

juce::StringArray EffectRack::defaultOrder()
{
    juce::StringArray ids;
    for (int p = 0; p < numModules; ++p)
        ids.add (EffectCatalogue::entries[moduleAt (defaultOrderWord, p)].id);
    return ids;
}

juce::StringArray EffectRack::leadingThenRest (juce::StringArray leading, const juce::StringArray& rest)
{
    for (const auto& id : rest)
        leading.addIfNotAlreadyThere (id);
    return leading;
}

juce::String EffectRack::defaultOrderString()
{
    return defaultOrder().joinIntoString (",");
}

juce::String EffectRack::orderString() const
{
    return orderIds().joinIntoString (",");
}

bool EffectRack::setOrder (const juce::StringArray& ids)
{
    if (ids.size() != numModules)
        return false;

    // Position p takes bits 4p to 4p + 3, so each module index must fit in four bits; index 5 at
    // position 2 puts 5 into bits 8 to 11.
    std::uint64_t word = 0;
    std::uint32_t seen = 0;
    for (int p = 0; p < numModules; ++p)
    {
        const int index = indexForId (ids[p].trim());
        // Rejects an unknown ID or one listed twice, and leaves the stored order unchanged.
        if (index < 0 || (seen & (1u << index)) != 0)
            return false;
        seen |= 1u << index;
        word |= (std::uint64_t) index << (4 * p);
    }

    order.store (word, std::memory_order_release);
    return true;
}

int EffectRack::latencyWhenInserted (std::uint32_t insertedBits) const noexcept
{
    int latency = 0;
    for (int i = 0; i < numModules; ++i)
        latency += module (i).latencyWhenInserted (((insertedBits >> i) & 1u) != 0);
    return latency;
}

void EffectRack::prepare (const juce::dsp::ProcessSpec& spec, bool realtime)
{
    for (auto& m : modules)
    {
        m->prefaultsMemory = realtime;
        m->prepare (spec);
    }
    switches.prepare (spec);
}

void EffectRack::reset()
{
    for (auto& m : modules)
        m->reset();
    switches.reset();
}

void EffectRack::process (std::uint64_t word, juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    // A module behind a latent one hears older audio: it is told where that audio sits on the grid.
    auto moduleContext = context;
    const double beatsPerSample = context.beatsPerSample (context.sampleRate);
    int delayed = 0;
    for (int p = 0; p < numModules; ++p)
    {
        const int index = moduleAt (word, p);
        auto& m = module (index);
        // Moves the position back by the summed latency of the modules ahead: with 512 samples of
        // latency before it, a module is told ppqPosition minus 512 times beatsPerSample.
        moduleContext.ppqPosition = context.ppqPosition - delayed * beatsPerSample;
        if (m.crossfadesItsOwnSwitch())
            m.process (buffer, moduleContext);
        else
            switches.process (index, m, buffer, moduleContext);
        // Added after the module runs, so a module's own latency shifts only the modules after it.
        delayed += m.getLatencySamples();
    }
}
