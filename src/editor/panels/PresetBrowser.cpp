/*
 * Presents the preset library: a bank column, a filtered preset list and a name field whose
 * buttons call PresetLibrary and then refresh the view. The hidden bank combo holds the bank
 * filter; folder row r matches combo ID r + 1, and row 0 with ID 1 means all banks. visibleRows
 * maps list rows to library indices and is rebuilt by filter, which most changes end in.
 * showLibrary first rebuilds the bank lists, keeping the shown bank by name. The browser is the
 * preset list's row model, and FolderModel is the bank column's.
 */
#include "editor/panels/PresetBrowser.h"

#include "editor/window/LumivoxLookAndFeel.h"

namespace
{
// typeCombo item IDs. filter indexes its table by ID, where slot 0 stands for "no selection".
enum TypeId
{
    allTypes = 1,
    factoryType,
    userType,
    favouriteType
};

// Width in px of the strip at the preset list's right edge where a click toggles the star; the
// star is drawn 24 px in, at the strip's middle.
constexpr int starArea = 48;

juce::Font font (float height, bool bold) { return LumivoxLookAndFeel::uiFont (height, bold); }

// Ten points alternate between radius 9 and 4 at 36-degree steps, starting straight up at (cx, cy
// - 9). A favourite gets a pink fill, anything else a thin outline.
void drawStar (juce::Graphics& g, float cx, float cy, bool filled)
{
    juce::Path star;
    for (int i = 0; i < 10; ++i)
    {
        const float radius = i % 2 == 0 ? 9.0f : 4.0f;
        const float angle = juce::MathConstants<float>::pi * (float) i / 5.0f;
        const juce::Point<float> p (cx + radius * std::sin (angle), cy - radius * std::cos (angle));
        if (i == 0)
            star.startNewSubPath (p);
        else
            star.lineTo (p);
    }
    star.closeSubPath();
    if (filled)
    {
        g.setColour (juce::Colour (Palette::pink));
        g.fillPath (star);
    }
    else
    {
        g.setColour (juce::Colour (Palette::placeholder));
        g.strokePath (star, juce::PathStrokeType (1.2f));
    }
}
} // namespace

PresetBrowser::PresetBrowser (PresetLibrary& presetLibrary) : library (presetLibrary)
{
    titleLabel.setText ("PRESET LIBRARY", juce::dontSendNotification);
    titleLabel.setFont (font (20.0f, true));
    searchEditor.setTextToShowWhenEmpty ("Search name, category or bank", juce::Colour (Palette::placeholder));
    nameEditor.setTextToShowWhenEmpty ("Preset or new bank name", juce::Colour (Palette::placeholder));
    searchEditor.setTitle ("Search presets");
    nameEditor.setTitle ("Preset name");

    typeCombo.addItem ("All presets", allTypes);
    typeCombo.addItem ("Factory", factoryType);
    typeCombo.addItem ("User", userType);
    typeCombo.addItem ("Favourites", favouriteType);
    typeCombo.setSelectedId (allTypes, juce::dontSendNotification);
    typeCombo.setTitle ("Preset type");
    bankCombo.setTitle ("Preset bank");
    presetList.setTitle ("Presets");
    folderList.setTitle ("Banks");

    presetList.setRowHeight (44);
    folderList.setRowHeight (38);
    presetList.setColour (juce::ListBox::backgroundColourId, juce::Colour (Palette::listFill));
    folderList.setColour (juce::ListBox::backgroundColourId, juce::Colour (Palette::folderListFill));

    for (auto* c : std::initializer_list<juce::Component*> {
             &titleLabel, &closeButton, &typeCombo, &searchEditor, &countLabel, &folderList, &presetList, &nameEditor,
             &saveButton, &saveAsButton, &renameButton, &deleteButton, &newBankButton, &statusLabel })
        addAndMakeVisible (c);
    // The bank combo drives the filter and the bank column; the column stands in for it on screen.
    addChildComponent (bankCombo);

    closeButton.onClick = [this] { if (onClose != nullptr) onClose(); };
    // The text fields take Escape for themselves; here it closes the panel, as everywhere in it.
    for (auto* field : { &searchEditor, &nameEditor })
        field->onEscapeKey = [this] { if (onClose != nullptr) onClose(); };
    searchEditor.onTextChange = [this] { filter(); };
    typeCombo.onChange = [this]
    {
        // A new type resets the bank filter to all banks, and selecting folder row 0 keeps the
        // column in step.
        bankCombo.setSelectedId (1, juce::dontSendNotification);
        folderList.selectRow (0);
        filter();
    };
    bankCombo.onChange = [this]
    {
        // Combo ID minus 1 is the matching folder row.
        folderList.selectRow (bankCombo.getSelectedId() - 1);
        filter();
    };
    saveButton.onClick = [this] { store (true); };
    saveAsButton.onClick = [this] { store (false); };
    renameButton.onClick = [this] { renameCurrent(); };
    deleteButton.onClick = [this] { deleteCurrent(); };
    newBankButton.onClick = [this] { createBank(); };

    // Runs last so the lists fill only after each callback is wired.
    refresh();
}

PresetBrowser::~PresetBrowser()
{
    // Detaches both list boxes from their models before the members those models read are
    // destroyed.
    presetList.setModel (nullptr);
    folderList.setModel (nullptr);
}

void PresetBrowser::showStatus (const juce::String& message)
{
    statusLabel.setText (message, juce::dontSendNotification);
}

void PresetBrowser::showOutcome (const juce::Result& result, const juce::String& success)
{
    showStatus (result.wasOk() ? success : result.getErrorMessage());
}

void PresetBrowser::refresh()
{
    library.refresh();
    showLibrary();
}

void PresetBrowser::showLibrary()
{
    // Remembers the bank by its text, because the IDs are reassigned below.
    const auto shownBank = bankCombo.getText();
    bankCombo.clear (juce::dontSendNotification);
    bankCombo.addItem ("All banks", 1);

    const auto banks = library.banks();
    for (int i = 0; i < banks.size(); ++i)
        bankCombo.addItem (banks[i], i + 2);

    folderNames = banks;
    folderNames.insert (0, "All folders");
    folderList.updateContent();

    const int shownIndex = banks.indexOf (shownBank);
    // A bank that no longer exists falls back to all banks (ID 1).
    bankCombo.setSelectedId (shownIndex >= 0 ? shownIndex + 2 : 1, juce::dontSendNotification);
    folderList.selectRow (bankCombo.getSelectedId() - 1);
    filter();
}

void PresetBrowser::filter()
{
    // Indexed by type ID; slot 0 also shows all presets.
    constexpr PresetLibrary::Shown shownByType[] = { PresetLibrary::Shown::all, PresetLibrary::Shown::all, PresetLibrary::Shown::factory,
                                                     PresetLibrary::Shown::user, PresetLibrary::Shown::favourites };
    // Clamps the ID into the table; 0 means nothing is selected.
    const int type = juce::jlimit (0, 4, typeCombo.getSelectedId());
    // A bank name goes in only for a real bank (ID 2 or more); an empty string means every bank.
    visibleRows = library.filter (shownByType[type], bankCombo.getSelectedId() >= 2 ? bankCombo.getText() : juce::String(),
                                  searchEditor.getText());

    presetList.updateContent();
    const int current = library.currentIndex();
    // indexOf returns -1 when the current preset is filtered out or none is loaded, and then no
    // row stays selected.
    const int currentRow = visibleRows.indexOf (current);
    if (currentRow >= 0)
        presetList.selectRow (currentRow, false, true); // scrolls the current preset into view
    else
        presetList.deselectAllRows();

    countLabel.setText (juce::String (visibleRows.size()) + " presets", juce::dontSendNotification);
    folderList.repaint();

    // Save, rename and delete act on the current preset, so they are enabled only while a user
    // preset is loaded; -1 means none is.
    const bool userCurrent = current >= 0 && ! library.presets().getReference (current).isFactory;
    saveButton.setEnabled (userCurrent);
    renameButton.setEnabled (userCurrent);
    deleteButton.setEnabled (userCurrent);
}

void PresetBrowser::toggleFavourite (const PresetInfo& info)
{
    library.toggleFavourite (info);
    filter();
}

void PresetBrowser::load (int index)
{
    // On failure only the error is shown, and the name field and list stay as they were.
    if (const auto result = library.load (index); result.failed())
    {
        showStatus (result.getErrorMessage());
        return;
    }
    const auto& info = library.presets().getReference (index);
    nameEditor.setText (info.name, juce::dontSendNotification);
    if (onPresetLoaded != nullptr)
        onPresetLoaded();
    showStatus (info.description);
    // Re-filters so the highlight moves to the newly loaded preset.
    filter();
}

void PresetBrowser::store (bool overwrite)
{
    // Save passes true to overwrite and Save As passes false. The preset goes into the shown bank,
    // or no bank is named when all banks are shown.
    const auto result = library.save (nameEditor.getText(), bankCombo.getSelectedId() >= 2 ? bankCombo.getText() : juce::String(), overwrite);
    if (result.wasOk())
        showLibrary();
    // The status line shows either the library's error text or the success message.
    showOutcome (result, "Preset saved.");
}

void PresetBrowser::renameCurrent()
{
    const auto result = library.renameCurrent (nameEditor.getText());
    if (result.wasOk())
        showLibrary();
    else
        showStatus (result.getErrorMessage());
}

void PresetBrowser::deleteCurrent()
{
    // Nothing changes or is shown when the library reports no deletion.
    if (! library.deleteCurrent())
        return;
    showLibrary();
    showStatus ("Preset moved to Trash.");
}

void PresetBrowser::createBank()
{
    // The lists are rebuilt even when creation fails. The new bank is then selected by matching
    // its legalised name against the combo texts, with a synchronous notification so onChange
    // moves the folder row and filters. No match leaves the selection as it is.
    const auto result = library.createBank (nameEditor.getText());
    showOutcome (result, "Saved.");
    showLibrary();
    const auto name = PresetLibrary::legalName (nameEditor.getText());
    for (int i = 0; i < bankCombo.getNumItems(); ++i)
        if (bankCombo.getItemText (i) == name)
            bankCombo.setSelectedItemIndex (i, juce::sendNotificationSync);
}

void PresetBrowser::step (int delta)
{
    // An empty list has nothing to step through.
    const int count = visibleRows.size();
    if (count == 0)
        return;
    const int position = visibleRows.indexOf (library.currentIndex());
    if (position >= 0)
        load (visibleRows[((count + delta + position) % count + count) % count]);
    else
        load (visibleRows[delta < 0 ? count - 1 : 0]);
}

int PresetBrowser::getNumRows()
{
    return visibleRows.size();
}

void PresetBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // Rows outside visibleRows paint nothing.
    if (! juce::isPositiveAndBelow (row, visibleRows.size()))
        return;
    const int index = visibleRows[row];
    const auto& info = library.presets().getReference (index);

    // The loaded preset stays highlighted even when another row is selected.
    if (selected || index == library.currentIndex())
        g.fillAll (juce::Colour (Palette::at (Palette::violet, 0x33)));

    g.setColour (juce::Colours::white);
    g.setFont (font (13.0f, true));
    // Name and category leave 64 px at the right for the star.
    g.drawText (info.name, 14, 3, juce::jmax (width - 64, 0), 21, juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x80)));
    g.setFont (font (10.0f, false));
    g.drawText (info.category, 14, 24, juce::jmax (width - 64, 0), juce::jmax (height - 25, 0),
                juce::Justification::centredLeft, true);

    drawStar (g, (float) width - 24.0f, (float) height / 2.0f, library.isFavourite (info));
}

void PresetBrowser::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (! juce::isPositiveAndBelow (row, visibleRows.size()))
        return;
    const int index = visibleRows[row];
    // A click inside the star strip toggles the favourite instead of loading the preset.
    if (e.x > presetList.getWidth() - starArea)
        toggleFavourite (library.presets()[index]);
    else
        load (index);
}

void PresetBrowser::returnKeyPressed (int row)
{
    if (juce::isPositiveAndBelow (row, visibleRows.size()))
        load (visibleRows[row]);
}

juce::String PresetBrowser::getNameForRow (int row)
{
    // Builds the row text read out for the list, e.g. "Name, Category, favourite, loaded".
    if (! juce::isPositiveAndBelow (row, visibleRows.size()))
        return {};
    const auto& info = library.presets().getReference (visibleRows[row]);
    auto name = info.name + ", " + info.category;
    if (library.isFavourite (info))
        name << ", favourite";
    if (visibleRows[row] == library.currentIndex())
        name << ", loaded";
    return name;
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    // Ctrl+D in the list is the selected preset's star; elsewhere the editor's shortcut.
    const int row = presetList.getSelectedRow();
    // Only Cmd/Ctrl+D with focus in the list and a valid selected row is handled; returning false
    // leaves other keys to the editor.
    if (key != juce::KeyPress ('d', juce::ModifierKeys::commandModifier, 0) || ! presetList.hasKeyboardFocus (true)
        || ! juce::isPositiveAndBelow (row, visibleRows.size()))
        return false;
    toggleFavourite (library.presets()[visibleRows[row]]);
    // Repaints the row so its star updates along with the refilter.
    presetList.repaintRow (row);
    return true;
}

int PresetBrowser::FolderModel::getNumRows()
{
    return browser.folderNames.size();
}

juce::String PresetBrowser::FolderModel::getNameForRow (int row)
{
    // An out-of-range row yields an empty string from the StringArray.
    return browser.folderNames[row];
}

void PresetBrowser::FolderModel::selectedRowsChanged (int row)
{
    // Sets the combo without notifying, because filter is called directly below.
    if (! juce::isPositiveAndBelow (row, browser.folderNames.size()))
        return;
    browser.bankCombo.setSelectedId (row + 1, juce::dontSendNotification);
    // Choosing a bank also switches the type to Factory or User by the name's prefix, unless
    // favourites are shown or the row is all folders.
    if (row != 0 && browser.typeCombo.getSelectedId() != favouriteType)
        browser.typeCombo.setSelectedId (browser.folderNames[row].startsWith (PresetLibrary::factoryBankPrefix) ? factoryType : userType,
                                         juce::dontSendNotification);
    browser.filter();
}

void PresetBrowser::FolderModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (row, browser.folderNames.size()))
        return;
    if (selected)
        g.fillAll (juce::Colour (Palette::at (Palette::violet, 0x47)));
    g.setColour (juce::Colour (selected ? Palette::pink : Palette::at (Palette::white, 0xCC)));

    juce::Path folder;
    folder.startNewSubPath (10.0f, 13.0f);
    for (const auto& p : { juce::Point<float> (16, 13), { 19, 16 }, { 28, 16 }, { 28, 26 }, { 10, 26 } })
        folder.lineTo (p);
    folder.closeSubPath();
    g.strokePath (folder, juce::PathStrokeType (1.2f));

    auto name = browser.folderNames[row];
    // Factory banks are shown without their prefix.
    if (name.startsWith (PresetLibrary::factoryBankPrefix))
        name = name.fromFirstOccurrenceOf (PresetLibrary::factoryBankPrefix, false, false);
    g.setFont (font (11.0f, true));
    g.drawText (name, 36, 0, juce::jmax (width - 72, 0), height, juce::Justification::centredLeft, true);

    // Row 0 counts every preset. A bank row counts presets whose category equals the bank name,
    // across the whole library regardless of the current filter.
    int count = 0;
    if (row == 0)
        count = browser.library.presets().size();
    else
        for (const auto& p : browser.library.presets())
            count += p.category == browser.folderNames[row] ? 1 : 0;
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x73)));
    g.drawText (juce::String (count), width - 34, 0, 28, height, juce::Justification::centredRight, false);
}

void PresetBrowser::paint (juce::Graphics& g)
{
    LumivoxLookAndFeel::drawPanel (g, getLocalBounds());
}

void PresetBrowser::resized()
{
    // Lays out from 28 px margins: a 36 px title row and a 32 px filter row on top. At the bottom,
    // 98 px hold the name field, buttons and status (28, 28 and 26, with two 8 px gaps). Between
    // them sit the 180 px bank column and the preset list.
    auto area = getLocalBounds().reduced (28);
    // Clamps the size so a panel under 56 px across doesn't produce negative sizes.
    area.setSize (juce::jmax (area.getWidth(), 0), juce::jmax (area.getHeight(), 0));

    auto top = area.removeFromTop (36);
    closeButton.setBounds (top.removeFromRight (80));
    titleLabel.setBounds (top);
    area.removeFromTop (16);

    auto second = area.removeFromTop (32);
    typeCombo.setBounds (second.removeFromLeft (135));
    second.removeFromLeft (8);
    countLabel.setBounds (second.removeFromRight (90));
    second.removeFromRight (8);
    searchEditor.setBounds (second);

    auto bottom = area.removeFromBottom (98);
    nameEditor.setBounds (bottom.removeFromTop (28));
    bottom.removeFromTop (8);
    auto buttons = bottom.removeFromTop (28);
    // Five buttons, each 100 px wide with 8 px gaps, 540 px in all whatever the width.
    for (auto* b : { &saveButton, &saveAsButton, &renameButton, &deleteButton, &newBankButton })
    {
        b->setBounds (buttons.removeFromLeft (100));
        buttons.removeFromLeft (8);
    }
    bottom.removeFromTop (8);
    statusLabel.setBounds (bottom.removeFromBottom (26));

    area.removeFromTop (12);
    area.removeFromBottom (12);
    folderList.setBounds (area.removeFromLeft (180));
    area.removeFromLeft (12);
    presetList.setBounds (area);
}
