#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <optional>

// Reads the block-length options a host gives, in whatever encoding it chose: hosts send
// atom:Int and atom:Long of either width (an Int of 8 bytes among them), and some a Float.
namespace Lv2Options
{
// A positive whole number from a host's option value, or nothing.
std::optional<std::int64_t> readCount (const LV2_Options_Option& option, const LV2_URID_Map& map);

// The largest run the host promises, from its maxBlockLength or else its nominalBlockLength.
std::optional<std::int64_t> maximumBlockLength (const LV2_Options_Option* options, const LV2_URID_Map& map);
} // namespace Lv2Options
