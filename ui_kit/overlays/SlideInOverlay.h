#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace harrowvane::ui_velmar::overlays
{
// Shows one content component at a time over the whole editor: it slides in from the right
// edge over a fading black dimmer, and out again on Escape, a click on the dimmer or dismiss.
// The overlay never owns the content; the owner may delete it once onClosed has reported it.
class SlideInOverlay : public juce::Component,
                       public juce::Timer,
                       public juce::KeyListener
{
public:
    // Milliseconds on any steady scale; replaceable so that a slide can be stepped by hand.
    using Clock = std::function<double()>;

    static constexpr double openingMs = 200.0;
    static constexpr double closingMs = 160.0;
    static constexpr float dimmerAlpha = 0.55f;

    SlideInOverlay();
    ~SlideInOverlay() override;

    std::function<void (juce::Component*)> onShown;
    std::function<void (juce::Component*)> onClosed;

    void show (juce::Component* component);
    void dismiss();
    void toggle (juce::Component* component);

    void setClock (Clock newClock);

    juce::Component* getContent() const noexcept { return content.getComponent(); }
    juce::Component* getQueued() const noexcept { return queued.getComponent(); }
    float getProgress() const noexcept { return progress; }
    bool isAnimating() const noexcept { return animating; }
    bool isOpening() const noexcept { return opening; }

    // One animation step; the timer calls it at 60 Hz while a slide runs.
    void timerCallback() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    void startSlide (bool open);
    void finishSlide();
    void layoutContent();
    double now() const;

    juce::Component::SafePointer<juce::Component> content;
    juce::Component::SafePointer<juce::Component> queued;
    float progress = 0.0f;
    bool animating = false;
    bool opening = false;
    double slideStartMs = 0.0;
    float slideStartProgress = 0.0f;
    Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlideInOverlay)
};
} // namespace harrowvane::ui_velmar::overlays
