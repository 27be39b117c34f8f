/*
 * Shows a menu panel with a column of page buttons and window-size buttons on the left, and the
 * chosen page's title and text on the right. The Banks page also shows bank buttons, and Settings
 * shows zoom buttons and a decorations toggle. Each choice is passed out through the panel's
 * callbacks, except revealing the preset folder, which is done here. select sets which controls
 * are visible and then lays out again, because resized depends on the page. showZoom lets the
 * owner mark the zoom in effect.
 */
#include "editor/panels/LumivoxMenuPanel.h"

#include "editor/window/LumivoxLookAndFeel.h"
#include "editor/window/UiZoom.h"
#include "engine/state/StateProperties.h"
#include "presets/UserPresetFolders.h"

#include <ProductVersion.h>

namespace
{
// Both tables are indexed by the page constants and must have numPages entries in page order.
const char* const pageNames[LumivoxMenuPanel::numPages] = { "BANKS", "SETTINGS / UI", "ABOUT", "HELP / MANUAL" };

const char* const pageTexts[LumivoxMenuPanel::numPages] = {
    "Factory sounds are read-only. Use Save As in the preset library to create your own version.\n\n"
    "Create banks with New Bank, then select a bank before saving. Existing presets in the previous LUMIVOX "
    "folder remain available.",
    "Window sizes are always available on the left and are remembered with the project.\n\n"
    "UI zoom scales the whole window (Ctrl+plus, Ctrl+minus, Ctrl+0). AUTO follows the host or the "
    "display.\n\n"
    "Glow / decorations controls the background accents. All audio controls remain visible at every size.\n\n"
    "Drive quality is stored per sound: ECO 1X, HQ 2X or ULTRA 4X. Higher quality uses more CPU.",
    nullptr, // composed when shown
    "QUICK START\nAdd an effect with + FX. Drag its header to another card to change processing order. Scroll "
    "horizontally through the rack. The power switch bypasses an effect; Remove preserves its settings.\n\n"
    "Click the preset name to search sounds and manage user banks. An asterisk marks edits. A/B compares "
    "complete sounds; COPY duplicates the current slot.\n\n"
    "MOD assigns sources to destinations with bipolar depth. Bypass keeps an assignment; CLR removes it.\n\n"
    "Shaper: drag points vertically, hold Shift to snap, double-click for full level. Pitch and HalfTime use "
    "creative time-domain processing.\n\n"
    "Standalone input is muted initially to prevent feedback; configure audio through Options.",
};

// Preset window sizes in pixels, width then height. Each becomes a button that passes its pair to
// onWindowSizeChosen.
constexpr std::pair<int, int> windowSizes[] = { { 800, 520 }, { 920, 580 }, { 1080, 680 }, { 1220, 760 }, { 1400, 880 } };

void styleLabel (juce::Label& label, const juce::String& text, float height, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (LumivoxLookAndFeel::uiFont (height, true));
    label.setColour (juce::Label::textColourId, colour);
}
} // namespace

juce::String LumivoxMenuPanel::aboutText()
{
    // The formats line names every format this build ships, LV2 included.
    return juce::String ("LUMIVOX ") + LUMIVOX_VERSION_STRING
           + "\nCreative Multi-FX\n\nFormats: VST3 / LV2 / Standalone\n\nWebsite: not configured\nSupport: not configured\n"
           + juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 2026 the LUMIVOX authors"))
           + "\n\nBuilt with JUCE " + juce::String (JUCE_MAJOR_VERSION) + "." + juce::String (JUCE_MINOR_VERSION) + "."
           + juce::String (JUCE_BUILDNUMBER) + ".";
}

LumivoxMenuPanel::LumivoxMenuPanel (juce::AudioProcessorValueTreeState& s) : state (s)
{
    styleLabel (titleLabel, "LUMIVOX", 20.0f, juce::Colours::white);
    styleLabel (pageTitleLabel, {}, 16.0f, juce::Colour (Palette::cyan));
    styleLabel (windowSizeLabel, "WINDOW SIZE", 11.0f, juce::Colour (Palette::at (Palette::white, 0xD1)));
    styleLabel (zoomLabel, "UI ZOOM", 11.0f, juce::Colour (Palette::at (Palette::white, 0xD1)));
    for (auto* l : { &titleLabel, &pageTitleLabel, &windowSizeLabel, &zoomLabel })
        addAndMakeVisible (l);

    // Read-only, multi-line, word-wrapped text with no caret and transparent colours, so it reads
    // as part of the panel rather than as an input field.
    pageText.setMultiLine (true, true);
    pageText.setReadOnly (true);
    pageText.setCaretVisible (false);
    pageText.setFont (LumivoxLookAndFeel::uiFont (13.0f, false));
    pageText.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    pageText.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    pageText.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    pageText.setColour (juce::TextEditor::textColourId, juce::Colour (Palette::at (Palette::white, 0xBF)));
    addAndMakeVisible (pageText);

    closeButton.onClick = [this] { if (onClose != nullptr) onClose(); };
    // The page's text takes Escape for itself; here it closes the panel, as everywhere in it.
    pageText.onEscapeKey = [this] { if (onClose != nullptr) onClose(); };
    pageText.setTitle ("Page text");
    browseBanksButton.onClick = [this] { if (onBrowseBanks != nullptr) onBrowseBanks(); };
    // Revealing the folder needs no callback. It opens the top user preset folder directly.
    openPresetFolderButton.onClick = [] { UserPresetFolders::top().revealToUser(); };
    decorationsToggle.onClick = [this]
    {
        if (onDecorationsChanged != nullptr)
            onDecorationsChanged (decorationsToggle.getToggleState());
    };
    for (auto* b : std::initializer_list<juce::Button*> { &closeButton, &browseBanksButton, &openPresetFolderButton,
                                                          &decorationsToggle })
        addAndMakeVisible (b);

    for (int i = 0; i < numPages; ++i)
    {
        auto button = std::make_unique<juce::TextButton> (pageNames[i]);
        // The page shown glows like the editor's active A/B slot.
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (Palette::buttonFace));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::at (Palette::pink, 0x57)));
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        button->onClick = [this, i] { select (i); };
        addAndMakeVisible (*button);
        pageButtons.push_back (std::move (button));
    }
    for (const auto& [w, h] : windowSizes)
    {
        auto button = std::make_unique<juce::TextButton> (juce::String (w) + " x " + juce::String (h));
        // Copies w and h into the lambda, because structured bindings cannot be captured directly.
        button->onClick = [this, w = w, h = h] { if (onWindowSizeChosen != nullptr) onWindowSizeChosen (w, h); };
        addAndMakeVisible (*button);
        windowSizeButtons.push_back (std::move (button));
    }

    const auto addZoomButton = [this] (const juce::String& text, std::function<void()> action)
    {
        auto button = std::make_unique<juce::TextButton> (text);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::at (Palette::pink, 0x57)));
        button->onClick = std::move (action);
        addAndMakeVisible (*button);
        zoomButtons.push_back (std::move (button));
    };
    // One button per zoom setting, in order, with AUTO added last. showZoom depends on AUTO
    // sitting at index size(UiZoom::settings).
    for (const int percent : UiZoom::settings)
        addZoomButton (juce::String (percent) + " %", [this, percent] { if (onZoomChosen != nullptr) onZoomChosen (percent); });
    addZoomButton ("AUTO", [this] { if (onAutomaticZoomChosen != nullptr) onAutomaticZoomChosen(); });

    // Reads the stored setting, true when unset, without notification, so opening the panel does
    // not call onDecorationsChanged.
    decorationsToggle.setToggleState ((bool) state.state.getProperty (StateProperty::uiDecorations, true),
                                      juce::dontSendNotification);
    // The panel opens on the Settings page.
    select (settingsPage);
}

void LumivoxMenuPanel::select (int newPage)
{
    // Clamps the page, so an out-of-range request shows the first or last page.
    page = juce::jlimit (0, numPages - 1, newPage);
    // The page title is the text of the page's button.
    pageTitleLabel.setText (pageButtons[(size_t) page]->getButtonText(), juce::dontSendNotification);
    pageText.setText (page == aboutPage ? aboutText() : juce::String (pageTexts[page]), false);
    browseBanksButton.setVisible (page == banksPage);
    openPresetFolderButton.setVisible (page == banksPage);
    decorationsToggle.setVisible (page == settingsPage);
    zoomLabel.setVisible (page == settingsPage);
    for (auto& b : zoomButtons)
        b->setVisible (page == settingsPage);
    for (int i = 0; i < numPages; ++i)
        pageButtons[(size_t) i]->setToggleState (i == page, juce::dontSendNotification);
    // Lays out at once, because the zoom row takes space only on the Settings page.
    resized();
}

void LumivoxMenuPanel::showZoom (int percent, bool automatic)
{
    for (size_t i = 0; i < zoomButtons.size(); ++i)
    {
        const bool isAuto = i == std::size (UiZoom::settings);
        // Lights exactly one button: AUTO when automatic, otherwise the fixed setting equal to
        // percent. A percent with no matching setting lights none.
        const bool on = automatic ? isAuto : (! isAuto && UiZoom::settings[i] == percent);
        zoomButtons[i]->setToggleState (on, juce::dontSendNotification);
    }
    // AUTO names the zoom it chose.
    zoomButtons.back()->setButtonText (automatic ? "AUTO " + juce::String (percent) + " %" : juce::String ("AUTO"));
}

void LumivoxMenuPanel::paint (juce::Graphics& g)
{
    LumivoxLookAndFeel::drawPanel (g, getLocalBounds());
}

void LumivoxMenuPanel::resized()
{
    auto area = getLocalBounds().reduced (28);

    auto top = area.removeFromTop (36);
    // Every slice is capped at what is left, so a small panel shrinks its controls to nothing
    // instead of failing.
    closeButton.setBounds (top.removeFromRight (juce::jmin (80, top.getWidth())));
    titleLabel.setBounds (top);
    area.removeFromTop (juce::jmin (16, area.getHeight()));

    auto column = area.removeFromLeft (juce::jmin (170, area.getWidth()));
    for (auto& b : pageButtons)
    {
        b->setBounds (column.removeFromTop (juce::jmin (28, column.getHeight())));
        column.removeFromTop (juce::jmin (5, column.getHeight()));
    }
    column.removeFromTop (juce::jmin (8, column.getHeight()));
    windowSizeLabel.setBounds (column.removeFromTop (juce::jmin (24, column.getHeight())));
    for (auto& b : windowSizeButtons)
    {
        b->setBounds (column.removeFromTop (juce::jmin (28, column.getHeight())));
        column.removeFromTop (juce::jmin (4, column.getHeight()));
    }

    area.removeFromLeft (juce::jmin (24, area.getWidth()));
    pageTitleLabel.setBounds (area.removeFromTop (juce::jmin (32, area.getHeight())));
    area.removeFromTop (juce::jmin (8, area.getHeight()));
    // The bottom row is reserved on every page. It holds the bank buttons on Banks and the
    // decorations toggle on Settings.
    const auto bottomRow = area.removeFromBottom (juce::jmin (40, area.getHeight()));
    auto bottom = bottomRow;
    area.removeFromBottom (juce::jmin (16, area.getHeight()));
    if (page == settingsPage)
    {
        // The zoom row sits above the decorations toggle.
        auto zoomRow = area.removeFromBottom (juce::jmin (28, area.getHeight()));
        area.removeFromBottom (juce::jmin (12, area.getHeight()));
        zoomLabel.setBounds (zoomRow.removeFromLeft (juce::jmin (72, zoomRow.getWidth())));
        const int gap = 4, n = (int) zoomButtons.size();
        // Splits the row evenly among the zoom buttons. n is at least one, because AUTO is always
        // added.
        const int each = juce::jmax (0, (zoomRow.getWidth() - gap * (n - 1)) / n);
        for (auto& b : zoomButtons)
        {
            b->setBounds (zoomRow.removeFromLeft (juce::jmin (each, zoomRow.getWidth())));
            zoomRow.removeFromLeft (juce::jmin (gap, zoomRow.getWidth()));
        }
    }
    // The page text takes whatever space is left between the title and the bottom rows.
    pageText.setBounds (area);

    browseBanksButton.setBounds (bottom.removeFromLeft (juce::jmin (160, bottom.getWidth())));
    bottom.removeFromLeft (juce::jmin (8, bottom.getWidth()));
    openPresetFolderButton.setBounds (bottom.removeFromLeft (juce::jmin (175, bottom.getWidth())));
    // The toggle covers the whole bottom row, the same space as the bank buttons. select never
    // shows both on the same page.
    decorationsToggle.setBounds (bottomRow);
}
