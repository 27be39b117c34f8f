#pragma once

#include "engine/modulation/Destinations.h"
#include "engine/parameters/ParameterTable.h"

#include <array>
#include <cmath>

// The eight routes summed per destination: each enabled route with a source and a destination
// adds its source's value times its depth. The sound and the knobs' rings read the same sums;
// each holds them to -1 ... 1 where it reads them.
namespace RouteSums
{
// Rounds halves away from zero, as a choice stored as a float is read back.
inline int roundedIndex (float v) noexcept
{
    return std::isfinite (v) && std::abs (v) < 1.0e6f ? (int) std::round (v) : -1;
}

// parameter (Param::Index) gives a parameter's value; source (int) a source's present value.
template <typename Parameter, typename Source>
std::array<float, Destination::count> sum (Parameter&& parameter, Source&& source) noexcept
{
    std::array<float, Destination::count> sums {};
    for (int r = 0; r < Param::numRoutes; ++r)
    {
        if (parameter (Param::modEnabledIndex[r]) < 0.5f)
            continue;
        const int src = roundedIndex (parameter (Param::modSourceIndex[r]));
        const int dst = roundedIndex (parameter (Param::modDestinationIndex[r]));
        if (src >= 1 && src < Param::numSources && dst >= 1 && dst < Destination::count)
            sums[(size_t) dst] += source (src) * parameter (Param::modDepthIndex[r]) / 100.0f;
    }
    return sums;
}
} // namespace RouteSums
