#pragma once

#include <cstdint>

// The ports of the framework's LV2 plug-in, in the order it numbers them: the audio inputs,
// the audio outputs, the event input and output, then the latency, free-wheeling and enabled
// controls (which it checks for null itself). The description test holds dsp.ttl to these.
namespace Lv2Ports
{
constexpr std::uint32_t audioInputs = 2;
constexpr std::uint32_t audioOutputs = 2;
constexpr std::uint32_t audio = audioInputs + audioOutputs; // ports 0 to audio - 1
constexpr std::uint32_t eventsIn = audio;
constexpr std::uint32_t eventsOut = audio + 1;
constexpr std::uint32_t count = audio + 5;

// What the description asks of a host for each event port (rsz:minimumSize).
constexpr std::uint32_t eventBufferBytes = 18056;

constexpr bool isAudioInput (std::uint32_t port) noexcept { return port < audioInputs; }
constexpr bool isAudio (std::uint32_t port) noexcept { return port < audio; }
} // namespace Lv2Ports
