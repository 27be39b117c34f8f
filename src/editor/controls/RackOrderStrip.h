#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The chips of the inserted effects above the rack, in processing order; a chip dragged onto
// another place reorders the rack. From the keyboard each chip is a Tab stop: Enter goes to
// its card, Alt+Left and Alt+Right move it (the editor's shortcuts for the focused effect).
class RackOrderStrip final : public juce::Component,
                             public juce::DragAndDropContainer,
                             public juce::DragAndDropTarget
{
public:
    RackOrderStrip() = default;
    ~RackOrderStrip() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    // Ignores an empty list and one of more than sixteen ids; repeats are dropped.
    void setOrder (const juce::StringArray& ids);
    void rebuildChips();

    // The chip text of an effect id.
    static juce::String chipText (const juce::String& fxId);

    class Chip final : public juce::Component
    {
    public:
        Chip (RackOrderStrip& owner, juce::String fxId);
        ~Chip() override = default;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        bool keyPressed (const juce::KeyPress& key) override;
        void focusGained (FocusChangeType cause) override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        RackOrderStrip& owner;
        juce::String fxId;
        bool dragStarted = false;
    };

    std::function<void (size_t, size_t)> onMove;
    // Enter (or a screen reader's press) on a chip: its effect's card is wanted.
    std::function<void (const juce::String&)> onChipChosen;

    // The chip of an effect id, or null.
    Chip* chipFor (const juce::String& fxId) const noexcept;
    juce::StringArray order;
    std::vector<std::unique_ptr<Chip>> chips;
    int dropIndex = -1;
    int scrollOffset = 0;

private:
    void layoutChips();
    void scrollToShow (const Chip& chip);
    int dropIndexAt (int x) const;
};
