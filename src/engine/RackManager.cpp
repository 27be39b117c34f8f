/*
 * Keeps the rack's module order, the comma-separated inserted list in the state tree, the power
 * parameters and the snapshot the audio thread reads in agreement. Every change goes through
 * applyInsertedFxOrder, which normalises the list, reorders the rack, publishes order and inserted
 * bits together, then writes both tree properties. The user gestures open a named undo step first
 * and flush parameter changes into it afterwards; undo and redo resync the rack from the tree.
 */
#include "engine/RackManager.h"

#include "engine/EffectCatalogue.h"
#include "engine/StateProperties.h"
#include "engine/UndoFlush.h"

namespace
{
const char* const shaperId = "shaper";

// Splits on commas and drops padding and empty entries, so "a, ,b" yields a and b.
juce::StringArray splitList (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ",", {});
    tokens.trim();
    tokens.removeEmptyStrings();
    return tokens;
}

bool isInsertable (const juce::String& id)
{
    // Only the shaper and catalogue entries marked selectable may appear in the inserted list.
    return id == shaperId || RackManager::isSelectableFxId (id);
}

} // namespace

RackManager::RackManager (juce::AudioProcessorValueTreeState& s, EffectRack& r, RackPublication& p, juce::UndoManager& um)
    : state (s), rack (r), publication (p), undoManager (um)
{
    // Its named steps open on the tree's undo manager (beginUndoStep): the two must be one.
    jassert (state.undoManager == &undoManager);
}

bool RackManager::isSelectableFxId (const juce::String& id)
{
    const int index = EffectCatalogue::indexOf (id);
    return index >= 0 && EffectCatalogue::entries[index].selectable;
}

const char* RackManager::powerParameterForFx (const juce::String& id)
{
    return isSelectableFxId (id) ? Param::id (EffectCatalogue::entries[EffectCatalogue::indexOf (id)].power) : nullptr;
}

// Keeps the first occurrence of each insertable id in order and appends the shaper if it is
// absent, so the list is never empty; with x selectable, {x, unknown, x} becomes {x, shaper}.
juce::StringArray RackManager::normalisedInsertedList (const juce::StringArray& ids)
{
    juce::StringArray list;
    for (const auto& id : ids)
        if (isInsertable (id) && ! list.contains (id))
            list.add (id);
    if (! list.contains (shaperId))
        list.add (shaperId);
    return list;
}

juce::StringArray RackManager::getInsertedFxOrder() const
{
    // With no stored list, the set is rebuilt from the power switches.
    if (! state.state.hasProperty (StateProperty::insertedFx))
        return deriveInsertedFxFromParameters();

    return normalisedInsertedList (splitList (state.state[StateProperty::insertedFx].toString()));
}

juce::StringArray RackManager::deriveInsertedFxFromParameters() const
{
    juce::StringArray list;
    // Walks the current rack order so the derived list keeps it; an effect counts as inserted when
    // its power value is above 0.5.
    for (const auto& id : rack.orderIds())
    {
        if (id == shaperId)
            list.add (id);
        else if (const char* power = powerParameterForFx (id))
            if (const auto* value = state.getRawParameterValue (power); value != nullptr && value->load() > 0.5f)
                list.add (id);
    }
    return normalisedInsertedList (list);
}

bool RackManager::applyInsertedFxOrder (const juce::StringArray& ids, bool undoable)
{
    const auto list = normalisedInsertedList (ids);

    // Inserted effects lead the full order, followed by the remaining modules in their current
    // rack order.
    auto fullOrder = list;
    for (const auto& id : rack.orderIds())
        if (! fullOrder.contains (id))
            fullOrder.add (id);

    // If the count does not match the module count or the rack rejects the order, nothing is
    // published or written.
    if (fullOrder.size() != EffectRack::numModules || ! rack.setOrder (fullOrder))
        return false;

    // The new order and the new inserted set reach the audio thread together.
    std::uint32_t inserted = 0;
    // Bit i marks catalogue entry i, so the shift needs the catalogue to have at most 32 entries.
    for (int i = 0; i < EffectCatalogue::numEffects; ++i)
        if (list.contains (EffectCatalogue::entries[i].id))
            inserted |= 1u << i;
    publication.publish ({ rack.orderWord(), inserted });
    if (onInsertedFxChanged != nullptr)
        onInsertedFxChanged();

    // Without an undo manager the properties change without an undo record, as the syncs after
    // load, undo and redo need.
    auto* um = undoable ? &undoManager : nullptr;
    state.state.setProperty (StateProperty::insertedFx, list.joinIntoString (","), um);
    state.state.setProperty (StateProperty::rackOrder, rack.orderString(), um);
    return true;
}

bool RackManager::moveInsertedFx (size_t from, size_t to)
{
    auto list = getInsertedFxOrder();
    const auto size = (size_t) list.size();
    // From and to are positions in the inserted list; moving 0 to 2 in {a, b, c} gives {b, c, a}.
    if (from == to || from >= size || to >= size)
        return false;

    const auto id = list[(int) from];
    list.remove ((int) from);
    list.insert ((int) to, id);
    return applyInsertedFxOrder (list, true);
}

void RackManager::setFxPower (const juce::String& id, bool on)
{
    const char* power = powerParameterForFx (id);
    if (power == nullptr)
        return;

    // The gesture brackets let the host record the switch as one change.
    if (auto* parameter = state.getParameter (power))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }
}

void RackManager::syncRackOrderFromState()
{
    const auto stored = state.state[StateProperty::rackOrder].toString();

    juce::StringArray ids;
    for (const auto& token : splitList (stored))
        if (rack.indexForId (token) >= 0 && ! ids.contains (token))
            ids.add (token);

    for (const auto& id : EffectRack::defaultOrder())
        if (! ids.contains (id))
            ids.add (id);

    const bool applied = rack.setOrder (ids);
    // The cleaned order is written back, without undo, whenever the stored text had unknown,
    // duplicate or missing ids.
    if (! applied || rack.orderString() != stored)
        state.state.setProperty (StateProperty::rackOrder, rack.orderString(), nullptr);
}

void RackManager::syncInsertedFxFromState()
{
    // If the stored list cannot be applied, the list derived from the power switches is tried.
    if (! applyInsertedFxOrder (getInsertedFxOrder(), false))
        applyInsertedFxOrder (deriveInsertedFxFromParameters(), false);
}

bool RackManager::insertFx (const juce::String& id)
{
    auto list = getInsertedFxOrder();
    if (! isSelectableFxId (id) || list.contains (id))
        return false;

    // The step opens before anything changes, so the list, the order and the power switch undo
    // together.
    beginUndoStep (state, "Insert " + id);
    list.add (id);
    if (! applyInsertedFxOrder (list, true))
        return false;

    setFxPower (id, true);
    flushParametersIntoUndoStep (state);
    return true;
}

bool RackManager::removeFx (const juce::String& id)
{
    if (! isSelectableFxId (id))
        return false;

    auto list = getInsertedFxOrder();
    beginUndoStep (state, "Remove " + id);
    list.removeString (id);
    if (! applyInsertedFxOrder (list, true))
        return false;

    setFxPower (id, false);
    flushParametersIntoUndoStep (state);
    return true;
}

bool RackManager::undo()
{
    // Parameter changes are flushed into the current step first, so they are part of what is
    // undone.
    flushParametersIntoUndoStep (state);
    if (! undoManager.canUndo())
        return false;

    undoManager.undo();
    // Undo only rewrites the tree; the rack and the audio thread follow it here, order before the
    // inserted list that is laid over it.
    syncRackOrderFromState();
    syncInsertedFxFromState();
    return true;
}

bool RackManager::redo()
{
    if (! undoManager.canRedo())
        return false;

    undoManager.redo();
    syncRackOrderFromState();
    syncInsertedFxFromState();
    return true;
}
