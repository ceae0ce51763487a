#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harrowvane::testing
{
// Builds a mouse event for a component as the framework would deliver it. Positions are in
// the component's own coordinates. downPosition and downTime describe the press that the
// event belongs to (for a down event, the event itself).
juce::MouseEvent makeMouseEvent (juce::Component& component,
                                 juce::Point<float> position,
                                 juce::ModifierKeys modifiers = {},
                                 int numberOfClicks = 1,
                                 juce::Point<float> downPosition = {},
                                 juce::Time downTime = {},
                                 bool wasDragged = false);

// Drives one component through press, drag and release sequences with matching down
// positions, click counts and drag flags, calling its mouse handlers directly (no peer needed).
// Modifiers passed to a step are added to the left button, e.g. juce::ModifierKeys::shiftModifier.
class SyntheticMouse
{
public:
    explicit SyntheticMouse (juce::Component& target);

    void move (juce::Point<float> position, juce::ModifierKeys modifiers = {});
    void enter (juce::Point<float> position);
    void exit (juce::Point<float> position);

    void down (juce::Point<float> position, juce::ModifierKeys modifiers = {}, int numberOfClicks = 1);
    void drag (juce::Point<float> position, juce::ModifierKeys modifiers = {});
    void up (juce::Point<float> position, juce::ModifierKeys modifiers = {});

    // down, up at one point.
    void click (juce::Point<float> position, juce::ModifierKeys modifiers = {});

    // The framework's order for a double click: down, up, down, double click, up.
    void doubleClick (juce::Point<float> position, juce::ModifierKeys modifiers = {});

    // down at from, drags in the given number of even steps to to, then up at to.
    void dragGesture (juce::Point<float> from, juce::Point<float> to, int steps = 4,
                      juce::ModifierKeys modifiers = {});

    void wheel (juce::Point<float> position, float deltaY, juce::ModifierKeys modifiers = {});

private:
    juce::ModifierKeys pressed (juce::ModifierKeys modifiers) const;

    juce::Component& component;
    juce::Point<float> downPosition;
    juce::Time downTime;
    int clicks = 1;
    bool dragged = false;
};
} // namespace harrowvane::testing
