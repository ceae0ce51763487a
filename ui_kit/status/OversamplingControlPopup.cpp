/*
 * Draws and locates the mode list for an OversamplingControl. The popup covers the whole host, so
 * its local coordinates match the host coordinates used by getPopupBounds. Every row rectangle is
 * derived afresh from that panel, so paint and hit-testing always agree. Choosing a row or closing
 * the list goes back to the owner, which releases this popup.
 */
#include "ui_kit/status/OversamplingControlPopup.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
OversamplingControl::Popup::Popup (OversamplingControl& ownerToUse) : owner (ownerToUse) {}

OversamplingControl::Popup::~Popup() = default;

juce::Rectangle<int> OversamplingControl::Popup::rowBounds (int row) const
{
    const auto& tokens = style::oversamplingTokens();
    const auto panel = owner.getPopupBounds();
    // Rows stack from the panel's top padding, each popupRowHeight tall; for example, row 2 starts
    // two row heights below the first.
    return { panel.getX() + tokens.popupPadding, panel.getY() + tokens.popupPadding + tokens.popupRowHeight * row,
             juce::jmax (panel.getWidth() - 2 * tokens.popupPadding, 0), tokens.popupRowHeight };
}

int OversamplingControl::Popup::rowAt (juce::Point<int> position) const
{
    // Points in the padding or outside the panel give -1.
    for (int row = 0; row < 4; ++row)
        if (rowBounds (row).contains (position))
            return row;
    return -1;
}

void OversamplingControl::Popup::paint (juce::Graphics& g)
{
    const auto& tokens = style::oversamplingTokens();
    const auto panel = owner.getPopupBounds();
    const auto radius = (float) tokens.popupCornerRadius;

    g.setColour (tokens.popupVeil);
    g.fillRect (getLocalBounds());

    const auto p = juce::Rectangle<float> ((float) panel.getX() + 0.5f, (float) panel.getY() + 0.5f,
                                           (float) juce::jmax (panel.getWidth() - 1, 0), (float) juce::jmax (panel.getHeight() - 1, 0));
    g.setColour (tokens.popupShadow);
    // The shadow is the panel shape shifted 2 pixels down and drawn first, so only its lower edge
    // shows.
    g.fillRoundedRectangle (p.translated (0.0f, 2.0f), radius);
    g.setColour (tokens.popupBody);
    g.fillRoundedRectangle (p, radius);
    g.setColour (tokens.popupOutline);
    g.drawRoundedRectangle (p, radius, style::strokeWidths().strokeThin);

    g.setFont (style::uiFont (tokens.rowFontSize));
    for (int row = 0; row < 4; ++row)
    {
        const auto m = rowModes[row];
        const auto r = rowBounds (row);
        // Comparing the row's mode with the owner's cached mode lets a selected row win over a
        // hovered one in the fill colour below.
        const auto selected = m == owner.mode;
        const auto hovered = row == getHotRow();
        const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

        if (hovered || selected)
        {
            g.setColour (selected ? tokens.selectedRow : tokens.hoveredRow);
            g.fillRoundedRectangle ((float) (x + 1), (float) (y + 1), (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0),
                                    (float) tokens.rowCornerRadius);
        }

        // For a 160-wide row, t is 136 and d is 18. The text gets 118 pixels from x + 12, and the
        // 6-pixel dot sits centred in the final 18-pixel column.
        const auto t = juce::jmax (w - 24, 0);
        const auto d = juce::jmin (t, 18);
        g.setColour (selected ? juce::Colours::white : tokens.labelColour);
        g.drawText (modeRowText (m), juce::Rectangle<int> (x + 12, y, t - d, juce::jmax (h, 0)), juce::Justification::centredLeft, true);

        if (selected)
            g.fillEllipse ((float) (x + 12 + t - d + (d - 6) / 2), (float) (y + (h - 6) / 2), 6.0f, 6.0f);
    }
}

juce::Rectangle<int> OversamplingControl::Popup::getPanelBounds() const { return owner.getPopupBounds(); }

void OversamplingControl::Popup::chooseRow (int row)
{
    owner.selectMode (rowModes[row]); // the selected row and the padding keep it open
}

void OversamplingControl::Popup::closeList()
{
    // The owner releases this popup, so nothing here may run after the call.
    owner.closePopup();
}
} // namespace harrowvane::ui_velmar::controls
