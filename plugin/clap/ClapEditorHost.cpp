#include "plugin/clap/ClapEditorHost.h"

#include <cmath>

namespace harrowvane::brackenmoor::clap
{
ClapEditorHost::ClapEditorHost (juce::AudioProcessor& p, const clap_host_t& h, const clap_host_gui_t* gui)
    : processor (p), host (h), hostGui (gui)
{
}

ClapEditorHost::~ClapEditorHost()
{
    if (editor != nullptr)
        editor->removeComponentListener (this);

    // The editor tells the processor it is going in its own destructor.
    editor.reset();
}

bool ClapEditorHost::create()
{
    if (editor != nullptr)
        return true;

    if (! processor.hasEditor())
        return false;

    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return false;

    editor->setTopLeftPosition (0, 0);
    editor->addComponentListener (this);
    return true;
}

double ClapEditorHost::physicalScale() const
{
    double scale = 1.0;

    if (auto* peer = editor != nullptr ? editor->getPeer() : nullptr)
        scale = peer->getPlatformScaleFactor();
    else if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        scale = display->scale;

    if (editor != nullptr)
        scale *= (double) editor->getDesktopScaleFactor();

    return std::isfinite (scale) && scale > 0.0 ? scale : 1.0;
}

juce::Point<int> ClapEditorHost::clampLogical (juce::Point<int> size) const
{
    int w = juce::jmax (1, size.x);
    int h = juce::jmax (1, size.y);

    if (auto* constrainer = editor->getConstrainer())
    {
        w = juce::jlimit (juce::jmax (1, constrainer->getMinimumWidth()), juce::jmax (1, constrainer->getMaximumWidth()), w);
        h = juce::jlimit (juce::jmax (1, constrainer->getMinimumHeight()), juce::jmax (1, constrainer->getMaximumHeight()), h);

        if (const auto ratio = constrainer->getFixedAspectRatio(); ratio > 0.0)
        {
            // Keep the ratio by shrinking the side that is too long, so the result stays
            // inside what the host offered.
            if ((double) w / (double) h > ratio)
                w = juce::jmax (1, juce::roundToInt (h * ratio));
            else
                h = juce::jmax (1, juce::roundToInt (w / ratio));
        }
    }

    return { w, h };
}

bool ClapEditorHost::getSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (editor == nullptr)
        return false;

    const auto scale = physicalScale();
    width = (std::uint32_t) juce::jmax (1, juce::roundToInt (editor->getWidth() * scale));
    height = (std::uint32_t) juce::jmax (1, juce::roundToInt (editor->getHeight() * scale));
    return true;
}

bool ClapEditorHost::canResize() const
{
    return editor != nullptr && editor->isResizable();
}

bool ClapEditorHost::getResizeHints (clap_gui_resize_hints_t& hints) const
{
    if (editor == nullptr)
        return false;

    const bool resizable = editor->isResizable();
    hints.can_resize_horizontally = resizable;
    hints.can_resize_vertically = resizable;
    hints.preserve_aspect_ratio = false;
    hints.aspect_ratio_width = 1;
    hints.aspect_ratio_height = 1;

    if (auto* constrainer = editor->getConstrainer())
    {
        if (const auto ratio = constrainer->getFixedAspectRatio(); ratio > 0.0)
        {
            hints.preserve_aspect_ratio = true;
            hints.aspect_ratio_width = (std::uint32_t) juce::roundToInt (ratio * 10000.0);
            hints.aspect_ratio_height = 10000;
        }
    }

    return true;
}

bool ClapEditorHost::adjustSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (editor == nullptr || ! editor->isResizable())
        return false;

    const auto scale = physicalScale();
    const auto logical = clampLogical ({ (int) juce::jmin<double> (width / scale, 1 << 20),
                                         (int) juce::jmin<double> (height / scale, 1 << 20) });
    width = (std::uint32_t) juce::jmax (1, juce::roundToInt (logical.x * scale));
    height = (std::uint32_t) juce::jmax (1, juce::roundToInt (logical.y * scale));
    return true;
}

bool ClapEditorHost::setSize (std::uint32_t width, std::uint32_t height)
{
    if (editor == nullptr)
        return false;

    const auto scale = physicalScale();
    const auto wanted = juce::Point<int> (juce::roundToInt (juce::jmin<double> (width / scale, 1 << 20)),
                                          juce::roundToInt (juce::jmin<double> (height / scale, 1 << 20)));

    if (! editor->isResizable())
        return wanted == juce::Point<int> (editor->getWidth(), editor->getHeight());

    const auto logical = clampLogical (wanted);
    const juce::ScopedValueSetter<bool> fromHost (resizingForHost, true);
    editor->setSize (logical.x, logical.y);
    return true;
}

bool ClapEditorHost::setParent (const clap_window_t& window)
{
    if (editor == nullptr || window.x11 == 0)
        return false;

    if (editor->isOnDesktop())
        editor->removeFromDesktop();

    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0, reinterpret_cast<void*> (window.x11));
    editor->setVisible (true);
    return editor->isOnDesktop();
}

bool ClapEditorHost::show()
{
    if (editor == nullptr)
        return false;

    editor->setVisible (true);
    return true;
}

bool ClapEditorHost::hide()
{
    if (editor == nullptr)
        return false;

    editor->setVisible (false);
    return true;
}

void ClapEditorHost::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (! wasResized || resizingForHost || hostGui == nullptr || hostGui->request_resize == nullptr)
        return;

    std::uint32_t w = 0, h = 0;

    if (getSize (w, h))
        hostGui->request_resize (&host, w, h);
}
} // namespace harrowvane::brackenmoor::clap
