#include "core/StateRepair.h"

#include "core/ParameterTable.h"

#include <cmath>
#include <unordered_set>
#include <vector>

namespace harrowvane::brackenmoor
{
namespace
{
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

int parameterIndexOf (const juce::var& id)
{
    return findParameterIndex (id.toString().toRawUTF8());
}

bool holdsNonFiniteNumber (const juce::var& value)
{
    if (value.isDouble())
        return ! std::isfinite (static_cast<double> (value));

    // The framework reads text as a number when it applies the tree, so "nan" or "inf" would
    // reach the parameter just as a non-finite double would.
    if (value.isString())
        return ! std::isfinite (value.toString().getDoubleValue());

    return false;
}

// Visits the node, then (after the visit may have removed some) its children, depth first.
template <typename Visit>
void forEachNode (juce::ValueTree& root, Visit&& visit)
{
    std::vector<juce::ValueTree> pending { root };

    while (! pending.empty())
    {
        auto node = pending.back();
        pending.pop_back();

        visit (node);

        for (int i = node.getNumChildren(); --i >= 0;)
            pending.push_back (node.getChild (i));
    }
}
} // namespace

void repairNonFiniteValues (juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    forEachNode (tree, [] (juce::ValueTree& node) {
        if (! node.hasProperty (idProperty) || ! node.hasProperty (valueProperty))
            return;

        const auto index = parameterIndexOf (node.getProperty (idProperty));
        if (index < 0)
            return;

        if (holdsNonFiniteNumber (node.getProperty (valueProperty)))
            node.setProperty (valueProperty, static_cast<double> (parameterTable()[(size_t) index].defaultValue), nullptr);
    });
}

void removeDuplicateParameters (juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    forEachNode (tree, [] (juce::ValueTree& node) {
        // Marks in one forward pass which children repeat an id seen before, then removes those
        // from the back so that the indices still to be removed stay valid.
        std::unordered_set<juce::String> seenIds;
        std::vector<int> repeated;

        for (int i = 0; i < node.getNumChildren(); ++i)
        {
            const auto child = node.getChild (i);
            if (! child.hasProperty (idProperty))
                continue;

            const auto& id = child.getProperty (idProperty);
            const auto text = id.toString();

            if (! seenIds.insert (text).second && parameterIndexOf (id) >= 0)
                repeated.push_back (i);
        }

        for (auto it = repeated.rbegin(); it != repeated.rend(); ++it)
            node.removeChild (*it, nullptr);
    });
}
} // namespace harrowvane::brackenmoor
