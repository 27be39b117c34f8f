/*
 * Keeps the rack's inserted list and full order consistent across the state tree, the EffectRack
 * and the pair the audio thread reads. Every path (a gesture, a changed property, a replaced tree)
 * takes a list and an order through arrange, which sets the rack's order and publishes the order
 * word with the inserted bits. For its own changes, and when adopting a new tree, the manager then
 * writes both properties back through store. The storing flag stops those writes from coming back
 * through the listener. The constructor adopts the current tree at once, so the published pair
 * matches it from the start.
 */
#include "engine/rack/RackManager.h"

#include "engine/EffectCatalogue.h"
#include "engine/state/StateProperties.h"
#include "engine/state/UndoFlush.h"

namespace
{
// Splits on commas, trims each token and drops empty ones, so " a, ,b " gives {"a","b"}.
// Duplicates and unknown ids are left for the callers to filter out.
juce::StringArray splitList (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ",", {});
    tokens.trim();
    tokens.removeEmptyStrings();
    return tokens;
}

// The shaper counts as insertable even though it is not selectable, so normalising keeps it at
// whatever position the list gives it.
bool isInsertable (const juce::String& id)
{
    return id == RackManager::shaperId || RackManager::isSelectableFxId (id);
}

} // namespace

RackManager::RackManager (juce::AudioProcessorValueTreeState& s, EffectRack& r, RackPublication& p, juce::UndoManager& um)
    : state (s), rack (r), publication (p), undoManager (um)
{
    // Its named steps open on the tree's undo manager (beginUndoStep): the two must be one.
    jassert (state.undoManager == &undoManager);
    state.state.addListener (this);
    adopt();
}

RackManager::~RackManager()
{
    state.state.removeListener (this);
}

bool RackManager::isSelectableFxId (const juce::String& id)
{
    // An unknown id gives -1 and fails before the catalogue is indexed.
    const int index = EffectCatalogue::indexOf (id);
    return index >= 0 && EffectCatalogue::entries[index].selectable;
}

const char* RackManager::powerParameterForFx (const juce::String& id)
{
    // Returns null for the shaper and for unknown ids; callers treat null as "no power switch to
    // handle".
    return isSelectableFxId (id) ? Param::id (EffectCatalogue::entries[EffectCatalogue::indexOf (id)].power) : nullptr;
}

// Keeps the first occurrence of each insertable id, in input order, and appends the shaper when it
// is absent. For example, {"a","junk","a"} with "a" selectable gives {"a", shaperId}.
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
    if (! state.state.hasProperty (StateProperty::insertedFx))
        return deriveInsertedFxFromPowers();

    return normalisedInsertedList (splitList (state.state[StateProperty::insertedFx].toString()));
}

juce::StringArray RackManager::storedRackOrder() const
{
    juce::StringArray ids;
    // Keeps only known ids, first occurrence each, and then lets the default order fill in the
    // rest, so an empty or garbled property still gives a usable order.
    for (const auto& token : splitList (state.state[StateProperty::rackOrder].toString()))
        if (EffectCatalogue::indexOf (token) >= 0)
            ids.addIfNotAlreadyThere (token);
    return EffectRack::leadingThenRest (ids, EffectRack::defaultOrder());
}

// States from before the inserted list was stored: the powered effects, in the rack's order.
juce::StringArray RackManager::deriveInsertedFxFromPowers() const
{
    juce::StringArray list;
    for (const auto& id : storedRackOrder())
        if (id == shaperId)
            list.add (id);
        else if (const char* power = powerParameterForFx (id); power != nullptr && isPowerOnInTree (power))
            list.add (id);
    return normalisedInsertedList (list);
}

// The tree, not the parameter: a replaced tree reaches this listener before the parameters.
bool RackManager::isPowerOnInTree (const char* power) const
{
    // Finds the parameter's child by its "id" property. A child without "value", or no child at
    // all, falls back to the parameter's current value. Either way the value must be above 0.5 to
    // count as on.
    const auto child = state.state.getChildWithProperty ("id", juce::String (power));
    if (child.hasProperty ("value"))
        return (float) child["value"] > 0.5f;
    const auto* value = state.getRawParameterValue (power);
    return value != nullptr && value->load() > 0.5f;
}

bool RackManager::arrange (const juce::StringArray& insertedList, const juce::StringArray& order)
{
    // The inserted list heads the order. When setOrder refuses the result, nothing is published
    // and the caller sees false.
    const auto fullOrder = EffectRack::leadingThenRest (insertedList, order);
    if (fullOrder.size() != EffectRack::numModules || ! rack.setOrder (fullOrder))
        return false;

    // The new order and the new inserted set reach the audio thread together.
    std::uint32_t inserted = 0;
    // Sets bit i for each catalogue index whose id is in the list, leaving the shaper out. For
    // example, the list {b, shaper} with b at index 3 gives 0b1000.
    for (int i = 0; i < EffectCatalogue::numEffects; ++i)
        if (i != EffectCatalogue::shaperIndex && insertedList.contains (EffectCatalogue::entries[i].id))
            inserted |= 1u << i;

    const RackPublication::Snapshot next { rack.orderWord(), inserted };
    const auto last = publication.published();
    // A pair equal to the last one published is not published again, so onInsertedFxChanged fires
    // only on a real change.
    if (next.order == last.order && next.insertedBits == last.insertedBits)
        return true;

    publication.publish (next);
    if (onInsertedFxChanged != nullptr)
        onInsertedFxChanged();
    return true;
}

void RackManager::store (const juce::StringArray& insertedList, juce::UndoManager* um)
{
    // Sets storing for just these two writes and restores its previous value afterwards, so the
    // listener ignores them.
    const juce::ScopedValueSetter<bool> own (storing, true);
    state.state.setProperty (StateProperty::insertedFx, insertedList.joinIntoString (","), um);
    state.state.setProperty (StateProperty::rackOrder, rack.orderString(), um);
}

bool RackManager::applyInsertedFxOrder (const juce::StringArray& ids, bool undoable)
{
    const auto list = normalisedInsertedList (ids);
    // Uses the rack's current order as the rest, so modules outside the list keep their relative
    // positions.
    if (! arrange (list, rack.orderIds()))
        return false;
    store (list, undoable ? &undoManager : nullptr);
    return true;
}

// An undo or redo changes the two properties one after the other; the inserted set, which is
// all the audio thread hears, comes from the inserted list alone, so no step in between
// publishes a rack that was never set.
void RackManager::follow()
{
    // When arrange refuses, the rack and the publication keep their previous pair and nothing is
    // written back.
    arrange (getInsertedFxOrder(), storedRackOrder());
}

// A whole new tree: whatever it held is repaired into a complete, consistent pair.
void RackManager::adopt()
{
    const auto list = getInsertedFxOrder();
    // Writes back without undo, so the tree then holds the normalised list and the order the rack
    // actually took, even if the loaded values were missing or garbled.
    if (arrange (list, storedRackOrder()))
        store (list, nullptr);
}

void RackManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Reacts only to the two rack properties on the root tree, and not to its own writes.
    if (! storing && tree == state.state && (property == StateProperty::insertedFx || property == StateProperty::rackOrder))
        follow();
}

void RackManager::valueTreeRedirected (juce::ValueTree& tree)
{
    if (tree == state.state)
        adopt();
}

bool RackManager::moveInsertedFx (size_t from, size_t to)
{
    auto list = getInsertedFxOrder();
    const auto size = (size_t) list.size();
    // Positions index the inserted list, shaper included. With {a,b,shaper}, moving 0 to 2 removes
    // a to give {b,shaper}, then inserts it to give {b,shaper,a}.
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

    if (auto* parameter = state.getParameter (power))
    {
        // The begin and end gesture around the value let the host record a single change.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }
}

bool RackManager::insertFx (const juce::String& id) { return changeMembership (id, true); }
bool RackManager::removeFx (const juce::String& id) { return changeMembership (id, false); }

// One undoable step: the list and the effect's power switch together.
bool RackManager::changeMembership (const juce::String& id, bool insert)
{
    // Only selectable ids qualify, so the shaper can never be inserted or removed. Inserting an id
    // that is already present is refused. Removing an id that is absent goes ahead: the list stays
    // the same, and the power is switched off.
    if (! isSelectableFxId (id))
        return false;
    auto list = getInsertedFxOrder();
    if (insert && list.contains (id))
        return false;

    // Opens the named step before any write, so the property writes below fall inside it.
    beginUndoStep (state, (insert ? "Insert " : "Remove ") + id);
    if (insert)
        list.add (id);
    else
        list.removeString (id);
    if (! applyInsertedFxOrder (list, true))
        return false;

    // The power changes only after the list was accepted; a refused arrange leaves the power
    // switch as it was.
    setFxPower (id, insert);
    flushParametersIntoUndoStep (state);
    return true;
}

bool RackManager::undo()
{
    // Flushes before canUndo is asked, so the answer counts whatever the flush adds.
    flushParametersIntoUndoStep (state);
    if (! undoManager.canUndo())
        return false;
    undoManager.undo();
    return true;
}

bool RackManager::redo()
{
    if (! undoManager.canRedo())
        return false;
    undoManager.redo();
    return true;
}
