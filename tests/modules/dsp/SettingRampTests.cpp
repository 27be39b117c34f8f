#include "modules/dsp/WetMix.h"

#include <gtest/gtest.h>

#include <vector>

// The framework's linear smoother is the independent reference: stepping, filling and skipping
// the ramp give exactly its values, through a glide that ends inside a block, a target change
// while gliding and skips of every size; the block view stays on the same line.
TEST (SettingRamp, GivesTheFrameworksLinearSmootherValues)
{
    juce::SmoothedValue<float> reference;
    reference.reset (48000.0, 0.02);
    reference.setCurrentAndTargetValue (0.3f);
    SettingRamp stepped, filled, viewed;
    for (auto* r : { &stepped, &filled, &viewed })
    {
        r->prepare (48000.0);
        r->snapTo (0.3f);
    }

    const struct
    {
        float target;
        int blockSize;
        bool skipped;
    } blocks[] = { { 0.3f, 64, false }, { 1.7f, 500, false }, { 1.7f, 500, true }, { -0.4f, 333, false },
                   { 0.9f, 1, false },   { 0.9f, 100, true },   { 0.9f, 2000, false }, { 0.2f, 7, true }, { 0.2f, 960, true } };

    std::vector<float> values;
    for (const auto& b : blocks)
    {
        reference.setTargetValue (b.target);
        for (auto* r : { &stepped, &filled, &viewed })
            r->setTarget (b.target);

        if (b.skipped)
        {
            reference.skip (b.blockSize);
            for (auto* r : { &stepped, &filled, &viewed })
                r->skip (b.blockSize);
            ASSERT_EQ (stepped.getCurrent(), reference.getCurrentValue()) << "skip of " << b.blockSize;
            continue;
        }
        values.assign ((size_t) b.blockSize, -99.0f);
        filled.fill (values.data(), b.blockSize);
        const auto segment = viewed.take (b.blockSize);
        for (int i = 0; i < b.blockSize; ++i)
        {
            const float expected = reference.getNextValue();
            ASSERT_EQ (stepped.next(), expected) << "target " << b.target << ", sample " << i;
            ASSERT_EQ (values[(size_t) i], expected) << "target " << b.target << ", sample " << i;
            // The block view multiplies where the smoother adds up: they part by the sums' rounding.
            ASSERT_NEAR (segment.at (i), expected, 1.0e-4f) << "target " << b.target << ", sample " << i;
        }
        ASSERT_EQ (stepped.isGliding(), reference.isSmoothing());
    }
}

// Fresh after prepare or reset, the first setting is taken as it is; a later one glides.
TEST (WetMix, StartsWhereItIsSetAndGlidesAfter)
{
    WetMix mix;
    mix.prepare (1000.0); // a 20-sample glide
    mix.setTarget (0.5f);
    EXPECT_EQ (mix.next(), 0.5f);
    EXPECT_EQ (mix.next(), 0.5f) << "taken as it is, not glided to";

    mix.setTarget (1.5f); // held to 1
    float dry[40], wet[40], out[40];
    for (int i = 0; i < 40; ++i)
    {
        dry[i] = 1.0f;
        wet[i] = -1.0f;
    }
    const float* dryChannels[] = { dry };
    const float* wetChannels[] = { wet };
    float* outChannels[] = { out };
    mix.process (dryChannels, wetChannels, outChannels, 1, 40);
    for (int i = 0; i < 40; ++i)
    {
        const float m = 0.5f + 0.5f * (float) juce::jmin (i + 1, 20) / 20.0f;
        EXPECT_NEAR (out[i], 1.0f - 2.0f * m, 1.0e-6f) << i;
    }

    mix.reset();
    mix.setTarget (0.0f);
    EXPECT_TRUE (mix.isSilent());
}
