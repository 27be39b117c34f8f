/*
 * For each catalogue module, sets the enabled flag and passes the sub-block's settings on through
 * that entry's handOver.
 */
#include "engine/rack/SettingsHandOver.h"

#include "engine/EffectCatalogue.h"

namespace SettingsHandOver
{
void apply (EffectRack& rack, const ParameterCache& cache, const EffectiveValues& e, const RackPublication::Snapshot& inserted,
            const ShaperPoints& shaperPoints) noexcept
{
    for (int i = 0; i < EffectCatalogue::numEffects; ++i)
    {
        const auto& entry = EffectCatalogue::entries[i];
        auto& module = rack.module (i);
        const bool powered = cache.isOn (entry.power);
        // Selectable effects need both their power switch and their published bit. Entries that
        // are not selectable go by their power switch alone.
        module.enabled = entry.selectable ? powered && inserted.isInserted (i) : powered;
        entry.handOver (module, { cache, e, inserted.isInserted (i), shaperPoints });
    }
}
} // namespace SettingsHandOver
