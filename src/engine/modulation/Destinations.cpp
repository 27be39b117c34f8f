/*
 * Builds one row per modulation destination: its base parameter, the scale that brings that
 * parameter into its module's units, how far each macro and the route sum may move it, whether it
 * is rounded, and its limits. The constexpr table is checked at compile time against the
 * destination order. The rows are computed once during static initialisation and then only read,
 * by index, through row.
 */
#include "engine/modulation/Destinations.h"

namespace Destination
{
namespace
{
// How modulation moves each setting; its units and limits are the base parameter's, as its
// module takes them (its moduleDivisor).
struct Moves
{
    Index destination;
    Param::Index base;
    // Each is the amount added, in the module's units, when its macro or the clamped route sum is
    // at 1; for the cutoff, sparkle and route are octaves instead.
    float sparkle, glitch, crush, chaos, route;
    // Rounded destinations are rounded to whole numbers before they are limited.
    bool rounded;
};

//                                                base                    S      G      C      X      route   rounded
constexpr Moves moves[] = {
    { off,            Param::input,            0.0f,  0.0f,  0.0f,  0.0f,  0.0f,   false },
    { drive,          Param::drive,            0.0f,  0.0f,  18.0f, 3.0f,  18.0f,  false },
    { driveMix,       Param::driveMix,         0.0f,  0.0f,  0.18f, 0.0f,  0.5f,   false },
    { cutoff,         Param::cutoff,           1.15f, 0.0f,  0.0f,  0.0f,  4.0f,   false },
    { resonance,      Param::resonance,        0.0f,  0.0f,  0.0f,  0.0f,  0.45f,  false },
    { filterMix,      Param::filterMix,        0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { gateDepth,      Param::gateDepth,        0.0f,  0.0f,  0.0f,  0.0f,  0.75f,  false },
    { gateMix,        Param::gateMix,          0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { bits,           Param::bits,             0.0f,  -7.0f, -2.0f, 0.0f,  7.0f,   true },
    { downsample,     Param::downsample,       0.0f,  14.0f, 0.0f,  0.0f,  15.0f,  true },
    { crushMix,       Param::crushMix,         0.0f,  0.22f, 0.0f,  0.0f,  0.5f,   false },
    { pitch,          Param::pitchSemitones,   0.0f,  0.0f,  0.0f,  0.0f,  12.0f,  false },
    { pitchMix,       Param::pitchMix,         0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { halfTimeMix,    Param::halfTimeMix,      0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { grainSize,      Param::grainSize,        0.0f,  0.0f,  0.0f,  0.0f,  140.0f, false },
    { grainDensity,   Param::grainDensity,     0.0f,  6.0f,  0.0f,  3.0f,  12.0f,  false },
    { grainSpray,     Param::grainSpray,       0.0f,  0.35f, 0.0f,  0.0f,  0.5f,   false },
    { grainPitch,     Param::grainPitch,       0.0f,  0.0f,  0.0f,  0.0f,  12.0f,  false },
    { grainMix,       Param::grainMix,         0.0f,  0.18f, 0.0f,  0.0f,  0.5f,   false },
    { delayTime,      Param::delayMs,          0.0f,  0.0f,  0.0f,  0.0f,  700.0f, false },
    { delayFeedback,  Param::feedback,         0.0f,  0.0f,  0.0f,  0.24f, 0.45f,  false },
    { delayMix,       Param::delayMix,         0.0f,  0.0f,  0.0f,  0.28f, 0.5f,   false },
    { reverbSize,     Param::reverbSize,       0.15f, 0.0f,  0.0f,  0.0f,  0.5f,   false },
    { reverbMix,      Param::reverbMix,        0.12f, 0.0f,  0.0f,  0.0f,  0.5f,   false },
    { width,          Param::width,            0.55f, 0.0f,  0.0f,  0.0f,  1.0f,   false },
    { widthMix,       Param::widthMix,         0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { shaperDepth,    Param::shaperDepth,      0.0f,  0.0f,  0.0f,  0.0f,  0.75f,  false },
    { shaperMix,      Param::shaperMix,        0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { stutterMix,     Param::stutterMix,       0.0f,  0.22f, 0.0f,  0.0f,  0.5f,   false },
    { reverseMix,     Param::reverseMix,       0.0f,  0.0f,  0.0f,  0.14f, 0.5f,   false },
    { tapeStopMix,    Param::tapeStopMix,      0.0f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
    { formantShift,   Param::formantShift,     1.5f,  0.0f,  0.0f,  -1.0f, 8.0f,   false },
    { chorusDepth,    Param::chorusDepth,      0.15f, 0.0f,  0.0f,  0.0f,  0.5f,   false },
    { chorusMix,      Param::chorusMix,        0.1f,  0.0f,  0.0f,  0.0f,  0.5f,   false },
};

// Row d must name destination d and there must be exactly one row per destination, because rows
// are looked up by destination index.
constexpr bool inListOrder()
{
    for (int d = 0; d < count; ++d)
        if (moves[d].destination != d)
            return false;
    return (int) std::size (moves) == count;
}
static_assert (inListOrder(), "one row per destination, in the destination list's order");

// Scale and the scaled limits are worked out here once, so processing only reads them.
const std::array<Row, count> rows = []
{
    std::array<Row, count> r {};
    for (int d = 0; d < count; ++d)
    {
        const auto& m = moves[d];
        const auto& range = Param::spec (m.base);
        // A percentage parameter with divisor 100 gets scale 0.01 and so maps 0 to 100 onto 0 to
        // 1.
        const float scale = d == off ? 0.0f : 1.0f / range.moduleDivisor;
        r[(size_t) d] = { m.base, scale, m.sparkle, m.glitch, m.crush, m.chaos, m.route, m.rounded,
                          range.minimum * scale, range.maximum * scale };
    }
    return r;
}();
} // namespace

// The index is not checked and must lie from 0 to count - 1.
const Row& row (int d) noexcept { return rows[(size_t) d]; }
} // namespace Destination
