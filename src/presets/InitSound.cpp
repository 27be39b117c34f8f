/*
 * Sets every parameter to its init value, which is the spec default except for the drive and
 * filter switches and all route parameters, which become 0. Parameters are written group by group,
 * with one full pass over the parameter table for each group.
 */
#include "presets/InitSound.h"

#include "engine/state/StateProperties.h"
#include "presets/SoundWriter.h"

namespace InitSound
{
float valueOf (const Param::Spec& parameter) noexcept
{
    if (parameter.index == Param::driveOn || parameter.index == Param::filterOn)
        return 0.0f;
    if (groupOf (parameter.index) == Group::routes)
        return 0.0f;
    return parameter.defaultValue;
}

Group groupOf (Param::Index index) noexcept
{
    // These ranges rely on the Param index order, where each group is one contiguous run of
    // indices.
    if (index >= Param::modEnabled1 && index <= Param::modEnabled8)
        return Group::routeSwitches;
    if (index >= Param::modSource0 && index <= Param::modDepth7)
        return Group::routes;
    if (index >= Param::macroSparkle && index <= Param::macroChaos)
        return Group::macros;
    return Group::sound;
}

void applyParameters (juce::AudioProcessorValueTreeState& state)
{
    // The groups are written in this order whatever their order in the table: route switches first
    // and macros last.
    for (const auto group : { Group::routeSwitches, Group::sound, Group::routes, Group::macros })
        for (const auto& parameter : Param::all())
            if (groupOf (parameter.index) == group)
                SoundWriter::setParameter (state, parameter.id, valueOf (parameter));
}

void apply (juce::AudioProcessorValueTreeState& state)
{
    applyParameters (state);
    state.state.setProperty (StateProperty::insertedFx, "shaper", nullptr);
}
} // namespace InitSound
