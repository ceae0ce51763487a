/*
 * Supplies the undo/redo pair's rules, geometry and arrow icons to EditCommandPairControl, which
 * holds the callbacks, hover, clicks and painting of the button bodies. All sizes come from the
 * edit-command style tokens.
 */
#include "ui_kit/commands/UndoRedoControl.h"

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

// Draws a curved arrow inside r, inset 9 px on each side and 8 px top and bottom. For 40 x 32
// bounds at the origin, m is 9, top 8, l 22 and mid 16; the undo curve starts at (29, 20), rises
// toward the top and ends at the arrowhead, whose tip sits at (13, 17).
void drawArrow (juce::Graphics& g, juce::Rectangle<int> r, ArrowDirection direction, juce::Colour colour)
{
    const auto& tokens = style::editCommandTokens();
    const auto m = (float) (r.getX() + 9);
    const auto top = (float) (r.getY() + 8);
    const auto l = (float) juce::jmax (r.getWidth() - 18, 0);
    const auto mid = top + (float) juce::jmax (r.getHeight() - 16, 0) * 0.5f;
    const auto head = tokens.arrowheadLength;
    const auto spread = tokens.arrowheadSpread;

    juce::Path path;
    if (direction == ArrowDirection::undo)
    {
        path.startNewSubPath (m + l - 2.0f, mid + 4.0f);
        path.cubicTo (m + l - 2.0f, top + 1.0f, m + l * 0.5f - 1.0f, top, m + 4.0f + head, mid);
        path.startNewSubPath (m + 4.0f, mid + 1.0f);
        path.lineTo (m + 4.0f + head, mid + 1.0f - spread);
        path.startNewSubPath (m + 4.0f, mid + 1.0f);
        path.lineTo (m + 4.0f + head, mid + 1.0f + spread);
    }
    else
    {
        // Redo mirrors undo about the inner box's centre, with the head at the right end and its
        // tip at (m + l - 4, mid + 1).
        path.startNewSubPath (m + 2.0f, mid + 4.0f);
        path.cubicTo (m + 2.0f, top + 1.0f, m + l * 0.5f + 1.0f, top, m + l - 4.0f - head, mid);
        path.startNewSubPath (m + l - 4.0f, mid + 1.0f);
        path.lineTo (m + l - 4.0f - head, mid + 1.0f - spread);
        path.startNewSubPath (m + l - 4.0f, mid + 1.0f);
        path.lineTo (m + l - 4.0f - head, mid + 1.0f + spread);
    }

    g.setColour (colour);
    // Rounded caps and curved joins let the two head strokes meet smoothly at the tip.
    g.strokePath (path, juce::PathStrokeType (tokens.iconStrokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

// The rules are built in an immediately invoked lambda because the base takes them in its
// constructor and keeps them const.
UndoRedoControl::UndoRedoControl()
    : EditCommandPairControl ([] {
          Rules pairRules;
          // Nothing to undo is the safe reading of a missing question.
          pairRules.doCallbackEnables = false;
          // Any mouse button acts here, unlike the copy/paste pair.
          pairRules.leftButtonOnly = false;
          return pairRules;
      }())
{
    const auto& tokens = style::editCommandTokens();
    setSize (tokens.controlWidth, tokens.controlHeight);
    // Sets the token size and reads the enabled state from the still empty callbacks.
    refreshState();
}

UndoRedoControl::~UndoRedoControl() = default;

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
    // Redo sits one button width plus the token gap to the right of undo, both at the top edge.
    return { tokens.buttonWidth + tokens.buttonGap, 0, tokens.buttonWidth, tokens.buttonHeight };
}

void UndoRedoControl::drawIconA (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const
{
    drawArrow (g, bounds, ArrowDirection::undo, colour);
}

void UndoRedoControl::drawIconB (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour colour) const
{
    drawArrow (g, bounds, ArrowDirection::redo, colour);
}
} // namespace harrowvane::ui_velmar::controls
