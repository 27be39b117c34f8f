/*
 * Converts between a state tree and the host's binary blob. Writing stamps a copy with the current
 * version and hands its XML to the framework's binary wrapper. Reading checks the header's magic
 * and length, parses the text through SafeXml, and gives the result the state's own type.
 * removeShadowedParameters keeps only the first child per parameter id.
 */
#include "engine/state/SavedState.h"

#include "engine/state/SafeXml.h"
#include "engine/state/StateProperties.h"
#include "engine/state/StateVersion.h"

namespace SavedState
{
namespace
{
const juce::Identifier idProperty { "id" };
constexpr juce::uint32 magic = 0x21324356;
constexpr int headerSize = 8;

// The XML text after the header: at most the stored length and at most what the data holds.
std::unique_ptr<juce::XmlElement> parseXml (const void* data, int sizeInBytes)
{
    // A blob holding only the header has no text to parse.
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    // The first four bytes, read little-endian, must equal the magic value.
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    // The stored length is widened to 64 bits so that any 32-bit value compares correctly. Clamped
    // to the bytes present (stored 1000 in a 200-byte blob gives 192), it then always fits an int.
    const auto storedLength = (juce::uint64) juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto length = (int) juce::jmin (storedLength, (juce::uint64) (sizeInBytes - headerSize));
    if (length == 0)
        return {};

    return SafeXml::parse (bytes + headerSize, length);
}
} // namespace

void write (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    // A copy, so that the caller's tree never gains the version stamp.
    auto stamped = tree.createCopy();
    StateVersion::stamp (stamped);
    // When no XML is produced, destination is left as it was.
    if (const auto xml = stamped.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

juce::ValueTree read (const void* data, int sizeInBytes)
{
    const auto xml = parseXml (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (StateProperty::stateType.toString()))
        return {};

    // The tag matches whatever its case; the live tree keeps its own type so that it saves again.
    const auto loaded = juce::ValueTree::fromXml (*xml);
    if (loaded.hasType (StateProperty::stateType))
        return loaded;
    juce::ValueTree renamed (StateProperty::stateType);
    renamed.copyPropertiesAndChildrenFrom (loaded, nullptr);
    return renamed;
}

void removeShadowedParameters (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& state)
{
    juce::StringArray seen;
    // The index advances only when a child is kept, because removeChild shifts every later child
    // down by one.
    for (int i = 0; i < tree.getNumChildren();)
    {
        const auto id = tree.getChild (i).getProperty (idProperty).toString();
        // Children whose id names no parameter are all kept, duplicates included.
        if (state.getParameter (id) != nullptr)
        {
            if (seen.contains (id))
            {
                tree.removeChild (i, nullptr);
                continue;
            }
            seen.add (id);
        }
        ++i;
    }
}
} // namespace SavedState
