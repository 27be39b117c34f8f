/*
 * Runs the command-line renderer as a child process on files in a ScratchFolder and checks what it
 * writes. It covers output formats and bit depths, standard input and output, truncated inputs,
 * batch runs and their failures, memory use on long inputs, and loudness figures checked against
 * ffmpeg. Each test builds its inputs with writeWav and testSignal or with sox, then runs
 * runRenderer or runShell. It checks the exit code, the standard error text, and the audio as
 * decode reads it back. The helpers in the anonymous namespace are shared by all tests: they
 * decode by content, compare buffers, gather sox warnings and split JSON output into lines.
 */
#include "RenderTestSupport.h"

#include <functional>
#include <vector>

// The renderer's files: the formats it writes, pipes, many files at once, inputs cut short,
// and memory that stays flat however long the file.
using namespace render_testing;

namespace
{
// The sample rate of most generated inputs, and the rate each rendered file is expected to keep.
constexpr double rate = 48000.0;
// The truncation test expects this count in its warning, so whole.wav must be written with exactly
// this many frames.
constexpr int frames = 24000; // 0.5 s

juce::String describe (const juce::StringArray& args)
{
    // The brackets keep empty arguments visible in test traces: { "--fx", "" } prints as "args:
    // [--fx] []".
    return "args: [" + args.joinIntoString ("] [") + "]";
}

// What a reader reported about a file, plus all of its samples read into memory, for comparing
// against a case's expectations.
struct Decoded
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
    int bits = 0;
    bool isFloat = false;
    juce::String formatName;
};

// Returns nullopt when no basic format recognises the content or the read fails, so tests can
// assert has_value before using the result.
std::optional<Decoded> decode (const juce::File& file)
{
    // By content, whatever the extension says.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::FileInputStream> (file)));
    if (reader == nullptr)
        return std::nullopt;
    Decoded d;
    d.sampleRate = reader->sampleRate;
    d.bits = (int) reader->bitsPerSample;
    d.isFloat = reader->usesFloatingPointData;
    d.formatName = reader->getFormatName();
    // The buffer is sized to the whole file before reading, and the length is narrowed to int,
    // which limits this helper to files under about 2^31 frames.
    d.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&d.samples, 0, (int) reader->lengthInSamples, 0, true, true))
        return std::nullopt;
    return d;
}

// Only compares the channels and samples both buffers share, so a length mismatch is invisible
// here. The tests check the counts separately. Two empty buffers give 0.
float peakDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float peak = 0.0f;
    for (int ch = 0; ch < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++ch)
        for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
            peak = juce::jmax (peak, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return peak;
}

#if ! JUCE_WINDOWS
// What sox says when it reads the file: its warnings go to standard error.
juce::String soxComplaints (const juce::File& file, const ScratchFolder& scratch)
{
    // "-n stat" makes sox decode the whole file and discard it, so every header or data problem it
    // notices shows up on standard error.
    const auto run = runShell ("sox " + shellQuoted (file.getFullPathName()) + " -n stat", scratch);
    juce::StringArray complaints;
    for (const auto& line : juce::StringArray::fromLines (run.err))
        if (line.containsIgnoreCase ("warn") || line.containsIgnoreCase ("fail") || line.containsIgnoreCase ("error"))
            complaints.add (line);
    // A non-zero exit counts as a complaint even when nothing was printed. An empty result means
    // sox read the file silently.
    if (run.exitCode != 0)
        complaints.add ("sox exit " + juce::String (run.exitCode));
    return complaints.joinIntoString ("\n");
}
#endif

juce::Array<juce::var> jsonLines (const juce::String& text)
{
    juce::Array<juce::var> objects;
    // The trim stops a trailing newline from becoming an extra empty line. Each remaining line is
    // parsed on its own, one JSON object per rendered file.
    for (const auto& line : juce::StringArray::fromLines (text.trim()))
        objects.add (juce::JSON::parse (line));
    return objects;
}
} // namespace

// With the build machine's sox; the formats' bytes are the same on Windows (RendersLikeLinux).
#if ! JUCE_WINDOWS
TEST (RenderFiles, EveryFormatIsWrittenAtItsDepthAndReadBySoxWithoutAWarning)
{
    // One expected output: the file name (its extension may or may not decide the format), the
    // extra arguments, and what the JUCE reader should report.
    struct Case
    {
        const char* out;
        juce::StringArray args;
        const char* formatName;
        int bits;
        bool isFloat;
    };

    // With no --bits, WAV and AIFF come out as 32-bit float and FLAC as 24-bit. --format overrides
    // the extension ("out.sound" as AIFF, "out.wav" as FLAC), which decode confirms because it
    // reads by content.
    const Case cases[] = {
        { "out.wav", {}, "WAV file", 32, true },
        { "out.wav", { "--bits", "24" }, "WAV file", 24, false },
        { "out.wav", { "--bits", "16" }, "WAV file", 16, false },
        { "out.aiff", {}, "AIFF file", 32, true },
        { "out.aif", { "--bits", "24" }, "AIFF file", 24, false },
        { "out.sound", { "--format", "aiff", "--bits", "16" }, "AIFF file", 16, false },
        { "out.flac", {}, "FLAC file", 24, false },
        { "out.flac", { "--bits", "16" }, "FLAC file", 16, false },
        { "out.wav", { "--format", "flac" }, "FLAC file", 24, false },
    };

    // Every case runs in mono and in stereo: 18 renders in all.
    for (const int channels : { 1, 2 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (describe (c.args).toStdString() + " " + c.out + ", channels " + juce::String (channels).toStdString());
            ScratchFolder scratch;
            const auto input = testSignal (channels, frames + 1, rate); // an odd length pads 24-bit mono chunks
            ASSERT_TRUE (writeWav (scratch.file ("in.wav"), input, rate));

            auto args = c.args;
            // "--fx" with an empty value gives an empty effect chain. Only the format conversion
            // and any dither change the samples.
            args.addArray ({ "--fx", "", scratch.file ("in.wav").getFullPathName(), scratch.file (c.out).getFullPathName() });
            const auto run = runRenderer (args, scratch);
            ASSERT_EQ (run.exitCode, 0) << run.err;

            const auto decoded = decode (scratch.file (c.out));
            ASSERT_TRUE (decoded.has_value());
            EXPECT_EQ (decoded->formatName, c.formatName);
            EXPECT_EQ (decoded->bits, c.bits);
            EXPECT_EQ (decoded->isFloat, c.isFloat);
            EXPECT_EQ (decoded->sampleRate, rate);
            EXPECT_EQ (decoded->samples.getNumChannels(), channels);
            EXPECT_EQ (decoded->samples.getNumSamples(), input.getNumSamples());

            // Float is exact; integers are within their dither (one step either way) and rounding.
            const float step = 1.0f / (float) (1 << (c.bits - 1));
            // The step is one integer quantum: 1/32768 at 16 bits and 1/8388608 at 24. Integer
            // output may sit up to 1.5 steps from the input. Float output must match exactly, so
            // its step is never used.
            EXPECT_LE (peakDifference (decoded->samples, input), c.isFloat ? 0.0f : 1.5f * step + 1.0e-9f);
            // An empty string means sox neither warned nor failed on the written file.
            EXPECT_EQ (soxComplaints (scratch.file (c.out), scratch), "");
        }
}
#endif

// Every route through standard input or output must produce the same samples as an ordinary
// file-to-file render.
TEST (RenderFiles, StandardInputAndOutputCarryAWav)
{
    ScratchFolder scratch;
    const auto in = scratch.file ("in.wav");
    ASSERT_TRUE (writeWav (in, testSignal (2, frames, rate), rate, 16));
    const juce::StringArray sound { "--preset", "NEON ORBIT" };

    auto fileArgs = sound;
    fileArgs.addArray ({ in.getFullPathName(), scratch.file ("file.wav").getFullPathName() });
    // file.wav, rendered file to file, is the reference every piped case is compared with.
    ASSERT_EQ (runRenderer (fileArgs, scratch).exitCode, 0);

    // A warning on the way (a clamped value) stays on standard error, off the audio.
    struct Case
    {
        const char* name;
        // The name is both the output file checked afterwards and the trace label. run performs
        // the render in its own way.
        std::function<RunResult()> run;
    };
    const auto file = [&] (const char* name) { return scratch.file (name); };
    const auto withSound = [&] (const juce::StringArray& files)
    {
        auto args = sound;
        args.addArray (files);
        return args;
    };
    // Where the input path is "-", the third runRenderer argument supplies the stdin file. Where
    // the output is "-", the fourth names the file that stdout is written to.
    std::vector<Case> cases {
        { "piped-in.wav", [&] { return runRenderer (withSound ({ "-", file ("piped-in.wav").getFullPathName() }), scratch, file ("in.wav")); } },
        { "piped-out.wav", [&] { return runRenderer (withSound ({ in.getFullPathName(), "-" }), scratch, {}, file ("piped-out.wav")); } },
        { "piped-both.wav", [&] { return runRenderer (withSound ({ "-", "-" }), scratch, in, file ("piped-both.wav")); } },
        { "warned.wav", [&] { return runRenderer ({ "--preset", "NEON ORBIT", "--set", "delayMix=400", "-", "-" }, scratch, in, file ("warned.wav")); } },
    };
   #if ! JUCE_WINDOWS
    // Through pipes between processes; sox writes a header before it knows the length, and the
    // renderer reads to the end regardless.
    const auto render = rendererCommand (sound);
    const auto quoted = [&] (const char* name) { return shellQuoted (scratch.file (name).getFullPathName()); };
    // cat on both sides makes the renderer's standard input and output real pipes rather than
    // redirected files, so it cannot seek in either.
    cases.push_back ({ "through-cat.wav", [&] { return runShell ("cat " + quoted ("in.wav") + " | " + render + " - - | cat >" + quoted ("through-cat.wav"), scratch); } });
    // sox writes the WAV to a pipe, so its header cannot carry the final length. The render must
    // still read all of the audio.
    cases.push_back ({ "from-sox.wav", [&] { return runShell ("sox " + quoted ("in.wav") + " -t wav - | " + render + " - " + quoted ("from-sox.wav"), scratch); } });
   #endif

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto run = c.run();
        EXPECT_EQ (run.exitCode, 0) << run.err;
        const auto got = decode (scratch.file (c.name));
        // The reference is decoded again on each pass. It is only read, never rewritten, inside
        // the loop.
        const auto reference = decode (scratch.file ("file.wav"));
        ASSERT_TRUE (got.has_value() && reference.has_value());
        // The warned case uses a different setting from the reference, so only its warning and its
        // length are checked, not its samples.
        if (juce::String (c.name) == "warned.wav")
        {
            EXPECT_TRUE (run.err.contains ("delayMix")) << run.err;
            EXPECT_EQ (got->samples.getNumSamples(), frames);
        }
        else
        {
            // Piped renders must print nothing. Any stray text on standard error would show that
            // something went wrong on the way.
            EXPECT_EQ (run.err, "");
            EXPECT_EQ (countDifferences (got->samples, reference->samples), 0);
        }
    }
}

TEST (RenderFiles, AnInputCutShortRendersWhatItHoldsWithAWarning)
{
    ScratchFolder scratch;
    const auto whole = scratch.file ("whole.wav");
    ASSERT_TRUE (writeWav (whole, testSignal (2, frames, rate), rate, 16));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (whole.loadFileAsData (bytes));
    juce::int64 dataStart = 0;
    // Scans from byte 12, past the RIFF id, size and "WAVE" tag, for the first "data" chunk id.
    // The audio starts 8 bytes later, after the id and its 4-byte size.
    for (size_t i = 12; i + 4 <= bytes.getSize() && dataStart == 0; ++i)
        if (std::memcmp (static_cast<const char*> (bytes.getData()) + i, "data", 4) == 0)
            dataStart = (juce::int64) i + 8;
    ASSERT_GT (dataStart, 0);

    struct Case
    {
        const char* name;
        juce::int64 keptFrames;
    };
    // The input is 16-bit stereo, so a frame is 4 bytes. For example, cut.wav keeps dataStart +
    // 4000 bytes, and halfframe.wav keeps 500 frames plus 2 bytes.
    const Case cases[] = { { "cut.wav", 1000 }, { "halfframe.wav", 500 }, { "headeronly.wav", 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto cut = bytes;
        // The half-frame case ends two bytes into a frame.
        cut.setSize ((size_t) (dataStart + 4 * c.keptFrames + (juce::String (c.name) == "halfframe.wav" ? 2 : 0)));
        ASSERT_TRUE (scratch.file (c.name).replaceWithData (cut.getData(), cut.getSize()));

        // The half frame in halfframe.wav is not counted. The expected count is the whole frames
        // only, 500 in that case.
        const auto present = c.keptFrames;
        const auto run = runRenderer ({ "--fx", "", scratch.file (c.name).getFullPathName(),
                                        scratch.file ("out.wav").getFullPathName() },
                                      scratch);
        EXPECT_EQ (run.exitCode, 0) << run.err;
        EXPECT_TRUE (run.err.contains (scratch.file (c.name).getFullPathName())) << run.err;
        // The total in the message is the 24000 frames the header declares, not the bytes present.
        // For example, "read 1000 of 24000 frames".
        EXPECT_TRUE (run.err.contains ("read " + juce::String (present) + " of " + juce::String (frames) + " frames"))
            << run.err;
        const auto out = decode (scratch.file ("out.wav"));
        ASSERT_TRUE (out.has_value());
        // The output holds exactly the frames that were present: 0 for the header-only file.
        EXPECT_EQ (out->samples.getNumSamples(), present);
    }

    // A complete file says nothing.
    const auto run = runRenderer ({ whole.getFullPathName(), scratch.file ("out.wav").getFullPathName() }, scratch);
    EXPECT_EQ (run.exitCode, 0);
    // With nothing missing, standard error stays empty.
    EXPECT_EQ (run.err, "");
}

TEST (RenderBatch, SixFilesAtOnceEqualSixSingleRenders)
{
    ScratchFolder scratch;
    juce::StringArray inputs;
    for (int i = 0; i < 6; ++i)
    {
        // Different lengths, channel counts and rates, so that no file is a copy of another.
        const auto name = "take" + juce::String (i) + ".wav";
        // Files 0 and 3 are at 44100 Hz and the others at 48000. Even-numbered files are mono and
        // odd-numbered ones stereo. Lengths run from 12000 frames up to 16985 in steps of 997, and
        // the levels run from 0.1 to 0.6.
        const double fileRate = i % 3 == 0 ? 44100.0 : rate;
        ASSERT_TRUE (writeWav (scratch.file (name), testSignal (1 + i % 2, frames / 2 + 997 * i, fileRate, 0.1f * (float) (i + 1)),
                               fileRate));
        inputs.add (scratch.file (name).getFullPathName());
    }

    // The clamped value is worth one warning for the batch, not one per file.
    const juce::StringArray sound { "--preset", "GLITCH BLOOM", "--tail", "0.2", "--bits", "24", "--set", "delayMix=400" };
    auto batch = sound;
    // --jobs 2 renders files concurrently. --json prints one object per file on standard output,
    // in an order that may vary from run to run.
    batch.addArray ({ "--out-dir", scratch.file ("batch").getFullPathName(), "--jobs", "2", "--json" });
    batch.addArray (inputs);
    const auto run = runRenderer (batch, scratch);
    ASSERT_EQ (run.exitCode, 0) << run.err;
    // The trimmed standard error must be exactly one line: the single clamp warning for the whole
    // batch.
    EXPECT_EQ (juce::StringArray::fromLines (run.err.trim()).size(), 1) << run.err;

    const auto lines = jsonLines (run.out);
    ASSERT_EQ (lines.size(), 6);
    juce::StringArray reported;
    for (const auto& line : lines)
        reported.add (line["input"].toString());
    // Both lists are sorted so that the comparison ignores the order in which the jobs finished.
    reported.sort (false);
    auto sortedInputs = inputs;
    sortedInputs.sort (false);
    EXPECT_EQ (reported, sortedInputs);

    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (inputs[i]);
        auto single = sound;
        // Each single render overwrites single.wav, which is compared before the next pass.
        single.addArray ({ inputs[i], scratch.file ("single.wav").getFullPathName() });
        ASSERT_EQ (runRenderer (single, scratch).exitCode, 0);

        juce::MemoryBlock a, b;
        ASSERT_TRUE (scratch.file ("single.wav").loadFileAsData (a));
        // The batch names each output after its input's file name inside the --out-dir folder.
        ASSERT_TRUE (scratch.file ("batch/take" + juce::String (i) + ".wav").loadFileAsData (b));
        // Byte-for-byte equality covers the header and the dither as well as the samples.
        EXPECT_TRUE (a == b) << "the batch's file differs from the single render";
    }
}

TEST (RenderBatch, AFailingFileIsNamedAndTheOthersStillRender)
{
    ScratchFolder scratch;
    ASSERT_TRUE (writeWav (scratch.file ("good.wav"), testSignal (2, frames, rate), rate));
    // A .wav extension over text content, which no reader accepts.
    ASSERT_TRUE (scratch.file ("notes.wav").replaceWithText ("not audio"));
    const auto missing = scratch.file ("missing.wav").getFullPathName();

    // The failing inputs come before the good one, so a run that stopped at the first failure
    // would leave out/good.flac missing.
    const auto run = runRenderer ({ "--out-dir", scratch.file ("out").getFullPathName(), "--json", "--format", "flac",
                                    scratch.file ("notes.wav").getFullPathName(), missing,
                                    scratch.file ("good.wav").getFullPathName() },
                                  scratch);
    // Exit code 1 means some files failed while the rest were rendered.
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.err.contains ("cannot read '" + missing + "': no such file")) << run.err;
    EXPECT_TRUE (run.err.contains ("cannot read '" + scratch.file ("notes.wav").getFullPathName() + "'")) << run.err;
    EXPECT_TRUE (decode (scratch.file ("out/good.flac")).has_value());
    EXPECT_FALSE (scratch.file ("out/notes.flac").exists());
    EXPECT_FALSE (scratch.file ("out/missing.flac").exists());

    int failed = 0;
    for (const auto& line : jsonLines (run.out))
        failed += line.hasProperty ("error") ? 1 : 0;
    EXPECT_EQ (failed, 2) << run.out;

    // A file where the folder should be is a bad command line; nothing is written.
    ASSERT_TRUE (scratch.file ("taken").replaceWithText ("keep me"));
    const auto refused = runRenderer ({ "--out-dir", scratch.file ("taken").getFullPathName(),
                                        scratch.file ("good.wav").getFullPathName() },
                                      scratch);
    // Exit code 2 marks a bad command line, and the file that stands where the folder should be is
    // left untouched.
    EXPECT_EQ (refused.exitCode, 2);
    EXPECT_TRUE (refused.err.contains ("is a file, not a folder")) << refused.err;
    EXPECT_EQ (scratch.file ("taken").loadFileAsString(), "keep me");

    // Settings no file can render with fail the batch once, before any file.
    const auto unknown = runRenderer ({ "--preset", "NO SUCH SOUND", "--out-dir", scratch.file ("none").getFullPathName(),
                                        scratch.file ("good.wav").getFullPathName(), missing },
                                      scratch);
    // An unknown preset fails once with a single line, even though the list also holds a missing
    // file. No output file is created in the folder.
    EXPECT_EQ (unknown.exitCode, 1);
    EXPECT_EQ (juce::StringArray::fromLines (unknown.err.trim()).size(), 1) << unknown.err;
    EXPECT_EQ (scratch.file ("none").getNumberOfChildFiles (juce::File::findFiles), 0);
}

#if ! JUCE_WINDOWS
// The render streams: a long file needs no more memory than a short one. Peak resident
// memory is the kernel's count for the finished child.
TEST (RenderFiles, MemoryStaysFlatHoweverLongTheFile)
{
    ScratchFolder scratch;
    // Generates pink noise of the given length with sox, then runs the renderer under python3,
    // which prints the children's peak resident size. The input is deleted before returning.
    const auto peakKilobytes = [&] (const char* seconds)
    {
        const auto in = scratch.file (juce::String ("in-") + seconds + ".wav");
        const auto made = runShell ("sox -n -r 48000 -c 2 -b 16 " + shellQuoted (in.getFullPathName()) + " synth " + seconds
                                        + " pinknoise vol 0.3",
                                    scratch);
        EXPECT_EQ (made.exitCode, 0) << made.err;
        const auto measured = runShell (
            "python3 -c 'import resource, subprocess, sys; subprocess.run(sys.argv[1:], check=True); "
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "
                + rendererCommand ({ "--preset", "NEON ORBIT", in.getFullPathName(), scratch.file ("out.wav").getFullPathName() }),
            scratch);
        EXPECT_EQ (measured.exitCode, 0) << measured.err;
        in.deleteFile();
        // The printed ru_maxrss value is read as a whole number of kilobytes.
        return measured.out.trim().getLargeIntValue();
    };

    const auto shortPeak = peakKilobytes ("5");
    const auto longPeak = peakKilobytes ("300"); // holding it would take 110 MB in and as much out
    EXPECT_GT (shortPeak, 0);
    // The 300 s render may use at most 20 MB (20 × 1024 kB) more than the 5 s one, far less than
    // holding the whole file would need.
    EXPECT_LT (longPeak - shortPeak, 20 * 1024) << "5 s: " << shortPeak << " kB, 300 s: " << longPeak << " kB";
}

TEST (RenderFiles, LoudnessAgreesWithFfmpegAndMatchingBringsTheOutputToTheInput)
{
    ScratchFolder scratch;
    const auto quoted = [&] (const char* name) { return shellQuoted (scratch.file (name).getFullPathName()); };
    // vol 0.1 puts the sine's peak at -20 dBFS. The square wave at 0.98 sits close to full scale.
    ASSERT_EQ (runShell ("sox -n -r 48000 -c 2 " + quoted ("tone.wav") + " synth 10 sine 997 vol 0.1", scratch).exitCode, 0);
    ASSERT_EQ (runShell ("sox -n -r 48000 -c 2 " + quoted ("square.wav") + " synth 10 square 100 vol 0.98", scratch).exitCode, 0);

    // The tone through an empty rack, measured by the renderer and by ffmpeg's EBU R128 filter.
    const auto run = runRenderer ({ "--fx", "", "--json", scratch.file ("tone.wav").getFullPathName(),
                                    scratch.file ("tone-out.wav").getFullPathName() },
                                  scratch);
    ASSERT_EQ (run.exitCode, 0) << run.err;
    const auto json = juce::JSON::parse (run.out);
    // ffmpeg prints its measurements to standard error, hence the 2>&1. tail -2 keeps the last
    // "I:" and "Peak:" lines, which come from the final summary rather than the running readings.
    const auto ffmpeg = runShell ("ffmpeg -nostdin -nostats -hide_banner -i " + quoted ("tone-out.wav")
                                      + " -filter_complex ebur128=peak=true -f null - 2>&1 | grep -E '^ +(I|Peak):' | tail -2",
                                  scratch);
    const auto lines = juce::StringArray::fromLines (ffmpeg.out.trim());
    ASSERT_EQ (lines.size(), 2) << ffmpeg.out; // the summary's integrated loudness and true peak
    const double ffmpegLoudness = lines[0].fromFirstOccurrenceOf ("I:", false, false).trim().getDoubleValue();
    const double ffmpegTruePeak = lines[1].fromFirstOccurrenceOf ("Peak:", false, false).trim().getDoubleValue();
    // The renderer's output loudness and true peak must each agree with ffmpeg's to within 0.3.
    EXPECT_NEAR ((double) json["outputLoudness"], ffmpegLoudness, 0.3);
    EXPECT_NEAR ((double) json["inputLoudness"], -20.0, 0.1) << "a 997 Hz sine at -20 dBFS reads -20 LUFS";
    EXPECT_NEAR ((double) json["outputTruePeak"], ffmpegTruePeak, 0.3);

    struct Case
    {
        const char* in;
        juce::StringArray sound;
        bool limited;
    };
    // limited marks the case where a matching gain would push the true peak past -1 dBTP, so the
    // renderer must hold the output back.
    const Case cases[] = {
        { "tone.wav", { "--preset", "PLASTIC VOCAL" }, false },
        { "tone.wav", { "--fx", "", "--set", "output=12" }, false },
        // A square wave near full scale turned down: bringing it back up would pass -1 dBTP.
        { "square.wav", { "--fx", "", "--set", "output=-24" }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (describe (c.sound).toStdString());
        auto args = c.sound;
        args.addArray ({ "--match-loudness", "--json", "--bits", "24", scratch.file (c.in).getFullPathName(),
                         scratch.file ("matched.wav").getFullPathName() });
        const auto matched = runRenderer (args, scratch);
        ASSERT_EQ (matched.exitCode, 0) << matched.err;
        const auto m = juce::JSON::parse (matched.out);
        // Matched output never exceeds -1 dBTP, with 0.05 allowed for measurement.
        EXPECT_LE ((double) m["outputTruePeak"], -1.0 + 0.05);
        if (c.limited)
        {
            // A held-back match stays more than 0.5 LU below the input and says so on standard
            // error.
            EXPECT_LT ((double) m["outputLoudness"], (double) m["inputLoudness"] - 0.5);
            EXPECT_TRUE (matched.err.contains ("-1.0 dBTP")) << matched.err;
        }
        else
        {
            // An unhindered match lands within 0.1 LU of the input and prints nothing.
            EXPECT_NEAR ((double) m["outputLoudness"], (double) m["inputLoudness"], 0.1);
            EXPECT_EQ (matched.err, "");
        }
    }

    // Silence has no loudness: null, and the match leaves it alone.
    ASSERT_EQ (runShell ("sox -n -r 48000 -c 2 " + quoted ("silence.wav") + " trim 0 1", scratch).exitCode, 0);
    // A second of digital silence has no defined loudness, so matching has no target.
    const auto silent = runRenderer ({ "--match-loudness", "--json", scratch.file ("silence.wav").getFullPathName(),
                                       scratch.file ("silent-out.wav").getFullPathName() },
                                     scratch);
    EXPECT_EQ (silent.exitCode, 0) << silent.err;
    // The check matches the renderer's JSON text literally, including the space after the colon.
    EXPECT_TRUE (silent.out.contains ("\"inputLoudness\": null")) << silent.out;
}
#endif
