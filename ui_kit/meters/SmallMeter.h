#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harrowvane::ui_velmar::controls
{
// One horizontal level bar of 24 segments over -48..+12 dB: instant rise, and a fall of
// 36 dB per second of wall-clock time between updates.
class SmallMeter : public juce::Component
{
public:
    // Milliseconds on a monotonic clock; by default the framework's high-resolution counter.
    using MillisecondClock = std::function<double()>;

    static constexpr int numSegments = 24;
    static constexpr float floorDb = -48.0f;
    static constexpr float ceilingDb = 12.0f;
    static constexpr float fallDbPerSecond = 36.0f;

    SmallMeter();
    ~SmallMeter() override;

    // Linear level; non-finite input counts as silence.
    void setLevel (float linear);
    void setColour (juce::Colour colour);

    float getLevelDb() const noexcept { return levelDb; }
    juce::Colour getColour() const noexcept { return meterColour; }

    // An empty clock restores the default one.
    void setClock (MillisecondClock clock);

    static float linearToMeterDb (float linear);
    // Number of lit segments for a displayed level.
    static int litSegmentCount (float db);

    void paint (juce::Graphics& g) override;

private:
    float levelDb = floorDb;
    double lastUpdateMs = 0.0;
    juce::Colour meterColour { 0xFF6A7178 };
    MillisecondClock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallMeter)
};
} // namespace harrowvane::ui_velmar::controls
