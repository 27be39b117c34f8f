/*
 * Computes every rectangle of the editor from a window size by cutting the area from the top down:
 * the header controls, the master card, a row with the rack order strip, the mod button and the
 * add-FX button, the rack viewport, and a bottom row split into shaper, LFO and macro cards. Each
 * slice takes the smaller of what is left and its preferred size, so in a cramped window the later
 * parts shrink to zero rather than going negative.
 */
#include "editor/window/EditorLayout.h"

juce::Point<int> EditorLayout::clampedSize (int width, int height)
{
    return { juce::jlimit (minimumWidth, maximumWidth, width), juce::jlimit (minimumHeight, maximumHeight, height) };
}

int EditorLayout::headerHeight (int height)
{
    // Below 476 the header is a fixed 68; above that it is a seventh of the height, capped at 86.
    // For example, 580 gives 82 and 700 gives 86.
    return height < 476 ? 68 : juce::jmin (height / 7, 86);
}

int EditorLayout::paintedHeaderHeight (int height)
{
    return height < 518 ? 74 : juce::jmin (height / 7, 92);
}

EditorLayout EditorLayout::compute (int W, int H)
{
    using R = juce::Rectangle<int>;
    EditorLayout l;
    const int b = headerHeight (H);
    l.logo = R (18, 10, 210, juce::jmax (b - 16, 0));
    l.subtitle = R (24, b - 10, 202, 12);
    l.menuButton = R (W - 84, 18, 68, 30);

    // Preset bar between x 242 and W - 98.
    const int n = juce::jmax (W - 340, 0);
    const int p = juce::jmin (n, 44);
    const int g1 = juce::jmin (n - p, 4);
    const int f = juce::jmin (n - p - g1, 42);
    int rest = n - p - g1 - f;
    const int g2 = juce::jmin (rest, 4);
    rest -= g2;
    const int q = juce::jmin (rest, 44);
    rest -= q;
    l.prevPreset = R (242, 14, p, 28);
    l.favourite = R (W - 98 - f, 14, f, 28);
    l.nextPreset = R (W - 98 - f - g2 - q, 14, q, 28);
    l.presetName = R (242 + p + g1, 14, rest - juce::jmin (rest, 4), 28);

    l.slotA = R (242, 46, 30, 24);
    l.slotB = R (277, 46, 30, 24);
    l.copy = R (312, 46, 48, 24);
    l.undo = R (365, 46, 50, 24);
    l.redo = R (420, 46, 50, 24);
    l.randomizeAll = R (475, 46, 44, 24);

    // w and h are the content area inside a 10 pixel margin on every side.
    const int w = juce::jmax (W - 20, 0), h = juce::jmax (H - 20, 0);
    const int top = juce::jmin (h, b);
    const int m = juce::jmin (h - top, 62);
    l.masterCard = R (10, top + 10, w, m);

    const int r = h - top - m;
    const int t = juce::jmin (r, 5);
    const int y2 = top + 10 + m + t;
    const int u = juce::jmin (r - t, 34);
    // The control row is filled from the right: add-FX at most 58 wide, a 5 gap, mod at most 54
    // wide, and the order strip gets what remains less a 5 gap.
    const int a = juce::jmin (w, 58);
    l.addFx = R (w + 10 - a, y2, a, u);
    int rowRest = w - a;
    rowRest -= juce::jmin (rowRest, 5);
    const int v = juce::jmin (rowRest, 54);
    l.mod = R (10 + rowRest - v, y2, v, u);
    const int s = rowRest - v;
    l.rackOrderStrip = R (10, y2, s - juce::jmin (s, 5), u);

    const int r2 = r - t - u;
    const int gap = juce::jmin (r2, 5);
    // For H = 580 the header is 82 and the master card 62, leaving r2 = 377, so the viewport gets
    // its full 180 and 187 is left for the bottom row.
    l.rackHeight = H < 600 ? 180 : juce::jmin (H * 30 / 100, 200);
    l.rackViewport = R (10, y2 + u + gap, w, juce::jmin (r2 - gap, l.rackHeight));

    const int r3 = r2 - gap - l.rackViewport.getHeight();
    const int gap3 = juce::jmin (r3, 5);
    const int hb = r3 - gap3;
    const int y3 = l.rackViewport.getBottom() + gap3;
    // The macro card is 174 wide below a content width of 870, otherwise a fifth of it capped at
    // 210. For W = 920 it is 180, which leaves F = 715, an LFO card of 178 and a shaper card of
    // 532.
    const int c = juce::jmin (W - 20 < 870 ? 174 : juce::jmin (w / 5, 210), w);
    l.macroCard = R (w + 10 - c, y3, c, hb);
    int F = w - c;
    F -= juce::jmin (F, 5);
    const int d = juce::jmin (F < 620 ? 155 : juce::jmin (F / 4, 190), F);
    l.lfoCard = R (10 + F - d, y3, d, hb);
    l.shaperCard = R (10, y3, (F - d) - juce::jmin (F - d, 5), hb);
    return l;
}
