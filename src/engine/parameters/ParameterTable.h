#pragma once

#include <array>
#include <iterator>
#include <juce_core/juce_core.h>

// LUMIVOX's 137 host parameters, in host registration order; each effect's own are described
// in its descriptor (EffectCatalogue), the others in ParameterTable.cpp.
namespace Param
{
enum Index : int
{
    input, output, masterMix,
    driveOn, drive, driveMix, driveType,
    filterOn, cutoff, resonance, filterType, filterMix,
    shaperOn, shaperRate, shaperDepth, shaperMix,
    shaperPoint0, shaperPoint1, shaperPoint2, shaperPoint3, shaperPoint4, shaperPoint5, shaperPoint6, shaperPoint7,
    shaperPoint8, shaperPoint9, shaperPoint10, shaperPoint11, shaperPoint12, shaperPoint13, shaperPoint14, shaperPoint15,
    gateOn, gateRate, gateDepth, gateMix,
    crushOn, bits, downsample, crushMix,
    delayOn, delayMs, feedback, delayMix,
    widthOn, width, widthMix,
    pitchOn, pitchSemitones, pitchCents, pitchMix,
    halfTimeOn, halfTimeRate, halfTimeSmooth, halfTimeMix,
    granularOn, grainSize, grainDensity, grainSpray, grainPitch, grainFreeze, grainMix,
    reverbOn, reverbSize, reverbDamping, reverbWidth, reverbFreeze, reverbMix,
    stutterOn, stutterRate, stutterLength, stutterProbability, stutterMix,
    reverseOn, reverseRate, reverseCrossfade, reverseMix,
    tapeStopOn, tapeStopTime, tapeStopCurve, tapeStopMix,
    formantOn, formantShift, formantTone, formantMix,
    chorusOn, chorusMode, chorusRate, chorusDepth, chorusFeedback, chorusMix,
    driveQuality,
    lfoRate, lfoDepth, lfoTarget, lfo2Rate, lfo2Depth,
    envAttack, envRelease, sampleHoldRate, sampleHoldSmooth,
    modSource0, modDestination0, modDepth0,
    modSource1, modDestination1, modDepth1,
    modSource2, modDestination2, modDepth2,
    modSource3, modDestination3, modDepth3,
    modSource4, modDestination4, modDepth4,
    modSource5, modDestination5, modDepth5,
    modSource6, modDestination6, modDepth6,
    modSource7, modDestination7, modDepth7,
    macroSparkle, macroGlitch, macroCrush, macroChaos,
    modEnabled1, modEnabled2, modEnabled3, modEnabled4, modEnabled5, modEnabled6, modEnabled7, modEnabled8,
    count
};

enum class Kind { floating, boolean, choice };

// The editor's text after a value.
namespace Unit
{
constexpr const char* none = "";
constexpr const char* hertz = " Hz";
constexpr const char* decibels = " dB";
constexpr const char* semitones = " st";
constexpr const char* cents = " ct";
constexpr const char* milliseconds = " ms";
constexpr const char* percent = " %";
} // namespace Unit

struct Spec
{
    Index index;
    const char* id;
    const char* name;
    Kind kind;
    float minimum, maximum, interval, defaultValue; // choices: 0, items - 1, 1, default index
    const char* const* choices;                     // null unless kind == choice
    int numChoices;
    const char* unit;                               // as the editor shows it
    int decimals;                                   // shown for a value that is not whole; with 1, a whole value shows none
    float moduleDivisor = 1.0f;                     // its module takes the value divided by this
};

template <size_t N>
constexpr Spec choice (Index i, const char* id, const char* name, const char* const (&items)[N], int defaultIndex)
{
    return { i, id, name, Kind::choice, 0.0f, float (N - 1), 1.0f, float (defaultIndex), items, int (N), Unit::none, 0 };
}

constexpr Spec real (Index i, const char* id, const char* name, float lo, float hi, float step, float def,
                     const char* unit = Unit::none, int decimals = 1)
{
    return { i, id, name, Kind::floating, lo, hi, step, def, nullptr, 0, unit, decimals };
}

// A value its module takes as a fraction: a percentage (or a bare number of hundredths) over 100.
constexpr Spec asFraction (Spec s)
{
    s.moduleDivisor = 100.0f;
    return s;
}

constexpr Spec toggle (Index i, const char* id, const char* name, bool def)
{
    return { i, id, name, Kind::boolean, 0.0f, 1.0f, 1.0f, def ? 1.0f : 0.0f, nullptr, 0, Unit::none, 0 };
}

constexpr int numShaperPoints = 16;
constexpr int numRoutes = 8;

// The modulation matrix's sources and destinations, each listed once: the name the engine knows
// it by (ModulationEngine::Source, Destination::Index) and its text in the route's choice list,
// in list order. Stored states hold the positions, so entries are only ever added at the end.
#define LUMIVOX_MOD_SOURCES(X)                                                                             \
    X (sourceOff, "OFF") X (lfo1, "LFO 1") X (lfo2, "LFO 2") X (envelopeSource, "ENVELOPE") X (sampleHold, "S&H") \
    X (shaperSource, "SHAPER") X (sparkle, "SPARKLE") X (glitch, "GLITCH") X (crush, "CRUSH") X (chaos, "CHAOS")

#define LUMIVOX_MOD_DESTINATIONS(X)                                                                        \
    X (off, "OFF") X (drive, "DRIVE") X (driveMix, "DRIVE MIX") X (cutoff, "FILTER CUTOFF")                 \
    X (resonance, "FILTER RESO") X (filterMix, "FILTER MIX") X (gateDepth, "GATE DEPTH") X (gateMix, "GATE MIX") \
    X (bits, "BITS") X (downsample, "DOWNSAMPLE") X (crushMix, "CRUSH MIX") X (pitch, "PITCH")              \
    X (pitchMix, "PITCH MIX") X (halfTimeMix, "HALFTIME MIX") X (grainSize, "GRAIN SIZE")                   \
    X (grainDensity, "GRAIN DENSITY") X (grainSpray, "GRAIN SPRAY") X (grainPitch, "GRAIN PITCH")           \
    X (grainMix, "GRAIN MIX") X (delayTime, "DELAY TIME") X (delayFeedback, "DELAY FEEDBACK")               \
    X (delayMix, "DELAY MIX") X (reverbSize, "REVERB SIZE") X (reverbMix, "REVERB MIX") X (width, "WIDTH")  \
    X (widthMix, "WIDTH MIX") X (shaperDepth, "SHAPER DEPTH") X (shaperMix, "SHAPER MIX")                   \
    X (stutterMix, "STUTTER MIX") X (reverseMix, "REVERSE MIX") X (tapeStopMix, "TAPE STOP MIX")            \
    X (formantShift, "FORMANT SHIFT") X (chorusDepth, "CHORUS DEPTH") X (chorusMix, "CHORUS MIX")

#define LUMIVOX_MOD_LIST_TEXT(name, text) text,
#define LUMIVOX_MOD_LIST_NAME(name, text) name,

// Choice texts of the modulation source and destination lists.
inline constexpr const char* sourceNames[] = { LUMIVOX_MOD_SOURCES (LUMIVOX_MOD_LIST_TEXT) };
inline constexpr const char* destinationNames[] = { LUMIVOX_MOD_DESTINATIONS (LUMIVOX_MOD_LIST_TEXT) };
constexpr int numSources = (int) std::size (sourceNames);
constexpr int numDestinations = (int) std::size (destinationNames);

const std::array<Spec, count>& all() noexcept;
const Spec& spec (Index) noexcept;
inline const char* id (Index i) noexcept { return spec (i).id; }

// The index of a parameter ID (exact, case-sensitive), or -1.
int indexOf (const juce::String& parameterId) noexcept;

// Indexed families, in index order.
extern const char* const shaperPoints[numShaperPoints];
extern const char* const modSources[numRoutes];
extern const char* const modDestinations[numRoutes];
extern const char* const modDepths[numRoutes];
extern const char* const modEnabled[numRoutes];

// Enum indices of the same families, for the audio thread's cache reads.
extern const Index shaperPointIndex[numShaperPoints];
extern const Index modSourceIndex[numRoutes];
extern const Index modDestinationIndex[numRoutes];
extern const Index modDepthIndex[numRoutes];
extern const Index modEnabledIndex[numRoutes];
} // namespace Param
