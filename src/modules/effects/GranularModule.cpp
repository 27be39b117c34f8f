/*
 * Writes the input into a ring and, at a steady rate set by density, starts grains that read back
 * behind the write point at a pitch ratio. Each grain is shaped by a Hann window whose cosine is
 * rotated rather than recomputed. startGrain() claims a free slot, or slot 0 when all are busy,
 * and keeps the ordered sounding list current. process() writes each frame, sums the sounding
 * grains per channel scaled by 1/sqrt(n), blends the sum with the dry sample, then advances every
 * grain and drops those that have ended.
 */
#include "modules/effects/GranularModule.h"

namespace
{
// 1 / sqrt (n) for every count of sounding grains, worked out once.
const auto normalisations = []
{
    std::array<float, GranularModule::numSlots + 1> table {};
    for (int n = 1; n <= GranularModule::numSlots; ++n)
        table[(size_t) n] = 1.0f / std::sqrt ((float) n);
    return table;
}();
} // namespace

void GranularModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    wetMix.prepare (sampleRate);
    wetMix.snapTo (0.0f);
    // The ring holds at least four seconds or 4096 samples, whichever is longer.
    ring.allocate ((int) spec.numChannels, juce::jmax ((int) std::ceil (4.0 * sampleRate), 4096), prefaultsMemory);
    reset();
}

void GranularModule::reset()
{
    random.setSeed (spraySeed);
    ring.clear();
    slots.fill (Slot {});
    numSounding = 0;
    samplesToNextGrain = 0.0;
}

int GranularModule::grainLength() const noexcept
{
    // Example: 90 ms at 44.1 kHz gives 3969 samples; the result is kept between 64 and half the
    // ring.
    return juce::jlimit (64, ring.size() / 2, (int) std::lround (sampleRate * sizeMs / 1000.0));
}

int GranularModule::activeGrains() const noexcept
{
    return (int) std::count_if (slots.begin(), slots.end(), [] (const Slot& s) { return s.active; });
}

void GranularModule::startGrain() noexcept
{
    auto free = std::find_if (slots.begin(), slots.end(), [] (const Slot& s) { return ! s.active; });
    // A reused slot 0 is already in the sounding list, which is why insertion below only happens
    // for an inactive slot.
    auto& s = free != slots.end() ? *free : slots[0]; // all busy: slot 0's grain is cut off

    const float r = random.nextFloat();
    s.lengthSamples = grainLength();
    // Example: a 3969-sample grain with spray 0 starts about 4858.8 samples behind the write
    // index; spray adds up to 0.75 s more at random.
    const double behind = 1.2 * s.lengthSamples + 96.0 + r * (0.75 * sampleRate * spray);
    s.position = (float) ring.wrap ((double) ring.getWriteIndex() - behind);
    // Twelve semitones give a step of 2.0 ring samples per output sample, and minus twelve give
    // 0.5.
    s.increment = std::exp2 (semitones / 12.0f);
    s.age = 0;
    if (! s.active)
    {
        // Into the sounding list at its place in slot order.
        const int index = (int) (&s - slots.data());
        int at = numSounding++;
        for (; at > 0 && sounding[(size_t) at - 1] > index; --at)
            sounding[(size_t) at] = sounding[(size_t) at - 1];
        sounding[(size_t) at] = index;
    }
    s.active = true;
    // Dividing by length − 1 brings the angle to a full turn on the last sample, so the window
    // starts and ends at zero; the guard avoids dividing by zero.
    const double divisor = s.lengthSamples < 3 ? 1.0 : (double) (s.lengthSamples - 1);
    s.cosine = 1.0;
    s.sine = 0.0;
    s.stepCosine = std::cos (juce::MathConstants<double>::twoPi / divisor);
    s.stepSine = std::sin (juce::MathConstants<double>::twoPi / divisor);
}

void GranularModule::process (juce::AudioBuffer<float>& buffer, const ProcessContext&)
{
    // The rack crossfades the switch; off, the recording stops too.
    if (! enabled)
        wetMix.snapTo (0.0f);
    if (! enabled || ! ring.isAllocated())
        return;

    wetMix.setTarget (mix);
    // Example: density 8 at 44.1 kHz starts a grain every 5512.5 samples; density is floored at
    // 0.1.
    const double interval = sampleRate / juce::jmax (density, 0.1f);
    const int channels = juce::jmin (buffer.getNumChannels(), ring.channels());
    const auto size = (float) ring.size();
    auto* const* data = buffer.getArrayOfWritePointers();

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float m = wetMix.next();
        if (! freeze)
            ring.writeFrame (data, channels, i);

        // The countdown keeps its fraction, so starts average the exact interval.
        if (samplesToNextGrain <= 0.0)
        {
            startGrain();
            samplesToNextGrain += interval;
        }

        // Each sounding grain's window once per sample for every channel.
        std::array<float, (size_t) numSlots> windows;
        const int n = numSounding;
        for (int j = 0; j < n; ++j)
            windows[(size_t) j] = (float) (0.5 - 0.5 * slots[(size_t) sounding[(size_t) j]].cosine);
        const float normalisation = normalisations[(size_t) n];

        for (int ch = 0; ch < channels; ++ch)
        {
            float sum = 0.0f;
            for (int j = 0; j < n; ++j)
                sum += windows[(size_t) j] * ring.readInterpolated (ch, slots[(size_t) sounding[(size_t) j]].position);
            const float x = data[ch][i];
            data[ch][i] = WetMix::blend (x, normalisation * sum, m);
        }

        // On by a sample; the grains that end leave the list, which keeps its order.
        int kept = 0;
        for (int j = 0; j < n; ++j)
        {
            auto& s = slots[(size_t) sounding[(size_t) j]];
            s.position += s.increment;
            if (s.position >= size)
                s.position -= size;
            const double c = s.cosine;
            // Rotating by the step angle with the angle-addition formulas moves cosine and sine on
            // by one step per sample.
            s.cosine = c * s.stepCosine - s.sine * s.stepSine;
            s.sine = s.sine * s.stepCosine + c * s.stepSine;
            if (++s.age >= s.lengthSamples)
                s.active = false;
            else
                sounding[(size_t) kept++] = sounding[(size_t) j];
        }
        numSounding = kept;

        samplesToNextGrain -= 1.0;
        if (! freeze)
            ring.advance();
    }
}
