#pragma once

#include "ui_kit/style/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace harrowvane::ui_velmar::controls
{
// The kit's rotary control. It keeps its own normalised value and knows nothing of
// parameters: owners bind it through the four callbacks (begin gesture, set value, end
// gesture, reset on double click).
class KnobControl : public juce::Component
{
public:
    std::function<void()> onDragStart;
    std::function<void (float)> onValueChange;
    std::function<void()> onDragEnd;
    std::function<void()> onDoubleClick;

    KnobControl();
    ~KnobControl() override;

    // Sanitised to 0..1 (non-finite counts as 0); not snapped and nobody is told.
    void setValue (float newValue);
    float getValue() const noexcept { return value; }

    // 0 or 1 means continuous. A change re-snaps the current value silently.
    void setNumSteps (int steps);
    // 0 or less means the theme's default diameter; the side layout ignores it.
    void setDiameter (int newDiameter);

    void setLabel (const juce::String& text);
    void setLabelVisible (bool shouldShow);
    void setValueVisible (bool shouldShow);
    // 1 stacks label, knob and value text; any other value puts the value text beside the knob.
    void setLayoutMode (int mode);
    void setAccentRole (style::AccentColorRole role);
    style::AccentColorRole getAccentRole() const noexcept { return accentRole; }

    void setValueText (const juce::String& text);
    void clearValueText();
    juce::String getValueText() const;

    // Ignored unless the height is finite and above 0.
    void setLabelStyle (float fontHeight, juce::Colour colour);
    void setValueStyle (float fontHeight, juce::Colour colour);

    // Negative arguments are ignored; reset returns to the theme's value.
    void setLabelHeight (int height);
    void setLabelGap (int gap);
    void setValueGap (int gap);
    void resetLabelHeight();
    void resetLabelGap();
    void resetValueGap();
    int getLabelHeight() const;
    int getLabelGap() const;
    int getValueGap() const;

    juce::Rectangle<int> getLabelBounds() const;
    juce::Rectangle<int> getKnobBounds() const;
    juce::Rectangle<int> getValueBounds() const;
    static juce::Rectangle<int> getDefaultBounds();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    struct TextStyle
    {
        float fontHeight;
        juce::Colour colour;
    };

    struct Layout
    {
        juce::Rectangle<int> label, knob, valueText;
    };

    Layout computeLayout() const;
    bool isSideLayout() const noexcept { return layoutMode != 1; }
    float snapToSteps (float v) const;
    void paintKnob (juce::Graphics& g, juce::Rectangle<int> area) const;

    float value = 0.5f;
    juce::String label { "KNOB" };
    bool showLabel = true;
    bool showValue = true;
    int layoutMode = 1;
    std::optional<juce::String> valueText;
    style::AccentColorRole accentRole = 16;
    TextStyle labelStyle;
    TextStyle valueStyle;
    std::optional<int> labelHeight;
    std::optional<int> labelGap;
    std::optional<int> valueGap;
    bool dragging = false;
    float dragStartY = 0.0f;
    float dragStartValue = 0.5f;
    int numSteps = 0;
    int diameter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobControl)
};
} // namespace harrowvane::ui_velmar::controls
