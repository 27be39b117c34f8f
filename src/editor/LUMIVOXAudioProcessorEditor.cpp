/*
 * Builds the plug-in's main window. It holds header buttons for presets, the A/B sounds, undo and
 * randomizing; a horizontally scrolled rack of effect cards; fixed shaper, LFO and macro cards;
 * and three overlay panels plus the insert callout. User actions go to the processor or the rack
 * manager, and syncAllAfterStateChange then rebuilds the order strip, card visibility, modulation
 * rings, header buttons and layout. A 30 Hz timer refreshes meters, buttons and rings, and picks
 * up rack changes made from outside. Layout is computed in logical units and scaled by the zoom.
 * Keys, shortcuts, focus moves and screen-reader announcements run through keyPressed, perform and
 * announce.
 */
#include "editor/LUMIVOXAudioProcessorEditor.h"

#include "editor/panels/FxBrowser.h"
#include "editor/window/UiZoom.h"
#include "editor/window/WindowBackdrop.h"
#include "engine/modulation/Destinations.h"
#include "engine/EffectCatalogue.h"
#include "engine/modulation/RouteSums.h"
#include "engine/state/StateProperties.h"
#include "engine/state/UndoFlush.h"

#include <BinaryData.h>

// Wires every control, then applies the zoom and syncs all views from the processor's state before
// the timer starts. The processor's onSoundReplaced is set here and cleared again in the
// destructor, so the processor never calls into a deleted editor.
LUMIVOXAudioProcessorEditor::LUMIVOXAudioProcessorEditor (LUMIVOXAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p), rackManager (p.getRackManager()),
      zoom (*this, p.apvts.state), presetLibrary (p), menuPanel (p.apvts), modulationPanel (p.apvts), shaperCard (p.apvts),
      attachments (p.apvts)
{
    // The decorations choice is read from the state tree and defaults to on when it was never
    // stored.
    decorationsEnabled = (bool) audioProcessor.apvts.state.getProperty (StateProperty::uiDecorations, true);

    addAndMakeVisible (content);
    setLookAndFeel (&lookAndFeel);
    setResizable (true, true);

    logo.setImage (juce::ImageFileFormat::loadFrom (BinaryData::LumivoxLogo_png, (size_t) BinaryData::LumivoxLogo_pngSize),
                   juce::RectanglePlacement::centred);
    logo.setInterceptsMouseClicks (false, false);
    logo.setTitle ("LUMIVOX");
    content.addAndMakeVisible (logo);
    subtitleLabel.setText ("CREATIVE MULTI-FX", juce::dontSendNotification);
    subtitleLabel.setFont (LumivoxLookAndFeel::uiFont (11.5f, true));
    subtitleLabel.setColour (juce::Label::textColourId, juce::Colour (Palette::at (Palette::white, 0xD1)));
    subtitleLabel.setJustificationType (juce::Justification::centred);
    content.addAndMakeVisible (subtitleLabel);

    for (auto* b : { &prevPresetButton, &nextPresetButton, &presetNameButton, &favouriteButton })
    {
        styleButton (*b, Palette::buttonFace);
        content.addAndMakeVisible (b);
    }
    presetNameButton.setTooltip ("Browse factory and user presets, banks and favourites");
    // What each button does, for a screen reader: its face shows only a word.
    prevPresetButton.setTitle ("Previous preset");
    nextPresetButton.setTitle ("Next preset");
    favouriteButton.setTitle ("Favourite");
    favouriteButton.setTooltip ("Mark the current preset as a favourite");
    prevPresetButton.onClick = [this] { presetBrowser.step (-1); };
    nextPresetButton.onClick = [this] { presetBrowser.step (1); };
    presetNameButton.onClick = [this] { openPresetBrowser(); };
    favouriteButton.onClick = [this] { toggleCurrentFavourite(); };
    // Closing hides the browser and tells the overlay tracker. closeOpenPanel and Escape depend on
    // that tracker knowing which panel is open.
    presetBrowser.onClose = [this]
    {
        presetBrowser.setVisible (false);
        overlays.closed (presetBrowser);
    };
    // After a load, the whole UI resyncs from the new state and the new preset name is announced.
    presetBrowser.onPresetLoaded = [this]
    {
        syncAllAfterStateChange();
        announce ("Preset " + audioProcessor.apvts.state.getProperty (StateProperty::presetName).toString());
    };
    content.addChildComponent (presetBrowser);
    // A sound replaced on the processor side resyncs the UI in the same way.
    audioProcessor.onSoundReplaced = [this] { syncAllAfterStateChange(); };

    // Each header workflow button with its accessible title, tooltip and face colour, so all of
    // them are styled and added in one loop.
    struct Workflow
    {
        juce::TextButton* button;
        const char* title;
        const char* tooltip;
        juce::uint32 colour;
    };
    const Workflow workflow[] = {
        { &menuButton, "Menu", "Menu: preset banks, settings and about", Palette::buttonFace },
        { &addFxButton, "Insert an effect", "Insert an effect into the rack", Palette::at (Palette::pink, 0x33) },
        { &modButton, "Modulation matrix", "Open the 8-slot modulation matrix", Palette::at (Palette::violet, 0x38) },
        { &undoButton, "Undo", "Undo the last parameter or rack change", Palette::buttonFace },
        { &redoButton, "Redo", "Redo the last undone change", Palette::buttonFace },
        { &slotAButton, "Sound A", "Recall A state", Palette::buttonFace },
        { &slotBButton, "Sound B", "Recall B state", Palette::buttonFace },
        { &copyButton, "Copy to the other sound", "Copy the active A/B state to the other slot", Palette::buttonFace },
        { &randomizeAllButton, "Randomize all", "Randomize all inserted effects", Palette::buttonFace },
    };
    for (const auto& w : workflow)
    {
        styleButton (*w.button, w.colour);
        w.button->setTitle (w.title);
        w.button->setTooltip (w.tooltip);
        content.addAndMakeVisible (w.button);
    }
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    slotAButton.onClick = [this] { switchToSound (0); };
    slotBButton.onClick = [this] { switchToSound (1); };
    // Copying leaves the active sound as it is, so only the header buttons are refreshed.
    copyButton.onClick = [this] { audioProcessor.copyABSlotToOther(); syncWorkflowButtons(); };
    randomizeAllButton.onClick = [this] { randomizeRack(); };
    menuButton.onClick = [this] { openMenuPanel(); };
    modButton.onClick = [this] { openModulationPanel(); };
    addFxButton.onClick = [this] { showAddFxMenu(); };

    menuPanel.onClose = [this]
    {
        menuPanel.setVisible (false);
        overlays.closed (menuPanel);
    };
    menuPanel.onBrowseBanks = [this] { openPresetBrowser(); };
    menuPanel.onWindowSizeChosen = [this] (int w, int h) { zoom.setLogicalSize ({ w, h }); };
    menuPanel.onZoomChosen = [this] (int percent) { zoom.set (percent); };
    menuPanel.onAutomaticZoomChosen = [this] { zoom.useAutomatic(); };
    // The choice is stored in the state tree without an undo manager, so it never becomes an undo
    // step. It shows at the next repaint.
    menuPanel.onDecorationsChanged = [this] (bool on)
    {
        decorationsEnabled = on;
        audioProcessor.apvts.state.setProperty (StateProperty::uiDecorations, on, nullptr);
        repaint();
    };
    menuPanel.decorationsToggle.setToggleState (decorationsEnabled, juce::dontSendNotification);
    content.addChildComponent (menuPanel);
    // Closing the matrix also refreshes the knob rings, because routes may have changed while it
    // was open.
    modulationPanel.onClose = [this]
    {
        modulationPanel.setVisible (false);
        overlays.closed (modulationPanel);
        syncModulationIndicators();
    };
    modulationPanel.onRoutesChanged = [this] { syncModulationIndicators(); };
    content.addChildComponent (modulationPanel);

    rackOrderStrip.onMove = [this] (size_t from, size_t to) { moveFx ((int) from, (int) to); };
    // Choosing a chip moves focus to its card when the card is showing. The shaper is not one of
    // the rack cards, so its own card takes the focus instead.
    rackOrderStrip.onChipChosen = [this] (const juce::String& id)
    {
        if (auto* card = cardForFxId (id); card != nullptr && card->isShowing())
            card->grabKeyboardFocus();
        else if (id == RackManager::shaperId)
            shaperCard.grabKeyboardFocus();
    };
    rackOrderStrip.setTitle ("Effect order");
    rackViewport.setTitle ("Rack");
    content.addAndMakeVisible (rackOrderStrip);
    // With false, the viewport does not own rackContent. The destructor detaches it again.
    rackViewport.setViewedComponent (&rackContent, false);
    content.addAndMakeVisible (rackViewport);
    emptyRackLabel.setText ("CLICK + FX TO INSERT AN EFFECT  /  SCROLL OR SWIPE TO BROWSE", juce::dontSendNotification);
    emptyRackLabel.setFont (LumivoxLookAndFeel::uiFont (10.0f, true));
    emptyRackLabel.setColour (juce::Label::textColourId, juce::Colour (Palette::at (Palette::white, 0x6B)));
    emptyRackLabel.setJustificationType (juce::Justification::centred);
    emptyRackLabel.setInterceptsMouseClicks (false, false);
    rackContent.addChildComponent (emptyRackLabel);

    content.addAndMakeVisible (masterCard);
    masterCard.attach (attachments);

    // Every catalogue entry that has a card gets its catalogue width and callbacks keyed by its
    // id. addChildComponent leaves the cards hidden until the inserted ones are shown by layout.
    for (const auto& entry : EffectCatalogue::entries)
    {
        auto* card = effectCards.cardForFxId (entry.id);
        if (card == nullptr)
            continue;
        const juce::String id (entry.id);
        card->setSize (entry.card.width, 136);
        card->onRemove = [this, id] { removeFxFromRack (id); };
        // Randomizing goes through the processor, so the rings and header buttons are refreshed
        // afterwards.
        card->onRandomize = [this, id]
        {
            audioProcessor.randomizeFx (id, true);
            syncModulationIndicators();
            syncWorkflowButtons();
        };
        rackContent.addChildComponent (card);
    }
    effectCards.attach (attachments);

    for (auto* card : std::initializer_list<ModuleCard*> { &shaperCard, &lfoCard, &macroCard })
        content.addAndMakeVisible (card);
    shaperCard.attach (attachments);
    lfoCard.attach (attachments);
    macroCard.attach (attachments);

    // Destination d shows its ring on the knob of the setting it moves.
    auto knobsByParameter = effectCards.allKnobs();
    // The shaper card's two knobs are added by hand, so destinations on shaper settings also get
    // rings.
    knobsByParameter.emplace_back (&shaperCard.shaperDepthKnob, "shaperDepth");
    knobsByParameter.emplace_back (&shaperCard.shaperMixKnob, "shaperMix");
    // Index 0 is never filled. Each later destination is matched by parameter id to a knob and
    // stays null when no knob moves that setting.
    for (int d = 1; d < Destination::count; ++d)
        for (const auto& [knob, id] : knobsByParameter)
            if (juce::String (id) == Param::id (Destination::row (d).base))
                destinationKnobs[(size_t) d] = knob;

    for (auto* panel : std::initializer_list<juce::Component*> { &presetBrowser, &menuPanel, &modulationPanel })
        OverlayFocus::keepsFocus (*panel);
    KeyboardAccess::makeReachable (content);
    setWantsKeyboardFocus (true);
    // Each zoom change updates the menu's zoom display and repaints the backdrop.
    zoom.onApplied = [this]
    {
        menuPanel.showZoom (zoom.percent(), zoom.isAutomatic());
        repaint();
    };
    // The first layout and full sync happen here; after that, the 30 Hz timer keeps the UI in
    // step.
    zoom.apply();
    rackOrderStrip.setOrder (rackManager.getInsertedFxOrder());
    syncDynamicRackUi();
    syncModulationIndicators();
    syncWorkflowButtons();
    startTimerHz (30);
}

// The timer stops first, so no tick runs during teardown. The viewport lets go of rackContent, and
// the look-and-feel is unset before the member it points to is destroyed.
LUMIVOXAudioProcessorEditor::~LUMIVOXAudioProcessorEditor()
{
    stopTimer();
    audioProcessor.onSoundReplaced = nullptr;
    rackViewport.setViewedComponent (nullptr, false);
    setLookAndFeel (nullptr);
}

// All text buttons share the pink on-colour and white text; only the face colour in the off state
// differs.
void LUMIVOXAudioProcessorEditor::styleButton (juce::TextButton& button, juce::uint32 background)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (background));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::at (Palette::pink, 0x4C)));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (Palette::at (Palette::white, 0xD1)));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::white));
}

// Overrides the default behaviour, so the host's scale is handed to the zoom rather than applied
// as a transform on the whole editor.
void LUMIVOXAudioProcessorEditor::setScaleFactor (float newScale) { zoom.hostScaleChanged (newScale); }

// Hides the other two panels, refreshes the list, raises the browser and registers it as the open
// overlay. It also passes along whether the keyboard is in use.
void LUMIVOXAudioProcessorEditor::openPresetBrowser()
{
    menuPanel.setVisible (false);
    modulationPanel.setVisible (false);
    presetBrowser.refresh();
    presetBrowser.setVisible (true);
    presetBrowser.toFront (false);
    overlays.opened (presetBrowser, nullptr, focusRing.keyboardIsInUse());
}

// Only the modulation panel is hidden. An open preset browser stays open, beneath the menu.
void LUMIVOXAudioProcessorEditor::openMenuPanel()
{
    modulationPanel.setVisible (false);
    menuPanel.setVisible (true);
    menuPanel.toFront (false);
    overlays.opened (menuPanel, nullptr, focusRing.keyboardIsInUse());
}

void LUMIVOXAudioProcessorEditor::openModulationPanel()
{
    menuPanel.setVisible (false);
    modulationPanel.setVisible (true);
    modulationPanel.toFront (false);
    overlays.opened (modulationPanel, nullptr, focusRing.keyboardIsInUse());
}

// Closes whichever overlay the tracker reports as open, through that panel's own close callback,
// so the same hiding and bookkeeping run as for its close button. A callout box is dismissed
// instead. Returns false when nothing was open, which lets Escape pass on.
bool LUMIVOXAudioProcessorEditor::closeOpenPanel()
{
    auto* panel = overlays.openPanel();
    if (panel == &presetBrowser && presetBrowser.onClose != nullptr)
        presetBrowser.onClose();
    else if (panel == &menuPanel && menuPanel.onClose != nullptr)
        menuPanel.onClose();
    else if (panel == &modulationPanel && modulationPanel.onClose != nullptr)
        modulationPanel.onClose();
    else if (auto* box = dynamic_cast<juce::CallOutBox*> (panel))
        box->dismiss();
    else
        return false;
    return true;
}

void LUMIVOXAudioProcessorEditor::parentHierarchyChanged() { windowFocus.windowMayHaveOpened(); }
void LUMIVOXAudioProcessorEditor::visibilityChanged() { windowFocus.windowMayHaveOpened(); }
void LUMIVOXAudioProcessorEditor::focusOfChildComponentChanged (FocusChangeType) { windowFocus.focusMoved(); }
void LUMIVOXAudioProcessorEditor::focusGained (FocusChangeType) { windowFocus.windowFocused(); }

// A current index below 0 means no preset is selected, so there is nothing to mark.
void LUMIVOXAudioProcessorEditor::toggleCurrentFavourite()
{
    const int current = presetLibrary.currentIndex();
    if (current < 0)
        return;
    presetBrowser.toggleFavourite (presetLibrary.presets()[current]);
    syncWorkflowButtons();
}

void LUMIVOXAudioProcessorEditor::undo() { stepHistory (false); }
void LUMIVOXAudioProcessorEditor::redo() { stepHistory (true); }

// The description is read before stepping, because afterwards the history points at a different
// step. For example, undoing "Reorder rack" announces "Undo Reorder rack".
void LUMIVOXAudioProcessorEditor::stepHistory (bool forward)
{
    auto& history = audioProcessor.undoManager;
    const auto step = forward ? history.getRedoDescription() : history.getUndoDescription();
    // The rack manager lands pending parameter changes first; the rack follows the tree.
    const bool stepped = forward ? rackManager.redo() : rackManager.undo();
    // The buttons refresh even when there was nothing to step over.
    syncAllAfterStateChange();
    if (stepped)
        announce ((forward ? "Redo " : "Undo ") + step);
    else
        announce (forward ? "Nothing to redo" : "Nothing to undo");
}

void LUMIVOXAudioProcessorEditor::switchToSound (int slot)
{
    audioProcessor.switchABSlot (slot);
    syncAllAfterStateChange();
    announce (slot == 0 ? "Sound A" : "Sound B");
}

// Keeps the text in lastAnnouncement and posts it to the screen reader at medium priority.
void LUMIVOXAudioProcessorEditor::announce (const juce::String& text)
{
    lastAnnouncement = text;
    juce::AccessibilityHandler::postAnnouncement (text, juce::AccessibilityHandler::AnnouncementPriority::medium);
}

void LUMIVOXAudioProcessorEditor::randomizeRack()
{
    audioProcessor.randomizeRack();
    syncAllAfterStateChange();
}

// Only records keyboard use for the focus ring. It returns false, so the key still reaches the
// focused control.
bool LUMIVOXAudioProcessorEditor::keyStateChanged (bool isKeyDown)
{
    // Every key that goes down in the window, before a control takes it: the keyboard is in use.
    if (isKeyDown)
        focusRing.keyboardUsed();
    return false;
}

// The order matters. Escape closes the open panel, Tab moves into an open overlay, a focused
// switch flips, and only then is a shortcut looked up. Keys that match nothing return false and
// pass on.
bool LUMIVOXAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    focusRing.keyboardUsed();
    if (key == juce::KeyPress (juce::KeyPress::escapeKey))
        return closeOpenPanel();
    if (key.getKeyCode() == juce::KeyPress::tabKey && overlays.focusInto())
        return true;
    if (KeyboardAccess::flipFocusedSwitch (key))
        return true;
    const auto action = EditorShortcuts::actionFor (key);
    if (! action.has_value())
        return false;
    perform (*action);
    return true;
}

void LUMIVOXAudioProcessorEditor::perform (EditorShortcuts::Action action)
{
    using A = EditorShortcuts::Action;
    // Moves the effect whose card or order chip has focus by one place. At either end, the target
    // index falls outside the list and moveFx does nothing. With no focused effect, indexOf gives
    // -1 and the move is rejected as well.
    const auto moveFocusedEffect = [this] (int by)
    {
        const auto id = focusedEffect();
        const int from = rackManager.getInsertedFxOrder().indexOf (id);
        // Whether the chip had focus is noted before the move, because the move rebuilds the
        // chips.
        const bool onChip = rackOrderStrip.chipFor (id) != nullptr && rackOrderStrip.chipFor (id)->hasKeyboardFocus (false);
        moveFx (from, from + by);
        // The chips are made anew in the new order: the moved one takes the focus again.
        if (auto* chip = rackOrderStrip.chipFor (id); onChip && chip != nullptr)
            chip->grabKeyboardFocus();
    };
    switch (action)
    {
        case A::undo: undo(); break;
        case A::redo: redo(); break;
        case A::soundA: switchToSound (0); break;
        case A::soundB: switchToSound (1); break;
        case A::randomizeAll: randomizeRack(); break;
        case A::presetLibrary: openPresetBrowser(); break;
        case A::previousPreset: presetBrowser.step (-1); break;
        case A::nextPreset: presetBrowser.step (1); break;
        case A::favourite: toggleCurrentFavourite(); break;
        case A::insertEffect: showAddFxMenu(); break;
        case A::modulationMatrix: openModulationPanel(); break;
        case A::menu: openMenuPanel(); break;
        case A::zoomIn: zoom.set (UiZoom::step (zoom.percent(), 1)); break;
        case A::zoomOut: zoom.set (UiZoom::step (zoom.percent(), -1)); break;
        case A::zoomReset: zoom.set (UiZoom::defaultPercent); break;
        case A::moveEffectLeft: moveFocusedEffect (-1); break;
        case A::moveEffectRight: moveFocusedEffect (1); break;
        // Removal goes through the card's button, so it takes the same onRemove path as a click.
        case A::removeEffect:
            if (auto* card = cardForFxId (focusedEffect()))
                card->removeButton.triggerClick();
            break;
    }
}

// A focused card, or any control inside one, names the effect. Otherwise a focused order chip
// does. If neither applies, the result is empty.
juce::String LUMIVOXAudioProcessorEditor::focusedEffect() const
{
    if (auto* card = focusedEffectCard())
        return card->fxId;
    if (auto* chip = dynamic_cast<RackOrderStrip::Chip*> (juce::Component::getCurrentlyFocusedComponent()))
        return chip->fxId;
    return {};
}

// Walks up from the focused component to the first card with a non-empty fxId; cards without an
// fxId are skipped.
ModuleCard* LUMIVOXAudioProcessorEditor::focusedEffectCard() const
{
    for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* card = dynamic_cast<ModuleCard*> (c); card != nullptr && card->fxId.isNotEmpty())
            return card;
    return nullptr;
}

// Rebuilds the header state from the processor: the preset name with " *" when edited, the
// favourite mark, undo and redo availability, and which A/B slot is lit. It runs on every timer
// tick.
void LUMIVOXAudioProcessorEditor::syncWorkflowButtons()
{
    auto text = audioProcessor.apvts.state.getProperty (StateProperty::presetName, "Untitled").toString();
    if (presetLibrary.isEdited())
        text << " *";
    // The text is set only when it differs, avoiding a needless update on every tick.
    if (presetNameButton.getButtonText() != text)
        presetNameButton.setButtonText (text);

    const int current = presetLibrary.currentIndex();
    favouriteButton.setToggleState (current >= 0 && presetLibrary.isFavourite (presetLibrary.presets()[current]),
                                    juce::dontSendNotification);
    undoButton.setEnabled (audioProcessor.undoManager.canUndo());
    redoButton.setEnabled (audioProcessor.undoManager.canRedo());

    const int slot = audioProcessor.getActiveABSlot();
    slotAButton.setToggleState (slot == 0, juce::dontSendNotification);
    slotBButton.setToggleState (slot == 1, juce::dontSendNotification);
    // The lit slot gets its own tint, pink for A and cyan for B; the other slot gets the plain
    // face.
    slotAButton.setColour (juce::TextButton::buttonColourId, juce::Colour (slot == 0 ? Palette::at (Palette::pink, 0x57) : Palette::buttonFace));
    slotBButton.setColour (juce::TextButton::buttonColourId, juce::Colour (slot == 1 ? Palette::at (Palette::cyan, 0x47) : Palette::buttonFace));
}

void LUMIVOXAudioProcessorEditor::syncModulationIndicators()
{
    auto& state = audioProcessor.apvts;
    // A ring shows the depth a source at full swing would reach.
    const auto sums = RouteSums::sum ([&state] (Param::Index i) { return state.getRawParameterValue (Param::id (i))->load(); },
                                      [] (int) { return 1.0f; });
    for (int d = 1; d < Destination::count; ++d)
        if (auto* knob = destinationKnobs[(size_t) d])
        {
            // Several routes on one destination can add up beyond full range. The clamp keeps each
            // ring between -1 and 1, so depths of 0.7 and 0.6 show as 1.
            knob->modulationAmount = juce::jlimit (-1.0f, 1.0f, sums[(size_t) d]);
            knob->repaint();
        }
}

// Index 0 and anything out of range give null instead of reading outside the array.
Knob* LUMIVOXAudioProcessorEditor::knobForDestination (int destination) const noexcept
{
    return destination >= 1 && destination < Destination::count ? destinationKnobs[(size_t) destination] : nullptr;
}

// The full resync after any state change: strip order, card visibility and placement, rings,
// header buttons, and finally a complete relayout through resized.
void LUMIVOXAudioProcessorEditor::syncAllAfterStateChange()
{
    rackOrderStrip.setOrder (rackManager.getInsertedFxOrder());
    syncDynamicRackUi();
    syncModulationIndicators();
    syncWorkflowButtons();
    resized();
}

ModuleCard* LUMIVOXAudioProcessorEditor::cardForFxId (const juce::String& fxId) noexcept
{
    return effectCards.cardForFxId (fxId);
}

void LUMIVOXAudioProcessorEditor::syncDynamicRackUi()
{
    // Only the cards that leave are hidden: one that stays keeps the keyboard focus it has.
    const auto order = rackManager.getInsertedFxOrder();
    // Visible cards are counted, so the empty-rack hint shows only when no card is inserted.
    int shown = 0;
    for (const auto& entry : EffectCatalogue::entries)
        if (auto* card = cardForFxId (entry.id))
        {
            card->setVisible (order.contains (entry.id));
            shown += card->isVisible() ? 1 : 0;
        }
    emptyRackLabel.setVisible (shown == 0);
    // Before the first layout the viewport has no height, so card placement waits for resized.
    if (rackViewport.getHeight() > 0)
        layoutFxRack (rackViewport.getHeight());
}

// Lays out the inserted cards left to right in rack order with 5-pixel gaps. Each card is its
// catalogue width wide and 8 pixels shorter than the rack height, which is taken as at least 136.
// For example, widths 200 and 160 place the cards at x 0 and 205, giving a content width of 365.
void LUMIVOXAudioProcessorEditor::layoutFxRack (int height)
{
    const auto order = rackManager.getInsertedFxOrder();
    for (const auto& entry : EffectCatalogue::entries)
        if (auto* card = cardForFxId (entry.id); card != nullptr && ! order.contains (entry.id))
            card->setVisible (false);

    const int cardHeight = juce::jmax (height, 136) - 8;
    int x = 0;
    bool placed = false;
    for (const auto& id : order)
    {
        auto* card = cardForFxId (id);
        if (card == nullptr)
            continue;
        // The card's id and drop target are set again on each layout, so they always match the
        // current order.
        card->fxId = id;
        card->onDropFx = [this, id] (const juce::String& dragged) { dropFxOnCard (dragged, id); };
        card->setBounds (x, 0, EffectCatalogue::find (id)->card.width, cardHeight);
        card->setVisible (true);
        x += card->getWidth() + 5;
        placed = true;
    }

    // The content is never narrower than the viewport, so the empty hint spans it fully and a
    // short rack does not scroll.
    const int contentWidth = juce::jmax (placed ? x - 5 : 0, rackViewport.getWidth());
    rackContent.setSize (contentWidth, cardHeight);
    emptyRackLabel.setBounds (0, 0, contentWidth, cardHeight);
    emptyRackLabel.setVisible (! placed);

    // Every card, shown or not, has its controls laid out for the new height.
    for (auto* card : effectCards.allCards())
        effectCards.layoutControls (*card, cardHeight);
}

// Dropping one card on another moves it to the target's place. An id missing from the order gives
// -1, and moveFx ignores it.
void LUMIVOXAudioProcessorEditor::dropFxOnCard (const juce::String& dragged, const juce::String& target)
{
    const auto list = rackManager.getInsertedFxOrder();
    moveFx (list.indexOf (dragged), list.indexOf (target));
}

// Out-of-range or equal indexes are ignored. Otherwise it opens a named undo step, moves the
// effect, resyncs, scrolls to the moved card and announces its 1-based place. For example, a move
// from 0 to 2 in a rack of 4 says "moved to place 3 of 4".
void LUMIVOXAudioProcessorEditor::moveFx (int from, int to)
{
    const auto list = rackManager.getInsertedFxOrder();
    if (! juce::isPositiveAndBelow (from, list.size()) || ! juce::isPositiveAndBelow (to, list.size()) || from == to)
        return;
    beginUndoStep (audioProcessor.apvts, "Reorder rack");
    rackManager.moveInsertedFx ((size_t) from, (size_t) to);
    syncAllAfterStateChange();
    // list still holds the order from before the move, so list[from] is the effect that moved.
    if (auto* card = cardForFxId (list[from]))
    {
        rackViewport.showCardOf (*card);
        announce (card->title + " moved to place " + juce::String (to + 1) + " of " + juce::String (list.size()));
    }
}

// Ids that can't be selected are ignored. An id that is not in the rack only resyncs the UI, and a
// failed removal returns before anything changes.
void LUMIVOXAudioProcessorEditor::removeFxFromRack (const juce::String& id)
{
    if (! RackManager::isSelectableFxId (id))
        return;
    const auto before = rackManager.getInsertedFxOrder();
    auto* card = cardForFxId (id);
    // Focus is checked before removal, because hiding the card takes its focus away.
    const bool focusWasThere = card != nullptr && card->hasKeyboardFocus (true);
    if (before.contains (id) && ! rackManager.removeFx (id))
        return;
    rackOrderStrip.setOrder (rackManager.getInsertedFxOrder());
    syncDynamicRackUi();
    resized();
    if (card == nullptr || ! before.contains (id))
        return;

    // The focus goes on to the next card in the rack (the shaper has none), else the one
    // before, else back to "+ FX".
    if (focusWasThere)
    {
        const auto after = rackManager.getInsertedFxOrder();
        ModuleCard* next = nullptr;
        // Searches forward from the removed card's old index in the new order, then backwards. For
        // example, removing B from A, B, C tries C first, then A.
        for (int i = before.indexOf (id); i < after.size() && next == nullptr; ++i)
            next = cardForFxId (after[i]);
        for (int i = juce::jmin (before.indexOf (id), after.size()) - 1; i >= 0 && next == nullptr; --i)
            next = cardForFxId (after[i]);
        if (next != nullptr && next->isShowing())
            next->grabKeyboardFocus();
        else
            addFxButton.grabKeyboardFocus();
    }
    announce (card->title + " removed");
}

// An effect that is already inserted skips insertion but still resyncs, scrolls to its card and is
// announced.
void LUMIVOXAudioProcessorEditor::insertFx (const juce::String& id)
{
    if (! RackManager::isSelectableFxId (id))
        return;
    // One named undo step: the rack list and the power switch together.
    if (! rackManager.getInsertedFxOrder().contains (id) && ! rackManager.insertFx (id))
        return;
    rackOrderStrip.setOrder (rackManager.getInsertedFxOrder());
    syncDynamicRackUi();
    resized();

    if (auto* card = cardForFxId (id); card != nullptr && card->isVisible())
    {
        // Scrolls so the card's left edge sits 8 pixels in from the view's left edge, never
        // scrolling past the start.
        rackViewport.setViewPosition (juce::jmax (card->getX() - 8, 0), 0);
        const auto order = rackManager.getInsertedFxOrder();
        announce (card->title + " inserted at place " + juce::String (order.indexOf (id) + 1) + " of " + juce::String (order.size()));
    }
}

// The browser's callbacks hold a SafePointer, because the asynchronous callout can outlive the
// editor. Once the editor is gone, they report nothing as inserted and insert nothing.
void LUMIVOXAudioProcessorEditor::showAddFxMenu()
{
    juce::Component::SafePointer<LUMIVOXAudioProcessorEditor> safe (this);
    auto browser = std::make_unique<FxBrowser> (
        [safe] (const juce::String& id) { return safe != nullptr && safe->rackManager.getInsertedFxOrder().contains (id); },
        [safe] (const juce::String& id)
        {
            if (safe != nullptr)
                safe->insertFx (id);
        });
    // When the box closes, the overlay tracker is told its panel is gone.
    browser->onClosed = [safe]
    {
        if (safe != nullptr)
            safe->overlays.panelGone();
    };
    // The callout is anchored at the + FX button's bounds inside content.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (browser), addFxButton.getBounds(), &content);
    box.setTitle ("Insert an effect");
    KeyboardAccess::makeReachable (box);
    OverlayFocus::keepsFocus (box);
    overlays.opened (box, &addFxButton, focusRing.keyboardIsInUse());
}

void LUMIVOXAudioProcessorEditor::timerCallback()
{
    focusRing.follow();
    masterCard.showLevels (audioProcessor.inputLevel.load(), audioProcessor.outputLevel.load());
    syncWorkflowButtons();
    syncModulationIndicators();

    // Changes made elsewhere (host automation of a power switch, a state load) show up here.
    if (rackManager.getInsertedFxOrder() != rackOrderStrip.order)
    {
        rackOrderStrip.setOrder (rackManager.getInsertedFxOrder());
        syncDynamicRackUi();
    }
}

// The backdrop is painted with content's transform, so it is drawn in logical coordinates and
// scales with the zoom.
void LUMIVOXAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.addTransform (content.getTransform());
    WindowBackdrop::paint (g, zoom.logicalSize(), decorationsEnabled);
}

void LUMIVOXAudioProcessorEditor::resized()
{
    // The zoom gives the logical size. Content is placed and scaled to it, and then every child is
    // laid out in logical units from EditorLayout.
    const auto logical = zoom.windowResized();
    content.place (logical, zoom.scale());

    const auto l = EditorLayout::compute (logical.x, logical.y);
    logo.setBounds (l.logo);
    subtitleLabel.setBounds (l.subtitle);
    menuButton.setBounds (l.menuButton);
    prevPresetButton.setBounds (l.prevPreset);
    presetNameButton.setBounds (l.presetName);
    favouriteButton.setBounds (l.favourite);
    nextPresetButton.setBounds (l.nextPreset);
    slotAButton.setBounds (l.slotA);
    slotBButton.setBounds (l.slotB);
    copyButton.setBounds (l.copy);
    undoButton.setBounds (l.undo);
    redoButton.setBounds (l.redo);
    randomizeAllButton.setBounds (l.randomizeAll);
    masterCard.setBounds (l.masterCard);
    addFxButton.setBounds (l.addFx);
    modButton.setBounds (l.mod);
    rackOrderStrip.setBounds (l.rackOrderStrip);
    rackViewport.setBounds (l.rackViewport);
    layoutFxRack (l.rackHeight);
    shaperCard.setBounds (l.shaperCard);
    lfoCard.setBounds (l.lfoCard);
    macroCard.setBounds (l.macroCard);

    // The three overlay panels cover the whole content. A visible menu or matrix is raised again
    // after the relayout.
    for (auto* panel : std::initializer_list<juce::Component*> { &presetBrowser, &menuPanel, &modulationPanel })
        panel->setBounds (content.getLocalBounds());
    if (menuPanel.isVisible())
        menuPanel.toFront (false);
    if (modulationPanel.isVisible())
        modulationPanel.toFront (false);
}
