#pragma once

#include "plugin/clap/ClapExtensions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace harrowvane::brackenmoor::clap
{
// The processor's editor embedded in a host's window (X11 on Linux, an HWND on Windows). Sizes
// crossing the interface are physical pixels; the editor works in logical ones. Main thread only.
class ClapEditorHost final : private juce::ComponentListener
{
public:
    ClapEditorHost (juce::AudioProcessor& processor, const clap_host_t& host, const clap_host_gui_t* hostGui);
    ~ClapEditorHost() override;

    // False when the processor offers no editor.
    bool create();

    bool getSize (std::uint32_t& width, std::uint32_t& height) const;
    bool canResize() const;
    bool getResizeHints (clap_gui_resize_hints_t& hints) const;
    bool adjustSize (std::uint32_t& width, std::uint32_t& height) const;
    bool setSize (std::uint32_t width, std::uint32_t height);
    bool setParent (const clap_window_t& window);
    bool show();
    bool hide();

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    double physicalScale() const;
    juce::Point<int> toLogical (std::uint32_t width, std::uint32_t height) const;
    juce::Point<int> constrainLogical (juce::Point<int> size) const;

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    const clap_host_gui_t* hostGui;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingForHost = false;
};
} // namespace harrowvane::brackenmoor::clap
