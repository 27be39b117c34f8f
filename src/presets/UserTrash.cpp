/*
 * Moves a file to the trash. Outside Linux and BSD it calls the framework and then checks that the
 * file has really gone. On Linux and BSD it builds the freedesktop layout itself: an info entry
 * with the encoded original path and the time, then the file moved under a name that is free in
 * both folders.
 */
#include "presets/UserTrash.h"

namespace UserTrash
{
#if ! (JUCE_LINUX || JUCE_BSD)
bool moveToTrash (const juce::File& file)
{
    // The last check turns a call that reports success but leaves the file in place into a
    // failure.
    return file.existsAsFile() && file.moveToTrash() && ! file.exists();
}
#else
namespace
{
// Percent-encodes a path for the Path= line, keeping unreserved characters and slashes.
juce::String encodedPath (const juce::String& path)
{
    juce::String encoded;
    const auto* bytes = path.toRawUTF8();
    // Works byte by byte on the UTF-8 form, so each byte of a non-ASCII character becomes its own
    // %XX escape, and a space becomes %20.
    for (size_t i = 0; bytes[i] != 0; ++i)
    {
        const auto c = (unsigned char) bytes[i];
        if (juce::CharacterFunctions::isLetterOrDigit ((char) c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            encoded << (char) c;
        else
            encoded << "%" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
    }
    return encoded;
}
} // namespace

juce::File trashFolder()
{
    // An unset or relative value falls back to ~/.local/share under the home directory.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base = juce::File::isAbsolutePath (dataHome)
                          ? juce::File (dataHome)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Trash");
}

bool moveToTrash (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto trash = trashFolder();
    const auto files = trash.getChildFile ("files");
    const auto info = trash.getChildFile ("info");
    // Both subfolders are made, with their parents, if they are missing; if either fails, the file
    // stays where it was.
    if (! files.createDirectory() || ! info.createDirectory())
        return false;

    // A name that is free in both folders; the info entry is written first, as it claims the name.
    auto name = file.getFileName();
    // If "Bass.preset" is taken, the next tries are "Bass.2.preset", then "Bass.3.preset", until
    // neither the file nor its .trashinfo exists.
    for (int n = 2; files.getChildFile (name).exists() || info.getChildFile (name + ".trashinfo").exists(); ++n)
        name = file.getFileNameWithoutExtension() + "." + juce::String (n) + file.getFileExtension();

    const auto entry = info.getChildFile (name + ".trashinfo");
    // DeletionDate is local time to the second, with no time zone.
    const auto text = "[Trash Info]\nPath=" + encodedPath (file.getFullPathName()) + "\nDeletionDate="
                      + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
    // Written with no byte-order mark and with plain newlines.
    if (! entry.replaceWithText (text, false, false, "\n"))
        return false;

    if (file.moveFileTo (files.getChildFile (name)))
        return true;
    // If the move fails, the entry is removed so that no info entry points at a file that is not
    // there.
    entry.deleteFile();
    return false;
}
#endif
} // namespace UserTrash
