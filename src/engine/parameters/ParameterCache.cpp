/*
 * Copies each parameter's range and divisor from the table at construction; bind() later adds the
 * live value pointer and a finite bind-time fallback.
 */
#include "engine/parameters/ParameterCache.h"

ParameterCache::ParameterCache()
{
    for (const auto& s : Param::all())
    {
        entries[(size_t) s.index].minimum = s.minimum;
        entries[(size_t) s.index].maximum = s.maximum;
        entries[(size_t) s.index].moduleDivisor = s.moduleDivisor;
    }
}

void ParameterCache::bind (juce::AudioProcessorValueTreeState& state)
{
    for (const auto& s : Param::all())
    {
        auto& e = entries[(size_t) s.index];
        e.value = state.getRawParameterValue (s.id);
        // An ID the tree does not know leaves the pointer null, and get() then returns this
        // fallback.
        e.fallback = e.value != nullptr ? e.value->load() : 0.0f;
        if (! std::isfinite (e.fallback))
            e.fallback = 0.0f;
    }
}
