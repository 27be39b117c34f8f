/*
 * Builds one button per selectable catalogue effect, laid out in rows by group and in the order of
 * their slot within each group. A click inserts the effect through the insert callback and closes
 * the enclosing call-out box, if there is one. The constructor and resized both walk offered(), so
 * buttons[i] and offered()[i] are the same effect. Arrow keys move focus only between enabled
 * buttons, and the destructor reports the close through onClosed.
 */
#include "editor/panels/FxBrowser.h"

#include "editor/window/LumivoxLookAndFeel.h"
#include "engine/EffectCatalogue.h"

namespace
{
// Row layout in pixels: each group's row starts 68 pixels below the previous one, with buttons at
// 30 and headings at 8 plus the row offset.
constexpr int buttonHeight = 30, left = 12, gap = 5, rowWidth = 451, firstRowTop = 30, rowPitch = 68;

// One heading and one row of buttons per group, in EffectGroup order.
constexpr const char* headings[] = { "UTILITY", "COLOR", "TIME", "GLITCH / RHYTHM", "MODULATION / SPECIAL" };
// Keeps the headings array and the EffectGroup values the same length, since paint and resized
// index rows by group number.
static_assert (std::size (headings) == (size_t) EffectGroup::modulation + 1);

// The selectable effects by group, then slot.
std::vector<const EffectDescriptor*> offered()
{
    std::vector<const EffectDescriptor*> effects;
    for (const auto& effect : EffectCatalogue::entries)
        if (effect.selectable)
            effects.push_back (&effect);
    std::sort (effects.begin(), effects.end(), [] (const auto* a, const auto* b)
               { return std::make_pair (a->browser.group, a->browser.slot) < std::make_pair (b->browser.group, b->browser.slot); });
    return effects;
}
} // namespace

FxBrowser::FxBrowser (std::function<bool (const juce::String&)> isInserted, std::function<void (const juce::String&)> insert)
{
    for (const auto* entry : offered())
    {
        const juce::String name (entry->browser.name), id (entry->id);
        auto button = std::make_unique<juce::TextButton> (name);
        // With no isInserted callback, every effect's button is enabled.
        const bool inserted = isInserted != nullptr && isInserted (id);
        button->setEnabled (! inserted);
        button->setTooltip (inserted ? juce::String ("Already inserted") : "Insert " + name);
        // The effect id is stored as the component id, which buttonFor matches.
        button->setComponentID (id);
        // Captures insert by value, so the click still works after the constructor's arguments are
        // gone.
        button->onClick = [this, id, insert]
        {
            if (insert != nullptr)
                insert (id);
            if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
        };
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }
    // Tab goes through the effects first, so the browser opens on the first one.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setExplicitFocusOrder ((int) i + 1);
    closeButton.setExplicitFocusOrder ((int) buttons.size() + 1);
    closeButton.setTitle ("Close the effect browser");
    closeButton.onClick = [this]
    {
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };
    addAndMakeVisible (closeButton);
    setSize (480, 354);
}

FxBrowser::~FxBrowser()
{
    // Runs whenever the browser is destroyed, whether or not an effect was inserted.
    if (onClosed != nullptr)
        onClosed();
}

juce::TextButton* FxBrowser::buttonFor (const juce::String& fxId) const
{
    for (const auto& b : buttons)
        if (b->getComponentID() == fxId)
            return b.get();
    return nullptr;
}

bool FxBrowser::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const bool forward = code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey;
    if (! forward && code != juce::KeyPress::leftKey && code != juce::KeyPress::upKey)
        return false;
    // From the focused effect to the next one that can be inserted, round the ends.
    const auto count = (int) buttons.size();
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (buttons[(size_t) i]->hasKeyboardFocus (false))
            at = i;
    // Without a focused effect, forward starts at the first and back at the last.
    const int start = at >= 0 ? at : (forward ? -1 : 0);
    for (int step = 1; step <= count; ++step)
    {
        // Wraps the index in both directions. With 5 buttons and start -1, forward step 1 gives 0,
        // and backward from 0 gives ((0 - 1) % 5 + 5) % 5 = 4.
        auto& next = *buttons[(size_t) (((start + (forward ? step : -step)) % count + count) % count)];
        if (next.isEnabled())
        {
            next.grabKeyboardFocus();
            return true;
        }
    }
    // When no enabled effect is found the arrow key is still consumed, and focus stays where it
    // was.
    return true;
}

void FxBrowser::resized()
{
    closeButton.setBounds (getWidth() - 72, 5, 60, 20);
    // Each group's buttons share its row evenly.
    const auto effects = offered();
    for (size_t i = 0; i < buttons.size() && i < effects.size(); ++i)
    {
        const auto group = effects[i]->browser.group;
        const auto inGroup = std::count_if (effects.begin(), effects.end(), [group] (const auto* e) { return e->browser.group == group; });
        // Divides the row width among the group's buttons. For example, 3 buttons give (451 - 2 *
        // 5) / 3 = 147 pixels each.
        const int width = (rowWidth - gap * (int) (inGroup - 1)) / (int) inGroup;
        buttons[i]->setBounds (left + effects[i]->browser.slot * (width + gap), firstRowTop + rowPitch * (int) group, width,
                               buttonHeight);
    }
}

void FxBrowser::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Palette::buttonFace));
    g.setColour (juce::Colour (Palette::cyan));
    g.setFont (LumivoxLookAndFeel::uiFont (11.0f, true));
    for (int i = 0; i < (int) std::size (headings); ++i)
        g.drawText (headings[i], left, 8 + rowPitch * i, 450, 18, juce::Justification::centredLeft, true);
}
