#include "core/ParameterTreeApply.h"

#include "core/StateRepair.h"

#include <unordered_set>

namespace harrowvane::brackenmoor
{
namespace
{
const juce::Identifier idProperty ("id");

bool isUsableParameterTree (const juce::ValueTree& tree, const juce::ValueTree& defaultState)
{
    if (! tree.isValid() || ! tree.getType().toString().equalsIgnoreCase (defaultState.getType().toString()))
        return false;

    for (const auto& child : tree)
        if (child.hasProperty (idProperty))
            return true;

    return false;
}

juce::ValueTree repairedCopy (const juce::ValueTree& parameterTree, const juce::ValueTree& defaultState)
{
    juce::ValueTree copy (defaultState.getType());
    copy.copyPropertiesAndChildrenFrom (parameterTree, nullptr);

    repairNonFiniteValues (copy);
    removeDuplicateParameters (copy);

    // A parameter the tree does not name gets its default entry. The framework's replaceState
    // (JUCE 7.0.5) would reset it to its default too, through an entry without a value; the
    // values-only path (setValuesWithin) sets only what the tree names, and would leave it at
    // whatever value it had.
    std::unordered_set<juce::String> namedIds;
    for (const auto& child : copy)
        if (child.hasProperty (idProperty))
            namedIds.insert (child.getProperty (idProperty).toString());

    for (const auto& defaultChild : defaultState)
        if (defaultChild.hasProperty (idProperty) && namedIds.count (defaultChild.getProperty (idProperty).toString()) == 0)
            copy.appendChild (defaultChild.createCopy(), nullptr);

    return copy;
}

void replaceWithin (ParameterApplyGate& gate, juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    const ParameterApplyGate::ScopedApply apply (gate);
    state.replaceState (tree);
}

// What the framework does for each entry of a replaced tree, without the tree: a parameter the
// entry names takes the entry's value, or its default when the entry has none.
void setValuesWithin (ParameterApplyGate& gate, juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    static const juce::Identifier valueProperty ("value");
    const ParameterApplyGate::ScopedApply apply (gate);

    for (const auto& entry : tree)
    {
        auto* parameter = state.getParameter (entry.getProperty (idProperty).toString());
        if (parameter == nullptr)
            continue;

        const auto stored = entry.getProperty (valueProperty, parameter->convertFrom0to1 (parameter->getDefaultValue()));
        const auto value = (float) stored;
        if (value != parameter->convertFrom0to1 (parameter->getValue()))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

template <typename Apply>
bool applyRepairedOrDefault (const juce::ValueTree& defaultState, const juce::ValueTree& parameterTree, Apply&& apply)
{
    try
    {
        if (! isUsableParameterTree (parameterTree, defaultState))
        {
            apply (defaultState.createCopy());
            return false;
        }

        // Built in full before the gate closes, so the audio thread keeps the old state for as
        // short a time as the replacement itself takes.
        apply (repairedCopy (parameterTree, defaultState));
        return true;
    }
    catch (...)
    {
    }

    try
    {
        apply (defaultState.createCopy());
    }
    catch (...)
    {
    }

    return false;
}
} // namespace

bool applyParameterTree (juce::AudioProcessorValueTreeState& state,
                         const juce::ValueTree& defaultState,
                         const juce::ValueTree& parameterTree,
                         ParameterApplyGate& gate)
{
    return applyRepairedOrDefault (defaultState, parameterTree, [&] (const juce::ValueTree& tree) { replaceWithin (gate, state, tree); });
}

bool applyParameterValues (juce::AudioProcessorValueTreeState& state,
                           const juce::ValueTree& defaultState,
                           const juce::ValueTree& parameterTree,
                           ParameterApplyGate& gate)
{
    return applyRepairedOrDefault (defaultState, parameterTree, [&] (const juce::ValueTree& tree) { setValuesWithin (gate, state, tree); });
}
} // namespace harrowvane::brackenmoor
