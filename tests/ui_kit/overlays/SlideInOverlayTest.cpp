/*
 * Checks the overlay that slides a content component in from the right over a dimmed parent and
 * slides it out again. A fixture drives the animation by setting the clock and calling
 * timerCallback directly, and it records every onShown and onClosed call. The cases check exact
 * eased positions, reversal mid-slide, queuing of a second content, and dismissal by click, key
 * and toggle. They also cover owners that delete contents or the overlay itself from callbacks.
 * The last case lets the real timer run a slide to its end.
 */
#include <gtest/gtest.h>

#include "support/ImageProbe.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"
#include "ui_kit/overlays/SlideInOverlay.h"

#include <memory>

namespace overlays = harrowvane::ui_velmar::overlays;
using namespace harrowvane::testing;

namespace
{
// An 800 x 600 editor with the overlay as its hidden full-size child, a hand-driven clock and
// two contents.
struct OverlayFixture
{
    OverlayFixture()
    {
        editor.setSize (800, 600);
        editor.addChildComponent (overlay);
        overlay.setBounds (editor.getLocalBounds());
        // With this clock injected, each timerCallback sees exactly the nowMs that the test set.
        overlay.setClock ([this] { return nowMs; });
        overlay.onShown = [this] (juce::Component* c) { shown.push_back (c); };
        overlay.onClosed = [this] (juce::Component* c) { closed.push_back (c); };
    }

    // Moves the clock to the given time and runs one animation step.
    void stepTo (double ms)
    {
        nowMs = ms;
        // Called directly rather than waiting for the timer, so no message loop is needed and each
        // step lands on an exact time.
        overlay.timerCallback();
    }

    int contentX (juce::Component& c) const { return c.getX(); }

    double nowMs = 1000.0;
    juce::Component editor;
    overlays::SlideInOverlay overlay;
    juce::Component a, b;
    std::vector<juce::Component*> shown, closed;
};
} // namespace

TEST (SlideInOverlay, OpeningAndClosingFollowTheirEasing)
{
    OverlayFixture f;
    f.overlay.show (&f.a);
    EXPECT_TRUE (f.overlay.isVisible());
    EXPECT_TRUE (f.a.isVisible());
    EXPECT_EQ (f.a.getParentComponent(), &f.overlay);
    EXPECT_TRUE (f.overlay.isTimerRunning());
    // show adopts the content, sizes it to the overlay and places it just past the right edge, at
    // x 800, before any step has run.
    EXPECT_EQ (f.a.getBounds(), juce::Rectangle<int> (800, 0, 800, 600));

    // Ease-out cubic over 200 ms; the content keeps the full size, only x moves (truncated).
    const struct
    {
        double ms;
        float progress;
        int x;
    } opening[] = { { 1000, 0.0f, 800 }, { 1050, 0.578125f, 337 }, { 1100, 0.875f, 100 }, { 1150, 0.984375f, 12 }, { 990, 0.0f, 800 } }; // a clock that went back counts as the start
    // Eased progress is 1 - (1 - t)^3, where t is the elapsed share of 200 ms, and x is 800 x (1 -
    // progress): at 50 ms, t is 0.25, progress is 0.578125 and x is 337.5, truncated to 337.
    for (const auto& step : opening)
    {
        f.stepTo (step.ms);
        EXPECT_FLOAT_EQ (f.overlay.getProgress(), step.progress) << step.ms;
        EXPECT_EQ (f.a.getBounds(), juce::Rectangle<int> (step.x, 0, 800, 600)) << step.ms;
    }
    // onShown waits for the end of the slide, not for show.
    EXPECT_TRUE (f.shown.empty());
    f.stepTo (1200);
    EXPECT_EQ (f.overlay.getProgress(), 1.0f);
    EXPECT_FALSE (f.overlay.isAnimating());
    EXPECT_FALSE (f.overlay.isTimerRunning());
    EXPECT_EQ (f.shown, std::vector<juce::Component*> { &f.a });
    EXPECT_EQ (f.a.getX(), 0);

    // Ease-in cubic over 160 ms.
    f.nowMs = 2000;
    f.overlay.dismiss();
    // Closing progress is 1 - t^3 over 160 ms: at 40 ms, t is 0.25, so progress is 1 - 0.015625 =
    // 0.984375 and x is 12.
    const struct
    {
        double ms;
        float progress;
        int x;
    } closing[] = { { 2040, 0.984375f, 12 }, { 2080, 0.875f, 100 }, { 2120, 0.578125f, 337 } };
    for (const auto& step : closing)
    {
        f.stepTo (step.ms);
        EXPECT_FLOAT_EQ (f.overlay.getProgress(), step.progress) << step.ms;
        EXPECT_EQ (f.a.getX(), step.x) << step.ms;
    }
    EXPECT_TRUE (f.closed.empty());
    f.stepTo (2160);
    EXPECT_EQ (f.overlay.getProgress(), 0.0f);
    EXPECT_EQ (f.closed, std::vector<juce::Component*> { &f.a });
    EXPECT_EQ (f.overlay.getContent(), nullptr);
    EXPECT_FALSE (f.overlay.isVisible());
    EXPECT_FALSE (f.a.isVisible());
    EXPECT_EQ (f.a.getParentComponent(), &f.overlay); // kept as a hidden child
}

TEST (SlideInOverlay, DimmerFollowsTheProgress)
{
    OverlayFixture f;
    f.overlay.show (&f.a);
    f.stepTo (1100);        // 0.875
    f.a.setVisible (false); // look at the dimmer alone
    const auto image = renderComponent (f.overlay);
    // The dimmer is black at 0.55 times the progress, here 0.875 x 0.55, about 0.48 alpha.
    EXPECT_TRUE (pixelIs (image, 50, 300, juce::Colours::black.withAlpha (0.875f * 0.55f), 2));

    f.stepTo (1200);
    f.nowMs = 2000;
    f.overlay.dismiss();
    f.stepTo (2160);
    // Forced visible after the close, so the render shows that a progress of 0 paints nothing at
    // all.
    f.overlay.setVisible (true);
    EXPECT_TRUE (areaIs (renderComponent (f.overlay), { 0, 0, 800, 600 }, juce::Colours::transparentBlack, 0));
}

TEST (SlideInOverlay, ShowingTheSameContentAgain)
{
    OverlayFixture f;
    f.overlay.show (&f.a);
    f.stepTo (1200);
    ASSERT_EQ (f.overlay.getProgress(), 1.0f);

    // Already fully shown: nothing starts.
    f.overlay.show (&f.a);
    EXPECT_FALSE (f.overlay.isAnimating());

    // During its closing slide it slides back in from where it is, over a full 200 ms.
    f.nowMs = 2000;
    f.overlay.dismiss();
    f.stepTo (2080);
    ASSERT_FLOAT_EQ (f.overlay.getProgress(), 0.875f);
    // Reopening keeps the 0.875 already reached and eases over the remaining 0.125 with the
    // opening curve, so 50 ms later (0.25 of 200) progress is 0.875 + 0.125 x 0.578125.
    f.overlay.show (&f.a);
    EXPECT_TRUE (f.overlay.isOpening());
    f.stepTo (2130); // f = 0.25
    EXPECT_FLOAT_EQ (f.overlay.getProgress(), 0.875f + 0.125f * 0.578125f);
    f.stepTo (2279);
    EXPECT_TRUE (f.overlay.isAnimating());
    // The reopening lasts a full 200 ms from 2080, so it ends at 2280 and no sooner; onClosed
    // never fires, and onShown fires a second time.
    f.stepTo (2280);
    EXPECT_FALSE (f.overlay.isAnimating());
    EXPECT_TRUE (f.closed.empty());
    EXPECT_EQ (f.shown.size(), 2u);
}

TEST (SlideInOverlay, ShowingAnotherContentQueuesItBehindTheClosingOne)
{
    OverlayFixture f;
    f.overlay.show (&f.a);
    f.stepTo (1200);

    f.nowMs = 2000;
    // A different content, shown while one is fully shown, starts closing the current one and
    // holds the new one as queued.
    f.overlay.show (&f.b);
    EXPECT_EQ (f.overlay.getContent(), &f.a);
    EXPECT_EQ (f.overlay.getQueued(), &f.b);
    EXPECT_FALSE (f.overlay.isOpening());

    f.stepTo (2159);
    EXPECT_TRUE (f.closed.empty());
    // At the 160 ms end of the close, onClosed reports a; then b is adopted and its opening starts
    // at once, so the overlay stays visible.
    f.stepTo (2160);
    EXPECT_EQ (f.closed, std::vector<juce::Component*> { &f.a });
    EXPECT_EQ (f.overlay.getContent(), &f.b);
    EXPECT_EQ (f.overlay.getQueued(), nullptr);
    EXPECT_TRUE (f.overlay.isOpening());
    EXPECT_TRUE (f.overlay.isVisible());
    EXPECT_FALSE (f.a.isVisible());

    // b's 200 ms opening, begun at 2160, ends here.
    f.stepTo (2360);
    EXPECT_EQ (f.shown, (std::vector<juce::Component*> { &f.a, &f.b }));
    EXPECT_EQ (f.b.getX(), 0);
}

TEST (SlideInOverlay, DismissCases)
{
    OverlayFixture f;

    // Nothing shown: nothing happens.
    f.overlay.dismiss();
    EXPECT_FALSE (f.overlay.isAnimating());
    EXPECT_FALSE (f.overlay.isVisible());

    // During the opening slide it reverses at once, from the current progress.
    f.overlay.show (&f.a);
    f.stepTo (1100);
    f.overlay.dismiss();
    EXPECT_FALSE (f.overlay.isOpening());
    EXPECT_FLOAT_EQ (f.overlay.getProgress(), 0.875f);
    f.stepTo (1180); // f = 0.5
    // The closing curve at 0.5 gives 1 - 0.125, scaled by the 0.875 that the close began from.
    EXPECT_FLOAT_EQ (f.overlay.getProgress(), 0.875f * (1.0f - 0.125f));
    f.stepTo (1260);
    EXPECT_EQ (f.closed, std::vector<juce::Component*> { &f.a });

    // A click on the dimmer closes; a null component shows nothing.
    f.overlay.show (nullptr);
    EXPECT_FALSE (f.overlay.isVisible());
    // show(b) starts at the clock's 1260, so 1460 is the end of its 200 ms opening.
    f.overlay.show (&f.b);
    f.stepTo (1460);
    // Calling mouseDown on the overlay itself, as a press on the dimmer would, starts the close.
    f.overlay.mouseDown (makeMouseEvent (f.overlay, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (f.overlay.isAnimating());
    EXPECT_FALSE (f.overlay.isOpening());

    // toggle closes only the fully shown current content.
    f.stepTo (1620);
    // At 1620 the close begun at 1460 has run its 160 ms, so b is gone and toggle shows it again;
    // at 1820 that opening is complete, so toggle closes it.
    f.overlay.toggle (&f.b);
    EXPECT_TRUE (f.overlay.isOpening());
    f.stepTo (1820);
    f.overlay.toggle (&f.b);
    EXPECT_FALSE (f.overlay.isOpening());
}

TEST (SlideInOverlay, EscapeWithoutModifiersCloses)
{
    OverlayFixture f;
    f.overlay.show (&f.a);
    f.stepTo (1200);

    // Escape with Shift, Ctrl or Alt, and any other key, is left unhandled and starts nothing.
    for (auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (f.overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, mods, 0), &f.a));
    EXPECT_FALSE (f.overlay.keyPressed (juce::KeyPress ('x'), &f.a));
    EXPECT_FALSE (f.overlay.isAnimating());

    EXPECT_TRUE (f.overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &f.a));
    EXPECT_TRUE (f.overlay.isAnimating());
    EXPECT_FALSE (f.overlay.isOpening());
}

TEST (SlideInOverlay, DeletedContents)
{
    // The owner deletes the content in onClosed, as the editor does with its panel.
    {
        OverlayFixture f;
        auto panel = std::make_unique<juce::Component>();
        // Deleting the panel also removes it from the overlay, so no child is left afterwards.
        f.overlay.onClosed = [&panel] (juce::Component* c) { if (c == panel.get()) panel.reset(); };
        f.overlay.show (panel.get());
        f.stepTo (1200);
        f.overlay.dismiss();
        f.stepTo (1400);
        EXPECT_EQ (panel, nullptr);
        EXPECT_EQ (f.overlay.getNumChildComponents(), 0);
    }

    // Content deleted while shown: closing still runs and reports null; a queued component
    // deleted meanwhile is not shown.
    {
        OverlayFixture f;
        auto shownPanel = std::make_unique<juce::Component>();
        auto queuedPanel = std::make_unique<juce::Component>();
        f.overlay.show (shownPanel.get());
        f.stepTo (1200);
        f.overlay.show (queuedPanel.get());
        // Both are deleted between steps: the close still ends on time and reports null, and the
        // queued component is not adopted.
        shownPanel.reset();
        queuedPanel.reset();
        f.stepTo (1400);
        EXPECT_EQ (f.closed, std::vector<juce::Component*> { nullptr });
        EXPECT_EQ (f.overlay.getContent(), nullptr);
        EXPECT_FALSE (f.overlay.isVisible());
        EXPECT_FALSE (f.overlay.isAnimating());
    }
}

TEST (SlideInOverlay, AnOwnerMayDeleteTheOverlayFromItsCallbacks)
{
    juce::Component editor, first, second;
    editor.setSize (400, 300);
    double nowMs = 0.0;
    auto overlay = std::make_unique<overlays::SlideInOverlay>();
    editor.addChildComponent (*overlay);
    overlay->setBounds (editor.getLocalBounds());
    overlay->setClock ([&nowMs] { return nowMs; });

    overlay->show (&first);
    nowMs = 200.0;
    overlay->timerCallback();
    overlay->show (&second); // queued behind the closing slide
    // onClosed destroys the overlay from inside timerCallback; the case passes only if the queued
    // second content is never adopted and both contents end up without a parent.
    overlay->onClosed = [&overlay] (juce::Component*) { overlay.reset(); };
    nowMs = 400.0;
    // 400 ms is past the 160 ms close that began at 200, so this step fires onClosed.
    overlay->timerCallback();
    EXPECT_EQ (overlay, nullptr);
    EXPECT_EQ (second.getParentComponent(), nullptr);
    EXPECT_EQ (first.getParentComponent(), nullptr);
}

TEST (SlideInOverlay, DestructionLeavesTheContentAlive)
{
    juce::Component editor, content;
    editor.setSize (400, 300);
    bool closedCalled = false;
    {
        overlays::SlideInOverlay overlay;
        editor.addChildComponent (overlay);
        overlay.setBounds (editor.getLocalBounds());
        overlay.onClosed = [&closedCalled] (juce::Component*) { closedCalled = true; };
        overlay.show (&content);
        EXPECT_EQ (content.getParentComponent(), &overlay);
    }
    // Destroying the overlay releases the content without deleting it and without calling
    // onClosed.
    EXPECT_EQ (content.getParentComponent(), nullptr);
    EXPECT_FALSE (closedCalled);
    content.setBounds (1, 2, 3, 4); // still a live component
    // The destroyed overlay has also left the editor.
    EXPECT_EQ (editor.getNumChildComponents(), 0);
}

TEST (SlideInOverlay, TheRealTimerRunsASlideToTheEnd)
{
    juce::Component editor, content;
    editor.setSize (400, 300);
    overlays::SlideInOverlay overlay;
    editor.addChildComponent (overlay);
    overlay.setBounds (editor.getLocalBounds());
    int shown = 0;
    overlay.onShown = [&shown] (juce::Component*) { ++shown; };

    overlay.show (&content);
    // No clock and no manual steps here: the overlay's own timer, run through pumpUntil, must
    // finish the slide and fire onShown.
    EXPECT_TRUE (pumpUntil ([&] { return shown == 1; }, 3000));
    EXPECT_EQ (overlay.getProgress(), 1.0f);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
}
