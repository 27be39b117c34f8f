/*
 * Builds the key that names the loaded preset: a prefixed name for factory presets, and the file's
 * full path for user presets. record stores the key, the name and the current sound's fingerprint
 * on the state root.
 */
#include "presets/PresetIdentity.h"

#include "engine/state/StateProperties.h"
#include "presets/SoundFingerprint.h"

namespace PresetIdentity
{
namespace
{
constexpr const char* factoryPrefix = "factory:";
}

juce::String factoryKey (const juce::String& name)
{
    // For example, "INIT" gives "factory:INIT".
    return factoryPrefix + name;
}

juce::String keyOf (const PresetInfo& info)
{
    return info.isFactory ? factoryKey (info.name) : info.file.getFullPathName();
}

void record (juce::AudioProcessorValueTreeState& state, const juce::String& key, const juce::String& name)
{
    state.state.setProperty (StateProperty::presetKey, key, nullptr);
    state.state.setProperty (StateProperty::presetName, name, nullptr);
    // The fingerprint is taken from the state as it stands now, so record must run after the new
    // sound is in place.
    state.state.setProperty (StateProperty::presetFingerprint, SoundFingerprint::of (state), nullptr);
}
} // namespace PresetIdentity
