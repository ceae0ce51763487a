/*
 * Exercises the support panel through an open editor. Opening places the panel in the overlay and
 * slides it in, and its facts match the plugin info. Its Close action and Escape both slide it out
 * until the editor destroys it. Closing the editor destroys an open panel, and the panel's DSP
 * reset leaves every parameter as the menu reset does.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "support/MessagePump.h"

namespace
{
using namespace harrowvane::brackenmoor;
using harrowvane::testing::pumpUntil;

// The slide-in is finished only when progress has reached 1 and no animation is still running.
bool slidIn (BrackenmoorEditor& editor)
{
    return editor.getOverlay().getProgress() >= 1.0f && ! editor.getOverlay().isAnimating();
}

TEST (SupportPanel, OpensShowsClosesAndOpensAgain)
{
    harrowvane::testing::OpenEditor open;
    auto& editor = *open.editor;

    editor.openSupportPanel();
    ASSERT_NE (editor.getSupportPanel(), nullptr);
    EXPECT_TRUE (editor.getOverlay().isVisible());
    EXPECT_EQ (editor.getSupportPanel()->getParentComponent(), &editor.getOverlay());
    EXPECT_TRUE (pumpUntil ([&] { return slidIn (editor); }, 2000));
    EXPECT_EQ (editor.getSupportPanel()->getBounds().getWidth() > 0, true);

    const auto& facts = editor.getSupportPanel()->getInfo();
    EXPECT_EQ (facts.pluginName, getPluginInfo().name);
    EXPECT_EQ (facts.supportUrl, getPluginInfo().supportUrl);

    // The panel's Close action slides it out; the overlay's closed report destroys it.
    editor.getSupportPanel()->closePanel();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getSupportPanel() == nullptr; }, 2000));
    EXPECT_EQ (editor.getOverlay().getContent(), nullptr);

    editor.openSupportPanel();
    ASSERT_NE (editor.getSupportPanel(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return slidIn (editor); }, 2000));

    // Escape dismisses it as well.
    editor.getOverlay().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &editor.getOverlay());
    EXPECT_TRUE (pumpUntil ([&] { return editor.getSupportPanel() == nullptr; }, 2000));
}

TEST (SupportPanel, ClosingTheEditorWithThePanelShownDestroysIt)
{
    harrowvane::testing::OpenEditor open;
    open.editor->openSupportPanel();
    // A SafePointer clears itself when its component is deleted, so it shows whether resetting the
    // editor also deleted the panel.
    juce::Component::SafePointer<juce::Component> panel (open.editor->getSupportPanel());
    ASSERT_NE (panel, nullptr);
    open.editor.reset();
    EXPECT_EQ (panel, nullptr);
    harrowvane::testing::pumpMessages (50);
}

TEST (SupportPanel, ResetDspDoesWhatResetToInitDoes)
{
    harrowvane::testing::OpenEditor viaMenu;
    harrowvane::testing::OpenEditor viaPanel;
    // Both editors start with every parameter moved. One resets through the menu's "reset" item
    // and the other through the panel. Afterwards the parameter values must match index by index
    // and all sit at their defaults.
    viaMenu.moveEveryParameter();
    viaPanel.moveEveryParameter();

    viaMenu.editor->getScaffold()->getMenuControl().triggerItemById ("reset");
    viaPanel.editor->openSupportPanel();
    viaPanel.editor->getSupportPanel()->resetDsp();

    for (int i = 0; i < viaMenu.processor.getParameters().size(); ++i)
        EXPECT_EQ (viaMenu.processor.getParameters()[i]->getValue(), viaPanel.processor.getParameters()[i]->getValue()) << i;

    EXPECT_TRUE (viaPanel.everyParameterAtDefault());
}
} // namespace
