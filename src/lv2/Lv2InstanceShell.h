#pragma once

#include "lv2/Lv2Ports.h"
#include "lv2/Lv2UridMap.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One instance of the framework's LV2 plug-in, as any host may drive it. It starts the plug-in
// with what the host left out supplied (a URID map, the block-length options, the bounded
// block length), keeps every port pointing somewhere (a port the host leaves unconnected
// reads silence or an empty event sequence, and writes into a private buffer), and hands a run
// longer than the plug-in was prepared for over in pieces it was prepared for.
class Lv2InstanceShell
{
public:
    // The longest run the framework's plug-in is prepared for: the host's maximum, within
    // these bounds, or the default where the host names none.
    static constexpr std::int64_t defaultRunLength = 4096;
    static constexpr std::int64_t longestRunLength = 8192;

    // Null when the sample rate is unusable or the framework's plug-in refuses to start.
    static std::unique_ptr<Lv2InstanceShell> instantiate (const LV2_Descriptor& framework, double sampleRate, const char* bundlePath,
                                                          const LV2_Feature* const* hostFeatures);
    ~Lv2InstanceShell();

    void connect (std::uint32_t port, void* data) noexcept;
    void activate() noexcept;
    void run (std::uint32_t frames) noexcept;
    void deactivate() noexcept;

    LV2_Handle frameworkHandle() const noexcept { return handle; }
    const LV2_Descriptor& frameworkDescriptor() const noexcept { return framework; }
    std::uint32_t runLength() const noexcept { return maxRun; }

private:
    Lv2InstanceShell (const LV2_Descriptor& framework, const LV2_Feature* const* hostFeatures);

    // The framework's port for a piece starting at offset: the host's buffer, or a private one.
    void connectAudio (std::uint32_t offset) noexcept;
    void connectEvents (bool hostInput, LV2_Atom_Sequence* output) noexcept;
    void makeEmptySequence (LV2_Atom_Sequence& sequence) const noexcept; // an empty input, or the start of a collected output
    void offerOutputSpace (LV2_Atom_Sequence& sequence) const noexcept;
    void runInPieces (std::uint32_t frames) noexcept;
    void appendEvents (const LV2_Atom_Sequence& piece, std::uint32_t offset, LV2_Atom_Sequence& into, std::uint32_t capacity) const noexcept;

    const LV2_Descriptor& framework;
    LV2_Handle handle = nullptr;
    std::unique_ptr<Lv2UridMap> ownMap; // only when the host gave none
    LV2_URID_Map map {};
    LV2_URID sequenceType = 0, chunkType = 0;
    std::uint32_t maxRun = 0;

    std::array<void*, Lv2Ports::count> hostPorts {};
    std::vector<float> silence, discarded;
    // Event buffers, 8-byte aligned as atoms must be.
    std::vector<std::uint64_t> emptyInput, unreadOutput, pieceOutput;
};
