/*
 * Lays out two SmallMeter bars, each with a name label to its left, and paints each bar's dB
 * readout to its right. setLevels feeds both bars, then copies each bar's current, possibly still
 * falling, level into readoutDb, which paint turns into text. A readout area is repainted only
 * when its text changes.
 */
#include "ui_kit/meters/MeterPair.h"

#include "ui_kit/style/Theme.h"
#include "ui_kit/style/UiFont.h"

namespace harrowvane::ui_velmar::controls
{
MeterPair::MeterPair (const juce::String& label1, const juce::String& label2)
{
    // The pair and its labels ignore the mouse, so clicks reach whatever lies beneath.
    setInterceptsMouseClicks (false, false);

    const juce::String texts[] { label1, label2 };
    for (size_t i = 0; i < 2; ++i)
    {
        addAndMakeVisible (meters[i]);

        auto& label = labels[i];
        label.setText (texts[i], juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, style::palette().textPrimary);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setFont (style::uiFont (10.0f, style::FontWeight::bold));
        label.setBorderSize (juce::BorderSize<int> (0));
        label.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }
}

MeterPair::~MeterPair() = default;

size_t MeterPair::slot (int index)
{
    jassert (index == 0 || index == 1);
    // Out-of-range indexes assert in debug builds. Otherwise anything below 1 maps to slot 0 and
    // anything above to slot 1.
    return index <= 0 ? 0 : 1;
}

SmallMeter& MeterPair::getMeter (int index) { return meters[slot (index)]; }
juce::Label& MeterPair::getLabel (int index) { return labels[slot (index)]; }
float MeterPair::getReadoutDb (int index) const { return readoutDb[slot (index)]; }

void MeterPair::setLevels (float linear1, float linear2)
{
    meters[0].setLevel (linear1);
    meters[1].setLevel (linear2);
    // The readout follows the falling bar, not the instantaneous input. Only a readout whose
    // text changed is repainted; the bars repaint themselves.
    for (size_t i = 0; i < 2; ++i)
    {
        const auto db = meters[i].getLevelDb();
        // The comparison is on text, so -12.34 and -12.31, both shown as -12.3, cause no repaint.
        // The old value must still be read before it is overwritten on the next line.
        const auto changed = readoutText (db) != readoutText (readoutDb[i]);
        readoutDb[i] = db;
        if (changed)
            repaint (readoutBounds (i));
    }
}

void MeterPair::setColors (juce::Colour c1, juce::Colour c2)
{
    meters[0].setColour (c1);
    meters[1].setColour (c2);
}

juce::String MeterPair::readoutText (float db)
{
    // The threshold sits just above the meter's -48 floor, so a bar at its floor reads "-".
    if (db <= -47.9f)
        return "-";
    return juce::String (db, 1);
}

juce::Rectangle<int> MeterPair::readoutBounds (size_t index) const
{
    const auto m = meters[index].getBounds();
    // The readout box starts 6 px right of the bar, is 40 wide, and extends 4 px above and below
    // it.
    return { m.getRight() + 6, m.getY() - 4, 40, m.getHeight() + 8 };
}

void MeterPair::paint (juce::Graphics& g)
{
    g.setColour (style::palette().textSecondary);
    g.setFont (style::uiFont (9.5f));
    for (size_t i = 0; i < 2; ++i)
    {
        g.drawText (readoutText (readoutDb[i]), readoutBounds (i), juce::Justification::centredLeft, true);
    }
}

void MeterPair::resized()
{
    const auto b = getLocalBounds();
    const auto x = b.getX();
    const auto y = b.getY();
    // Two label rows share the height left after 2 px margins, and each bar is half a row tall and
    // centred in its row. For 200 by 40, rowHeight is 18 and meterHeight is 9. meterWidth is 104,
    // so the bar ends at x + 150 and its readout fits by x + 196.
    const auto rowHeight = juce::jmax ((juce::jmax (b.getHeight(), 0) - 4) / 2, 0);
    const auto meterWidth = juce::jmax (juce::jmax (b.getWidth() - 8, 0) - 88, 1);
    const auto meterHeight = juce::jmax (rowHeight / 2, 1);

    labels[0].setBounds (x + 4, y + 2, 36, rowHeight);
    meters[0].setBounds (x + 46, y + 2 + rowHeight / 4, meterWidth, meterHeight);
    labels[1].setBounds (x + 4, y + 2 + rowHeight, 36, rowHeight);
    meters[1].setBounds (x + 46, y + 2 + rowHeight + rowHeight / 4, meterWidth, meterHeight);
}
} // namespace harrowvane::ui_velmar::controls
