#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The ring around the control that has the keyboard focus, drawn over the editor's content
// so that it scales with the zoom. It shows once the keyboard is in use and hides at the
// next mouse press, so the window looks as it always did to someone using the mouse.
class FocusRing final : public juce::Component, private juce::FocusChangeListener
{
public:
    // layer: the component the ring is drawn in; rings are drawn for what lies inside it.
    explicit FocusRing (juce::Component& layer);
    ~FocusRing() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    // A key was pressed in the window: the ring shows from now on.
    void keyboardUsed();
    // Places the ring on the focused control again (after a layout or a scroll).
    void follow();

    bool isShown() const noexcept { return isVisible(); }
    // Whether the last input in the window came from the keyboard rather than a mouse press.
    bool keyboardIsInUse() const noexcept { return keyboardInUse; }

    static constexpr int margin = 3;

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& layer;
    bool keyboardInUse = false;
};
