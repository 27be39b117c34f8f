/*
 * Reads and writes preset files as XML of the state tree. read validates and parses the file,
 * completes it through migration, removes shadowed parameters, and replaces the live state, then
 * puts back the instance properties it saved beforehand. textOf strips the instance properties,
 * the loaded-preset identity and the A/B snapshots from a copy and stamps the version. write saves
 * that text through a temporary file.
 */
#include "presets/PresetFile.h"

#include "engine/state/SafeXml.h"
#include "engine/state/SavedState.h"
#include "engine/state/StateMigration.h"
#include "engine/state/StateProperties.h"
#include "engine/state/StateVersion.h"

namespace PresetFile
{
namespace
{
// Besides the instance's own properties, a file never carries which preset was loaded.
const juce::Identifier* const presetIdentity[] = { &StateProperty::presetKey, &StateProperty::presetName,
                                                   &StateProperty::presetFingerprint };
} // namespace

juce::String read (juce::AudioProcessorValueTreeState& state, const juce::File& file)
{
    // A default-constructed File means no file was chosen, and it reports the same message as a
    // missing one.
    if (file == juce::File() || ! file.existsAsFile())
        return missingMessage;

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return missingMessage;
    const auto xml = SafeXml::parse (static_cast<const char*> (data.getData()), (int) data.getSize());
    if (xml == nullptr)
        return invalidXmlMessage;

    const auto loaded = juce::ValueTree::fromXml (*xml);
    // A tree of any other root type is refused before anything in the live state changes.
    if (! loaded.isValid() || loaded.getType() != state.state.getType())
        return foreignMessage;

    // replaceState swaps the whole tree, so the instance properties are captured first and set
    // again afterwards; any that the live state lacked stay absent.
    juce::NamedValueSet kept;
    for (const auto& property : StateProperty::instanceProperties)
        if (state.state.hasProperty (property))
            kept.set (property, state.state.getProperty (property));

    auto repaired = StateMigration::complete (state, loaded);
    SavedState::removeShadowedParameters (repaired, state);
    state.replaceState (repaired);

    for (const auto& property : kept)
        state.state.setProperty (property.name, property.value, nullptr);
    return {};
}

juce::String textOf (juce::AudioProcessorValueTreeState& state)
{
    auto tree = state.copyState();
    for (const auto& property : StateProperty::instanceProperties)
        tree.removeProperty (property, nullptr);
    for (const auto* property : presetIdentity)
        tree.removeProperty (*property, nullptr);
    // With no snapshots, getChildWithName gives an invalid tree and nothing is removed.
    tree.removeChild (tree.getChildWithName (StateProperty::abSnapshots), nullptr);
    StateVersion::stamp (tree);

    const auto xml = tree.createXml();
    return xml != nullptr ? xml->toString() : juce::String();
}

bool write (juce::AudioProcessorValueTreeState& state, const juce::File& file)
{
    const auto text = textOf (state);
    // An empty text means createXml failed, and nothing is written.
    if (text.isEmpty())
        return false;

    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (! out.openedOk())
            return false;
        out.writeText (text, false, false, nullptr);
        out.flush();
        // A short write (a full disk) must not replace a good file with a broken one.
        if (! out.getStatus().wasOk())
            return false;
    }
    // Only a complete, flushed temporary replaces the target; on any earlier return the temporary
    // file is deleted when it goes out of scope.
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace PresetFile
