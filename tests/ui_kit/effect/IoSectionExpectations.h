#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Expectations for one INPUT or OUTPUT section, shared by the tests of both side panels.
namespace harrowvane::testing::io_sections
{
using R = juce::Rectangle<int>;

inline const juce::Colour orange { 0xFFF67F2D };

// What one section shows for a channel count and auto-gain state, at section start y 0 of a
// 260-px-wide panel; the panels place their sections lower.
struct SectionCase
{
    bool single, autoGain;
    bool linkShown, gain1Shown, gain2Shown;
    R gain1, gain2, autoGainButton;
};

inline const SectionCase sectionCases[] = {
    { false, false, true, true, true, { 70, 26, 86, 104 }, { 160, 26, 86, 104 }, { 106, 134, 104, 28 } },
    { true, false, false, true, false, { 85, 26, 90, 104 }, { 160, 26, 86, 104 }, { 78, 134, 104, 28 } },
    { false, true, false, false, false, { 70, 26, 86, 104 }, { 160, 26, 86, 104 }, { 78, 134, 104, 28 } },
    { true, true, false, false, false, { 85, 26, 90, 104 }, { 160, 26, 86, 104 }, { 78, 134, 104, 28 } },
};

// The parts of one section, whichever panel holds it.
struct SectionView
{
    juce::Component& title;
    juce::Component& linkLabel;
    juce::Component& linkButton;
    juce::Component& gain1;
    juce::Component& gain2;
    juce::Component& autoGain;
};

inline void expectSection (const SectionView& s, const SectionCase& c, int y)
{
    EXPECT_EQ (s.title.getBounds(), R (12, y, 236, 22));
    EXPECT_EQ (s.linkLabel.getBounds(), R (14, y + 68, 50, 14));
    EXPECT_EQ (s.linkButton.getBounds(), R (23, y + 86, 32, 24));
    EXPECT_EQ (s.gain1.getBounds(), c.gain1.translated (0, y));
    EXPECT_EQ (s.gain2.getBounds(), c.gain2.translated (0, y)); // a single channel leaves gain 2 where it was
    EXPECT_EQ (s.autoGain.getBounds(), c.autoGainButton.translated (0, y));

    EXPECT_EQ (s.linkLabel.isVisible(), c.linkShown);
    EXPECT_EQ (s.linkButton.isVisible(), c.linkShown);
    EXPECT_EQ (s.gain1.isVisible(), c.gain1Shown);
    EXPECT_EQ (s.gain2.isVisible(), c.gain2Shown);
    EXPECT_TRUE (s.autoGain.isVisible());
}

template <typename Panel>
SectionView inputOf (Panel& p)
{
    return { p.getInputTitle(), p.getInputLinkLabel(), p.getInputLinkButton(),
             p.getInputGain1(), p.getInputGain2(), p.getInputAutoGainButton() };
}

template <typename Panel>
SectionView outputOf (Panel& p)
{
    return { p.getOutputTitle(), p.getOutputLinkLabel(), p.getOutputLinkButton(),
             p.getOutputGain1(), p.getOutputGain2(), p.getOutputAutoGainButton() };
}

inline const SectionCase& twoChannelsNoAuto = sectionCases[0];
inline const SectionCase& singleNoAuto = sectionCases[1];
} // namespace harrowvane::testing::io_sections
