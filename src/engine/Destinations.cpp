/*
 * Builds one Row per modulation destination, once, from the moves table. The scale, the per-kind
 * amounts, the route amount and the rounding flag are copied as they are, and the limits are the
 * base parameter's range times the scale. A compile-time check keeps the table complete and in
 * destination order, so row(d) can index by destination directly.
 */
#include "engine/Destinations.h"

namespace Destination
{
namespace
{
// The scale for bases whose range runs in percent: a base of 0 to 100 gets limits of 0 to 1.
constexpr float pct = 0.01f;

// How modulation moves each setting; its limits come from the base parameter.
struct Moves
{
    // Must equal the row's position in the table; inListOrder checks this.
    Index destination;
    Param::Index base;
    // Copied unchanged into the Row; the heading above the table gives their column order.
    float scale, sparkle, glitch, crush, chaos, route;
    // True only for bits and downsample, the two destinations the crusher hand-over casts to int.
    bool rounded;
};

//                                                base                    scale  S      G      C      X      route   rounded
constexpr Moves moves[] = {
    { off,            Param::input,            0.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.0f,   false },
    { drive,          Param::drive,            1.0f,  0.0f,  0.0f,  18.0f, 3.0f,  18.0f,  false },
    { driveMix,       Param::driveMix,         pct,   0.0f,  0.0f,  0.18f, 0.0f,  0.5f,   false },
    { cutoff,         Param::cutoff,           1.0f,  1.15f, 0.0f,  0.0f,  0.0f,  4.0f,   false },
    { resonance,      Param::resonance,        1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  0.45f,  false },
    { filterMix,      Param::filterMix,        pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { gateDepth,      Param::gateDepth,        pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.75f,  false },
    { gateMix,        Param::gateMix,          pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { bits,           Param::bits,             1.0f,  0.0f,  -7.0f, -2.0f, 0.0f,  7.0f,   true },
    { downsample,     Param::downsample,       1.0f,  0.0f,  14.0f, 0.0f,  0.0f,  15.0f,  true },
    { crushMix,       Param::crushMix,         pct,   0.0f,  0.22f, 0.0f,  0.0f,  0.5f,   false },
    { pitch,          Param::pitchSemitones,   1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  12.0f,  false },
    { pitchMix,       Param::pitchMix,         pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { halfTimeMix,    Param::halfTimeMix,      pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { grainSize,      Param::grainSize,        1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  140.0f, false },
    { grainDensity,   Param::grainDensity,     1.0f,  0.0f,  6.0f,  0.0f,  3.0f,  12.0f,  false },
    { grainSpray,     Param::grainSpray,       pct,   0.0f,  0.35f, 0.0f,  0.0f,  0.5f,   false },
    { grainPitch,     Param::grainPitch,       1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  12.0f,  false },
    { grainMix,       Param::grainMix,         pct,   0.0f,  0.18f, 0.0f,  0.0f,  0.5f,   false },
    { delayTime,      Param::delayMs,          1.0f,  0.0f,  0.0f,  0.0f,  0.0f,  700.0f, false },
    { delayFeedback,  Param::feedback,         pct,   0.0f,  0.0f,  0.0f,  0.24f, 0.45f,  false },
    { delayMix,       Param::delayMix,         pct,   0.0f,  0.0f,  0.0f,  0.28f, 0.5f,   false },
    { reverbSize,     Param::reverbSize,       pct,   0.15f, 0.0f,  0.0f,  0.0f,  0.5f,   false },
    { reverbMix,      Param::reverbMix,        pct,   0.12f, 0.0f,  0.0f,  0.0f,  0.5f,   false },
    { width,          Param::width,            pct,   0.55f, 0.0f,  0.0f,  0.0f,  1.0f,   false },
    { widthMix,       Param::widthMix,         pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { shaperDepth,    Param::shaperDepth,      pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.75f,  false },
    { shaperMix,      Param::shaperMix,        pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { stutterMix,     Param::stutterMix,       pct,   0.0f,  0.22f, 0.0f,  0.0f,  0.5f,   false },
    { reverseMix,     Param::reverseMix,       pct,   0.0f,  0.0f,  0.0f,  0.14f, 0.5f,   false },
    { tapeStopMix,    Param::tapeStopMix,      pct,   0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { formantShift,   Param::formantShift,     1.0f,  1.5f,  0.0f,  0.0f,  -1.0f, 8.0f,   false },
    { chorusDepth,    Param::chorusDepth,      pct,   0.15f, 0.0f,  0.0f,  0.0f,  0.5f,   false },
    { chorusMix,      Param::chorusMix,        pct,   0.1f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
};

constexpr bool inListOrder()
{
    // Each row's destination must equal its position, and the table must have exactly count rows.
    // A missing, extra or reordered row therefore fails the static_assert below at compile time.
    for (int d = 0; d < count; ++d)
        if (moves[d].destination != d)
            return false;
    return (int) std::size (moves) == count;
}
static_assert (inListOrder(), "one row per destination, in the destination list's order");

const std::array<Row, count> rows = []
{
    std::array<Row, count> r {};
    for (int d = 0; d < count; ++d)
    {
        // The off row has scale 0, so its limits come out as 0 to 0 whatever the input parameter's
        // range is.
        const auto& m = moves[d];
        const auto& range = Param::spec (m.base);
        // The fields follow Row's declared order, with the limits last. A base of 20 to 20000 at
        // scale 1 keeps 20 to 20000, and a base of 0 to 100 at pct gives 0 to 1.
        r[(size_t) d] = { m.base, m.scale, m.sparkle, m.glitch, m.crush, m.chaos, m.route, m.rounded,
                          range.minimum * m.scale, range.maximum * m.scale };
    }
    return r;
}();
} // namespace

// There is no bounds check: d must be a destination index from 0 to count - 1.
const Row& row (int d) noexcept { return rows[(size_t) d]; }
} // namespace Destination
