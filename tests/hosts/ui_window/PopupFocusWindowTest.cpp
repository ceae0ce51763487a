#include "WindowTestEnvironment.h"

#include "X11Probe.h"
#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/ControlArea.h"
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

// What the user did in the editor before opening the popups: a control that was clicked keeps
// the focus the window hands back when its own focus arrives late.
enum class Touch
{
    nothing,
    knobClick,
    knobDrag,
    bandButton
};

const struct
{
    const char* name;
    Touch touch;
} touches[] {
    { "untouched", Touch::nothing },
    { "knob-clicked", Touch::knobClick },
    { "character-dragged", Touch::knobDrag },
    { "band-button-clicked", Touch::bandButton },
};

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

    unsigned long editorWindow() { return (unsigned long) (juce::pointer_sized_int) editor->getPeer()->getNativeHandle(); }

    // A point of a component on the root window.
    juce::Point<int> onScreen (juce::Component& c, juce::Point<int> local)
    {
        const auto at = editor->getPeer()->getComponent().getLocalPoint (&c, local);
        int x = 0, y = 0;
        x11_probe::rootPosition (editorWindow(), x, y);
        return { x + at.x, y + at.y };
    }

    // A user's click on the control that opens the popup. A window manager gives the input focus
    // to the host's window on each click into it; the editor's window then takes it back.
    void clickOpener (Popup p)
    {
        auto& c = opener (p);
        const auto at = onScreen (c, (p == Popup::browser ? scaffold().getPresetSelector().getNameArea() : c.getLocalBounds()).getCentre());
        x11_probe::focusWindow (host);
        x11_probe::click (at.x, at.y);
    }

    // A user's work on a control while the editor's window has the input focus, so that nothing
    // hands the focus on afterwards: the click leaves it where the framework puts it for the
    // control, on a control near it (a knob takes none itself). Returns once the editor has seen
    // the whole gesture.
    void touch (Touch t)
    {
        if (t == Touch::nothing)
            return;

        x11_probe::focusWindow (editorWindow());
        pumpMessages (100);

        const auto before = normalisedValues (processor);
        if (t == Touch::knobDrag)
        {
            auto& knob = editor->getCharacterKnob();
            const auto from = onScreen (knob, knob.getLocalBounds().getCentre());
            // Up and down in turn, so that the knob never sticks at an end.
            dragDirection = -dragDirection;
            x11_probe::drag (from.x, from.y, from.x, from.y + 40 * dragDirection, 8);
        }
        else
        {
            auto& section = *editor->getBandSection (1);
            auto& c = t == Touch::knobClick ? static_cast<juce::Component&> (section.knob (1)) : section.enableButton();
            const auto at = onScreen (c, c.getLocalBounds().getCentre());
            x11_probe::click (at.x, at.y);
        }

        // A click on a knob changes nothing.
        if (t != Touch::knobClick)
        {
            EXPECT_TRUE (pumpUntil ([&] { return normalisedValues (processor) != before; }, 3000)) << "the touch changes a value";
        }
        pumpMessages (200);
        EXPECT_TRUE (editor->hasKeyboardFocus (true) && ! editor->hasKeyboardFocus (false)) << "a control has the focus";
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
    int dragDirection = 1;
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

// Each popup takes the keyboard focus when it opens, whatever was touched, opened and closed
// before, and keeps it until Escape closes it; then the editor has the focus back and Ctrl+Z
// undoes.
TEST_P (PopupFocusWindowTest, EveryPopupTakesTheFocusEscapeClosesItAndUndoWorksAfter)
{
    const auto layout = juce::String (GetParam() == Embedding::editorItself ? "editor" : "content");
    auto gain = 0.5f;

    for (const auto& pretouch : touches)
        for (const auto& sequence : sequences)
        {
            {
                SCOPED_TRACE (layout + "-" + pretouch.name + "-" + sequence.name);
                touch (pretouch.touch);
            }

            for (size_t step = 0; step < sequence.steps.size(); ++step)
            {
                const auto p = sequence.steps[step];
                const auto where = layout + "-" + pretouch.name + "-" + sequence.name + "-" + juce::String ((int) step + 1)
                    + "-" + nameOf (p);
                SCOPED_TRACE (where);

                clickOpener (p);
                ASSERT_TRUE (pumpUntil ([&] { return popup (p) != nullptr && popup (p)->isShowing(); }, 10000));
                EXPECT_TRUE (pumpUntil ([&] { return popup (p) != nullptr && popup (p)->hasKeyboardFocus (false); }, 3000))
                    << "the popup has the keyboard focus";
                // Its first paint reaches the display before the picture is taken.
                pumpMessages (100);
                snapshot ("popup-focus-" + where + "-open");
                EXPECT_TRUE (popup (p) != nullptr && popup (p)->hasKeyboardFocus (false)) << "the popup keeps the focus";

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

// The browser leaves the rest of the editor usable: a click on a control outside it gives that
// control the focus, which stays there when the window loses the input focus and gets it back.
TEST_P (PopupFocusWindowTest, AClickOutsideTheOpenBrowserGivesTheClickedControlTheFocus)
{
    clickOpener (Popup::browser);
    ASSERT_TRUE (pumpUntil ([&] { return popup (Popup::browser) != nullptr && popup (Popup::browser)->hasKeyboardFocus (false); }, 10000));
    pumpMessages (200);

    auto& button = editor->getBandSection (0)->enableButton();
    ASSERT_FALSE (editor->getLocalArea (popup (Popup::browser), popup (Popup::browser)->getLocalBounds())
                      .intersects (editor->getLocalArea (&button, button.getLocalBounds())));
    const auto wasOn = button.getToggleState();
    const auto at = onScreen (button, button.getLocalBounds().getCentre());
    x11_probe::click (at.x, at.y);
    EXPECT_TRUE (pumpUntil ([&] { return button.getToggleState() != wasOn; }, 3000)) << "the click reaches the button";
    pumpMessages (300);
    EXPECT_TRUE (button.hasKeyboardFocus (false)) << "the clicked button has the focus";
    ASSERT_NE (popup (Popup::browser), nullptr) << "the browser stays open";

    x11_probe::focusWindow (host);
    pumpMessages (200);
    x11_probe::focusWindow (editorWindow());
    pumpMessages (300);
    EXPECT_TRUE (button.hasKeyboardFocus (false)) << "the button has the focus again";

    scaffold().getPresetSelector().closeBrowser();
}

INSTANTIATE_TEST_SUITE_P (BothModules, PopupFocusWindowTest, ::testing::Values (Embedding::editorItself, Embedding::insideContent),
                          [] (const ::testing::TestParamInfo<Embedding>& param) {
                              return param.param == Embedding::editorItself ? "EditorEmbedded" : "EditorInsideContent";
                          });
} // namespace popup_focus_window_test
