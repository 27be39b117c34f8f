#pragma once

#include "engine/parameters/ParameterCache.h"

// The settings that modulation can move, indexed like the destination choice list.
namespace Destination
{
enum Index : int
{
    LUMIVOX_MOD_DESTINATIONS (LUMIVOX_MOD_LIST_NAME)
    count
};

// effective = base x scale + sparkle S + glitch G + crush C + chaos X + route m, then limited to
// the base parameter's range times scale (and rounded for integer settings). The cutoff is the
// exception: it is multiplied by 2^(sparkle S) and 2^(route m) instead.
struct Row
{
    Param::Index base;
    float scale; // 1 / the base parameter's moduleDivisor: 0.01 for percentages
    float sparkle, glitch, crush, chaos, route;
    bool rounded;
    float minimum, maximum; // from the base parameter's range
};

// Row d describes destination d; row 0 is unused.
const Row& row (int d) noexcept;
} // namespace Destination

// The effective value of every modulatable setting for one sub-block.
struct EffectiveValues
{
    std::array<float, Destination::count> value {};

    float operator[] (Destination::Index d) const noexcept { return value[(size_t) d]; }
};
