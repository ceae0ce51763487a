/*
 * Slides one content component in from the right edge over a black dimmer whose alpha follows the
 * slide's progress. A 60 Hz timer steps the slide by elapsed clock time rather than by frame
 * count. When a slide ends, finishSlide reports through onShown or onClosed. Content asked for
 * while other content is showing is queued. It is shown only after the current content has fully
 * slid out and onClosed has run.
 */
#include "ui_kit/overlays/SlideInOverlay.h"

namespace harrowvane::ui_velmar::overlays
{
namespace
{
// Sets only how often the slide is stepped; the position comes from elapsed time, so a slower
// timer gives coarser steps but the same duration.
constexpr int frameRateHz = 60;
}

SlideInOverlay::SlideInOverlay()
{
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
    addKeyListener (this);
    setVisible (false);
}

SlideInOverlay::~SlideInOverlay()
{
    stopTimer();
    removeKeyListener (this);
    if (auto* c = content.getComponent(); c != nullptr && c->getParentComponent() == this)
        removeChildComponent (c);
    content = nullptr;
    queued = nullptr;
    onShown = nullptr;
    onClosed = nullptr;
}

void SlideInOverlay::setClock (Clock newClock)
{
    clock = std::move (newClock);
}

double SlideInOverlay::now() const
{
    // Without a replacement clock, the slide is timed by the high-resolution millisecond counter.
    return clock ? clock() : juce::Time::getMillisecondCounterHiRes();
}

void SlideInOverlay::show (juce::Component* component)
{
    if (component == nullptr)
        return;

    if (auto* current = content.getComponent())
    {
        if (current == component)
        {
            // The same content that is fully open and still needs nothing; if it is mid-slide,
            // even closing, an opening slide restarts from the current progress.
            if (progress >= 1.0f && ! animating)
                return;
        }
        else
        {
            // The new content waits until the current one has slid out.
            queued = component;
            // If the current content is already closing, this restarts the closing slide from
            // where it stands; finishSlide later shows the queued one.
            dismiss();
            return;
        }
    }

    if (component->getParentComponent() != this)
        addChildComponent (component, -1);

    content = component;
    queued = nullptr;

    component->setVisible (true);
    setVisible (true);
    toFront (true);

    startSlide (true);

    if (isShowing() || isOnDesktop())
        grabKeyboardFocus();
}

void SlideInOverlay::dismiss()
{
    if (content == nullptr && ! animating)
        return;

    startSlide (false);
}

void SlideInOverlay::toggle (juce::Component* component)
{
    if (component != nullptr && content.getComponent() == component && progress >= 1.0f && ! animating)
        dismiss();
    else
        show (component);
}

void SlideInOverlay::startSlide (bool open)
{
    opening = open;
    slideStartMs = now();
    // Starting from the present progress lets a reversed slide continue smoothly. For example,
    // closing from 0.4 runs 0.4 to 0 over the full closingMs.
    slideStartProgress = progress;
    animating = true;
    startTimerHz (frameRateHz);
    layoutContent();
}

void SlideInOverlay::timerCallback()
{
    const auto duration = opening ? openingMs : closingMs;
    // For example, 100 ms into an opening slide from 0, t is 0.5 and the cubic ease-out gives 1 -
    // 0.125, so progress is 0.875. A closing slide from 1 at t 0.5 uses the ease-in 0.125, which
    // also gives 0.875.
    const auto t = (float) ((now() - slideStartMs) / duration);
    const auto target = opening ? 1.0f : 0.0f;

    // A clock that steps backwards gives a negative t, which is held at 0.
    const auto f = t < 0.0f ? 0.0f : juce::jmin (t, 1.0f);
    if (f >= 1.0f)
    {
        progress = target;
        finishSlide();
        return;
    }

    const auto eased = opening ? 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f) : f * f * f;
    progress = juce::jlimit (0.0f, 1.0f, slideStartProgress + (target - slideStartProgress) * eased);
    layoutContent();
}

void SlideInOverlay::finishSlide()
{
    stopTimer();
    animating = false;
    layoutContent();

    // The callbacks belong to the owner, who may delete the content or even this overlay.
    const juce::Component::SafePointer<SlideInOverlay> safeThis (this);

    if (opening)
    {
        if (onShown)
            onShown (content.getComponent());
        // onShown may have deleted this overlay, so no member may be read once safeThis is null.
        if (safeThis == nullptr)
            return;
        if (auto* c = content.getComponent(); c != nullptr && (c->isShowing() || c->isOnDesktop()))
            c->grabKeyboardFocus();
        return;
    }

    // Taken before content is cleared, so that onClosed is told which component went away.
    auto* closedContent = content.getComponent();
    if (closedContent != nullptr)
        closedContent->setVisible (false);
    content = nullptr;
    setVisible (false);

    if (onClosed)
        onClosed (closedContent);
    if (safeThis == nullptr)
        return;

    // The queued content starts its opening slide only now that the old content is hidden and the
    // owner has been told.
    if (auto* next = queued.getComponent())
    {
        queued = nullptr;
        show (next);
    }
}

void SlideInOverlay::layoutContent()
{
    if (auto* c = content.getComponent())
    {
        const auto w = getWidth();
        // The left edge sits at (1 - progress) times the width. At a width of 800 and progress
        // 0.25, x is 600; at 0 the content lies just past the right edge.
        c->setBounds ((int) ((1.0f - progress) * (float) w), 0, w, getHeight());
    }
    repaint();
}

void SlideInOverlay::resized()
{
    layoutContent();
}

void SlideInOverlay::paint (juce::Graphics& g)
{
    // The dimmer fades in step with the slide; at progress 0.5 its alpha is 0.275.
    const auto alpha = progress * dimmerAlpha;
    if (alpha > 0.0f)
        g.fillAll (juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, alpha));
}

// Clicks that land on the overlay itself, outside the content child, dismiss it.
void SlideInOverlay::mouseDown (const juce::MouseEvent&)
{
    dismiss();
}

bool SlideInOverlay::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        dismiss();
        return true;
    }
    return false;
}
} // namespace harrowvane::ui_velmar::overlays
