#pragma once

#include "engine/EffectDescriptor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Every colour of the editor, named for what it paints; a view writes no colour of its own.
namespace Palette
{
// The accents, and white for text and lines.
inline constexpr juce::uint32 pink = 0xFFFF3DAF, cyan = 0xFF32DCFF, lime = 0xFFA8FF3E, violet = 0xFF9B5CFF;
inline constexpr juce::uint32 white = 0xFFFFFFFF;

// A palette colour at the opacity given as a byte (0 ... 0xFF).
constexpr juce::uint32 at (juce::uint32 colour, juce::uint32 alpha) { return (alpha << 24) | (colour & 0x00FFFFFFu); }

// The window: its background gradient, corner to corner, and the header's shade.
inline constexpr juce::uint32 windowCorner = 0xFF08060D, windowGlow = 0xFF20112C, windowDeep = 0xFF0B0811,
                              windowFar = 0xFF160A20, headerShade = 0xBF21132C;
// Buttons, panels and lists.
inline constexpr juce::uint32 buttonFace = 0xFF17101F, buttonQuiet = 0xFF1A1222, panel = 0xFF0C0912,
                              overlayDim = 0xC7050409, listFill = 0xFF15101F, folderListFill = 0xFF100D18,
                              placeholder = 0xFF808080, menuFill = 0xFF110B1B;
// An effect card's body gradient.
inline constexpr juce::uint32 cardTop = 0xFF241C30, cardSheen = 0xFF302638, cardBand = 0xFF2A1C36, cardBottom = 0xFF15101D;
// The modulation matrix's body gradient.
inline constexpr juce::uint32 matrixTop = 0xFF291634, matrixMid = 0xFF130C1D, matrixBottom = 0xFF0B0810;
// Knobs: the track, the brushed rim, the well inside it and the cap.
inline constexpr juce::uint32 knobTrack = 0xFF33203F, knobRimShade = 0xFF655275, knobRimDark = 0xFF2F2838,
                              knobRimSheen = 0xFFBFC9DD, knobWell = 0xFF0B0910, knobCapLight = 0xFF4D3A5B,
                              knobCapMid = 0xFF21172C, knobCapDark = 0xFF15111D, valueBoxFill = 0xEB171225;
// Switches and combo boxes.
inline constexpr juce::uint32 switchOff = 0x8C463B50, switchThumbOn = 0xFFFF63BF, switchThumbOff = 0xFF70687B,
                              comboFill = 0xFF160F22, comboTop = 0xFF24162F, comboBottom = 0xFF0D0B15;
// The level meters' well and the shaper's plot.
inline constexpr juce::uint32 meterWell = 0xEB09070D, plotTop = 0xFF090611, plotBottom = 0xFF24102F, pointHole = 0xFF120A19;
} // namespace Palette

// The editor's dark neon look: violet-black surfaces, a hot pink accent and a cyan second
// accent, glowing rotary knobs, pill toggle switches and gradient combo boxes.
class LumivoxLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    static juce::Colour colourOf (CardAccent accent);

    LumivoxLookAndFeel();

    // The full-window panels (the menu, the preset browser): a dark fill inside a violet frame.
    static void drawPanel (juce::Graphics& g, juce::Rectangle<int> bounds);

    // Every text of the editor uses this font.
    static juce::Font uiFont (float height, bool bold);

    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    // The framework marks a focused button by a stronger colour; here the focus ring does.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted,
                               bool down) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Font getLabelFont (juce::Label& label) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider& slider) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
};
