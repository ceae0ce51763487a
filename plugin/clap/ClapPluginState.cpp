#include "plugin/clap/ClapPluginInstance.h"

#include "core/BoundedTreeReader.h"
#include "plugin/clap/ClapStateStreams.h"
#include "plugin/common/ClientStateTrailer.h"

#include <limits>
#include <vector>

namespace harrowvane::brackenmoor::clap
{
bool ClapPluginInstance::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock block;
    processor->getStateInformation (block);
    return ClapStateStreams::writeAll (stream, block.getData(), block.getSize());
}

bool ClapPluginInstance::isOwnStateType (const juce::Identifier& type) const
{
    // Whatever the processor writes itself is what it reads. Own state that does not read back
    // names no type, and then no tree counts as this plug-in's.
    juce::MemoryBlock own;
    processor->getStateInformation (own);
    const auto ownTree = readBoundedValueTree (own.getData(), own.getSize());
    return ownTree.isValid() && ownTree.hasType (type);
}

bool ClapPluginInstance::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock block;

    if (! ClapStateStreams::readAll (stream, block) || block.isEmpty())
        return false;

    const auto size = ClientStateTrailer::processorBlockSize (block.getData(), block.getSize());

    if (! size.has_value() || *size == 0 || *size > (std::size_t) std::numeric_limits<int>::max())
        return false;

    // The processor keeps its state as a streamed value tree and silently ignores anything else,
    // a readable tree of another type included; the host must hear that such bytes did not load.
    const auto tree = readBoundedValueTree (block.getData(), *size);

    if (! tree.isValid() || ! isOwnStateType (tree.getType()))
        return false;

    // A host that compares its own copies of the values after a load takes a rescan as a change
    // of the project: it is asked for only when a value the host can read did change.
    std::vector<float> before;
    before.reserve ((std::size_t) parameters.size());
    for (auto* parameter : parameters)
        before.push_back (parameter->getValue());

    restoringState = true;
    processor->setStateInformation (block.getData(), (int) *size);
    restoringState = false;

    bool changed = false;
    for (int i = 0; i < parameters.size() && ! changed; ++i)
        changed = parameters[i]->getValue() != before[(std::size_t) i];

    if (changed && hostParams != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_VALUES);

    return true;
}
} // namespace harrowvane::brackenmoor::clap
