/*
 * Checks that the plug-in entry point returns the product processor, and that the processor's
 * editor factory builds the product editor bound back to that processor and registered as its
 * active editor.
 */
#include <gtest/gtest.h>

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"

#include <memory>

// The plug-in's entry and the processor's editor factory, as both clients reach them.
namespace
{
using namespace harrowvane::brackenmoor;

TEST (PluginFactories, TheEntryMakesTheProcessorWhoseEditorIsTheProductEditor)
{
    std::unique_ptr<juce::AudioProcessor> plugin (createPluginFilter());
    auto* processor = dynamic_cast<BrackenmoorProcessor*> (plugin.get());
    ASSERT_NE (processor, nullptr);
    ASSERT_TRUE (processor->hasEditor());

    // The editor is declared after the plugin, so its unique_ptr destroys it first, while the
    // processor it refers to still exists.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<BrackenmoorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (&editor->processor, processor);
    EXPECT_EQ (processor->getActiveEditor(), editor.get());
}
} // namespace
