/*
 * Snaps zoom inputs to the settings table. fromStored() and automatic() go through nearest(), and
 * step() indexes the table, so each of them returns one of its entries or nothing.
 */
#include "editor/window/UiZoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace UiZoom
{
int nearest (double scale)
{
    int best = defaultPercent;
    double bestDistance = -1.0;
    for (const int s : settings)
    {
        // Scales outside the table clamp to its ends: 3.0 gives 200 and 0.5 gives 75.
        const double distance = std::abs (s - scale * 100.0);
        // Ties go to the larger setting: 112.5 % reads better at 125 than at 100.
        if (bestDistance < 0.0 || distance <= bestDistance)
        {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<int> fromStored (const juce::var& stored)
{
    if (! (stored.isInt() || stored.isInt64() || stored.isDouble() || stored.isString()))
        return std::nullopt;
    const auto text = stored.toString().trim();
    // Only digits and dots pass, so signs and exponents are refused. A stored "110" gives 100, and
    // "0" gets through here but fails the positive check below.
    if (text.isEmpty() || ! text.containsOnly ("0123456789."))
        return std::nullopt;
    const double percent = text.getDoubleValue();
    if (! std::isfinite (percent) || percent <= 0.0)
        return std::nullopt;
    return nearest (percent / 100.0);
}

int step (int percent, int direction)
{
    // Snapping first lets an off-table percent step from its nearest setting: 110 snaps to 100 and
    // steps up to 125, while 200 stepping up stays at 200 through the clamp.
    const int current = nearest (percent / 100.0);
    const auto* at = std::find (std::begin (settings), std::end (settings), current);
    const auto index = juce::jlimit (0, (int) std::size (settings) - 1, (int) (at - std::begin (settings)) + direction);
    return settings[index];
}

int automatic (std::optional<double> hostScale, double displayScale, std::optional<double> xftDpi)
{
    const double display = displayScale > 0.0 && std::isfinite (displayScale) ? displayScale : 1.0;
    double wanted = 1.0;
    if (hostScale.has_value() && *hostScale > 0.0 && std::isfinite (*hostScale))
        wanted = *hostScale;
    else if (display > 1.0)
        wanted = display;
    else if (xftDpi.has_value())
        wanted = *xftDpi / 96.0;
    // Host 1.5 on a 1.25 display wants 1.2, which snaps to 125. A 2x display alone gives 2 / 2 =
    // 100. Xft.dpi 144 on a 1x display gives 1.5, so 150.
    return nearest (wanted / display);
}

std::optional<double> xftDpiFromResources (const juce::String& resources)
{
    for (const auto& line : juce::StringArray::fromLines (resources))
    {
        const auto colon = line.indexOfChar (':');
        if (colon < 0 || line.substring (0, colon).trim() != "Xft.dpi")
            continue;
        const auto value = line.substring (colon + 1).trim();
        const double dpi = value.getDoubleValue();
        // The first Xft.dpi line decides, even when its value is refused.
        if (value.containsOnly ("0123456789.") && dpi >= 24.0 && dpi <= 960.0)
            return dpi;
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace UiZoom
