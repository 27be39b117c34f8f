/*
 * Runs one invocation of the render tool, which takes one of three paths. With no audio to render,
 * it only configures a processor, prints listings and writes any state or preset file. With a
 * single target it renders that target, and with an output folder it renders every target on
 * worker threads. Output goes to PendingFile temporaries, and these are committed only after every
 * result of that render is ready. configure applies the settings in a fixed order: channel layout,
 * starting state, state file, preset, rack, assignments, seed, then randomizing. Batch workers
 * share a next-index counter, per-file progress fractions and a failure count, while the main
 * thread draws a progress bar weighted by each target's length.
 */
#include "RenderJob.h"

#include "ParameterListing.h"
#include "PresetListing.h"
#include "ProcessorConfiguration.h"
#include "ProgressMeter.h"
#include "TargetRender.h"
#include "presets/PresetFile.h"

#include <atomic>
#include <thread>

namespace
{
// Only the temporary file is written here; the destination is replaced later, when the PendingFile
// is committed.
bool writeState (LUMIVOXAudioProcessor& processor, PendingFile& file, juce::String& error)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    if (! file.getTemporary().replaceWithData (state.getData(), state.getSize()))
    {
        error = "cannot write state file '" + file.getDestination().getFullPathName() + "'";
        return false;
    }
    return true;
}

bool writePreset (LUMIVOXAudioProcessor& processor, PendingFile& file, juce::String& error)
{
    if (! file.getTemporary().replaceWithText (PresetFile::textOf (processor.apvts), false, false, nullptr))
    {
        error = "'" + file.getDestination().getFullPathName() + "': " + PresetFile::writeFailedMessage;
        return false;
    }
    return true;
}

// The state and preset files asked for, written beside their destinations.
struct SettingsFiles
{
    // Each pointer stays null unless its file was asked for, and commit skips the null ones.
    std::unique_ptr<PendingFile> state, preset;

    // Writing stops at the first writer that fails, and that writer has already filled the error.
    bool write (const RenderOptions& options, LUMIVOXAudioProcessor& processor, juce::String& error)
    {
        if (options.stateOut != juce::File())
        {
            state = std::make_unique<PendingFile> (options.stateOut);
            if (! writeState (processor, *state, error))
                return false;
        }
        if (options.presetOut != juce::File())
        {
            preset = std::make_unique<PendingFile> (options.presetOut);
            if (! writePreset (processor, *preset, error))
                return false;
        }
        return true;
    }

    bool commit (juce::String& error)
    {
        // The state file is committed before the preset file, and the preset file is not committed
        // if the state commit fails.
        for (auto* pending : { state.get(), preset.get() })
            if (pending != nullptr && ! pending->commit (error))
                return false;
        return true;
    }
};

bool checkSettingsDestinations (const RenderOptions& options, juce::String& error)
{
    // An unset destination (a default File) passes. A set one is checked by isWritableDestination,
    // which also fills the error. The preset check runs only if the state check passed.
    return (options.stateOut == juce::File() || PendingFile::isWritableDestination (options.stateOut, error))
           && (options.presetOut == juce::File() || PendingFile::isWritableDestination (options.presetOut, error));
}
} // namespace

RenderJob::RenderJob (const RenderOptions& o, std::ostream& out, std::ostream& errors) : options (o), console (out, errors)
{
}

int RenderJob::run()
{
    // A set output folder selects the batch path even when only one target is given.
    if (! options.rendersAudio())
        return runWithoutAudio();
    if (options.outDir == juce::File())
        return runOne();
    return runBatch();
}

void RenderJob::printListings (LUMIVOXAudioProcessor& processor)
{
    if (options.listParameters)
        console.printText (ParameterListing::describe (processor.apvts));
    if (options.listPresets)
        console.printText (PresetListing::describe());
}

int RenderJob::runWithoutAudio()
{
    juce::String error;
    // The lambda reads error when it is called, so it reports whatever message the failing step
    // left.
    const auto failed = [&] { console.fail (error); return 1; };

    if (! checkSettingsDestinations (options, error))
        return failed();

    LUMIVOXAudioProcessor processor;
    // Configured as stereo, since there is no input file to decide the channel count.
    if (! configure (processor, 2, error))
        return failed();
    if (options.automates())
        console.warn ("--at and --automation change nothing without IN and OUT");
    printListings (processor);

    SettingsFiles settings;
    if (! settings.write (options, processor, error) || ! settings.commit (error))
        return failed();
    return 0;
}

int RenderJob::runOne()
{
    juce::String error;
    const auto failed = [&] { console.fail (error); return 1; };

    const auto& target = options.targets.front();
    // Standard output needs no check. A file destination is checked before any processor is built,
    // so a bad path fails before any work is done.
    if (! target.toStandardOutput && ! PendingFile::isWritableDestination (target.output, error))
        return failed();
    if (! checkSettingsDestinations (options, error))
        return failed();

    LUMIVOXAudioProcessor processor;
    // The empty prefix leaves single-render messages without a file name; the batch path passes
    // the quoted input name instead.
    TargetRender render (options, target, console, {});
    // TargetRender calls this with the channel count it needs. The listings print after
    // configuration, so they show the configured values.
    const auto configureAndList = [this] (LUMIVOXAudioProcessor& p, int channels, juce::String& e)
    {
        if (! configure (p, channels, e))
            return false;
        printListings (p);
        return true;
    };

    {
        // The meter's scope ends before any file is written or committed and before the JSON
        // report is printed.
        ProgressMeter meter;
        if (! render.render (processor, configureAndList, [&meter] (double done) { meter.update (done); }, error))
            return failed();
    }

    // Every result is complete before any replaces anything.
    SettingsFiles settings;
    // Settings are written to temporaries first, then the audio is committed, then the settings
    // are committed. A failed write therefore leaves every destination untouched.
    if (! settings.write (options, processor, error) || ! render.commit (error) || ! settings.commit (error))
        return failed();

    if (options.json)
        console.print (render.getReport().toJson());
    return 0;
}

int RenderJob::runBatch()
{
    if (! options.outDir.isDirectory() && ! options.outDir.createDirectory().wasOk())
    {
        console.fail ("cannot create the folder '" + options.outDir.getFullPathName() + "'");
        return 1;
    }

    // The settings are the same for every file: configured once here, a bad one fails the batch
    // before any file, and its warnings and the listings appear once.
    {
        LUMIVOXAudioProcessor processor;
        juce::String error;
        // The processor is configured here only to check the settings once, then thrown away; each
        // file configures its own processor with warnings switched off.
        if (! checkSettingsDestinations (options, error) || ! configure (processor, 2, error))
        {
            console.fail (error);
            return 1;
        }
        printListings (processor);
    }

    const auto count = options.targets.size();
    // Each weight is the target's length as TargetRender::lengthOf gives it, with 1 as the floor,
    // so totalWeight is never zero. Lengths 0 and 300 give weights 1 and 300, so finishing the
    // first file moves the bar by 1/301.
    std::vector<double> weights (count);
    double totalWeight = 0.0;
    for (size_t i = 0; i < count; ++i)
        totalWeight += weights[i] = (double) juce::jmax ((juce::int64) 1, TargetRender::lengthOf (options.targets[i]));

    // done[i] is written by the worker rendering file i and read by the main thread for the bar;
    // next, finished and failures are likewise shared across threads.
    std::vector<std::atomic<double>> done (count);
    std::atomic<size_t> next { 0 }, finished { 0 };
    std::atomic<int> failures { 0 };
    juce::WaitableEvent fileFinished;

    // Each file on a processor of its own, so that a render never depends on which files
    // went before it on the same thread.
    const auto renderFiles = [&]
    {
        // Each worker claims an index with an atomic post-increment, so every index below count
        // goes to exactly one worker. A worker stops once it draws an index at or past count.
        for (size_t i = next++; i < count; i = next++)
        {
            const auto& target = options.targets[i];
            juce::String error;
            bool ok = false;
            {
                LUMIVOXAudioProcessor processor;
                TargetRender render (options, target, console, "'" + target.inputName() + "': ");
                // The false argument switches off assignment warnings, which the batch-wide
                // configure has already printed once.
                const auto configureThis = [this] (LUMIVOXAudioProcessor& p, int channels, juce::String& e)
                { return configure (p, channels, e, false); };
                // A batch of one may save its sound too, from the processor that rendered it.
                SettingsFiles settings;
                ok = render.render (processor, configureThis, [&done, i] (double f) { done[i] = f; }, error)
                     && settings.write (options, processor, error) && render.commit (error) && settings.commit (error);
                if (ok && options.json)
                    console.print (render.getReport().toJson());
            }
            // Set to 1.0 even after a failure, so the bar counts a failed file as done and
            // finished can reach count.
            done[i] = 1.0;
            ++finished;
            // The signal wakes the main loop at once instead of after its 100 ms wait.
            fileFinished.signal();
            if (! ok)
            {
                ++failures;
                // Most reasons name the file already; the others get its name in front.
                console.fail (error.contains (target.inputName()) ? error : "'" + target.inputName() + "': " + error);
                if (options.json)
                    console.print (RenderReport::failureToJson (target.inputName(), target.outputName(), error));
            }
        }
    };

    std::vector<std::thread> workers;
    // There are never more threads than files: 3 files with 8 jobs start 3 threads.
    const auto threads = (size_t) juce::jmin ((int) count, options.jobs);
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back (renderFiles);

    {
        ProgressMeter meter;
        const auto fraction = [&]
        {
            double sum = 0.0;
            for (size_t i = 0; i < count; ++i)
                sum += weights[i] * done[i];
            // Gives the weighted fraction of all work done: each file's fraction times its weight,
            // summed, over the total weight.
            return sum / totalWeight;
        };
        // Woken by each finished file, so a batch of short files does not wait on the bar.
        while (finished < count)
        {
            meter.update (fraction());
            fileFinished.wait (100);
        }
        // After the loop every file has finished, so the bar is set to full before the meter goes
        // out of scope.
        meter.update (1.0);
    }

    for (auto& worker : workers)
        worker.join();
    // A single failed file makes the exit code 1, even though the other files were still rendered
    // and committed.
    return failures > 0 ? 1 : 0;
}

bool RenderJob::configure (LUMIVOXAudioProcessor& processor, int channels, juce::String& error, bool reportWarnings)
{
    if (! ProcessorConfiguration::setChannelCount (processor, channels, error))
        return false;

    // The starting state goes in first, so the state file, preset, rack and assignments that
    // follow override it.
    if (! options.startingState.isEmpty())
        processor.setStateInformation (options.startingState.getData(), (int) options.startingState.getSize());

    if (options.stateIn != juce::File() && ! ProcessorConfiguration::loadState (processor, options.stateIn, error))
        return false;

    if (options.preset.isNotEmpty()
        && ! ProcessorConfiguration::loadPreset (processor, options.preset, options.presetFile, error))
        return false;

    if (options.fxList.has_value() && ! ProcessorConfiguration::buildRack (processor, *options.fxList, error))
        return false;

    // Assignments are applied in command-line order, so a later one for the same id wins. Clamping
    // warnings are printed only when reportWarnings is true.
    for (const auto& assignment : options.assignments)
        if (const auto warning = ProcessorConfiguration::applyParameter (processor, assignment);
            warning.isNotEmpty() && reportWarnings)
            console.warn (warning);

    // The seed is set before any randomizing, so the random draws follow from it.
    if (options.seed.has_value())
        processor.seedRandomizer (*options.seed);
    for (const auto& id : options.randomize)
        if (id == "rack")
            processor.randomizeRack();
        else
            processor.randomizeFx (id, true);

    return true;
}
