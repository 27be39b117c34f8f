/*
 * Keeps a click-through, always-on-top child of the layer sized over the focused control.
 * keyboardUsed sets the flag that lets it show. A mouse press anywhere in the layer clears that
 * flag, and every desktop focus change places the ring again through follow. The listeners added
 * in the constructor are removed in the destructor.
 */
#include "editor/window/FocusRing.h"

#include "editor/window/LumivoxLookAndFeel.h"

FocusRing::FocusRing (juce::Component& l) : layer (l)
{
    // Presses pass through to the controls beneath; the ring only hears them through the layer's
    // recursive mouse listener.
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
    setAccessible (false);
    layer.addChildComponent (this);
    // Every press in the layer, whatever it lands on, hides the ring.
    layer.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusRing::~FocusRing()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    layer.removeMouseListener (this);
}

void FocusRing::keyboardUsed()
{
    keyboardInUse = true;
    follow();
}

void FocusRing::mouseDown (const juce::MouseEvent&)
{
    keyboardInUse = false;
    setVisible (false);
}

void FocusRing::globalFocusChanged (juce::Component*)
{
    follow();
}

void FocusRing::follow()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (! keyboardInUse || focused == nullptr || ! layer.isParentOf (focused) || ! focused->isShowing())
    {
        setVisible (false);
        return;
    }
    // Clipped to what the viewports around the control show of it.
    auto area = focused->getLocalBounds();
    // Converts the area into each ancestor's coordinates up to the layer, cutting it to each
    // parent's bounds. A control scrolled partly out of a viewport is ringed only where it shows,
    // and a fully hidden one yields an empty area.
    for (auto* c = focused; c != &layer && c->getParentComponent() != nullptr; c = c->getParentComponent())
        area = c->getParentComponent()->getLocalArea (c, area).getIntersection (c->getParentComponent()->getLocalBounds());
    const auto bounds = area.expanded (margin);
    if (getBounds() != bounds)
        setBounds (bounds);
    setVisible (! area.isEmpty());
    // Brought back above siblings added since, without taking the focus.
    toFront (false);
}

void FocusRing::paint (juce::Graphics& g)
{
    // White on a pink glow: apart from every card's own accent colour.
    const auto r = getLocalBounds().toFloat().reduced (1.5f);
    g.setColour (juce::Colour (Palette::at (Palette::pink, 0xB0)));
    g.drawRoundedRectangle (r, 7.0f, 3.0f);
    g.setColour (juce::Colour (Palette::white));
    g.drawRoundedRectangle (r.reduced (1.5f), 5.5f, 1.6f);
}
