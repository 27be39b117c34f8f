#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The "+ FX" call-out: one button per selectable effect, grouped by category; effects
// already in the rack are disabled. From the keyboard: arrows go from effect to effect, Enter
// inserts, Escape (or CLOSE) leaves without inserting.
class FxBrowser final : public juce::Component
{
public:
    FxBrowser (std::function<bool (const juce::String&)> isInserted, std::function<void (const juce::String&)> insert);
    ~FxBrowser() override;

    // When the browser goes, inserting or not.
    std::function<void()> onClosed;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The button of an effect id, or null.
    juce::TextButton* buttonFor (const juce::String& fxId) const;

    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    juce::TextButton closeButton { "CLOSE" };
};
