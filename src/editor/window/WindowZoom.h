#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

// The window's zoom, a setting stored with the instance or automatic (from the host's scale,
// the display's, or Xft.dpi) when none is, and the window's size in logical pixels, which a
// zoom change keeps.
class WindowZoom
{
public:
    // Reads the stored zoom and size; apply() then sizes the window.
    WindowZoom (juce::AudioProcessorEditor& window, juce::ValueTree& state);

    // Zoom in percent.
    int percent() const noexcept { return zoom; }
    float scale() const noexcept { return (float) zoom / 100.0f; }
    bool isAutomatic() const;
    // The window's size in logical pixels (its pixel size divided by the zoom).
    juce::Point<int> logicalSize() const noexcept { return logical; }

    void set (int percent);
    void useAutomatic();
    void setLogicalSize (juce::Point<int> size);
    // What a host's content scale (VST3) or ui:scaleFactor (LV2) arrives through.
    void hostScaleChanged (float newScale);
    // Sizes the window for the current zoom and logical size.
    void apply();

    // From the window's resized(): the logical size, which follows the pixel size unless a
    // zoom change is sizing the window.
    juce::Point<int> windowResized();

    // After each zoom change, once the window has its new size.
    std::function<void()> onApplied;

private:
    int automatic() const;
    void apply (int percent);
    void holdLogicalSizeUntilHostSettles();

    juce::AudioProcessorEditor& window;
    juce::ValueTree& state;
    int zoom = 100;
    juce::Point<int> logical;
    // Set while the constructor or a zoom change sizes the window: the logical size is kept,
    // not derived from the pixel size.
    bool holdingLogicalSize = true;
    std::optional<double> hostScale;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WindowZoom)
};
