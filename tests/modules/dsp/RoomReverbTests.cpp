#include "modules/dsp/RoomReverb.h"

#include <gtest/gtest.h>

#include <random>

// The block-wise reverb against the framework's per-sample one it reproduces: same tunings,
// same glides, the same float operations in the same order, so the outputs are identical.
TEST (RoomReverb, MatchesTheFrameworksReverbSampleForSample)
{
    const struct
    {
        double sampleRate;
        int channels, blockSize;
    } cases[] = { { 48000.0, 2, 512 }, { 44100.0, 1, 441 }, { 8000.0, 2, 7 }, { 192000.0, 2, 4096 }, { 96000.0, 1, 1 } };

    for (const auto& c : cases)
    {
        RoomReverb ours;
        juce::Reverb theirs;
        ours.prepare (c.sampleRate, c.blockSize);
        theirs.setSampleRate (c.sampleRate);

        std::minstd_rand random (7);
        std::uniform_real_distribution<float> noise (-0.25f, 0.25f);
        const int total = (int) c.sampleRate; // one second: several trips round every ring
        juce::AudioBuffer<float> a (c.channels, c.blockSize), b (c.channels, c.blockSize);
        // Both reverbs on a copy of a; the largest difference.
        const auto runBoth = [&]
        {
            b.makeCopyOf (a);
            ours.process (a.getWritePointer (0), c.channels == 2 ? a.getWritePointer (1) : nullptr, c.blockSize);
            if (c.channels == 2)
                theirs.processStereo (b.getWritePointer (0), b.getWritePointer (1), c.blockSize);
            else
                theirs.processMono (b.getWritePointer (0), c.blockSize);
            float difference = 0.0f;
            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < c.blockSize; ++i)
                    difference = juce::jmax (difference, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
            return difference;
        };
        float worst = 0.0f;
        for (int done = 0, block = 0; done < total; done += c.blockSize, ++block)
        {
            // Settings move every few blocks, freeze included, so every glide is exercised.
            const RoomReverb::Settings s { 0.3f + 0.1f * (float) (block / 5 % 6), 0.2f + 0.15f * (float) (block / 7 % 4),
                                           1.0f - 0.2f * (float) (block / 3 % 5), block / 11 % 4 == 3 };
            juce::Reverb::Parameters p;
            p.roomSize = s.roomSize;
            p.damping = s.damping;
            p.width = s.width;
            p.freezeMode = s.freeze ? 1.0f : 0.0f;
            p.wetLevel = 1.0f;
            p.dryLevel = 0.0f;
            ours.setSettings (s);
            theirs.setParameters (p);

            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < c.blockSize; ++i)
                    a.setSample (ch, i, noise (random));
            worst = juce::jmax (worst, runBoth());
        }
        EXPECT_EQ (worst, 0.0f) << c.sampleRate << " Hz, " << c.channels << " channels, blocks of " << c.blockSize;

        // After reset both are silent again and stay in step.
        ours.reset();
        theirs.reset();
        a.clear();
        a.setSample (0, 0, 1.0f);
        EXPECT_EQ (runBoth(), 0.0f) << "after reset";
    }
}
