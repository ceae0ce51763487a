#include "ui_kit/layout/PluginShell.h"

#include "ui_kit/style/KeptPixels.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::layout
{
PluginShell::PluginShell()
{
    // Footer last, so it draws above the content panel.
    addAndMakeVisible (background);
    addAndMakeVisible (header);
    addAndMakeVisible (content);
    addAndMakeVisible (footer);

    // The background covers the whole shell. It is the dearest surface of the window (gradients,
    // grain, vignette) and never changes with what moves above it, so it keeps its own pixels: a
    // meter or readout repainting in the footer copies them instead of drawing them again. The
    // shell as a whole is opaque, so any image kept of it needs no alpha and is copied, not blended.
    background.setCachedComponentImage (new style::KeptPixels (background));
    setOpaque (true);

    const auto& t = style::theme();
    setSize (t.designWidth, t.designHeight);
}

void PluginShell::setTitles (const juce::String& title, const juce::String& subtitle)
{
    header.setTitle (title);
    header.setSubtitle (subtitle);
}

void PluginShell::setPresetName (const juce::String& name)
{
    header.setPresetName (name);
}

juce::Rectangle<int> PluginShell::getContentBounds() const
{
    return content.getBounds();
}

juce::Rectangle<int> PluginShell::getDesignBounds() const
{
    const auto& t = style::theme();
    return { 0, 0, t.designWidth, t.designHeight };
}

void PluginShell::resized()
{
    const auto& metrics = style::layoutMetrics();
    const auto& spacing = style::spacing();
    const auto b = getLocalBounds();

    background.setBounds (b);

    const auto margin = metrics.shellMargin;
    const auto x = b.getX() + margin;
    const auto y = b.getY() + margin;
    const auto w = juce::jmax (0, b.getWidth() - 2 * margin);
    const auto h = juce::jmax (0, b.getHeight() - 2 * margin);

    const auto headerHeight = juce::jmin (spacing.headerHeight, h);
    header.setBounds (x, y, w, headerHeight);

    const auto gapAbove = juce::jmin (metrics.headerGap, h - headerHeight);
    const auto rest = h - headerHeight - gapAbove;

    const auto footerHeight = juce::jmin (spacing.footerHeight, rest);
    footer.setBounds (x, y + headerHeight + gapAbove + rest - footerHeight, w, footerHeight);

    const auto gapBelow = juce::jmin (metrics.footerGap, rest - footerHeight);
    content.setBounds (x, y + headerHeight + gapAbove, w, rest - footerHeight - gapBelow);
}
} // namespace harrowvane::ui_velmar::layout
