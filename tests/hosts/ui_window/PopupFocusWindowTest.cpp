#include "WindowTestEnvironment.h"

#include "X11Probe.h"
#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/EditorTestSupport.h"
#include "support/MessagePump.h"
#include "ui_kit/menu/MenuControlPopup.h"
#include "ui_kit/presets/PresetSelectorBrowserPopup.h"
#include "ui_kit/status/OversamplingControlPopup.h"

#include <gtest/gtest.h>

#include <vector>

namespace popup_focus_window_test
{
using namespace harrowvane::testing;
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;
namespace controls = harrowvane::ui_velmar::controls;

namespace
{
enum class Popup
{
    browser,
    menu,
    oversampling
};

const char* nameOf (Popup p)
{
    switch (p)
    {
        case Popup::browser: return "browser";
        case Popup::menu: return "menu";
        case Popup::oversampling: return "oversampling";
    }
    return "";
}

// How the two plug-in modules put the editor into the host's window: the CLAP client embeds the
// editor itself; the VST3 client embeds a content component that holds the editor.
enum class Embedding
{
    editorItself,
    insideContent
};

// The product editor embedded in a host's top-level window on the display, driven only by X
// events: clicks and key presses from the XTest extension, which the server delivers to the
// window under the pointer and the window with the input focus, as it does a user's.
class PopupFocusWindowTest : public ::testing::TestWithParam<Embedding>
{
protected:
    void SetUp() override
    {
        if (! hasDisplay)
            GTEST_SKIP() << "no X display";

        host = x11_probe::createWindow (836, 476);
        ASSERT_NE (host, 0u);
        editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        auto& embedded = GetParam() == Embedding::editorItself ? static_cast<juce::Component&> (*editor) : content;
        if (&embedded == &content)
        {
            content.addAndMakeVisible (*editor);
            content.setSize (editor->getWidth(), editor->getHeight());
        }
        embedded.setTopLeftPosition (0, 0);
        embedded.addToDesktop (0, reinterpret_cast<void*> (host));
        embedded.setVisible (true);
        ASSERT_TRUE (pumpUntil ([this] { return editor->isShowing() && editor->getPeer() != nullptr; }, 60000));

        // The list is fixed in the product editor; here it gets modes to offer.
        scaffold().getOversamplingControl().setCallbacks ({ [this] { return mode; }, [this] (int m) { mode = m; }, {} });
        pumpMessages (200);
    }

    void TearDown() override
    {
        for (auto* c : { static_cast<juce::Component*> (&content), static_cast<juce::Component*> (editor.get()) })
            if (c != nullptr && c->isOnDesktop())
                c->removeFromDesktop();
        editor.reset();
        x11_probe::destroyWindow (host);
        pumpMessages (50);
    }

    harrowvane::ui_velmar::layout::PluginEditorScaffold& scaffold() { return *editor->getScaffold(); }

    juce::Component& opener (Popup p)
    {
        switch (p)
        {
            case Popup::browser: return scaffold().getPresetSelector();
            case Popup::menu: return scaffold().getMenuControl();
            case Popup::oversampling: return scaffold().getOversamplingControl();
        }
        return *editor;
    }

    juce::Component* popup (Popup p)
    {
        switch (p)
        {
            case Popup::browser: return scaffold().getPresetSelector().getBrowserPopup();
            case Popup::menu: return scaffold().getMenuControl().getPopup();
            case Popup::oversampling: return scaffold().getOversamplingControl().getPopup();
        }
        return nullptr;
    }

    // A user's click on the control that opens the popup. A window manager gives the input focus
    // to the host's window on each click into it; the editor's window then takes it back.
    void clickOpener (Popup p)
    {
        auto& c = opener (p);
        const auto area = p == Popup::browser ? scaffold().getPresetSelector().getNameArea() : c.getLocalBounds();
        auto* peer = editor->getPeer();
        const auto at = peer->getComponent().getLocalPoint (&c, area.getCentre());
        int x = 0, y = 0;
        x11_probe::rootPosition ((unsigned long) (juce::pointer_sized_int) peer->getNativeHandle(), x, y);
        x11_probe::focusWindow (host);
        x11_probe::click (x + at.x, y + at.y);
    }

    void snapshot (const juce::String& name)
    {
        const auto shot = x11_probe::capture (host);
        if (shot.empty())
            return;
        juce::Image image (juce::Image::RGB, shot.width, shot.height, false);
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                image.setPixelAt (x, y, juce::Colour (shot.at (x, y)));
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("snapshots");
        folder.createDirectory();
        const auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    BrackenmoorProcessor processor;
    juce::Component content;
    std::unique_ptr<BrackenmoorEditor> editor;
    unsigned long host = 0;
    int mode = 1;
};

const struct
{
    const char* name;
    std::vector<Popup> steps;
} sequences[] {
    { "browser-then-menu", { Popup::browser, Popup::menu } },
    { "menu-then-browser", { Popup::menu, Popup::browser } },
    { "menu-twice", { Popup::menu, Popup::menu } },
    { "oversampling-after-browser", { Popup::browser, Popup::oversampling } },
    { "each-three-times",
      { Popup::browser, Popup::browser, Popup::browser, Popup::menu, Popup::menu, Popup::menu, Popup::oversampling,
        Popup::oversampling, Popup::oversampling } },
};
} // namespace

// Each popup takes the keyboard focus when it opens, whatever was opened and closed before, and
// Escape closes it; then the editor has the focus back and Ctrl+Z undoes.
TEST_P (PopupFocusWindowTest, EveryPopupTakesTheFocusEscapeClosesItAndUndoWorksAfter)
{
    const auto layout = juce::String (GetParam() == Embedding::editorItself ? "editor" : "content");
    auto gain = 0.5f;

    for (const auto& sequence : sequences)
    {
        for (size_t step = 0; step < sequence.steps.size(); ++step)
        {
            const auto p = sequence.steps[step];
            const auto where = layout + "-" + sequence.name + "-" + juce::String ((int) step + 1) + "-" + nameOf (p);
            SCOPED_TRACE (where);

            clickOpener (p);
            ASSERT_TRUE (pumpUntil ([&] { return popup (p) != nullptr && popup (p)->isShowing(); }, 10000));
            EXPECT_TRUE (pumpUntil ([&] { return popup (p) != nullptr && popup (p)->hasKeyboardFocus (false); }, 3000))
                << "the popup has the keyboard focus";
            // Its first paint reaches the display before the picture is taken.
            pumpMessages (100);
            snapshot ("popup-focus-" + where + "-open");

            x11_probe::pressKey ("Escape");
            EXPECT_TRUE (pumpUntil ([&] { return popup (p) == nullptr; }, 3000)) << "Escape closes the popup";
            if (popup (p) != nullptr)
            {
                // Closed here so that the next step starts from a closed popup all the same.
                scaffold().getPresetSelector().closeBrowser();
                scaffold().getMenuControl().closeMenu();
                scaffold().getOversamplingControl().closePopup();
            }
            EXPECT_TRUE (pumpUntil ([&] { return editor->hasKeyboardFocus (false); }, 3000)) << "the editor has the focus back";
            snapshot ("popup-focus-" + where + "-closed");

            // One undo step, then Ctrl+Z as typed.
            auto& loGain = parameter (processor, "loGainL");
            const auto before = loGain.getValue();
            gain = gain > 0.6f ? 0.3f : gain + 0.05f;
            drag (processor, "loGainL", { gain });
            ASSERT_NE (loGain.getValue(), before);
            x11_probe::pressChord ({ "Control_L", "z" });
            EXPECT_TRUE (pumpUntil ([&] { return loGain.getValue() == before; }, 3000)) << "Ctrl+Z undoes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BothModules, PopupFocusWindowTest, ::testing::Values (Embedding::editorItself, Embedding::insideContent),
                          [] (const ::testing::TestParamInfo<Embedding>& param) {
                              return param.param == Embedding::editorItself ? "EditorEmbedded" : "EditorInsideContent";
                          });
} // namespace popup_focus_window_test
