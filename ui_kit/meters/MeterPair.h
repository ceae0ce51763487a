#pragma once

#include "ui_kit/meters/SmallMeter.h"

#include <array>

namespace harrowvane::ui_velmar::controls
{
// Two labelled level bars, each with its dB readout to the right.
class MeterPair : public juce::Component
{
public:
    MeterPair (const juce::String& label1, const juce::String& label2);
    ~MeterPair() override;

    void setLevels (float linear1, float linear2);
    void setColors (juce::Colour c1, juce::Colour c2);

    // index 0 or 1.
    SmallMeter& getMeter (int index);
    juce::Label& getLabel (int index);
    float getReadoutDb (int index) const;

    // "-" at the meter's floor and below, else the level with one decimal.
    static juce::String readoutText (float db);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    static size_t slot (int index);
    juce::Rectangle<int> readoutBounds (size_t index) const;

    std::array<SmallMeter, 2> meters;
    std::array<juce::Label, 2> labels;
    std::array<float, 2> readoutDb { -60.0f, -60.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterPair)
};
} // namespace harrowvane::ui_velmar::controls
