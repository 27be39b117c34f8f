/*
 * Tests EffectRack on its own: its sixteen modules, the lookup from ID to fixed module index, the
 * order the modules run in, and the order word. setOrder accepts only a permutation of all module
 * IDs, trimming whitespace but matching case exactly; a rejected list leaves the previous order.
 * EffectRack::moduleAt reads the module index at a position out of the order word.
 */
#include "engine/rack/EffectRack.h"

#include <gtest/gtest.h>

namespace
{
// The default running order, which differs from the index order in the next tests: indices stay
// fixed while positions move.
const char* const defaultOrder = "drive,filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,"
                                 "granular,chorus,delay,reverb,width";

// Splits on commas only and keeps spaces around tokens, so the tests can check that setOrder trims
// them.
juce::StringArray ids (const char* text) { return juce::StringArray::fromTokens (text, ",", {}); }
} // namespace

TEST (EffectRack, StartsInTheDefaultOrder)
{
    EffectRack rack;
    EXPECT_EQ (rack.orderString(), defaultOrder);
    // A fixed word for the default order; changing module indices or the default order changes it.
    EXPECT_EQ (rack.orderWord(), 0x6a5f9dcb8e743210ull);
}

TEST (EffectRack, IndexForIdIsExactAndCaseSensitive)
{
    EffectRack rack;
    const char* const byIndex[] = { "drive", "filter", "shaper", "gate", "crusher", "delay", "width", "pitch",
                                    "halftime", "granular", "reverb", "stutter", "reverse", "tapestop", "formant",
                                    "chorus" };
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (rack.indexForId (byIndex[i]), i);
        EXPECT_STREQ (rack.module (i).id(), byIndex[i]);
    }
    // indexForId does not trim: a leading space is rejected here, though setOrder accepts it after
    // trimming.
    for (const char* bad : { "Drive", " drive", "", "tape stop", "lfo" })
        EXPECT_EQ (rack.indexForId (bad), -1) << bad;
}

TEST (EffectRack, SetOrderAcceptsOnlyPermutations)
{
    struct Case { const char* order; bool accepted; };
    // Accepted: the full reversal, and the default with stray spaces. Rejected: wrong case, a
    // duplicate, 15 IDs, 17 IDs, and an unknown ID replacing one.
    const Case cases[] = {
        { "width,reverb,delay,chorus,granular,tapestop,reverse,stutter,halftime,formant,pitch,crusher,gate,shaper,filter,drive", true },
        { " drive,filter ,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,delay,reverb,width", true },
        { "Drive,filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,delay,reverb,width", false },
        { "drive,drive,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,delay,reverb,width", false },
        { "filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,delay,reverb,width", false },
        { "drive,filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,delay,reverb,width,drive", false },
        { "drive,filter,shaper,gate,crusher,pitch,formant,halftime,stutter,reverse,tapestop,granular,chorus,delay,reverb,lfo", false },
    };
    for (const auto& c : cases)
    {
        EffectRack rack;
        const auto list = ids (c.order);
        EXPECT_EQ (rack.setOrder (list), c.accepted) << c.order;
        if (c.accepted)
        {
            // The expected order is the given list with each entry trimmed.
            auto trimmed = list;
            trimmed.trim();
            EXPECT_EQ (rack.orderIds(), trimmed);
            EXPECT_EQ (rack.orderString(), trimmed.joinIntoString (","));
        }
        else
        {
            EXPECT_EQ (rack.orderString(), defaultOrder) << "a rejected order must leave the rack unchanged";
        }
    }
}

TEST (EffectRack, OrderWordDecodesToTheIdsSet)
{
    EffectRack rack;
    // Reversing sixteen entries moves every module to a new position, so decoding that ignored the
    // order set would fail.
    juce::StringArray reversed = rack.orderIds();
    std::reverse (reversed.begin(), reversed.end());
    ASSERT_TRUE (rack.setOrder (reversed));

    // Positions decode to the module indices of the ids set.
    const auto word = rack.orderWord();
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ (EffectRack::moduleAt (word, p), rack.indexForId (reversed[p]));
}
