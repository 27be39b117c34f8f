"""lumivox.read, lumivox.write and Lumivox.process_file against lumivox-render's own files: the
same samples read, the same bytes written, the same render streamed."""

import filecmp
import subprocess

import numpy as np
import pytest

import lumivox
from conftest import RENDERER, make_signal, write_float_wav

RATE = 44100


@pytest.mark.parametrize("name, options", [
    ("float.wav", []), ("int16.wav", ["--bits", "16"]), ("int24.aiff", ["--bits", "24"]), ("float.aiff", []),
    ("int24.flac", []), ("int16.flac", ["--bits", "16"]),
])
def test_write_writes_the_bytes_the_renderer_writes_and_read_reads_them_back(name, options, tmp_path):
    # The renderer in bypass writes its input as it is, in the format asked for.
    audio = make_signal(rate=RATE)
    source = tmp_path / "in.wav"
    write_float_wav(source, audio, RATE)
    expected = tmp_path / f"renderer-{name}"
    subprocess.run([RENDERER, "--bypass", *options, str(source), str(expected)], check=True, capture_output=True)

    written = tmp_path / name
    bits = int(options[1]) if options else None
    lumivox.write(written, audio, RATE, bits=bits)
    assert filecmp.cmp(written, expected, shallow=False)

    back, rate = lumivox.read(written)
    assert rate == RATE and back.shape == audio.shape and back.dtype == np.float32
    step = {"float": 0.0, "int16": 2.0 ** -15, "int24": 2.0 ** -23}[name.split(".")[0]]
    assert np.max(np.abs(back - audio)) <= 2 * step


def test_write_takes_mono_float64_and_a_format_by_name(tmp_path):
    mono = make_signal(channels=1, rate=RATE)[0].astype(np.float64)
    lumivox.write(tmp_path / "take.audio", mono, np.int64(RATE), format="flac", bits=np.int32(24))
    (tmp_path / "take.audio").rename(tmp_path / "take.flac")  # the readers go by the extension
    back, rate = lumivox.read(tmp_path / "take.flac")
    assert rate == RATE and back.shape == (1, mono.size)


def test_bad_files_and_arguments_raise_and_leave_the_files(tmp_path):
    existing = tmp_path / "kept.wav"
    lumivox.write(existing, np.zeros((2, 100), np.float32), RATE)
    kept = existing.read_bytes()
    junk = tmp_path / "junk.wav"
    junk.write_bytes(b"RIFF\x10\x00\x00\x00WAVEjunk")
    for call, error, words in [
        (lambda: lumivox.read(tmp_path / "missing.wav"), FileNotFoundError, "missing.wav"),
        (lambda: lumivox.read(junk), ValueError, "junk.wav"),
        (lambda: lumivox.write(existing, np.zeros((2, 10), np.int16), RATE), TypeError, "float32 or float64"),
        (lambda: lumivox.write(existing, np.zeros((2, 10), np.float32), 0), ValueError, "sample_rate"),
        (lambda: lumivox.write(existing, np.zeros((2, 10), np.float32), RATE, format="mp3"), ValueError, "mp3"),
        (lambda: lumivox.write(existing, np.zeros((2, 10), np.float32), RATE, bits=8), ValueError, "bits"),
        (lambda: lumivox.write(tmp_path / "a.flac", np.zeros((2, 10), np.float32), RATE, bits=32), ValueError, "FLAC"),
        (lambda: lumivox.write(tmp_path, np.zeros((2, 10), np.float32), RATE), ValueError, str(tmp_path)),
    ]:
        with pytest.raises(error) as raised:
            call()
        assert words in str(raised.value), str(raised.value)
    assert existing.read_bytes() == kept and not (tmp_path / "a.flac").exists()


def test_a_file_shorter_than_its_header_reads_with_a_warning(tmp_path):
    whole = tmp_path / "whole.wav"
    signal = make_signal(rate=RATE)
    lumivox.write(whole, signal, RATE)
    cut = tmp_path / "cut.wav"
    cut.write_bytes(whole.read_bytes()[:-8000])
    with pytest.warns(UserWarning, match="cut.wav"):
        audio, _ = lumivox.read(cut)
    assert audio.shape[1] == signal.shape[1] - 1000
    np.testing.assert_array_equal(audio, signal[:, :audio.shape[1]])


def test_process_file_renders_what_the_renderer_renders_from_the_same_sound(tmp_path):
    source = tmp_path / "take.wav"
    write_float_wav(source, make_signal(seconds=3.0, rate=RATE), RATE)
    fx = lumivox.Lumivox("PLASTIC VOCAL")
    fx["delayMix"] = 33
    fx.insert("reverb", index=0)
    state = tmp_path / "sound.state"
    state.write_bytes(fx.state)
    lanes = {"cutoff": [(0, 400), (2.0, 8000)]}
    (tmp_path / "lanes.txt").write_text("0 cutoff 400\n2.0 cutoff 8000\n")

    expected = tmp_path / "renderer.flac"
    subprocess.run([RENDERER, "--state-in", str(state), "--automation", str(tmp_path / "lanes.txt"), "--at",
                    "1.5:insert=granular", "--tail", "1", "--bits", "16", str(source), str(expected)],
                   check=True, capture_output=True)
    got = tmp_path / "mine.flac"
    report = fx.process_file(source, got, automation=lanes, at=[(1.5, "insert", "granular")], tail_seconds=1,
                             bits=16)
    assert filecmp.cmp(got, expected, shallow=False)
    assert report["latencySamples"] > 0 and report["warnings"] == []
    assert fx.state == state.read_bytes(), "the instance keeps its sound"


def test_process_file_refuses_what_it_cannot_render_and_leaves_the_target(tmp_path):
    target = tmp_path / "wet.wav"
    target.write_bytes(b"kept")
    fx = lumivox.Lumivox("NEON ORBIT")
    for call, error, words in [
        (lambda: fx.process_file(tmp_path / "missing.wav", target), ValueError, "missing.wav"),
        (lambda: fx.process_file(tmp_path / "missing.wav", target, preset="INIT"), TypeError, "preset"),
        (lambda: fx.process_file(tmp_path / "missing.wav", target, set={"delayMix": 200}), ValueError, "delayMix"),
    ]:
        with pytest.raises(error, match=words):
            call()
    assert target.read_bytes() == b"kept"
