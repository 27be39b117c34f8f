/*
 * Gives each distinct URI a number, its place in a list plus one, and looks numbers up again; the
 * C features reach these methods through their handle.
 */
#include "lv2/Lv2UridMap.h"

#include <algorithm>

Lv2UridMap::Lv2UridMap()
    : mapFeature { this, [] (LV2_URID_Map_Handle self, const char* uri) { return static_cast<Lv2UridMap*> (self)->map (uri); } },
      unmapFeature { this, [] (LV2_URID_Unmap_Handle self, LV2_URID urid) { return static_cast<Lv2UridMap*> (self)->unmap (urid); } }
{
}

LV2_URID Lv2UridMap::map (const char* uri)
{
    if (uri == nullptr)
        return 0;
    const std::lock_guard<std::mutex> held (lock);
    const auto found = std::find (uris.begin(), uris.end(), uri);
    if (found != uris.end())
        return (LV2_URID) (found - uris.begin()) + 1;
    uris.emplace_back (uri);
    return (LV2_URID) uris.size();
}

const char* Lv2UridMap::unmap (LV2_URID urid)
{
    const std::lock_guard<std::mutex> held (lock);
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}
