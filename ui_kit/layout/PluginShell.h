#pragma once

#include "ui_kit/layout/FooterBar.h"
#include "ui_kit/layout/HeaderBar.h"
#include "ui_kit/primitives/Panel.h"
#include "ui_kit/primitives/RootBackground.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::ui_velmar::layout
{
// The window frame in design pixels: background, header, content panel and footer. When the
// height runs short the header keeps its height first, the content panel gives way first.
class PluginShell : public juce::Component
{
public:
    PluginShell();

    void setTitles (const juce::String& title, const juce::String& subtitle);
    void setPresetName (const juce::String& name);

    // The content panel's bounds in the shell's coordinates.
    juce::Rectangle<int> getContentBounds() const;
    juce::Rectangle<int> getDesignBounds() const;

    HeaderBar& getHeaderBar() noexcept { return header; }
    FooterBar& getFooterBar() noexcept { return footer; }

    void resized() override;

private:
    primitives::RootBackground background;
    HeaderBar header;
    FooterBar footer;
    primitives::Panel content { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginShell)
};
} // namespace harrowvane::ui_velmar::layout
