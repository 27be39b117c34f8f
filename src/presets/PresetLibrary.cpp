/*
 * Keeps one list of factory and user presets and runs every preset action against the processor's
 * state. A load goes through FactoryLibrary or PresetFile, then finishLoad lets the processor
 * adopt the replaced sound and records the identity and fingerprint. Save, rename and delete
 * change files and the stored key, then rebuild the list. The current preset is found by matching
 * the stored key against each entry's key, so it relies on refresh having run. Favourites are a
 * |-separated key list, merged with an older list kept by name.
 */
#include "presets/PresetLibrary.h"

#include "engine/LUMIVOXAudioProcessor.h"
#include "engine/state/StateProperties.h"
#include "presets/FactoryLibrary.h"
#include "presets/PresetFile.h"
#include "presets/PresetIdentity.h"
#include "presets/SoundFingerprint.h"
#include "presets/UserPresetFolders.h"
#include "presets/UserTrash.h"

juce::String PresetLibrary::legalName (const juce::String& text)
{
    return juce::File::createLegalFileName (text.trim());
}

// The fingerprint taken here lets a state without a stored fingerprint count as unedited until the
// sound changes.
PresetLibrary::PresetLibrary (LUMIVOXAudioProcessor& p) : processor (p), fingerprintWhenOpened (fingerprint())
{
}

void PresetLibrary::setStateProperty (const juce::Identifier& id, const juce::var& value)
{
    processor.apvts.state.setProperty (id, value, nullptr);
}

void PresetLibrary::refresh()
{
    // Factory entries come first and user entries second; indices from filter and currentIndex
    // refer to this order.
    list.clearQuick();
    for (const auto& info : FactoryLibrary::presetList())
        list.add (info);
    for (const auto& info : UserPresetFolders::presets())
        list.add (info);
}

juce::StringArray PresetLibrary::banks() const
{
    juce::StringArray names;
    for (const auto& info : list)
        names.addIfNotAlreadyThere (info.category);
    // The search is non-recursive, so only direct subfolders of the top folder become banks,
    // including folders that hold no preset.
    for (const auto& folder : UserPresetFolders::top().findChildFiles (juce::File::findDirectories, false, "*"))
        names.addIfNotAlreadyThere (folder.getFileName());
    names.sort (true);
    return names;
}

juce::Array<int> PresetLibrary::filter (Shown shown, const juce::String& bank, const juce::String& search) const
{
    const auto favouriteKeys = favourites();
    const auto text = search.trim();
    juce::Array<int> rows;
    for (int i = 0; i < list.size(); ++i)
    {
        const auto& p = list.getReference (i);
        // Each test rejects a row; a row is kept only if it passes the shown kind, the bank and
        // the search.
        if ((shown == Shown::factory && ! p.isFactory) || (shown == Shown::user && p.isFactory)
            || (shown == Shown::favourites && ! favouriteKeys.contains (PresetIdentity::keyOf (p))))
            continue;
        if (bank.isNotEmpty() && p.category != bank)
            continue;
        // Name, category and description are joined with spaces, so a search can span them; a name
        // ending "Pad" with category "DARK" matches "pad dark".
        if (text.isNotEmpty() && ! (p.name + " " + p.category + " " + p.description).containsIgnoreCase (text))
            continue;
        rows.add (i);
    }
    return rows;
}

int PresetLibrary::currentIndex() const
{
    const auto& state = processor.apvts.state;
    if (! state.hasProperty (StateProperty::presetKey))
        return -1;
    const auto key = state.getProperty (StateProperty::presetKey).toString();
    // This is a linear scan, and the first entry with a matching key wins.
    for (int i = 0; i < list.size(); ++i)
        if (PresetIdentity::keyOf (list.getReference (i)) == key)
            return i;
    return -1;
}

juce::Result PresetLibrary::load (int index)
{
    if (! juce::isPositiveAndBelow (index, list.size()))
        return juce::Result::fail ("There is no such preset.");
    const auto info = list[index];
    if (info.isFactory)
        return loadFactory (FactoryLibrary::indexOf (info.name));
    return loadFile (info.file);
}

juce::Result PresetLibrary::loadFactory (int factoryNumber)
{
    if (! juce::isPositiveAndBelow (factoryNumber, FactoryLibrary::numPresets()))
        return juce::Result::fail ("There is no such factory preset.");
    FactoryLibrary::load (processor.apvts, factoryNumber);
    // The name is read back from the factory list by the same number, so the recorded key matches
    // what indexOf and programOf look up.
    const auto name = FactoryLibrary::presetList()[(size_t) factoryNumber].name;
    return finishLoad (PresetIdentity::factoryKey (name), name);
}

juce::Result PresetLibrary::loadFile (const juce::File& file)
{
    if (const auto message = PresetFile::read (processor.apvts, file); message.isNotEmpty())
        return juce::Result::fail (message);
    // A user preset's name is its file name without the extension, so "Warm Pad.lumivoxpreset"
    // gives "Warm Pad".
    return finishLoad (file.getFullPathName(), file.getFileNameWithoutExtension());
}

juce::Result PresetLibrary::finishLoad (const juce::String& key, const juce::String& name)
{
    // The processor adopts the new state before record, because record fingerprints the sound as
    // it now stands.
    processor.adoptReplacedSound();
    PresetIdentity::record (processor.apvts, key, name);
    fingerprintWhenOpened = fingerprint();
    return juce::Result::ok();
}

juce::Result PresetLibrary::save (const juce::String& nameText, const juce::String& bank, bool overwrite)
{
    const auto name = legalName (nameText);
    if (name.isEmpty())
        return juce::Result::fail ("Enter a preset name first.");

    auto folder = UserPresetFolders::top();
    // A factory bank, "USER" or an empty bank writes to the top folder; any other bank becomes a
    // subfolder with a legal file name.
    if (bank.isNotEmpty() && ! bank.startsWith ("FACTORY") && bank != "USER")
        folder = folder.getChildFile (juce::File::createLegalFileName (bank));

    const int current = currentIndex();
    // With overwrite and a user preset current, the current file is the target and the typed name
    // is not used for it; otherwise the target is the name in the chosen folder.
    const bool overwriteCurrent = overwrite && current >= 0 && ! list.getReference (current).isFactory;
    const auto target = overwriteCurrent ? list.getReference (current).file
                                         : folder.getChildFile (name + PresetFile::fileExtension);

    // Without overwrite an existing target is refused; with overwrite, write replaces it.
    if (! overwrite && target.exists())
        return juce::Result::fail ("That name exists. Choose another name or use Save.");
    target.getParentDirectory().createDirectory();
    if (! PresetFile::write (processor.apvts, target))
        return juce::Result::fail (PresetFile::writeFailedMessage);

    // The key and name are set directly, and the fingerprint is taken right after writing, so
    // isEdited reads false at once.
    setStateProperty (StateProperty::presetKey, target.getFullPathName());
    setStateProperty (StateProperty::presetName, target.getFileNameWithoutExtension());
    fingerprintWhenOpened = fingerprint();
    setStateProperty (StateProperty::presetFingerprint, fingerprintWhenOpened);
    refresh();
    return juce::Result::ok();
}

juce::Result PresetLibrary::renameCurrent (const juce::String& nameText)
{
    const int current = currentIndex();
    if (current < 0 || list.getReference (current).isFactory)
        return juce::Result::fail ("Only a user preset can be renamed.");

    const auto name = legalName (nameText);
    if (name.isEmpty())
        return juce::Result::fail ("Enter a name first.");

    const auto file = list.getReference (current).file;
    const auto target = file.getSiblingFile (name + PresetFile::fileExtension);
    if (target.exists())
        return juce::Result::fail ("That name already exists.");
    // If the source file has vanished, the call fails here, before the favourites or the key
    // change.
    if (! file.existsAsFile() || ! file.moveFileTo (target))
        return juce::Result::fail ("Could not rename this preset.");

    const auto oldKey = file.getFullPathName();
    auto keys = favourites();
    // A renamed favourite swaps its old path for the new one and moves to the end of the
    // favourites list.
    if (keys.contains (oldKey))
    {
        keys.removeString (oldKey);
        keys.add (target.getFullPathName());
        setStateProperty (StateProperty::presetFavorites, keys.joinIntoString ("|"));
    }
    // The fingerprint is left alone because the sound itself did not change.
    setStateProperty (StateProperty::presetKey, target.getFullPathName());
    setStateProperty (StateProperty::presetName, name);
    refresh();
    return juce::Result::ok();
}

bool PresetLibrary::deleteCurrent()
{
    const int current = currentIndex();
    if (current < 0 || list.getReference (current).isFactory)
        return false;

    const auto file = list.getReference (current).file;
    // A file already gone from disk is not an error; only a failed move to the trash stops the
    // delete.
    if (file != juce::File() && file.exists() && ! UserTrash::moveToTrash (file))
        return false;

    // An empty key matches no entry, since every factory or user key is non-empty, so currentIndex
    // returns -1.
    setStateProperty (StateProperty::presetKey, juce::String());
    refresh();
    return true;
}

juce::Result PresetLibrary::createBank (const juce::String& nameText)
{
    const auto name = legalName (nameText);
    if (name.isEmpty())
        return juce::Result::fail ("Enter a bank name first.");
    // The directory's Result is returned as it is; a folder that already exists counts as success.
    return UserPresetFolders::top().getChildFile (name).createDirectory();
}

juce::StringArray PresetLibrary::favourites() const
{
    const auto& state = processor.apvts.state;
    // "factory:INIT||factory:PAD" splits into two keys, because the empty token from the doubled
    // separator is dropped.
    auto keys = juce::StringArray::fromTokens (state.getProperty (StateProperty::presetFavorites).toString(), "|", {});
    keys.removeEmptyStrings();
    // Earlier versions kept factory favourites by name.
    for (const auto& name : juce::StringArray::fromTokens (state.getProperty (StateProperty::favoriteFactoryPresets).toString(), "|", {}))
        if (name.isNotEmpty())
            keys.addIfNotAlreadyThere (PresetIdentity::factoryKey (name));
    return keys;
}

bool PresetLibrary::isFavourite (const PresetInfo& info) const
{
    return favourites().contains (PresetIdentity::keyOf (info));
}

void PresetLibrary::setFavourites (const juce::StringArray& keys)
{
    setStateProperty (StateProperty::presetFavorites, keys.joinIntoString ("|"));
    // Once favourites are stored as keys, the old name list is removed so it is not merged again.
    processor.apvts.state.removeProperty (StateProperty::favoriteFactoryPresets, nullptr);
}

void PresetLibrary::toggleFavourite (const PresetInfo& info)
{
    auto keys = favourites();
    const auto key = PresetIdentity::keyOf (info);
    if (keys.contains (key))
        keys.removeString (key);
    else
        keys.add (key);
    setFavourites (keys);
}

juce::String PresetLibrary::fingerprint() const
{
    return SoundFingerprint::of (processor.apvts);
}

bool PresetLibrary::isEdited() const
{
    const auto& state = processor.apvts.state;
    // The state's own fingerprint takes precedence; fingerprintWhenOpened only covers states that
    // carry none.
    const auto stored = state.hasProperty (StateProperty::presetFingerprint)
                            ? state.getProperty (StateProperty::presetFingerprint).toString()
                            : fingerprintWhenOpened;
    return fingerprint() != stored;
}
