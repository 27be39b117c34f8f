/*
 * Hands the settings to a FormantProcessor whose FFT size is the reported latency. While not
 * inserted it only records. When disabled, the mix target drops to zero, so the processor fades
 * itself to dry.
 */
#include "modules/effects/FormantModule.h"

void FormantModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    processor.prepare (spec);
    latencySamples = processor.getFftSize();
    reset();
}

void FormantModule::reset()
{
    processor.reset (shift, tone, mixTarget());
}

void FormantModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    if (! inserted)
    {
        processor.record (buffer);
        return;
    }
    processor.setTargets (shift, tone, mixTarget());
    processor.process (buffer, enabled);
}
