/*
 * Describes every effect of the rack in one compile-time table. Each entry holds its parameters
 * (built by the Rows helpers), its editor card, chip and browser button, its two rack places, and
 * optionally a tail function. describe() takes a hand-over function and deduces the module class
 * from its signature. That one entry then yields both the factory that makes the module and the
 * adapter that copies settings into it, using effective values indexed by destination or plain
 * parameter values. Static checks tie the shaper and formant indices to their ids and prove each
 * kind of place is a permutation. orderWord, idsInOrder and the lookups all read this same table.
 */
#pragma once

#include "engine/EffectDescriptor.h"
#include "modules/effects/ChorusModule.h"
#include "modules/effects/CrusherModule.h"
#include "modules/effects/DelayModule.h"
#include "modules/effects/DriveModule.h"
#include "modules/effects/FilterModule.h"
#include "modules/effects/FormantModule.h"
#include "modules/effects/GateModule.h"
#include "modules/effects/GranularModule.h"
#include "modules/effects/HalfTimeModule.h"
#include "modules/dsp/NoteValues.h"
#include "modules/effects/PitchModule.h"
#include "modules/effects/ReverbModule.h"
#include "modules/effects/ReverseModule.h"
#include "modules/effects/ShaperModule.h"
#include "modules/effects/StutterModule.h"
#include "modules/effects/TapeStopModule.h"
#include "modules/effects/WidthModule.h"

#include <cmath>
#include <iterator>

// The sixteen effects by module index (the rack's member order), each described once.
namespace EffectCatalogue
{
// Tails::reverb and Tails::granular report this when their freeze toggle is on.
constexpr double endlessTailSeconds = 3600.0; // a frozen sound rings for as long as it stays frozen

namespace Texts
{
// Option names for the drive type choice. driveTypeCards holds the card labels for the same
// options in the same order.
inline constexpr const char* driveTypes[] = { "Soft", "Hard", "Tube", "Fold" };
inline constexpr const char* driveTypeCards[] = { "SOFT", "HARD", "TUBE", "FOLD" };
// Option names for the drive quality choice, whose default index 1 is the middle one.
inline constexpr const char* driveQualities[] = { "ECO 1X", "HQ 2X", "ULTRA 4X" };
inline constexpr const char* filterTypes[] = { "LP", "HP", "BP" };
// Card labels matching filterTypes index for index.
inline constexpr const char* filterTypeCards[] = { "LOW PASS", "HIGH PASS", "BAND PASS" };
// Index 1 is the flanger; the chorus hand-over treats any mode value above 0 as flanger on.
inline constexpr const char* chorusModes[] = { "CHORUS", "FLANGER" };
} // namespace Texts

namespace Rows
{
using namespace Param;
using U = EffectParameter;
namespace T = Texts;
constexpr auto pct = Unit::percent;

// A toggle with no caption or random range, off unless on is given. Every effect's row list starts
// with one of these.
constexpr U power (Index i, const char* id, const char* name, bool on = false) { return { toggle (i, id, name, on) }; }

// A knob from 0 (or lo) to 100 %, a fraction to its module.
constexpr U percent (Index i, const char* id, const char* name, float def, const char* caption, RandomRange r, float lo = 0.0f)
{
    // The range runs from lo to 100 in 0.1 steps with the percent unit. Only stutterLength passes
    // a lo, which is 10.
    return { asFraction (real (i, id, name, lo, 100.0f, 0.1f, def, pct)), caption, r };
}

constexpr U mix (Index i, const char* id, const char* name, float def, RandomRange r)
{
    // Every effect's mix row goes through here, so all of them share the MIX caption and the 0 to
    // 100 % range.
    return percent (i, id, name, def, "MIX", r);
}

// Param::drive is qualified because, inside its own initializer, the plain name drive already
// means this array. The width rows do the same for Param::width.
inline constexpr U drive[] = {
    power (driveOn, "driveOn", "Drive On", true),
    { real (Param::drive, "drive", "Drive", 0.0f, 36.0f, 0.1f, 8.0f, Unit::decibels), "DRIVE", { 0.08f, 0.82f } },
    mix (driveMix, "driveMix", "Drive Mix", 100.0f, { 0.25f, 1.0f }),
    { choice (driveType, "driveType", "Drive Type", T::driveTypes, 0), "TYPE", { 0.0f, 1.0f }, T::driveTypeCards },
    { choice (driveQuality, "driveQuality", "Drive Quality", T::driveQualities, 1), "QUALITY" },
};

inline constexpr U filter[] = {
    power (filterOn, "filterOn", "Filter On", true),
    { real (cutoff, "cutoff", "Cutoff", 20.0f, 20000.0f, 1.0f, 12000.0f, Unit::hertz), "CUTOFF", { 0.12f, 0.94f } },
    { real (resonance, "resonance", "Resonance", 0.1f, 1.2f, 0.001f, 0.707f, Unit::none, 3), "RESO", { 0.05f, 0.82f } },
    { choice (filterType, "filterType", "Filter Type", T::filterTypes, 0), "TYPE", { 0.0f, 1.0f }, T::filterTypeCards },
    mix (filterMix, "filterMix", "Filter Mix", 100.0f, { 0.35f, 1.0f }),
};

// Builds one curve point. n gives the zero-based id (shaperPoint0) and k the one-based display
// name (Shaper Point 1). Each point runs from 0 to 1 in 0.001 steps and has no caption.
#define LUMIVOX_SHAPER_POINT(n, k, def) \
    { real (shaperPoint##n, "shaperPoint" #n, "Shaper Point " #k, 0.0f, 1.0f, 0.001f, def) }

// The shaper's card is the editor's own, around the curve; its points have no control of their own.
inline constexpr U shaper[] = {
    power (shaperOn, "shaperOn", "Shaper On"),
    { choice (shaperRate, "shaperRate", "Shaper Rate", NoteValues::shaperRates, 2), "SYNC" },
    percent (shaperDepth, "shaperDepth", "Shaper Depth", 100.0f, "DEPTH", {}),
    mix (shaperMix, "shaperMix", "Shaper Mix", 100.0f, {}),
    LUMIVOX_SHAPER_POINT (0, 1, 0.0f),  LUMIVOX_SHAPER_POINT (1, 2, 0.05f), LUMIVOX_SHAPER_POINT (2, 3, 0.14f),
    LUMIVOX_SHAPER_POINT (3, 4, 0.28f), LUMIVOX_SHAPER_POINT (4, 5, 0.48f), LUMIVOX_SHAPER_POINT (5, 6, 0.7f),
    LUMIVOX_SHAPER_POINT (6, 7, 0.88f), LUMIVOX_SHAPER_POINT (7, 8, 1.0f),  LUMIVOX_SHAPER_POINT (8, 9, 1.0f),
    LUMIVOX_SHAPER_POINT (9, 10, 1.0f), LUMIVOX_SHAPER_POINT (10, 11, 1.0f), LUMIVOX_SHAPER_POINT (11, 12, 1.0f),
    LUMIVOX_SHAPER_POINT (12, 13, 1.0f), LUMIVOX_SHAPER_POINT (13, 14, 1.0f), LUMIVOX_SHAPER_POINT (14, 15, 1.0f),
    LUMIVOX_SHAPER_POINT (15, 16, 1.0f),
};

#undef LUMIVOX_SHAPER_POINT

// Depth and mix both have destination rows; the rate is a choice from NoteValues::gateRates with
// default index 2.
inline constexpr U gate[] = {
    power (gateOn, "gateOn", "Gate On"),
    { choice (gateRate, "gateRate", "Gate Rate", NoteValues::gateRates, 2), "RATE", { 0.0f, 1.0f } },
    percent (gateDepth, "gateDepth", "Gate Depth", 100.0f, "DEPTH", { 0.45f, 1.0f }),
    mix (gateMix, "gateMix", "Gate Mix", 100.0f, { 0.45f, 1.0f }),
};

// Bits and downsample step by whole numbers; the crusher hand-over truncates their effective
// values to int.
inline constexpr U crusher[] = {
    power (crushOn, "crushOn", "Crusher On"),
    { real (bits, "bits", "Bits", 2.0f, 16.0f, 1.0f, 12.0f), "BITS", { 0.05f, 0.82f } },
    { real (downsample, "downsample", "Downsample", 1.0f, 32.0f, 1.0f, 1.0f), "DOWNSAMPLE", { 0.0f, 0.7f } },
    mix (crushMix, "crushMix", "Crusher Mix", 100.0f, { 0.2f, 0.85f }),
};

// Feedback runs from 0 to 95. Tails::delay divides it by the spec's moduleDivisor to get the gain
// per echo.
inline constexpr U delay[] = {
    power (delayOn, "delayOn", "Delay On"),
    { real (delayMs, "delayMs", "Delay", 1.0f, 1500.0f, 1.0f, 250.0f, Unit::milliseconds), "TIME MS", { 0.02f, 0.72f } },
    { asFraction (real (feedback, "feedback", "Feedback", 0.0f, 95.0f, 0.1f, 30.0f)), "FEEDBACK", { 0.05f, 0.72f } },
    mix (delayMix, "delayMix", "Delay Mix", 25.0f, { 0.12f, 0.72f }),
};

inline constexpr U width[] = {
    power (widthOn, "widthOn", "Width On"),
    { asFraction (real (Param::width, "width", "Width", 0.0f, 200.0f, 0.1f, 100.0f, pct)), "WIDTH", { 0.25f, 1.0f } },
    mix (widthMix, "widthMix", "Width Mix", 100.0f, { 0.45f, 1.0f }),
};

inline constexpr U pitch[] = {
    power (pitchOn, "pitchOn", "Pitch On"),
    { real (pitchSemitones, "pitchSemitones", "Pitch Semitones", -24.0f, 24.0f, 1.0f, 0.0f, Unit::semitones),
      "SEMITONES", { 0.25f, 0.75f } },
    { real (pitchCents, "pitchCents", "Pitch Cents", -100.0f, 100.0f, 1.0f, 0.0f, Unit::cents), "CENTS", { 0.35f, 0.65f } },
    mix (pitchMix, "pitchMix", "Pitch Mix", 100.0f, { 0.45f, 1.0f }),
};

// Only the mix has a destination row, so the hand-over reads smooth plain.
inline constexpr U halftime[] = {
    power (halfTimeOn, "halfTimeOn", "HalfTime On"),
    { choice (halfTimeRate, "halfTimeRate", "HalfTime Rate", NoteValues::halfTimeRates, 0), "RATE", { 0.0f, 1.0f } },
    percent (halfTimeSmooth, "halfTimeSmooth", "HalfTime Smooth", 35.0f, "SMOOTH", { 0.15f, 0.85f }),
    mix (halfTimeMix, "halfTimeMix", "HalfTime Mix", 100.0f, { 0.45f, 1.0f }),
};

// Size, density, spray, pitch and mix all have destination rows. The freeze toggle also decides
// the tail reported by Tails::granular.
inline constexpr U granular[] = {
    power (granularOn, "granularOn", "Granular On"),
    { real (grainSize, "grainSize", "Grain Size", 20.0f, 300.0f, 1.0f, 90.0f, Unit::milliseconds), "SIZE", { 0.08f, 0.85f } },
    { real (grainDensity, "grainDensity", "Grain Density", 1.0f, 24.0f, 0.1f, 8.0f), "DENSITY", { 0.05f, 0.8f } },
    percent (grainSpray, "grainSpray", "Grain Spray", 30.0f, "SPRAY", { 0.12f, 0.95f }),
    { real (grainPitch, "grainPitch", "Grain Pitch", -12.0f, 12.0f, 1.0f, 0.0f, Unit::semitones), "PITCH", { 0.2f, 0.8f } },
    { toggle (grainFreeze, "grainFreeze", "Grain Freeze", false), "FREEZE" },
    mix (grainMix, "grainMix", "Grain Mix", 50.0f, { 0.3f, 0.85f }),
};

// The freeze toggle also decides the tail reported by Tails::reverb.
inline constexpr U reverb[] = {
    power (reverbOn, "reverbOn", "Reverb On"),
    percent (reverbSize, "reverbSize", "Reverb Size", 55.0f, "SIZE", { 0.15f, 0.92f }),
    percent (reverbDamping, "reverbDamping", "Reverb Damping", 45.0f, "DAMP", { 0.1f, 0.9f }),
    percent (reverbWidth, "reverbWidth", "Reverb Width", 100.0f, "WIDTH", { 0.4f, 1.0f }),
    { toggle (reverbFreeze, "reverbFreeze", "Reverb Freeze", false), "FREEZE" },
    mix (reverbMix, "reverbMix", "Reverb Mix", 24.0f, { 0.1f, 0.62f }),
};

inline constexpr U stutter[] = {
    power (stutterOn, "stutterOn", "Stutter On"),
    { choice (stutterRate, "stutterRate", "Stutter Rate", NoteValues::stutterRates, 3), "RATE", { 0.0f, 1.0f } },
    percent (stutterLength, "stutterLength", "Stutter Length", 72.0f, "LENGTH", { 0.18f, 0.92f }, 10.0f),
    percent (stutterProbability, "stutterProbability", "Stutter Probability", 100.0f, "CHANCE", { 0.45f, 1.0f }),
    mix (stutterMix, "stutterMix", "Stutter Mix", 100.0f, { 0.5f, 1.0f }),
};

// The rate and crossfade have no destination row; only the mix is moved.
inline constexpr U reverse[] = {
    power (reverseOn, "reverseOn", "Reverse On"),
    { choice (reverseRate, "reverseRate", "Reverse Rate", NoteValues::reverseRates, 2), "RATE", { 0.0f, 1.0f } },
    percent (reverseCrossfade, "reverseCrossfade", "Reverse Crossfade", 22.0f, "XFADE", { 0.05f, 0.65f }),
    mix (reverseMix, "reverseMix", "Reverse Mix", 100.0f, { 0.5f, 1.0f }),
};

// The time and curve are read plain by the hand-over; only the mix has a destination row.
inline constexpr U tapestop[] = {
    power (tapeStopOn, "tapeStopOn", "Tape Stop On"),
    { real (tapeStopTime, "tapeStopTime", "Tape Stop Time", 80.0f, 2000.0f, 1.0f, 650.0f, Unit::milliseconds), "TIME MS",
      { 0.05f, 0.8f } },
    { real (tapeStopCurve, "tapeStopCurve", "Tape Stop Curve", 0.2f, 4.0f, 0.01f, 1.6f), "CURVE", { 0.15f, 0.85f } },
    mix (tapeStopMix, "tapeStopMix", "Tape Stop Mix", 100.0f, { 0.55f, 1.0f }),
};

// Shift, in 0.05 semitone steps from -12 to 12, is the only formant setting with a destination
// row.
inline constexpr U formant[] = {
    power (formantOn, "formantOn", "Formant On"),
    { real (formantShift, "formantShift", "Formant Shift", -12.0f, 12.0f, 0.05f, 0.0f, Unit::semitones, 2), "SHIFT",
      { 0.18f, 0.82f } },
    percent (formantTone, "formantTone", "Formant Tone", 50.0f, "TONE", { 0.15f, 0.9f }),
    mix (formantMix, "formantMix", "Formant Mix", 100.0f, { 0.45f, 1.0f }),
};

// Feedback runs from -80 to 80 %, the one percent row here that goes below zero.
inline constexpr U chorus[] = {
    power (chorusOn, "chorusOn", "Chorus On"),
    { choice (chorusMode, "chorusMode", "Chorus Mode", T::chorusModes, 0), "MODE" },
    { real (chorusRate, "chorusRate", "Chorus Rate", 0.05f, 8.0f, 0.01f, 0.7f, Unit::hertz), "RATE", { 0.02f, 0.65f } },
    percent (chorusDepth, "chorusDepth", "Chorus Depth", 38.0f, "DEPTH", { 0.15f, 0.85f }),
    { asFraction (real (chorusFeedback, "chorusFeedback", "Chorus Feedback", -80.0f, 80.0f, 0.1f, 10.0f, pct)),
      "FEEDBACK", { 0.25f, 0.75f } },
    mix (chorusMix, "chorusMix", "Chorus Mix", 35.0f, { 0.25f, 0.75f }),
};
} // namespace Rows

namespace Tails
{
// Until an echo has fallen by 80 dB.
inline double delay (const ParameterCache& cache)
{
    // The gain per echo, clamped so that log(fb) stays finite and negative. At a feedback of 0 the
    // log would otherwise be of zero.
    const double fb = juce::jlimit (0.001, 0.95, (double) cache.get (Param::feedback) / Param::spec (Param::feedback).moduleDivisor);
    // Each echo is fb times the last, so falling to 0.0001 (-80 dB) takes ln(0.0001) / ln(fb)
    // repeats of delayMs each. fb 0.3 at 250 ms gives 7.65 repeats, about 1.9 s. At the 0.001
    // floor it gives a third of one repeat.
    return ((double) cache.get (Param::delayMs) / 1000.0) * std::log (0.0001) / std::log (fb);
}

// Unfrozen, the reverb reports no tail from here; frozen, it reports endlessTailSeconds.
inline double reverb (const ParameterCache& cache) { return cache.isOn (Param::reverbFreeze) ? endlessTailSeconds : 0.0; }
inline double granular (const ParameterCache& cache) { return cache.isOn (Param::grainFreeze) ? endlessTailSeconds : 0.0; }
} // namespace Tails

// describe() instantiates this once per module class and stores it as the entry's factory.
template <typename Module>
std::unique_ptr<EffectModule> makeModule()
{
    return std::make_unique<Module>();
}

// Adapts a typed hand-over to the EffectModule& the rack holds. The static_cast requires module to
// be the object made by the same entry's factory.
template <typename Module, void (*handOver) (Module&, const SettingsInputs&) noexcept>
void handOverTo (EffectModule& module, const SettingsInputs& in) noexcept
{
    handOver (static_cast<Module&> (module), in);
}

// The module class a hand-over takes.
template <typename>
struct ModuleOf;
// Matches only a pointer to a noexcept function taking (Module&, const SettingsInputs&). A
// hand-over of any other shape therefore has no type here and fails to compile in describe().
template <typename Module>
struct ModuleOf<void (*) (Module&, const SettingsInputs&) noexcept>
{
    using type = Module;
};

// An effect, from its hand-over (which names its module's class) and everything else the rack,
// the host and the editor know of it.
template <auto handOver, size_t N>
constexpr EffectDescriptor describe (const char* id, const char* title, Param::Index power, Param::Index mix,
                                     const EffectParameter (&parameters)[N], CardLayoutEntry card, ChipEntry chip,
                                     BrowserEntry browser, RackPlaces places,
                                     double (*tail) (const ParameterCache&) = nullptr)
{
    using Module = typename ModuleOf<decltype (handOver)>::type;
    // N is deduced from the parameter array, so the count never has to be written. The flag after
    // mix is true when the browser entry has a name; the shaper passes an empty one, so its flag
    // is false.
    return { id, title, power, mix, browser.name != nullptr, parameters, int (N), card, chip, browser, places,
             makeModule<Module>, handOverTo<Module, handOver>, tail };
}

// Each effect's settings, as its module takes them: the module's class is named here once.
namespace HandOvers
{
using D = Destination::Index;

// Each hand-over copies settings into its module's fields. Destinations come from in.effective;
// choices, toggles and settings without a destination row come from the cache or plain().
inline void drive (DriveModule& drive, const SettingsInputs& in) noexcept
{
    drive.driveDb = in.effective[D::drive];
    drive.mix = in.effective[D::driveMix];
    drive.shape = in.cache.choice (Param::driveType);
    drive.quality = in.cache.choice (Param::driveQuality);
}

inline void filter (FilterModule& filter, const SettingsInputs& in) noexcept
{
    filter.cutoffHz = in.effective[D::cutoff];
    filter.resonance = in.effective[D::resonance];
    filter.mix = in.effective[D::filterMix];
    filter.type = in.cache.choice (Param::filterType);
}

inline void shaper (ShaperModule& shaper, const SettingsInputs& in) noexcept
{
    shaper.rateIndex = in.cache.choice (Param::shaperRate);
    shaper.depth = in.effective[D::shaperDepth];
    shaper.mix = in.effective[D::shaperMix];
    // The curve points arrive already gathered in the inputs, not read parameter by parameter.
    shaper.points = in.shaperPoints;
}

inline void gate (GateModule& gate, const SettingsInputs& in) noexcept
{
    gate.rateIndex = in.cache.choice (Param::gateRate);
    gate.depth = in.effective[D::gateDepth];
    gate.mix = in.effective[D::gateMix];
}

inline void crusher (CrusherModule& crusher, const SettingsInputs& in) noexcept
{
    // The casts truncate toward zero, so an effective 7.9 bits becomes 7.
    crusher.bits = (int) in.effective[D::bits];
    crusher.holdSamples = (int) in.effective[D::downsample];
    crusher.mix = in.effective[D::crushMix];
}

inline void delay (DelayModule& delay, const SettingsInputs& in) noexcept
{
    delay.timeMs = in.effective[D::delayTime];
    delay.feedback = in.effective[D::delayFeedback];
    delay.mix = in.effective[D::delayMix];
}

inline void width (WidthModule& width, const SettingsInputs& in) noexcept
{
    width.width = in.effective[D::width];
    width.mix = in.effective[D::widthMix];
}

inline void pitch (PitchModule& pitch, const SettingsInputs& in) noexcept
{
    pitch.semitones = in.effective[D::pitch];
    pitch.mix = in.effective[D::pitchMix];
    // Cents have no destination row, so the plain parameter value is used.
    pitch.cents = in.plain (Param::pitchCents);
}

inline void halftime (HalfTimeModule& halftime, const SettingsInputs& in) noexcept
{
    halftime.rateIndex = in.cache.choice (Param::halfTimeRate);
    halftime.smooth = in.plain (Param::halfTimeSmooth);
    halftime.mix = in.effective[D::halfTimeMix];
}

inline void granular (GranularModule& granular, const SettingsInputs& in) noexcept
{
    granular.sizeMs = in.effective[D::grainSize];
    granular.density = in.effective[D::grainDensity];
    granular.spray = in.effective[D::grainSpray];
    granular.semitones = in.effective[D::grainPitch];
    granular.mix = in.effective[D::grainMix];
    granular.freeze = in.cache.isOn (Param::grainFreeze);
}

inline void reverb (ReverbModule& reverb, const SettingsInputs& in) noexcept
{
    reverb.size = in.effective[D::reverbSize];
    reverb.mix = in.effective[D::reverbMix];
    reverb.damping = in.plain (Param::reverbDamping);
    reverb.width = in.plain (Param::reverbWidth);
    reverb.freeze = in.cache.isOn (Param::reverbFreeze);
}

inline void stutter (StutterModule& stutter, const SettingsInputs& in) noexcept
{
    stutter.rateIndex = in.cache.choice (Param::stutterRate);
    stutter.length = in.plain (Param::stutterLength);
    stutter.probability = in.plain (Param::stutterProbability);
    stutter.mix = in.effective[D::stutterMix];
}

inline void reverse (ReverseModule& reverse, const SettingsInputs& in) noexcept
{
    reverse.rateIndex = in.cache.choice (Param::reverseRate);
    reverse.crossfade = in.plain (Param::reverseCrossfade);
    reverse.mix = in.effective[D::reverseMix];
}

inline void tapestop (TapeStopModule& tapestop, const SettingsInputs& in) noexcept
{
    tapestop.timeMs = in.plain (Param::tapeStopTime);
    tapestop.curve = in.plain (Param::tapeStopCurve);
    tapestop.mix = in.effective[D::tapeStopMix];
}

inline void formant (FormantModule& formant, const SettingsInputs& in) noexcept
{
    formant.shift = in.effective[D::formantShift];
    formant.tone = in.plain (Param::formantTone);
    // formantMix has no destination row, so unlike the other mixes it is read plain. inserted
    // comes from the inputs, not from a parameter.
    formant.mix = in.plain (Param::formantMix);
    formant.inserted = in.inserted;
}

inline void chorus (ChorusModule& chorus, const SettingsInputs& in) noexcept
{
    // Any mode value above 0 selects the flanger; the choice lists only the two modes.
    chorus.flanger = (int) in.cache.get (Param::chorusMode) > 0;
    chorus.rateHz = in.plain (Param::chorusRate);
    chorus.depth = in.effective[D::chorusDepth];
    chorus.mix = in.effective[D::chorusMix];
    chorus.feedback = in.plain (Param::chorusFeedback);
}
} // namespace HandOvers

using A = CardAccent;
using G = EffectGroup;

// <settings hand-over> id, card title, power, mix; parameters, card, chip, browser button, rack
// places, tail.
inline constexpr EffectDescriptor entries[] = {
    describe<HandOvers::drive> ("drive", "DRIVE", Param::driveOn, Param::driveMix,
              Rows::drive, { 248, 12, 26, A::pink }, { "DRIVE", A::pink }, { "Drive", G::color, 0 },
              { 0, 0 }),
    describe<HandOvers::filter> ("filter", "FILTER", Param::filterOn, Param::filterMix,
              Rows::filter, { 242, 8, 20, A::cyan }, { "FILTER", A::cyan }, { "Filter", G::utility, 1 },
              { 1, 1 }),
    describe<HandOvers::shaper> ("shaper", "SHAPER", Param::shaperOn, Param::shaperMix,
              Rows::shaper, {}, { "SHAPER", A::pink }, {},
              { 2, 2 }),
    describe<HandOvers::gate> ("gate", "GATE", Param::gateOn, Param::gateMix,
              Rows::gate, { 218, 12, 26, A::lime }, { "GATE", A::lime }, { "Gate", G::glitch, 2 },
              { 3, 3 }),
    describe<HandOvers::crusher> ("crusher", "CRUSHER", Param::crushOn, Param::crushMix,
              Rows::crusher, { 234, 8, 20, A::pink }, { "CRUSH", A::pink }, { "Crusher", G::color, 1 },
              { 4, 4 }),
    describe<HandOvers::delay> ("delay", "DELAY", Param::delayOn, Param::delayMix,
              Rows::delay, { 236, 8, 20, A::cyan }, { "DELAY", A::cyan }, { "Delay", G::time, 0 },
              { 13, 14 }, Tails::delay),
    describe<HandOvers::width> ("width", "WIDTH", Param::widthOn, Param::widthMix,
              Rows::width, { 218, 12, 26, A::violet }, { "WIDTH", A::violet }, { "Width", G::utility, 0 },
              { 15, 15 }),
    describe<HandOvers::pitch> ("pitch", "PITCH", Param::pitchOn, Param::pitchMix,
              Rows::pitch, { 252, 8, 20, A::violet }, { "PITCH", A::violet }, { "Pitch", G::modulation, 1 },
              { 5, 5 }),
    describe<HandOvers::halftime> ("halftime", "HALFTIME", Param::halfTimeOn, Param::halfTimeMix,
              Rows::halftime, { 218, 12, 26, A::violet }, { "HALF", A::violet }, { "HalfTime", G::time, 2 },
              { 7, 6 }),
    describe<HandOvers::granular> ("granular", "GRANULAR", Param::granularOn, Param::grainMix,
              Rows::granular, { 430, 6, 20, A::pink }, { "GRAIN", A::lime }, { "Granular", G::glitch, 1 },
              { 11, 7 }, Tails::granular),
    describe<HandOvers::reverb> ("reverb", "REVERB", Param::reverbOn, Param::reverbMix,
              Rows::reverb, { 350, 7, 20, A::cyan }, { "VERB", A::cyan }, { "Reverb", G::time, 1 },
              { 14, 8 }, Tails::reverb),
    describe<HandOvers::stutter> ("stutter", "STUTTER", Param::stutterOn, Param::stutterMix,
              Rows::stutter, { 266, 7, 18, A::pink }, { "STUTTER", A::pink }, { "Stutter", G::glitch, 0 },
              { 8, 9 }),
    describe<HandOvers::reverse> ("reverse", "REVERSE", Param::reverseOn, Param::reverseMix,
              Rows::reverse, { 236, 11, 24, A::violet }, { "REVERSE", A::pink }, { "Reverse", G::time, 4 },
              { 9, 10 }),
    describe<HandOvers::tapestop> ("tapestop", "TAPE STOP", Param::tapeStopOn, Param::tapeStopMix,
              Rows::tapestop, { 250, 8, 20, A::violet }, { "TAPESTOP", A::pink }, { "Tape Stop", G::time, 3 },
              { 10, 11 }),
    describe<HandOvers::formant> ("formant", "FORMANT", Param::formantOn, Param::formantMix,
              Rows::formant, { 248, 8, 20, A::lime }, { "FORMANT", A::pink }, { "Formant", G::color, 2 },
              { 6, 12 }),
    describe<HandOvers::chorus> ("chorus", "CHORUS / FLANGER", Param::chorusOn, Param::chorusMix,
              Rows::chorus, { 350, 6, 18, A::cyan }, { "CHORUS", A::pink }, { "Chorus / Flanger", G::modulation, 0 },
              { 12, 13 }),
};
// This is sixteen, which lets each effect index and each place fit in four bits for orderWord.
constexpr int numEffects = (int) std::size (entries);

constexpr bool sameId (const char* a, const char* b) noexcept
{
    // Compile-time string equality: true only when both strings match up to and including their
    // terminators.
    return *a == *b && (*a == 0 || sameId (a + 1, b + 1));
}

constexpr int shaperIndex = 2;
constexpr int formantIndex = 14;
// Fails to compile if the entries are reordered so that these indices no longer name the shaper
// and the formant.
static_assert (sameId (entries[shaperIndex].id, "shaper") && sameId (entries[formantIndex].id, "formant"));

// Every place of a kind holds one effect.
constexpr bool placesAreAnOrder (int RackPlaces::*place) noexcept
{
    // Each place from 0 to numEffects - 1 must have exactly one holder. With as many entries as
    // places, that also rules out any place outside the range.
    for (int p = 0; p < numEffects; ++p)
    {
        int holders = 0;
        for (const auto& e : entries)
            holders += e.places.*place == p ? 1 : 0;
        if (holders != 1)
            return false;
    }
    return true;
}
static_assert (placesAreAnOrder (&RackPlaces::fresh) && placesAreAnOrder (&RackPlaces::recipe));

// The effect indices in the order of a kind of place, four bits each from the lowest: the
// word the rack publishes its order in.
constexpr std::uint64_t orderWord (int RackPlaces::*place) noexcept
{
    std::uint64_t word = 0;
    // Effect i goes into the nibble at its place, so reading nibbles from the lowest gives the
    // effects in place order. In the fresh word, bits 52 to 55 hold 5 (delay), because delay's
    // fresh place is 13. Sixteen places fill all 64 bits.
    for (int i = 0; i < numEffects; ++i)
        word |= (std::uint64_t) i << (4 * (entries[i].places.*place));
    return word;
}

// The effect ids in the order of a kind of place.
inline juce::StringArray idsInOrder (int RackPlaces::*place)
{
    juce::StringArray ids;
    // Scans every entry for each place. Because the places form a permutation, each place adds
    // exactly one id, giving sixteen ids in order.
    for (int p = 0; p < numEffects; ++p)
        for (const auto& e : entries)
            if (e.places.*place == p)
                ids.add (e.id);
    return ids;
}

// Index of an effect id (exact, case-sensitive), or -1.
inline int indexOf (const juce::String& id) noexcept
{
    for (int i = 0; i < numEffects; ++i)
        if (id == entries[i].id)
            return i;
    // An id that differs only in case or spacing also gives -1.
    return -1;
}

// The effect of an id, or null.
inline const EffectDescriptor* find (const juce::String& id) noexcept
{
    const int i = indexOf (id);
    return i < 0 ? nullptr : &entries[i];
}

// The effect parameter of a parameter id, or null for the global ones.
inline const EffectParameter* findParameter (const juce::String& parameterId) noexcept
{
    // Walks every parameter of every effect and returns the first whose spec id matches. Global
    // parameters belong to no entry, so they give null.
    for (const auto& effect : entries)
        for (const auto& p : effect)
            if (parameterId == p.spec.id)
                return &p;
    return nullptr;
}
} // namespace EffectCatalogue
