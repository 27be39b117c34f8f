#pragma once

#include "OfflineRender.h"
#include "RenderOptions.h"
#include "RenderStreams.h"
#include "RenderStream.h"
#include "TimedChange.h"
#include "engine/LUMIVOXAudioProcessor.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// LUMIVOX for scripts: a sound, which audio in memory runs through. A call with reset is a
// render of its own, exactly as lumivox-render makes it: on a processor made afresh for it, with
// the sound, since a processor carries some running state across runs (the stutter's random
// sequence); a call without goes on from the previous one, as the next stretch of one live
// stream. Every method may be called from any thread; the calls on one session take turns.
class RackSession
{
public:
    static constexpr double minimumSampleRate = 8000.0, maximumSampleRate = 768000.0;
    static constexpr double defaultSampleRate = 48000.0;

    RackSession();
    ~RackSession();

    // A factory sound by its exact name, else a preset file; false with the reason, and the
    // sound as it was.
    bool loadPreset (const juce::String& nameOrFile, juce::String& error);
    bool loadState (const juce::MemoryBlock& state, juce::String& error);
    juce::MemoryBlock getState();
    bool savePreset (const juce::File& file, juce::String& error);

    // The inserted effects in rack order; insert and remove as the editor does. An insert goes
    // to the end of the rack, or to index (counted as Python counts a list's, negative from the end).
    juce::StringArray getEffects();
    bool insertEffect (const juce::String& id, std::optional<int> index, juce::String& error);
    bool removeEffect (const juce::String& id, juce::String& error);
    // The inserted effects and their order at once: the effects new to the rack are switched on
    // as "+ FX" does, those left out switched off as a card's cross does, the rest kept as they
    // are. The shaper, always in the rack, goes last where the list leaves it out.
    bool setEffects (const juce::StringArray& ids, juce::String& error);

    // The editor's randomise over the given effects (all inserted ones when empty); with a
    // seed, the same seed and rack give the same sound.
    bool randomize (const juce::StringArray& ids, std::optional<juce::int64> seed, juce::String& error);

    // In the parameter's own units; a value outside its range, or not one of a switch's or a
    // choice's values, is refused.
    bool setParameter (const juce::String& id, float value, juce::String& error);
    // A choice by its item's text, a switch by on/off/true/false.
    bool setParameter (const juce::String& id, const juce::String& text, juce::String& error);
    std::optional<float> getParameter (const juce::String& id);

    // The rate a call without one runs at: the last call's, or the default before the first.
    double getSampleRate();
    void setSampleRate (double sampleRate);

    // At that rate.
    int getLatencySamples();
    double getTailSeconds();

    struct ProcessSettings
    {
        double sampleRate = defaultSampleRate;
        bool reset = true;
        int blockSize = 512;
        double bpm = 120.0;
        Transport transport = Transport::playing;
        double tailSeconds = 0.0;
        std::vector<TimedChange> automation; // times in seconds from the start of this call's audio
        std::vector<AutomationPoint> ramps;  // per parameter in time order, as the renderer's automation file

        bool automates() const { return ! automation.empty() || ! ramps.empty(); }
    };

    // Checks what process() would refuse, without touching the sound.
    static bool check (const ProcessSettings& settings, int channels, juce::int64 frames, juce::String& error);

    // Every value the automation sets is one the parameter takes, as setParameter() checks it.
    static bool checkValues (const std::vector<TimedChange>& steps, const std::vector<AutomationPoint>& ramps,
                             juce::String& error);

    // Runs the input through the rack into the output, which gets the input's frames and the
    // tail's. With reset, the output is aligned as lumivox-render aligns it, and automation plays
    // on a processor of the call's own, so the instance keeps its sound; without, the output is
    // the stream as a host hears it, the latency not made up, and automation stays in the
    // stream as a host's lanes leave it.
    bool process (RenderSource& input, RenderSink& output, int channels, const ProcessSettings& settings,
                  juce::String& error);

    // The next call starts afresh, as with reset.
    void reset();

    // Frames of tail a call adds at this rate.
    static int tailFrames (double tailSeconds, double sampleRate);

private:
    // A new processor with the sound of the current one.
    void renewProcessor();
    bool startStream (const ProcessSettings& settings, int channels, juce::String& error);
    void stopStream();
    bool streamMatches (const ProcessSettings& settings, int channels) const;
    // The host a call's settings describe, for a stream or a render of its own.
    static OfflineRenderSettings hostOf (const ProcessSettings& settings);
    // Inserts and removes in the automation, in the order they play, against the rack now.
    bool checkRackChanges (const ProcessSettings& settings, juce::String& error) const;
    bool renderOnOwnProcessor (RenderSource& input, RenderSink& output, int channels, const ProcessSettings& settings,
                               juce::String& error);

    std::mutex lock;
    std::unique_ptr<LUMIVOXAudioProcessor> processor;
    std::unique_ptr<RenderStream> stream;
    OfflineRenderSettings streamSettings;
    int streamChannels = 0;
    bool processorHasRun = false; // prepared since it was made: renewed before the next render
    double lastSampleRate = defaultSampleRate;
};
