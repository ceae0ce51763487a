#include "plugin/clap/ClapPluginInstance.h"

#include "core/BoundedTreeReader.h"
#include "plugin/clap/ClapStateStreams.h"

#include <limits>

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

bool ClapPluginInstance::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock block;

    if (! ClapStateStreams::readAll (stream, block) || block.isEmpty())
        return false;

    const auto size = ClapStateStreams::processorBlockSize (block.getData(), block.getSize());

    if (! size.has_value() || *size == 0 || *size > (std::size_t) std::numeric_limits<int>::max())
        return false;

    // The processor keeps its state as a streamed value tree and silently ignores anything else;
    // the host must hear that such bytes did not load.
    if (! harrowvane::brackenmoor::isBoundedTreeStream (block.getData(), *size))
        return false;

    restoringState = true;
    processor->setStateInformation (block.getData(), (int) *size);
    restoringState = false;

    if (hostParams != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_VALUES);

    return true;
}
} // namespace harrowvane::brackenmoor::clap
