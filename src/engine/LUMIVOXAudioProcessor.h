#pragma once

#include "engine/state/ABSnapshots.h"
#include "engine/rack/EffectRack.h"
#include "engine/modulation/ModulationEngine.h"
#include "engine/parameters/ParameterCache.h"
#include "engine/state/ProgramChangeQueue.h"
#include "engine/state/ProgramList.h"
#include "engine/rack/RackManager.h"
#include "engine/rack/RackPublication.h"
#include "engine/parameters/Randomizer.h"
#include "engine/rack/SettingsHandOver.h"
#include "engine/modulation/TempoClock.h"
#include "modules/dsp/LatencyLine.h"
#include "modules/dsp/SettingRamp.h"

#include <juce_audio_processors/juce_audio_processors.h>

class LUMIVOXAudioProcessor final : public juce::AudioProcessor
{
public:
    // Without a program list the host sees one program, "Default".
    explicit LUMIVOXAudioProcessor (std::unique_ptr<ProgramList> programs = nullptr);
    ~LUMIVOXAudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using AudioProcessor::processBlock;
    using AudioProcessor::processBlockBypassed;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    // The editor lives in a higher layer: whoever assembles the plug-in sets this, and a
    // processor without it has no editor (the renderer, the benchmarks).
    std::function<juce::AudioProcessorEditor* (LUMIVOXAudioProcessor&)> onCreateEditor;
    juce::AudioProcessorEditor* createEditor() override { return onCreateEditor != nullptr ? onCreateEditor (*this) : nullptr; }
    bool hasEditor() const override { return onCreateEditor != nullptr; }

    const juce::String getName() const override { return "LUMIVOX"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override;

    // The programs come from the list given at construction. A change from any thread but the
    // message thread is applied on the message thread shortly after, unless a new sound
    // replaces the current one first (ProgramChangeQueue).
    int getNumPrograms() override { return programNames.size(); }
    int getCurrentProgram() override { return currentProgram.load (std::memory_order_relaxed); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override { return programNames[index]; }
    void changeProgramName (int, const juce::String&) override {}

    // After the whole sound was replaced by a program change, on the message thread: an open
    // editor refreshes itself.
    std::function<void()> onSoundReplaced;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // After anything replaced the whole sound in the tree (a state, a preset, an A/B slot): the
    // undo history starts afresh, and a program change still waiting is dropped, so that it
    // never lands on top of the new sound. The rack has followed the tree already.
    void adoptReplacedSound();

    // An instance that only ever renders offline (the renderer) may leave its large buffers'
    // pages to be mapped in as audio first reaches them, which prepares it much faster. Nothing
    // a host loads may: VST3 and LV2 wrappers switch the non-realtime flag on any block.
    void setRendersOfflineOnly (bool offlineOnly) noexcept { rendersOfflineOnly = offlineOnly; }

    // A/B: the live sound belongs to the active slot (0 for A, 1 for B).
    void switchABSlot (int slot) { abSnapshots.switchTo (slot); }
    void copyABSlotToOther() { abSnapshots.copyActiveToOther(); }
    int getActiveABSlot() const noexcept { return abSnapshots.getActiveSlot(); }
    const ABSnapshots& getABSnapshots() const noexcept { return abSnapshots; }

    // Randomisation of the sound-shaping parameters, each an undoable host-notified change.
    void randomizeParameter (const char* id, float low, float high) { randomizer.randomizeParameter (id, low, high); }
    void randomizeFx (const juce::String& id, bool withTransaction) { randomizer.randomizeFx (id, withTransaction); }
    void randomizeRack() { randomizer.randomizeRack (rackManager.getInsertedFxOrder()); }
    void seedRandomizer (juce::int64 seed) { randomizer.setSeed (seed); }

    // The rack's membership and order, and the gestures that change them.
    RackManager& getRackManager() noexcept { return rackManager; }
    const RackManager& getRackManager() const noexcept { return rackManager; }

    const EffectRack& getRack() const noexcept { return rack; }
    const RackPublication& getRackPublication() const noexcept { return rackPublication; }
    // The dry path's delay as the last sub-block set it; audio thread.
    int getDryPathDelay() const noexcept { return dryLatencyLine.getDelay(); }
    double getCurrentSampleRate() const noexcept { return currentSampleRate; }

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;

    // Linear peak meters with a 180 ms release, for the editor.
    std::atomic<float> inputLevel { 0.0f };
    std::atomic<float> outputLevel { 0.0f };

private:
    void processSubBlock (juce::AudioBuffer<float>& view);
    void updateMeter (std::atomic<float>& level, const juce::AudioBuffer<float>& view) const noexcept;
    // The rack's latency once the given effects are inserted.
    int latencyFor (const RackPublication::Snapshot& inserted) const noexcept;
    void updateReportedLatency();
    void applyState (juce::ValueTree tree);
    void loadProgram (int index); // message thread: the editor is told
    void replaceSoundWithProgram (int index);
    static float decibelsToGain (float dB) noexcept;

    SettingRamp inputGain, outputGain, masterMix;
    ParameterCache cache;
    LatencyLine dryLatencyLine;
    EffectRack rack;
    ModulationEngine modulation;
    TempoClock tempoClock;
    juce::AudioBuffer<float> dryPathBuffer;
    juce::AudioBuffer<float> subBlockView;
    juce::HeapBlock<float> gainValues, mixValues; // per-sample ramp values of one sub-block
    double currentSampleRate = 44100.0;
    RackPublication rackPublication;
    RackManager rackManager { apvts, rack, rackPublication, undoManager };
    ABSnapshots abSnapshots { apvts };
    Randomizer randomizer { apvts };
    const std::unique_ptr<ProgramList> programs;
    const juce::StringArray programNames;
    std::atomic<int> currentProgram { 0 };
    ProgramChangeQueue programChanges;
    bool rendersOfflineOnly = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LUMIVOXAudioProcessor)
};
