// What the framework's VST3 client tells the plug-in of its Linux message loop (see
// Vst3Client.cmake, which adds the calls at build time).

#include "core/MessageLoopTurn.h"
#include "core/MessageThreadCheck.h"

namespace harrowvane::brackenmoor::vst3
{
// The client has just made the calling thread the message thread (a host's run loop attached).
void messageThreadMoved()
{
    MessageThreadCheck::confirmMessageThread();
}

// A turn of the loop that serves the framework's messages, on the message thread, from just before
// the framework dispatches what is due until it returns.
void beginMessageLoopTurn()
{
    MessageThreadCheck::confirmMessageThread();
    MessageLoopTurn::begin();
}

void endMessageLoopTurn()
{
    MessageLoopTurn::end();
}
} // namespace harrowvane::brackenmoor::vst3
