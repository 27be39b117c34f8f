/*
 * Shows the rack's effects as a row of chips, one per id, which can be reordered by dragging or
 * reached from the keyboard. setOrder replaces the list and rebuilds every chip; a chip drag
 * carries ModuleCard::dragPrefix plus its id, and a drop moves that id, rebuilds the chips and
 * reports the move through onMove. One scroll offset, changed by the wheel and by a chip gaining
 * focus, is applied in layoutChips. Enter, Space or an accessibility press on a chip calls
 * onChipChosen.
 */
#include "editor/controls/RackOrderStrip.h"

#include "editor/window/LumivoxLookAndFeel.h"
#include "editor/cards/ModuleCard.h"
#include "engine/EffectCatalogue.h"

namespace
{
// Chips 78 wide sit 82 apart, leaving a 4-pixel gap, below the 14-pixel heading row.
constexpr int chipPitch = 82, chipWidth = 78, chipTop = 14;

juce::Colour chipColour (const juce::String& id)
{
    const auto* effect = EffectCatalogue::find (id);
    return LumivoxLookAndFeel::colourOf (effect != nullptr ? effect->chip.accent : CardAccent::pink);
}
} // namespace

RackOrderStrip::~RackOrderStrip() = default;

juce::String RackOrderStrip::chipText (const juce::String& id)
{
    const auto* effect = EffectCatalogue::find (id);
    return effect != nullptr ? juce::String (effect->chip.text) : id.toUpperCase();
}

void RackOrderStrip::setOrder (const juce::StringArray& ids)
{
    // An empty list or one longer than 16 is ignored and the current chips stay. A duplicate keeps
    // only its first place, so A, B, A gives two chips.
    if (ids.isEmpty() || ids.size() > 16)
        return;
    order.clear();
    for (const auto& id : ids)
        order.addIfNotAlreadyThere (id);
    rebuildChips();
}

void RackOrderStrip::rebuildChips()
{
    for (auto& chip : chips)
        removeChildComponent (chip.get());
    chips.clear();
    for (const auto& id : order)
    {
        auto chip = std::make_unique<Chip> (*this, id);
        // The title gives the chip's place for screen readers: the second of five ends in ", place
        // 2 of 5".
        chip->setTitle (chipText (id) + ", place " + juce::String (order.indexOf (id) + 1) + " of " + juce::String (order.size()));
        addAndMakeVisible (*chip);
        chips.push_back (std::move (chip));
    }
    layoutChips();
    repaint();
}

void RackOrderStrip::layoutChips()
{
    const int n = (int) chips.size();
    // The offset is clamped between 0 and the row's overflow plus a 16-pixel margin: five chips,
    // 410 pixels, in a strip 300 wide allow 0 to 126.
    scrollOffset = juce::jlimit (0, juce::jmax (chipPitch * n - getWidth() + 16, 0), scrollOffset);
    // Chips fill the height below the heading, less 4 at the bottom, but never drop under 18
    // pixels.
    const int chipHeight = getHeight() < 37 ? 18 : getHeight() - 18;
    for (int i = 0; i < n; ++i)
        chips[(size_t) i]->setBounds (8 - scrollOffset + chipPitch * i, chipTop, chipWidth, chipHeight);
}

void RackOrderStrip::resized() { layoutChips(); }

std::unique_ptr<juce::AccessibilityHandler> RackOrderStrip::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

RackOrderStrip::Chip* RackOrderStrip::chipFor (const juce::String& fxId) const noexcept
{
    for (const auto& chip : chips)
        if (chip->fxId == fxId)
            return chip.get();
    return nullptr;
}

void RackOrderStrip::scrollToShow (const Chip& chip)
{
    const int index = (int) (std::find_if (chips.begin(), chips.end(), [&chip] (const auto& c) { return c.get() == &chip; }) - chips.begin());
    // Keeps an 8-pixel margin on each side: an offset of left puts the chip at x 8, and right less
    // the width puts its right edge 8 pixels from the strip's.
    const int left = chipPitch * index, right = left + chipWidth + 16;
    if (left < scrollOffset)
        scrollOffset = left;
    else if (right > scrollOffset + getWidth())
        scrollOffset = right - getWidth();
    layoutChips();
    repaint();
}

void RackOrderStrip::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const float delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    // Uses whichever axis moved more, 360 pixels per unit of delta, so 0.1 scrolls 36; layoutChips
    // clamps the result.
    scrollOffset -= (int) (delta * 360.0f);
    layoutChips();
    repaint();
}

void RackOrderStrip::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colour (Palette::at (Palette::windowDeep, 0xEB)));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 10.0f);
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x1A)));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 10.0f, 1.0f);

    g.setColour (juce::Colour (Palette::at (Palette::white, 0x73)));
    g.setFont (LumivoxLookAndFeel::uiFont (8.5f, true));
    g.drawText ("INSERTED FX  /  DRAG TO REORDER", 10, 1, getWidth() - 20, 11, juce::Justification::centredLeft, false);

    // dropIndex is -1 outside a drag; the marker is drawn at the left of the chip at that index,
    // or after the last chip.
    if (dropIndex >= 0 && ! chips.empty())
    {
        const int n = (int) chips.size();
        const int x = dropIndex < n ? chips[(size_t) dropIndex]->getX() : chips.back()->getRight();
        g.setColour (juce::Colour (Palette::at (Palette::pink, 0xF2)));
        g.fillRoundedRectangle ((float) x - 2.0f, (float) chipTop, 3.0f, h - 18.0f, 1.5f);
    }
}

bool RackOrderStrip::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString().startsWith (ModuleCard::dragPrefix);
}

int RackOrderStrip::dropIndexAt (int x) const
{
    if (chips.empty())
        return 0;
    for (size_t i = 0; i < chips.size(); ++i)
    {
        const auto& b = chips[i]->getBounds();
        // Returns the first chip whose centre lies right of x; a point past every centre gives the
        // last index, so a drop there moves the item to the end.
        if (b.getX() + b.getWidth() / 2 > x)
            return (int) i;
    }
    return (int) chips.size() - 1;
}

void RackOrderStrip::itemDragMove (const SourceDetails& details)
{
    dropIndex = dropIndexAt (details.localPosition.x);
    repaint();
}

void RackOrderStrip::itemDragExit (const SourceDetails&)
{
    dropIndex = -1;
    repaint();
}

void RackOrderStrip::itemDropped (const SourceDetails& details)
{
    const auto id = details.description.toString().fromFirstOccurrenceOf (ModuleCard::dragPrefix, false, false);
    const int from = order.indexOf (id);
    // The target is clamped to a valid index; an id not in order gives from -1, and a drop on the
    // item's own place changes nothing.
    const int to = juce::jlimit (0, juce::jmax (order.size() - 1, 0), dropIndexAt (details.localPosition.x));
    if (from >= 0 && from != to)
    {
        // The chips are rebuilt from the moved order before onMove runs, so its handler already
        // sees the new chips.
        order.move (from, to);
        rebuildChips();
        if (onMove != nullptr)
            onMove ((size_t) from, (size_t) to);
    }
    dropIndex = -1;
    repaint();
}

RackOrderStrip::Chip::Chip (RackOrderStrip& o, juce::String id) : owner (o), fxId (std::move (id))
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    setHelpText ("Enter goes to its card; Alt+Left and Alt+Right move it");
    setWantsKeyboardFocus (true);
    // Tab can reach a chip, but clicking one does not take focus, so a drag leaves focus where it
    // was.
    setMouseClickGrabsKeyboardFocus (false);
}

std::unique_ptr<juce::AccessibilityHandler> RackOrderStrip::Chip::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [this]
        {
            if (owner.onChipChosen != nullptr)
                owner.onChipChosen (fxId);
        }));
}

bool RackOrderStrip::Chip::keyPressed (const juce::KeyPress& key)
{
    // Only Enter or Space without modifiers choose the chip, and only while onChipChosen is set;
    // any other key is passed on.
    if ((key != juce::KeyPress (juce::KeyPress::returnKey) && key != juce::KeyPress (juce::KeyPress::spaceKey))
        || owner.onChipChosen == nullptr)
        return false;
    owner.onChipChosen (fxId);
    return true;
}

void RackOrderStrip::Chip::focusGained (FocusChangeType)
{
    owner.scrollToShow (*this);
}

void RackOrderStrip::Chip::mouseDown (const juce::MouseEvent&) { dragStarted = false; }

void RackOrderStrip::Chip::mouseDrag (const juce::MouseEvent& e)
{
    // A drag starts once the pointer has moved 5 pixels, and only once per press.
    if (dragStarted || juce::roundToInt (e.getDistanceFromDragStart()) < 5)
        return;
    dragStarted = true;
    owner.startDragging (ModuleCard::dragPrefix + fxId, this, juce::ScaledImage(), false);
}

void RackOrderStrip::Chip::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto c = chipColour (fxId);
    g.setGradientFill (juce::ColourGradient (c.withAlpha ((juce::uint8) 0x3B), 0.5f, 0.5f, juce::Colour (Palette::buttonFace),
                                             w - 0.5f, h - 0.5f, false));
    g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 7.0f);
    g.setColour (c.withAlpha ((juce::uint8) 0x94));
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 7.0f, 1.0f);
    g.setColour (juce::Colour (Palette::at (Palette::white, 0xEB)));
    g.setFont (LumivoxLookAndFeel::uiFont (9.0f, true));
    g.drawText (chipText (fxId), 0, 0, getWidth(), getHeight(), juce::Justification::centred, true);
}
