/*
 * Exposes the factory presets to the host as programs. Names come from the factory list, a load
 * goes through a fresh PresetLibrary, and the current program is found from the preset key stored
 * on the state.
 */
#include "presets/FactoryPrograms.h"

#include "engine/state/StateProperties.h"
#include "presets/FactoryLibrary.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetLibrary.h"

juce::StringArray FactoryPrograms::names() const
{
    juce::StringArray list;
    for (const auto& info : FactoryLibrary::presetList())
        list.add (info.name);
    return list;
}

void FactoryPrograms::load (int index, LUMIVOXAudioProcessor& processor)
{
    PresetLibrary (processor).loadFactory (index);
}

int FactoryPrograms::programOf (const juce::ValueTree& state) const
{
    const auto key = state.getProperty (StateProperty::presetKey).toString();
    const auto name = state.getProperty (StateProperty::presetName).toString();
    // Only a key equal to the factory key of the stored name counts; any other key, such as a user
    // file's path, gives -1.
    return key == PresetIdentity::factoryKey (name) ? FactoryLibrary::indexOf (name) : -1;
}
