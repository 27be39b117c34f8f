/*
 * Keeps two stored sound trees and swaps the live state between them through onApplyState. A
 * switch first saves the live state into the slot being left. It then repairs the target slot's
 * tree with StateMigration::complete and copies the live instance properties onto it, so those
 * survive the flip. Saving puts a copy of the live state in the active slot; loading takes both
 * slots back and strips their child from the loaded tree.
 */
#include "engine/state/ABSnapshots.h"

#include "engine/state/StateMigration.h"
#include "engine/state/StateProperties.h"

ABSnapshots::ABSnapshots (juce::AudioProcessorValueTreeState& s) : state (s) {}

void ABSnapshots::createFromLiveState()
{
    abSlotA = state.copyState();
    // B gets its own deep copy, so a change to one slot's tree cannot reach the other.
    abSlotB = abSlotA.createCopy();
    hasABSnapshots = true;
}

void ABSnapshots::switchTo (int slot)
{
    // Any positive slot becomes 1 (B); everything else becomes 0 (A).
    slot = slot > 0 ? 1 : 0;
    if (! hasABSnapshots)
    {
        createFromLiveState();
        activeABSlot = 0;
        // On first use both slots hold the live sound, so switching to A has nothing to apply.
        if (slot == 0)
            return;
    }
    else
    {
        if (slot == activeABSlot)
            return;
        (activeABSlot == 0 ? abSlotA : abSlotB) = state.copyState();
    }

    activeABSlot = slot;
    auto tree = StateMigration::complete (state, storedSlot (slot));
    for (const auto& property : StateProperty::instanceProperties)
        if (state.state.hasProperty (property))
            tree.setProperty (property, state.state.getProperty (property), nullptr);

    if (onApplyState != nullptr)
        onApplyState (tree);
}

void ABSnapshots::copyActiveToOther()
{
    if (! hasABSnapshots)
        createFromLiveState();
    (activeABSlot == 1 ? abSlotA : abSlotB) = state.copyState();
}

void ABSnapshots::appendTo (juce::ValueTree& savedState) const
{
    if (! hasABSnapshots)
        return;

    juce::ValueTree snapshots (StateProperty::abSnapshots);
    snapshots.setProperty (StateProperty::abActive, activeABSlot, nullptr);
    for (int slot = 0; slot < 2; ++slot)
    {
        // The active slot takes the tree being saved, which holds the live sound. Any nested
        // snapshots child is removed so that slots never contain slots.
        auto child = slot == activeABSlot ? savedState.createCopy() : storedSlot (slot).createCopy();
        child.removeChild (child.getChildWithName (StateProperty::abSnapshots), nullptr);
        snapshots.appendChild (child, nullptr);
    }
    savedState.appendChild (snapshots, nullptr);
}

void ABSnapshots::takeFrom (juce::ValueTree& loadedState)
{
    const auto snapshots = loadedState.getChildWithName (StateProperty::abSnapshots);
    if (! snapshots.isValid())
    {
        hasABSnapshots = false;
        activeABSlot = 0;
        return;
    }

    // Slots that are not sounds of this plug-in would replace the live state with a tree
    // that cannot be saved again, so they count as no snapshots.
    const bool usable = snapshots.getNumChildren() == 2
                        && snapshots.getChild (0).hasType (StateProperty::stateType)
                        && snapshots.getChild (1).hasType (StateProperty::stateType);
    hasABSnapshots = usable;
    // B becomes active only when the slots are usable and the stored index is above 0.
    activeABSlot = usable && (int) snapshots.getProperty (StateProperty::abActive) > 0 ? 1 : 0;
    if (usable)
    {
        abSlotA = snapshots.getChild (0).createCopy();
        abSlotB = snapshots.getChild (1).createCopy();
    }
    // Removed even when unusable, so the snapshots child never stays in the live tree.
    loadedState.removeChild (snapshots, nullptr);
}
