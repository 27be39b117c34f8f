/*
 * Applies the render tool's processor settings: channel layout, a saved state file, a preset, the
 * effect rack and single parameter values. Four of the functions report failure by returning false
 * and filling the caller's error string. applyParameter always applies its value and instead
 * returns a warning text, which is empty when there is nothing to report. The caller chooses the
 * order of the calls.
 */
#include "ProcessorConfiguration.h"

#include "NumberFormat.h"
#include "engine/EffectCatalogue.h"
#include "engine/state/SavedState.h"
#include "presets/FactoryLibrary.h"
#include "presets/PresetLibrary.h"

namespace ProcessorConfiguration
{
bool setChannelCount (juce::AudioProcessor& processor, int channels, juce::String& error)
{
    // Any count other than 1 picks stereo here. The check below still rejects counts outside 1..2,
    // and for 3 the short-circuit stops at the range test, so setBusesLayout is never called.
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (channels < 1 || channels > 2 || ! processor.setBusesLayout (layout))
    {
        error = "the processor does not accept " + juce::String (channels) + " channels";
        return false;
    }
    return true;
}

bool loadState (LUMIVOXAudioProcessor& processor, const juce::File& file, juce::String& error)
{
    juce::MemoryBlock data;
    if (! file.existsAsFile() || ! file.loadFileAsData (data))
    {
        error = "cannot read state file '" + file.getFullPathName() + "'";
        return false;
    }

    // The data is parsed as a saved state first. A readable file that is not one is therefore
    // refused with an error and never reaches setStateInformation.
    if (! SavedState::read (data.getData(), (int) data.getSize()).isValid())
    {
        error = "'" + file.getFullPathName() + "' is not a LUMIVOX state file";
        return false;
    }

    processor.setStateInformation (data.getData(), (int) data.getSize());
    return true;
}

bool loadPreset (LUMIVOXAudioProcessor& processor, const juce::String& name, const juce::File& file, juce::String& error)
{
    PresetLibrary library (processor);
    // A name that matches a factory preset is loaded from the factory library, and the file is not
    // tried.
    if (const int n = FactoryLibrary::indexOf (name); n >= 0)
        return library.loadFactory (n).wasOk();

    if (const auto result = library.loadFile (file); result.failed())
    {
        // The message depends on whether the file exists. An existing file is reported by its path
        // with the load error; otherwise the text is reported as neither a factory preset nor a
        // file.
        error = file.existsAsFile() ? "'" + file.getFullPathName() + "': " + result.getErrorMessage()
                                    : "'" + name + "' is neither a factory preset nor a preset file: " + result.getErrorMessage();
        return false;
    }
    return true;
}

bool buildRack (LUMIVOXAudioProcessor& processor, const juce::StringArray& ids, juce::String& error)
{
    // The listed ids first become the rack's inserted order. Then each selectable catalogue entry
    // is switched on exactly when it is listed, so an empty list switches every one of them off.
    if (! processor.getRackManager().applyInsertedFxOrder (ids, true))
    {
        error = "the rack refused the effect list '" + ids.joinIntoString (",") + "'";
        return false;
    }

    for (const auto& entry : EffectCatalogue::entries)
    {
        if (entry.selectable)
        {
            processor.getRackManager().setFxPower (entry.id, ids.contains (entry.id));
        }
        else if (ids.contains (entry.id))
        {
            // The shaper is always in the rack, so the rack has no switch for it: listing it
            // switches it on, leaving it out leaves it as it is.
            if (auto* power = processor.apvts.getParameter (Param::id (entry.power)))
                power->setValueNotifyingHost (1.0f);
        }
    }

    return true;
}

juce::String applyParameter (LUMIVOXAudioProcessor& processor, const ParameterAssignment& assignment)
{
    const juce::String id (Param::id (assignment.index));
    auto* parameter = processor.apvts.getParameter (id);
    if (parameter == nullptr)
        return "parameter '" + id + "' is missing from the processor; not set";

    // The value is in the parameter's own units. Converting it to 0..1 clamps it to the range, so
    // a value outside the range is still applied at the nearest end. For a range of 0..100, a
    // value of 150 is set to 100 and reported as clamped to 100.
    const float normalised = parameter->convertTo0to1 (assignment.value);
    // The begin/end pair brackets the change, so the host sees one gesture for each assignment.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();

    const auto& range = parameter->getNormalisableRange();
    if (assignment.value >= range.start && assignment.value <= range.end)
        return {};

    return "value " + NumberFormat::compact (assignment.value) + " for '" + id + "' is outside "
           + NumberFormat::compact (range.start) + ".." + NumberFormat::compact (range.end) + "; clamped to "
           + NumberFormat::compact (parameter->convertFrom0to1 (normalised));
}
} // namespace ProcessorConfiguration
