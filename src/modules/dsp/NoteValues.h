#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

// The tempo-synced choices, each named once as hosts and cards show it; what an item lasts is
// read from its name: "N/M" is that fraction of a whole note, a trailing T a triplet (two
// thirds of it) and a trailing D a dotted one (one and a half).
namespace NoteValues
{
inline constexpr const char* shaperRates[] = { "1/1", "1/2", "1/4", "1/8", "1/16" };
inline constexpr const char* gateRates[] = { "1/4", "1/8", "1/16", "1/32" };
// Half-time names its playback speed.
inline constexpr const char* halfTimeRates[] = { "1/2", "1/4", "1/8" };
inline constexpr const char* stutterRates[] = { "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/8T", "1/16T", "1/8D", "1/16D" };
inline constexpr const char* reverseRates[] = { "1/2", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T" };

constexpr double fractionOf (const char* name)
{
    const auto number = [&name]
    {
        double value = 0.0;
        for (; *name >= '0' && *name <= '9'; ++name)
            value = value * 10.0 + (*name - '0');
        return value;
    };
    const double numerator = number();
    ++name; // the slash
    const double fraction = numerator / number();
    return *name == 'T' ? fraction * 2.0 / 3.0 : (*name == 'D' ? fraction * 1.5 : fraction);
}

constexpr double beatsOf (const char* name) { return 4.0 * fractionOf (name); }

template <size_t N>
constexpr std::array<double, N> tableOf (const char* const (&names)[N], double (*lengthOf) (const char*))
{
    std::array<double, N> values {};
    for (size_t i = 0; i < N; ++i)
        values[i] = lengthOf (names[i]);
    return values;
}

template <size_t N>
constexpr std::array<double, N> fractions (const char* const (&names)[N]) { return tableOf (names, fractionOf); }

template <size_t N>
constexpr std::array<double, N> beats (const char* const (&names)[N]) { return tableOf (names, beatsOf); }

// The item an index picks, held to the table.
template <size_t N>
double pick (const std::array<double, N>& table, int index) noexcept
{
    return table[(size_t) juce::jlimit (0, (int) N - 1, index)];
}
} // namespace NoteValues
