/*
 * For each entry in the events table, the same input is rendered three times through a fresh
 * processor. The first render moves the control at the first block boundary at or after one
 * second; the other two hold it at its start value and at its end value. clickFigure then compares
 * the moving render with the two steady ones at the moment the change is heard. Every figure is
 * printed, and any above 10 dB fails, for both rate and block-size setups. setUp, change and
 * renderWith treat the ids "insert" and "remove" as rack gestures on the event's fx rather than as
 * parameters.
 */
#include "support/ClickMeasure.h"
#include "support/TestHelpers.h"

using namespace testing_support;

// One control switched or stepped while a sustained chord (or drum bursts) plays, measured as
// ClickMeasure describes.
using namespace click_measure;

namespace
{


// One row of the table describes a single control change and the rack state it happens in.
struct Event
{
    const char* name;
    // The fx field is split on commas by setUp, so one event could power several effects.
    const char* fx;                                        // inserted and switched on; everything else off
    std::vector<std::pair<const char*, float>> settings;   // before the render
    const char* id;                                        // "insert" or "remove" for the rack gestures, with `fx`
    // Values are in the parameter's own units, such as cutoff 400 to 6000 or a mix of 0 to 100;
    // for a gesture, a from below 0.5 means the fx starts outside the rack.
    float from, to;
    // Drums are used for the ringing delay and reverb cases and for granular; everything else
    // hears the sustained chord.
    Signal signal = Signal::chord;
};

const Event events[] = {
    { "drive off", "drive", {}, "driveOn", 1, 0 },
    { "drive on", "drive", {}, "driveOn", 0, 1 },
    { "drive quality 1x to 2x", "drive", { { "drive", 24 } }, "driveQuality", 0, 1 },
    { "drive quality 2x to 4x", "drive", { { "drive", 24 } }, "driveQuality", 1, 2 },
    { "drive quality 4x to 1x", "drive", { { "drive", 24 } }, "driveQuality", 2, 0 },
    { "drive mix", "drive", { { "drive", 24 } }, "driveMix", 0, 100 },
    { "filter off", "filter", { { "cutoff", 800 } }, "filterOn", 1, 0 },
    { "filter on", "filter", { { "cutoff", 800 } }, "filterOn", 0, 1 },
    { "filter cutoff", "filter", {}, "cutoff", 400, 6000 },
    { "shaper on", "", { { "shaperPoint3", 0 }, { "shaperPoint9", 0.2f } }, "shaperOn", 0, 1 },
    { "shaper off", "", { { "shaperPoint3", 0 }, { "shaperPoint9", 0.2f } }, "shaperOn", 1, 0 },
    { "shaper mix", "", { { "shaperOn", 1 }, { "shaperPoint7", 0 }, { "shaperPoint8", 0 } }, "shaperMix", 100, 0 },
    { "gate on", "gate", {}, "gateOn", 0, 1 },
    { "gate off", "gate", {}, "gateOn", 1, 0 },
    { "gate mix", "gate", {}, "gateMix", 0, 100 },
    { "crusher on", "crusher", { { "bits", 6 } }, "crushOn", 0, 1 },
    { "crusher off", "crusher", { { "bits", 6 } }, "crushOn", 1, 0 },
    { "crusher mix", "crusher", { { "bits", 6 } }, "crushMix", 100, 0 },
    { "crusher bits", "crusher", {}, "bits", 16, 5 },
    { "pitch on", "pitch", { { "pitchSemitones", 7 } }, "pitchOn", 0, 1 },
    { "pitch off", "pitch", { { "pitchSemitones", 7 } }, "pitchOn", 1, 0 },
    { "pitch step", "pitch", {}, "pitchSemitones", 0, 7 },
    { "formant on", "formant", { { "formantShift", 6 } }, "formantOn", 0, 1 },
    { "formant off", "formant", { { "formantShift", 6 } }, "formantOn", 1, 0 },
    { "halftime on", "halftime", {}, "halfTimeOn", 0, 1 },
    { "halftime off", "halftime", {}, "halfTimeOn", 1, 0 },
    { "halftime mix", "halftime", {}, "halfTimeMix", 0, 100 },
    { "stutter on", "stutter", {}, "stutterOn", 0, 1 },
    { "stutter off", "stutter", {}, "stutterOn", 1, 0 },
    { "stutter mix", "stutter", {}, "stutterMix", 100, 0 },
    { "reverse on", "reverse", {}, "reverseOn", 0, 1 },
    { "reverse off", "reverse", {}, "reverseOn", 1, 0 },
    { "reverse mix", "reverse", {}, "reverseMix", 0, 100 },
    { "tape stop on", "tapestop", {}, "tapeStopOn", 0, 1 },
    { "tape stop off", "tapestop", {}, "tapeStopOn", 1, 0 },
    { "tape stop mix", "tapestop", { { "tapeStopTime", 2000 } }, "tapeStopMix", 100, 0 },
    { "granular on", "granular", {}, "granularOn", 0, 1, Signal::drums },
    { "granular off", "granular", {}, "granularOn", 1, 0, Signal::drums },
    { "grain mix", "granular", {}, "grainMix", 0, 100, Signal::drums },
    { "chorus on", "chorus", {}, "chorusOn", 0, 1 },
    { "chorus off", "chorus", {}, "chorusOn", 1, 0 },
    { "chorus mix", "chorus", {}, "chorusMix", 0, 100 },
    { "delay on", "delay", { { "delayMix", 60 } }, "delayOn", 0, 1 },
    { "delay off while echoes ring", "delay", { { "delayMix", 60 }, { "feedback", 80 } }, "delayOn", 1, 0, Signal::drums },
    { "delay mix", "delay", {}, "delayMix", 0, 100 },
    { "reverb on", "reverb", {}, "reverbOn", 0, 1 },
    { "reverb off while it rings", "reverb", { { "reverbMix", 80 } }, "reverbOn", 1, 0, Signal::drums },
    { "reverb mix", "reverb", {}, "reverbMix", 0, 100 },
    { "width on", "width", { { "width", 200 } }, "widthOn", 0, 1 },
    { "width off", "width", { { "width", 200 } }, "widthOn", 1, 0 },
    { "width 100 to 200", "width", {}, "width", 100, 200 },
    { "width 100 to 0", "width", {}, "width", 100, 0 },
    { "width mix", "width", { { "width", 0 } }, "widthMix", 0, 100 },
    { "insert delay", "delay", { { "delayMix", 60 } }, "insert", 0, 1 },
    { "remove reverb", "reverb", { { "reverbMix", 60 } }, "remove", 1, 0 },
};

// Order matters here: the rack is reset and ordered first, then the effects are powered, then the
// extra settings are applied, and the control is set to its start value last. That way the
// settings can override defaults that powering may have set.
void setUp (LUMIVOXAudioProcessor& p, const Event& e)
{
    switchAllEffectsOff (p);
    const auto fxList = juce::StringArray::fromTokens (e.fx, ",", {});
    const bool gesture = juce::String (e.id) == "insert" || juce::String (e.id) == "remove";
    juce::StringArray inserted;
    // For "insert" from 0 the list stays empty, so the fx arrives only with the gesture; "remove"
    // from 1 starts with it in the rack.
    if (! (gesture && e.from < 0.5f))
        inserted = fxList;
    p.getRackManager().applyInsertedFxOrder (inserted, false);
    for (const auto& id : fxList)
        p.getRackManager().setFxPower (id, true);
    for (const auto& [id, value] : e.settings)
        setParameter (p, id, value);
    // Gestures have no parameter, so no start value is written for them.
    if (! gesture)
        setParameter (p, e.id, e.from);
}

// For gestures the value is ignored, and each call inserts or removes the fx. In the steady
// "after" render of "insert delay", renderWith calls this once before playback, so the delay is in
// from the first sample.
void change (LUMIVOXAudioProcessor& p, const Event& e, float value)
{
    if (juce::String (e.id) == "insert")
        p.getRackManager().insertFx (e.fx);
    else if (juce::String (e.id) == "remove")
        p.getRackManager().removeFx (e.fx);
    else
        setParameter (p, e.id, value);
}

// Renders the signal; at eventFrame (a block boundary) the control goes to `to`, if given.
juce::AudioBuffer<float> renderWith (const Event& e, const juce::AudioBuffer<float>& input, double rate, int blockSize,
                                     float initial, std::optional<float> to, int eventFrame)
{
    // Each render builds its own processor, so no state from one render carries into the next.
    LUMIVOXAudioProcessor p;
    setUp (p, e);
    // Only the steady "after" render has initial differing from from; it applies the change before
    // prepareToPlay, so the whole render already uses the end state.
    if (initial != e.from)
        change (p, e, initial);
    p.prepareToPlay (rate, blockSize);
    auto out = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < out.getNumSamples(); start += blockSize)
    {
        // The change lands before the block that starts at eventFrame; eventFrame is a multiple of
        // blockSize, so some start always equals it.
        if (start == eventFrame && to.has_value())
            change (p, e, *to);
        // The last block is shorter when the length is not a multiple of the block size.
        const int n = juce::jmin (blockSize, out.getNumSamples() - start);
        // This JUCE constructor wraps the two channels of out in place from start for n samples,
        // so processBlock writes straight into the render.
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, n);
        p.processBlock (block, midi);
    }
    return out;
}

struct Setup
{
    double rate;
    int blockSize;
};

// gtest calls PrintTo to show the parameter in failure output.
void PrintTo (const Setup& setup, std::ostream* out)
{
    *out << setup.rate << " Hz, " << setup.blockSize << "-sample blocks";
}

class Clicks : public ::testing::TestWithParam<Setup>
{
};
} // namespace

TEST_P (Clicks, EverySwitchAndStepStaysWithin10dBOfTheSteadyRenders)
{
    const auto [rate, blockSize] = GetParam();
    // This rounds one second up to a whole block: 48000 / 512 = 93.75 becomes 94 blocks, or frame
    // 48128; 44100 / 64 gives 690 blocks, or frame 44160.
    const int eventFrame = blockSize * (int) std::ceil (1.0 * rate / blockSize);
    // A tail of 0.3 s follows the event, for example 48128 + 14400 = 62528 frames at 48 kHz.
    const int frames = eventFrame + (int) (0.3 * rate);
    const auto chord = makeSignal (Signal::chord, rate, frames);
    const auto drums = makeSignal (Signal::drums, rate, frames);

    for (const auto& e : events)
    {
        const auto& input = e.signal == Signal::chord ? chord : drums;
        const auto moving = renderWith (e, input, rate, blockSize, e.from, e.to, eventFrame);
        const auto before = renderWith (e, input, rate, blockSize, e.from, {}, eventFrame);
        const auto after = renderWith (e, input, rate, blockSize, e.to, {}, eventFrame);

        // The output is late by the latency, and so is the event.
        LUMIVOXAudioProcessor probe;
        setUp (probe, e);
        probe.prepareToPlay (rate, blockSize);
        const int heard = eventFrame + probe.getLatencySamples();

        const float figure = clickFigure (moving, before, after, rate, heard);
        EXPECT_LE (figure, 10.0f) << e.name << " at " << rate << " Hz, " << blockSize << "-sample blocks";
        // Every figure is printed whether it passes or not.
        std::printf ("%-30s %6.1f dB\n", e.name, figure);
    }
}

// The name generator yields 48000Hz_512 and 44100Hz_64, since gtest needs parameter names made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Engine, Clicks, ::testing::Values (Setup { 48000.0, 512 }, Setup { 44100.0, 64 }),
                          [] (const auto& test) { return std::to_string ((int) test.param.rate) + "Hz_" + std::to_string (test.param.blockSize); });
