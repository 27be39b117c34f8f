/*
 * Builds a tab-separated text listing with one line per row of the parameter table. Each line
 * holds the id, name, type, range, interval and default, then the value the given state currently
 * holds. For choice parameters the range is the item texts joined by "|".
 */
#include "ParameterListing.h"

#include "NumberFormat.h"
#include "engine/parameters/ParameterTable.h"

namespace
{
// One row of the parameter table.
using ParameterEntry = std::decay_t<decltype (Param::all()[0])>;

// Boolean and choice return their names inside the switch; every other kind, floating included,
// reaches the return after it.
juce::String typeName (Param::Kind kind)
{
    switch (kind)
    {
        case Param::Kind::boolean: return "bool";
        case Param::Kind::choice: return "choice";
        case Param::Kind::floating: break;
    }
    return "float";
}

juce::String rangeText (const ParameterEntry& s)
{
    if (s.kind != Param::Kind::choice)
        return NumberFormat::compact (s.minimum) + ".." + NumberFormat::compact (s.maximum);

    juce::StringArray items;
    for (int i = 0; i < s.numChoices; ++i)
        items.add (s.choices[i]);
    return items.joinIntoString ("|");
}
} // namespace

namespace ParameterListing
{
juce::String describe (juce::AudioProcessorValueTreeState& state)
{
    juce::String text;
    for (const auto& s : Param::all())
    {
        // A null pointer means the state holds no parameter with this id, so the last field shows
        // "?" instead of a number.
        const auto* value = state.getRawParameterValue (s.id);
        const juce::StringArray fields { s.id,
                                         s.name,
                                         typeName (s.kind),
                                         rangeText (s),
                                         NumberFormat::compact (s.interval),
                                         NumberFormat::compact (s.defaultValue),
                                         value != nullptr ? NumberFormat::compact (value->load()) : juce::String ("?") };
        text << fields.joinIntoString ("\t") << "\n";
    }
    return text;
}
} // namespace ParameterListing
