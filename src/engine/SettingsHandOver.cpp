/*
 * Copies one sub-block's settings onto the rack's modules. Modulated settings come from the
 * effective values, and unmodulated ones straight from the parameter cache. Each module's enabled
 * flag comes from its power switch and, for selectable effects, from the published inserted set,
 * so a module removed from the rack stays silent even while its switch is on.
 */
#include "engine/SettingsHandOver.h"

#include "engine/EffectCatalogue.h"

namespace SettingsHandOver
{
namespace
{
// Divides the cache's limited value by 100, so a percentage of 35 reaches the module as 0.35.
float fraction (const ParameterCache& cache, Param::Index percent) noexcept
{
    return cache.limited (percent) / 100.0f;
}
} // namespace

void apply (EffectRack& rack, const ParameterCache& cache, const EffectiveValues& e, const RackPublication::Snapshot& inserted,
            const ShaperPoints& shaperPoints) noexcept
{
    using D = Destination::Index;

    for (int i = 0; i < EffectCatalogue::numEffects; ++i)
    {
        const auto& entry = EffectCatalogue::entries[i];
        const bool powered = cache.isOn (entry.power);
        // A selectable effect runs only when it is both switched on and inserted; any other module
        // follows its power switch alone.
        rack.module (i).enabled = entry.selectable ? powered && inserted.isInserted (i) : powered;
    }

    auto& drive = rack.drive;
    drive.driveDb = e[D::drive];
    drive.mix = e[D::driveMix];
    // Choices such as the drive type are never modulation destinations and come from the cache as
    // indices.
    drive.shape = cache.choice (Param::driveType);
    drive.quality = cache.choice (Param::driveQuality);

    auto& filter = rack.filter;
    filter.cutoffHz = e[D::cutoff];
    filter.resonance = e[D::resonance];
    filter.mix = e[D::filterMix];
    filter.type = cache.choice (Param::filterType);

    auto& shaper = rack.shaper;
    shaper.rateIndex = cache.choice (Param::shaperRate);
    shaper.depth = e[D::shaperDepth];
    shaper.mix = e[D::shaperMix];
    shaper.points = shaperPoints;

    auto& gate = rack.gate;
    gate.rateIndex = cache.choice (Param::gateRate);
    gate.depth = e[D::gateDepth];
    gate.mix = e[D::gateMix];

    auto& crusher = rack.crusher;
    // The casts truncate, but the bits and downsample destinations are marked rounded, so their
    // values are rounded before they are limited.
    crusher.bits = (int) e[D::bits];
    crusher.holdSamples = (int) e[D::downsample];
    crusher.mix = e[D::crushMix];

    auto& delay = rack.delay;
    delay.timeMs = e[D::delayTime];
    delay.feedback = e[D::delayFeedback];
    delay.mix = e[D::delayMix];

    rack.width.width = e[D::width];
    rack.width.mix = e[D::widthMix];

    auto& pitch = rack.pitch;
    pitch.semitones = e[D::pitch];
    pitch.mix = e[D::pitchMix];
    // Cents are not a destination, so they bypass modulation.
    pitch.cents = cache.limited (Param::pitchCents);

    auto& halftime = rack.halftime;
    halftime.rateIndex = cache.choice (Param::halfTimeRate);
    halftime.smooth = fraction (cache, Param::halfTimeSmooth);
    halftime.mix = e[D::halfTimeMix];

    auto& granular = rack.granular;
    granular.sizeMs = e[D::grainSize];
    granular.density = e[D::grainDensity];
    granular.spray = e[D::grainSpray];
    granular.semitones = e[D::grainPitch];
    granular.mix = e[D::grainMix];
    granular.freeze = cache.isOn (Param::grainFreeze);

    auto& reverb = rack.reverb;
    reverb.size = e[D::reverbSize];
    reverb.mix = e[D::reverbMix];
    reverb.damping = fraction (cache, Param::reverbDamping);
    reverb.width = fraction (cache, Param::reverbWidth);
    reverb.freeze = cache.isOn (Param::reverbFreeze);

    auto& stutter = rack.stutter;
    stutter.rateIndex = cache.choice (Param::stutterRate);
    stutter.length = fraction (cache, Param::stutterLength);
    stutter.probability = fraction (cache, Param::stutterProbability);
    stutter.mix = e[D::stutterMix];

    auto& reverse = rack.reverse;
    reverse.rateIndex = cache.choice (Param::reverseRate);
    reverse.crossfade = fraction (cache, Param::reverseCrossfade);
    reverse.mix = e[D::reverseMix];

    auto& tapestop = rack.tapestop;
    // Tape-stop time and curve are not modulated and arrive in the cache's own units, not as
    // fractions.
    tapestop.timeMs = cache.limited (Param::tapeStopTime);
    tapestop.curve = cache.limited (Param::tapeStopCurve);
    tapestop.mix = e[D::tapeStopMix];

    auto& formant = rack.formant;
    formant.shift = e[D::formantShift];
    formant.tone = fraction (cache, Param::formantTone);
    // The formant's mix is taken unmodulated from the cache, as a fraction.
    formant.mix = fraction (cache, Param::formantMix);
    // The module is told about insertion separately from its enabled flag.
    formant.inserted = inserted.isInserted (EffectCatalogue::formantIndex);

    auto& chorus = rack.chorus;
    // Any chorus mode above 0 selects the flanger.
    chorus.flanger = (int) cache.get (Param::chorusMode) > 0;
    chorus.rateHz = cache.limited (Param::chorusRate);
    chorus.depth = e[D::chorusDepth];
    chorus.mix = e[D::chorusMix];
    chorus.feedback = fraction (cache, Param::chorusFeedback);
}
} // namespace SettingsHandOver
