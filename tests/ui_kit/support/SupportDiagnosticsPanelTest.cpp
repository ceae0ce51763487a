/*
 * Exercises SupportDiagnosticsPanel: its scaled layout, the texts of its rows and buttons, the
 * actions its buttons run and the pixels it paints. Actions reach the outside world only through a
 * Panel::Services bundle, which FakeWorld fills with lambdas that record each clipboard copy,
 * opened address, revealed folder and save request, and that return a settable clock. Saving is
 * split in two: the panel hands chooseFileToSave a completion callback, and the tests call the
 * stored pendingSave themselves to stand for the user picking a file, cancelling, or picking a
 * place that cannot be written. Pixel checks use the ImageProbe helpers on rendered images.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/SampleDiagnosticsInfo.h"
#include "support/ScopedTimeZone.h"
#include "ui_kit/support/DiagnosticsReport.h"
#include "ui_kit/support/SupportDiagnosticsPanel.h"

namespace support_diagnostics_panel_test
{
namespace controls = harrowvane::ui_velmar::controls;
using namespace harrowvane::testing;
using Panel = controls::SupportDiagnosticsPanel;

namespace
{
// Adds the support, email, manual and quick-start values on top of the shared sample so their
// buttons have something to act on; the empty-values test clears them again.
Panel::Info sampleInfo()
{
    auto info = sampleDiagnosticsInfo();
    info.supportUrl = "https://example.com/support";
    info.supportEmail = "help@example.com";
    info.manualUrl = "https://example.com/manual";
    info.quickStartUrl = "https://example.com/start";
    return info;
}

// Stands in for the clipboard, the browser, the file manager, the save dialog and the clock.
struct FakeWorld
{
    // Each service call appends here, so a test can check both the values passed and how many
    // calls were made.
    juce::StringArray clipboard, addresses;
    juce::Array<juce::File> revealed;
    // offeredFile is the initial file the panel suggested; pendingSave holds the panel's
    // completion callback until the test calls it, and each new dialog replaces it.
    juce::File offeredFile;
    std::function<void (const juce::File&)> pendingSave;
    // Counts chooseFileToSave calls, so a test can tell a repeated save from a reused one.
    int dialogs = 0;
    // Same fixed local time as the report test; currentTime returns this member at each call, so a
    // test can move it between the click and the save.
    juce::Time time { 2026, 2, 14, 9, 26, 53, 589, true };

    // The lambdas capture this, so the FakeWorld must outlive the panel that holds these services.
    Panel::Services services()
    {
        Panel::Services s;
        s.copyToClipboard = [this] (const juce::String& text) { clipboard.add (text); };
        s.openWebAddress = [this] (const juce::String& address) { addresses.add (address); };
        s.revealFolder = [this] (const juce::File& folder) { revealed.add (folder); };
        // Does not call onChosen; keeping it lets the test decide when, and with which file, the
        // dialog finishes.
        s.chooseFileToSave = [this] (const juce::File& initial, std::function<void (const juce::File&)> onChosen) {
            ++dialogs;
            offeredFile = initial;
            pendingSave = std::move (onChosen);
        };
        s.currentTime = [this] { return time; };
        return s;
    }
};

// Reads the whole file into a block so the saved bytes can be compared exactly, line endings and
// leading bytes included.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// Renders a lone IconActionButton at a fixed 389 by 46 in a forced state, so the style colours can
// be sampled without any hover or press input; the icon defaults to 0.
juce::Image renderButton (int style, juce::Button::ButtonState state, int icon = 0)
{
    Panel::IconActionButton button ("Copy Diagnostics", icon, style);
    button.setSize (389, 46);
    button.setState (state);
    return renderComponent (button);
}

// Some pixel of the area lies within tolerance of the colour.
bool anyPixelNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    return countPixelsNear (image, area, colour, tolerance) > 0;
}
} // namespace

// At the reference size the scale is 1, so these rectangles are the layout's unscaled coordinates.
TEST (SupportDiagnosticsPanel, LayoutAtTheReferenceSize)
{
    Panel panel (sampleInfo());
    panel.setSize (1672, 941);
    const auto layout = Panel::layoutFor (1672, 941);

    EXPECT_EQ (layout.scale, 1.0f);
    EXPECT_EQ (layout.about, juce::Rectangle<int> (40, 110, 787, 196));
    EXPECT_EQ (layout.system, juce::Rectangle<int> (845, 110, 787, 507));
    EXPECT_EQ (layout.privacy, juce::Rectangle<int> (40, 629, 1592, 88));
    EXPECT_EQ (layout.buttonArea, juce::Rectangle<int> (40, 731, 1592, 192));

    // The grid keeps the area's 14-pixel inner margin on every side it faces.
    const int xs[] = { 54, 448, 842, 1236 };
    // Buttons 0 to 3 make the top row at y 745, which is the area's top 731 plus the 14-pixel
    // margin, and 4 to 7 the second row at 745 + 46 + 12 = 803. Columns are 382 wide with a
    // 12-pixel gap: 54 + 382 + 12 = 448.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (panel.getButton ((Panel::ButtonIndex) i).getBounds(),
                   juce::Rectangle<int> (xs[i % 4], i < 4 ? 745 : 803, 382, 46))
            << i;
    // The last column ends at 1236 + 382 = 1618, and with the 14-pixel margin that meets the
    // area's right edge 40 + 1592 = 1632.
    EXPECT_EQ (layout.buttons[3].getRight() + 14, layout.buttonArea.getRight());
    saveProbeImage (renderComponent (panel), "support_panel_1672x941.png");
    // Close lies outside the grid: 726 + 110 = 836 is the panel's horizontal centre, and its
    // bottom 865 + 44 = 909 sits 32 above the panel's bottom 941.
    EXPECT_EQ (panel.getButton (Panel::closeButton).getBounds(), juce::Rectangle<int> (726, 865, 220, 44));
}

// The scale is the smaller of the width ratio against 1672 and the height ratio against 941.
TEST (SupportDiagnosticsPanel, LayoutScalesWithTheSmallerRatio)
{
    const auto single = Panel::layoutFor (1672, 941);
    // At 4000 wide the width ratio is above 2, but the height ratio is exactly 2 and the smaller
    // one wins.
    for (const auto& size : { juce::Point<int> (3344, 1882), juce::Point<int> (4000, 1882) })
    {
        // Twice the height: the scale is 2 whatever extra width there is, so the sizes double.
        const auto doubled = Panel::layoutFor (size.x, size.y);
        EXPECT_EQ (doubled.scale, 2.0f);
        // Only the exact double of the reference size is checked rectangle for rectangle; the
        // wider case checks only heights, 196 and 46 doubled.
        if (size.x == 3344)
        {
            const auto twice = [] (juce::Rectangle<int> r) { return r * 2; };
            EXPECT_EQ (doubled.about, twice (single.about));
            EXPECT_EQ (doubled.system, twice (single.system));
            EXPECT_EQ (doubled.privacy, twice (single.privacy));
            EXPECT_EQ (doubled.buttonArea, twice (single.buttonArea));
            for (size_t i = 0; i < single.buttons.size(); ++i)
                EXPECT_EQ (doubled.buttons[i], twice (single.buttons[i])) << i;
        }
        else
        {
            EXPECT_EQ (doubled.about.getHeight(), 392);
            EXPECT_EQ (doubled.buttons[0].getHeight(), 92);
        }
    }

    // Lengths truncate: at 0.5 the 46-pixel buttons are 23 high and the 14-pixel inset is 7.
    const auto half = Panel::layoutFor (836, 470);
    EXPECT_FLOAT_EQ (half.scale, 470.0f / 941.0f);
    // The scale here is slightly under a half, about 0.4995, so 46 × 0.4995 ≈ 22.98 truncates to
    // 22 rather than the 23 a true half would give.
    EXPECT_EQ (half.buttons[0].getHeight(), 22);
    EXPECT_EQ (half.about.getY(), 47 + 6);
}

// With no size the scale falls back to 1, not zero. Heights and positions are measured from the
// bottom and the centre: the button area's top is 941 - 731 = 210 above the bottom edge, so it
// lands at -210, and Close, centred on x 0 and 76 above the bottom, lands at (-110, -76).
TEST (SupportDiagnosticsPanel, ZeroSizeUsesScaleOneAndPaintsSafely)
{
    const auto layout = Panel::layoutFor (0, 0);
    EXPECT_EQ (layout.scale, 1.0f);
    EXPECT_EQ (layout.buttonArea.getY(), -210);
    EXPECT_EQ (layout.buttons[0].getPosition(), juce::Point<int> (54, -196));
    EXPECT_EQ (layout.buttons[Panel::closeButton], juce::Rectangle<int> (-110, -76, 220, 44));

    Panel panel (sampleInfo());
    panel.setSize (10, 10);
    // Going through 10 by 10 first makes the later zero size a real change of size, so the panel
    // lays itself out again for 0 by 0.
    panel.setSize (0, 0);
    // The width collapses to zero while the height keeps the scale-1 value of 46.
    EXPECT_EQ (panel.getButton (Panel::copyDiagnosticsButton).getBounds(), juce::Rectangle<int> (54, -196, 0, 46));
    // Nothing is compared; the test only checks that paint completes at zero size and at 3 by 2.
    renderDrawing (4, 4, [&panel] (juce::Graphics& g) { panel.paint (g); });
    panel.setSize (3, 2);
    renderDrawing (4, 4, [&panel] (juce::Graphics& g) { panel.paint (g); });
}

// The panel's rows use formats of their own, unlike the report: two spaces before the v of the
// version and channel counts written as in: and out:. 96000.04 still shows as 96000.0.
TEST (SupportDiagnosticsPanel, RowTextsAsShown)
{
    auto info = sampleInfo();
    info.sampleRate = 96000.04;
    Panel panel (info);

    const auto about = panel.aboutRows();
    ASSERT_EQ (about.size(), 4u);
    const std::pair<const char*, const char*> aboutExpected[] = {
        { "Plugin", "Bracken Moor EQ  v1.2.0" },
        { "Format", "VST3" },
        { "Architecture", "x86_64" },
        { "Type", "Audio Effect" },
    };
    for (size_t i = 0; i < about.size(); ++i)
    {
        EXPECT_EQ (about[i].label, aboutExpected[i].first);
        EXPECT_EQ (about[i].value, aboutExpected[i].second);
    }

    const auto system = panel.systemRows();
    ASSERT_EQ (system.size(), 7u);
    const std::pair<const char*, const char*> systemExpected[] = {
        { "OS", "Linux" },
        { "CPU", "Test CPU" },
        { "RAM", "16384 MB" },
        { "Host", "Ardour" },
        { "Sample rate", "96000.0 Hz" },
        { "Buffer", "512 samples" },
        { "Channels", "Stereo  (in: 2, out: 2)" },
    };
    for (size_t i = 0; i < system.size(); ++i)
    {
        EXPECT_EQ (system[i].label, systemExpected[i].first);
        EXPECT_EQ (system[i].value, systemExpected[i].second);
    }

    // An empty host name shows as Standalone here too; row 3 is Host.
    info.hostName = "";
    EXPECT_EQ (Panel (info).systemRows()[3].value, "Standalone");
}

// Children are added in ButtonIndex order, so child i is button i. Icon numbers run 0 to 8 with
// the index; style 1 belongs only to Contact Support and style 2 only to Reset DSP.
TEST (SupportDiagnosticsPanel, ButtonsInTableOrder)
{
    Panel panel (sampleInfo());
    struct Expected
    {
        const char* text;
        int icon;
        int style;
    };
    const Expected expected[] = {
        { "Copy Diagnostics", 0, 0 },
        { "Save Diagnostics", 1, 0 },
        { "Contact Support", 2, 1 },
        { "Copy Email", 3, 0 },
        { "Reset DSP", 4, 2 },
        { "Open Config Folder", 5, 0 },
        { "User Manual", 6, 0 },
        { "Quick Start", 7, 0 },
        { "Close", 8, 0 },
    };
    ASSERT_EQ (panel.getNumChildComponents(), Panel::numButtons);
    for (int i = 0; i < Panel::numButtons; ++i)
    {
        auto& button = panel.getButton ((Panel::ButtonIndex) i);
        EXPECT_EQ (panel.getChildComponent (i), &button);
        EXPECT_EQ (button.getButtonText(), expected[i].text);
        EXPECT_EQ (button.getIcon(), expected[i].icon);
        EXPECT_EQ (button.getStyle(), expected[i].style);
        EXPECT_TRUE (button.isVisible());
        EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    }
    EXPECT_FALSE (panel.isOpaque());
}

TEST (SupportDiagnosticsPanel, ButtonsRunTheirActions)
{
    ScopedTimeZone utc ("UTC0");
    const auto folder = juce::File::createTempFile ("settings"); // not there yet
    auto info = sampleInfo();
    info.configFolder = folder;

    FakeWorld world;
    Panel panel (info, world.services());
    int resets = 0, closes = 0;
    panel.onResetDsp = [&] { ++resets; };
    panel.onClose = [&] { ++closes; };

    // Calls each onClick in index order, with no mouse input. The nine clicks give two clipboard
    // copies (report and email), one save dialog, three addresses in button order, one reveal, one
    // reset and one close.
    for (int i = 0; i < Panel::numButtons; ++i)
        panel.getButton ((Panel::ButtonIndex) i).onClick();

    ASSERT_EQ (world.clipboard.size(), 2);
    EXPECT_TRUE (world.clipboard[0].startsWith ("=== Bracken Moor EQ 1.2.0 - Diagnostics ===\n"));
    EXPECT_EQ (world.clipboard[1], "help@example.com");
    EXPECT_EQ (world.dialogs, 1);
    EXPECT_EQ (world.addresses,
               (juce::StringArray { "https://example.com/support", "https://example.com/manual", "https://example.com/start" }));
    ASSERT_EQ (world.revealed.size(), 1);
    EXPECT_EQ (world.revealed[0], folder);
    EXPECT_TRUE (folder.isDirectory()); // made before it is shown
    EXPECT_EQ (resets, 1);
    EXPECT_EQ (closes, 1);
    folder.deleteRecursively();
}

// Empty links, an empty email and a default File turn their actions into no-ops rather than calls
// that pass empty values; resetDsp and closePanel with no callbacks set do nothing.
TEST (SupportDiagnosticsPanel, EmptyValuesMakeActionsDoNothing)
{
    auto info = sampleInfo();
    info.supportUrl = {};
    info.supportEmail = {};
    info.manualUrl = {};
    info.quickStartUrl = {};
    info.configFolder = juce::File();

    FakeWorld world;
    Panel panel (info, world.services());
    panel.contactSupport();
    panel.copyEmail();
    panel.openUserManual();
    panel.openQuickStart();
    panel.openConfigFolder();
    panel.resetDsp(); // no callbacks set
    panel.closePanel();

    EXPECT_TRUE (world.clipboard.isEmpty());
    EXPECT_TRUE (world.addresses.isEmpty());
    EXPECT_TRUE (world.revealed.isEmpty());

    // The buttons stay enabled and look the same.
    for (int i = 0; i < Panel::numButtons; ++i)
        EXPECT_TRUE (panel.getButton ((Panel::ButtonIndex) i).isEnabled());
}

TEST (SupportDiagnosticsPanel, CopiedReportHasBareLineFeeds)
{
    ScopedTimeZone utc ("UTC0");
    FakeWorld world;
    Panel panel (sampleInfo(), world.services());
    panel.copyDiagnostics();

    ASSERT_EQ (world.clipboard.size(), 1);
    // Matching a fresh DiagnosticsReport::text for the world's clock shows that the panel takes
    // the time from currentTime and not from the system clock.
    EXPECT_EQ (world.clipboard[0], controls::DiagnosticsReport::text (sampleInfo(), world.time));
    EXPECT_EQ (world.clipboard[0], panel.buildReport());
    EXPECT_FALSE (world.clipboard[0].containsChar ('\r'));
    EXPECT_TRUE (world.clipboard[0].contains ("Generated: 2026-03-14T09:26:53.589Z\n"));
}

TEST (SupportDiagnosticsPanel, SavedReportIsUtf8WithCrLfAndNoByteOrderMark)
{
    ScopedTimeZone utc ("UTC0");
    auto info = sampleInfo();
    // The spaces in this name are dropped from the offered file name below.
    info.pluginName = juce::String::fromUTF8 ("My Test EQ 2");
    info.cpuName = juce::String::fromUTF8 ("Proc\xc3\xa9ssor");
    FakeWorld world;
    Panel panel (info, world.services());

    // doSaveDiagnostics only opens the dialog; nothing is written until pendingSave is called. The
    // offered file sits in the home folder, named by DiagnosticsReport::fileName.
    panel.doSaveDiagnostics();
    ASSERT_EQ (world.dialogs, 1);
    EXPECT_EQ (world.offeredFile,
               juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                   .getChildFile ("MyTestEQ2-diagnostics-20260314-092653.txt"));

    // The report is the one of the click, even if time passes while the dialog is open.
    const auto expected = controls::DiagnosticsReport::text (info, world.time);
    world.time = world.time + juce::RelativeTime::minutes (5);

    const juce::TemporaryFile target (".txt");
    // The target starts with longer content, so any tail left behind by a shorter write would fail
    // the byte comparison.
    ASSERT_TRUE (target.getFile().replaceWithText ("an older, longer file that must be replaced entirely"));
    world.pendingSave (target.getFile());

    const auto bytes = bytesOf (target.getFile());
    // On disk each line feed becomes CR LF, and the bytes are plain UTF-8 with nothing placed
    // before the first character.
    const auto expectedText = expected.replace ("\n", "\r\n");
    const juce::MemoryBlock expectedBytes (expectedText.toRawUTF8(), expectedText.getNumBytesAsUTF8());
    EXPECT_EQ (bytes, expectedBytes);
    ASSERT_GT (bytes.getSize(), 3u);
    EXPECT_EQ (static_cast<const char*> (bytes.getData())[0], '='); // no byte-order mark
    EXPECT_TRUE (bytes.toString().contains (juce::String::fromUTF8 ("Proc\xc3\xa9ssor")));
}

TEST (SupportDiagnosticsPanel, CancelledSaveWritesNothingAndEachSaveAsksAgain)
{
    FakeWorld world;
    Panel panel (sampleInfo(), world.services());
    panel.doSaveDiagnostics();
    world.pendingSave (juce::File()); // cancelled: nothing to check but that it does not write

    // A second save opens a second dialog instead of reusing the earlier choice.
    panel.doSaveDiagnostics();
    EXPECT_EQ (world.dialogs, 2);

    // A failed write is ignored: here the chosen file's folder is a plain file.
    const juce::TemporaryFile plain (".txt");
    ASSERT_TRUE (plain.getFile().replaceWithText ("x"));
    const auto impossible = plain.getFile().getChildFile ("report.txt");
    // A child of a plain file cannot be created, so the write fails; the checks show that nothing
    // was created and that the plain file kept its content.
    world.pendingSave (impossible);
    EXPECT_FALSE (impossible.exists());
    EXPECT_EQ (plain.getFile().loadFileAsString(), "x");
}

TEST (SupportDiagnosticsPanel, LogoParsesAndSitsInTheHeader)
{
    Panel panel (sampleInfo());
    EXPECT_TRUE (panel.hasLogo());

    panel.setSize (1672, 941);
    const auto image = renderComponent (panel);
    // The drawing's disc fills the 56-pixel logo square at (40, 20): accent orange below the
    // band, the band white across the middle.
    EXPECT_TRUE (pixelIs (image, 51, 61, juce::Colour (0xFFF67F2D), 6));
    EXPECT_TRUE (pixelIs (image, 48, 48, juce::Colours::white, 6));
    EXPECT_TRUE (pixelIs (image, 42, 22, juce::Colour (0xFF15171A), 3)); // outside the disc

    // Background gradient from top to bottom.
    EXPECT_TRUE (pixelIs (image, 5, 1, juce::Colour (0xFF15171A), 2));
    EXPECT_TRUE (pixelIs (image, 5, 939, juce::Colour (0xFF0C0D0F), 2));
}

TEST (SupportDiagnosticsPanel, ButtonStylesPaintTheirColours)
{
    struct Case
    {
        int style;
        juce::Colour fill, border, content;
    };
    const Case cases[] = {
        { 0, juce::Colour (0xFF1D1F23), juce::Colour (0xFF3A3C40), juce::Colour (0xFFD2D4D7) },
        { 1, juce::Colour (0xFFF67F2D), juce::Colour (0xFFF67F2D), juce::Colour (0xFF111213) },
        { 2, juce::Colour (0xFF1D1F23), juce::Colour (0xFFFF4D4F), juce::Colour (0xFFFF4D4F) },
    };
    // The fill probe sits towards the right end, away from the icon box at the left; the border
    // probe is on the button's top row of pixels.
    const juce::Point<int> fillProbe { 370, 8 }, borderProbe { 200, 0 };
    // The icon is checked with a tolerance of 12 because anti-aliased edges blend its colour into
    // the fill.
    const juce::Rectangle<int> iconBox { 14, 14, 18, 18 };
    for (const auto& c : cases)
    {
        const auto normal = renderButton (c.style, juce::Button::buttonNormal);
        EXPECT_TRUE (pixelIs (normal, fillProbe.x, fillProbe.y, c.fill)) << c.style;
        EXPECT_TRUE (pixelIs (normal, borderProbe.x, borderProbe.y, c.border)) << c.style;
        EXPECT_TRUE (anyPixelNear (normal, iconBox, c.content, 12)) << c.style;

        // Hover brightens and pressing darkens the fill by fixed Colour factors, 0.1 and 0.15.
        EXPECT_TRUE (pixelIs (renderButton (c.style, juce::Button::buttonOver), fillProbe.x, fillProbe.y,
                              c.fill.brighter (0.1f)))
            << c.style;
        EXPECT_TRUE (pixelIs (renderButton (c.style, juce::Button::buttonDown), fillProbe.x, fillProbe.y,
                              c.fill.darker (0.15f)))
            << c.style;
    }

    // The primary orange visibly brightens when highlighted and darkens when pressed.
    const auto over = renderButton (1, juce::Button::buttonOver).getPixelAt (fillProbe.x, fillProbe.y);
    const auto down = renderButton (1, juce::Button::buttonDown).getPixelAt (fillProbe.x, fillProbe.y);
    // For style 1, brighter raises the green and blue channels above their base values and darker
    // lowers red and green, so both state changes show in the pixels.
    EXPECT_GT (over.getGreen(), 0x7F);
    EXPECT_GT (over.getBlue(), 0x2D);
    EXPECT_LT (down.getRed(), 0xF6);
    EXPECT_LT (down.getGreen(), 0x7F);

    // "Close" has no icon: its text is centred, so the icon's place stays plain fill.
    const auto close = renderButton (0, juce::Button::buttonNormal, 8);
    EXPECT_TRUE (areaIs (close, iconBox, juce::Colour (0xFF1D1F23)));
}
} // namespace support_diagnostics_panel_test
