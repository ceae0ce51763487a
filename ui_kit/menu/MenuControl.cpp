/*
 * Draws a small menu button and runs its drop-down menu through a Popup. The Popup is made with
 * this control, laid over the whole top-level ancestor, and repainted when the items or the scale
 * change. A click on the button toggles the menu. A chosen row goes through triggerItem, which
 * calls onItemSelected and closes the menu unless the handler returns true.
 */
#include "ui_kit/menu/MenuControl.h"

#include "ui_kit/menu/MenuControlPopup.h"
#include "ui_kit/overlays/PopupHosting.h"
#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"

#include <cmath>

namespace harrowvane::ui_velmar::controls
{
namespace
{
bool isChoosableKind (int kind)
{
    // Only these four kinds can be chosen; separators and headers are not among them.
    return kind == MenuItem::action || kind == MenuItem::link || kind == MenuItem::toggle || kind == MenuItem::about;
}

juce::Component& topMostAncestor (juce::Component& component)
{
    auto* root = &component;
    // Walks up the parent links to the top; a control with no parent returns itself.
    while (auto* parent = root->getParentComponent())
        root = parent;
    return *root;
}
} // namespace

MenuControl::MenuControl()
{
    const auto& tokens = style::menuControlTokens();
    setSize (tokens.buttonWidth, tokens.buttonHeight);
}

MenuControl::~MenuControl()
{
    closeMenu();
    popup.reset();
}

bool MenuControl::isSelectable (const MenuItem& item)
{
    if (! item.enabled || ! isChoosableKind (item.kind) || item.id.trim().isEmpty())
        return false;
    // A link must also carry a non-blank url; the other choosable kinds need only a non-blank id.
    return item.kind != MenuItem::link || item.url.trim().isNotEmpty();
}

void MenuControl::setItems (std::vector<MenuItem> newItems)
{
    for (auto& item : newItems)
    {
        item.label = item.label.trim();
        // Choosable rows never show a blank label, while separators and headers may keep an empty
        // one.
        if (isChoosableKind (item.kind) && item.label.isEmpty())
            item.label = "Untitled";
    }

    items = std::move (newItems);

    // An open menu with nothing left to show is closed; otherwise an existing popup redraws with
    // the new items.
    if (open && items.empty())
        closeMenu();
    else if (popup != nullptr)
        popup->repaint();

    repaint();
}

void MenuControl::setScale (float newScale)
{
    // Non-finite scales fall back to 1, then every scale is held to 0.25..4. A change under 0.001
    // counts as none and skips the repaint.
    if (! std::isfinite (newScale))
        newScale = 1.0f;
    newScale = juce::jlimit (0.25f, 4.0f, newScale);

    if (std::abs (newScale - scale) < 0.001f)
        return;

    scale = newScale;
    if (popup != nullptr)
        popup->repaint();
    repaint();
}

float MenuControl::sizeScale() const noexcept { return juce::jmax (scale, 0.25f); }

int MenuControl::scaled (int size) const noexcept { return juce::roundToInt ((float) size * sizeScale()); }

int MenuControl::rowHeight (const MenuItem& item) const noexcept
{
    const auto& tokens = style::menuControlTokens();
    if (item.kind == MenuItem::separator)
        return scaled (tokens.separatorRowHeight);
    if (item.kind == MenuItem::header)
        return scaled (tokens.headerRowHeight);
    return scaled (tokens.itemRowHeight);
}

void MenuControl::openMenu()
{
    if (open)
        return;

    open = true;
    if (popup == nullptr)
    {
        // Created only when none exists. It takes keyboard focus and catches clicks on itself and
        // on its children.
        popup = std::make_unique<Popup> (*this);
        popup->setWantsKeyboardFocus (true);
        popup->setInterceptsMouseClicks (true, true);
    }

    // A control without a parent is its own root: the popup then lives inside it.
    auto& root = topMostAncestor (*this);
    overlays::attachPopup (*popup, root);
    // The popup covers the whole root, not just the menu panel, so while the menu is open, clicks
    // anywhere inside the root land on it.
    popup->setBounds (root.getLocalBounds());
    overlays::raisePopup (*popup);

    if (onOpened)
        onOpened();
    repaint();
}

void MenuControl::closeMenu()
{
    if (! open && popup == nullptr)
        return;

    const auto wasOpen = open;
    open = false;

    // This may run inside the popup's own handlers, which touch nothing after the call.
    overlays::releasePopup (std::move (popup));
    overlays::reportPopupClosed (*this, wasOpen, onClosed);
}

void MenuControl::toggleMenu() { setMenuOpen (! open); }

void MenuControl::setMenuOpen (bool shouldBeOpen)
{
    if (shouldBeOpen)
        openMenu();
    else
        closeMenu();
}

bool MenuControl::triggerItem (int index)
{
    // Out-of-range indexes, rows that cannot be chosen and a missing handler all return false
    // without touching the menu.
    if (index < 0 || index >= (int) items.size() || ! isSelectable (items[(size_t) index]) || ! onItemSelected)
        return false;

    // Copies: the handler may replace the items (a toggle's check mark) or the handler itself,
    // or close the menu and even delete this control.
    const auto item = items[(size_t) index];
    const auto handler = onItemSelected;
    const juce::Component::SafePointer<MenuControl> safeThis (this);

    const auto keepOpen = handler (item);

    // The handler deleted this control, so nothing here may be touched, yet the item counts as
    // handled.
    if (safeThis == nullptr)
        return true;

    if (! keepOpen)
        closeMenu();
    else if (popup != nullptr)
        popup->repaint();

    return true;
}

bool MenuControl::triggerItemById (const juce::String& id)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id)
            return triggerItem ((int) i);
    return false;
}

juce::Rectangle<int> MenuControl::preferredBounds() const
{
    const auto& tokens = style::menuControlTokens();
    return { 0, 0, tokens.buttonWidth, tokens.buttonHeight };
}

juce::Rectangle<int> MenuControl::menuBounds() const
{
    const auto& tokens = style::menuControlTokens();
    const auto& root = topMostAncestor (const_cast<MenuControl&> (*this));

    // Without a parent the control is its own root, so the panel is fitted to the design size
    // instead of to the control's own bounds.
    const auto host = getParentComponent() != nullptr
        ? root.getLocalBounds()
        : juce::Rectangle<int> (0, 0, style::theme().designWidth, style::theme().designHeight);
    const auto control = root.getLocalArea (this, getLocalBounds());

    const auto width = scaled (tokens.panelWidth);
    auto contentHeight = 2 * scaled (tokens.panelPadding);
    for (const auto& item : items)
        contentHeight += rowHeight (item);
    // Height is both paddings plus each row's height, held between the scaled minimum and maximum.
    const auto height = juce::jlimit (scaled (tokens.panelMinHeight), scaled (tokens.panelMaxHeight), contentHeight);

    const auto margin = scaled (tokens.panelMargin);

    // The panel's right edge lines up with the button's, but never closer than the margin to the
    // host's left. It is pulled back only past the right limit, and only when the host is wide
    // enough. Host 0..1000, margin 10, width 240: a button ending at 200 gives 10; one ending at
    // 1000 gives 760, pulled back to 750.
    auto x = juce::jmax (host.getX() + margin, control.getRight() - width);
    const auto rightLimit = host.getRight() - margin - width;
    if (host.getX() + margin <= rightLimit && rightLimit < x)
        x = rightLimit;

    // The same rule holds vertically. The panel opens the gap below the button and is lifted to
    // bottomLimit when it would run past the bottom margin, if the host is tall enough.
    auto y = juce::jmax (host.getY() + margin, control.getBottom() + scaled (tokens.panelGap));
    const auto bottomLimit = host.getBottom() - height - margin;
    if (host.getY() + margin <= bottomLimit && bottomLimit < y)
        y = bottomLimit;

    return { x, y, width, height };
}

void MenuControl::mouseMove (const juce::MouseEvent& e)
{
    const auto inside = getLocalBounds().contains (e.getPosition());
    if (inside != hovered)
    {
        hovered = inside;
        repaint();
    }
}

void MenuControl::mouseExit (const juce::MouseEvent&)
{
    if (hovered)
    {
        hovered = false;
        repaint();
    }
}

void MenuControl::mouseUp (const juce::MouseEvent& e)
{
    // Opens or closes only when the release is still over the button, so dragging off cancels the
    // click.
    if (getLocalBounds().contains (e.getPosition()))
        setMenuOpen (! open);
}

void MenuControl::paint (juce::Graphics& g)
{
    const auto& tokens = style::menuControlTokens();
    const auto b = getLocalBounds();
    const auto r = juce::Rectangle<float> ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f,
                                           (float) juce::jmax (b.getWidth() - 1, 0),
                                           (float) juce::jmax (b.getHeight() - 1, 0));
    const auto radius = (float) tokens.buttonRadius;
    const auto enabled = isEnabled();

    const auto fill = ! enabled ? tokens.buttonFillDisabled : ((hovered || open) ? tokens.buttonFillHot : tokens.buttonFill);
    style::drawRecessedSurface (g, r, fill, radius);
    g.setColour (open ? tokens.buttonOutlineOpen : tokens.buttonOutline);
    g.drawRoundedRectangle (r, radius, 1.0f);

    if (open)
        style::drawHaloOutline (g, r, style::palette().accent, radius, 0.4f);

    g.setColour (! enabled ? tokens.disabledColour : (open ? tokens.checkColour : tokens.arrowColour));
    const auto barsHeight = 3 * tokens.iconBarHeight + 2 * tokens.iconBarGap;
    const auto x0 = b.getX() + b.getWidth() / 2 - tokens.iconBarWidth / 2;
    const auto y0 = b.getY() + b.getHeight() / 2 - barsHeight / 2;
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle ((float) x0, (float) (y0 + i * (tokens.iconBarHeight + tokens.iconBarGap)),
                                (float) tokens.iconBarWidth, (float) tokens.iconBarHeight, 1.0f);
}
} // namespace harrowvane::ui_velmar::controls
