/*
 * Gates the signal in step with the tempo: in the first half of each cycle the gain heads for 1,
 * in the second for a level lowered by depth times mix, through a one-pole smoother that prepare
 * sets up.
 */
#include "modules/GateModule.h"

#include "modules/NoteValues.h"

namespace
{
constexpr auto cycleBeats = NoteValues::beats (NoteValues::gateRates); // powers of two: exact reciprocals
}

void GateModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // One-pole coefficient for a 1 ms time constant: at 48000 Hz, 1 - exp (-1 / 48) is about
    // 0.0206.
    coefficient = (float) (1.0 - std::exp (-1.0 / (0.001 * spec.sampleRate)));
    reset();
}

void GateModule::reset()
{
    gain = 1.0f;
}

void GateModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    if (! enabled)
        return;

    const double cycles = 1.0 / NoteValues::pick (cycleBeats, rateIndex);
    const BeatPositions beats (context, sampleRate);
    double phase = beats.phaseAtStart (cycles);
    const double step = beats.phaseStep (cycles);

    const float closed = 1.0f - juce::jlimit (0.0f, 1.0f, depth) * juce::jlimit (0.0f, 1.0f, mix);
    auto* const* data = buffer.getArrayOfWritePointers();
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float target = phase < 0.5 ? 1.0f : closed;
        gain += (target - gain) * coefficient;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            data[ch][i] *= gain;
        phase += step;
        if (phase >= 1.0)
            phase -= std::floor (phase);
    }
}
