/*
 * Builds JUCE mouse events and replays press, drag, release, click and wheel sequences straight
 * into one component's handlers. makeMouseEvent fills an event from the desktop's main mouse
 * source with default pressure and tilt, and stamps it with the current time. SyntheticMouse
 * remembers the last press's position, time and click count, and whether the pointer has moved
 * since that press. This lets later drag and up events carry the same press data, so down must
 * come before drag or up. Press-side events add the left button to the caller's modifiers.
 */
#include "support/MouseEvents.h"

namespace harrowvane::testing
{
juce::MouseEvent makeMouseEvent (juce::Component& component,
                                 juce::Point<float> position,
                                 juce::ModifierKeys modifiers,
                                 int numberOfClicks,
                                 juce::Point<float> downPosition,
                                 juce::Time downTime,
                                 bool wasDragged)
{
    // The component is both the event component and the originator, so positions are used in its
    // own coordinates unchanged.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             position,
                             modifiers,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             juce::Time::getCurrentTime(),
                             downPosition,
                             downTime,
                             numberOfClicks,
                             wasDragged);
}

SyntheticMouse::SyntheticMouse (juce::Component& target) : component (target) {}

juce::ModifierKeys SyntheticMouse::pressed (juce::ModifierKeys modifiers) const
{
    // withFlags adds the left button to whatever the caller passed, so shift becomes shift plus
    // left.
    return modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
}

void SyntheticMouse::move (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // Move, enter and exit carry zero clicks and use the event position as their own down
    // position.
    component.mouseMove (makeMouseEvent (component, position, modifiers, 0, position, juce::Time::getCurrentTime()));
}

void SyntheticMouse::enter (juce::Point<float> position)
{
    component.mouseEnter (makeMouseEvent (component, position, {}, 0, position, juce::Time::getCurrentTime()));
}

void SyntheticMouse::exit (juce::Point<float> position)
{
    component.mouseExit (makeMouseEvent (component, position, {}, 0, position, juce::Time::getCurrentTime()));
}

void SyntheticMouse::down (juce::Point<float> position, juce::ModifierKeys modifiers, int numberOfClicks)
{
    // Starts a new press: every later drag and up reports this position, time and click count, and
    // the drag flag is reset.
    downPosition = position;
    downTime = juce::Time::getCurrentTime();
    clicks = numberOfClicks;
    dragged = false;
    component.mouseDown (makeMouseEvent (component, position, pressed (modifiers), clicks, downPosition, downTime));
}

void SyntheticMouse::drag (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // Once set, the flag stays true for the rest of the press, even if the pointer returns to the
    // down point; a drag exactly at the down point leaves it false.
    dragged = dragged || position != downPosition;
    component.mouseDrag (makeMouseEvent (component, position, pressed (modifiers), clicks, downPosition, downTime, dragged));
}

void SyntheticMouse::up (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    dragged = dragged || position != downPosition;
    // The framework still reports the released button in the up event's modifiers.
    component.mouseUp (makeMouseEvent (component, position, pressed (modifiers), clicks, downPosition, downTime, dragged));
}

void SyntheticMouse::click (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // Uses the default click count of 1.
    down (position, modifiers);
    up (position, modifiers);
}

void SyntheticMouse::doubleClick (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    down (position, modifiers, 1);
    up (position, modifiers);
    // The second press carries click count 2, and the double-click event reuses that press's
    // position and time.
    down (position, modifiers, 2);
    component.mouseDoubleClick (makeMouseEvent (component, position, pressed (modifiers), 2, downPosition, downTime));
    up (position, modifiers);
}

void SyntheticMouse::dragGesture (juce::Point<float> from, juce::Point<float> to, int steps, juce::ModifierKeys modifiers)
{
    down (from, modifiers);
    // A zero or negative step count becomes a single step straight to the end point.
    steps = juce::jmax (1, steps);
    for (int i = 1; i <= steps; ++i)
        drag (from + (to - from) * ((float) i / (float) steps), modifiers);
    // The release is at the last drag point, so the drag flag set by the steps carries into the up
    // event.
    up (to, modifiers);
}

void SyntheticMouse::wheel (juce::Point<float> position, float deltaY, juce::ModifierKeys modifiers)
{
    // Only vertical, non-smooth, non-inertial scrolling, with deltaY passed on as given.
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    // Wheel events carry the caller's modifiers unchanged, without the left button.
    component.mouseWheelMove (makeMouseEvent (component, position, modifiers, 0, position, juce::Time::getCurrentTime()),
                              details);
}
} // namespace harrowvane::testing
