/*
 * Builds one band section: three knobs and an on/off button, all coloured from one accent role.
 * setAccentRole recolours them together. paint draws the frame and draws the title in the same
 * colour. resized puts the GAIN knob in the centre with FREQ and BW on either side.
 */
#include "editor/ControlArea.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::brackenmoor
{
namespace style = ui_velmar::style;

BrackenmoorEditor::ControlArea::ControlArea (const juce::String& titleToUse, int accentRoleToUse,
                                             const juce::String& freqLabel, const juce::String& gainLabel,
                                             const juce::String& bandwidthLabel)
    : title (titleToUse),
      accentRole (accentRoleToUse),
      onOffButton (style::accentColor (accentRoleToUse))
{
    // The label order gives indices 0 FREQ, 1 GAIN, 2 BW, which knob() and resized rely on.
    const juce::String labels[] { freqLabel, gainLabel, bandwidthLabel };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setLabel (labels[i]);
        knobs[i].setAccentRole (accentRole);
        knobs[i].setLayoutMode (1);
        addAndMakeVisible (knobs[i]);
    }
    addAndMakeVisible (onOffButton);
}

BrackenmoorEditor::ControlArea::~ControlArea() = default;

void BrackenmoorEditor::ControlArea::setAccentRole (int role)
{
    // An unchanged role returns early, so it causes no repaint.
    if (role == accentRole)
        return;

    accentRole = role;
    for (auto& k : knobs)
        k.setAccentRole (role);
    onOffButton.setAccentColor (style::accentColor (role));
    repaint();
}

juce::Colour BrackenmoorEditor::ControlArea::getAccentColour() const
{
    return style::accentColor (accentRole);
}

BrackenmoorEditor::KnobControl& BrackenmoorEditor::ControlArea::knob (int index)
{
    // An out-of-range index is clamped rather than rejected: -1 gives FREQ, 5 gives BW.
    return knobs[(size_t) juce::jlimit (0, 2, index)];
}

void BrackenmoorEditor::ControlArea::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    g.setColour (juce::Colours::black);
    // The half-pixel offset and the width less one keep the 1-pixel stroke inside the bounds; jmax
    // stops a zero-sized area giving negative sizes.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0), 4.0f, 1.0f);

    g.setColour (getAccentColour());
    g.setFont (style::uiFont (14.0f, style::FontWeight::bold));
    // The title sits in the top 32 pixels, above the knobs, which start at 36.
    g.drawText (title, juce::Rectangle<int> (0, 0, w, 32), juce::Justification::centred, true);
}

void BrackenmoorEditor::ControlArea::resized()
{
    const auto w = getWidth();
    // The knobs fill everything below a 36-pixel header; a section shorter than 36 pixels gives
    // them height 0.
    const auto knobHeight = juce::jmax (getHeight() - 36, 0);

    onOffButton.setBounds (6, 4, 46, 24);

    auto& freq = knobs[0];
    auto& gain = knobs[1];
    auto& bandwidth = knobs[2];
    // With w = 300: GAIN spans 110..190, FREQ starts at 18 and BW at 202, leaving a 12-pixel gap
    // on each side of GAIN.
    gain.setBounds (w / 2 - 40, 36, 80, knobHeight);
    freq.setBounds (gain.getX() - 92, 36, 80, knobHeight);
    bandwidth.setBounds (gain.getRight() + 12, 36, 80, knobHeight);
}
} // namespace harrowvane::brackenmoor
