/*
 * Designs a polyphase IIR half-band lowpass with juce::dsp::FilterDesign and runs it to double or
 * halve a sample rate. design flattens both all-pass chains into one coefficient list and packs
 * the stages both chains share into four-lane vectors. prepare sizes the per-channel state from
 * that list, so it must follow design. interpolate and decimate use a SIMD stereo kernel when
 * there are exactly two channels and a kernel fits the stage count; otherwise they run a scalar
 * path. Either way, tiny states are snapped to zero afterwards. The stereo path keeps its state in
 * laneStates and extraStates, the scalar path in states.
 */
#include "modules/dsp/HalfBandFilter.h"

void HalfBandFilter::design (float normalisedTransitionWidth, float stopbandDb)
{
    // Only coefficients[0] of each section is kept: the single alpha that runChain uses per
    // first-order stage.
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (normalisedTransitionWidth, stopbandDb);
    coefficients.clear();
    for (int i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);
    // The delayed chain's first section is the delay itself.
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    const int total = (int) coefficients.size();
    // Coefficients [0, directStages) are treated as the direct chain and the rest as the delayed
    // one: 5 coefficients give 3 direct and 2 delayed, so the direct chain has one extra stage.
    delayedStages = total / 2;
    directStages = total - delayedStages;

    // Stage k of both chains side by side; the direct chain's extra last stage (when it has
    // one) runs on its own.
    laneCoefficients.assign ((size_t) delayedStages, Float4 {});
    for (int k = 0; k < delayedStages; ++k)
    {
        const float direct = coefficients[(size_t) k], delayed = coefficients[(size_t) (directStages + k)];
        // Lanes 0 and 1 take the direct coefficient for left and right, lanes 2 and 3 the delayed
        // one, matching the kernel's lane order.
        laneCoefficients[(size_t) k] = Float4 { direct, direct, delayed, delayed };
    }
}

void HalfBandFilter::prepare (int numChannels)
{
    // At least one channel. Each channel keeps one state per coefficient, laid out in the same
    // direct-then-delayed order that runChain indexes.
    states.assign ((size_t) juce::jmax (1, numChannels), std::vector<float> (coefficients.size(), 0.0f));
    delayedSample.assign (states.size(), 0.0f);
    laneStates.assign ((size_t) delayedStages, Float4 {});
    extraStates = { 0.0f, 0.0f };
}

void HalfBandFilter::reset() noexcept
{
    for (auto& channel : states)
        std::fill (channel.begin(), channel.end(), 0.0f);
    std::fill (delayedSample.begin(), delayedSample.end(), 0.0f);
    std::fill (laneStates.begin(), laneStates.end(), Float4 {});
    extraStates = { 0.0f, 0.0f };
}

// Transposed first-order all-pass: out[n] = alpha x[n] + x[n-1] - alpha out[n-1], that is H(z) =
// (alpha + z^-1) / (1 + alpha z^-1). The state s[k] carries x - alpha out to the next sample.
float HalfBandFilter::runChain (float x, float* s, int first, int last) const noexcept
{
    for (int k = first; k < last; ++k)
    {
        const float alpha = coefficients[(size_t) k];
        const float out = alpha * x + s[k];
        s[k] = x - alpha * out;
        x = out;
    }
    return x;
}

template <int common, bool extra, bool decimating>
void HalfBandFilter::runStereoKernel (const float* const* input, float* const* output, int n) noexcept
{
    // The states live in registers for the whole block: a fixed number of stages per design.
    Float4 alpha[(size_t) common], state[(size_t) common];
    for (int k = 0; k < common; ++k)
    {
        alpha[k] = laneCoefficients[(size_t) k];
        state[k] = laneStates[(size_t) k];
    }
    // When extra is set, directStages is common + 1, so coefficients[common] is the direct chain's
    // last alpha.
    const float extraAlpha = extra ? coefficients[(size_t) common] : 0.0f;
    float extraL = extraStates[0], extraR = extraStates[1];
    float lastL = delayedSample[0], lastR = delayedSample[1];
    const float *inL = input[0], *inR = input[1];
    float *outL = output[0], *outR = output[1];

    for (int i = 0; i < n; ++i)
    {
        // Lanes: left direct, right direct, left delayed, right delayed.
        Float4 x = decimating ? Float4 { inL[2 * i], inR[2 * i], inL[2 * i + 1], inR[2 * i + 1] }
                              : Float4 { inL[i], inR[i], inL[i], inR[i] };
        for (int k = 0; k < common; ++k)
        {
            const Float4 out = alpha[k] * x + state[k];
            state[k] = x - alpha[k] * out;
            x = out;
        }
        float directL = x[0], directR = x[1];
        if (extra)
        {
            const float outExtraL = extraAlpha * directL + extraL;
            extraL = directL - extraAlpha * outExtraL;
            directL = outExtraL;
            const float outExtraR = extraAlpha * directR + extraR;
            extraR = directR - extraAlpha * outExtraR;
            directR = outExtraR;
        }
        if (decimating)
        {
            // The delayed chain's output from the previous pair supplies the delayed branch's
            // one-sample lag at the lower rate, and the sum is halved.
            outL[i] = (lastL + directL) * 0.5f;
            outR[i] = (lastR + directR) * 0.5f;
            lastL = x[2];
            lastR = x[3];
        }
        else
        {
            // Interpolation interleaves the chains: direct output at even indices, delayed output
            // at odd ones.
            outL[2 * i] = directL;
            outR[2 * i] = directR;
            outL[2 * i + 1] = x[2];
            outR[2 * i + 1] = x[3];
        }
    }

    // The register copies are written back only once, at the end of the block.
    for (int k = 0; k < common; ++k)
        laneStates[(size_t) k] = state[k];
    extraStates = { extraL, extraR };
    if (decimating)
    {
        delayedSample[0] = lastL;
        delayedSample[1] = lastR;
    }
}

template <bool decimating>
bool HalfBandFilter::runStereo (const float* const* input, float* const* output, int n) noexcept
{
    const bool extra = directStages > delayedStages;
    // The key equals the total coefficient count: 5 coefficients select common = 2 with extra.
    // More than 9 coefficients, or fewer than 2, reach the default.
    switch (delayedStages * 2 + (extra ? 1 : 0))
    {
        case 2: runStereoKernel<1, false, decimating> (input, output, n); return true;
        case 3: runStereoKernel<1, true, decimating> (input, output, n); return true;
        case 4: runStereoKernel<2, false, decimating> (input, output, n); return true;
        case 5: runStereoKernel<2, true, decimating> (input, output, n); return true;
        case 6: runStereoKernel<3, false, decimating> (input, output, n); return true;
        case 7: runStereoKernel<3, true, decimating> (input, output, n); return true;
        case 8: runStereoKernel<4, false, decimating> (input, output, n); return true;
        case 9: runStereoKernel<4, true, decimating> (input, output, n); return true;
        default: return false;
    }
}

template <bool decimating>
void HalfBandFilter::runPlain (const float* const* input, float* const* output, int numChannels, int n) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* st = states[(size_t) ch].data();
        float last = delayedSample[(size_t) ch];
        for (int i = 0; i < n; ++i)
        {
            if (decimating)
            {
                const float direct = runChain (input[ch][2 * i], st, 0, directStages);
                output[ch][i] = (last + direct) * 0.5f;
                // In decimation the odd input's delayed-chain output is held in last and used for
                // the next output sample.
                last = runChain (input[ch][2 * i + 1], st, directStages, directStages + delayedStages);
            }
            else
            {
                output[ch][2 * i] = runChain (input[ch][i], st, 0, directStages);
                output[ch][2 * i + 1] = runChain (input[ch][i], st, directStages, directStages + delayedStages);
            }
        }
        delayedSample[(size_t) ch] = last;
    }
}

void HalfBandFilter::interpolate (const float* const* input, float* const* output, int numChannels, int n) noexcept
{
    // The stereo kernel is tried only for exactly two channels. It falls back to runPlain when it
    // returns false.
    if (numChannels != 2 || ! runStereo<false> (input, output, n))
        runPlain<false> (input, output, numChannels, n);
    snapStatesToZero();
}

void HalfBandFilter::decimate (const float* const* input, float* const* output, int numChannels, int n) noexcept
{
    if (numChannels != 2 || ! runStereo<true> (input, output, n))
        runPlain<true> (input, output, numChannels, n);
    snapStatesToZero();
}

void HalfBandFilter::snapStatesToZero() noexcept
{
    // Tiny states are set to zero after every block, as the framework's stage does, which
    // keeps both equal and keeps denormals away.
    const auto snap = [] (float& x) { if (! (x < -1.0e-8f || x > 1.0e-8f)) x = 0.0f; };
    for (auto& channel : states)
        for (auto& s : channel)
            snap (s);
    for (auto& lanes : laneStates)
        for (int lane = 0; lane < 4; ++lane)
        {
            float x = lanes[lane];
            snap (x);
            lanes[lane] = x;
        }
    for (auto& x : extraStates)
        snap (x);
}
