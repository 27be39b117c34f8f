#pragma once

#include <lv2/urid/urid.h>

#include <mutex>
#include <string>
#include <vector>

// A URID map for hosts that give none (the framework's plug-in will not start without one).
// Its features point at this object, which outlives the instance that uses them.
class Lv2UridMap
{
public:
    Lv2UridMap();

    Lv2UridMap (const Lv2UridMap&) = delete;
    Lv2UridMap& operator= (const Lv2UridMap&) = delete;

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid);

    LV2_URID_Map mapFeature;
    LV2_URID_Unmap unmapFeature;

private:
    std::mutex lock; // a plug-in maps its URIs while it starts, not while it runs
    std::vector<std::string> uris; // URID n is uris[n - 1]
};
