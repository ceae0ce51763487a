#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/style/DefaultTypefaces.h"
#include "ui_kit/style/UiFont.h"

namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

namespace
{
juce::Image renderText (const juce::Font& font, const juce::String& text)
{
    return renderDrawing (200, 40, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (text, 0, 0, 200, 40, juce::Justification::centredLeft, false);
    });
}
} // namespace

TEST (UiFont, GivesTheDefaultSansSerifAtTheRequestedHeightAndWeight)
{
    const auto regular = style::uiFont (15.0f);
    const auto bold = style::uiFont (19.0f, style::FontWeight::bold);

    EXPECT_EQ (regular.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ (regular.getHeight(), 15.0f);
    EXPECT_FALSE (regular.isBold());
    EXPECT_FLOAT_EQ (bold.getHeight(), 19.0f);
    EXPECT_TRUE (bold.isBold());
}

TEST (UiFont, RendersGlyphsWithoutADisplay)
{
    const auto regular = renderText (style::uiFont (20.0f), "HARROWVANE");
    const auto bold = renderText (style::uiFont (20.0f, style::FontWeight::bold), "HARROWVANE");

    // A missing typeface would leave the image blank; a bold that falls back to regular
    // would render the same pixels.
    EXPECT_TRUE (areaHasPixelsOtherThan (regular, regular.getBounds(), juce::Colours::transparentBlack, 0));
    EXPECT_FALSE (sameImage (regular, bold));
    EXPECT_GT (style::uiFont (20.0f, style::FontWeight::bold).getStringWidthFloat ("HARROWVANE"),
               style::uiFont (20.0f).getStringWidthFloat ("HARROWVANE"));
}

TEST (UiFont, DefaultTypefacesAreTheShippedOnesWhateverTheMachineHas)
{
    // The test run installs them as the plug-in's editor does; installing again changes nothing.
    style::installDefaultTypefaces();

    struct Case
    {
        juce::Font font;
        const char* family;
        const char* styleName;
    };
    const Case cases[] = {
        { style::uiFont (15.0f), "DejaVu Sans", "Book" },
        { style::uiFont (19.0f, style::FontWeight::bold), "DejaVu Sans", "Bold" },
        { juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain), "DejaVu Sans Mono", "Book" },
        { juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::bold), "DejaVu Sans Mono", "Bold" },
    };
    for (const auto& c : cases)
    {
        const auto typeface = c.font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
#if defined(_WIN32)
        // Windows names a typeface installed from memory by the face's full name and reports no
        // style: "DejaVu Sans" for the book face, "DejaVu Sans Bold" for the bold one.
        const auto fullName = juce::String (c.styleName) == "Book" ? juce::String (c.family) : juce::String (c.family) + " " + c.styleName;
        EXPECT_EQ (typeface->getName(), fullName);
#else
        EXPECT_EQ (typeface->getName(), c.family);
        EXPECT_EQ (typeface->getStyle(), c.styleName);
#endif
    }

    // A family the kit does not replace still comes from the system.
    EXPECT_NE (juce::Font (juce::Font::getDefaultSerifFontName(), 13.0f, juce::Font::plain).getTypefacePtr()->getName(), "DejaVu Sans");
}
