#pragma once

#include "modules/dsp/ReplayRing.h"
#include "modules/dsp/TwoTapReader.h"
#include "modules/dsp/WetMix.h"

#include <juce_dsp/juce_dsp.h>

// What pitch and half-time share: a ring that records everything passing through, the two
// taps that read it back at another speed, and their wet mix.
class RotatingDelay
{
public:
    // The ring holds `ringSeconds` of audio, and never fewer than `minimumRing` frames; the
    // taps' phase starts at `initialPhase`.
    RotatingDelay (double seconds, int minimum, double phase) noexcept
        : ringSeconds (seconds), minimumRing (minimum), initialPhase (phase)
    {
    }

    static int ringSizeFor (double sampleRate, double seconds, int minimumRing) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec, bool prefaultsMemory);
    void reset() noexcept;

    bool isReady() const noexcept { return ring.isAllocated(); }
    int getRingSize() const noexcept { return ring.size(); }
    double getSampleRate() const noexcept { return sampleRate; }

    // Switched off, the wet side goes at once: the rack crossfades the switch.
    void switchOff() noexcept { wetMix.snapTo (0.0f); }
    void setMix (float mix) noexcept { wetMix.setTarget (mix); }

    // Records the block and mixes in the taps, reading at `ratio` times the input's speed.
    void process (juce::AudioBuffer<float>& buffer, double ratio, double window, double minimumDelay) noexcept
    {
        reader.process (buffer, ring, wetMix, ratio, window, minimumDelay);
    }

private:
    const double ringSeconds;
    const int minimumRing;
    const double initialPhase;
    ReplayRing ring;
    TwoTapReader reader;
    WetMix wetMix;
    double sampleRate = 44100.0;
};
