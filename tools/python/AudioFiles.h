#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

// Audio files for scripts, through the renderer's own readers and writers: WAV, AIFF, FLAC
// (and Ogg Vorbis to read), mono or stereo, streamed in blocks.
namespace AudioFiles
{
// (audio, sample_rate): float32 shaped (channels, frames). FileNotFoundError for a missing file,
// ValueError for one that is not audio the renderer reads; a file holding fewer frames than its
// header says gives what it holds, with a warning.
pybind11::tuple read (const pybind11::object& path);

// Writes audio (as process() takes it) at sample_rate; the format from format ("wav", "aiff",
// "flac") or else the path's extension, bits 16, 24 (dithered) or 32 (float; FLAC's default is
// 24). The file appears only once it is whole.
void write (const pybind11::object& path, const pybind11::handle& audio, const pybind11::handle& sampleRate,
            const std::optional<std::string>& format, const pybind11::handle& bits);
} // namespace AudioFiles
