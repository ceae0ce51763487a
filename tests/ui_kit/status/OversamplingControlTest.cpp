/*
 * Tests the oversampling readout shown in a status footer, together with its mode popup. Without
 * callbacks the control is a fixed 2x readout. Once getMode and setMode are supplied, a click
 * opens a popup added to the top-level component, whose rows request modes through setMode. The
 * popup closes on a choice, a release outside its panel, Escape, a second click, a fixed mode
 * being set, or the control being destroyed. Further cases check panel placement, hover tracking,
 * and that the panel paints above a sibling laid over the footer.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MouseEvents.h"
#include "ui_kit/status/OversamplingControl.h"
#include "ui_kit/status/OversamplingControlPopup.h"

#include <memory>

namespace controls = harrowvane::ui_velmar::controls;
using namespace harrowvane::testing;

namespace
{
// An editor with a footer strip holding the control, as the scaffold places it.
struct FooterFixture
{
    // Places the control where the scaffold's footer puts it: the footer sits at 12, 883 in a 1672
    // x 951 editor and the control at 1394, 6 inside it, which is 1406, 889 in editor coordinates.
    // The two counters record the control's open and close notifications.
    FooterFixture()
    {
        editor.setSize (1672, 951);
        editor.addAndMakeVisible (footer);
        footer.setBounds (12, 883, 1648, 56);
        footer.addAndMakeVisible (control);
        control.setTopLeftPosition (1394, 6);
        control.onOpened = [this] { ++opened; };
        control.onClosed = [this] { ++closed; };
    }

    void connect (bool withCanOpen = false, bool canOpenAnswer = true)
    {
        controls::OversamplingControl::Callbacks callbacks;
        // setMode also updates currentMode, so the readout follows each requested mode the way a
        // host would.
        callbacks.getMode = [this] { return currentMode; };
        callbacks.setMode = [this] (int m) { requested.push_back (m); currentMode = m; };
        if (withCanOpen)
            callbacks.canOpen = [canOpenAnswer] { return canOpenAnswer; };
        control.setCallbacks (std::move (callbacks));
    }

    void clickControl()
    {
        // Only a release is sent, and the control acts on it.
        control.mouseUp (makeMouseEvent (control, { 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier));
    }

    // Row 0 is Master, row 3 is Live.
    juce::Point<float> rowCentre (int row) const
    {
        const auto panel = control.getPopupBounds();
        // Rows start 8 pixels below the panel top and are 38 high, so row r is centred at top + 8
        // + 38 r + 19. For example, row 1 sits at top + 65.
        return { (float) panel.getCentreX(), (float) (panel.getY() + 8 + 38 * row + 19) };
    }

    void clickPopup (juce::Point<float> position)
    {
        auto* popup = control.getPopup();
        ASSERT_NE (popup, nullptr);
        popup->mouseUp (makeMouseEvent (*popup, position, juce::ModifierKeys::leftButtonModifier));
    }

    juce::Component editor, footer;
    controls::OversamplingControl control;
    // Mode 2 is the Mix row's mode and reads as 4x once connected.
    int currentMode = 2;
    std::vector<int> requested;
    int opened = 0, closed = 0;
};
} // namespace

TEST (OversamplingControl, WithoutCallbacksItIsAFixedReadout)
{
    FooterFixture f;
    // Unconnected, the control reports mode 1 as 2x and keeps a 72 x 44 size.
    EXPECT_EQ (f.control.getLabelText(), "OS:");
    EXPECT_EQ (f.control.getValueText(), "2x");
    EXPECT_EQ (f.control.getMode(), 1);
    EXPECT_FALSE (f.control.canOpenPopup());
    EXPECT_EQ (f.control.getBounds().getWidth(), 72);
    EXPECT_EQ (f.control.getBounds().getHeight(), 44);

    // Neither a click nor openPopup may open anything, and the editor must still hold only the
    // footer.
    f.clickControl();
    f.control.openPopup();
    EXPECT_FALSE (f.control.isPopupOpen());
    EXPECT_EQ (f.control.getPopup(), nullptr);
    EXPECT_EQ (f.opened + f.closed, 0);
    EXPECT_EQ (f.editor.getNumChildComponents(), 1);
    EXPECT_FALSE (f.control.selectMode (3));
    EXPECT_EQ (f.control.getValueText(), "2x");
}

TEST (OversamplingControl, TheChevronShowsOnlyWhenThePopupCanOpen)
{
    FooterFixture fixed;
    const auto plain = renderComponent (fixed.control);

    FooterFixture refused;
    // Mode 1 gives the same 2x text as the unconnected readout, so any difference could only come
    // from the chevron.
    refused.currentMode = 1; // the same 2x text as the fixed readout
    refused.connect (true, false);
    // A canOpen that returns false makes the control draw exactly like the fixed readout.
    EXPECT_TRUE (sameImage (renderComponent (refused.control), plain));

    FooterFixture open;
    open.currentMode = 1;
    open.connect();
    const auto withChevron = renderComponent (open.control);
    // The last 14 columns of the 72-wide control, at full height.
    const juce::Rectangle<int> chevronColumn (58, 0, 14, 44);
    EXPECT_GT (countDifferingPixels (withChevron.getClippedImage (chevronColumn), plain.getClippedImage (chevronColumn)), 0);
}

TEST (OversamplingControl, ChoosingModesFromThePopup)
{
    FooterFixture f;
    f.connect();
    EXPECT_EQ (f.control.getValueText(), "4x");
    EXPECT_EQ (f.control.getMode(), 2);

    f.clickControl();
    ASSERT_TRUE (f.control.isPopupOpen());
    auto* popup = f.control.getPopup();
    // The popup is added to the editor, not the footer, and covers the editor's whole area. That
    // is why a release at 5, 5 later reaches it.
    EXPECT_EQ (popup->getParentComponent(), &f.editor); // the top-level component
    EXPECT_EQ (popup->getBounds(), f.editor.getLocalBounds());
    EXPECT_EQ (f.opened, 1);
    EXPECT_EQ (controls::OversamplingControl::Popup::rowModes[1], f.control.getMode()); // Mix is selected
    EXPECT_EQ (controls::OversamplingControl::modeRowText (2), "Mix (4x)");

    // Mix again, and the panel's padding: the popup stays open and nothing is asked.
    f.clickPopup (f.rowCentre (1));
    // A point 3 pixels below the panel top lies inside the 8-pixel padding above row 0.
    f.clickPopup ({ f.rowCentre (0).x, (float) f.control.getPopupBounds().getY() + 3.0f });
    EXPECT_TRUE (f.control.isPopupOpen());
    EXPECT_TRUE (f.requested.empty());

    f.clickPopup (f.rowCentre (0));
    // Row 0 requests mode 3. The fixture's setMode then makes getMode return 3, so the text
    // becomes 8x.
    EXPECT_EQ (f.requested, std::vector<int> { 3 });
    EXPECT_FALSE (f.control.isPopupOpen());
    EXPECT_EQ (f.control.getPopup(), nullptr);
    // Closing removes the popup from the editor, leaving only the footer.
    EXPECT_EQ (f.editor.getNumChildComponents(), 1);
    EXPECT_EQ (f.closed, 1);
    EXPECT_EQ (f.control.getValueText(), "8x");

    // A release outside the panel closes without choosing; a click on the control toggles.
    f.control.openPopup();
    // 5, 5 is outside the panel, so this release closes the popup (closed = 2). The two clicks on
    // the control that follow open and close it again (closed = 3).
    f.clickPopup ({ 5.0f, 5.0f });
    EXPECT_FALSE (f.control.isPopupOpen());
    f.clickControl();
    f.clickControl();
    EXPECT_FALSE (f.control.isPopupOpen());
    EXPECT_EQ (f.closed, 3);
    EXPECT_EQ (f.requested.size(), 1u);
}

TEST (OversamplingControl, SelectModeResults)
{
    struct Case
    {
        const char* name;
        bool getMode, setMode, withCanOpen, canOpen;
        int requestedMode;
        bool result;
    };

    const Case cases[] = {
        { "all callbacks, another mode", true, true, false, true, 0, true },
        { "all callbacks, the current mode", true, true, false, true, 2, false },
        { "canOpen says no", true, true, true, false, 0, false },
        { "canOpen says yes", true, true, true, true, 3, true },
        { "no setMode", true, false, false, true, 0, false },
        { "no getMode", false, true, false, true, 0, false },
        { "a mode outside the list", true, true, false, true, 9, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FooterFixture f;
        controls::OversamplingControl::Callbacks callbacks;
        if (c.getMode)
            callbacks.getMode = [&f] { return f.currentMode; };
        if (c.setMode)
            callbacks.setMode = [&f] (int m) { f.requested.push_back (m); };
        if (c.withCanOpen)
            callbacks.canOpen = [answer = c.canOpen] { return answer; };
        f.control.setCallbacks (callbacks);
        // The popup is forced open so that a successful choice can be seen closing it.
        f.control.setPopupOpen (true);

        EXPECT_EQ (f.control.selectMode (c.requestedMode), c.result);
        // A request reaches setMode exactly when selectMode returns true. Choosing the current
        // mode, a canOpen that returns false, or a missing getMode or setMode all refuse. A mode
        // outside the list is passed through.
        EXPECT_EQ (f.requested.size(), c.result ? 1u : 0u);
        if (c.result)
        {
            // This setMode leaves currentMode alone, so the expectation requires the control to
            // keep the chosen mode itself.
            EXPECT_EQ (f.control.getMode(), c.requestedMode);
            EXPECT_FALSE (f.control.isPopupOpen());
        }
    }
}

TEST (OversamplingControl, FixedModesAndFactors)
{
    FooterFixture f;
    f.connect();
    f.control.openPopup();

    // Setting a fixed mode closes the open popup, fires onClosed once, and stops the popup from
    // opening again.
    f.control.setFixedMode (3);
    EXPECT_FALSE (f.control.isPopupOpen());
    EXPECT_FALSE (f.control.canOpenPopup());
    EXPECT_EQ (f.control.getValueText(), "8x");
    EXPECT_EQ (f.closed, 1);

    // Factors below 2 read as 1x; any other factor prints as given.
    const std::pair<int, const char*> factors[] = { { 0, "1x" }, { -4, "1x" }, { 1, "1x" }, { 2, "2x" }, { 16, "16x" } };
    for (auto [factor, text] : factors)
    {
        f.control.setFixedFactor (factor);
        EXPECT_EQ (f.control.getValueText(), text) << factor;
    }

    // Mode 7 reads as 2x, and clearing the callbacks leaves that text unchanged.
    f.control.setFixedMode (7);
    EXPECT_EQ (f.control.getValueText(), "2x");
    f.control.clearCallbacks();
    EXPECT_EQ (f.control.getValueText(), "2x");
}

TEST (OversamplingControl, PopupBounds)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> host;   // empty: the parent is the top level
        juce::Rectangle<int> parent; // empty: no parent
        juce::Point<int> control;
        juce::Rectangle<int> expected;
    };

    // The panel is 180 x 168, right-aligned with the control's right edge and 8 pixels above its
    // top, then kept 12 pixels inside the top level. In the footer slot the control sits at 1406,
    // 889 and is 72 wide, so x = 1478 - 180 = 1298 and y = 889 - 8 - 168 = 713. Past the right
    // edge, 520 - 180 = 340 is pulled back to 500 - 12 - 180 = 308. In a host smaller than the
    // panel the top-left margin wins, giving 12, 12.
    const Case cases[] = {
        { "footer slot", { 0, 0, 1672, 951 }, { 12, 883, 1648, 56 }, { 1394, 6 }, { 1298, 713, 180, 168 } },
        { "top of the host", { 0, 0, 1672, 951 }, { 0, 0, 1672, 56 }, { 600, 6 }, { 492, 12, 180, 168 } },
        { "left edge", { 0, 0, 1672, 951 }, { 0, 800, 1672, 56 }, { 0, 6 }, { 12, 630, 180, 168 } },
        { "past the right edge", { 0, 0, 500, 600 }, { 0, 500, 600, 56 }, { 448, 6 }, { 308, 330, 180, 168 } },
        { "below the host's bottom", { 0, 0, 800, 600 }, { 0, 700, 800, 56 }, { 300, 6 }, { 192, 420, 180, 168 } },
        { "host smaller than the panel", { 0, 0, 100, 100 }, { 0, 0, 100, 100 }, { 10, 40 }, { 12, 12, 180, 168 } },
        { "parent only", {}, { 0, 0, 800, 600 }, { 700, 500 }, { 592, 324, 180, 168 } },
        { "no parent", {}, {}, { 0, 0 }, { 12, 12, 180, 168 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component host, parent;
        controls::OversamplingControl control;
        // An empty rectangle keeps that component out of the tree, so the control's top level is
        // then the parent or the control itself.
        if (! c.parent.isEmpty())
        {
            parent.setBounds (c.parent);
            parent.addAndMakeVisible (control);
        }
        if (! c.host.isEmpty())
        {
            host.setBounds (c.host);
            host.addAndMakeVisible (parent);
        }
        control.setTopLeftPosition (c.control);
        EXPECT_EQ (control.getPopupBounds(), c.expected);
    }
}

TEST (OversamplingControl, EscapeAndDestructionClose)
{
    FooterFixture f;
    f.connect();
    f.control.openPopup();

    // Escape with Ctrl and Return are not handled and leave the popup open; only a plain Escape
    // closes it.
    EXPECT_FALSE (f.control.getPopup()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (f.control.getPopup()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (f.control.isPopupOpen());
    EXPECT_TRUE (f.control.getPopup()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (f.control.isPopupOpen());
    EXPECT_EQ (f.closed, 1);

    juce::Component editor, footer;
    editor.setSize (800, 600);
    editor.addAndMakeVisible (footer);
    footer.setBounds (0, 540, 800, 56);
    int closed = 0;
    {
        // Destroying the control while its popup is open must fire onClosed once and take the
        // popup off the editor, leaving only the footer.
        controls::OversamplingControl control;
        footer.addAndMakeVisible (control);
        controls::OversamplingControl::Callbacks callbacks;
        callbacks.getMode = [] { return 0; };
        callbacks.setMode = [] (int) {};
        control.setCallbacks (callbacks);
        control.onClosed = [&closed] { ++closed; };
        control.openPopup();
        EXPECT_EQ (editor.getNumChildComponents(), 2);
    }
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (editor.getNumChildComponents(), 1);
}

TEST (OversamplingControl, PopupHoverFollowsTheRows)
{
    FooterFixture f;
    f.connect();
    f.control.openPopup();
    auto* popup = f.control.getPopup();
    SyntheticMouse mouse (*popup);
    for (int row = 0; row < 4; ++row)
    {
        mouse.move (f.rowCentre (row));
        EXPECT_EQ (popup->getHoverRow(), row);
    }
    // A point 2 pixels below the panel top is padding, which belongs to no row.
    mouse.move ({ f.rowCentre (0).x, (float) f.control.getPopupBounds().getY() + 2.0f });
    EXPECT_EQ (popup->getHoverRow(), -1);
    mouse.move (f.rowCentre (2));
    // Leaving the popup clears the hover, even though row 2 was the last one hovered.
    mouse.exit ({ 0.0f, 0.0f });
    EXPECT_EQ (popup->getHoverRow(), -1);
}

TEST (OversamplingControl, HoveredRowIsVisiblyLighter)
{
    FooterFixture f;
    f.connect();
    f.control.openPopup();
    auto* popup = f.control.getPopup();
    ASSERT_NE (popup, nullptr);
    const auto panel = f.control.getPopupBounds();
    // The renders are clipped to the panel, so the coordinates below are relative to its top-left
    // corner.
    const auto plain = renderComponent (*popup).getClippedImage (panel);

    SyntheticMouse (*popup).move (f.rowCentre (0)); // Master: not the selected mode
    const auto hovered = renderComponent (*popup).getClippedImage (panel);
    saveProbeImage (hovered, "oversampling_hovered_row.png");

    // A point of the row left of its text, inside the hover fill.
    const int x = 8 + 5, y = 8 + 19;
    // A point on row 0's centre line, 5 pixels in from the side padding, must shift by a colour
    // distance of at least 16 when hovered.
    EXPECT_GE (colourDistance (hovered.getPixelAt (x, y), plain.getPixelAt (x, y)), 16)
        << describeColour (plain.getPixelAt (x, y)) << " -> " << describeColour (hovered.getPixelAt (x, y));
}

TEST (OversamplingControl, ListDrawsAboveAPanelPlacedOverTheShell)
{
    // The editor's structure: the shell holds the footer with the control; the effect area is
    // the shell's sibling, above it.
    struct Solid : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::magenta); }
    };
    juce::Component editor, shell, footer;
    Solid effectArea;
    controls::OversamplingControl control;
    editor.setSize (1672, 951);
    editor.addAndMakeVisible (shell);
    shell.setBounds (editor.getLocalBounds());
    shell.addAndMakeVisible (footer);
    footer.setBounds (12, 883, 1648, 56);
    footer.addAndMakeVisible (control);
    control.setTopLeftPosition (1394, 6);
    editor.addAndMakeVisible (effectArea);
    effectArea.setBounds (12, 92, 1648, 779);

    controls::OversamplingControl::Callbacks callbacks;
    callbacks.getMode = [] { return 2; };
    callbacks.setMode = [] (int) {};
    control.setCallbacks (std::move (callbacks));
    control.openPopup();

    auto* popup = control.getPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &editor);
    // The popup must be the editor's last child, so it paints after the effect area, which was
    // added before it.
    EXPECT_EQ (editor.getIndexOfChildComponent (popup), editor.getNumChildComponents() - 1);

    const auto panel = control.getPopupBounds();
    // Shrinking the panel by 4 keeps its edge pixels out of the check. With the panel at 1298,
    // 713, the overlap runs from y 717 down to the effect area's bottom at 871, which is 154 rows.
    const auto overlap = effectArea.getBounds().getIntersection (panel.reduced (4));
    ASSERT_GT (overlap.getHeight(), 100); // the list opens over the effect area
    const auto image = renderComponent (editor);
    saveProbeImage (image.getClippedImage (panel.expanded (40)), "oversampling_list_over_effect_area.png");
    // No near-magenta pixel in the overlap means the panel covers the effect area completely
    // there.
    EXPECT_EQ (countPixelsNear (image, overlap, juce::Colours::magenta, 40), 0);
}
