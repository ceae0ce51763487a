/*
 * Shows the oversampling factor and, when the owner supplies callbacks, opens a four-row mode
 * list. The list is a Popup that covers the whole top-level component. getMode is read fresh
 * whenever the list opens, a choice is made, or the factor is asked for; the mode and factor
 * fields only cache the last value. The popup is created lazily and handed to the overlay helpers
 * on every close, so each opening builds a new one. selectMode hands the choice to the owner's
 * setter and guards against that setter destroying the control.
 */
#include "ui_kit/status/OversamplingControl.h"

#include "ui_kit/status/OversamplingControlPopup.h"
#include "ui_kit/overlays/PopupHosting.h"
#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
int OversamplingControl::factorForMode (int m)
{
    switch (m)
    {
        case 0: return 1;
        case 1: return 2;
        case 2: return 4;
        case 3: return 8;
        // Unknown modes fall back to 2x, the same factor as the default mode 1.
        default: return 2;
    }
}

juce::String OversamplingControl::modeName (int m)
{
    switch (m)
    {
        case 0: return "Live";
        case 1: return "Design";
        case 2: return "Mix";
        case 3: return "Master";
        default: return {};
    }
}

// An unknown mode gives an empty name, so its row would read " (2x)".
juce::String OversamplingControl::modeRowText (int m)
{
    return modeName (m) + " (" + juce::String (factorForMode (m)) + "x)";
}

OversamplingControl::OversamplingControl()
{
    const auto& tokens = style::oversamplingTokens();
    setSize (tokens.width, tokens.height);
}

OversamplingControl::~OversamplingControl()
{
    // The popup is released before the members go, so it never outlives the control it points back
    // to.
    closePopup();
    popup.reset();
}

void OversamplingControl::setCallbacks (Callbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
    // The list is closed so it never shows choices from callbacks that were just replaced.
    closePopup();
    refreshFromCallbacks();
}

void OversamplingControl::clearCallbacks()
{
    callbacks = {};
    closePopup();
    repaint();
}

void OversamplingControl::refreshFromCallbacks()
{
    if (callbacks.getMode)
    {
        mode = callbacks.getMode();
        factor = factorForMode (mode);
    }
    repaint();
    if (popup != nullptr)
        popup->repaint();
}

void OversamplingControl::setFixedMode (int m)
{
    mode = m;
    factor = juce::jmax (factorForMode (m), 1);
    // The callbacks are cleared so that refreshFromCallbacks and getFactor cannot override the
    // fixed value.
    callbacks = {};
    closePopup();
    repaint();
}

void OversamplingControl::setFixedFactor (int f)
{
    // Any value below 2 reads 1x; for example, 0 and -3 both show "1x", while 3 shows "3x".
    factor = f < 2 ? 1 : f;
    callbacks = {};
    closePopup();
    repaint();
}

int OversamplingControl::getFactor() const
{
    // With callbacks set, the factor is read live from the owner rather than from the cached
    // field.
    return callbacks.getMode ? factorForMode (callbacks.getMode()) : factor;
}

juce::String OversamplingControl::getValueText() const
{
    return juce::String (getFactor()) + "x";
}

bool OversamplingControl::canOpenPopup() const
{
    return callbacks.getMode && callbacks.setMode && (! callbacks.canOpen || callbacks.canOpen());
}

juce::Component& OversamplingControl::popupHost() const
{
    // The top-level component, so that the list draws above every panel of the window.
    juce::Component* root = &const_cast<OversamplingControl&> (*this);
    while (auto* parent = root->getParentComponent())
        root = parent;
    return *root;
}

void OversamplingControl::openPopup()
{
    // Refreshing first makes canOpenPopup and the highlighted row reflect the owner's current
    // state.
    refreshFromCallbacks();

    if (! canOpenPopup())
    {
        closePopup();
        return;
    }

    if (popupOpen)
        return;

    // The flag is set before the popup is built, so a re-entrant open during attachment returns
    // early.
    popupOpen = true;
    if (popup == nullptr)
    {
        popup = std::make_unique<Popup> (*this);
        popup->setWantsKeyboardFocus (true);
        popup->setInterceptsMouseClicks (true, true);
    }

    auto& host = popupHost();
    overlays::attachPopup (*popup, host);
    // The popup spans the whole host; the panel is drawn inside it at getPopupBounds, and clicks
    // outside the panel land on the popup.
    popup->setBounds (host.getLocalBounds());
    overlays::raisePopup (*popup);

    if (onOpened)
        onOpened();
    repaint();
}

void OversamplingControl::closePopup()
{
    if (! popupOpen && popup == nullptr)
        return;

    const auto wasOpen = popupOpen;
    // The flag is cleared and the popup moved out before release, so a nested closePopup finds
    // nothing to do and returns at the first check.
    popupOpen = false;

    // This may run inside the popup's own handlers, which touch nothing after the call.
    overlays::releasePopup (std::move (popup));
    overlays::reportPopupClosed (*this, wasOpen, onClosed);
}

void OversamplingControl::togglePopup()
{
    setPopupOpen (! popupOpen);
}

void OversamplingControl::setPopupOpen (bool shouldBeOpen)
{
    if (shouldBeOpen)
        openPopup();
    else
        closePopup();
}

bool OversamplingControl::selectMode (int m)
{
    refreshFromCallbacks();
    // Choosing the current mode, or choosing while the list cannot open, changes nothing and
    // returns false.
    if (! canOpenPopup() || m == mode)
        return false;

    // The owner's callback may replace our callbacks or delete this control.
    const auto setter = callbacks.setMode;
    const juce::Component::SafePointer<OversamplingControl> safeThis (this);
    setter (m);
    // The control was deleted inside the setter, so no member may be touched; true still reports
    // that the choice was passed on.
    if (safeThis == nullptr)
        return true;

    mode = m;
    factor = factorForMode (m);
    closePopup();
    if (safeThis != nullptr)
        repaint();
    return true;
}

juce::Rectangle<int> OversamplingControl::getPopupBounds() const
{
    const auto& tokens = style::oversamplingTokens();
    auto& host = popupHost();
    const auto area = host.getLocalBounds();
    const auto control = host.getLocalArea (this, getLocalBounds());

    const auto w = tokens.popupWidth;
    // The panel is sized for the four rows plus padding above and below.
    const auto h = 4 * tokens.popupRowHeight + 2 * tokens.popupPadding;
    const auto margin = tokens.popupMargin;

    // The panel is right-aligned with the control and then kept a margin inside the host. With a
    // 160-wide panel, a control ending at x = 100 first gives x = -60, and the clamp raises that
    // to the margin.
    auto x = control.getRight() - w;
    x = juce::jmin (x, area.getRight() - margin - w);
    x = juce::jmax (x, area.getX() + margin);

    // The panel opens above the control; near the top of the host the clamp pushes it down, where
    // it may overlap the control.
    auto y = control.getY() - tokens.popupGap - h;
    y = juce::jmin (y, area.getBottom() - margin - h);
    y = juce::jmax (y, area.getY() + margin);

    return { x, y, w, h };
}

void OversamplingControl::paint (juce::Graphics& g)
{
    const auto& tokens = style::oversamplingTokens();
    const auto b = getLocalBounds();
    // The rectangle is inset by half a pixel so thin outlines fall on pixel centres.
    const auto r = juce::Rectangle<float> ((float) b.getX() + 0.5f, (float) b.getY() + 0.5f,
                                           (float) juce::jmax (b.getWidth() - 1, 0), (float) juce::jmax (b.getHeight() - 1, 0));
    const auto radius = (float) tokens.cornerRadius;
    const auto enabled = isEnabled();
    const auto hot = enabled && (hovered || popupOpen);

    style::drawRecessedSurface (g, r, ! enabled ? tokens.disabledFill : (hot ? tokens.hoveredFill : tokens.fill), radius);
    if (hot)
        style::drawHaloOutline (g, r, tokens.haloColour, radius, 0.3f);
    g.setColour (popupOpen ? tokens.openOutline : tokens.outline);
    g.drawRoundedRectangle (r, radius, style::strokeWidths().strokeThin);

    const auto textX = b.getX() + tokens.horizontalPadding;
    auto textW = juce::jmax (b.getWidth() - 2 * tokens.horizontalPadding, 0);
    const auto withArrow = canOpenPopup();
    // Room for the chevron is taken from the text only when the list can actually open.
    if (withArrow)
        textW -= juce::jmin (textW, tokens.popupArrowWidth);

    g.setFont (style::uiFont (tokens.labelFontSize));
    g.setColour (enabled ? tokens.labelColour : tokens.disabledText);
    g.drawText (getLabelText(), juce::Rectangle<int> (textX, b.getY() + tokens.labelTop, textW, 14), juce::Justification::centredLeft, true);

    g.setFont (style::uiFont (tokens.valueFontSize));
    g.setColour (enabled ? tokens.valueColour : tokens.disabledText);
    g.drawText (getValueText(), juce::Rectangle<int> (textX, b.getY() + tokens.valueTop, textW, 18), juce::Justification::centredLeft, true);

    if (withArrow)
    {
        const auto column = juce::jmin (tokens.popupArrowWidth, b.getWidth());
        // The chevron is centred in the arrow column after a 4-pixel inset; with a 20-wide column,
        // cx is 14 pixels left of the right edge.
        const auto cx = (float) (b.getX() + b.getWidth() - column + 4 + juce::jmax (column - 8, 0) / 2);
        const auto cy = (float) (b.getY() + juce::jmax (b.getHeight(), 0) / 2);
        juce::Path chevron;
        chevron.startNewSubPath (cx - 4.0f, cy + 2.0f);
        chevron.lineTo (cx, cy - 2.0f);
        chevron.lineTo (cx + 4.0f, cy + 2.0f);
        g.setColour (enabled ? tokens.arrowColour : tokens.disabledText);
        g.strokePath (chevron, juce::PathStrokeType (tokens.arrowStrokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void OversamplingControl::mouseMove (const juce::MouseEvent& e)
{
    const auto inside = getLocalBounds().contains (e.getPosition());
    if (inside != hovered)
    {
        hovered = inside;
        repaint();
    }
}

void OversamplingControl::mouseExit (const juce::MouseEvent&)
{
    if (hovered)
    {
        hovered = false;
        repaint();
    }
}

void OversamplingControl::mouseUp (const juce::MouseEvent& e)
{
    // A release outside the control, such as after dragging off it, does nothing.
    if (! getLocalBounds().contains (e.getPosition()))
        return;

    if (popupOpen)
        closePopup();
    else
        openPopup();
}
} // namespace harrowvane::ui_velmar::controls
