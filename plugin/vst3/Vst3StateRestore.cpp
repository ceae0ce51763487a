// The bracket the framework's VST3 client puts around a host's state restore (see
// Vst3Client.cmake, which adds the call at build time).

#include "core/BrackenmoorProcessor.h"

namespace harrowvane::brackenmoor::vst3
{
// The client raises a flag of its own for the restore's length, and reads it whenever a
// parameter changes. Holding the gate for all of it keeps the editor's link copies, which wait
// for the gate on the message thread, clear of the flag's writes as well as of the new values.
void* beginStateRestore (juce::AudioProcessor* processor)
{
    auto* own = dynamic_cast<BrackenmoorProcessor*> (processor);
    if (own == nullptr)
        return nullptr;

    auto& gate = own->getCore().getApplyGate();
    gate.beginApply();
    return &gate;
}

void endStateRestore (void* gate)
{
    if (gate != nullptr)
        static_cast<ParameterApplyGate*> (gate)->endApply();
}
} // namespace harrowvane::brackenmoor::vst3
