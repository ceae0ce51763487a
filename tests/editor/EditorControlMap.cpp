/*
 * Finds every clickable control in an open editor and reports pairs whose on-screen rectangles
 * overlap. interactiveControls walks the component tree from the editor's children, carrying the
 * clip rectangle the parents leave visible. collect keeps a component when it takes clicks itself
 * and isControl accepts its type. overlappingControls then compares each pair of the result.
 */
#include "editor/EditorControlMap.h"

#include "editor/EqCurveView.h"
#include "ui_kit/commands/EditCommandPairControl.h"
#include "ui_kit/controls/ABControl.h"
#include "ui_kit/controls/KnobControl.h"
#include "ui_kit/menu/MenuControl.h"
#include "ui_kit/presets/PresetSelector.h"
#include "ui_kit/status/OversamplingControl.h"

namespace harrowvane::testing
{
namespace controls = ui_velmar::controls;

namespace
{
// Only these types count as controls; a plain container that takes clicks is walked through but
// not listed.
bool isControl (juce::Component& c)
{
    return dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<controls::KnobControl*> (&c) != nullptr
        || dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<juce::TextEditor*> (&c) != nullptr
        || dynamic_cast<controls::EditCommandPairControl*> (&c) != nullptr
        || dynamic_cast<controls::ABControl*> (&c) != nullptr || dynamic_cast<controls::MenuControl*> (&c) != nullptr
        || dynamic_cast<controls::PresetSelector*> (&c) != nullptr
        || dynamic_cast<controls::OversamplingControl*> (&c) != nullptr
        || dynamic_cast<brackenmoor::BrackenmoorEditor::EqCurveView*> (&c) != nullptr
        || dynamic_cast<juce::ResizableCornerComponent*> (&c) != nullptr;
}

juce::String describe (juce::Component& c)
{
    // The name falls back to the button text, then to the parent's type name, so an unnamed
    // control can still be told apart in a failure message.
    auto name = c.getName();
    if (name.isEmpty())
        if (auto* button = dynamic_cast<juce::Button*> (&c))
            name = button->getButtonText();
    if (name.isEmpty() && c.getParentComponent() != nullptr)
        name = "in " + juce::String (typeid (*c.getParentComponent()).name());
    return juce::String (typeid (c).name()) + " '" + name + "'";
}

// clip: the part of the window the parent chain leaves visible (and clickable).
void collect (brackenmoor::BrackenmoorEditor& editor, juce::Component& c, juce::Rectangle<float> clip,
              std::vector<InteractiveControl>& out)
{
    if (! c.isVisible())
        return;

    // Bounds are converted into the editor's coordinates so every control is compared in one
    // space.
    const auto area = editor.getLocalArea (&c, c.getLocalBounds().toFloat());
    // The clip narrows at each level: a child counts only where every ancestor also shows it, and
    // the narrowed rectangle is what its children receive.
    const auto shown = area.getIntersection (clip);
    if (shown.isEmpty())
        return;

    bool self = false, children = false;
    c.getInterceptsMouseClicks (self, children);
    if (self && isControl (c))
        out.push_back ({ &c, area, describe (c) });
    // A component that takes clicks itself lets them reach its children too; one that does not
    // passes them on only when it says so.
    if (! self && ! children)
        return;

    for (auto* child : c.getChildren())
        collect (editor, *child, shown, out);
}
} // namespace

std::vector<InteractiveControl> interactiveControls (brackenmoor::BrackenmoorEditor& editor)
{
    std::vector<InteractiveControl> out;
    // Each top-level child starts with the editor's whole bounds as its clip.
    for (auto* child : editor.getChildren())
        collect (editor, *child, editor.getLocalBounds().toFloat(), out);
    return out;
}

std::vector<juce::String> overlappingControls (const std::vector<InteractiveControl>& controls)
{
    std::vector<juce::String> overlaps;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
        {
            const auto& a = controls[i];
            const auto& b = controls[j];
            // A control nested inside another is not counted as an overlap.
            if (a.component->isParentOf (b.component) || b.component->isParentOf (a.component))
                continue;
            const auto common = a.bounds.getIntersection (b.bounds);
            // The 0.01 px floor keeps rectangles that only share an edge from counting.
            if (common.getWidth() > 0.01f && common.getHeight() > 0.01f)
                overlaps.push_back (a.name + " " + a.bounds.toString() + " overlaps " + b.name + " " + b.bounds.toString());
        }
    return overlaps;
}
} // namespace harrowvane::testing
