/*
 * Renders every factory preset offline over one test loop and measures each result. It checks that
 * every sample is finite and finds the peak. It measures the loudness change against the dry loop
 * and how far the level-matched output lies from dry. measureAll runs render then measure for each
 * preset number in order. problems turns the Figures into messages, one per broken limit, plus a
 * check that level 3 moves further from dry than level 1. markdownTable prints the same Figures as
 * one table row per preset. Preset numbers count the fixed presets first and the recipes after
 * them.
 */
#include "FactoryAudition.h"

#include "OfflineRender.h"
#include "TestLoop.h"
#include "engine/LUMIVOXAudioProcessor.h"
#include "presets/FactoryLibrary.h"
#include "presets/PresetLibrary.h"

namespace FactoryAudition
{
namespace
{
// A peak above this, in dBFS, is reported.
constexpr double maximumPeakDb = 1.0;
// A loudness change larger than this in either direction is reported, except for a drop in a sound
// that ducks by design.
constexpr double maximumLoudnessChangeDb = 12.0;
// A level-matched difference from dry below this is reported as too close to dry to hear.
constexpr double audibleDifferenceDb = -30.0;

// Takes the RMS over all channels and samples together. The jmax keeps an empty buffer from
// dividing by zero: its sum of 0 over 1 gives 0.
double rms (const juce::AudioBuffer<float>& b)
{
    double sum = 0.0;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += (double) b.getSample (ch, i) * b.getSample (ch, i);
    return std::sqrt (sum / juce::jmax (1, b.getNumChannels() * b.getNumSamples()));
}

// The ratio is clamped to 1e-9, so silence gives 20 * log10(1e-9) = -180 dB rather than minus
// infinity.
double decibels (double ratio) { return 20.0 * std::log10 (juce::jmax (ratio, 1.0e-9)); }

// Sounds whose job is to take level away, where a large drop is the design: the pumps, and
// the tape brakes, whose wet share stays silent once the tape has stopped.
bool isDesignedToDuck (const Figures& f)
{
    // The comma-separated list is split into tokens and matched whole, so only an exact "tapestop"
    // entry counts.
    return f.category == "FACTORY / PUMP" || juce::StringArray::fromTokens (f.insertedFx, ",", {}).contains ("tapestop");
}

// Numbers below the count of fixed presets index the fixed list, and the rest index the recipes
// from zero. For example, n = fixed.size() + 2 reads recipes()[2].
juce::String insertedFxOf (int n)
{
    const auto& fixed = FactoryLibrary::fixedPresets();
    return n < (int) fixed.size() ? juce::String (fixed[(size_t) n].insertedFx)
                                  : juce::String (FactoryLibrary::recipes()[(size_t) n - fixed.size()].insertedFx);
}
} // namespace

// A fresh processor is built for every preset, so nothing carries over from the preset rendered
// before. On failure it returns false with OfflineRender's error text, and output is left as it
// was.
bool render (int n, const juce::AudioBuffer<float>& loop, juce::AudioBuffer<float>& output, juce::String& error)
{
    LUMIVOXAudioProcessor processor;
    PresetLibrary (processor).loadFactory (n);
    processor.setRendersOfflineOnly (true);

    OfflineRenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.bpm = TestLoop::bpm;
    OfflineRenderResult result;
    if (! OfflineRender::run (processor, loop, settings, result, error))
        return false;
    output = std::move (result.output);
    return true;
}

Figures measure (int n, const juce::AudioBuffer<float>& loop, const juce::AudioBuffer<float>& output)
{
    const auto list = FactoryLibrary::presetList();
    Figures f;
    f.number = n;
    f.name = list[(size_t) n].name;
    f.category = list[(size_t) n].category;
    f.insertedFx = insertedFxOf (n);
    // Fixed presets get level 0. Recipes cycle through three levels of five each, counted from 11.
    // For example, n = 11 gives 1, 16 gives 2, 21 gives 3, and 26 wraps back to 1.
    f.level = n < (int) FactoryLibrary::fixedPresets().size() ? 0 : ((n - 11) % 15) / 5 + 1;

    float peak = 0.0f;
    for (int ch = 0; ch < output.getNumChannels(); ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const float s = output.getSample (ch, i);
            // Once any sample is non-finite, finite stays false for the rest of the scan.
            f.finite = f.finite && std::isfinite (s);
            peak = juce::jmax (peak, std::abs (s));
        }
    f.peakDb = decibels (peak);

    const double dry = rms (loop), wet = rms (output);
    // Output RMS over input RMS. For example, an output at half the dry RMS gives -6.0 dB.
    f.loudnessChangeDb = decibels (wet / dry);

    // Matched in level first, so an output trim alone does not count as a different sound.
    const double match = wet > 0.0 ? dry / wet : 0.0;
    // A copy of output sized as output. Every sample is then overwritten with the scaled output
    // minus the loop.
    juce::AudioBuffer<float> difference (output);
    for (int ch = 0; ch < difference.getNumChannels(); ++ch)
        for (int i = 0; i < difference.getNumSamples(); ++i)
            difference.setSample (ch, i, (float) (match * output.getSample (ch, i)) - loop.getSample (ch, i));
    // Relative to the dry RMS. For example, a difference at 1/100 of dry is -40 dB, below the -30
    // dB limit, so it is reported.
    f.differenceDb = decibels (rms (difference) / dry);
    return f;
}

std::vector<Figures> measureAll (juce::String& error)
{
    // One loop is shared by every preset, so their figures compare like with like.
    const auto loop = TestLoop::make (sampleRate, loopSeconds);
    std::vector<Figures> all;
    for (int n = 0; n < FactoryLibrary::numPresets(); ++n)
    {
        juce::AudioBuffer<float> output;
        // The first preset that fails to render abandons the whole run. The caller gets an empty
        // list with error set.
        if (! render (n, loop, output, error))
            return {};
        all.push_back (measure (n, loop, output));
    }
    return all;
}

juce::StringArray problems (const std::vector<Figures>& all)
{
    juce::StringArray found;
    for (const auto& f : all)
    {
        const auto who = juce::String (f.number) + " " + f.name + ": ";
        if (! f.finite)
            found.add (who + "non-finite output");
        if (f.peakDb > maximumPeakDb)
            found.add (who + "peak " + juce::String (f.peakDb, 1) + " dBFS");
        // A preset that ducks may drop by any amount, but a rise is still limited. A pump at -20
        // dB passes, while the same pump at +15 dB is reported.
        if (std::abs (f.loudnessChangeDb) > maximumLoudnessChangeDb && ! (isDesignedToDuck (f) && f.loudnessChangeDb < 0.0))
            found.add (who + "loudness change " + juce::String (f.loudnessChangeDb, 1) + " dB");
        // Preset 0 is exempt from the near-dry check.
        if (f.number > 0 && f.differenceDb < audibleDifferenceDb)
            found.add (who + "only " + juce::String (f.differenceDb, 1) + " dB from dry");
    }

    // Level 3 of a base moves further from dry than level 1 (recipes sit five apart per level).
    for (const auto& f : all)
        if (f.level == 1)
        {
            // all is indexed by preset number, as measureAll fills it in order. Level 1 recipe n
            // has its level 3 at n + 10.
            const auto& third = all[(size_t) f.number + 10];
            // A tie counts as a failure, since level 3 must be strictly further from dry.
            if (third.differenceDb <= f.differenceDb)
                found.add (third.name + " (level 3) is no further from dry than " + f.name + " (level 1)");
        }
    return found;
}

juce::String markdownTable (const std::vector<Figures>& all)
{
    juce::String text;
    text << "| # | Preset | Category | Level | Peak (dBFS) | Loudness change (dB) | Difference from dry (dB) |\n"
         << "|---|---|---|---|---|---|---|\n";
    for (const auto& f : all)
        text << "| " << f.number << " | " << f.name << " | " << f.category.fromFirstOccurrenceOf ("/ ", false, false)
             << " | " << (f.level > 0 ? juce::String (f.level) : juce::String ("-")) << " | "
             << (f.finite ? juce::String (f.peakDb, 1) : juce::String ("not finite")) << " | "
             << juce::String (f.loudnessChangeDb, 1) << " | " << juce::String (f.differenceDb, 1) << " |\n";
    return text;
}
} // namespace FactoryAudition
