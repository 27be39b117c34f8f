#include "editor/window/WindowZoom.h"

#include "editor/window/EditorLayout.h"
#include "editor/window/UiZoom.h"
#include "editor/window/XResources.h"
#include "engine/state/StateProperties.h"

WindowZoom::WindowZoom (juce::AudioProcessorEditor& w, juce::ValueTree& s) : window (w), state (s)
{
    // Read before the window's resize limits apply: setting them resizes the empty window, and
    // every layout pass writes its size back, which would overwrite the remembered one.
    logical = EditorLayout::clampedSize (state.getProperty (StateProperty::uiWidth, EditorLayout::defaultWidth),
                                         state.getProperty (StateProperty::uiHeight, EditorLayout::defaultHeight));
    zoom = UiZoom::fromStored (state.getProperty (StateProperty::uiZoom)).value_or (automatic());
}

bool WindowZoom::isAutomatic() const { return ! state.hasProperty (StateProperty::uiZoom); }

int WindowZoom::automatic() const
{
    const auto& desktop = juce::Desktop::getInstance();
    const auto* display = window.getPeer() != nullptr ? desktop.getDisplays().getDisplayForRect (window.getScreenBounds())
                                                      : desktop.getDisplays().getPrimaryDisplay();
    const double displayScale = display != nullptr ? display->scale / (double) desktop.getGlobalScaleFactor() : 1.0;
    // The X resources are asked only when neither the host nor the display scales.
    std::optional<double> xftDpi;
    if (! hostScale.has_value() && displayScale <= 1.0)
        xftDpi = UiZoom::xftDpiFromResources (XResources::read());
    return UiZoom::automatic (hostScale, displayScale, xftDpi);
}

void WindowZoom::set (int percent)
{
    const int setting = UiZoom::nearest (percent / 100.0);
    state.setProperty (StateProperty::uiZoom, setting, nullptr);
    apply (setting);
}

void WindowZoom::useAutomatic()
{
    state.removeProperty (StateProperty::uiZoom, nullptr);
    apply (automatic());
}

void WindowZoom::setLogicalSize (juce::Point<int> size)
{
    logical = size;
    apply (zoom);
}

void WindowZoom::apply() { apply (zoom); }

void WindowZoom::apply (int percent)
{
    zoom = percent;
    const auto scaled = [z = percent / 100.0] (int v) { return juce::roundToInt (v * z); };
    // The resize limits and the new size both pass through resized(): the logical size stays.
    holdingLogicalSize = true;
    window.setResizeLimits (scaled (EditorLayout::minimumWidth), scaled (EditorLayout::minimumHeight),
                            scaled (EditorLayout::maximumWidth), scaled (EditorLayout::maximumHeight));
    const auto before = window.getBounds();
    window.setSize (scaled (logical.x), scaled (logical.y));
    if (window.getBounds() == before)
        window.resized();
    holdingLogicalSize = false;
    if (onApplied != nullptr)
        onApplied();
}

juce::Point<int> WindowZoom::windowResized()
{
    if (! holdingLogicalSize)
        logical = { juce::roundToInt (window.getWidth() * 100.0 / zoom), juce::roundToInt (window.getHeight() * 100.0 / zoom) };
    state.setProperty (StateProperty::uiWidth, logical.x, nullptr);
    state.setProperty (StateProperty::uiHeight, logical.y, nullptr);
    return logical;
}

void WindowZoom::hostScaleChanged (float newScale)
{
    // Both wrappers pass 1 when the host gave no scale; a 1 after another scale is the host's.
    if (! (newScale > 0.0f) || (! hostScale.has_value() && juce::approximatelyEqual (newScale, 1.0f)))
        return;
    hostScale = newScale;
    if (! isAutomatic())
        return;
    apply (automatic());
    holdLogicalSizeUntilHostSettles();
}

void WindowZoom::holdLogicalSizeUntilHostSettles()
{
    // JUCE's VST3 wrapper puts the window back to its previous pixel size right after a scale
    // change; the logical size is kept through that and the zoomed size asked for again.
    holdingLogicalSize = true;
    juce::WeakReference<WindowZoom> safe (this);
    juce::MessageManager::callAsync ([safe]
    {
        if (safe == nullptr)
            return;
        safe->holdingLogicalSize = false;
        safe->apply (safe->zoom);
    });
}
