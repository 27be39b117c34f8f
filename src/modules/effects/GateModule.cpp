#include "modules/effects/GateModule.h"

#include "modules/dsp/NoteValues.h"

namespace
{
constexpr auto cycleBeats = NoteValues::beats (NoteValues::gateRates); // powers of two: exact reciprocals
}

void GateModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    envelope.prepare (spec.sampleRate, 0.001);
}

void GateModule::reset()
{
    envelope.reset();
}

void GateModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context)
{
    if (! enabled)
        return;

    // The mix scales how far the gate closes; the envelope's 1 ms rounds every step it takes.
    const float closed = 1.0f - juce::jlimit (0.0f, 1.0f, depth) * juce::jlimit (0.0f, 1.0f, mix);
    envelope.process (buffer, context, 1.0 / NoteValues::pick (cycleBeats, rateIndex),
                      [closed] (double phase) { return phase < 0.5 ? 1.0f : closed; });
}
