/*
 * Owns the processor's editor for the host's gui extension and converts between the physical
 * pixels the host speaks and the logical pixels the editor uses. create makes the editor once and
 * starts listening to it; setParent then embeds it as a child of the host's native window, and
 * show and hide only toggle its visibility. Every size sent to the host is the logical size times
 * physicalScale, and every size received is divided by it and passed through the editor's own
 * constrainer. The resizingForHost flag, set only while setSize applies a host size, keeps
 * componentMovedOrResized from sending that change back to the host as a resize request.
 */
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
    // The listener is removed first, so the editor holds no pointer to this object once it is
    // being destroyed.
    if (editor != nullptr)
        editor->removeComponentListener (this);

    // The editor tells the processor it is going in its own destructor.
    editor.reset();
}

bool ClapEditorHost::create()
{
    // A repeated create keeps the existing editor and reports success.
    if (editor != nullptr)
        return true;

    if (! processor.hasEditor())
        return false;

    // The unique_ptr takes ownership of whatever editor the processor returns.
    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return false;

    // Origin at zero so that, once parented, the editor sits in the top-left corner of the host's
    // window.
    editor->setTopLeftPosition (0, 0);
    editor->addComponentListener (this);
    return true;
}

double ClapEditorHost::physicalScale() const
{
    double scale = 1.0;

    // The editor's own window peer is preferred; before setParent there is none, so the primary
    // display's scale is used.
    if (auto* peer = editor != nullptr ? editor->getPeer() : nullptr)
        scale = peer->getPlatformScaleFactor();
    else if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        scale = display->scale;

    // The editor's desktop scale factor stacks on top: a platform scale of 1.5 and a factor of 1.0
    // report a 400-pixel-wide editor as 600.
    if (editor != nullptr)
        scale *= (double) editor->getDesktopScaleFactor();

    // A non-finite or non-positive product falls back to 1.0, so the divisions in toLogical stay
    // finite.
    return std::isfinite (scale) && scale > 0.0 ? scale : 1.0;
}

juce::Point<int> ClapEditorHost::constrainLogical (juce::Point<int> size) const
{
    juce::Rectangle<int> bounds (juce::jmax (1, size.x), juce::jmax (1, size.y));
    // Callers check the editor before calling, so it is never null here.
    auto* constrainer = editor->getConstrainer();

    if (constrainer == nullptr)
        return bounds.getBottomRight();

    // The editor's own constrainer decides (limits, aspect, whatever a custom one adds). No
    // edge counts as dragged, so its keep-on-screen rules move the bounds instead of cutting
    // them; the host's window, not the screen, is what the editor must fit.
    const auto current = editor->getLocalBounds();
    // Limits span -2^24 to +2^24 on each axis, far wider than any window, so keeping the bounds
    // inside them never moves or shrinks them.
    const juce::Rectangle<int> anywhere (-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    constrainer->checkBounds (bounds, current, anywhere, false, false, false, false);
    return { juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()) };
}

juce::Point<int> ClapEditorHost::toLogical (std::uint32_t width, std::uint32_t height) const
{
    // Bounded far beyond any screen, so a hostile size cannot overflow the framework's integers.
    const auto scale = physicalScale();
    // Example: 3000 physical pixels at scale 1.5 give 2000 logical; each side is capped at 2^20
    // before rounding.
    return { juce::roundToInt (juce::jmin<double> (width / scale, 1 << 20)),
             juce::roundToInt (juce::jmin<double> (height / scale, 1 << 20)) };
}

bool ClapEditorHost::getSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (editor == nullptr)
        return false;

    const auto scale = physicalScale();
    // The product is rounded, and never reported below 1.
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
    auto* constrainer = editor->getConstrainer();

    // A side whose limits meet cannot be dragged.
    hints.can_resize_horizontally = resizable && (constrainer == nullptr || constrainer->getMinimumWidth() < constrainer->getMaximumWidth());
    hints.can_resize_vertically = resizable && (constrainer == nullptr || constrainer->getMinimumHeight() < constrainer->getMaximumHeight());
    hints.preserve_aspect_ratio = false;
    hints.aspect_ratio_width = 1;
    hints.aspect_ratio_height = 1;

    // The ratio goes to the host as a fraction over 10000: a fixed ratio of 1.7778 becomes
    // 17778:10000, with the width term clamped to between 1 and 2^30.
    if (const auto ratio = constrainer != nullptr ? constrainer->getFixedAspectRatio() : 0.0; resizable && ratio > 0.0)
    {
        hints.preserve_aspect_ratio = true;
        hints.aspect_ratio_width = (std::uint32_t) juce::jlimit (1, 1 << 30, juce::roundToInt (ratio * 10000.0));
        hints.aspect_ratio_height = 10000;
    }

    return true;
}

bool ClapEditorHost::adjustSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (editor == nullptr || ! editor->isResizable())
        return false;

    const auto scale = physicalScale();
    // Round trip from physical to logical, through the constrainer and back, so the host receives
    // the nearest size the editor accepts; a fixed-size editor gets false.
    const auto logical = constrainLogical (toLogical (width, height));
    width = (std::uint32_t) juce::jmax (1, juce::roundToInt (logical.x * scale));
    height = (std::uint32_t) juce::jmax (1, juce::roundToInt (logical.y * scale));
    return true;
}

bool ClapEditorHost::setSize (std::uint32_t width, std::uint32_t height)
{
    if (editor == nullptr)
        return false;

    const auto wanted = toLogical (width, height);

    if (! editor->isResizable())
        return wanted == juce::Point<int> (editor->getWidth(), editor->getHeight());

    const auto logical = constrainLogical (wanted);
    // The flag stays set for the whole of editor->setSize, so the resize callback it triggers does
    // not ask the host for a size the host itself chose.
    const juce::ScopedValueSetter<bool> fromHost (resizingForHost, true);
    editor->setSize (logical.x, logical.y);
    return true;
}

bool ClapEditorHost::setParent (const clap_window_t& window)
{
#if defined(_WIN32)
    void* const parent = window.win32;
#else
    // Elsewhere the X11 window id is cast to a pointer, so an id of zero counts as no parent.
    void* const parent = reinterpret_cast<void*> (window.x11);
#endif

    if (editor == nullptr || parent == nullptr)
        return false;

    // Removing the editor from the desktop first lets a later setParent embed it into another
    // parent window.
    if (editor->isOnDesktop())
        editor->removeFromDesktop();

    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0, parent);
    editor->setVisible (true);
    // Success means the editor really did get a native window inside the parent.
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

    // The same window is shown again: it stays in the host's window (a host embedding by XEmbed
    // would lose a window made anew), and its own scale converts sizes meanwhile.
    editor->setVisible (false);
    return true;
}

void ClapEditorHost::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Only resizes the editor makes itself reach the host; moves, host-driven resizes and hosts
    // without request_resize are ignored.
    if (! wasResized || resizingForHost || hostGui == nullptr || hostGui->request_resize == nullptr)
        return;

    std::uint32_t w = 0, h = 0;

    // The new size is sent in physical pixels, through the same conversion as getSize.
    if (getSize (w, h))
        hostGui->request_resize (&host, w, h);
}
} // namespace harrowvane::brackenmoor::clap
