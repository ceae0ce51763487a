#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace harrowvane::testing
{
// Counts the repaint requests a component makes, without a window. While it is attached the
// component's own painting is swallowed (the framework paints through the counter), so render
// a component only after the counter has gone. Attaching makes the component visible, since
// hidden components drop their repaints.
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& component);
    ~RepaintCounter();

    int count() const noexcept { return *counter; }
    void reset() noexcept { *counter = 0; }

private:
    juce::Component::SafePointer<juce::Component> target;
    std::shared_ptr<int> counter;

    JUCE_DECLARE_NON_COPYABLE (RepaintCounter)
};
} // namespace harrowvane::testing
