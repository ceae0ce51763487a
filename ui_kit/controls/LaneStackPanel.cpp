/*
 * Lays out one or two lane cards and draws their surfaces, owning each lane's title label, power
 * button and "ENABLED" caption. The lane mode drives everything: setLaneMode updates the titles,
 * repositions both lanes' children, shows or hides the second lane's children and repaints, while
 * resized repeats the layout and visibility steps. getLaneBounds is the single source of lane
 * geometry for both layoutLane and paint, so children and painted cards stay aligned. Lane indices
 * from callers pass through slot, which maps them onto the two array entries.
 */
#include "ui_kit/controls/LaneStackPanel.h"

#include "ui_kit/style/DrawingPrimitives.h"
#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
constexpr int laneGap = 8;
constexpr int titleColumnWidth = 140;
constexpr int contentMargin = 8;
} // namespace

LaneStackPanel::LaneStackPanel (juce::Colour accent1, juce::Colour accent2)
    : laneAccent { accent1, accent2 },
      powerButtons { PowerButton (accent1), PowerButton (accent2) }
{
    for (size_t i = 0; i < 2; ++i)
    {
        auto& title = titleLabels[i];
        title.setJustificationType (juce::Justification::centredLeft);
        title.setFont (style::uiFont (17.6f, style::FontWeight::bold));
        title.setColour (juce::Label::textColourId, style::palette().textPrimary);
        // Labels ignore clicks so that presses on the title column reach the panel rather than the
        // text.
        title.setInterceptsMouseClicks (false, false);
        title.setBorderSize (juce::BorderSize<int> (0));

        auto& caption = enabledLabels[i];
        caption.setText ("ENABLED", juce::dontSendNotification);
        caption.setJustificationType (juce::Justification::centredLeft);
        caption.setFont (style::uiFont (11.0f, style::FontWeight::bold));
        caption.setColour (juce::Label::textColourId, style::palette().textTertiary);
        caption.setInterceptsMouseClicks (false, false);
        caption.setBorderSize (juce::BorderSize<int> (0));

        // The lane accent replaces the palette colours just set, so each title and caption starts
        // in its lane's colour.
        title.setColour (juce::Label::textColourId, laneAccent[i]);
        caption.setColour (juce::Label::textColourId, laneAccent[i]);

        addAndMakeVisible (title);
        addAndMakeVisible (caption);
        addAndMakeVisible (powerButtons[i]);
        // Each power button flips its own toggle state on click.
        powerButtons[i].setClickingTogglesState (true);
    }
    // Applies the titles for the starting mode 0: "STEREO" for lane 0 and an empty title for lane
    // 1.
    updateTitles();
}

LaneStackPanel::~LaneStackPanel() = default;

// Debug builds assert on a bad index; otherwise it is clamped, so -3 maps to entry 0 and 5 to
// entry 1.
size_t LaneStackPanel::slot (int lane)
{
    jassert (lane == 0 || lane == 1);
    return lane <= 0 ? 0 : 1;
}

// Layout must be redone here because lane 0 switches between the full panel and the top half, and
// a mode change alone does not trigger resized.
void LaneStackPanel::setLaneMode (int mode)
{
    if (mode == laneMode)
        return;
    laneMode = mode;
    updateTitles();
    layoutLane (0);
    layoutLane (1);
    updateSecondLaneVisibility();
    repaint();
}

// Keeps the power button, title and caption in step with the stored accent.
void LaneStackPanel::setLaneAccent (int lane, juce::Colour accent)
{
    const auto i = slot (lane);
    if (accent == laneAccent[i])
        return;
    laneAccent[i] = accent;
    powerButtons[i].setAccentColor (accent);
    titleLabels[i].setColour (juce::Label::textColourId, accent);
    enabledLabels[i].setColour (juce::Label::textColourId, accent);
    repaint();
}

juce::Colour LaneStackPanel::getLaneAccent (int lane) const { return laneAccent[slot (lane)]; }
PowerButton& LaneStackPanel::getPowerButton (int lane) { return powerButtons[slot (lane)]; }
juce::Label& LaneStackPanel::getTitleLabel (int lane) { return titleLabels[slot (lane)]; }
juce::Label& LaneStackPanel::getEnabledLabel (int lane) { return enabledLabels[slot (lane)]; }

juce::Rectangle<int> LaneStackPanel::getLaneBounds (int lane) const
{
    const auto b = getLocalBounds();
    const auto i = slot (lane);
    // In stereo lane 0 fills the panel and lane 1 is an empty rectangle.
    if (laneMode == 0)
        return i == 0 ? b : juce::Rectangle<int>();

    // Lane 1 takes the extra pixel of an odd height.
    const auto half = (b.getHeight() - laneGap) / 2;
    if (i == 0)
        return { b.getX(), b.getY(), b.getWidth(), half };
    return { b.getX(), b.getY() + half + laneGap, b.getWidth(), b.getHeight() - half - laneGap };
}

// The content area starts right of the 140-pixel title column, with an 8-pixel margin on the top,
// right and bottom; an empty lane comes back unchanged.
juce::Rectangle<int> LaneStackPanel::getLaneContentBounds (int lane) const
{
    const auto b = getLaneBounds (lane);
    if (b.getWidth() <= 0 || b.getHeight() <= 0)
        return b;
    return { b.getX() + titleColumnWidth, b.getY() + contentMargin,
             juce::jmax (b.getWidth() - titleColumnWidth - contentMargin, 0),
             juce::jmax (b.getHeight() - 2 * contentMargin, 0) };
}

bool LaneStackPanel::isLaneVisible (int lane) const
{
    return lane == 0 || laneMode != 0;
}

juce::String LaneStackPanel::laneTitle (int mode, int lane)
{
    const auto first = lane == 0;
    switch (mode)
    {
        case 0: return first ? "STEREO" : "";
        case 1: return first ? "LEFT" : "RIGHT";
        case 2: return first ? "MID" : "SIDE";
        default: return {};
    }
}

void LaneStackPanel::updateTitles()
{
    titleLabels[0].setText (laneTitle (laneMode, 0), juce::dontSendNotification);
    titleLabels[1].setText (laneTitle (laneMode, 1), juce::dontSendNotification);
}

void LaneStackPanel::layoutLane (size_t lane)
{
    const auto b = getLaneBounds ((int) lane);
    if (b.isEmpty())
        return;

    // Fixed offsets inside the title column: title at (30, 18), the power button 10 pixels below
    // it, the caption 4 pixels to its right. An empty lane is skipped and keeps its old child
    // bounds, which is why lane 1's children are hidden separately.
    const auto titleBounds = juce::Rectangle<int> (b.getX() + 30, b.getY() + 18, 104, 30);
    titleLabels[lane].setBounds (titleBounds);
    const auto powerBounds = juce::Rectangle<int> (b.getX() + 32, titleBounds.getBottom() + 10, 26, 26);
    powerButtons[lane].setBounds (powerBounds);
    enabledLabels[lane].setBounds (powerBounds.getRight() + 4, powerBounds.getY() + 2, 72, 22);
}

void LaneStackPanel::updateSecondLaneVisibility()
{
    const auto show = laneMode != 0;
    titleLabels[1].setVisible (show);
    enabledLabels[1].setVisible (show);
    powerButtons[1].setVisible (show);
}

void LaneStackPanel::resized()
{
    layoutLane (0);
    layoutLane (1);
    updateSecondLaneVisibility();
}

void LaneStackPanel::paint (juce::Graphics& g)
{
    for (int lane = 0; lane < 2; ++lane)
    {
        // Stereo paints only the first card.
        if (lane == 1 && laneMode == 0)
            break;

        const auto b = getLaneBounds (lane).toFloat();
        // Each card is a raised surface with an outline inset half a pixel so the 1-pixel stroke
        // lands on whole pixels, plus a second raised surface for the content area.
        style::drawRaisedSurface (g, b, juce::Colour (0xFF0E1217), 6.0f);

        g.setColour (juce::Colour (0xFF05080B));
        g.drawRoundedRectangle (b.getX() + 0.5f, b.getY() + 0.5f, juce::jmax (b.getWidth() - 1.0f, 0.0f),
                                juce::jmax (b.getHeight() - 1.0f, 0.0f), 6.0f, 1.0f);

        const auto content = getLaneContentBounds (lane);
        if (! content.isEmpty())
            style::drawRaisedSurface (g, content.toFloat(), juce::Colour (0xFF181C21), 5.0f);
    }
}
} // namespace harrowvane::ui_velmar::controls
