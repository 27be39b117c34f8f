/*
 * Draws a card's frame and lays out its optional power switch and randomize/remove buttons. It
 * also lets rack cards be dragged by their header and dropped on one another. The accent colour is
 * picked once, at construction, from words in the title. A drag starts only from a card with an
 * fxId and carries dragPrefix plus that ID. A drop hands the dragged ID, with the prefix removed,
 * to onDropFx, and dragHover marks the target while an item is over it.
 */
#include "editor/cards/ModuleCard.h"

#include "editor/window/LumivoxLookAndFeel.h"

namespace
{
struct AccentRule
{
    // Rules with fewer than six words leave the rest null, and the loop skips those entries.
    const char* words[6]; // unused entries are null
    juce::uint32 colour;
};

constexpr int headerHeight = 35;
constexpr int dragThreshold = 6;
} // namespace

// The first matching rule wins, in table order, using a case-insensitive substring test. "TAPE
// DELAY" is cyan because the cyan rule comes first. Titles that match no rule get pink.
juce::Colour ModuleCard::accentFor (const juce::String& titleText)
{
    static const AccentRule rules[] = {
        { { "FILTER", "DELAY", "REVERB", "CHORUS" }, Palette::cyan },
        { { "GATE", "GRANULAR", "FORMANT" }, Palette::lime },
        { { "WIDTH", "LFO", "PITCH", "HALFTIME", "REVERSE", "TAPE" }, Palette::violet },
    };
    for (const auto& rule : rules)
        for (const auto* word : rule.words)
            if (word != nullptr && titleText.containsIgnoreCase (word))
                return juce::Colour (rule.colour);
    return juce::Colour (Palette::pink);
}

// accent can read title because title is declared before it and so is already set.
ModuleCard::ModuleCard (juce::String titleText, bool withPowerSwitch, bool withActionButtons)
    : title (std::move (titleText)), hasPowerSwitch (withPowerSwitch), hasActionButtons (withActionButtons),
      accent (accentFor (title))
{
    setTitle (title);
    if (hasPowerSwitch)
    {
        powerButton.setTooltip ("Enable or bypass this module");
        powerButton.setTitle (title + " power");
        addAndMakeVisible (powerButton);
    }
    if (hasActionButtons)
    {
        randomizeButton.setTooltip ("Randomize this effect");
        randomizeButton.setTitle ("Randomize " + title);
        // The callbacks are checked for null, so clicks before the owner sets them do nothing.
        randomizeButton.onClick = [this] { if (onRandomize != nullptr) onRandomize(); };
        removeButton.setTooltip ("Remove this effect from the rack");
        removeButton.setTitle ("Remove " + title);
        removeButton.onClick = [this] { if (onRemove != nullptr) onRemove(); };
        addAndMakeVisible (randomizeButton);
        addAndMakeVisible (removeButton);
    }
}

std::unique_ptr<juce::AccessibilityHandler> ModuleCard::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

void ModuleCard::resized()
{
    const int w = getWidth();
    int powerRight = w - 12;
    if (hasActionButtons)
    {
        removeButton.setBounds (w - 34, 9, 22, 22);
        randomizeButton.setBounds (w - 59, 9, 22, 22);
        // With w = 300, remove sits at x = 266 and randomize at 241, and the power switch moves to
        // span 196 to 236.
        powerRight = w - 64;
    }
    if (hasPowerSwitch)
        powerButton.setBounds (powerRight - 40, 10, 40, 20);
}

int ModuleCard::titleWidth() const noexcept
{
    // With both the switch and the buttons, a 300-wide card leaves 300 - 138 = 162 for the title.
    const int reserved = (hasPowerSwitch ? 88 : 42) + (hasActionButtons ? 50 : 0);
    return juce::jmax (getWidth() - reserved, 20);
}

void ModuleCard::drawSparkle (juce::Graphics& g, float x, float y, float r, juce::Colour colour)
{
    // k = 0.24r sets the inner corners of the four-pointed star between its tips at distance r.
    const float k = 0.24f * r;
    juce::Path star;
    star.startNewSubPath (x, y - r);
    star.lineTo (x + k, y - k);
    star.lineTo (x + r, y);
    star.lineTo (x + k, y + k);
    star.lineTo (x, y + r);
    star.lineTo (x - k, y + k);
    star.lineTo (x - r, y);
    star.lineTo (x - k, y - k);
    star.closeSubPath();
    g.setColour (colour);
    g.fillPath (star);
}

void ModuleCard::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();

    // A faint accent glow reaches one pixel past the card on every side.
    g.setColour (accent.withAlpha ((juce::uint8) 0x14));
    g.fillRoundedRectangle (-1.0f, -1.0f, juce::jmax (w + 2.0f, 0.0f), juce::jmax (h + 2.0f, 0.0f), 16.0f);

    juce::ColourGradient body (juce::Colour (Palette::cardTop), 0.0f, 0.0f, juce::Colour (Palette::cardBottom), w, h, false);
    body.addColour (0.32, juce::Colour (Palette::cardSheen));
    body.addColour (0.46, juce::Colour (Palette::cardBand));
    g.setGradientFill (body);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 16.0f);

    g.setColour (juce::Colour (Palette::at (Palette::white, 0x38)));
    g.drawRoundedRectangle (0.8f, 0.8f, juce::jmax (w - 1.6f, 0.0f), juce::jmax (h - 1.6f, 0.0f), 16.0f, 1.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x4C));
    g.drawRoundedRectangle (2.2f, 2.2f, juce::jmax (w - 4.4f, 0.0f), juce::jmax (h - 4.4f, 0.0f), 14.0f, 1.0f);

    drawSparkle (g, 14.0f, 15.0f, 5.0f, accent.withAlpha ((juce::uint8) 0xD9));

    g.setColour (juce::Colour (Palette::at (Palette::white, 0xF2)));
    g.setFont (LumivoxLookAndFeel::uiFont (12.0f, true));
    g.drawText (title, 28, 8, titleWidth(), 26, juce::Justification::centredLeft, false);
}

void ModuleCard::paintOverChildren (juce::Graphics& g)
{
    if (! dragHover)
        return;
    g.setColour (juce::Colour (Palette::cyan));
    g.fillRoundedRectangle (2.0f, 6.0f, 3.0f, (float) getHeight() - 12.0f, 1.0f);
}

void ModuleCard::mouseDrag (const juce::MouseEvent& e)
{
    // A drag starts only on rack cards, only when pressed within the 35-pixel header, and only
    // after the mouse has moved at least 6 pixels.
    if (fxId.isEmpty() || e.getMouseDownPosition().getY() > headerHeight
        || juce::roundToInt (e.getDistanceFromDragStart()) < dragThreshold)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // While a drag is active, later mouseDrag events do not start another one.
    if (container == nullptr || container->isDragAndDropActive())
        return;
    container->startDragging (dragPrefix + fxId, this, juce::ScaledImage(), false);
}

bool ModuleCard::isInterestedInDragSource (const SourceDetails& details)
{
    // Only rack-card descriptions are accepted, and only by cards that are in the rack.
    return fxId.isNotEmpty() && details.description.toString().startsWith (dragPrefix);
}

void ModuleCard::itemDragEnter (const SourceDetails&)
{
    dragHover = true;
    repaint();
}

void ModuleCard::itemDragExit (const SourceDetails&)
{
    dragHover = false;
    repaint();
}

void ModuleCard::itemDropped (const SourceDetails& details)
{
    dragHover = false;
    if (onDropFx != nullptr)
        onDropFx (details.description.toString().substring (5));
    repaint();
}
