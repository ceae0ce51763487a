/*
 * Supplies the process-wide SettingsClipboard, which forwards copying and reading to JUCE's
 * SystemClipboard.
 */
#include "editor/SettingsClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::brackenmoor
{
namespace
{
class SystemSettingsClipboard final : public SettingsClipboard
{
public:
    void copyText (const juce::String& text) override { juce::SystemClipboard::copyTextToClipboard (text); }
    juce::String getText() override { return juce::SystemClipboard::getTextFromClipboard(); }
};
} // namespace

SettingsClipboard& SettingsClipboard::system()
{
    // A function-local static, built on first use and kept until the process exits.
    static SystemSettingsClipboard clipboard;
    return clipboard;
}
} // namespace harrowvane::brackenmoor
