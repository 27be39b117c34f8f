/*
 * Draws new values for those of an effect's parameters that carry a random range, each as a single
 * host-notified gesture, and wraps one effect or the whole rack in an undo step.
 */
#include "engine/parameters/Randomizer.h"

#include "engine/EffectCatalogue.h"
#include "engine/state/UndoFlush.h"

Randomizer::Randomizer (juce::AudioProcessorValueTreeState& s) : state (s) {}

void Randomizer::randomizeParameter (const char* id, float low, float high)
{
    auto* parameter = state.getParameter (id);
    if (parameter == nullptr)
        return;

    const float r = random.nextFloat();
    // Maps the uniform draw onto low to high in normalised units: low 0.2, high 0.6 and a draw of
    // 0.5 give 0.4.
    const float v = juce::jlimit (0.0f, 1.0f, low + r * (high - low));
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (v);
    parameter->endChangeGesture();
}

void Randomizer::randomizeEffectParameters (const juce::String& id)
{
    if (const auto* effect = EffectCatalogue::find (id))
        for (const auto& p : *effect)
            if (! p.random.isEmpty())
                randomizeParameter (p.spec.id, p.random.low, p.random.high);
}

void Randomizer::randomizeFx (const juce::String& id, bool withTransaction)
{
    if (withTransaction)
    {
        beginUndoStep (state, "Randomize " + id);
    }
    randomizeEffectParameters (id);
    if (withTransaction)
        flushParametersIntoUndoStep (state);
}

void Randomizer::randomizeRack (const juce::StringArray& insertedIds)
{
    beginUndoStep (state, "Randomize rack");
    for (const auto& id : insertedIds)
        randomizeFx (id, false);
    flushParametersIntoUndoStep (state);
}
