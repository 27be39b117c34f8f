#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A setting that would step audibly glides to each new value over 20 ms (or the length given),
// in a straight line: the modules' one ramp. After prepare or reset, the first value is taken as
// it is, so a sound starts where it is set; snapTo places it anywhere without a glide.
class SettingRamp
{
public:
    static constexpr double rampSeconds = 0.02;

    // The values of a block's samples: sample i has start + step x min (i + 1, steps).
    struct Segment
    {
        float start = 0.0f, step = 0.0f;
        int steps = 0;

        float at (int i) const noexcept { return start + step * (float) juce::jmin (i + 1, steps); }
    };

    void prepare (double sampleRate, double seconds = rampSeconds) noexcept
    {
        length = juce::jmax (1, (int) std::floor (seconds * sampleRate));
        reset();
    }

    void reset() noexcept { fresh = true; }

    void snapTo (float value) noexcept
    {
        current = target = value;
        remaining = 0;
        fresh = false;
    }

    void setTarget (float value) noexcept
    {
        if (fresh || length <= 1)
        {
            current = target = value;
            remaining = 0;
            fresh = false;
            return;
        }
        if (value == target)
            return;
        target = value;
        remaining = length;
        step = (target - current) / (float) length;
    }

    bool isGliding() const noexcept { return remaining > 0; }
    float getCurrent() const noexcept { return current; }
    float getTarget() const noexcept { return target; }

    // One sample on: inside a loop that needs each sample's value as it goes.
    float next() noexcept
    {
        if (remaining <= 0)
            return current;
        --remaining;
        current = remaining == 0 ? target : current + step;
        return current;
    }

    // numSamples on, without their values.
    void skip (int numSamples) noexcept
    {
        if (numSamples >= remaining)
        {
            current = target;
            remaining = 0;
            return;
        }
        current += step * (float) numSamples;
        remaining -= numSamples;
    }

    // The next numSamples values, as next() gives them.
    void fill (float* values, int numSamples) noexcept
    {
        int i = 0;
        for (; i < numSamples && remaining > 0; ++i)
            values[i] = next();
        if (i < numSamples)
            juce::FloatVectorOperations::fill (values + i, current, numSamples - i);
    }

    // Moves the ramp past a block of numSamples and gives that block's values.
    Segment take (int numSamples) noexcept
    {
        Segment s { current, 0.0f, 0 };
        if (remaining <= 0)
            return s;
        s.step = step;
        s.steps = juce::jmin (numSamples, remaining);
        remaining -= s.steps;
        current = remaining == 0 ? target : current + step * (float) s.steps;
        return s;
    }

private:
    float current = 0.0f, target = 0.0f, step = 0.0f;
    int remaining = 0, length = 1;
    bool fresh = true;
};
