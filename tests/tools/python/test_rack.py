"""lumivox.Lumivox against the renderer: the same samples for the same sound and settings,
chunked streams, pickling, threads, and the errors a caller can make."""

import pickle
import threading

import numpy as np
import pytest

import lumivox
from conftest import make_signal, render

RATE = 48000


@pytest.mark.parametrize("preset, args", [
    ("NEON ORBIT", []),
    ("PLASTIC VOCAL", []),                          # the formant: latency made up
    ("Candy Chrome", []),
    ("Violet Cathedral", ["--tail", "1.5"]),
    ("Bit Tornado", ["--block", "100", "--bpm", "97"]),
    ("INIT", ["--fx", "granular,stutter,chorus", "--set", "chorusMode=1", "--transport", "stopped"]),
])
def test_a_call_renders_what_the_renderer_writes(preset, args, tmp_path):
    audio = make_signal()
    expected = render(["--preset", preset, *args], audio, RATE, tmp_path)

    fx = lumivox.Lumivox(preset=preset)
    options = {"tail_seconds": 1.5} if "--tail" in args else {}
    if "--block" in args:
        options.update(block_size=100, bpm=97.0)
    if "--fx" in args:
        for effect in fx.effects:
            if effect != "shaper":
                fx.remove(effect)
        for effect in ("granular", "stutter", "chorus"):
            fx.insert(effect)
        fx["chorusMode"] = 1
        options["transport"] = "stopped"
    out = fx(audio, RATE, **options)

    assert out.shape == expected.shape and out.dtype == np.float32
    np.testing.assert_array_equal(out, expected)
    # The same instance again: nothing of the first call carries over.
    np.testing.assert_array_equal(fx(audio, RATE, **options), expected)


def test_automation_lands_where_the_renderers_does(tmp_path):
    audio = make_signal(seconds=3.0)
    expected = render(["--preset", "NEON ORBIT", "--fx", "delay,reverb", "--at", "0.5:delayMix=90",
                       "--at", "1.25:insert=formant", "--at", "2.0:driveType=Tube", "--at", "2.5:remove=reverb"],
                      audio, RATE, tmp_path)
    fx = lumivox.Lumivox("NEON ORBIT")
    for effect in fx.effects:
        if effect != "shaper":
            fx.remove(effect)
    fx.insert("delay")
    fx.insert("reverb")
    out = fx.process(audio, RATE, automation=[(0.5, "delayMix", 90.0), (1.25, "insert", "formant"),
                                              (2.0, "driveType", "Tube"), (2.5, "remove", "reverb")])
    np.testing.assert_array_equal(out, expected)


@pytest.mark.parametrize("dtype", [np.float32, np.float64])
def test_shapes_and_dtypes_come_back_as_given(dtype):
    fx = lumivox.Lumivox("NEON ORBIT")
    stereo = make_signal().astype(dtype)
    mono = make_signal(channels=1)[0].astype(dtype)
    for audio in (stereo, mono, stereo[:1], np.asfortranarray(stereo), stereo[:, ::2]):
        out = fx(audio, RATE)
        assert out.shape == audio.shape and out.dtype == dtype
    # Mono as (frames,) and as (1, frames) are one signal.
    np.testing.assert_array_equal(fx(mono, RATE), fx(mono[np.newaxis, :], RATE)[0])
    assert fx(np.zeros((2, 0), dtype), RATE, tail_seconds=0.5).shape == (2, RATE // 2)


@pytest.mark.parametrize("how", [
    "pickled", "copied", "big-endian", "big-endian float64", "read-only", "reversed view", "dtype by name",
])
def test_any_float_array_however_it_came_renders_as_the_plain_one(how):
    audio = make_signal()
    given = {
        "pickled": lambda: pickle.loads(pickle.dumps(audio)),
        "copied": lambda: audio.copy(),
        "big-endian": lambda: audio.astype(">f4"),
        "big-endian float64": lambda: audio.astype(">f8"),
        "read-only": lambda: np.frombuffer(audio.tobytes(), dtype=np.float32).reshape(audio.shape),
        "reversed view": lambda: np.ascontiguousarray(audio[:, ::-1])[:, ::-1],
        "dtype by name": lambda: np.array(audio, dtype=np.dtype("float32")),
    }[how]()
    fx = lumivox.Lumivox("NEON ORBIT")
    expected = fx(audio, RATE)
    out = fx(given, RATE)
    assert out.dtype == np.dtype(given.dtype.newbyteorder("=")) and out.dtype.isnative
    np.testing.assert_array_equal(out, expected.astype(out.dtype) if out.dtype != np.float32 else expected)


def test_float64_is_the_float32_render():
    fx = lumivox.Lumivox("Bit Tornado")
    audio = make_signal()
    np.testing.assert_array_equal(fx(audio.astype(np.float64), RATE), fx(audio, RATE).astype(np.float64))


@pytest.mark.parametrize("preset", ["NEON ORBIT", "Bit Tornado"])
def test_a_stream_in_chunks_equals_one_call_over_the_whole(preset):
    audio = make_signal(seconds=3.0)
    whole_fx = lumivox.Lumivox(preset)
    whole_fx.reset()
    whole = whole_fx.process(audio, RATE, reset=False)

    fx = lumivox.Lumivox(preset)
    fx.reset()
    edges = [0, 512, 512 * 7, 512 * 8, 512 * 100, audio.shape[1]]
    chunks = [fx.process(audio[:, a:b], RATE, reset=False) for a, b in zip(edges, edges[1:])]
    np.testing.assert_array_equal(np.concatenate(chunks, axis=1), whole)


def test_a_stream_with_the_formant_is_heard_its_latency_late():
    audio = make_signal()
    fx = lumivox.Lumivox("PLASTIC VOCAL")
    aligned = fx(audio, RATE)
    latency = fx.latency_samples
    assert latency > 0
    fx.reset()
    live = fx.process(audio, RATE, reset=False)
    np.testing.assert_allclose(live[:, latency:], aligned[:, :-latency], atol=1e-6)


def test_pickles_state_and_rate_and_sounds_the_same():
    fx = lumivox.Lumivox("Violet Cathedral")
    fx["reverbMix"] = 37.5
    fx.remove("drive") if "drive" in fx.effects else fx.insert("drive")
    audio = make_signal()
    expected = fx(audio, 44100.0)

    copy = pickle.loads(pickle.dumps(fx))
    assert copy.sample_rate == 44100.0 and copy.effects == fx.effects and copy["reverbMix"] == 37.5
    np.testing.assert_array_equal(copy(audio), expected)
    np.testing.assert_array_equal(lumivox.Lumivox.from_state(fx.state)(audio, 44100.0), expected)


def test_a_saved_preset_loads_as_the_same_sound(tmp_path):
    fx = lumivox.Lumivox("NEON ORBIT")
    fx["delayMix"] = 61.0
    fx.insert("pitch")
    path = tmp_path / "Mine.lumivoxpreset"
    fx.save_preset(path)
    again = lumivox.Lumivox(preset=path)
    assert again.effects == fx.effects and again["delayMix"] == 61.0
    audio = make_signal()
    np.testing.assert_array_equal(again(audio, RATE), fx(audio, RATE))


def test_parameters_and_effects_read_as_they_were_set():
    fx = lumivox.Lumivox()
    assert len(lumivox.factory_presets()) == 161 and lumivox.factory_presets()[0] == "INIT"
    table = fx.parameters
    assert table["delayMix"]["unit"] == "%" and table["delayMix"]["max"] == 100.0
    assert table["driveType"]["kind"] == "choice" and "Tube" in table["driveType"]["choices"]
    assert table["delayOn"]["kind"] == "switch" and table["delayOn"]["choices"] is None

    fx["driveType"] = "Tube"
    assert fx["driveType"] == table["driveType"]["choices"].index("Tube")
    fx["delayOn"] = True
    assert fx["delayOn"] == 1.0
    before = fx.effects
    fx.insert("reverb")
    assert fx.effects == before + ["reverb"] and fx["reverbOn"] == 1.0
    fx.remove("reverb")
    assert fx.effects == before and fx["reverbOn"] == 0.0


def test_two_instances_in_two_threads_give_what_each_gives_alone():
    audio = make_signal(seconds=4.0)
    presets = ["PLASTIC VOCAL", "Violet Cathedral"]
    alone = [lumivox.Lumivox(p)(audio, RATE) for p in presets]
    results = [None, None]

    def run(i):
        results[i] = lumivox.Lumivox(presets[i])(audio, RATE)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for got, expected in zip(results, alone):
        np.testing.assert_array_equal(got, expected)


def test_samples_that_are_not_finite_come_out_finite():
    audio = make_signal()
    audio[0, 1000:1100] = np.nan
    audio[1, 5000] = np.inf
    out = lumivox.Lumivox("Violet Cathedral")(audio, RATE, tail_seconds=1.0)
    assert np.all(np.isfinite(out))


@pytest.mark.parametrize("call, error, words", [
    (lambda fx: fx(np.zeros((2, 100), np.int16), RATE), TypeError, "float32 or float64"),
    (lambda fx: fx([[0.0] * 100] * 2, RATE), TypeError, "numpy array"),
    (lambda fx: fx(np.zeros((3, 100), np.float32), RATE), ValueError, "one or two channels"),
    (lambda fx: fx(np.zeros((100, 2), np.float32), RATE), ValueError, "audio.T"),
    (lambda fx: fx(np.zeros((2, 2, 2), np.float32), RATE), ValueError, "shaped"),
    (lambda fx: fx(np.array(1.0, np.float32), RATE), ValueError, "shaped (channels, frames) or (frames,), not ()"),
    (lambda fx: fx(np.zeros((2, 100), np.float16), RATE), TypeError, "float32 or float64, not an array shaped (2, 100) of float16"),
    (lambda fx: fx(np.zeros((2, 100), np.complex64), RATE), TypeError, "float32 or float64"),
    (lambda fx: fx(np.zeros(100, np.float32), samplerate=RATE), TypeError, "no argument 'samplerate' (did you mean 'sample_rate'?)"),
    (lambda fx: fx(np.zeros(100, np.float32), "48000"), TypeError, "sample_rate must be a number of hertz, not '48000' (str)"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, True), TypeError, "by position"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, block_size=1.5), TypeError, "block_size must be a whole number"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, reset="yes"), TypeError, "reset must be True or False"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, automation="cutoff"), TypeError, "automation is a list"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation=[(0.5, "insert", "delay")]), ValueError,
     "inserts 'delay' at 0.5 s, where it is inserted already"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation=[(0.5, "remove", "drive")]), ValueError,
     "removes 'drive' at 0.5 s, where it is not inserted"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation={"cutoff": [(1, 300), (0.5, 600)]}), ValueError,
     "time order"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation={"cutoff": [(0, 3)]}), ValueError, "cutoff"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation={"nope": [(0, 3)]}), ValueError, "nope"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation={"cutoff": 300}), TypeError, "(seconds, value)"),
    (lambda fx: fx.__setitem__("delayMix", np.complex64(1)), TypeError, "a number or a text"),
    (lambda fx: fx.__setitem__("delayMix", np.float32(101)), ValueError, "from 0 to 100"),
    (lambda fx: fx.__setitem__("delayMix", np.zeros(3)), TypeError, "an array shaped (3,)"),
    (lambda fx: setattr(fx, "effects", ["delay", "delay"]), ValueError, "listed twice"),
    (lambda fx: setattr(fx, "effects", ["kazoo"]), ValueError, "unknown effect"),
    (lambda fx: setattr(fx, "effects", "delay"), TypeError, "a list of effect ids"),
    (lambda fx: fx.insert("reverb", index=9), ValueError, "index must be from 0 to 4"),
    (lambda fx: fx.randomize(["kazoo"]), ValueError, "unknown effect"),
    (lambda fx: fx.randomize(seed="seven"), TypeError, "seed must be a whole number"),
    (lambda fx: lumivox.Lumivox("NEON ORBIT", nope=1), KeyError, "nope"),
    (lambda fx: fx(np.zeros(100, np.float32), 0), ValueError, "sample_rate"),
    (lambda fx: fx(np.zeros(100, np.float32), float("nan")), ValueError, "sample_rate"),
    (lambda fx: fx(np.zeros(100, np.float32), 2_000_000), ValueError, "sample_rate"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, block_size=0), ValueError, "block_size"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, bpm=-1), ValueError, "bpm"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, transport="rewinding"), ValueError, "transport"),
    (lambda fx: fx(np.zeros(100, np.float32), RATE, tail_seconds=-1), ValueError, "tail_seconds"),
    (lambda fx: fx(np.zeros(48000, np.float32), RATE, automation=[(2.0, "delayMix", 5)]), ValueError, "past the audio's end"),
    (lambda fx: fx(np.zeros(480, np.float32), RATE, automation=[(0.0, "delayMix", 500)]), ValueError, "from 0 to 100"),
    (lambda fx: fx(np.zeros(480, np.float32), RATE, automation=[(0.0, "nope", 1)]), ValueError, "nope"),
    (lambda fx: fx(np.zeros(480, np.float32), RATE, automation=[(0.0, "insert", "kazoo")]), ValueError, "unknown effect"),
    (lambda fx: fx(np.zeros(480, np.float32), RATE, automation=[(0.0, "delayMix")]), ValueError, "(seconds, id, value)"),
    (lambda fx: fx.__setitem__("delayMix", 101.0), ValueError, "from 0 to 100"),
    (lambda fx: fx.__setitem__("delayMix", float("inf")), ValueError, "non-finite"),
    (lambda fx: fx.__setitem__("delayOn", 0.5), ValueError, "switch"),
    (lambda fx: fx.__setitem__("driveType", 1.5), ValueError, "choice"),
    (lambda fx: fx.__setitem__("driveType", "Kazoo"), ValueError, "Kazoo"),
    (lambda fx: fx.__setitem__("nope", 1.0), KeyError, "nope"),
    (lambda fx: fx["nope"], KeyError, "nope"),
    (lambda fx: fx.insert("kazoo"), ValueError, "unknown effect"),
    (lambda fx: fx.insert("shaper"), ValueError, "always in the rack"),
    (lambda fx: fx.remove("formant"), ValueError, "not inserted"),
    (lambda fx: lumivox.Lumivox("NO SUCH SOUND"), ValueError, "NO SUCH SOUND"),
    (lambda fx: lumivox.Lumivox.from_state(b"not a state"), ValueError, "not a LUMIVOX state"),
    (lambda fx: pickle.loads(pickle.dumps(fx)[:-20]), Exception, ""),
])
def test_bad_input_raises_and_leaves_the_sound_as_it_was(call, error, words):
    fx = lumivox.Lumivox("NEON ORBIT")
    audio = make_signal()
    before_state, before = fx.state, fx(audio, RATE)
    with pytest.raises(error, match=None) as raised:
        call(fx)
    message = str(raised.value)
    assert words in message and "\n" not in message and "array(" not in message
    assert fx.state == before_state
    np.testing.assert_array_equal(fx(audio, RATE), before)


def test_a_stream_refuses_to_go_on_with_other_settings():
    fx = lumivox.Lumivox("NEON ORBIT")
    fx.process(np.zeros((2, 512), np.float32), RATE)
    with pytest.raises(ValueError, match="reset=False"):
        fx.process(np.zeros((2, 512), np.float32), 44100, reset=False)
    with pytest.raises(ValueError, match="reset=False"):
        fx.process(np.zeros((1, 512), np.float32), RATE, reset=False)


def test_the_interface_is_documented():
    assert "reset" in lumivox.Lumivox.process.__doc__ and "automation" in lumivox.Lumivox.process.__doc__
    assert "render_files" in lumivox.__doc__ and "client" in lumivox.render_files.__doc__
    assert lumivox.__version__.count(".") == 2


@pytest.mark.parametrize("value", [0, False, 0.0, np.bool_(False), np.int64(0), np.float32(0)])
def test_a_switch_takes_any_kind_of_number_in_automation_as_the_renderer_does(value, tmp_path):
    audio = make_signal()
    expected = render(["--preset", "NEON ORBIT", "--at", "0.75:delayOn=0"], audio, RATE, tmp_path)
    out = lumivox.Lumivox("NEON ORBIT")(audio, RATE, automation=[(np.float64(0.75), "delayOn", value)])
    np.testing.assert_array_equal(out, expected)


def test_numbers_of_every_kind_set_parameters_alike():
    cases = [("delayMix", np.float32(42.5), 42.5), ("delayMix", np.int64(40), 40.0), ("delayMix", 41, 41.0),
             ("delayOn", np.bool_(True), 1.0), ("delayOn", False, 0.0), ("driveType", np.uint8(2), 2.0)]
    for id, value, expected in cases:
        fx = lumivox.Lumivox()
        fx[id] = value
        assert fx[id] == expected, (id, value)
        assert lumivox.Lumivox(**{id: value})[id] == expected, (id, value)


def test_an_automated_call_is_a_render_of_its_own():
    audio = make_signal()
    fx = lumivox.Lumivox("NEON ORBIT")
    plain, state = fx(audio, RATE), fx.state
    steps = [(0.5, "delayMix", 100), (1.0, "remove", "delay"), (1.2, "insert", "reverb"), (1.5, "remove", "reverb")]
    first = fx(audio, RATE, automation=steps)
    assert fx.state == state and fx.effects == ["filter", "shaper", "delay", "width"]
    np.testing.assert_array_equal(fx(audio, RATE, automation=steps), first)
    np.testing.assert_array_equal(fx(audio, RATE), plain)

    # A stream is a host's: the lanes leave the sound where they end.
    fx.reset()
    fx.process(audio, RATE, reset=False, automation=[(0.5, "delayMix", 100)])
    assert fx["delayMix"] == 100.0


def test_lanes_ramp_as_the_renderers_automation_file(tmp_path):
    audio = make_signal(seconds=3.0)
    lanes = {"cutoff": [(0, 300), (1.25, 6000), (2.5, 900)], "delayMix": [(0.5, 10), (2.0, 90)],
             "driveType": [(1.0, "Tube")], "delayOn": [(0.25, 1), (2.75, False)]}
    automation = tmp_path / "lanes.txt"
    automation.write_text("".join(f"{t} {id} {v}\n" for id, points in lanes.items() for t, v in points))
    expected = render(["--preset", "NEON ORBIT", "--automation", str(automation)], audio, RATE, tmp_path)
    out = lumivox.Lumivox("NEON ORBIT")(audio, RATE, automation=lanes)
    np.testing.assert_array_equal(out, expected)
    # The ramps moved the sound: it is not the unautomated one.
    assert np.max(np.abs(out - lumivox.Lumivox("NEON ORBIT")(audio, RATE))) > 0.01


def test_the_rack_is_set_and_ordered_as_the_editor_and_the_renderer_do(tmp_path):
    audio = make_signal()
    fx = lumivox.Lumivox("INIT")
    fx.effects = ["delay", "drive"]
    assert fx.effects == ["delay", "drive", "shaper"] and fx["delayOn"] == 1.0 and fx["driveOn"] == 1.0
    np.testing.assert_array_equal(fx(audio, RATE), render(["--preset", "INIT", "--fx", "delay,drive"], audio, RATE, tmp_path))

    fx["delayOn"] = 0
    fx.effects = ["shaper", "drive", "delay", "reverb"]
    assert fx.effects == ["shaper", "drive", "delay", "reverb"]
    assert (fx["delayOn"], fx["driveOn"], fx["reverbOn"]) == (0.0, 1.0, 1.0), "kept ones keep their switch"
    fx.effects = ["reverb"]
    assert fx.effects == ["reverb", "shaper"] and fx["driveOn"] == 0.0
    fx.insert("chorus", index=0)
    fx.insert("pitch", index=len(fx.effects))
    assert fx.effects == ["chorus", "reverb", "shaper", "pitch"] and fx["chorusOn"] == 1.0


def test_a_seeded_randomize_repeats_and_is_the_renderers(tmp_path):
    audio = make_signal()
    sounds = []
    for seed in (11, 11, 12):
        fx = lumivox.Lumivox("NEON ORBIT")
        fx.randomize(seed=seed)
        sounds.append((fx.state, fx(audio, RATE)))
    assert sounds[0][0] == sounds[1][0] and sounds[0][0] != sounds[2][0]
    np.testing.assert_array_equal(sounds[0][1], sounds[1][1])
    expected = render(["--preset", "NEON ORBIT", "--randomize", "rack", "--seed", "11"], audio, RATE, tmp_path)
    np.testing.assert_array_equal(sounds[0][1], expected)

    one = lumivox.Lumivox("NEON ORBIT")
    one.randomize(["delay"], seed=3)
    untouched = lumivox.Lumivox("NEON ORBIT")
    assert one["cutoff"] == untouched["cutoff"] and one.state != untouched.state
