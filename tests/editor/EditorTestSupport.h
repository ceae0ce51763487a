#pragma once

#include "core/BrackenmoorProcessor.h"
#include "editor/BrackenmoorEditor.h"
#include "editor/SettingsClipboard.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace harrowvane::testing
{
using harrowvane::brackenmoor::BrackenmoorEditor;
using harrowvane::brackenmoor::BrackenmoorProcessor;

/** Clipboard text kept in memory, so the copy and paste flows run without a display. */
class TextClipboard final : public brackenmoor::SettingsClipboard
{
public:
    void copyText (const juce::String& newText) override { text = newText; }
    juce::String getText() override { return text; }

    juce::String text;
};

inline std::unique_ptr<BrackenmoorEditor> openEditor (BrackenmoorProcessor& processor)
{
    return std::unique_ptr<BrackenmoorEditor> (dynamic_cast<BrackenmoorEditor*> (processor.createEditorIfNeeded()));
}

inline juce::RangedAudioParameter& parameter (BrackenmoorProcessor& processor, const char* id)
{
    auto* p = processor.getValueTreeState().getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}

/** One control drag as the framework reports it: a gesture around the normalised values in
    order; no values is a click that does not move. */
inline void drag (BrackenmoorProcessor& processor, const char* id, std::initializer_list<float> values)
{
    auto& p = parameter (processor, id);
    p.beginChangeGesture();
    for (auto value : values)
        p.setValueNotifyingHost (value);
    p.endChangeGesture();
}

/** Every parameter's normalised value by id. */
inline std::map<juce::String, float> normalisedValues (BrackenmoorProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->paramID] = ranged->getValue();
    return values;
}
} // namespace harrowvane::testing
