#pragma once

#include "engine/modulation/Destinations.h"
#include "engine/rack/EffectRack.h"
#include "engine/rack/RackPublication.h"

// Writes one sub-block's settings and enabled flags into the sixteen modules.
namespace SettingsHandOver
{
using ShaperPoints = std::array<float, Param::numShaperPoints>;

void apply (EffectRack& rack, const ParameterCache& cache, const EffectiveValues& effective,
            const RackPublication::Snapshot& inserted, const ShaperPoints& shaperPoints) noexcept;
} // namespace SettingsHandOver
