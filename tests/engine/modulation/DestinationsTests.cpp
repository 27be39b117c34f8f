/*
 * Checks the modulation destination table against the parameter layer. Each destination's limits
 * from Destination::row must equal fixed literals, and the choice lists of the route parameters
 * from Param::spec must hold exactly the engine's sources and destinations.
 */
#include "engine/modulation/Destinations.h"
#include "engine/modulation/ModulationEngine.h"

#include <gtest/gtest.h>

// The limits each destination had as literals, before they came from the base parameters'
// ranges: the derived ones must be the same, so no modulated setting moves differently.
TEST (Destinations, LimitsAreTheBaseParametersRangesAsTheyWere)
{
    // Pairs each destination index with the minimum and maximum it must keep.
    const struct
    {
        Destination::Index destination;
        float minimum, maximum;
    } before[] = {
        { Destination::off, 0.0f, 0.0f },
        { Destination::drive, 0.0f, 36.0f },
        { Destination::driveMix, 0.0f, 1.0f },
        { Destination::cutoff, 20.0f, 20000.0f },
        { Destination::resonance, 0.1f, 1.2f },
        { Destination::filterMix, 0.0f, 1.0f },
        { Destination::gateDepth, 0.0f, 1.0f },
        { Destination::gateMix, 0.0f, 1.0f },
        { Destination::bits, 2.0f, 16.0f },
        { Destination::downsample, 1.0f, 32.0f },
        { Destination::crushMix, 0.0f, 1.0f },
        { Destination::pitch, -24.0f, 24.0f },
        { Destination::pitchMix, 0.0f, 1.0f },
        { Destination::halfTimeMix, 0.0f, 1.0f },
        { Destination::grainSize, 20.0f, 300.0f },
        { Destination::grainDensity, 1.0f, 24.0f },
        { Destination::grainSpray, 0.0f, 1.0f },
        { Destination::grainPitch, -12.0f, 12.0f },
        { Destination::grainMix, 0.0f, 1.0f },
        { Destination::delayTime, 1.0f, 1500.0f },
        { Destination::delayFeedback, 0.0f, 0.95f },
        { Destination::delayMix, 0.0f, 1.0f },
        { Destination::reverbSize, 0.0f, 1.0f },
        { Destination::reverbMix, 0.0f, 1.0f },
        { Destination::width, 0.0f, 2.0f },
        { Destination::widthMix, 0.0f, 1.0f },
        { Destination::shaperDepth, 0.0f, 1.0f },
        { Destination::shaperMix, 0.0f, 1.0f },
        { Destination::stutterMix, 0.0f, 1.0f },
        { Destination::reverseMix, 0.0f, 1.0f },
        { Destination::tapeStopMix, 0.0f, 1.0f },
        { Destination::formantShift, -12.0f, 12.0f },
        { Destination::chorusDepth, 0.0f, 1.0f },
        { Destination::chorusMix, 0.0f, 1.0f },
    };
    // One entry per destination, so a destination added without its limits here fails at once.
    ASSERT_EQ ((int) std::size (before), Destination::count);
    for (const auto& b : before)
    {
        // Exact equality rather than a tolerance, since any drift in a limit would change how far
        // a modulated setting can move.
        EXPECT_EQ (Destination::row (b.destination).minimum, b.minimum) << Param::destinationNames[b.destination];
        EXPECT_EQ (Destination::row (b.destination).maximum, b.maximum) << Param::destinationNames[b.destination];
    }
}

TEST (Destinations, TheListsAreTheParameterChoices)
{
    // The route parameters offer exactly the engine's sources and destinations.
    const auto& source = Param::spec (Param::modSourceIndex[0]);
    const auto& destination = Param::spec (Param::modDestinationIndex[0]);
    // The choice counts must equal the engine's source count and the destination count.
    EXPECT_EQ (source.numChoices, Param::numSources);
    EXPECT_EQ (destination.numChoices, Destination::count);
    // Spot-checks that the choice text is indexed by the same enum values the engine uses.
    EXPECT_STREQ (destination.choices[Destination::cutoff], "FILTER CUTOFF");
    EXPECT_STREQ (destination.choices[Destination::chorusMix], "CHORUS MIX");
    EXPECT_STREQ (source.choices[ModulationEngine::chaos], "CHAOS");
}
