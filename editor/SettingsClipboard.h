#pragma once

#include <juce_core/juce_core.h>

namespace harrowvane::brackenmoor
{
/** Where copied settings go and pasted settings come from: the system clipboard in the plug-in,
    a plain holder of text where the copy and paste flows run without a display. */
class SettingsClipboard
{
public:
    virtual ~SettingsClipboard() = default;

    virtual void copyText (const juce::String& text) = 0;
    virtual juce::String getText() = 0;

    /** The system clipboard; shared, lives for the whole process. */
    static SettingsClipboard& system();
};
} // namespace harrowvane::brackenmoor
