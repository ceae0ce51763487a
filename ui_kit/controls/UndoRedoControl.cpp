/*
 * Builds a two-button strip whose state and actions come entirely from an EditCommandCallbacks
 * set: the left button uses canA, doA and textA, and the right one canB, doB and textB.
 * refreshState caches the two can answers in enabledA and enabledB and repaints. Hover tracking
 * and painting read those caches, while a mouse-up asks again before running a command. Setting or
 * clearing the callbacks refreshes both caches.
 */
#include "ui_kit/controls/UndoRedoControl.h"

#include "ui_kit/controls/EditCommandButton.h"
#include "ui_kit/style/Theme.h"

namespace harrowvane::ui_velmar::controls
{
namespace
{
    enum class ArrowDirection
    {
        undo,
        redo
    };

    void drawArrow (juce::Graphics& g, juce::Rectangle<int> r, ArrowDirection direction, juce::Colour colour)
    {
        const auto& tokens = style::editCommandTokens();
        // The arrow sits inside a 9 pixel side inset and an 8 pixel top and bottom inset. For a 36
        // by 28 box at the origin, m is 9, l is 18, top is 8 and mid is 14.
        const auto m = (float) (r.getX() + 9);
        const auto top = (float) (r.getY() + 8);
        const auto l = (float) juce::jmax (r.getWidth() - 18, 0);
        const auto mid = top + (float) juce::jmax (r.getHeight() - 16, 0) * 0.5f;
        const auto head = tokens.arrowheadLength;
        const auto spread = tokens.arrowheadSpread;

        juce::Path path;
        if (direction == ArrowDirection::undo)
        {
            // For undo, the curve starts low on the right, at (25, 18) in that example, bows up
            // towards the top and ends one arrowhead length right of the tip at (13, 15). From
            // that tip, two short strokes fan back by head and up or down by spread.
            path.startNewSubPath (m + l - 2.0f, mid + 4.0f);
            path.cubicTo (m + l - 2.0f, top + 1.0f, m + l * 0.5f - 1.0f, top, m + 4.0f + head, mid);
            path.startNewSubPath (m + 4.0f, mid + 1.0f);
            path.lineTo (m + 4.0f + head, mid + 1.0f - spread);
            path.startNewSubPath (m + 4.0f, mid + 1.0f);
            path.lineTo (m + 4.0f + head, mid + 1.0f + spread);
        }
        else
        {
            // Redo mirrors this: the curve starts low on the left, and the tip sits on the right
            // at m + l - 4.
            path.startNewSubPath (m + 2.0f, mid + 4.0f);
            path.cubicTo (m + 2.0f, top + 1.0f, m + l * 0.5f + 1.0f, top, m + l - 4.0f - head, mid);
            path.startNewSubPath (m + l - 4.0f, mid + 1.0f);
            path.lineTo (m + l - 4.0f - head, mid + 1.0f - spread);
            path.startNewSubPath (m + l - 4.0f, mid + 1.0f);
            path.lineTo (m + l - 4.0f - head, mid + 1.0f + spread);
        }

        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (tokens.iconStrokeWidth, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
} // namespace

UndoRedoControl::UndoRedoControl()
{
    const auto& tokens = style::editCommandTokens();
    setSize (tokens.controlWidth, tokens.controlHeight);
    // There are no callbacks yet, so both buttons start disabled.
    refreshState();
}

UndoRedoControl::~UndoRedoControl() = default;

void UndoRedoControl::setCallbacks (EditCommandCallbacks newCallbacks)
{
    callbacks = std::move (newCallbacks);
    refreshState();
}

void UndoRedoControl::clearCallbacks()
{
    callbacks = {};
    refreshState();
}

void UndoRedoControl::refreshState()
{
    // Nothing to undo is the safe reading of a missing question.
    enabledA = callbacks.canA && callbacks.canA();
    enabledB = callbacks.canB && callbacks.canB();
    repaint();
}

juce::Rectangle<int> UndoRedoControl::getPreferredBounds() const
{
    const auto& tokens = style::editCommandTokens();
    return { 0, 0, tokens.controlWidth, tokens.controlHeight };
}

juce::Rectangle<int> UndoRedoControl::getUndoButtonBounds() const
{
    const auto& tokens = style::editCommandTokens();
    return { 0, 0, tokens.buttonWidth, tokens.buttonHeight };
}

juce::Rectangle<int> UndoRedoControl::getRedoButtonBounds() const
{
    const auto& tokens = style::editCommandTokens();
    return { tokens.buttonWidth + tokens.buttonGap, 0, tokens.buttonWidth, tokens.buttonHeight };
}

// Returns an empty string when no text callback is set.
juce::String UndoRedoControl::getTextA() const { return callbacks.textA ? callbacks.textA() : juce::String(); }
juce::String UndoRedoControl::getTextB() const { return callbacks.textB ? callbacks.textB() : juce::String(); }

int UndoRedoControl::buttonAt (juce::Point<int> position) const
{
    // Index 1 means the undo bounds and 2 the redo bounds; anything else, including the buttonGap
    // pixels between them, gives 0.
    if (getUndoButtonBounds().contains (position))
        return 1;
    if (getRedoButtonBounds().contains (position))
        return 2;
    return 0;
}

void UndoRedoControl::mouseMove (const juce::MouseEvent& e)
{
    const auto index = buttonAt (e.getPosition());
    // Repaints only when the hovered button changes, not on every move.
    if (index != hoverIndex)
    {
        hoverIndex = index;
        repaint();
    }
}

void UndoRedoControl::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex != 0)
    {
        hoverIndex = 0;
        repaint();
    }
}

void UndoRedoControl::mouseUp (const juce::MouseEvent& e)
{
    // Any mouse button acts here, unlike the copy/paste pair.
    const auto index = buttonAt (e.getPosition());
    if (index == 0)
        return;

    const juce::Component::SafePointer<UndoRedoControl> safeThis (this);
    // Asks the callbacks again, so a button whose command became unavailable since the last
    // refresh does not run.
    refreshState();

    const auto& command = index == 1 ? callbacks.doA : callbacks.doB;
    const auto enabled = index == 1 ? enabledA : enabledB;
    if (enabled && command)
    {
        auto run = command;   // the command may replace our callbacks while it runs
        run();
    }

    // The command may delete this control; the safe pointer is then null and nothing more is
    // touched.
    if (safeThis != nullptr)
        refreshState();
}

void UndoRedoControl::paint (juce::Graphics& g)
{
    const auto undoBounds = getUndoButtonBounds();
    const auto redoBounds = getRedoButtonBounds();

    // A disabled button never shows hover, and the colour paintEditCommandButton returns for that
    // state also strokes the arrow.
    const auto undoHot = hoverIndex == 1 && enabledA;
    drawArrow (g, undoBounds, ArrowDirection::undo, paintEditCommandButton (g, undoBounds, enabledA, undoHot));

    const auto redoHot = hoverIndex == 2 && enabledB;
    drawArrow (g, redoBounds, ArrowDirection::redo, paintEditCommandButton (g, redoBounds, enabledB, redoHot));
}
} // namespace harrowvane::ui_velmar::controls
