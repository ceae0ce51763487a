/*
 * Draws a scaled support and diagnostics page and owns one action button per entry of a spec
 * table. The constructor stores the facts (Info) and optional services, parses the embedded logo
 * and builds the buttons. layoutFor turns any size into one PageLayout that both resized and paint
 * use, so button bounds and the painted cards agree. Clicks run member actions: copying or saving
 * the DiagnosticsReport text, opening web addresses, copying the support email, revealing the
 * config folder, or calling onResetDsp and onClose. Each action that has an injected service uses
 * it and falls back to the framework or platform default when it is empty.
 */
#include "ui_kit/support/SupportDiagnosticsPanel.h"

#include "platform/DesktopOpener.h"
#include "ui_kit/support/DiagnosticsReport.h"
#include "ui_kit/support/SupportPanelIcons.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

#include <BrackenmoorResources.h>

#include <algorithm>

namespace harrowvane::ui_velmar::controls
{
namespace
{
// The page was laid out at 1672 x 941 (the editor's area below its own header), not at the
// theme's design height.
constexpr float referenceWidth = 1672.0f;
constexpr float referenceHeight = 941.0f;
// Role 16 reads the same value as role 0 in the accent table.
constexpr style::AccentColorRole accentRole = 16;

const juce::Colour secondaryText { 0xFF8C8D92 };
const juce::Colour valueText { 0xFFEEEEEE };
const juce::Colour cardBorder { 0xFF2A2C30 };

// Unlike style::scaleForBounds, this uses the 941 reference height and has no lower floor: an 836
// x 941 page gives min(941/941, 836/1672) = 0.5.
float pageScale (int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1.0f;
    return std::min ((float) height / referenceHeight, (float) width / referenceWidth);
}

// n design pixels at scale s, truncated towards zero.
struct Truncate
{
    float s;
    // At s = 0.7, T(46) is 32.2, truncated to 32, so a sum of T() values can differ from T() of
    // the sum.
    int operator() (float n) const { return (int) (n * s); }
};

juce::Rectangle<float> insetHalfPixel (juce::Rectangle<int> area)
{
    // Moving each edge in by half a pixel puts 1-pixel outlines on pixel centres; a width or
    // height of 0 stays 0 instead of going negative.
    return { (float) area.getX() + 0.5f, (float) area.getY() + 0.5f, (float) std::max (area.getWidth() - 1, 0),
             (float) std::max (area.getHeight() - 1, 0) };
}

void fillVerticalGradient (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom,
                           float corner)
{
    // The gradient varies along y only, from the rectangle's top to its bottom, so the x
    // coordinates do not matter.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
}

juce::Font plainFont (float height) { return style::uiFont (height); }
juce::Font boldFont (float height) { return style::uiFont (height, style::FontWeight::bold); }

void drawCard (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, int icon, float s)
{
    // Paints only the card frame (fill, border, top sheen, icon, upper-case title and divider);
    // drawRows paints the rows afterwards.
    const Truncate T { s };
    const auto accent = style::accentColor (accentRole);
    const auto x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth();
    const auto r = insetHalfPixel (area);

    fillVerticalGradient (g, r, juce::Colour (0xFF20232A), juce::Colour (0xFF141618), 8.0f * s);
    g.setColour (cardBorder);
    g.drawRoundedRectangle (r, 8.0f * s, 1.0f);
    g.setColour (juce::Colour (0x10FFFFFF));
    g.drawLine (r.getX() + 12.0f * s, r.getY() + 1.0f, r.getRight() - 12.0f * s, r.getY() + 1.0f, 1.0f);

    const auto iconY = y + (float) T (16);
    SupportPanelIcons::drawCardIcon (g, { x + 18.0f * s, iconY, 22.0f * s, 22.0f * s }, icon, accent);

    g.setColour (accent);
    g.setFont (boldFont (14.0f * s));
    // The title starts T(10) to the right of the icon's right edge (18*s + 22*s), sharing the
    // icon's top and its 22*s height.
    g.drawText (title.toUpperCase(),
                juce::Rectangle<int> ((int) (x + 18.0f * s + 22.0f * s) + T (10), area.getY() + T (16),
                                      area.getWidth() - T (80), (int) (22.0f * s)),
                juce::Justification::centredLeft, true);

    // At s = 1 the divider is 16 + 22 + 8 = 46 pixels below the card top, above the first row that
    // drawRows places at 60.
    const auto dividerY = iconY + 22.0f * s + 8.0f * s;
    g.setColour (cardBorder);
    g.drawLine (x + 18.0f * s, dividerY, x + w - 18.0f * s, dividerY, 1.0f);
}

void drawRows (juce::Graphics& g, juce::Rectangle<int> card, const std::vector<SupportDiagnosticsPanel::Row>& rows,
               float s)
{
    const Truncate T { s };
    // Rows start T(60) below the card top and step by T(30), with T(22) margins at each side and a
    // T(150) label column. The card height is never checked, so the row count alone decides how
    // far the text reaches: at s = 1, seven rows end at 60 + 6 * 30 + 24 = 264.
    const auto x = card.getX() + T (22);
    const auto width = card.getWidth() - T (44);
    const juce::Font labelFont = plainFont (13.5f * s);
    // Values use the default monospaced face so their digits line up; labels use the kit font.
    const juce::Font monoFont (juce::Font::getDefaultMonospacedFontName(), 13.5f * s, juce::Font::plain);

    auto y = card.getY() + T (60);
    for (const auto& row : rows)
    {
        g.setColour (secondaryText);
        g.setFont (labelFont);
        g.drawText (row.label, juce::Rectangle<int> (x, y, T (150), T (24)), juce::Justification::centredLeft, true);

        g.setColour (valueText);
        g.setFont (monoFont);
        g.drawText (row.value, juce::Rectangle<int> (x + T (150), y, width - T (150), T (24)),
                    juce::Justification::centredLeft, true);
        y += T (30);
    }
}
} // namespace

//==============================================================================
SupportDiagnosticsPanel::IconActionButton::IconActionButton (const juce::String& buttonText, int iconIndex, int styleIndex)
    : juce::Button (buttonText), icon (iconIndex), style (styleIndex)
{
}

void SupportDiagnosticsPanel::IconActionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto r = insetHalfPixel (getLocalBounds());

    juce::Colour fill { 0xFF1D1F23 }, border { 0xFF3A3C40 }, content { 0xFFD2D4D7 };
    // Normal keeps the base colours; primary fills with the accent value and uses dark content;
    // danger changes only the border and content colours.
    if (style == primary)
    {
        fill = border = juce::Colour (0xFFF67F2D);
        content = juce::Colour (0xFF111213);
    }
    else if (style == danger)
    {
        border = content = juce::Colour (0xFFFF4D4F);
    }

    // Pressed takes precedence over hover, so a held button stays darker while the mouse is over
    // it.
    if (down)
        fill = fill.darker (0.15f);
    else if (highlighted)
        fill = fill.brighter (0.1f);

    // Sizes are written for a 46-pixel-high button: a 23-pixel button gives k = 0.5, and k never
    // drops below 0.45.
    const auto k = std::max (r.getHeight() / 46.0f, 0.45f);
    g.setColour (fill);
    g.fillRoundedRectangle (r, 6.0f * k);
    g.setColour (border);
    g.drawRoundedRectangle (r, 6.0f * k, 1.0f);

    juce::Rectangle<float> textBox;
    juce::Justification justification = juce::Justification::centredLeft;
    // Only indices 0 to noIcon - 1 draw an icon with left-aligned text beside it; any other index
    // gives centred text with 14*k margins on each side.
    if (icon >= 0 && icon < noIcon)
    {
        SupportPanelIcons::drawActionIcon (g, { r.getX() + 14.0f * k, r.getCentreY() - 9.0f * k, 18.0f * k, 18.0f * k },
                                           icon, content);
        textBox = { r.getX() + 42.0f * k, r.getY(), r.getWidth() - 56.0f * k, r.getHeight() };
    }
    else
    {
        textBox = { r.getX() + 14.0f * k, r.getY(), std::max (r.getWidth() - 28.0f * k, 0.0f), r.getHeight() };
        justification = juce::Justification::centred;
    }

    g.setColour (content);
    g.setFont (boldFont (13.5f * k));
    // With false, no ellipsis is added when the label is too wide for its box.
    g.drawText (getButtonText().toUpperCase(), textBox.toNearestInt(), justification, false);
}

//==============================================================================
SupportDiagnosticsPanel::SupportDiagnosticsPanel (Info facts, Services systemServices)
    : info (std::move (facts)),
      services (std::move (systemServices)),
      logo (juce::Drawable::createFromImageData (BrackenmoorResources::harrowtune_v3_11_svg,
                                                 (size_t) BrackenmoorResources::harrowtune_v3_11_svgSize))
{
    setOpaque (false);
    initButtons();
}

SupportDiagnosticsPanel::~SupportDiagnosticsPanel()
{
    // Releases the chooser first and then each button, before the other members are destroyed; the
    // chooser's pending callback captures only the report text, not the panel.
    fileChooser.reset();
    for (auto& button : buttons)
        button.reset();
}

void SupportDiagnosticsPanel::initButtons()
{
    using Icons = SupportPanelIcons;
    struct Spec
    {
        const char* text;
        int icon;
        int style;
        void (SupportDiagnosticsPanel::*action)();
    };
    // Entries become buttons in this order. layoutFor fills slots 0 to 7 as two rows of four in
    // index order and places Close through closeButton, so reordering the entries moves buttons on
    // screen and must keep ButtonIndex in step.
    static const Spec specs[numButtons] = {
        { "Copy Diagnostics", Icons::sheet, IconActionButton::normal, &SupportDiagnosticsPanel::copyDiagnostics },
        { "Save Diagnostics", Icons::download, IconActionButton::normal, &SupportDiagnosticsPanel::doSaveDiagnostics },
        { "Contact Support", Icons::headset, IconActionButton::primary, &SupportDiagnosticsPanel::contactSupport },
        { "Copy Email", Icons::envelope, IconActionButton::normal, &SupportDiagnosticsPanel::copyEmail },
        { "Reset DSP", Icons::warning, IconActionButton::danger, &SupportDiagnosticsPanel::resetDsp },
        { "Open Config Folder", Icons::folder, IconActionButton::normal, &SupportDiagnosticsPanel::openConfigFolder },
        { "User Manual", Icons::book, IconActionButton::normal, &SupportDiagnosticsPanel::openUserManual },
        { "Quick Start", Icons::rocket, IconActionButton::normal, &SupportDiagnosticsPanel::openQuickStart },
        { "Close", Icons::none, IconActionButton::normal, &SupportDiagnosticsPanel::closePanel },
    };

    for (int i = 0; i < numButtons; ++i)
    {
        const auto& spec = specs[i];
        auto button = std::make_unique<IconActionButton> (spec.text, spec.icon, spec.style);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // Each click calls its member action on this panel through the pointer-to-member; the
        // panel owns the buttons, so they are destroyed with it.
        button->onClick = [this, action = spec.action] { (this->*action)(); };
        buttons[(size_t) i] = std::move (button);
    }

    // Children are added only after every button exists, in index order.
    for (auto& button : buttons)
        addAndMakeVisible (*button);
}

SupportDiagnosticsPanel::IconActionButton& SupportDiagnosticsPanel::getButton (ButtonIndex index) const
{
    // The index is clamped to 0 .. numButtons - 1, so an out-of-range index returns the first or
    // last button instead of reading past the array.
    return *buttons[(size_t) juce::jlimit (0, numButtons - 1, (int) index)];
}

//==============================================================================
SupportDiagnosticsPanel::PageLayout SupportDiagnosticsPanel::layoutFor (int W, int H)
{
    // Every length is T() of a design value. At 1672 x 941 (s = 1): pad 40, top 110, 787-pixel
    // columns, a 192-high button area at y 731, an 88-high privacy card at y 629, and a system
    // card 629 - 12 - 110 = 507 high, while About stays 196 high.
    PageLayout layout;
    const auto s = pageScale (W, H);
    const Truncate T { s };
    layout.scale = s;

    const auto pad = T (40), gap = T (18), top = T (96) + T (14);
    const auto colW = (W - 2 * pad - gap) / 2;
    // At s = 1 this comes to 192; the grid below uses 14 + 46 + 12 + 46 + 16 + 44 = 178 of it,
    // leaving 14 below Close.
    const auto areaH = 2 * (T (14) + T (46)) + T (16) + T (44) + T (12);
    const auto areaY = H - areaH - gap;
    const auto privH = T (88);
    const auto privY = areaY - privH - T (14);
    // The system card takes all the height between the top row and the privacy card, so it grows
    // and shrinks with the page.
    const auto sysH = privY - T (12) - top;

    layout.header = { 0, 0, W, std::max (T (96), 0) };
    layout.about = { pad, top, colW, T (196) };
    layout.system = { pad + colW + gap, top, colW, sysH };
    layout.privacy = { pad, privY, W - 2 * pad, privH };
    layout.buttonArea = { pad, areaY, W - 2 * pad, areaH };

    // The grid keeps the area's inner margin on the left and right as it does at the top, so
    // the outer buttons do not sit on the area's border.
    const auto bh = T (46), g = T (12), inner = T (14);
    // At s = 1 each button is (1672 - 80 - 28 - 36) / 4 = 382 wide, with rows at y 745 and 803.
    const auto bw = (W - 2 * pad - 2 * inner - 3 * g) / 4;
    const auto y1 = areaY + inner;
    const auto y2 = y1 + g + bh;
    for (int i = 0; i < 4; ++i)
    {
        const auto x = pad + inner + i * (bw + g);
        layout.buttons[(size_t) i] = { x, y1, bw, bh };
        layout.buttons[(size_t) (4 + i)] = { x, y2, bw, bh };
    }
    // Close is T(220) wide and centred between the pads under the second row: at s = 1 it spans x
    // 726 to 946 at y 865.
    layout.buttons[closeButton] = { pad + (W - 2 * pad - T (220)) / 2, y2 + bh + T (16), T (220), T (44) };
    return layout;
}

void SupportDiagnosticsPanel::resized()
{
    // Uses the same layoutFor as paint, so the buttons line up with the painted button area.
    const auto layout = layoutFor (getWidth(), getHeight());
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (layout.buttons[i]);
}

// The page shows these labels and values; DiagnosticsReport formats the same facts separately.
std::vector<SupportDiagnosticsPanel::Row> SupportDiagnosticsPanel::aboutRows() const
{
    return {
        { "Plugin", info.pluginName + "  v" + info.version },
        { "Format", info.format },
        { "Architecture", info.architecture },
        { "Type", info.pluginType },
    };
}

// Channels read "(in: 2, out: 2)" here but "(in 2 / out 2)" in the report text.
std::vector<SupportDiagnosticsPanel::Row> SupportDiagnosticsPanel::systemRows() const
{
    return {
        { "OS", info.osName },
        { "CPU", info.cpuName },
        { "RAM", juce::String (info.ramMb) + " MB" },
        { "Host", DiagnosticsReport::hostText (info.hostName) },
        { "Sample rate", juce::String (info.sampleRate, 1) + " Hz" },
        { "Buffer", juce::String (info.blockSize) + " samples" },
        { "Channels", info.channelsText + "  (in: " + juce::String (info.numInputs) + ", out: " + juce::String (info.numOutputs) + ")" },
    };
}

void SupportDiagnosticsPanel::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    const auto layout = layoutFor (W, H);
    const auto s = layout.scale;
    const Truncate T { s };
    const auto accent = style::accentColor (accentRole);
    const auto pad = T (40);

    // A full-height vertical gradient covers the whole panel before anything else is drawn.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF15171A), 0.0f, 0.0f, juce::Colour (0xFF0C0D0F), 0.0f,
                                             (float) H, false));
    g.fillRect (getLocalBounds());

    // Header: logo, title, accent bar, "Support / Diagnostics", and the status line.
    {
        // Header items are placed around the header's vertical centre: at s = 1, cy = 48 and the
        // 56-pixel logo spans y 20 to 76.
        const auto cy = layout.header.getHeight() / 2;
        const auto L = T (56);
        // createFromImageData returns null when the data cannot be parsed; the header is then
        // drawn without a logo.
        if (logo != nullptr)
            logo->drawWithin (g, juce::Rectangle<int> (pad, cy - L / 2, L, L).toFloat(), juce::RectanglePlacement::centred,
                              1.0f);

        // At s = 1, t = 30, which puts the title box at y 18 with a height of 34.
        const auto t = s * std::min (style::typography().titleSize, 30.0f);
        const auto titleFont = boldFont (t);
        const auto textX = pad + L + T (22);
        const auto titleY = cy - (int) t;
        const auto textH = (int) t + T (4);

        g.setFont (titleFont);
        g.setColour (juce::Colours::white);
        // The plug-in name is measured so that the accent bar and page title follow it at T(18)
        // gaps whatever its length.
        const auto nameW = titleFont.getStringWidth (info.pluginName);
        g.drawText (info.pluginName, juce::Rectangle<int> (textX, titleY, nameW + 4, textH),
                    juce::Justification::centredLeft, true);

        const auto barX = textX + nameW + T (18);
        // The bar is at least 1 pixel wide so it stays visible at small scales; it starts 10
        // percent down the title height and covers 85 percent of it.
        const auto b = std::max ((int) (2.0f * s), 1);
        g.setColour (accent);
        g.fillRect (barX, titleY + (int) (0.1f * t), b, (int) (0.85f * t));

        const juce::String pageTitle ("Support / Diagnostics");
        g.setColour (juce::Colours::white);
        g.drawText (pageTitle, juce::Rectangle<int> (barX + b + T (18), titleY, titleFont.getStringWidth (pageTitle) + 8, textH),
                    juce::Justification::centredLeft, true);

        const auto subtitleFont = plainFont (style::typography().subtitleSize * s);
        // The subtitle sits just below the centre line: y2 = 48 + 9 = 57 at s = 1.
        const auto y2 = cy + (int) (0.3f * t);
        const auto h2 = (int) (15.0f * s) + T (6);
        const juce::String subtitle ("SYSTEM SUMMARY & DIAGNOSTICS");
        const auto subtitleW = subtitleFont.getStringWidth (subtitle);
        g.setFont (subtitleFont);
        g.setColour (secondaryText);
        g.drawText (subtitle, juce::Rectangle<int> (textX, y2, subtitleW + 8, h2), juce::Justification::centredLeft, true);

        // The dot follows the measured subtitle width, and the READY label starts T(14) to its
        // right.
        const auto dotX = (float) (textX + subtitleW + T (16));
        g.setColour (accent);
        g.fillEllipse (dotX, (float) cy + 0.45f * t, 6.0f * s, 6.0f * s);

        g.setColour (secondaryText);
        g.drawText ("READY", juce::Rectangle<int> ((int) dotX + T (14), y2, T (80), h2), juce::Justification::centredLeft,
                    true);
    }

    // Cards are painted before their rows so the row text lands on top of the card fills.
    drawCard (g, layout.about, "ABOUT", SupportPanelIcons::information, s);
    drawCard (g, layout.system, "SYSTEM", SupportPanelIcons::monitor, s);
    drawRows (g, layout.about, aboutRows(), s);
    drawRows (g, layout.system, systemRows(), s);

    drawCard (g, layout.privacy, "PRIVACY", SupportPanelIcons::lock, s);
    {
        const auto ix = (float) (layout.privacy.getX() + T (22));
        // The badge and note sit T(48) below the card top, just under the divider at 46*s.
        const auto rowY = (float) (layout.privacy.getY() + T (48));
        const juce::Rectangle<float> badge (ix, rowY + 4.0f * s, 28.0f * s, 28.0f * s);
        g.setColour (juce::Colour (0xFF262A30));
        g.fillRoundedRectangle (badge, 6.0f * s);
        g.setColour (juce::Colour (0xFF353A42));
        g.drawRoundedRectangle (badge, 6.0f * s, 1.0f);
        SupportPanelIcons::drawCardIcon (g, { ix + 5.0f * s, rowY + 9.0f * s, 18.0f * s, 18.0f * s },
                                         SupportPanelIcons::shield, secondaryText);

        g.setColour (valueText);
        g.setFont (plainFont (13.5f * s));
        g.drawText ("Diagnostics are built locally on demand. The plugin makes no automatic network requests.",
                    juce::Rectangle<int> ((int) ix + T (44), (int) rowY, layout.privacy.getWidth() - T (80), T (20)),
                    juce::Justification::centredLeft, true);
    }

    {
        const auto r = insetHalfPixel (layout.buttonArea);
        fillVerticalGradient (g, r, juce::Colour (0xFF181A1D), juce::Colour (0xFF0E1013), 8.0f * s);
        g.setColour (cardBorder);
        g.drawRoundedRectangle (r, 8.0f * s, 1.0f);
        // The accent strip spans the middle 40 percent of the area's bottom edge, is at least 1
        // pixel high and is drawn at 35 percent opacity.
        const auto b = std::max (2.0f * s, 1.0f);
        g.setColour (accent.withAlpha (0.35f));
        g.fillRoundedRectangle (r.getX() + 0.3f * r.getWidth(), r.getBottom() - b, 0.4f * r.getWidth(), b, s);
    }
}

//==============================================================================
juce::Time SupportDiagnosticsPanel::now() const
{
    // When an injected clock is set, it supplies the time for the report stamp and the suggested
    // file name.
    return services.currentTime ? services.currentTime() : juce::Time::getCurrentTime();
}

juce::String SupportDiagnosticsPanel::buildReport() const
{
    // The time is read on each call, so two reports can differ only in their stamp.
    return DiagnosticsReport::text (info, now());
}

void SupportDiagnosticsPanel::copyDiagnostics()
{
    const auto report = buildReport();
    if (services.copyToClipboard)
        services.copyToClipboard (report);
    else
        juce::SystemClipboard::copyTextToClipboard (report);
}

void SupportDiagnosticsPanel::doSaveDiagnostics()
{
    // One time value feeds both the suggested file name and the report stamp, so the two agree.
    const auto time = now();
    const auto initialFile = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                 .getChildFile (DiagnosticsReport::fileName (info.pluginName, time));

    // The text is fixed at the click, whatever happens while the dialog is open; the callback
    // holds its own copy so that it never touches the panel.
    auto write = [report = DiagnosticsReport::text (info, time)] (const juce::File& chosen) {
        // An empty File means nothing was chosen, for example when the dialog was cancelled, and
        // nothing is written.
        if (chosen == juce::File())
            return;
        // Written without a Unicode header and with every line ending as \r\n; the return value is
        // ignored.
        chosen.replaceWithText (report, false, false, "\r\n");
    };

    if (services.chooseFileToSave)
    {
        // The service runs its own dialog and is handed the writer to call with the chosen file.
        services.chooseFileToSave (initialFile, std::move (write));
        return;
    }

    // launchAsync returns at once, so the chooser is kept as a member to stay alive until the
    // dialog closes; a new click replaces and so destroys the previous chooser.
    fileChooser = std::make_unique<juce::FileChooser> ("Save diagnostics", initialFile, "*.txt", true, false, nullptr);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                              [write = std::move (write)] (const juce::FileChooser& chooser) { write (chooser.getResult()); });
}

void SupportDiagnosticsPanel::openWebAddress (const juce::String& address)
{
    // An empty address does nothing, so a URL left empty in Info makes its button do nothing.
    if (address.isEmpty())
        return;
    if (services.openWebAddress)
        services.openWebAddress (address);
    else
        platform::DesktopOpener().openWebAddress (address);
}

// The three link buttons differ only in which Info address they pass on.
void SupportDiagnosticsPanel::contactSupport() { openWebAddress (info.supportUrl); }
void SupportDiagnosticsPanel::openUserManual() { openWebAddress (info.manualUrl); }
void SupportDiagnosticsPanel::openQuickStart() { openWebAddress (info.quickStartUrl); }

void SupportDiagnosticsPanel::copyEmail()
{
    // An empty support email makes the button do nothing and leaves the clipboard unchanged.
    if (info.supportEmail.isEmpty())
        return;
    if (services.copyToClipboard)
        services.copyToClipboard (info.supportEmail);
    else
        juce::SystemClipboard::copyTextToClipboard (info.supportEmail);
}

void SupportDiagnosticsPanel::resetDsp()
{
    // Does nothing unless the owner has set onResetDsp.
    if (onResetDsp)
        onResetDsp();
}

void SupportDiagnosticsPanel::openConfigFolder()
{
    const auto folder = info.configFolder;
    // A default-constructed File means no folder is configured.
    if (folder == juce::File())
        return;
    if (! folder.exists())
        folder.createDirectory(); // a folder that cannot be made simply shows nothing

    // An injected revealFolder service takes precedence over the platform opener.
    if (services.revealFolder)
        services.revealFolder (folder);
    else
        platform::DesktopOpener().openFolder (folder);
}

void SupportDiagnosticsPanel::closePanel()
{
    // Does nothing unless the owner has set onClose.
    if (onClose)
        onClose();
}
} // namespace harrowvane::ui_velmar::controls
