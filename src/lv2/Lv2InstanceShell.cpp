/*
 * Wraps the framework's LV2 plug-in so that its instance only ever sees port pointers and run
 * lengths it can handle. instantiate builds the shell, rewrites the host's feature list, starts
 * the framework, and points every port at private buffers. connect records each host pointer and
 * routes it through the same helpers. Every run first resets the private event buffers and then
 * runs the plug-in in one go or in pieces. After pieces, the host's connections are restored at
 * offset zero, ready for the next run.
 */
#include "lv2/Lv2InstanceShell.h"

#include "lv2/Lv2Options.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Walks a null-terminated list; a null list, or no match, gives nullptr, and entries with a null
// URI are skipped.
const LV2_Feature* findFeature (const LV2_Feature* const* features, const char* uri)
{
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        if ((*f)->URI != nullptr && std::strcmp ((*f)->URI, uri) == 0)
            return *f;
    return nullptr;
}

// A null uri matches nothing.
bool isAmong (const char* uri, std::initializer_list<const char*> uris)
{
    return std::any_of (uris.begin(), uris.end(), [uri] (const char* u) { return uri != nullptr && std::strcmp (uri, u) == 0; });
}

// uint64 elements give the 8-byte alignment atoms need; the element count is the byte size divided
// by eight.
std::vector<std::uint64_t> eventBuffer()
{
    return std::vector<std::uint64_t> (Lv2Ports::eventBufferBytes / sizeof (std::uint64_t));
}

LV2_Atom_Sequence& asSequence (std::vector<std::uint64_t>& buffer)
{
    return *reinterpret_cast<LV2_Atom_Sequence*> (buffer.data());
}

// The sample rate from the call, or from the host's options where the call's is unusable.
double usableSampleRate (double given, const LV2_Options_Option* options, const LV2_URID_Map& map)
{
    // A finite rate of at least 1 Hz is taken as given; NaN, zero or a negative rate falls back to
    // the options.
    if (std::isfinite (given) && given >= 1.0)
        return given;
    const auto key = map.map (map.handle, LV2_PARAMETERS__sampleRate);
    // The options list ends at an entry with key 0 and a null value; here an option of any context
    // counts.
    for (auto* o = options; o != nullptr && (o->key != 0 || o->value != nullptr); ++o)
        if (o->key == key)
            if (const auto rate = Lv2Options::readCount (*o, map))
                return (double) *rate;
    // Zero makes instantiate refuse the instance.
    return 0.0;
}
} // namespace

// A host map that carries data is copied by value. Otherwise the shell owns a map that lives as
// long as it does. The two atom types are mapped once here so that run never calls the map.
Lv2InstanceShell::Lv2InstanceShell (const LV2_Descriptor& frameworkIn, const LV2_Feature* const* hostFeatures)
    : framework (frameworkIn),
      emptyInput (eventBuffer()),
      unreadOutput (eventBuffer()),
      pieceOutput (eventBuffer())
{
    if (const auto* given = findFeature (hostFeatures, LV2_URID__map); given != nullptr && given->data != nullptr)
    {
        map = *static_cast<const LV2_URID_Map*> (given->data);
    }
    else
    {
        ownMap = std::make_unique<Lv2UridMap>();
        map = ownMap->mapFeature;
    }
    sequenceType = map.map (map.handle, LV2_ATOM__Sequence);
    chunkType = map.map (map.handle, LV2_ATOM__Chunk);
}

std::unique_ptr<Lv2InstanceShell> Lv2InstanceShell::instantiate (const LV2_Descriptor& framework, double sampleRate,
                                                                  const char* bundlePath, const LV2_Feature* const* hostFeatures)
{
    // Plain new, because the constructor is private to make_unique.
    std::unique_ptr<Lv2InstanceShell> shell (new Lv2InstanceShell (framework, hostFeatures));
    const auto* hostOptionsFeature = findFeature (hostFeatures, LV2_OPTIONS__options);
    const auto* hostOptions = hostOptionsFeature != nullptr ? static_cast<const LV2_Options_Option*> (hostOptionsFeature->data) : nullptr;

    const double rate = usableSampleRate (sampleRate, hostOptions, shell->map);
    // The shell is destroyed with a null handle, so its destructor skips cleanup.
    if (rate <= 0.0)
        return nullptr;

    const auto hostMaximum = Lv2Options::maximumBlockLength (hostOptions, shell->map);
    // Examples: a host maximum of 16384 becomes 8192, and no usable option gives 4096. Because
    // readCount returns only positive counts, the lower bound of 1 holds.
    shell->maxRun = (std::uint32_t) std::clamp (hostMaximum.value_or (defaultRunLength), std::int64_t { 1 }, longestRunLength);
    // Unconnected audio ports are pointed at these buffers, and no run handed to the framework is
    // longer than maxRun, so this size always suffices.
    shell->silence.assign (shell->maxRun, 0.0f);
    shell->discarded.assign (shell->maxRun, 0.0f);

    // The framework reads its block length as a 32-bit atom:Int; its runs are never longer.
    const auto maxRun32 = (std::int32_t) shell->maxRun;
    // A single-entry options array ending in the all-zero terminator; it lives on this stack frame
    // for the instantiate call.
    const LV2_Options_Option options[] {
        { LV2_OPTIONS_INSTANCE, 0, shell->map.map (shell->map.handle, LV2_BUF_SIZE__maxBlockLength), sizeof (maxRun32),
          shell->map.map (shell->map.handle, LV2_ATOM__Int), &maxRun32 },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    LV2_Feature mapFeature { LV2_URID__map, &shell->map };
    // Unmap is supplied only alongside the shell's own map; with the host's map, the host's unmap
    // passes through unchanged.
    LV2_Feature unmapFeature { LV2_URID__unmap, shell->ownMap != nullptr ? &shell->ownMap->unmapFeature : nullptr };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options) };
    LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };

    std::vector<const LV2_Feature*> features;
    // Host features are copied except those replaced below. The host's unmap is also dropped when
    // the shell's own map is in use, since it would not match those ids.
    for (auto* f = hostFeatures; f != nullptr && *f != nullptr; ++f)
        if (! isAmong ((*f)->URI, { LV2_URID__map, LV2_OPTIONS__options, LV2_BUF_SIZE__boundedBlockLength })
            && ! (shell->ownMap != nullptr && isAmong ((*f)->URI, { LV2_URID__unmap })))
            features.push_back (*f);
    features.push_back (&mapFeature);
    if (shell->ownMap != nullptr)
        features.push_back (&unmapFeature);
    features.push_back (&optionsFeature);
    features.push_back (&boundedFeature);
    features.push_back (nullptr);

    shell->handle = framework.instantiate (&framework, rate, bundlePath, features.data());
    if (shell->handle == nullptr)
        return nullptr;
    // Every port points at a private buffer before the host connects anything.
    shell->connectAudio (0);
    shell->connectEvents (true, nullptr);
    return shell;
}

Lv2InstanceShell::~Lv2InstanceShell()
{
    // The handle is null only when the framework refused to start.
    if (handle != nullptr)
        framework.cleanup (handle);
}

void Lv2InstanceShell::connect (std::uint32_t port, void* data) noexcept
{
    // Port numbers beyond the known count are ignored.
    if (port >= Lv2Ports::count)
        return;
    // The pointer is kept so that later runs and piece offsets can reach the host's buffers.
    hostPorts[port] = data;
    if (Lv2Ports::isAudio (port))
        connectAudio (0);
    else if (port == Lv2Ports::eventsIn || port == Lv2Ports::eventsOut)
        connectEvents (true, nullptr);
    else
        framework.connect_port (handle, port, data); // controls the framework checks itself
}

void Lv2InstanceShell::activate() noexcept
{
    // The descriptor's activate and deactivate may be null, so each is checked before the call.
    if (framework.activate != nullptr)
        framework.activate (handle);
}

void Lv2InstanceShell::deactivate() noexcept
{
    if (framework.deactivate != nullptr)
        framework.deactivate (handle);
}

void Lv2InstanceShell::connectAudio (std::uint32_t offset) noexcept
{
    // The host's pointer is advanced by offset for each piece. The private buffers are not,
    // because a piece never exceeds maxRun frames.
    for (std::uint32_t port = 0; port < Lv2Ports::audio; ++port)
    {
        auto* host = static_cast<float*> (hostPorts[port]);
        auto* own = Lv2Ports::isAudioInput (port) ? silence.data() : discarded.data();
        framework.connect_port (handle, port, host != nullptr ? host + offset : own);
    }
}

// The host's event ports where it connected them, private ones where it did not; output,
// where given, takes the place of the host's output.
void Lv2InstanceShell::connectEvents (bool hostInput, LV2_Atom_Sequence* output) noexcept
{
    // Pieces after the first read the empty input, so the host's events reach the plug-in only
    // once.
    auto* in = hostInput ? hostPorts[Lv2Ports::eventsIn] : nullptr;
    framework.connect_port (handle, Lv2Ports::eventsIn, in != nullptr ? in : emptyInput.data());
    auto* out = output != nullptr ? output : static_cast<LV2_Atom_Sequence*> (hostPorts[Lv2Ports::eventsOut]);
    framework.connect_port (handle, Lv2Ports::eventsOut, out != nullptr ? static_cast<void*> (out) : unreadOutput.data());
}

void Lv2InstanceShell::makeEmptySequence (LV2_Atom_Sequence& sequence) const noexcept
{
    // The size covers only the body header, so the sequence holds no events; unit 0 means event
    // times are counted in frames.
    sequence.atom.size = sizeof (LV2_Atom_Sequence_Body);
    sequence.atom.type = sequenceType;
    sequence.body.unit = 0;
    sequence.body.pad = 0;
}

// As a host does before each run: the whole buffer, but its header, offered for writing.
void Lv2InstanceShell::offerOutputSpace (LV2_Atom_Sequence& sequence) const noexcept
{
    // A chunk type whose size is the space available is how an LV2 host offers an output buffer
    // for the plug-in to overwrite.
    sequence.atom.size = Lv2Ports::eventBufferBytes - sizeof (LV2_Atom);
    sequence.atom.type = chunkType;
}

void Lv2InstanceShell::run (std::uint32_t frames) noexcept
{
    // Both private buffers are reset on every call, whatever the previous run left in them.
    makeEmptySequence (asSequence (emptyInput));
    offerOutputSpace (asSequence (unreadOutput));
    // With maxRun 4096, a run of 4096 frames goes straight through on the host's own connections.
    if (frames <= maxRun)
    {
        framework.run (handle, frames);
        return;
    }
    runInPieces (frames);
}

// The framework's plug-in was prepared for runs of maxRun frames at most: a longer run is
// several, on successive stretches of the host's buffers. The host's events go to the first
// piece, and every piece's output events are collected, at their times in the whole run.
void Lv2InstanceShell::runInPieces (std::uint32_t frames) noexcept
{
    // The host's offered size must be read before makeEmptySequence overwrites it.
    auto* hostOutput = static_cast<LV2_Atom_Sequence*> (hostPorts[Lv2Ports::eventsOut]);
    const std::uint32_t hostCapacity = hostOutput != nullptr ? hostOutput->atom.size : 0;
    if (hostOutput != nullptr)
        makeEmptySequence (*hostOutput);

    auto& piece = asSequence (pieceOutput);
    // With 10000 frames and maxRun 4096, the pieces start at 0, 4096 and 8192 and run 4096, 4096
    // and 1808 frames.
    for (std::uint32_t offset = 0; offset < frames; offset += maxRun)
    {
        connectAudio (offset);
        connectEvents (offset == 0, &piece);
        offerOutputSpace (piece);
        framework.run (handle, std::min (maxRun, frames - offset));
        if (hostOutput != nullptr)
            appendEvents (piece, offset, *hostOutput, hostCapacity);
        // Later pieces read this buffer as their input, so it is emptied again after each piece.
        makeEmptySequence (asSequence (emptyInput));
    }
    connectAudio (0);
    connectEvents (true, nullptr);
}

void Lv2InstanceShell::appendEvents (const LV2_Atom_Sequence& from, std::uint32_t offset, LV2_Atom_Sequence& into,
                                     std::uint32_t capacity) const noexcept
{
    // A piece output that is not a sequence, or that claims more bytes than its buffer,
    // contributes no events.
    if (from.atom.type != sequenceType || from.atom.size > Lv2Ports::eventBufferBytes - sizeof (LV2_Atom))
        return;
    LV2_ATOM_SEQUENCE_FOREACH (&from, event)
    {
        // Each event occupies its header plus a body padded to 8 bytes.
        const auto bytes = (std::uint32_t) (sizeof (LV2_Atom_Event) + lv2_atom_pad_size (event->body.size));
        if (sizeof (LV2_Atom) + into.atom.size + bytes > capacity)
            return; // the host's buffer is full: later events are dropped, as the plug-in would drop them
        // Each event is placed right after the last one collected.
        auto* copy = reinterpret_cast<LV2_Atom_Event*> (reinterpret_cast<char*> (&into.body) + into.atom.size);
        std::memcpy (copy, event, sizeof (LV2_Atom_Event) + event->body.size);
        // An event at frame 10 of the piece starting at 4096 lands at 4106.
        copy->time.frames += offset;
        into.atom.size += bytes;
    }
}
