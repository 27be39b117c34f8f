/*
 * Exercises the processor's randomisation: randomizeFx for one effect, randomizeRack for the whole
 * rack, and randomizeParameter for a single ID. Draws must stay inside each parameter's range and
 * on its steps. An effect may move only the parameters its catalogue entry gives a random range.
 * Card and rack randomisation must each form one named undo step, while the shaper and unknown IDs
 * change nothing. untouchable lists IDs, plus every effect's power switch, that rack randomisation
 * must leave alone, and valuesOf snapshots their real values for comparison.
 */
#include "engine/EffectCatalogue.h"
#include "support/TestHelpers.h"

using namespace testing_support;

namespace
{
// Parameters randomisation must never move, whatever it randomizes.
juce::StringArray untouchable()
{
    juce::StringArray ids { "reverbFreeze", "grainFreeze", "chorusMode", "driveQuality", "input", "output",
                            "masterMix", "macroChaos", "lfoRate", "lfo2Rate", "modDepth1", "shaperPoint1", "shaperDepth" };
    // Power switches come from the catalogue, so a new effect's switch is guarded without editing
    // this list.
    for (const auto& e : EffectCatalogue::entries)
        ids.add (Param::id (e.power));
    return ids;
}

std::map<juce::String, float> valuesOf (LUMIVOXAudioProcessor& p, const juce::StringArray& ids)
{
    std::map<juce::String, float> values;
    for (const auto& id : ids)
    {
        EXPECT_NE (p.apvts.getParameter (id), nullptr) << id;
        // A missing ID is reported as a failure and left out of the map, so the comparisons of
        // whole maps still run.
        if (p.apvts.getParameter (id) != nullptr)
            values[id] = parameterValue (p, id);
    }
    return values;
}
} // namespace

TEST (Randomize, ValuesStayInsideTheirRangesAndOnTheirSteps)
{
    // low and high bound the drawn real value; whole marks parameters that must land on integers.
    struct Case { const char* effect; const char* parameter; float low, high; bool whole; };
    const Case cases[] = {
        { "drive", "drive", 2.88f, 29.52f, false },  { "drive", "driveMix", 25.0f, 100.0f, false },
        { "delay", "delayMs", 31.0f, 1080.0f, true }, { "delay", "feedback", 4.75f, 68.4f, false },
        { "delay", "delayMix", 12.0f, 72.0f, false }, { "pitch", "pitchSemitones", -12.0f, 12.0f, true },
        { "pitch", "pitchCents", -30.0f, 30.0f, true },
    };

    LUMIVOXAudioProcessor p;
    std::map<juce::String, std::pair<float, float>> seen;
    // 300 rounds per effect give enough draws for the spread check after the loop.
    for (int round = 0; round < 300; ++round)
        for (const auto* effect : { "drive", "delay", "pitch" })
        {
            p.randomizeFx (effect, false);
            for (const auto& c : cases)
            {
                if (juce::String (c.effect) != effect)
                    continue;
                const float v = parameterValue (p, c.parameter);
                // The bounds allow 1e-3 of slack for float rounding.
                ASSERT_GE (v, c.low - 1.0e-3f) << c.parameter;
                ASSERT_LE (v, c.high + 1.0e-3f) << c.parameter;
                if (c.whole)
                {
                    // A value equals its own rounding only when it is an integer.
                    ASSERT_EQ (v, std::round (v)) << c.parameter;
                }
                // try_emplace seeds the pair with the first draw and leaves it alone afterwards,
                // so the minimum and maximum start from a real value rather than 0.
                auto& [lowest, highest] = seen.try_emplace (c.parameter, v, v).first->second;
                lowest = juce::jmin (lowest, v);
                highest = juce::jmax (highest, v);
            }
        }

    // The draws spread over most of each range rather than sitting on one value.
    for (const auto& c : cases)
        EXPECT_GT (seen[c.parameter].second - seen[c.parameter].first, 0.8f * (c.high - c.low)) << c.parameter;
}

TEST (Randomize, EveryEffectMovesOnlyItsOwnSoundParameters)
{
    LUMIVOXAudioProcessor p;
    juce::StringArray allIds;
    for (auto* raw : p.getParameters())
        allIds.add (dynamic_cast<juce::RangedAudioParameter*> (raw)->getParameterID());

    for (const auto& e : EffectCatalogue::entries)
    {
        juce::StringArray own;
        // own holds the parameters this entry gives a non-empty random range; every other
        // parameter must hold still.
        for (const auto& parameter : e)
            if (! parameter.random.isEmpty())
                own.add (parameter.spec.id);

        const auto before = valuesOf (p, allIds);
        for (int round = 0; round < 20; ++round)
            p.randomizeFx (e.id, false);
        const auto after = valuesOf (p, allIds);

        for (const auto& id : allIds)
        {
            if (own.contains (id))
            {
                auto* param = p.apvts.getParameter (id);
                // The catalogue's random range is compared in normalised 0-to-1 terms, so the
                // drawn value is converted first.
                const float normalised = param->convertTo0to1 (after.at (id));
                const auto& r = EffectCatalogue::findParameter (id)->random;
                // Stepped parameters may snap up to half a step outside the drawn range.
                const float slack = 0.5f * param->getNormalisableRange().interval
                                    / (param->getNormalisableRange().end - param->getNormalisableRange().start) + 1.0e-4f;
                // For example, a range of 0 to 2000 with an interval of 1 gives a slack of 0.5 /
                // 2000 + 1e-4 = 0.00035.
                EXPECT_GE (normalised, r.low - slack) << id;
                EXPECT_LE (normalised, r.high + slack) << id;
            }
            else
            {
                // Everything outside own must stay exactly equal, including other effects'
                // parameters and power switches.
                EXPECT_EQ (after.at (id), before.at (id)) << e.id << " moved " << id;
            }
        }
    }
}

TEST (Randomize, CardAndRackRandomisationAreSingleUndoSteps)
{
    LUMIVOXAudioProcessor p;
    // The rack is set up before the history is cleared, so only randomisation steps sit on the
    // undo stack.
    ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder ({ "delay", "reverb", "pitch" }, false));
    p.undoManager.clearUndoHistory();
    // The XML copy covers the whole state tree, properties such as the rack order included.
    const auto original = p.apvts.copyState().toXmlString();
    const auto guarded = valuesOf (p, untouchable());

    p.randomizeFx ("delay", true);
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Randomize delay");
    // One undo must bring back the whole state, not just some of the randomised values.
    EXPECT_TRUE (p.getRackManager().undo());
    EXPECT_EQ (p.apvts.copyState().toXmlString(), original);

    p.randomizeRack();
    EXPECT_EQ (p.undoManager.getUndoDescription(), "Randomize rack");
    EXPECT_NE (p.apvts.copyState().toXmlString(), original);
    EXPECT_EQ (valuesOf (p, untouchable()), guarded);
    // Applying the list appended the shaper, and rack randomisation keeps the inserted list and
    // its order.
    EXPECT_EQ (p.getRackManager().getInsertedFxOrder().joinIntoString (","), "delay,reverb,pitch,shaper");
    EXPECT_TRUE (p.getRackManager().undo());
    EXPECT_EQ (p.apvts.copyState().toXmlString(), original) << "one step undoes the whole rack";
    // Nothing is left to undo, so the rack randomisation was a single step.
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST (Randomize, TheShaperAndUnknownIdsChangeNothing)
{
    LUMIVOXAudioProcessor p;
    ASSERT_TRUE (p.getRackManager().applyInsertedFxOrder ({}, false)); // only the shaper stays
    p.undoManager.clearUndoHistory();
    const auto original = p.apvts.copyState().toXmlString();

    p.randomizeFx ("shaper", true);
    p.randomizeFx ("nonsense", true);
    p.randomizeParameter ("noSuchParameter", 0.0f, 1.0f);
    p.randomizeRack();
    // None of these calls may change the state or leave an undo step.
    EXPECT_EQ (p.apvts.copyState().toXmlString(), original);
    EXPECT_FALSE (p.undoManager.canUndo());
}
