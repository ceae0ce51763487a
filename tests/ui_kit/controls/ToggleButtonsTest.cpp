/*
 * Exercises the three toggle buttons by painting them off-screen and comparing pixels: pressed
 * over hover, clicks toggling and the names set, the OnOff button's style 1 and its label text and
 * colours, the power symbol staying inside its inset square, and the accent setters. Painted calls
 * paintButton with explicit hover and pressed flags so no mouse is needed, and the image helpers
 * from the support headers compare whole images or look for pixels near a colour.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MessagePump.h"
#include "ui_kit/controls/LinkIconButton.h"
#include "ui_kit/controls/OnOffButton.h"
#include "ui_kit/controls/PowerButton.h"
#include "ui_kit/controls/ToggleButtonFrame.h"

using namespace harrowvane::ui_velmar::controls;
using namespace harrowvane::testing;

namespace
{
// Lets a test paint any hover/pressed combination without a mouse.
template <typename ButtonType>
struct Painted : ButtonType
{
    using ButtonType::ButtonType;

    // Paints into a fresh image of the button's current size, so setSize must come first.
    juce::Image render (bool highlighted, bool down)
    {
        return renderDrawing (this->getWidth(), this->getHeight(),
                              [&] (juce::Graphics& g) { this->paintButton (g, highlighted, down); });
    }
};

// The on-state accent, and the text colour the label test expects when a labelled button is off.
const juce::Colour accent { 0xFF4CD964 };
const juce::Colour textWhite { 0xFFF2F4F6 };

// Text is drawn over the button's dark base: true when some pixel is close to the colour.
bool hasPixelNear (const juce::Image& image, juce::Colour colour, int tolerance)
{
    // True when at least one pixel anywhere in the image lies within the tolerance of the colour.
    return countPixelsNear (image, image.getBounds(), colour, tolerance) > 0;
}
} // namespace

// In both states, pressing draws the same with or without hover, hover alone changes the idle
// look, and pressed differs from hovered.
TEST (ToggleButtons, PressedWinsOverHover)
{
    Painted<OnOffButton> onOff (accent);
    Painted<PowerButton> power (accent);
    Painted<LinkIconButton> link (accent);
    onOff.setSize (60, 24);
    power.setSize (26, 26);
    link.setSize (30, 24);

    auto check = [] (auto& button, const char* name) {
        for (bool on : { false, true })
        {
            button.setToggleState (on, juce::dontSendNotification);
            EXPECT_TRUE (sameImage (button.render (true, true), button.render (false, true))) << name << " on=" << on;
            EXPECT_FALSE (sameImage (button.render (true, false), button.render (false, false))) << name;
            EXPECT_FALSE (sameImage (button.render (false, true), button.render (true, false))) << name;
        }
    };
    check (onOff, "OnOff");
    check (power, "Power");
    check (link, "Link");
}

TEST (ToggleButtons, ClickingTogglesAndNamesAreSet)
{
    OnOffButton onOff (accent);
    PowerButton power (accent);
    LinkIconButton link (accent);
    EXPECT_EQ (onOff.getName(), "OnOff");
    EXPECT_EQ (power.getName(), "Power");
    EXPECT_EQ (link.getName(), "Link");
    // The casts give the initializer list a single element type.
    for (juce::Button* b : { (juce::Button*) &onOff, (juce::Button*) &power, (juce::Button*) &link })
    {
        b->triggerClick();
        // The click is posted, so the message loop is pumped for up to 2000 ms until the button
        // reads on.
        EXPECT_TRUE (pumpUntil ([b] { return b->getToggleState(); }, 2000)) << b->getName();
    }
}

TEST (OnOffButton, CompactStyleOutlineAndPill)
{
    Painted<OnOffButton> button (accent);
    button.setSize (40, 20);
    button.setStyle (1);

    // The outline's top edge fills pixel row 0 along the straight part.
    const auto off = button.render (false, false);
    // Pixel (20, 0) lies mid-way along the top edge of the 40-px button and must be within 2 of
    // the outline colour; no pixel of the off state comes near the accent.
    EXPECT_TRUE (pixelIs (off, 20, 0, juce::Colour (0xFF4A5560), 2));
    EXPECT_FALSE (hasPixelNear (off, accent, 60));

    button.setToggleState (true, juce::dontSendNotification);
    const auto on = button.render (false, false);
    // When on, the same top pixel takes a different colour.
    EXPECT_TRUE (pixelIs (on, 20, 0, juce::Colour (0xFF1A2228), 2));
    EXPECT_TRUE (pixelIs (on, 20, 14, accent, 45)); // the 85 % accent pill below the highlight bar
}

TEST (OnOffButton, TextFollowsLabelAndState)
{
    Painted<OnOffButton> plain (accent);
    Painted<OnOffButton> labelled (accent);
    plain.setSize (80, 24);
    labelled.setSize (80, 24);

    // With no label the button reads ON / OFF.
    labelled.setLabel ("OFF");
    // A label equal to the default text renders exactly like no label, in both states.
    EXPECT_TRUE (sameImage (plain.render (false, false), labelled.render (false, false)));
    plain.setToggleState (true, juce::dontSendNotification);
    labelled.setToggleState (true, juce::dontSendNotification);
    labelled.setLabel ("ON");
    EXPECT_TRUE (sameImage (plain.render (false, false), labelled.render (false, false)));

    // A label stays in either state; white when off, accent when on.
    labelled.setLabel ("BYPASS");
    const auto bypassOn = labelled.render (false, false);
    EXPECT_FALSE (sameImage (bypassOn, plain.render (false, false)));
    EXPECT_TRUE (hasPixelNear (bypassOn, accent, 12));
    EXPECT_FALSE (hasPixelNear (bypassOn, textWhite, 40));

    labelled.setToggleState (false, juce::dontSendNotification);
    const auto bypassOff = labelled.render (false, false);
    EXPECT_TRUE (hasPixelNear (bypassOff, textWhite, 12));
    EXPECT_FALSE (hasPixelNear (bypassOff, accent, 60));
}

TEST (PowerButton, SymbolStaysInsideTheInsetSquare)
{
    // A 26 x 26 button draws its symbol in the square inset by 5.72 on each side; with the
    // 1.6-px stroke and anti-aliasing nothing may reach the outer 4 pixels.
    for (bool on : { false, true })
    {
        Painted<PowerButton> button (accent);
        button.setSize (26, 26);
        button.setToggleState (on, juce::dontSendNotification);
        const auto withSymbol = button.render (false, false);
        const auto frameOnly = renderDrawing (26, 26, [on] (juce::Graphics& g) {
            toggleButtonFrame::drawFrame (g, { 0, 0, 26, 26 }, on, accent, juce::Colour (toggleButtonFrame::regularOutline));
        });

        // More than 20 differing pixels shows a symbol is drawn at all, so an empty button cannot
        // pass the bounds check below.
        EXPECT_GT (countDifferingPixels (withSymbol, frameOnly), 20);
        // Symbol pixels may only fall in [3, 23) on each axis when on and [4, 22) when off; every
        // pixel outside must match the frame drawn alone.
        const juce::Rectangle<int> allowed { on ? 3 : 4, on ? 3 : 4, on ? 20 : 18, on ? 20 : 18 };
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 26; ++x)
                if (! allowed.contains (x, y))
                {
                    EXPECT_EQ (withSymbol.getPixelAt (x, y), frameOnly.getPixelAt (x, y)) << x << ", " << y << " on=" << on;
                }
    }
}

// Buttons built in red and then given the accent must draw like buttons built with it, so the
// setter reaches the next paint.
TEST (ToggleButtons, AccentSettersRepaintWithTheNewColour)
{
    Painted<PowerButton> power (juce::Colours::red);
    Painted<PowerButton> reference (accent);
    Painted<LinkIconButton> link (juce::Colours::red);
    Painted<LinkIconButton> linkReference (accent);
    for (juce::Button* b : { (juce::Button*) &power, (juce::Button*) &reference, (juce::Button*) &link, (juce::Button*) &linkReference })
    {
        b->setSize (26, 26);
        b->setToggleState (true, juce::dontSendNotification);
    }
    power.setAccentColor (accent);
    link.setAccentColor (accent);
    EXPECT_TRUE (sameImage (power.render (false, false), reference.render (false, false)));
    EXPECT_TRUE (sameImage (link.render (false, false), linkReference.render (false, false)));
}
