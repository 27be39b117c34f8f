/*
 * Decodes the block-length options a host passes into positive whole counts. The value's atom type
 * chooses between integer and real reading, and the option's byte size then chooses the width.
 * maximumBlockLength searches the instance-context options for maxBlockLength first, then
 * nominalBlockLength. Each key's URID is mapped on every call.
 */
#include "lv2/Lv2Options.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>

#include <cmath>
#include <cstring>

namespace
{
template <typename T>
T valueAs (const void* value)
{
    // memcpy reads the value whatever the alignment of the host's pointer.
    T v;
    std::memcpy (&v, value, sizeof (T));
    return v;
}

std::optional<std::int64_t> readInteger (const LV2_Options_Option& option)
{
    // The width comes from size, not type, so an Int of 8 bytes is read as 64 bits; any other size
    // gives nothing.
    if (option.size == sizeof (std::int32_t))
        return valueAs<std::int32_t> (option.value);
    if (option.size == sizeof (std::int64_t))
        return valueAs<std::int64_t> (option.value);
    return std::nullopt;
}

// 512.0 gives 512; 512.5, infinity or NaN gives nothing. The 1e15 bound keeps the cast within
// int64.
std::optional<std::int64_t> readReal (const LV2_Options_Option& option)
{
    double v = 0.0;
    if (option.size == sizeof (float))
        v = valueAs<float> (option.value);
    else if (option.size == sizeof (double))
        v = valueAs<double> (option.value);
    else
        return std::nullopt;
    // A count given as a real number must be a whole one.
    if (! std::isfinite (v) || v != std::floor (v) || std::abs (v) > 1.0e15)
        return std::nullopt;
    return (std::int64_t) v;
}

const LV2_Options_Option* findOption (const LV2_Options_Option* options, LV2_URID key)
{
    // The list ends at an entry with key 0 and a null value; a null list finds nothing.
    for (auto* o = options; o != nullptr && (o->key != 0 || o->value != nullptr); ++o)
        if (o->key == key && o->context == LV2_OPTIONS_INSTANCE && o->value != nullptr)
            return o;
    return nullptr;
}
} // namespace

namespace Lv2Options
{
std::optional<std::int64_t> readCount (const LV2_Options_Option& option, const LV2_URID_Map& map)
{
    if (option.value == nullptr)
        return std::nullopt;
    const auto type = option.type;
    std::optional<std::int64_t> count;
    if (type == map.map (map.handle, LV2_ATOM__Int) || type == map.map (map.handle, LV2_ATOM__Long))
        count = readInteger (option);
    else if (type == map.map (map.handle, LV2_ATOM__Float) || type == map.map (map.handle, LV2_ATOM__Double))
        count = readReal (option);
    // Zero and negative counts are rejected, as is any value of an unknown type.
    if (count.has_value() && *count > 0)
        return count;
    return std::nullopt;
}

std::optional<std::int64_t> maximumBlockLength (const LV2_Options_Option* options, const LV2_URID_Map& map)
{
    // A maxBlockLength that is missing or unreadable falls through to nominalBlockLength.
    for (const char* key : { LV2_BUF_SIZE__maxBlockLength, LV2_BUF_SIZE__nominalBlockLength })
        if (const auto* option = findOption (options, map.map (map.handle, key)))
            if (auto count = readCount (*option, map))
                return count;
    return std::nullopt;
}
} // namespace Lv2Options
