#include "engine/LUMIVOXAudioProcessor.h"

#include "engine/EffectCatalogue.h"
#include "engine/parameters/ParameterLayout.h"
#include "engine/PeakMagnitude.h"
#include "engine/state/SavedState.h"
#include "engine/state/StateMigration.h"
#include "engine/state/StateProperties.h"
#include "modules/dsp/FiniteSamples.h"
#include "modules/dsp/Prefault.h"
#include "modules/dsp/WetMix.h"

namespace
{
constexpr double smoothingSeconds = 0.02;
constexpr double meterReleaseSeconds = 0.18;
constexpr double fallbackSampleRate = 44100.0;
constexpr double minimumTailSeconds = 10.0;
} // namespace

LUMIVOXAudioProcessor::LUMIVOXAudioProcessor (std::unique_ptr<ProgramList> programList)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, &undoManager, StateProperty::stateType, ParameterLayout::create()),
      programs (std::move (programList)),
      programNames (programs != nullptr ? programs->names() : juce::StringArray { "Default" })
{
    programChanges.onProgramDue = [this] (int index) { loadProgram (index); };

    cache.bind (apvts);
    rackManager.onInsertedFxChanged = [this] { updateReportedLatency(); };
    undoManager.clearUndoHistory();

    abSnapshots.onApplyState = [this] (const juce::ValueTree& tree) { applyState (tree); };

    // Hosts may ask for the latency before they prepare the processor.
    updateReportedLatency();
}

LUMIVOXAudioProcessor::~LUMIVOXAudioProcessor() = default;

float LUMIVOXAudioProcessor::decibelsToGain (float dB) noexcept
{
    return dB <= -100.0f ? 0.0f : std::pow (10.0f, dB / 20.0f);
}

int LUMIVOXAudioProcessor::latencyFor (const RackPublication::Snapshot& inserted) const noexcept
{
    return rack.latencyWhenInserted (inserted.insertedBits);
}

void LUMIVOXAudioProcessor::updateReportedLatency()
{
    const int latency = latencyFor (rackPublication.published());
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

void LUMIVOXAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : fallbackSampleRate;
    const int maxBlock = juce::jmax (1, samplesPerBlock);
    const int channels = juce::jmax (1, getTotalNumOutputChannels());

    const auto snap = [this] (SettingRamp& ramp, float value)
    {
        ramp.prepare (currentSampleRate, smoothingSeconds);
        ramp.snapTo (value);
    };
    snap (inputGain, decibelsToGain (cache.get (Param::input)));
    snap (outputGain, decibelsToGain (cache.get (Param::output)));
    snap (masterMix, cache.get (Param::masterMix) / 100.0f);

    const juce::dsp::ProcessSpec spec { currentSampleRate, (juce::uint32) maxBlock, (juce::uint32) channels };
    // Offline, no deadline waits on a page fault: a short render would spend most of its time
    // mapping pages in. A host's freewheeling is no such case: the same instance may run in real
    // time from its next block.
    rack.prepare (spec, ! rendersOfflineOnly);

    updateReportedLatency();
    const RackPublication::Snapshot everything { EffectRack::defaultOrderWord, ~0u };
    dryLatencyLine.prepare (channels, latencyFor (everything), maxBlock);
    dryLatencyLine.setDelay (latencyFor (rackPublication.published()));
    gainValues.allocate ((size_t) maxBlock, true);
    mixValues.allocate ((size_t) maxBlock, true);

    modulation.reset (currentSampleRate);
    tempoClock.reset();

    if (dryPathBuffer.getNumChannels() != channels || dryPathBuffer.getNumSamples() != maxBlock)
        dryPathBuffer.setSize (channels, maxBlock);
    prefault (dryPathBuffer);
}

void LUMIVOXAudioProcessor::releaseResources()
{
    rack.reset();
    modulation.reset (currentSampleRate);
    tempoClock.reset();
    dryPathBuffer.clear();
    dryLatencyLine.reset();
}

bool LUMIVOXAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    return in == out && (out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo());
}

void LUMIVOXAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int capacity = dryPathBuffer.getNumSamples();
    if (capacity == 0 || buffer.getNumChannels() > dryPathBuffer.getNumChannels())
    {
        if (! buffer.hasBeenCleared())
            buffer.clear();
        return;
    }

    tempoClock.beginHostBlock (getPlayHead(), currentSampleRate, dryLatencyLine.getDelay());
    for (int offset = 0; offset < buffer.getNumSamples(); offset += capacity)
    {
        const int n = juce::jmin (capacity, buffer.getNumSamples() - offset);
        subBlockView.setDataToReferTo (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), offset, n);
        processSubBlock (subBlockView);
    }
}

void LUMIVOXAudioProcessor::processSubBlock (juce::AudioBuffer<float>& view)
{
    const int n = view.getNumSamples();
    const int channels = view.getNumChannels();
    // Read once: the order the modules run in and the set whose latency the dry path waits.
    const auto rackNow = rackPublication.read();

    for (int ch = getTotalNumInputChannels(); ch < juce::jmin (channels, getTotalNumOutputChannels()); ++ch)
        view.clear (ch, 0, n);

    updateMeter (inputLevel, view);

    for (int ch = 0; ch < channels; ++ch)
        FiniteSamples::clean (view.getWritePointer (ch), n);
    dryLatencyLine.setDelay (latencyFor (rackNow));
    dryLatencyLine.process (view, dryPathBuffer, n);

    // Smoother values first, so the channel loops run over plain arrays.
    inputGain.setTarget (decibelsToGain (cache.get (Param::input)));
    // At unity, as mostly, the multiplication would change nothing.
    const bool unityInput = ! inputGain.isGliding() && inputGain.getCurrent() == 1.0f;
    if (! unityInput)
        inputGain.fill (gainValues.get(), n);
    float gainedPeak = 0.0f;
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* x = view.getWritePointer (ch);
        if (! unityInput)
            juce::FloatVectorOperations::multiply (x, gainValues.get(), n);
        gainedPeak = juce::jmax (gainedPeak, peakMagnitude (x, n));
    }

    const auto context = tempoClock.nextSubBlock (n);

    SettingsHandOver::ShaperPoints points;
    for (int p = 0; p < Param::numShaperPoints; ++p)
        points[(size_t) p] = cache.get (Param::shaperPointIndex[p]);

    const auto effective = modulation.process (cache, context, n, gainedPeak, points);
    SettingsHandOver::apply (rack, cache, effective, rackNow, points);
    rack.process (rackNow.order, view, context);

    outputGain.setTarget (decibelsToGain (cache.get (Param::output)));
    masterMix.setTarget (cache.get (Param::masterMix) / 100.0f);
    outputGain.fill (gainValues.get(), n);
    masterMix.fill (mixValues.get(), n);
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* wet = view.getWritePointer (ch);
        const auto* dry = dryPathBuffer.getReadPointer (ch);
        for (int i = 0; i < n; ++i)
            wet[i] = FiniteSamples::orSilence (WetMix::blend (dry[i], gainValues[i] * wet[i], mixValues[i]));
    }

    updateMeter (outputLevel, view);
}

void LUMIVOXAudioProcessor::updateMeter (std::atomic<float>& level, const juce::AudioBuffer<float>& view) const noexcept
{
    float peak = 0.0f;
    for (int ch = 0; ch < view.getNumChannels(); ++ch)
        peak = juce::jmax (peak, peakMagnitude (view.getReadPointer (ch), view.getNumSamples()));
    if (! std::isfinite (peak))
        peak = 0.0f;

    const float previous = level.load (std::memory_order_relaxed);
    if (peak < previous)
        peak += (previous - peak) * (float) std::exp (-view.getNumSamples() / (meterReleaseSeconds * currentSampleRate));
    level.store (peak, std::memory_order_relaxed);
}

void LUMIVOXAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (dryPathBuffer.getNumSamples() == 0 || buffer.getNumChannels() > dryPathBuffer.getNumChannels())
    {
        if (! buffer.hasBeenCleared())
            buffer.clear();
        return;
    }

    const int capacity = dryPathBuffer.getNumSamples();
    for (int offset = 0; offset < buffer.getNumSamples(); offset += capacity)
    {
        const int n = juce::jmin (capacity, buffer.getNumSamples() - offset);
        subBlockView.setDataToReferTo (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), offset, n);
        for (int ch = 0; ch < subBlockView.getNumChannels(); ++ch)
            FiniteSamples::clean (subBlockView.getWritePointer (ch), n);
        dryLatencyLine.setDelay (latencyFor (rackPublication.read()));
        dryLatencyLine.process (subBlockView, dryPathBuffer, n);
        for (int ch = 0; ch < subBlockView.getNumChannels(); ++ch)
            subBlockView.copyFrom (ch, 0, dryPathBuffer, ch, 0, n);
    }
}

double LUMIVOXAudioProcessor::getTailLengthSeconds() const
{
    double tail = minimumTailSeconds;
    for (const auto& effect : EffectCatalogue::entries)
        if (effect.tailSeconds != nullptr)
            tail = juce::jmax (tail, effect.tailSeconds (cache));
    return tail;
}

void LUMIVOXAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock sound (programChanges.soundLock());
    auto saved = apvts.copyState();
    saved.removeChild (saved.getChildWithName (StateProperty::abSnapshots), nullptr);
    abSnapshots.appendTo (saved);
    SavedState::write (saved, destData);
}

void LUMIVOXAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto loaded = SavedState::read (data, sizeInBytes);
    if (! loaded.isValid())
        return;

    // Hosts restore from their own thread, which inside a Linux plug-in is not JUCE's message
    // thread: a program waiting there lands wholly before the restore, or never.
    const juce::ScopedLock sound (programChanges.soundLock());
    auto tree = StateMigration::complete (apvts, loaded);
    abSnapshots.takeFrom (tree);
    applyState (tree);
    // The host's program is the factory sound the state was loaded from, so that a restored
    // state shows the program it was saved with.
    const int program = programs != nullptr ? programs->programOf (apvts.state) : -1;
    currentProgram.store (juce::jmax (0, program), std::memory_order_relaxed);
}

void LUMIVOXAudioProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, programNames.size()))
        return;
    if (programChanges.isOnMessageThread())
    {
        loadProgram (index);
    }
    else if (ProgramChangeQueue::isInStateCall())
    {
        // As a restored state: wholly, now, and in place of any program still waiting; off the
        // message thread, the editor is not called, and follows the sound as after a restore.
        const juce::ScopedLock sound (programChanges.soundLock());
        programChanges.cancel();
        replaceSoundWithProgram (index);
    }
    else
    {
        programChanges.post (index);
    }
}

void LUMIVOXAudioProcessor::loadProgram (int index)
{
    replaceSoundWithProgram (index);
    if (programs != nullptr && onSoundReplaced != nullptr)
        onSoundReplaced();
}

void LUMIVOXAudioProcessor::replaceSoundWithProgram (int index)
{
    if (programs == nullptr)
        return;
    programs->load (index, *this);
    currentProgram.store (index, std::memory_order_relaxed);
}

void LUMIVOXAudioProcessor::applyState (juce::ValueTree tree)
{
    SavedState::removeShadowedParameters (tree, apvts);
    apvts.replaceState (tree);
    // The tree's adapters skip a value equal to the one they last saw: a switch a host set to
    // 0.8 (seen as "on") would stay at 0.8 when "on" is restored, and a choice a host set between
    // two steps would go unreported, so a host that hears values only as changes (LV2 in JUCE)
    // would keep showing them. Switches and choices are told to the host whether they changed
    // or not; continuous values whenever they did.
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (const auto* value = apvts.getRawParameterValue (ranged->paramID))
                if (const float restored = ranged->convertTo0to1 (value->load());
                    ranged->isDiscrete() || ranged->getValue() != restored)
                    ranged->setValueNotifyingHost (restored);
    adoptReplacedSound();
}

void LUMIVOXAudioProcessor::adoptReplacedSound()
{
    programChanges.cancel();
    undoManager.clearUndoHistory();
}
