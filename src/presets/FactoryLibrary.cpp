/*
 * Finds and loads presets by factory number, with the fixed presets first and the recipes after
 * them. A load always starts from the init parameters, then applies the preset's values in table
 * order. A fixed preset may add a curve and sets only the inserted list, while a recipe also sets
 * a rack order built from its inserted effects.
 */
#include "presets/FactoryLibrary.h"

#include "engine/rack/EffectRack.h"
#include "engine/state/StateProperties.h"
#include "presets/InitSound.h"
#include "presets/SoundWriter.h"

namespace FactoryLibrary
{
namespace
{
// Computed once during static initialisation and shared by every recipe's rack order.
const juce::StringArray recipeTailOrder = EffectCatalogue::idsInOrder (&RackPlaces::recipe);
} // namespace

juce::String rackOrderOf (const Recipe& recipe)
{
    // insertedFx is a comma list; its entries lead, and the shared order supplies the rest, joined
    // back with commas.
    return EffectRack::leadingThenRest (juce::StringArray::fromTokens (recipe.insertedFx, ",", {}), recipeTailOrder)
        .joinIntoString (",");
}

int numPresets()
{
    return (int) (fixedPresets().size() + recipes().size());
}

std::vector<PresetInfo> presetList()
{
    std::vector<PresetInfo> list;
    list.reserve ((size_t) numPresets());
    for (const auto& preset : fixedPresets())
        list.push_back ({ preset.name, fixedCategory, preset.description, {}, true });
    for (const auto& recipe : recipes())
        list.push_back ({ recipe.name, recipe.category, recipe.description, {}, true });
    return list;
}

int indexOf (const juce::String& name)
{
    const auto& fixed = fixedPresets();
    for (size_t i = 0; i < fixed.size(); ++i)
        if (name == fixed[i].name)
            return (int) i;
    const auto& table = recipes();
    // Fixed names are searched first, so a recipe with the same name as a fixed preset returns the
    // fixed number; a recipe's number is offset by the fixed count, so recipe 0 is 11 when there
    // are eleven fixed presets.
    for (size_t i = 0; i < table.size(); ++i)
        if (name == table[i].name)
            return (int) (fixed.size() + i);
    return -1;
}

void load (juce::AudioProcessorValueTreeState& state, int n)
{
    const auto& fixed = fixedPresets();
    if (n < 0 || n >= numPresets())
        return;

    // The inserted list last and once: the audio thread hears one change of rack.
    InitSound::applyParameters (state);

    if (n < (int) fixed.size())
    {
        const auto& preset = fixed[(size_t) n];
        for (const auto& v : preset.values)
            SoundWriter::setParameter (state, v.id, v.value);
        if (preset.curve != nullptr)
            SoundWriter::setCurve (state, *preset.curve);
        state.state.setProperty (StateProperty::insertedFx, preset.insertedFx, nullptr);
        return;
    }

    // Here n is at least fixed.size(), so the subtraction cannot wrap.
    const auto& recipe = recipes()[(size_t) n - fixed.size()];
    for (const auto& v : recipe.values)
        SoundWriter::setParameter (state, v.id, v.value);
    // rackOrder is set before insertedFx, so the inserted list is the last property that changes.
    state.state.setProperty (StateProperty::rackOrder, rackOrderOf (recipe), nullptr);
    state.state.setProperty (StateProperty::insertedFx, recipe.insertedFx, nullptr);
}
} // namespace FactoryLibrary
