/*
 * Finds the user's preset files in two folders under the application-data directory, the current
 * one (made on demand) and an older one, and merges them. The merged list is sorted by name in
 * natural order. Each file becomes a PresetInfo whose category comes from the folder it sits in.
 */
#include "presets/UserPresetFolders.h"

#include "presets/PresetFile.h"

namespace UserPresetFolders
{
namespace
{
juce::File applicationData()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

// Searches recursively for files ending in the preset extension; a folder that does not exist adds
// nothing.
void collectPresets (const juce::File& folder, juce::Array<juce::File>& files)
{
    if (folder.isDirectory())
        files.addArray (folder.findChildFiles (juce::File::findFiles, true, juce::String ("*") + PresetFile::fileExtension));
}
} // namespace

juce::File top()
{
    auto folder = applicationData().getChildFile ("Application Support/LUMIVOX/Presets");
    folder.createDirectory();
    return folder;
}

juce::File previous()
{
    return applicationData().getChildFile ("LUMIVOX/Presets");
}

std::vector<PresetInfo> presets()
{
    const auto user = top();
    const auto old = previous();

    juce::Array<juce::File> files;
    collectPresets (user, files);
    // The older folder is searched only when its path differs, ignoring case, from the current
    // one, so no file is listed twice.
    if (! old.getFullPathName().equalsIgnoreCase (user.getFullPathName()))
        collectPresets (old, files);

    // A stable sort keeps files with equal names in the order they were found, current folder
    // first; compareNatural puts "Pad 2" before "Pad 10".
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
                      { return a.getFileNameWithoutExtension().compareNatural (b.getFileNameWithoutExtension()) < 0; });

    std::vector<PresetInfo> list;
    list.reserve ((size_t) files.size());
    for (const auto& file : files)
    {
        const auto parent = file.getParentDirectory();
        PresetInfo info;
        info.name = file.getFileNameWithoutExtension();
        // Files directly in the current folder get "USER"; any other file takes the name of its
        // own folder, so Presets/Bass/X gets "Bass", and a file directly in the older folder gets
        // "Presets".
        info.category = parent == user ? juce::String ("USER") : parent.getFileName();
        info.description = description;
        info.file = file;
        list.push_back (info);
    }
    return list;
}
} // namespace UserPresetFolders
