#pragma once

#include "editor/controls/ChoiceControl.h"
#include "editor/controls/ControlAttachments.h"
#include "editor/window/EditorLayout.h"
#include "editor/window/EditorShortcuts.h"
#include "editor/cards/EffectCards.h"
#include "editor/window/FocusRing.h"
#include "editor/controls/HorizontalRackViewport.h"
#include "editor/window/KeyboardAccess.h"
#include "editor/controls/Knob.h"
#include "editor/controls/LevelMeter.h"
#include "editor/window/LumivoxLookAndFeel.h"
#include "editor/panels/LumivoxMenuPanel.h"
#include "editor/panels/ModulationMatrixPanel.h"
#include "editor/cards/ModuleCard.h"
#include "editor/panels/OverlayFocus.h"
#include "editor/controls/RackOrderStrip.h"
#include "editor/controls/ShaperEditor.h"
#include "editor/window/ZoomedContent.h"
#include "editor/cards/LfoCard.h"
#include "editor/cards/MacroCard.h"
#include "editor/cards/MasterCard.h"
#include "editor/cards/ShaperCard.h"
#include "editor/window/WindowFocus.h"
#include "editor/window/WindowZoom.h"
#include "engine/modulation/Destinations.h"
#include "engine/LUMIVOXAudioProcessor.h"
#include "editor/panels/PresetBrowser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The plug-in window: header with logo and preset bar, the workflow buttons, the master
// strip with meters, the rack of effect cards with its order strip, and the bottom row,
// with the preset library, the menu and the modulation matrix as overlays. Everything lies
// in one zoomed content component; the layout stays in logical pixels.
class LUMIVOXAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          private juce::Timer
{
public:
    explicit LUMIVOXAudioProcessorEditor (LUMIVOXAudioProcessor& processor);
    ~LUMIVOXAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;
    void focusGained (FocusChangeType cause) override;
    void focusOfChildComponentChanged (FocusChangeType cause) override;
    // What a host's content scale (VST3) or ui:scaleFactor (LV2) arrives through.
    void setScaleFactor (float newScale) override;

    void syncWorkflowButtons();
    void syncModulationIndicators();
    void syncAllAfterStateChange();
    void openPresetBrowser();
    void openMenuPanel();
    void openModulationPanel();
    // The panel open over the editor, closed as its own close button closes it; false when none is.
    bool closeOpenPanel();
    juce::Component* openPanel() const noexcept { return overlays.openPanel(); }
    void toggleCurrentFavourite();
    void undo();
    void redo();
    void randomizeRack();
    void switchToSound (int slot);

    // Tells a screen reader, without moving the focus; the text stays readable for the tests.
    void announce (const juce::String& text);
    juce::String lastAnnouncement;

    // The rack.
    void syncDynamicRackUi();
    ModuleCard* cardForFxId (const juce::String& fxId) noexcept;
    void layoutFxRack (int height);
    void removeFxFromRack (const juce::String& fxId);
    void insertFx (const juce::String& fxId);
    void dropFxOnCard (const juce::String& draggedId, const juce::String& targetId);
    // The effect at from goes to to, as one undo step, and a screen reader hears where it went.
    void moveFx (int from, int to);
    void showAddFxMenu();
    // The rack card the keyboard focus is in, or null.
    ModuleCard* focusedEffectCard() const;
    // The effect whose card or order chip has the keyboard focus; empty when none has.
    juce::String focusedEffect() const;

    // The knob that shows destination d's modulation ring (1 to 33), or null.
    Knob* knobForDestination (int destination) const noexcept;

private:
    void timerCallback() override;
    void perform (EditorShortcuts::Action action);
    void stepHistory (bool forward);
    void styleButton (juce::TextButton& button, juce::uint32 background);

    LUMIVOXAudioProcessor& audioProcessor;
    RackManager& rackManager; // the editor's only way to the rack
    LumivoxLookAndFeel lookAndFeel;
    ZoomedContent content;
    OverlayFocus overlays { content };

public:
    FocusRing focusRing { content };
    WindowZoom zoom;

    // The window's parts, reachable by the tests.
    juce::ImageComponent logo;
    juce::Label subtitleLabel;
    juce::TextButton menuButton { "MENU" }, addFxButton { "+ FX" }, modButton { "MOD" }, undoButton { "UNDO" },
        redoButton { "REDO" }, slotAButton { "A" }, slotBButton { "B" }, copyButton { "COPY" },
        randomizeAllButton { "RND" };
    PresetLibrary presetLibrary;
    PresetBrowser presetBrowser { presetLibrary };
    juce::TextButton prevPresetButton { "PREV" }, nextPresetButton { "NEXT" }, presetNameButton { "Untitled" },
        favouriteButton { "FAV" };
    // Where someone who cannot see the window starts: the preset bar, whose Enter opens the
    // library (Space there is left to the host's transport).
    WindowFocus windowFocus { *this, content, presetNameButton };
    juce::TooltipWindow tooltipWindow { &content, 700 };
    LumivoxMenuPanel menuPanel;
    ModulationMatrixPanel modulationPanel;
    RackOrderStrip rackOrderStrip;
    HorizontalRackViewport rackViewport;
    juce::Component rackContent;
    juce::Label emptyRackLabel;
    bool decorationsEnabled = true;
    MasterCard masterCard;
    EffectCards effectCards;
    ShaperCard shaperCard;
    LfoCard lfoCard;
    MacroCard macroCard;
    ControlAttachments attachments;

private:
    std::array<Knob*, Destination::count> destinationKnobs {}; // index 0 (off) unused
};
