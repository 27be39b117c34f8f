/*
 * Checks the formant processor's FFT wrappers against a direct DFT computed in double, at the
 * smallest and largest FFT orders the processor uses. Each wrapper type is driven through the same
 * template: prepare, fill frame(), forward() into spectrum(), scale by inverseScale(), inverse()
 * back into frame(), and evenTransform() on a real half-sequence held in even(). When the build
 * has FFTW, the FFTW wrapper also gets move tests and a check that the recorded wisdom yields
 * plans for every order.
 */
#include "modules/dsp/FftWisdom.h"
#include "modules/dsp/FormantProcessor.h"
#include "modules/dsp/FormantTransforms.h"

#include <gtest/gtest.h>

#if LUMIVOX_FFTW_WISDOM
#include <fftw3.h>
#endif

namespace
{
using Complex = std::complex<double>;

// Direct O(n²) DFT with no normalisation, where sign -1 gives the forward transform. Reducing j·k
// modulo n first keeps each angle inside one turn; for example, j = k = n - 1 gives (n - 1)²,
// which reduces to 1.
std::vector<Complex> dft (const std::vector<Complex>& x, int sign)
{
    const size_t n = x.size();
    std::vector<Complex> y (n);
    for (size_t k = 0; k < n; ++k)
        for (size_t j = 0; j < n; ++j)
            y[k] += x[j] * std::polar (1.0, sign * juce::MathConstants<double>::twoPi * (double) ((j * k) % n) / (double) n);
    return y;
}

// Largest difference relative to the largest value expected.
template <typename Got>
double relativeError (const std::vector<Complex>& expected, const Got* got, double scale = 1.0)
{
    // Both maxima are taken over the expected length, and scale is applied to got before
    // subtracting. Complex(got[i]) accepts float complex values or real floats, which get a zero
    // imaginary part.
    double peak = 0.0, error = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        peak = std::max (peak, std::abs (expected[i]));
        error = std::max (error, std::abs (expected[i] - Complex (got[i]) * scale));
    }
    return error / peak;
}

// Forward, inverse and the even transform against their definitions, at the formant's smallest
// and largest sizes.
template <typename Transforms>
void expectTheDefinitions()
{
    for (const int order : { FormantProcessor::lowestFftOrder, FormantProcessor::highestFftOrder })
    {
        const int n = 1 << order;
        Transforms t;
        // The wrapper is fresh on each pass, so each order is planned from scratch.
        t.prepare (order);
        ASSERT_TRUE (t.isPrepared());

        std::vector<Complex> signal ((size_t) n);
        for (int i = 0; i < n; ++i)
            signal[(size_t) i] = { std::sin (0.37 * i) + 0.1 * (i % 7), std::cos (0.11 * i) - 0.05 * (i % 5) };
        std::copy (signal.begin(), signal.end(), t.frame());
        t.forward();
        const auto spectrum = dft (signal, -1);
        // The 1e-6 bound is relative to the spectrum's peak, a margin sized for single-precision
        // storage.
        EXPECT_LT (relativeError (spectrum, t.spectrum()), 1.0e-6) << "forward, order " << order;

        // The inverse does not normalise by itself, so the spectrum must be multiplied by
        // inverseScale() first for the round trip to return the signal.
        for (int k = 0; k < n; ++k)
            t.spectrum()[k] *= t.inverseScale();
        t.inverse();
        EXPECT_LT (relativeError (signal, t.frame()), 1.0e-6) << "inverse, order " << order;

        // The even transform is the complex one of the whole even sequence.
        const int half = n / 2;
        std::vector<Complex> evenSequence ((size_t) n);
        // Sample j is mirrored to n - j, and index 0 and index half map onto themselves. The
        // result is real and even, so its DFT is real and only bins 0 to half need comparing.
        for (int j = 0; j <= half; ++j)
        {
            const double x = std::exp (-0.01 * j) * std::cos (0.3 * j) + (j % 3 == 0 ? 0.2 : 0.0);
            t.even()[j] = (float) x;
            evenSequence[(size_t) j] = evenSequence[(size_t) ((n - j) % n)] = x;
        }
        t.evenTransform();
        auto expected = dft (evenSequence, -1);
        expected.resize ((size_t) half + 1);
        // evenTransform() overwrites even() in place, leaving the half + 1 real bins there.
        EXPECT_LT (relativeError (expected, t.even()), 1.0e-6) << "even, order " << order;
    }
}
} // namespace

TEST (FormantTransforms, TheFrameworksFftMeetsTheDefinitions)
{
    expectTheDefinitions<FrameworkFormantTransforms>();
}

#if LUMIVOX_FFTW_WISDOM

TEST (FormantTransforms, FftwMeetsTheDefinitions)
{
    expectTheDefinitions<FftwFormantTransforms>();
}

// A moved-from wrapper must report unprepared, and the target must run with the plans it received.
TEST (FormantTransforms, AMovedFftwTransformTakesItsPlansAlong)
{
    // The module that holds it may be moved; its arrays and plans must be freed once.
    FftwFormantTransforms original;
    original.prepare (FormantProcessor::lowestFftOrder);
    // A unit impulse at sample 1 has magnitude 1 in every bin of an unnormalised forward
    // transform; bin 5 is one sample of that.
    original.frame()[1] = { 1.0f, 0.0f };
    FftwFormantTransforms moved (std::move (original));
    EXPECT_FALSE (original.isPrepared());
    ASSERT_TRUE (moved.isPrepared());
    moved.forward();
    EXPECT_FLOAT_EQ (std::abs (moved.spectrum()[5]), 1.0f) << "a delayed impulse has a flat spectrum";

    FftwFormantTransforms assigned;
    assigned.prepare (FormantProcessor::highestFftOrder);
    // Move assignment lands on a wrapper already prepared at another size, whose own plans are
    // replaced.
    assigned = std::move (moved);
    EXPECT_TRUE (assigned.isPrepared());
    EXPECT_FALSE (moved.isPrepared());
}

TEST (FormantTransforms, TheRecordedWisdomPlansEveryOrder)
{
    // Wisdom this FFTW could not use would leave every start to plans by estimate.
    fftwf_forget_wisdom();
    // fftwf_import_wisdom_from_string returns 1 on success; forgetting first ensures only the
    // recorded wisdom is in effect.
    ASSERT_EQ (fftwf_import_wisdom_from_string (FftWisdom::recorded), 1) << "the build's own FFTW takes its wisdom";
    for (int order = FormantProcessor::lowestFftOrder; order <= FormantProcessor::highestFftOrder; ++order)
    {
        FftwFormantTransforms t;
        t.prepare (order);
        EXPECT_TRUE (t.plannedFromWisdom()) << "order " << order;
    }
}

#endif
