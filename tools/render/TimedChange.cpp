/*
 * Parses one --at argument of the form SECONDS:NAME=VALUE into a TimedChange, splitting at the
 * first colon and then at the first equals sign after it. A name of insert or remove schedules
 * adding or dropping a rack effect, whose id must be selectable; any other name becomes a
 * parameter assignment. Every failure returns nullopt with the reason in error.
 */
#include "TimedChange.h"

#include "EventTime.h"
#include "engine/EffectCatalogue.h"
#include "engine/rack/RackManager.h"

namespace
{
// Joins the ids of the catalogue entries marked selectable with ", ", used only in the error
// message.
juce::String selectableEffects()
{
    juce::StringArray ids;
    for (const auto& entry : EffectCatalogue::entries)
        if (entry.selectable)
            ids.add (entry.id);
    return ids.joinIntoString (", ");
}
} // namespace

std::optional<TimedChange> TimedChange::parse (const juce::String& text, juce::String& error)
{
    const int colon = text.indexOfChar (':');
    const auto change = text.substring (colon + 1);
    const int equals = change.indexOfChar ('=');
    // With no colon, colon + 1 is 0 and change is the whole text, so the split is rejected here.
    // An equals of 0 means an empty name, as in "1:=3". For "2.5:mix=0.3", colon is 3, change is
    // "mix=0.3" and equals is 3.
    if (colon < 0 || equals <= 0)
    {
        error = "expected SECONDS:ID=VALUE, SECONDS:insert=ID or SECONDS:remove=ID after --at, got '" + text + "'";
        return std::nullopt;
    }

    TimedChange result;
    // Keeps the argument as typed, with its flag.
    result.origin = "--at " + text;

    const auto timeText = text.substring (0, colon);
    if (! EventTime::parse (timeText, result.seconds))
    {
        error = "the time in --at must be " + EventTime::expected() + ", got '" + timeText + "'";
        return std::nullopt;
    }

    const auto name = change.substring (0, equals);
    const auto value = change.substring (equals + 1);

    if (name == "insert" || name == "remove")
    {
        if (! RackManager::isSelectableFxId (value))
        {
            error = "--at " + name + " needs the id of an effect the rack can " + name + " (" + selectableEffects()
                    + "), got '" + value + "'";
            return std::nullopt;
        }
        result.action = name == "insert" ? Action::insertEffect : Action::removeEffect;
        result.effect = value;
        return result;
    }

    // make is handed error, so this branch adds no message of its own.
    const auto assignment = ParameterAssignment::make (name, value, error);
    if (! assignment.has_value())
        return std::nullopt;
    result.assignment = *assignment;
    return result;
}
