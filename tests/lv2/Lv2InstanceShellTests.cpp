/*
 * Loads the built LV2 binary with dlopen and drives it like a host: it instantiates with a chosen
 * feature list, connects the audio ports and, if asked, the atom event ports, then runs the input
 * in runs of given lengths. The result is compared with a LUMIVOXAudioProcessor that processes the
 * same input in the same runs. runThroughPlugin gathers failures as strings in a caller's vector
 * instead of asserting, so each test reports the first one. largestDifference turns any non-finite
 * plugin sample into an infinite difference, so NaN output fails the comparison. A last test
 * checks that instantiate refuses unusable sample rates.
 */
#include "engine/LUMIVOXAudioProcessor.h"
#include "lv2/Lv2Ports.h"
#include "lv2/Lv2UridMap.h"
#include "presets/FactoryPrograms.h"
#include "support/TestHelpers.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <cstring>

using namespace testing_support;

// The built plug-in driven by a host of the test's own, as the plainest LV2 hosts drive it: with
// whatever features they have, or none, audio ports only, and runs of any length.
namespace
{
constexpr double sampleRate = 48000.0;

const LV2_Descriptor* builtDescriptor()
{
    // The handle is static, so dlopen runs once per process and the library is never closed. If
    // that first dlopen fails, the handle stays null and every later call returns nullptr.
    // RTLD_NOW resolves all symbols at load, so a missing symbol fails here and not partway
    // through a run.
    static void* library = dlopen (LUMIVOX_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    const auto entry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
    // Only index 0 is taken: the first descriptor the binary exports. The result is nullptr if the
    // entry point is absent.
    return entry != nullptr ? entry (0) : nullptr;
}

// The host's side: the features it offers, and its own event buffers if it connects them
// (in the terms of its URID map, which it then offers).
struct Host
{
    // Listed without the terminator: runThroughPlugin copies this list and appends the nullptr
    // that LV2 requires, so the Host itself can stay const.
    std::vector<const LV2_Feature*> features;
    // Null leaves both event ports unconnected, as a host with audio ports only would.
    Lv2UridMap* eventsMappedWith = nullptr;
};

// The plug-in's output for input, run in runs of the given lengths (repeated until the input ends).
juce::AudioBuffer<float> runThroughPlugin (const Host& host, const juce::AudioBuffer<float>& input, const std::vector<int>& runs,
                                           std::vector<std::string>& problems)
{
    const auto* descriptor = builtDescriptor();
    if (descriptor == nullptr)
    {
        problems.push_back ("the plug-in did not load from " LUMIVOX_LV2_BINARY);
        return {};
    }
    auto features = host.features;
    // The copy gets the terminating nullptr that the LV2 feature array needs.
    features.push_back (nullptr);
    auto* handle = descriptor->instantiate (descriptor, sampleRate, LUMIVOX_LV2_BUNDLE, features.data());
    if (handle == nullptr)
    {
        problems.push_back ("the plug-in refused to start");
        return {};
    }

    // Elements of uint64_t give the 8-byte alignment that LV2 atoms require. eventBufferBytes / 8
    // elements of 8 bytes each span the buffer size the plug-in is told about.
    std::vector<std::uint64_t> eventsIn (Lv2Ports::eventBufferBytes / 8), eventsOut (Lv2Ports::eventBufferBytes / 8);
    if (host.eventsMappedWith != nullptr)
    {
        // Connected once before activate. The buffers live until cleanup, so the pointers stay
        // valid for every run.
        descriptor->connect_port (handle, Lv2Ports::eventsIn, eventsIn.data());
        descriptor->connect_port (handle, Lv2Ports::eventsOut, eventsOut.data());
    }
    descriptor->activate (handle);

    juce::AudioBuffer<float> output (2, input.getNumSamples());
    // r counts runs and indexes runs modulo its size, so the pattern repeats; the last run is
    // clipped to what remains. For 48000 samples and runs {512, 512, 10000, 37, 4096, 1, 9000},
    // one cycle covers 24158 samples. The second cycle reaches 39316 before its 9000, which is
    // clipped to 8684.
    for (int start = 0, r = 0; start < input.getNumSamples(); ++r)
    {
        const int n = juce::jmin (runs[(size_t) r % runs.size()], input.getNumSamples() - start);
        for (int ch = 0; ch < 2; ++ch)
        {
            // Audio is reconnected before every run because the pointers move with start. Inputs
            // are ports 0 and 1, and outputs are numbered from Lv2Ports::audioInputs. The
            // const_cast is needed only because connect_port takes a non-const pointer.
            descriptor->connect_port (handle, (std::uint32_t) ch, const_cast<float*> (input.getReadPointer (ch, start)));
            descriptor->connect_port (handle, Lv2Ports::audioInputs + (std::uint32_t) ch, output.getWritePointer (ch, start));
        }
        if (auto* uris = host.eventsMappedWith)
        {
            auto* in = reinterpret_cast<LV2_Atom_Sequence*> (eventsIn.data());
            // The input sequence is reset on every run to an empty body with unit 0, so the
            // plug-in sees no events.
            in->atom = { sizeof (LV2_Atom_Sequence_Body), uris->map (LV2_ATOM__Sequence) };
            in->body = { 0, 0 };
            auto* out = reinterpret_cast<LV2_Atom_Sequence*> (eventsOut.data());
            // LV2 has the host mark the output as a Chunk whose size is the space it offers, here
            // the whole buffer less the atom header. The plug-in should replace it with a
            // Sequence.
            out->atom = { Lv2Ports::eventBufferBytes - (std::uint32_t) sizeof (LV2_Atom), uris->map (LV2_ATOM__Chunk) };
        }
        descriptor->run (handle, (std::uint32_t) n);
        if (auto* uris = host.eventsMappedWith)
        {
            const auto* out = reinterpret_cast<const LV2_Atom_Sequence*> (eventsOut.data());
            // After the run, the output must be typed as a Sequence, and its size must fit inside
            // the space offered.
            if (out->atom.type != uris->map (LV2_ATOM__Sequence) || out->atom.size > Lv2Ports::eventBufferBytes - sizeof (LV2_Atom))
                problems.push_back ("the event output is not a sequence within its buffer after a run of " + std::to_string (n) + " (type " + std::to_string (out->atom.type) + ", " + std::to_string (out->atom.size) + " bytes)");
        }
        start += n;
    }
    // Deactivate comes before cleanup, as LV2 orders them.
    descriptor->deactivate (handle);
    descriptor->cleanup (handle);
    return output;
}

// The processor's own output, prepared for the runs the plug-in is prepared for: the same blocks
// divide into the same sub-blocks.
juce::AudioBuffer<float> runThroughProcessor (const juce::AudioBuffer<float>& input, const std::vector<int>& runs, int preparedLength)
{
    // Built with factory programs so its initial state can match the plug-in's. prepareToPlay
    // receives the length the plug-in should have chosen from the host's options.
    LUMIVOXAudioProcessor reference { std::make_unique<FactoryPrograms>() };
    reference.prepareToPlay (sampleRate, preparedLength);
    juce::AudioBuffer<float> out (input);
    juce::MidiBuffer midi;
    for (int start = 0, r = 0; start < out.getNumSamples(); ++r)
    {
        const int n = juce::jmin (runs[(size_t) r % runs.size()], out.getNumSamples() - start);
        // This buffer refers to out's channels from start for n samples without copying, so
        // processBlock works in place on out. An empty MIDI buffer is passed every time.
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, n);
        reference.processBlock (block, midi);
        start += n;
    }
    return out;
}

// Covers two channels only. Any non-finite sample in a counts as an infinite difference, so NaN or
// infinite plug-in output fails every EXPECT_LT.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::isfinite (a.getSample (ch, i)) ? std::abs (a.getSample (ch, i) - b.getSample (ch, i)) : INFINITY);
    return largest;
}
} // namespace

TEST (Lv2InstanceShell, AHostWithNoFeaturesAndNoEventPortsGetsTheSound)
{
    // 48000 samples, one second at the 48 kHz rate the plug-in is instantiated with.
    const auto input = noise (2, 48000, 0.4f);
    const std::vector<int> runs { 512, 512, 10000, 37, 4096, 1, 9000 }; // two longer than the default 4096
    std::vector<std::string> problems;
    // An empty Host offers no features and leaves the event ports unconnected.
    const auto output = runThroughPlugin (Host {}, input, runs, problems);
    // gtest evaluates the streamed message only on failure, so front() is never called on an empty
    // vector.
    ASSERT_TRUE (problems.empty()) << problems.front();
    EXPECT_LT (largestDifference (output, runThroughProcessor (input, runs, 4096)), 1.0e-6f);
    // An RMS floor keeps the test from passing when both paths produce silence, which would also
    // match.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.1f);
}

// Each host offers its block length its own way; the plug-in starts, prepares for that length
// (at most 8192 frames) and takes runs longer than it, which a host without bounded block
// lengths may send, in pieces.
TEST (Lv2InstanceShell, EveryWayOfGivingTheBlockLengthStartsThePlugin)
{
    Lv2UridMap uris;
    LV2_Feature map { LV2_URID__map, &uris.mapFeature };
    LV2_Feature bounded { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    // Builds a two-entry options array: maxBlockLength with the given atom type, byte size and
    // value pointer, then the all-zero terminator. The value pointers refer to locals that outlive
    // every case.
    const auto optionsWith = [&] (const char* type, const void* value, std::uint32_t size)
    {
        return std::vector<LV2_Options_Option> {
            { LV2_OPTIONS_INSTANCE, 0, uris.map (LV2_BUF_SIZE__maxBlockLength), size, uris.map (type), value },
            { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
        };
    };
    const std::int64_t audacity = 1048576;
    const std::int32_t small = 64;
    const float asFloat = 1000.0f;

    struct Case
    {
        const char* name;
        std::vector<LV2_Options_Option> options;
        bool promisesBoundedBlocks;
        bool connectsEvents;
        int preparedLength;
        std::vector<int> runs;
    };
    // Expected prepared lengths per case: the 8-byte 1048576 is capped at 8192, the small maximum
    // gives 64, the Float gives 1000, and a null value with size 0 gives 4096.
    const Case cases[] = {
        { "Audacity: an 8-byte atom:Int", optionsWith (LV2_ATOM__Int, &audacity, 8), true, false, 8192, { 20000, 512 } },
        { "a small maximum, unbounded runs longer than it", optionsWith (LV2_ATOM__Int, &small, 4), false, true, 64, { 1000, 64, 3 } },
        { "a Float", optionsWith (LV2_ATOM__Float, &asFloat, 4), true, true, 1000, { 2500, 999 } },
        { "options without a length", optionsWith (LV2_ATOM__Int, nullptr, 0), true, false, 4096, { 5000 } },
    };

    const auto input = noise (2, 24000, 0.4f, 7);
    for (const auto& c : cases)
    {
        // The const_cast is needed only because LV2_Feature::data is a non-const void pointer. It
        // points into c.options, which lives as long as cases.
        LV2_Feature options { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (c.options.data()) };
        Host host;
        // The map feature is always offered. It is the same Lv2UridMap that built the option keys
        // and types, so the URIDs the plug-in maps agree with them.
        host.features = { &map, &options };
        if (c.promisesBoundedBlocks)
            host.features.push_back (&bounded);
        host.eventsMappedWith = c.connectsEvents ? &uris : nullptr;

        std::vector<std::string> problems;
        const auto output = runThroughPlugin (host, input, c.runs, problems);
        ASSERT_TRUE (problems.empty()) << c.name << ": " << problems.front();
        EXPECT_LT (largestDifference (output, runThroughProcessor (input, c.runs, c.preparedLength)), 1.0e-6f) << c.name;
    }
}

TEST (Lv2InstanceShell, AnUnusableSampleRateIsRefused)
{
    // Each rate is offered with an empty feature list. instantiate must return null for zero, a
    // negative rate and NaN.
    const auto* descriptor = builtDescriptor();
    ASSERT_NE (descriptor, nullptr);
    const LV2_Feature* none[] = { nullptr };
    for (const double rate : { 0.0, -48000.0, (double) NAN })
        EXPECT_EQ (descriptor->instantiate (descriptor, rate, LUMIVOX_LV2_BUNDLE, none), nullptr) << rate;
}
