/*
 * Checks that the note-value tables for each effect convert to exact beat counts or speed
 * fractions, and that pick clamps an out-of-range index to the table's ends.
 */
#include "modules/dsp/NoteValues.h"

#include <gtest/gtest.h>

// The lengths read from the names are exactly the numbers the effects were tuned with.
TEST (NoteValues, LengthsReadFromTheNamesAreTheTunedOnes)
{
    // Sizes are compared first, so a short table fails before any element is indexed; i - 1
    // recovers the index after the post-increment.
    const auto expect = [] (const auto& derived, std::initializer_list<double> tuned, const char* what)
    {
        ASSERT_EQ (derived.size(), tuned.size()) << what;
        size_t i = 0;
        for (const double value : tuned)
            EXPECT_EQ (derived[i++], value) << what << " item " << i - 1;
    };
    expect (NoteValues::beats (NoteValues::shaperRates), { 4.0, 2.0, 1.0, 0.5, 0.25 }, "shaper beats per cycle");
    expect (NoteValues::beats (NoteValues::gateRates), { 1.0, 0.5, 0.25, 0.125 }, "gate beats per cycle");
    expect (NoteValues::fractions (NoteValues::halfTimeRates), { 0.5, 0.25, 0.125 }, "half-time speeds");
    expect (NoteValues::beats (NoteValues::stutterRates),
            { 2.0, 1.0, 0.5, 0.25, 0.125, 0.0625, 1.0 / 3.0, 1.0 / 6.0, 0.75, 0.375 }, "stutter slices");
    expect (NoteValues::beats (NoteValues::reverseRates), { 2.0, 1.0, 0.5, 0.25, 0.125, 1.0 / 3.0, 1.0 / 6.0 },
            "reverse segments");

    // Being constexpr proves beats can be evaluated at compile time.
    constexpr auto gate = NoteValues::beats (NoteValues::gateRates);
    // An index below the range gives the first entry, and one above gives the last.
    EXPECT_EQ (NoteValues::pick (gate, -3), 1.0);
    EXPECT_EQ (NoteValues::pick (gate, 99), 0.125);
}
