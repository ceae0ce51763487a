#include "plugin/clap/ClapPluginInstance.h"

#include <cstring>

namespace harrowvane::brackenmoor::clap
{
bool ClapPluginInstance::guiCreate (const char* api, bool isFloating)
{
    if (processor == nullptr || api == nullptr || std::strcmp (api, ownWindowApi) != 0 || isFloating)
        return false;

#if defined(_WIN32)
    // The framework's windows and messages belong to the thread that made its message manager
    // in init; the host's message loop on that thread runs them.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return false;
#else
    if (eventLoop == nullptr)
        return false;

    // Without the host running the framework's loop the editor would never paint.
    eventLoop->start();

    if (! eventLoop->isDriven())
        return false;
#endif

    if (editorHost != nullptr)
        return true;

    editorHost = std::make_unique<ClapEditorHost> (*processor, host, hostGui);

    if (! editorHost->create())
    {
        editorHost.reset();
        return false;
    }

    return true;
}

void ClapPluginInstance::guiDestroy()
{
    editorHost.reset();
}
} // namespace harrowvane::brackenmoor::clap
