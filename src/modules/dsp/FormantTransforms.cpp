/*
 * Implements the formant transforms twice: on FFTW, built only when LUMIVOX_FFTW_WISDOM is set and
 * planned over its own aligned arrays, and on juce::dsp::FFT. Each is prepared once with an FFT
 * order. After that, forward, inverse and evenTransform run in place on the arrays the header's
 * accessors expose, with no allocation. In the FFTW version, every planner call and plan
 * destruction goes through one process-wide mutex.
 */
#include "modules/dsp/FormantTransforms.h"

#include "modules/dsp/FftWisdom.h"

#if LUMIVOX_FFTW_WISDOM

#include <fftw3.h>

#include <mutex>
#include <utility>

namespace
{
// FFTW's planner is not thread-safe, and hosts prepare instances on threads of their own.
std::mutex& plannerLock()
{
    // A function-local static is built on first use, and C++11 makes that construction
    // thread-safe; all instances share this one lock.
    static std::mutex lock;
    return lock;
}

fftwf_plan asPlan (void* plan) noexcept { return static_cast<fftwf_plan> (plan); }
} // namespace

FftwFormantTransforms::FftwFormantTransforms() = default;

FftwFormantTransforms::~FftwFormantTransforms() { release(); }

// The members start null from their initialisers, so the release inside the assignment frees
// nothing here.
FftwFormantTransforms::FftwFormantTransforms (FftwFormantTransforms&& other) noexcept { *this = std::move (other); }

FftwFormantTransforms& FftwFormantTransforms::operator= (FftwFormantTransforms&& other) noexcept
{
    if (this != &other)
    {
        // This object's own arrays and plans are freed first, so after the swaps other holds only
        // nulls and its destructor frees nothing.
        release();
        std::swap (frameData, other.frameData);
        std::swap (spectrumData, other.spectrumData);
        std::swap (evenData, other.evenData);
        std::swap (forwardPlan, other.forwardPlan);
        std::swap (inversePlan, other.inversePlan);
        std::swap (evenPlan, other.evenPlan);
        scale = other.scale;
        fromWisdom = other.fromWisdom;
    }
    return *this;
}

void FftwFormantTransforms::destroyPlans() noexcept
{
    // A null check guards each plan, since a failed planning attempt can leave any of the three
    // null.
    for (auto* plan : { forwardPlan, inversePlan, evenPlan })
        if (plan != nullptr)
            fftwf_destroy_plan (asPlan (plan));
    forwardPlan = inversePlan = evenPlan = nullptr;
}

void FftwFormantTransforms::release() noexcept
{
    // Destroying plans is serialised with planning, because only plan execution is thread-safe in
    // FFTW.
    const std::lock_guard<std::mutex> guard (plannerLock());
    destroyPlans();
    fftwf_free (frameData);
    fftwf_free (spectrumData);
    fftwf_free (evenData);
    frameData = spectrumData = nullptr;
    evenData = nullptr;
}

void FftwFormantTransforms::prepare (int order, bool search)
{
    release();
    if (! search)
        FftWisdom::load();
    const int n = 1 << order;
    // REDFT00 of length n / 2 + 1 is the DCT-I of an even sequence of length n: n = 1024 gives 513
    // points.
    const int evenSize = n / 2 + 1;

    const std::lock_guard<std::mutex> guard (plannerLock());
    // fftwf_alloc_* returns SIMD-aligned memory, and fftwf_complex shares std::complex<float>'s
    // layout, so these casts are valid.
    frameData = reinterpret_cast<std::complex<float>*> (fftwf_alloc_complex ((size_t) n));
    spectrumData = reinterpret_cast<std::complex<float>*> (fftwf_alloc_complex ((size_t) n));
    evenData = fftwf_alloc_real ((size_t) evenSize);

    auto* frame = reinterpret_cast<fftwf_complex*> (frameData);
    auto* spectrum = reinterpret_cast<fftwf_complex*> (spectrumData);
    const auto plan = [&] (unsigned flags)
    {
        forwardPlan = fftwf_plan_dft_1d (n, frame, spectrum, FFTW_FORWARD, flags);
        inversePlan = fftwf_plan_dft_1d (n, spectrum, frame, FFTW_BACKWARD, flags);
        evenPlan = fftwf_plan_r2r_1d (evenSize, evenData, evenData, FFTW_REDFT00, flags);
        // With FFTW_WISDOM_ONLY, a plan comes back null when no recorded wisdom matches; all three
        // must exist to count as success.
        return forwardPlan != nullptr && inversePlan != nullptr && evenPlan != nullptr;
    };
    // Measuring takes some milliseconds per plan; the build has done it for this machine's FFTW.
    fromWisdom = ! search && plan (FFTW_MEASURE | FFTW_WISDOM_ONLY);
    // This also runs when search is true, since fromWisdom is then false without any attempt.
    if (! fromWisdom)
    {
        // Drops whatever part of the set the wisdom-only attempt did make before planning all
        // three again.
        destroyPlans();
        plan (search ? FFTW_MEASURE : FFTW_ESTIMATE);
    }

    // Measuring wrote into the arrays.
    std::fill_n (frameData, n, std::complex<float>());
    std::fill_n (spectrumData, n, std::complex<float>());
    std::fill_n (evenData, evenSize, 0.0f);
    // FFTW's backward transform is unnormalised, so n = 1024 gives a scale of 1/1024.
    scale = 1.0f / (float) n;
}

void FftwFormantTransforms::forward() noexcept
{
    fftwf_execute (asPlan (forwardPlan));
}

void FftwFormantTransforms::inverse() noexcept
{
    fftwf_execute (asPlan (inversePlan));
}

void FftwFormantTransforms::evenTransform() noexcept
{
    fftwf_execute (asPlan (evenPlan));
}

#endif

void FrameworkFormantTransforms::prepare (int order)
{
    const auto n = (size_t) 1 << order;
    // A new FFT and new arrays on every call, so prepare allocates and belongs outside the audio
    // callback.
    fft = std::make_unique<juce::dsp::FFT> (order);
    frameData.assign (n, {});
    spectrumData.assign (n, {});
    evenData.assign (n / 2 + 1, 0.0f);
    // performRealOnlyForwardTransform needs a buffer of 2n floats for its interleaved result.
    realWork.assign (2 * n, 0.0f);
}

void FrameworkFormantTransforms::forward() noexcept
{
    fft->perform (frameData.data(), spectrumData.data(), false);
}

void FrameworkFormantTransforms::inverse() noexcept
{
    fft->perform (spectrumData.data(), frameData.data(), true);
}

void FrameworkFormantTransforms::evenTransform() noexcept
{
    // The whole even sequence through the real transform; its spectrum is real.
    const size_t half = evenData.size() - 1, n = 2 * half;
    std::copy (evenData.begin(), evenData.end(), realWork.begin());
    // Mirrors the interior points: half = 4 and n = 8 fill indices 5, 6 and 7 with x[3], x[2] and
    // x[1].
    for (size_t j = 1; j < half; ++j)
        realWork[n - j] = evenData[j];
    // Clears the upper half, which the real transform uses as workspace.
    std::fill (realWork.begin() + (std::ptrdiff_t) n, realWork.end(), 0.0f);
    fft->performRealOnlyForwardTransform (realWork.data(), true);
    // The result is interleaved real and imaginary. For an even sequence the imaginary parts are
    // zero, so only the real part at 2k is kept, for k = 0..half.
    for (size_t k = 0; k <= half; ++k)
        evenData[k] = realWork[2 * k];
}
