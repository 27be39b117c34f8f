#pragma once

#include "engine/rack/EffectRack.h"
#include "engine/rack/RackPublication.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The one owner of the rack's membership and order. It follows the state's two rack
// properties ("insertedFx", "rackOrder") wherever they change (gestures, undo and redo, A/B,
// presets, host states), keeps the power switches in step with its gestures, and publishes
// the pair the audio thread runs. Message thread only.
class RackManager : private juce::ValueTree::Listener
{
public:
    RackManager (juce::AudioProcessorValueTreeState& state, EffectRack& rack, RackPublication& publication,
                 juce::UndoManager& undoManager);
    ~RackManager() override;

    // Always in the rack, switched rather than inserted.
    static constexpr const char* shaperId = EffectCatalogue::entries[EffectCatalogue::shaperIndex].id;

    static bool isSelectableFxId (const juce::String& id);
    static const char* powerParameterForFx (const juce::String& id);

    juce::StringArray getInsertedFxOrder() const;
    bool applyInsertedFxOrder (const juce::StringArray& ids, bool undoable);
    bool moveInsertedFx (size_t from, size_t to);
    void setFxPower (const juce::String& id, bool on);

    // After every publication of a new inserted set, whoever changed it.
    std::function<void()> onInsertedFxChanged;

    // The user's gestures, each one undoable step.
    bool insertFx (const juce::String& id);
    bool removeFx (const juce::String& id);
    bool undo();
    bool redo();

private:
    static juce::StringArray normalisedInsertedList (const juce::StringArray& ids);
    juce::StringArray storedRackOrder() const;
    juce::StringArray deriveInsertedFxFromPowers() const;
    bool isPowerOnInTree (const char* power) const;
    bool arrange (const juce::StringArray& insertedList, const juce::StringArray& order);
    void follow();
    void adopt();
    void store (const juce::StringArray& insertedList, juce::UndoManager* um);
    bool changeMembership (const juce::String& id, bool insert);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    juce::AudioProcessorValueTreeState& state;
    EffectRack& rack;
    RackPublication& publication;
    juce::UndoManager& undoManager;
    bool storing = false; // its own writes to the two properties need no following
};
