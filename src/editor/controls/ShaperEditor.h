#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The shaper's sixteen-point volume curve, drawn and edited with the mouse or the keyboard.
// Each drag and each key is one host gesture and one undo step; the drawing always reads the
// live parameters. From the keyboard: Left and Right (Home, End) choose a point, Up and Down
// move it an eighth (Shift: a sixty-fourth), Page Up and Page Down a quarter, Enter or Space
// sets it full as a double-click does, Delete or Backspace silences it. A screen reader hears
// the chosen point and its level as the curve's value.
class ShaperEditor final : public juce::Component, private juce::Timer
{
public:
    explicit ShaperEditor (juce::AudioProcessorValueTreeState& state);
    ~ShaperEditor() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // The point nearest to an x position.
    int pointAt (float x) const noexcept;
    void beginGesture (int index);
    void setPointFromMouse (int index, float y, bool snap);

    // Sets a point's level as one gesture and one undo step.
    void setPoint (int index, float level);
    // "Point 3 of 16: 75 %".
    juce::String describePoint (int index) const;
    float levelOf (int index) const;

    int activePoint = -1;
    int chosenPoint = 0; // the keyboard's, marked while the curve has the focus

private:
    void timerCallback() override { repaint(); }
    void beginEditTransaction();
    void endGesture();
    juce::RangedAudioParameter* point (int index) const;

    juce::AudioProcessorValueTreeState& state;
};
