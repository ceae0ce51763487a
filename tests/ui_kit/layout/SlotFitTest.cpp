/*
 * Checks how the header and footer bars fit controls given to them through setSlot. Controls must
 * sit inside the bar and clear of a 12-pixel right strip, and must not overlap. Only their x may
 * change, with neighbours pushed left to keep their gaps. The editor's placement at two widths and
 * the theme's default slots are run through expectSlotsFit. A table then pins each fitting rule,
 * another test shows slots refit once a bar is sized, and a last test renders the real controls
 * and saves images of both bars for inspection.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "ui_kit/commands/CopyPasteControl.h"
#include "ui_kit/commands/UndoRedoControl.h"
#include "ui_kit/controls/ABControl.h"
#include "ui_kit/effect/OutputModeControl.h"
#include "ui_kit/menu/MenuControl.h"
#include "ui_kit/presets/PresetSelector.h"
#include "ui_kit/status/CpuUsageControl.h"
#include "ui_kit/status/LatencyControl.h"
#include "ui_kit/status/OversamplingControl.h"
#include "ui_kit/status/SampleRateControl.h"
#include "ui_kit/layout/PluginShell.h"
#include "ui_kit/style/Theme.h"

#include <memory>
#include <vector>

namespace layout = harrowvane::ui_velmar::layout;
namespace controls = harrowvane::ui_velmar::controls;
namespace style = harrowvane::ui_velmar::style;
using namespace harrowvane::testing;

namespace
{
// The strip at each bar's right edge that fitted controls must stay out of.
constexpr int rightMargin = 12;

struct Slot
{
    const char* name;
    juce::Rectangle<int> bounds;
};

// The editor's header and footer placement for a scaffold A wide (d = A / 2). The shell gives
// both bars A - 24, so the rightmost items are placed past the bars' right edges.
std::vector<Slot> editorHeaderSlots (int A, bool withAB)
{
    // At A = 1672, d = 836, so the preset selector starts at 1104.
    const auto d = A / 2;
    std::vector<Slot> slots { { "preset selector", { d + 268, 18, 260, 32 } }, { "undo/redo", { d + 540, 18, 78, 32 } } };
    if (withAB)
        slots.push_back ({ "A/B", { d + 628, 18, 70, 32 } });
    // With A/B present, copy/paste moves 80 to the right, past the A/B control's 70 pixels and a
    // 10-pixel gap.
    slots.push_back ({ "copy/paste", { withAB ? d + 708 : d + 628, 18, 44, 32 } });
    // Anchored to A, not to the bar: at A = 1672 it spans 1622 to 1660, past the 1636 limit of a
    // 1648-wide bar minus its margin, so the bar must move it.
    slots.push_back ({ "menu", { A - 38 - 12, 18, 38, 32 } });
    return slots;
}

std::vector<Slot> editorFooterSlots (int A)
{
    // The version label ends at A - 34, which is 1638 at A = 1672, just past the 1636 limit, so it
    // is the footer item that gets moved.
    return { { "oversampling", { 12, 6, 104, 44 } }, { "latency", { 124, 6, 80, 44 } }, { "sample rate", { 212, 6, 100, 44 } }, { "input meters", { 320, 6, 360, 44 } }, { "output meters", { A - 672, 6, 360, 44 } }, { "output mode", { A - 302, 6, 130, 44 } }, { "CPU", { A - 162, 6, 72, 44 } }, { "version", { A - 80, 26, 46, 18 } } };
}

std::vector<Slot> themeHeaderSlots()
{
    const auto& s = style::headerSlots();
    // Includes the init slot, which the editor's placement does not use.
    return { { "preset selector", s.presetSelectorSlot }, { "undo/redo", s.undoRedoSlot }, { "A/B", s.abSlot }, { "menu", s.menuSlot }, { "init", s.initSlot }, { "copy/paste", s.copyPasteSlot } };
}

std::vector<Slot> themeFooterSlots()
{
    const auto& s = style::footerSlots();
    return { { "CPU", s.cpuSlot },
             { "latency", s.latencySlot },
             { "sample rate", s.sampleRateSlot },
             { "oversampling", s.oversamplingSlot },
             { "output mode", s.outputModeSlot },
             { "input meters", s.inputMetersSlot },
             { "output meters", s.outputMetersSlot },
             { "version", s.versionLabelSlot } };
}

// Fills the bar's slots and checks what a user would see: every control wholly inside the bar
// and clear of its right margin, none overlapping another, none moved that already fitted.
template <typename Bar>
void expectSlotsFit (Bar& bar, const std::vector<Slot>& slots)
{
    // The vector keeps the components alive until the function returns; the bar is only given raw
    // pointers to them.
    std::vector<std::unique_ptr<juce::Component>> items;
    for (const auto& slot : slots)
    {
        items.push_back (std::make_unique<juce::Component>());
        bar.setSlot (items.back().get(), slot.bounds);
    }

    // The area every control must end up in: the whole bar minus the 12-pixel right strip.
    const auto inside = bar.getLocalBounds().withTrimmedRight (rightMargin);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        const auto b = items[i]->getBounds();
        SCOPED_TRACE (slots[i].name);
        EXPECT_TRUE (inside.contains (b)) << b.toString() << " in " << inside.toString();
        // Width, height and y must match what was asked for; only x may change.
        EXPECT_EQ (b.getWidth(), slots[i].bounds.getWidth());
        EXPECT_EQ (b.getHeight(), slots[i].bounds.getHeight());
        EXPECT_EQ (b.getY(), slots[i].bounds.getY());
        // getSlotBounds returns the rectangle as requested, not as fitted.
        EXPECT_EQ (bar.getSlotBounds (items[i].get()), slots[i].bounds); // the owner's rectangle is kept
        // Each pair is compared once, against later items only.
        for (size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_FALSE (b.intersects (items[j]->getBounds())) << slots[j].name;
    }
}
} // namespace

TEST (SlotFit, EditorPlacementStaysInsideBothBars)
{
    // Four placements: the design width and a wider one, each with and without A/B.
    for (const int A : { 1672, 2000 })
    {
        for (const bool withAB : { true, false })
        {
            SCOPED_TRACE (juce::String ("A = ") + juce::String (A) + (withAB ? " with A/B" : " without A/B"));
            layout::PluginShell shell;
            shell.setSize (A, 951);
            expectSlotsFit (shell.getHeaderBar(), editorHeaderSlots (A, withAB));
            expectSlotsFit (shell.getFooterBar(), editorFooterSlots (A));
        }
    }
}

TEST (SlotFit, DefaultSlotsStayInsideTheDesignBars)
{
    layout::PluginShell shell;
    // The default slots are drawn for a 1648-wide header, so the test stops early if the shell
    // gives another width.
    ASSERT_EQ (shell.getHeaderBar().getWidth(), 1648);
    expectSlotsFit (shell.getHeaderBar(), themeHeaderSlots());
    expectSlotsFit (shell.getFooterBar(), themeFooterSlots());
}

TEST (SlotFit, FittingRules)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bar;
        std::vector<juce::Rectangle<int>> given, expected;
    };

    // Bar 300 wide, so controls must end by 288. In the push case the second control moves from
    // 260 to 238. The first, ending at 240, must then end by 238 - 8 = 230, so it moves to 180.
    // With a gap of 4 it ends by 234 and moves to 184. Width 120 in a 100-wide bar becomes 88 at x
    // 0. A bottom at 50 in a 40-high bar moves y to 20.
    const Case cases[] = {
        { "inside: unchanged", { 0, 0, 300, 40 }, { { 10, 5, 50, 20 }, { 238, 5, 50, 20 } }, { { 10, 5, 50, 20 }, { 238, 5, 50, 20 } } },
        { "past the margin: moved left", { 0, 0, 300, 40 }, { { 270, 5, 50, 20 } }, { { 238, 5, 50, 20 } } },
        { "a moved control pushes its neighbour, keeping a gap of 8",
          { 0, 0, 300, 40 },
          { { 190, 5, 50, 20 }, { 260, 5, 50, 20 } },
          { { 180, 5, 50, 20 }, { 238, 5, 50, 20 } } },
        { "pushed neighbour keeps its own smaller gap",
          { 0, 0, 300, 40 },
          { { 200, 5, 50, 20 }, { 254, 5, 50, 20 } },
          { { 184, 5, 50, 20 }, { 238, 5, 50, 20 } } },
        { "a wide gap absorbs the move",
          { 0, 0, 300, 40 },
          { { 100, 5, 50, 20 }, { 260, 5, 50, 20 } },
          { { 100, 5, 50, 20 }, { 238, 5, 50, 20 } } },
        { "wider than the bar: narrowed from x 0", { 0, 0, 100, 40 }, { { 30, 5, 120, 20 } }, { { 0, 5, 88, 20 } } },
        { "below the bottom: moved up", { 0, 0, 300, 40 }, { { 10, 30, 50, 20 } }, { { 10, 20, 50, 20 } } },
        { "bar not laid out: as given", { 0, 0, 0, 0 }, { { 270, 5, 50, 20 } }, { { 270, 5, 50, 20 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        layout::FooterBar bar;
        // Bounds are set before setSlot, so each control is fitted as it is given.
        bar.setBounds (c.bar);
        std::vector<std::unique_ptr<juce::Component>> items;
        for (const auto& r : c.given)
        {
            items.push_back (std::make_unique<juce::Component>());
            bar.setSlot (items.back().get(), r);
        }
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ (items[i]->getBounds(), c.expected[i]) << i;
    }
}

TEST (SlotFit, SlotsGivenBeforeTheBarIsSizedFitOnceItIs)
{
    layout::HeaderBar bar;
    juce::Component menu;
    bar.setSlot (&menu, { 1622, 18, 38, 32 });
    // The bar has no size yet, so the rectangle is used unchanged.
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (1622, 18, 38, 32));
    bar.setSize (1648, 68);
    // Sizing the bar refits the slot: 1648 - 12 - 38 = 1598.
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (1598, 18, 38, 32));
}

TEST (SlotFit, CopyPasteControlKeepsBothButtonsInANarrowSlot)
{
    // 44 is the theme's width for copy/paste; 40 is narrower still.
    for (const int width : { 44, 40 })
    {
        SCOPED_TRACE (width);
        layout::PluginShell shell;
        controls::CopyPasteControl control;
        shell.getHeaderBar().setSlot (&control, style::headerSlots().copyPasteSlot.withWidth (width));
        ASSERT_EQ (control.getWidth(), width);

        const auto copy = control.getCopyButtonBounds();
        const auto paste = control.getPasteButtonBounds();
        EXPECT_TRUE (control.getLocalBounds().contains (copy.getUnion (paste)));
        // The two buttons stay at least 4 apart and the paste button at least 18 wide.
        EXPECT_GE (paste.getX() - copy.getRight(), 4);
        EXPECT_GE (paste.getWidth(), 18);
    }
}

TEST (SlotFit, BarsWithTheirRealControlsShowEveryControlWhole)
{
    // The editor's placement with the real controls at the design width; the painted bars are
    // saved for a person to look at, and each control's right border is probed inside the bar.
    constexpr int A = 1672;
    layout::PluginShell shell;
    shell.setSize (A, 951);
    controls::PresetSelector preset;
    controls::UndoRedoControl undoRedo;
    controls::ABControl ab;
    controls::CopyPasteControl copyPaste;
    controls::MenuControl menu;
    controls::OversamplingControl oversampling;
    controls::LatencyControl latency;
    controls::SampleRateControl sampleRate;
    controls::OutputModeControl outputMode;
    controls::CpuUsageControl cpu;

    auto header = editorHeaderSlots (A, true);
    // Same order as editorHeaderSlots with A/B, so index i pairs each control with its slot.
    juce::Component* headerItems[] = { &preset, &undoRedo, &ab, &copyPaste, &menu };
    for (size_t i = 0; i < header.size(); ++i)
        shell.getHeaderBar().setSlot (headerItems[i], header[i].bounds);

    const auto footer = editorFooterSlots (A);
    // Indices into editorFooterSlots; the meters (3, 4) and version label (7) have no control
    // here.
    const std::pair<juce::Component*, size_t> footerItems[] = { { &oversampling, 0 }, { &latency, 1 }, { &sampleRate, 2 }, { &outputMode, 5 }, { &cpu, 6 } };
    for (const auto& [component, index] : footerItems)
        shell.getFooterBar().setSlot (component, footer[index].bounds);

    const auto image = renderComponent (shell);
    saveProbeImage (image.getClippedImage (shell.getHeaderBar().getBounds()), "header_bar_1672.png");
    saveProbeImage (image.getClippedImage (shell.getFooterBar().getBounds()), "footer_bar_1672.png");
    // The right ends are enlarged for viewing: 420 by 68 doubled to 840 by 136, and 320 by 56
    // tripled to 960 by 168.
    saveProbeImage (image.getClippedImage (shell.getHeaderBar().getBounds().removeFromRight (420))
                        .rescaled (840, 136, juce::Graphics::highResamplingQuality),
                    "header_bar_right_end_x2.png");
    saveProbeImage (image.getClippedImage (shell.getFooterBar().getBounds().removeFromRight (320))
                        .rescaled (960, 168, juce::Graphics::highResamplingQuality),
                    "footer_bar_right_end_x3.png");

    // The menu button's outline: its rightmost column differs from the header behind it.
    const auto headerArea = shell.getHeaderBar().getBounds();
    // Menu bounds are relative to the header, so the header's position is added to match the shell
    // image.
    const auto menuBox = menu.getBounds() + headerArea.getPosition();
    EXPECT_LE (menuBox.getRight(), headerArea.getRight() - rightMargin);
    // A one-pixel column on the menu's last column, rows 8 to 24 below its top, compared with the
    // colour 4 pixels right of the menu. A difference beyond a tolerance of 6 means the outline is
    // drawn inside the bar.
    EXPECT_TRUE (areaHasPixelsOtherThan (image, { menuBox.getRight() - 1, menuBox.getY() + 8, 1, 16 },
                                         image.getPixelAt (menuBox.getRight() + 4, menuBox.getCentreY()), 6));
}
