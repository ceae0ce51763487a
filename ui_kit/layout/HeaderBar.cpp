/*
 * Paints the window's header strip: fill, gradient sheen, texture and edge lines, then the logo,
 * the brand in upper case at the left, and the title and subtitle in a fixed-width box centred on
 * the bar. Each setter stores its text and repaints. Header controls are placed through a SlotList
 * exactly as in the footer, and are refitted on each resize.
 */
#include "ui_kit/layout/HeaderBar.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::layout
{
namespace
{
// The maker's mark: an accent disc with a white wave across its middle.
constexpr const char logoSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 500 500">)"
    R"(<circle cx="250" cy="250" r="165" fill="#F67F2D"/>)"
    R"(<path fill="#FFFFFF" d="M117 262C150 214 183 214 216 244S283 286 316 250S364 214 383 232)"
    R"(L383 262C364 244 349 262 316 280S249 274 216 260S150 244 117 292Z"/>)"
    R"(</svg>)";

// Title and subtitle share this box, centred across the bar. A width of 1000 gives titleX = (1000
// - 520) / 2 = 240.
constexpr int titleBoxWidth = 520;
// The title font never exceeds this, whatever the typography asks for.
constexpr float titleSizeCap = 30.0f;
} // namespace

HeaderBar::HeaderBar()
    : logo (juce::Drawable::createFromImageData (logoSvg, sizeof (logoSvg) - 1))
{
}

HeaderBar::~HeaderBar() = default;

void HeaderBar::setBrandText (const juce::String& text)
{
    brandText = text;
    repaint();
}

void HeaderBar::setTitle (const juce::String& text)
{
    titleText = text;
    repaint();
}

void HeaderBar::setSubtitle (const juce::String& text)
{
    subtitleText = text;
    repaint();
}

void HeaderBar::setPresetName (const juce::String& text)
{
    presetNameText = text;
    repaint();
}

// The same 12 pixels the content area keeps above and below: the logo sits 29 in from the
// left, so the content inset of 30 would crowd the controls at the right end.
int HeaderBar::slotRightMargin() { return style::layoutMetrics().headerContentInsetY; }

void HeaderBar::setSlot (juce::Component* component, juce::Rectangle<int> bounds) { slots.set (component, bounds); }
void HeaderBar::removeSlot (juce::Component* component) { slots.remove (component); }
void HeaderBar::clearSlots() { slots.clear(); }
int HeaderBar::getSlotCount() const { return slots.size(); }
juce::Rectangle<int> HeaderBar::getSlotBounds (juce::Component* component) const { return slots.boundsOf (component); }

juce::Rectangle<int> HeaderBar::getContentBounds() const
{
    const auto& metrics = style::layoutMetrics();
    return getLocalBounds().reduced (metrics.headerContentInsetX, metrics.headerContentInsetY);
}

void HeaderBar::resized()
{
    slots.apply();
}

void HeaderBar::paint (juce::Graphics& g)
{
    const auto& palette = style::palette();
    const auto& typography = style::typography();
    const auto w = getWidth();
    const auto h = getHeight();
    const auto b = getLocalBounds();

    g.setColour (palette.headerFill);
    g.fillRect (b);

    // A vertical gradient runs from slightly brighter at the top to darker at the bottom, pinned
    // to the plain fill at mid height, and is drawn over the plain fill.
    juce::ColourGradient sheen (palette.headerFill.brighter (0.05f), (float) w / 2.0f, 0.0f,
                                palette.headerFill.darker (0.1f), (float) w / 2.0f, (float) h, false);
    sheen.addColour (0.5, palette.headerFill);
    g.setGradientFill (sheen);
    g.fillRect (b);

    style::drawBrushedTexture (g, b.toFloat(), 0.0f, 0.022f);
    style::drawVignette (g, b.toFloat(), 0.0f);

    // From the bottom: a dark line on the last row and a faint highlight just above it, then a
    // faint highlight on the top row.
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawHorizontalLine (h - 1, 0.0f, (float) w);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.drawHorizontalLine (h - 2, 0.0f, (float) w);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.drawHorizontalLine (0, 0.0f, (float) w);

    if (logo != nullptr)
        logo->drawWithin (g, juce::Rectangle<int> (29, (h - 30) / 2, 30, 30).toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);

    g.setColour (palette.textPrimary);
    g.setFont (style::uiFont (typography.brandSize, style::FontWeight::bold));
    // The brand column runs from x 68 for 190 pixels, just right of the logo. Longer text ends in
    // an ellipsis.
    g.drawText (brandText.toUpperCase(), juce::Rectangle<int> (68, 0, 190, h), juce::Justification::centredLeft, true);

    const auto titleX = (w - titleBoxWidth) / 2;
    g.setFont (style::uiFont (juce::jmin (typography.titleSize, titleSizeCap), style::FontWeight::bold));
    g.drawText (titleText, juce::Rectangle<int> (titleX, 8, titleBoxWidth, 32), juce::Justification::centred, true);

    g.setColour (palette.textSecondary);
    g.setFont (style::uiFont (typography.subtitleSize));
    g.drawText (subtitleText.toUpperCase(), juce::Rectangle<int> (titleX, 40, titleBoxWidth, 20),
                juce::Justification::centred, true);
}
} // namespace harrowvane::ui_velmar::layout
