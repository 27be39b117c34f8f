/*
 * Allocates at least eight seconds, never under 8192 frames; reset silences the ring so the next
 * frame starts a segment.
 */
#include "modules/dsp/SegmentedReplay.h"

void SegmentedReplay::prepare (const juce::dsp::ProcessSpec& spec, bool prefaultsMemory)
{
    sampleRate = juce::jmax (1.0, spec.sampleRate);
    wetMix.prepare (sampleRate);
    ring.allocate ((int) spec.numChannels, juce::jmax ((int) std::ceil (8.0 * sampleRate), 8192), prefaultsMemory);
}

void SegmentedReplay::reset()
{
    wetMix.reset();
    ring.clear();
    segmentIndex = -1;
}
