#pragma once

#include "modules/dsp/BeatPositions.h"

#include <juce_audio_basics/juce_audio_basics.h>

// What gate and shaper share: a gain on every channel that follows a tempo-synced target, one
// cycle per musical division, through a one-pole whose time constant rounds the target's edges.
class SyncedGain
{
public:
    void prepare (double sampleRate, double timeConstantSeconds) noexcept;
    void reset() noexcept { gain = 1.0f; }

    // targetAt (phase) gives the gain the cycle asks for at a phase of 0 ... 1.
    template <typename TargetAt>
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context, double cyclesPerBeat,
                  TargetAt&& targetAt) noexcept
    {
        const BeatPositions beats (context, sampleRate);
        double phase = beats.phaseAtStart (cyclesPerBeat);
        const double step = beats.phaseStep (cyclesPerBeat);
        auto* const* data = buffer.getArrayOfWritePointers();
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            gain += (targetAt (phase) - gain) * coefficient;
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                data[ch][i] *= gain;
            phase += step;
            if (phase >= 1.0)
                phase -= std::floor (phase);
        }
    }

private:
    double sampleRate = 44100.0;
    float gain = 1.0f;
    float coefficient = 1.0f;
};
