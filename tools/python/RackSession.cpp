/*
 * Keeps one processor behind a mutex and serves the Python calls for state, presets, the rack's
 * order, parameters and rendering. process checks the settings and the automation's rack changes,
 * then takes one of three paths: reset with automation renders on a private copy of the processor;
 * reset alone starts a new stream and renders the call as one whole render with its tail;
 * reset=False continues the running stream block by block, starting one if there is none, so
 * consecutive calls join. startStream renews the processor from its saved state once it has been
 * prepared, and lastSampleRate carries the last rate used into latency queries.
 */
#include "RackSession.h"

#include "AutomationTimeline.h"
#include "EventTime.h"
#include "NumberFormat.h"
#include "PendingFile.h"
#include "ProcessorConfiguration.h"
#include "engine/EffectCatalogue.h"
#include "engine/state/SavedState.h"
#include "presets/PresetFile.h"

namespace
{
// Checks a value against its parameter's kind before it reaches the processor. Switches take
// exactly 0 or 1; choices take whole numbers within the spec's range, so with maximum 3, 2 fits
// and 2.5 does not; floating values must be finite and within range. NaN fails every branch, since
// its comparisons are false.
bool valueFits (const Param::Spec& spec, float value, juce::String& error)
{
    const auto quoted = "'" + juce::String (spec.id) + "'";
    switch (spec.kind)
    {
        case Param::Kind::boolean:
            if (value == 0.0f || value == 1.0f)
                return true;
            error = quoted + " is a switch: 0 or 1, not " + NumberFormat::compact (value);
            return false;
        case Param::Kind::choice:
            if (value >= spec.minimum && value <= spec.maximum && value == std::floor (value))
                return true;
            error = quoted + " is a choice: a whole number from 0 to " + NumberFormat::compact (spec.maximum)
                    + " or an item's name, not " + NumberFormat::compact (value);
            return false;
        case Param::Kind::floating:
            break;
    }
    if (std::isfinite (value) && value >= spec.minimum && value <= spec.maximum)
        return true;
    error = quoted + " must be from " + NumberFormat::compact (spec.minimum) + " to " + NumberFormat::compact (spec.maximum)
            + juce::String (spec.unit) + ", not " + (std::isfinite (value) ? NumberFormat::compact (value) : juce::String ("a non-finite number"));
    return false;
}

// Rejects the shaper and any id the rack cannot select; the shaper gets a message of its own
// pointing at its switch parameter.
bool validEffect (const juce::String& id, juce::String& error)
{
    if (RackManager::isSelectableFxId (id))
        return true;
    error = id == RackManager::shaperId ? juce::String ("the shaper is always in the rack; switch it with 'shaperOn'")
                           : "unknown effect '" + id + "'";
    return false;
}
} // namespace

namespace
{
// Every processor the session makes, including renewed ones and private copies, renders offline
// only.
std::unique_ptr<LUMIVOXAudioProcessor> offlineProcessor()
{
    auto processor = std::make_unique<LUMIVOXAudioProcessor>();
    processor->setRendersOfflineOnly (true);
    return processor;
}

} // namespace

RackSession::RackSession() : processor (offlineProcessor())
{
}

// Moves the settings into a new instance through the saved state, so processing restarts on an
// instance that has never been prepared.
void RackSession::renewProcessor()
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    processor = offlineProcessor();
    processor->setStateInformation (state.getData(), (int) state.getSize());
}

// The stream is released explicitly, before the processor it renders through.
RackSession::~RackSession()
{
    stopStream();
}

bool RackSession::loadPreset (const juce::String& nameOrFile, juce::String& error)
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (nameOrFile);
    return ProcessorConfiguration::loadPreset (*processor, nameOrFile, file, error);
}

bool RackSession::loadState (const juce::MemoryBlock& state, juce::String& error)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Too large for the int size the processor takes, or not readable as a saved state: refused
    // before the processor sees it, so a bad blob leaves the session unchanged.
    if (state.getSize() > (size_t) std::numeric_limits<int>::max()
        || ! SavedState::read (state.getData(), (int) state.getSize()).isValid())
    {
        error = "not a LUMIVOX state";
        return false;
    }
    processor->setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

juce::MemoryBlock RackSession::getState()
{
    const std::lock_guard<std::mutex> guard (lock);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    return state;
}

bool RackSession::savePreset (const juce::File& file, juce::String& error)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (! PendingFile::isWritableDestination (file, error))
        return false;
    PendingFile pending (file);
    // The preset text goes to PendingFile's temporary first and reaches file only through commit.
    if (! pending.getTemporary().replaceWithText (PresetFile::textOf (processor->apvts), false, false, nullptr))
    {
        error = "'" + file.getFullPathName() + "': " + PresetFile::writeFailedMessage;
        return false;
    }
    return pending.commit (error);
}

juce::StringArray RackSession::getEffects()
{
    const std::lock_guard<std::mutex> guard (lock);
    return processor->getRackManager().getInsertedFxOrder();
}

bool RackSession::insertEffect (const juce::String& id, std::optional<int> index, juce::String& error)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (! validEffect (id, error))
        return false;
    auto& rack = processor->getRackManager();
    const auto before = rack.getInsertedFxOrder();
    if (before.contains (id))
    {
        error = "'" + id + "' is inserted already";
        return false;
    }
    // index may equal the rack's length, which means the end.
    if (index.has_value() && ! juce::isPositiveAndNotGreaterThan (*index, before.size()))
    {
        error = "index must be from 0 to " + juce::String (before.size()) + " (the rack's length), not " + juce::String (*index);
        return false;
    }
    if (! rack.insertFx (id))
    {
        error = "'" + id + "' could not be inserted";
        return false;
    }
    // The move from position before.size() takes the new effect from the end into place: with [a,
    // b, c], inserting d at 1 gives [a, d, b, c].
    if (index.has_value() && *index < before.size())
        rack.moveInsertedFx ((size_t) before.size(), (size_t) *index);
    return true;
}

// Every id is checked, and duplicates refused, before the rack is touched, so a bad list changes
// nothing. The shaper may be listed for its place in the order.
bool RackSession::setEffects (const juce::StringArray& ids, juce::String& error)
{
    const std::lock_guard<std::mutex> guard (lock);
    juce::StringArray listed;
    for (const auto& id : ids)
    {
        if (id != RackManager::shaperId && ! validEffect (id, error))
            return false;
        if (listed.contains (id))
        {
            error = "'" + id + "' is listed twice";
            return false;
        }
        listed.add (id);
    }

    auto& rack = processor->getRackManager();
    const auto before = rack.getInsertedFxOrder();
    if (! rack.applyInsertedFxOrder (listed, false))
    {
        error = "the rack could not take that order";
        return false;
    }
    // After the new order is applied, effects that joined are switched on and those left out
    // switched off: going from [a, b] to [b, c], c is powered on and a is powered off.
    for (const auto& id : listed)
        if (id != RackManager::shaperId && ! before.contains (id))
            rack.setFxPower (id, true);
    for (const auto& id : before)
        if (id != RackManager::shaperId && ! listed.contains (id))
            rack.setFxPower (id, false);
    return true;
}

bool RackSession::randomize (const juce::StringArray& ids, std::optional<juce::int64> seed, juce::String& error)
{
    // Ids are checked against the catalogue before the lock is taken, so an unknown one changes
    // nothing.
    for (const auto& id : ids)
    {
        if (EffectCatalogue::find (id) == nullptr)
        {
            error = "unknown effect '" + id + "'";
            return false;
        }
    }
    const std::lock_guard<std::mutex> guard (lock);
    // The seed goes in before any randomizing so the draws below use it; an empty list randomizes
    // the whole rack instead of chosen effects.
    if (seed.has_value())
        processor->seedRandomizer (*seed);
    if (ids.isEmpty())
        processor->randomizeRack();
    for (const auto& id : ids)
        processor->randomizeFx (id, true);
    return true;
}

bool RackSession::removeEffect (const juce::String& id, juce::String& error)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (! validEffect (id, error))
        return false;
    if (! processor->getRackManager().getInsertedFxOrder().contains (id))
    {
        error = "'" + id + "' is not inserted";
        return false;
    }
    // The result is whatever removeFx reports once the effect is known to be inserted.
    return processor->getRackManager().removeFx (id);
}

// The id and value are checked without the lock; only applying the value holds it.
bool RackSession::setParameter (const juce::String& id, float value, juce::String& error)
{
    const int index = Param::indexOf (id);
    if (index < 0)
    {
        error = "unknown parameter '" + id + "'";
        return false;
    }
    const auto& spec = Param::spec ((Param::Index) index);
    if (! valueFits (spec, value, error))
        return false;

    const std::lock_guard<std::mutex> guard (lock);
    ProcessorConfiguration::applyParameter (*processor, { spec.index, value });
    return true;
}

bool RackSession::setParameter (const juce::String& id, const juce::String& text, juce::String& error)
{
    // The text, such as a choice item's name, becomes a numeric value and then faces the same
    // checks as a number.
    const auto assignment = ParameterAssignment::make (id, text, error);
    return assignment.has_value() && setParameter (id, assignment->value, error);
}

std::optional<float> RackSession::getParameter (const juce::String& id)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (Param::indexOf (id) < 0)
        return std::nullopt;
    // Gives the stored raw value, or nothing for an unknown id.
    return processor->apvts.getRawParameterValue (id)->load();
}

int RackSession::getLatencySamples()
{
    const std::lock_guard<std::mutex> guard (lock);
    // A running stream is already prepared, so its latency stands as it is.
    if (stream != nullptr)
        return processor->getLatencySamples();

    // The latency follows the rate the processor is prepared at.
    processorHasRun = true;
    // Preparing counts as running, so the next stream starts on a renewed processor; 512 is the
    // block size prepared for this query only.
    processor->prepareToPlay (lastSampleRate, 512);
    const int latency = processor->getLatencySamples();
    processor->releaseResources();
    return latency;
}

double RackSession::getTailSeconds()
{
    const std::lock_guard<std::mutex> guard (lock);
    return processor->getTailLengthSeconds();
}

double RackSession::getSampleRate()
{
    const std::lock_guard<std::mutex> guard (lock);
    return lastSampleRate;
}

void RackSession::setSampleRate (double sampleRate)
{
    const std::lock_guard<std::mutex> guard (lock);
    lastSampleRate = sampleRate;
}

int RackSession::tailFrames (double tailSeconds, double sampleRate)
{
    // Rounded to the nearest frame: 1.5 s at 44100 Hz gives 66150.
    return (int) std::llround (tailSeconds * sampleRate);
}

// Checks the call's settings in a fixed order and keeps only the first failure. The rate, bpm and
// tail tests are written as negated ranges so NaN fails them, and audio plus tail must fit an int.
bool RackSession::check (const ProcessSettings& s, int channels, juce::int64 frames, juce::String& error)
{
    if (channels < 1 || channels > 2)
        error = "the rack takes one or two channels, not " + juce::String (channels);
    else if (! (s.sampleRate >= minimumSampleRate && s.sampleRate <= maximumSampleRate))
        error = "sample_rate must be from " + NumberFormat::compact (minimumSampleRate) + " to "
                + NumberFormat::compact (maximumSampleRate) + " Hz";
    else if (s.blockSize < 1 || s.blockSize > RenderOptions::maximumBlockSize)
        error = "block_size must be a whole number from 1 to " + juce::String (RenderOptions::maximumBlockSize);
    else if (! (s.bpm > 0.0 && s.bpm <= 1000.0))
        error = "bpm must be above 0 and at most 1000";
    else if (! (s.tailSeconds >= 0.0 && s.tailSeconds <= RenderOptions::maximumTailSeconds))
        error = "tail_seconds must be from 0 to " + NumberFormat::compact (RenderOptions::maximumTailSeconds);
    else if (frames + tailFrames (s.tailSeconds, s.sampleRate) > std::numeric_limits<int>::max())
        error = "the audio and its tail are too long for one call";
    else
    {
        // Automation must fall before the end of audio and tail together: 48000 frames plus a 1 s
        // tail at 48000 Hz give 2 s, so a change at 2.0 s is refused and one at 1.999 s passes.
        const double seconds = (double) (frames + tailFrames (s.tailSeconds, s.sampleRate)) / s.sampleRate;
        for (const auto& change : s.automation)
        {
            if (change.seconds >= seconds)
            {
                error = "automation at " + NumberFormat::compact (change.seconds) + " s is past the audio's end ("
                        + NumberFormat::compact (seconds) + " s with its tail)";
                break;
            }
        }
        // A ramp's point may lie past the end: the ramp still heads for it.
        if (error.isEmpty())
            checkValues (s.automation, s.ramps, error);
    }
    return error.isEmpty();
}

// Only parameter changes carry values; inserts and removals are checked by checkRackChanges
// against the rack.
bool RackSession::checkValues (const std::vector<TimedChange>& steps, const std::vector<AutomationPoint>& ramps,
                               juce::String& error)
{
    for (const auto& change : steps)
        if (change.action == TimedChange::Action::setParameter
            && ! valueFits (Param::spec (change.assignment.index), change.assignment.value, error))
            return false;
    for (const auto& point : ramps)
        if (! valueFits (Param::spec (point.assignment.index), point.assignment.value, error))
            return false;
    return true;
}

// Builds the host settings for a render; the prepared block size is the block size itself, and the
// tail is left to callers to set.
OfflineRenderSettings RackSession::hostOf (const ProcessSettings& s)
{
    OfflineRenderSettings host;
    host.sampleRate = s.sampleRate;
    host.blockSize = s.blockSize;
    host.preparedBlockSize = s.blockSize;
    host.transport = s.transport;
    host.bpm = s.bpm;
    return host;
}

// Tail and automation are not compared, so a continuing call may change them; everything the
// stream was prepared with must be equal.
bool RackSession::streamMatches (const ProcessSettings& s, int channels) const
{
    return stream != nullptr && channels == streamChannels && s.sampleRate == streamSettings.sampleRate
           && s.blockSize == streamSettings.blockSize && s.bpm == streamSettings.bpm
           && s.transport == streamSettings.transport;
}

// The old stream goes first, since it renders through the processor about to be replaced. A
// processor that has run is renewed so each stream starts on an unprepared one. If the channel
// count is refused, no stream remains.
bool RackSession::startStream (const ProcessSettings& s, int channels, juce::String& error)
{
    stopStream();
    if (processorHasRun)
        renewProcessor();
    processorHasRun = true;
    if (! ProcessorConfiguration::setChannelCount (*processor, channels, error))
        return false;

    streamSettings = hostOf (s);
    stream = std::make_unique<RenderStream> (*processor, streamSettings);
    streamChannels = channels;
    lastSampleRate = s.sampleRate;
    return true;
}

void RackSession::stopStream()
{
    stream.reset();
    streamChannels = 0;
}

// Drops the stream, so the next process call starts a new one even with reset=False.
void RackSession::reset()
{
    const std::lock_guard<std::mutex> guard (lock);
    stopStream();
}

// Replays the automation's inserts and removals on a copy of the current rack order to refuse
// impossible ones before rendering. With a inserted, removing it at 1 s and inserting it at 0.5 s
// fails: sorted, the insert comes first while a is still there.
bool RackSession::checkRackChanges (const ProcessSettings& s, juce::String& error) const
{
    std::vector<const TimedChange*> changes;
    for (const auto& change : s.automation)
        if (change.action != TimedChange::Action::setParameter)
            changes.push_back (&change);
    // In the order the timeline plays them: by frame, then as given.
    std::stable_sort (changes.begin(), changes.end(), [&s] (const TimedChange* a, const TimedChange* b)
                      { return EventTime::toFrame (a->seconds, s.sampleRate) < EventTime::toFrame (b->seconds, s.sampleRate); });

    auto inserted = processor->getRackManager().getInsertedFxOrder();
    for (const auto* change : changes)
    {
        const bool insert = change->action == TimedChange::Action::insertEffect;
        const auto at = " at " + NumberFormat::compact (change->seconds) + " s";
        // An insert needs the effect absent and a removal needs it present, so equal flags mean
        // the wrong case either way.
        if (insert == inserted.contains (change->effect))
        {
            error = "the automation " + juce::String (insert ? "inserts '" : "removes '") + change->effect + "'" + at
                    + ", where it is " + (insert ? "inserted already" : "not inserted");
            return false;
        }
        if (insert)
            inserted.add (change->effect);
        else
            inserted.removeString (change->effect);
    }
    return true;
}

// Renders reset calls with automation on a private processor built from the session's state, so
// the automation's changes do not stay in the session's processor. lastSampleRate still follows
// this call.
bool RackSession::renderOnOwnProcessor (RenderSource& input, RenderSink& output, int channels,
                                        const ProcessSettings& s, juce::String& error)
{
    // The instance's stream, if any, ends here: its next call without reset starts afresh.
    stopStream();
    juce::MemoryBlock sound;
    processor->getStateInformation (sound);
    auto own = offlineProcessor();
    own->setStateInformation (sound.getData(), (int) sound.getSize());
    if (! ProcessorConfiguration::setChannelCount (*own, channels, error))
        return false;

    auto render = hostOf (s);
    render.tailFrames = tailFrames (s.tailSeconds, s.sampleRate);
    AutomationTimeline automation (*own, s.automation, s.ramps, s.sampleRate,
                                   input.getLengthInFrames() + render.tailFrames);
    lastSampleRate = s.sampleRate;
    OfflineRenderResult result;
    return OfflineRender::run (*own, channels, input, output, render, result, error, {}, &automation);
}

bool RackSession::process (RenderSource& input, RenderSink& output, int channels, const ProcessSettings& s,
                           juce::String& error)
{
    const auto inputFrames = input.getLengthInFrames();
    // Settings are checked before the lock, as they need no session state.
    if (! check (s, channels, inputFrames, error))
        return false;

    const std::lock_guard<std::mutex> guard (lock);
    if (! checkRackChanges (s, error))
        return false;
    const int tail = tailFrames (s.tailSeconds, s.sampleRate);
    const auto total = inputFrames + tail;

    // Continuing needs a stream prepared the same way; with no stream at all, one is started below
    // instead.
    if (! s.reset && stream != nullptr && ! streamMatches (s, channels))
    {
        error = "reset=False goes on from the previous call, so it needs the same channel count, sample rate, "
                "block size, bpm and transport";
        return false;
    }

    if (s.reset && s.automates())
        return renderOnOwnProcessor (input, output, channels, s, error);

    // reset, or reset=False with no stream yet, starts a fresh stream.
    if (s.reset || stream == nullptr)
    {
        if (! startStream (s, channels, error))
            return false;
    }

    if (s.reset)
    {
        // A render of its own, as the renderer makes one: the latency made up at the end.
        OfflineRenderSettings render = streamSettings;
        render.tailFrames = tail;
        OfflineRenderResult result;
        return OfflineRender::run (*stream, channels, input, output, render, result, error);
    }

    // The next stretch of the stream: the call's end ends a block.
    AutomationTimeline automation (*processor, s.automation, s.ramps, s.sampleRate, total);
    const auto origin = stream->getPosition();
    juce::AudioBuffer<float> storage (channels, s.blockSize);
    for (juce::int64 done = 0; done < total;)
    {
        // Requests at most blockSize frames and no more than remain; the block's length n is what
        // beginBlock returns.
        const int n = stream->beginBlock ((int) juce::jmin ((juce::int64) s.blockSize, total - done), &automation, origin);
        // A view of n frames over storage, so no block allocates.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), channels, 0, n);
        // Frames still owed by the input in this block; past the input lies the tail. Input 1000,
        // tail 500, blocks of 512: the second block reads 488 and clears 24, and the third, 476
        // long, reads none.
        const auto fromInput = (int) juce::jlimit ((juce::int64) 0, (juce::int64) n, inputFrames - done);
        if (fromInput > 0 && ! input.read (block, 0, fromInput, error))
            return false;
        if (fromInput < n)
            block.clear (fromInput, n - fromInput);
        // The stream processes in place and the same block is written out.
        stream->process (block);
        if (! output.write (block, 0, n, error))
            return false;
        done += n;
    }
    return true;
}
