/*
 * Checks where the section title draws its two rule lines, that its text is drawn exactly as
 * given, and that it lets mouse clicks through and repaints only when the text changes.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/RepaintCounter.h"
#include "ui_kit/primitives/SectionTitle.h"

namespace primitives = harrowvane::ui_velmar::primitives;
using namespace harrowvane::testing;

namespace
{
// Expected colours of the upper and lower rule, compared with tolerance 0 below.
const juce::Colour lightRule { 0xFF3A4650 };
const juce::Colour darkRule { 0xFF000000 };

juce::Image renderTitle (const juce::String& text, int w, int h)
{
    primitives::SectionTitle title (text);
    title.setSize (w, h);
    return renderComponent (title);
}
} // namespace

TEST (SectionTitle, DrawsTheTextAsGivenAboveTwoRules)
{
    const auto image = renderTitle ("Input", 120, 30);

    // In a 30-high box the rules take rows 24 and 25 and rows 26 to 29 stay empty. The text must
    // leave at least one drawn pixel in rows 0 to 23.
    EXPECT_TRUE (areaIs (image, { 0, 24, 120, 1 }, lightRule, 0));
    EXPECT_TRUE (areaIs (image, { 0, 25, 120, 1 }, darkRule, 0));
    EXPECT_TRUE (areaIs (image, { 0, 26, 120, 4 }, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (areaHasPixelsOtherThan (image, { 0, 0, 120, 24 }, juce::Colours::transparentBlack, 0));

    // Not upper-cased, unlike panel titles.
    EXPECT_FALSE (sameImage (image, renderTitle ("INPUT", 120, 30)));
}

TEST (SectionTitle, ShortTitleKeepsItsRulesAtTheTop)
{
    // At height 4 the rules sit in rows 0 and 1 instead of being pushed above the top edge.
    const auto image = renderTitle ("Input", 60, 4);
    EXPECT_TRUE (areaIs (image, { 0, 0, 60, 1 }, lightRule, 0));
    EXPECT_TRUE (areaIs (image, { 0, 1, 60, 1 }, darkRule, 0));
    EXPECT_TRUE (areaIs (image, { 0, 2, 60, 2 }, juce::Colours::transparentBlack, 0)); // no text in a 0-high box
}

TEST (SectionTitle, LetsClicksThroughAndRepaintsOnlyOnChange)
{
    primitives::SectionTitle title ("Output");
    // Both flags start true, so the checks below prove they were overwritten with false.
    bool self = true, children = true;
    title.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    title.setSize (100, 20);
    RepaintCounter repaints (title);
    title.setTitle ("Output");
    EXPECT_EQ (repaints.count(), 0);
    title.setTitle ("Input");
    EXPECT_EQ (repaints.count(), 1);
    EXPECT_EQ (title.getTitle(), "Input");
}
