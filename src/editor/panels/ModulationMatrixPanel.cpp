/*
 * Builds the modulation overlay: four columns of source controls, two sliders each, and eight
 * route rows, each control bound to a parameter through an attachment kept in the vectors. Source
 * slider i belongs to column i / 2, and both the caption table and the header table are read in
 * that pairing here and in resized. Route edits reach parameters through the attachments, while
 * the clear and remove buttons write parameters directly inside an undo step. paint draws the
 * backdrop and fixed column headings. resized splits the available width and height between
 * header, source block and routes, capping each size by what is left so none goes negative.
 */
#include "editor/panels/ModulationMatrixPanel.h"

#include "editor/window/LumivoxLookAndFeel.h"
#include "engine/parameters/ParameterTable.h"
#include "engine/state/UndoFlush.h"

namespace
{
// Caption shown beside a source slider, and the id of the parameter that slider is attached to.
struct SourceControl
{
    const char* caption;
    const char* parameterId;
};

// Indexed by slider: entries 2k and 2k+1 are the two controls of source column k, so entry 5 is
// the envelope's release.
const SourceControl sourceControls[8] = {
    { "RATE", "lfoRate" },       { "DEPTH", "lfoDepth" },    { "RATE", "lfo2Rate" },       { "DEPTH", "lfo2Depth" },
    { "ATTACK", "envAttack" },   { "RELEASE", "envRelease" }, { "RATE", "sampleHoldRate" }, { "SMOOTH", "sampleHoldSmooth" },
};

// One entry per source column: heading text and its colour. Slider titles reuse the text, so
// slider 5 is titled "ENVELOPE RELEASE".
const std::pair<const char*, juce::uint32> sourceHeaderRows[4] = {
    { "LFO 1", Palette::pink }, { "LFO 2", Palette::cyan },
    { "ENVELOPE", Palette::pink }, { "SAMPLE & HOLD", Palette::cyan } };

void styleLabel (juce::Label& label, const juce::String& text, float height, juce::uint32 colour,
                 juce::Justification justification = juce::Justification::centredLeft)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (LumivoxLookAndFeel::uiFont (height, true));
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    label.setJustificationType (justification);
    // Lets long text squeeze to 68% of its width before the label truncates it.
    label.setMinimumHorizontalScale (0.68f);
}

void styleSlider (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    // Read-only text box, 62 by 20, on the right of the track.
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, true, 62, 20);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (Palette::at (Palette::pink, 0xAD)));
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (Palette::at (Palette::white, 0x12)));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (Palette::at (Palette::white, 0xE6)));
}

// Copies the first count names; count must not exceed the array's length, since nothing here
// checks it.
juce::StringArray itemsOf (const char* const* names, int count)
{
    juce::StringArray items;
    for (int i = 0; i < count; ++i)
        items.add (names[i]);
    return items;
}
} // namespace

ModulationMatrixPanel::ModulationMatrixPanel (juce::AudioProcessorValueTreeState& s) : state (s)
{
    using APVTS = juce::AudioProcessorValueTreeState;

    styleLabel (titleLabel, "MODULATION MATRIX", 18.0f, Palette::white);
    styleLabel (subtitleLabel, "8 ROUTES  /  LFO 1 + LFO 2 + ENVELOPE + S&H + SHAPER + MACROS", 9.5f, Palette::at (Palette::white, 0x7A));
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (subtitleLabel);

    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Palette::at (Palette::pink, 0x38)));
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    closeButton.onClick = [this] { if (onClose != nullptr) onClose(); };
    clearButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Palette::buttonQuiet));
    clearButton.setColour (juce::TextButton::textColourOffId, juce::Colour (Palette::at (Palette::white, 0xD1)));
    clearButton.onClick = [this] { clearAllRoutes(); };
    addAndMakeVisible (closeButton);
    addAndMakeVisible (clearButton);

    for (size_t k = 0; k < sourceHeaders.size(); ++k)
    {
        styleLabel (sourceHeaders[k], sourceHeaderRows[k].first, 10.5f, sourceHeaderRows[k].second);
        addAndMakeVisible (sourceHeaders[k]);
    }
    for (size_t i = 0; i < sourceSliders.size(); ++i)
    {
        styleLabel (sourceCaptions[i], sourceControls[i].caption, 8.5f, Palette::at (Palette::white, 0x8C));
        addAndMakeVisible (sourceCaptions[i]);
        styleSlider (sourceSliders[i]);
        sourceSliders[i].setTitle (sourceHeaderRows[i / 2].first + juce::String (" ") + sourceControls[i].caption);
        addAndMakeVisible (sourceSliders[i]);
        // The source sliders take the first eight slider attachments, and the route depth
        // attachments follow them in the same vector.
        sliderAttachments.push_back (std::make_unique<APVTS::SliderAttachment> (state, sourceControls[i].parameterId,
                                                                                sourceSliders[i]));
    }

    // Both lists are shared by all eight routes.
    const auto sources = itemsOf (Param::sourceNames, Param::numSources);
    const auto destinations = itemsOf (Param::destinationNames, Param::numDestinations);
    for (int r = 0; r < Param::numRoutes; ++r)
    {
        auto& route = routes[(size_t) r];
        const juce::String name = "Route " + juce::String (r + 1);

        route.enableButton.setTooltip ("Enable or bypass this route without losing its assignment");
        route.enableButton.setTitle (name + " enable");
        route.removeButton.setTooltip ("Remove this route");
        route.removeButton.setTitle (name + " remove");
        // r is captured by value, so each CLR button resets its own route.
        route.removeButton.onClick = [this, r] { removeRoute (r); };
        styleLabel (route.numberLabel, juce::String (r + 1), 10.5f, Palette::at (Palette::pink, 0xDB), juce::Justification::centred);

        // Item IDs start at 1 because a JUCE ComboBox reserves ID 0 for "no selection".
        route.sourceBox.addItemList (sources, 1);
        route.destinationBox.addItemList (destinations, 1);
        route.sourceBox.setTitle (name + " source");
        route.destinationBox.setTitle (name + " destination");
        for (auto* box : { &route.sourceBox, &route.destinationBox })
        {
            box->setJustificationType (juce::Justification::centred);
            // Source, destination and depth changes are all reported through onRoutesChanged,
            // which may be unset.
            box->onChange = [this] { if (onRoutesChanged != nullptr) onRoutesChanged(); };
        }

        styleSlider (route.depthSlider);
        route.depthSlider.setTooltip ("Bipolar modulation depth: negative values invert the source");
        route.depthSlider.setTitle (name + " depth");
        route.depthSlider.onValueChange = [this] { if (onRoutesChanged != nullptr) onRoutesChanged(); };

        for (auto* c : std::initializer_list<juce::Component*> { &route.enableButton, &route.removeButton,
                                                                 &route.numberLabel, &route.sourceBox,
                                                                 &route.destinationBox, &route.depthSlider })
            addAndMakeVisible (c);

        // The Param tables are indexed by route, so route r's four controls bind to the r-th entry
        // of each table.
        buttonAttachments.push_back (std::make_unique<APVTS::ButtonAttachment> (state, Param::modEnabled[r], route.enableButton));
        comboAttachments.push_back (std::make_unique<APVTS::ComboBoxAttachment> (state, Param::modSources[r], route.sourceBox));
        comboAttachments.push_back (
            std::make_unique<APVTS::ComboBoxAttachment> (state, Param::modDestinations[r], route.destinationBox));
        sliderAttachments.push_back (std::make_unique<APVTS::SliderAttachment> (state, Param::modDepths[r], route.depthSlider));
        // After the attachment, which installs the parameter's own texts.
        route.depthSlider.textFromValueFunction = [] (double v) { return juce::String (v, 1) + "%"; };
        // Parsing keeps only digits, minus and point, so "-42.5 %" becomes -42.5. The display side
        // writes one decimal, so -42.5 shows as "-42.5%".
        route.depthSlider.valueFromTextFunction = [] (const juce::String& t) { return t.retainCharacters ("-0123456789.").getDoubleValue(); };
        // Redraws the text box now, because the formatter changed after the attachment had already
        // written the text.
        route.depthSlider.updateText();
    }
    setOpaque (false);
}

// Defined here. Members are destroyed in reverse declaration order, so the attachments go before
// the sliders, boxes and buttons they are bound to.
ModulationMatrixPanel::~ModulationMatrixPanel() = default;

// Sets the route's source, destination and depth to plain value 0 and leaves the enable switch
// alone. Each change sits inside its own gesture so the host sees a complete edit, and any id the
// state doesn't know is skipped.
void ModulationMatrixPanel::resetRoute (int r)
{
    for (const auto* id : { Param::modSources[r], Param::modDestinations[r], Param::modDepths[r] })
        if (auto* p = state.getParameter (id))
        {
            p->beginChangeGesture();
            // setValueNotifyingHost takes a 0..1 value, so plain 0 is first mapped into the
            // parameter's normalised range.
            p->setValueNotifyingHost (p->convertTo0to1 (0.0f));
            p->endChangeGesture();
        }
}

void ModulationMatrixPanel::clearAllRoutes()
{
    // Opening the undo step before the resets and flushing after them groups all eight routes into
    // one undoable action.
    beginUndoStep (state, "Clear modulation routes");
    for (int r = 0; r < Param::numRoutes; ++r)
        resetRoute (r);
    flushParametersIntoUndoStep (state);
    // The listener is notified once, after every route has been reset.
    if (onRoutesChanged != nullptr)
        onRoutesChanged();
}

void ModulationMatrixPanel::removeRoute (int r)
{
    // Out-of-range routes are ignored, so the Param tables are never read outside 0..numRoutes-1.
    if (r < 0 || r >= Param::numRoutes)
        return;
    beginUndoStep (state, "Remove modulation route");
    resetRoute (r);
    flushParametersIntoUndoStep (state);
}

// Dims the whole area, then draws the body inset by 12 with a diagonal gradient and two outlines.
// jmax keeps sizes non-negative when the panel is smaller than its margins.
void ModulationMatrixPanel::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (juce::Colour (Palette::overlayDim));

    juce::ColourGradient body (juce::Colour (Palette::matrixTop), 12.0f, 12.0f, juce::Colour (Palette::matrixBottom), w - 12.0f, h - 12.0f, false);
    body.addColour (0.5, juce::Colour (Palette::matrixMid));
    g.setGradientFill (body);
    g.fillRoundedRectangle (12.0f, 12.0f, juce::jmax (w - 24.0f, 0.0f), juce::jmax (h - 24.0f, 0.0f), 18.0f);
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x29)));
    g.drawRoundedRectangle (12.7f, 12.7f, juce::jmax (w - 25.4f, 0.0f), juce::jmax (h - 25.4f, 0.0f), 18.0f, 1.0f);
    g.setColour (juce::Colour (Palette::at (Palette::pink, 0x6B)));
    g.drawRoundedRectangle (14.0f, 14.0f, juce::jmax (w - 28.0f, 0.0f), juce::jmax (h - 28.0f, 0.0f), 16.0f, 1.0f);

    // Draws two recessed plates: the source block from y 68, 116 px high, and the route block from
    // y 194 down to 24 px above the bottom.
    g.setColour (juce::Colour (Palette::at (Palette::white, 0x0E)));
    g.fillRoundedRectangle (24.0f, 68.0f, juce::jmax (w - 48.0f, 0.0f), 116.0f, 12.0f);
    g.fillRoundedRectangle (24.0f, 194.0f, juce::jmax (w - 48.0f, 0.0f), juce::jmax (h - 218.0f, 0.0f), 12.0f);

    g.setColour (juce::Colour (Palette::at (Palette::white, 0x6B)));
    g.setFont (LumivoxLookAndFeel::uiFont (8.5f, true));
    // The column headings sit at fixed pixel positions and do not follow the widths resized gives
    // the route controls.
    g.drawText ("SOURCE", 64, 200, 120, 14, juce::Justification::centredLeft, false);
    g.drawText ("DESTINATION", 202, 200, 170, 14, juce::Justification::centredLeft, false);
    g.drawText ("DEPTH", 388, 200, 100, 14, juce::Justification::centredLeft, false);
}

// Each size is taken with jmin from what remains, so at small sizes later parts shrink toward
// zero. Traced at 800 by 600: D is 776, B is 576, the header HH is 52 and its buttons 36 high.
void ModulationMatrixPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int D = juce::jmax (W - 24, 0), B = juce::jmax (H - 24, 0);
    const int HH = juce::jmin (B, 52), BH = juce::jmax (HH - 16, 0);

    const int E = juce::jmin (D, 78);
    // The close button uses the rightmost 78 px of D, less 4; at D 776 it is 74 wide at x 712.
    closeButton.setBounds (D - E + 14, 20, juce::jmax (E - 4, 0), BH);
    const int M2 = juce::jmin (D, 176);
    // CLEAR ROUTES takes the 98 px left of the close button within the last 176, less two 4 px
    // gaps; at D 776 it is 90 wide at x 614.
    clearButton.setBounds (D - M2 + 14, 20, juce::jmax (M2 - E - juce::jmin (M2 - E, 4) - 4, 0), BH);
    // The titles get what remains left of both buttons, or nothing once fewer than 17 px are left;
    // that is 584 px at D 776.
    const int TW = D - M2 < 17 ? 0 : D - M2 - 16;
    const int T3 = juce::jmin (B, 28);
    titleLabel.setBounds (20, 14, TW, juce::jmax (T3 - 4, 0));
    subtitleLabel.setBounds (20, T3 + 12, TW, juce::jmax (HH - T3, 0));

    const int inner = juce::jmax (W - 24, 24);
    // Four equal source columns with three 8 px gaps across W - 48, never narrower than 138. At W
    // 800 each is 182 wide, starting at x 24, 214, 404 and 594.
    const int CW = juce::jmax ((inner - (inner < 48 ? 45 : 48)) / 4, 138);
    const int SH = juce::jmin (B - HH, 126);
    const int U = juce::jmax (SH - 16, 0);
    // The source block's 110 usable px split into a 20 px heading, a 2 px gap, a 37 px row, a 2 px
    // gap and a 37 px row, each capped by what is left. At 800 by 600 the rows land at y 94 and
    // 133.
    int rest = U;
    const int headerHeight = juce::jmin (rest, 20);
    rest -= headerHeight;
    int gap = juce::jmin (rest, 2);
    rest -= gap;
    const int y1 = HH + 20 + headerHeight + gap;
    const int R1 = juce::jmin (rest, 37);
    rest -= R1;
    gap = juce::jmin (rest, 2);
    rest -= gap;
    const int y2 = y1 + R1 + gap;
    const int R2 = juce::jmin (rest, 37);
    for (int k = 0; k < 4; ++k)
    {
        const int x = 24 + k * (CW + 8);
        sourceHeaders[(size_t) k].setBounds (x, HH + 20, CW, headerHeight);
        const int rowY[2] = { y1, y2 }, rowH[2] = { R1, R2 };
        for (int row = 0; row < 2; ++row)
        {
            const auto i = (size_t) (2 * k + row);
            sourceCaptions[i].setBounds (x, rowY[row], 50, rowH[row]);
            sourceSliders[i].setBounds (x + 50, rowY[row], juce::jmax (CW - 50, 0), rowH[row]);
        }
    }

    // Routes get the height left after the header and the source block. Rows are (RB - HS - 21) /
    // 8 high but never under 27, so RB 380 gives 42.
    const int RH = B - HH - SH;
    const int GA = juce::jmin (RH, 6);
    const int RB = juce::jmax (RH - GA - 12, 0);
    const int HS = juce::jmin (RB, 20);
    const int rowHeight = juce::jmax ((RB - HS - 21) / 8, 27);
    const int RW = W <= 48 ? 0 : W - 48;
    // Top of the first route row: 222 at 800 by 600.
    int y = HH + SH + GA + HS + 18;
    int remaining = juce::jmax (RB - HS, 0);
    for (auto& route : routes)
    {
        // Each row takes its height from what remains, so when the 27 px minimum overcommits the
        // space, the last rows get shorter, down to zero.
        const int L = juce::jmin (remaining, rowHeight);
        remaining -= L;

        const int K = juce::jmin (RW, 38);
        route.removeButton.setBounds (24 + RW - K, y, K, L);
        // left is the width for the row's other controls: RW less the CLR button and a 5 px gap.
        // It never goes negative, because each take and skip is capped by it.
        int left = RW - K - juce::jmin (RW - K, 5);
        int x = 24;
        const auto take = [&] (juce::Component& c, int width)
        {
            c.setBounds (x, y, width, L);
            x += width;
            left -= width;
        };
        const auto skip = [&] (int width)
        {
            x += width;
            left -= width;
        };
        take (route.enableButton, juce::jmin (left, 36));
        take (route.numberLabel, juce::jmin (left, 24));
        skip (juce::jmin (left, 6));
        const int beforeSource = left;
        // Source and destination widths grow with the row only past 500 and 484 px. At RW 752,
        // beforeSource is 643, giving a 128 px source at x 90 and a 192 px destination at x 224.
        take (route.sourceBox, juce::jmin (left, beforeSource < 500 ? 100 : juce::jmin (beforeSource / 5, 130)));
        skip (juce::jmin (left, 6));
        take (route.destinationBox,
              juce::jmin (left, beforeSource < 484 ? 145 : juce::jmin (beforeSource * 30 / 100, 205)));
        skip (juce::jmin (left, 8));
        // The depth slider fills what is left: 309 px at x 424 in that trace, ending 5 px before
        // CLR at 738.
        take (route.depthSlider, juce::jmax (left, 0));

        const int spacing = juce::jmin (remaining, 3);
        remaining -= spacing;
        y += L + spacing;
    }
}
