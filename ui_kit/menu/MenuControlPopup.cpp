/*
 * Draws the open menu and finds the row under a point, supplying the panel, row lookup, choice and
 * close hooks that overlays::SheetListPopup declares. All geometry comes from the owner's
 * menuBounds, items, rowHeight and scaled sizes, so rowAt and paint stack rows the same way: from
 * the panel's top padding downwards, each as tall as its item's rowHeight. Choosing and closing
 * are handed straight to the owner, whose closing deletes this popup. That can happen in the
 * middle of either call, so neither touches the popup afterwards.
 */
#include "ui_kit/menu/MenuControlPopup.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
MenuControl::Popup::Popup (MenuControl& ownerToUse) : owner (ownerToUse) {}

MenuControl::Popup::~Popup() = default;

// Walks the rows top to bottom, accumulating their heights. With a panel at y 40, a padding of 6
// and rows 30 and 9 tall, row 0 spans y 46 to 75 and row 1 spans 76 to 84. A point at y 80 returns
// 1, and one at y 88, below the last row, returns -1.
int MenuControl::Popup::rowAt (juce::Point<int> position) const
{
    const auto panel = owner.menuBounds();
    if (! panel.contains (position))
        return -1;

    const auto padding = owner.scaled (style::menuControlTokens().panelPadding);
    const auto x = panel.getX() + padding;
    // Clamped at zero, so a panel narrower than its two paddings yields empty rows that contain no
    // point.
    const auto w = juce::jmax (panel.getWidth() - 2 * padding, 0);
    auto y = panel.getY() + padding;

    for (size_t i = 0; i < owner.items.size(); ++i)
    {
        const auto h = owner.rowHeight (owner.items[i]);
        if (juce::Rectangle<int> (x, y, w, h).contains (position))
            return (int) i;
        y += h;
    }

    return -1;
}

juce::Rectangle<int> MenuControl::Popup::getPanelBounds() const { return owner.menuBounds(); }

void MenuControl::Popup::chooseRow (int row)
{
    // The bool from triggerItem is dropped here, because the owner closes the menu itself when the
    // callback asks for it. That close may delete this popup, so the call must stay last.
    owner.triggerItem (row); // separators, headers and disabled rows keep the menu open
}

void MenuControl::Popup::closeList()
{
    // The owner deletes this popup as it closes, so nothing may follow this call.
    owner.closeMenu();
}

void MenuControl::Popup::paint (juce::Graphics& g)
{
    const auto& tokens = style::menuControlTokens();
    const auto s = owner.sizeScale();
    const auto panel = owner.menuBounds();

    // The fill covers the whole sheet, not just the panel, because the sheet spans the top-level
    // component.
    g.setColour (tokens.overlayFill);
    g.fillRect (getLocalBounds());

    const auto px = (float) panel.getX();
    const auto py = (float) panel.getY();
    // One pixel less, plus the 0.5 offsets below, keeps the thin outline on pixel centres inside
    // the panel. A panel 200 wide gives a body from x + 0.5 to x + 199.5.
    const auto pw = (float) juce::jmax (panel.getWidth() - 1, 0);
    const auto ph = (float) juce::jmax (panel.getHeight() - 1, 0);
    const auto corner = (float) tokens.panelRadius * s;

    g.setColour (tokens.panelShadow);
    // The shadow is the body's shape moved 2 * s down and painted first, so only a strip below the
    // body stays visible.
    g.fillRoundedRectangle (px + 0.5f, py + 0.5f + 2.0f * s, pw, ph, corner);

    const juce::Rectangle<float> body (px + 0.5f, py + 0.5f, pw, ph);
    g.setColour (tokens.panelFill);
    g.fillRoundedRectangle (body, corner);
    g.setColour (tokens.panelOutline);
    g.drawRoundedRectangle (body, corner, style::strokeWidths().strokeThin);

    const auto padding = owner.scaled (tokens.panelPadding);
    const auto rowX = panel.getX() + padding;
    const auto rowW = juce::jmax (panel.getWidth() - 2 * padding, 0);
    auto rowY = panel.getY() + padding;
    // The same layout as rowAt, so the highlighted row is the one a point maps to.
    for (size_t i = 0; i < owner.items.size(); ++i)
    {
        const auto h = owner.rowHeight (owner.items[i]);
        paintRow (g, owner.items[i], { rowX, rowY, rowW, h }, (int) i == getHotRow());
        rowY += h;
    }

    // An inner rim 1 px inside the outline, with a radius 1 smaller, so it follows the outer
    // curve.
    g.setColour (style::palette().outline.withAlpha (0.45f));
    g.drawRoundedRectangle (px + 1.5f, py + 1.5f, (float) juce::jmax (panel.getWidth() - 3, 0),
                            (float) juce::jmax (panel.getHeight() - 3, 0), ((float) tokens.panelRadius - 1.0f) * s, 1.0f);
}

void MenuControl::Popup::paintRow (juce::Graphics& g, const MenuItem& item, juce::Rectangle<int> row, bool isHovered) const
{
    const auto& tokens = style::menuControlTokens();
    const auto s = owner.sizeScale();
    const auto x = row.getX(), y = row.getY(), w = row.getWidth(), h = row.getHeight();

    // Separators and headers return early. They never get a hover fill, an icon or a description.
    if (item.kind == MenuItem::separator)
    {
        const auto inset = owner.scaled (6);
        g.setColour (tokens.separatorLine);
        g.drawLine ((float) (x + inset), (float) y + (float) h / 2.0f, (float) (x + w - inset), (float) y + (float) h / 2.0f, 1.0f);
        return;
    }

    if (item.kind == MenuItem::header)
    {
        const auto inset = owner.scaled (10);
        g.setColour (tokens.headerTextColour);
        g.setFont (style::uiFont (tokens.headerFontSize * s, style::FontWeight::bold));
        g.drawText (item.label.toUpperCase(), juce::Rectangle<int> (x + inset, y, juce::jmax (w - 2 * inset, 0), juce::jmax (h, 0)),
                    juce::Justification::centredLeft, true);
        return;
    }

    const auto selectable = MenuControl::isSelectable (item);

    // Only selectable rows show hover, so a disabled row under the mouse looks the same as when it
    // is not hovered.
    if (selectable && isHovered)
    {
        g.setColour (tokens.rowHoverFill);
        g.fillRoundedRectangle ((float) (x + 1), (float) (y + 1), (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0),
                                (float) tokens.hoverRadius);
    }

    const auto labelColour = selectable ? (item.alternateColour ? tokens.alternateLabelColour : tokens.labelColour)
                                        : tokens.disabledColour;

    // The text sits left of an icon column at the row's right. With scaled sizes of 12, 28 and 18
    // and a row 200 wide, inner is 176 and textW is 148. The icon column starts at x + 160, and
    // the 18-pixel icon square starts at x + 165.
    const auto gap = owner.scaled (12);
    const auto inner = juce::jmax (w - 2 * gap, 0);
    // The jmin keeps textW at zero or above. A row too narrow for the column gives all of its
    // inner width to the icon.
    const auto iconColumn = juce::jmin (owner.scaled (28), inner);
    const auto textX = x + gap;
    const auto textW = inner - iconColumn;
    const auto d = owner.scaled (18);
    const auto iconColumnX = x + gap + textW;
    const auto ix = (float) iconColumnX + (float) (iconColumn - d) / 2.0f;
    // The icon square is centred vertically in the row, whatever its height.
    const auto iy = (float) y + (float) (h - d) / 2.0f;
    const auto df = (float) d;

    // The glyphs are drawn in the 18-pixel icon square of scale 1 and scaled with the icon
    // square, so they keep their shape at every menu scale.
    const auto k = df / 18.0f;
    // A checked toggle that is disabled still shows its check, but in the disabled colour.
    if (item.kind == MenuItem::toggle && item.checked)
    {
        juce::Path check;
        check.startNewSubPath (4.0f, 9.0f);
        check.lineTo (8.0f, 13.0f);
        check.lineTo (14.0f, 5.0f);
        // Scaling first and translating second maps the 18-unit drawing onto the icon square at
        // (ix, iy). The stroke width below is scaled by the same k.
        check.applyTransform (juce::AffineTransform::scale (k).translated (ix, iy));
        g.setColour (selectable ? tokens.checkColour : tokens.disabledColour);
        g.strokePath (check, juce::PathStrokeType (1.7f * k, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else if (item.kind == MenuItem::link)
    {
        juce::Path arrow;
        // A diagonal shaft from bottom left to top right, then a second subpath for the corner
        // head at its tip.
        arrow.startNewSubPath (4.0f, 13.0f);
        arrow.lineTo (13.0f, 4.0f);
        arrow.startNewSubPath (8.0f, 4.0f);
        arrow.lineTo (13.0f, 4.0f);
        arrow.lineTo (13.0f, 9.0f);
        arrow.applyTransform (juce::AffineTransform::scale (k).translated (ix, iy));
        g.setColour (selectable ? tokens.arrowColour : tokens.disabledColour);
        g.strokePath (arrow, juce::PathStrokeType (1.5f * k, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (labelColour);
    g.setFont (style::uiFont (tokens.labelFontSize * s));
    if (item.description.isNotEmpty())
    {
        // The two halves overlap by 2 px and together reach both row edges. For h 40, half is 21:
        // the label spans y to y + 21 and the description spans y + 19 to y + 40. For h 41, half
        // is 22, so the description reaches y + 41.
        const auto half = h - h / 2 + 1;
        g.drawText (item.label, juce::Rectangle<int> (textX, y, textW, half), juce::Justification::centredLeft, true);
        g.setColour (selectable ? tokens.descriptionColour : tokens.disabledColour);
        g.setFont (style::uiFont (tokens.descriptionFontSize * s));
        g.drawText (item.description, juce::Rectangle<int> (textX, y + h / 2 - 1, textW, half), juce::Justification::centredLeft, true);
    }
    else
    {
        g.drawText (item.label, juce::Rectangle<int> (textX, y, textW, juce::jmax (h, 0)), juce::Justification::centredLeft, true);
    }
}
} // namespace harrowvane::ui_velmar::controls
