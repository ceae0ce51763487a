#include "plugin/clap/ClapPluginInstance.h"

#include <cstring>

namespace harrowvane::brackenmoor::clap
{
bool ClapPluginInstance::guiCreate (const char* api, bool isFloating)
{
    if (processor == nullptr || api == nullptr || std::strcmp (api, CLAP_WINDOW_API_X11) != 0 || isFloating)
        return false;

    if (eventLoop == nullptr)
        return false;

    // Without the host running the framework's loop the editor would never paint.
    eventLoop->start();

    if (! eventLoop->isDriven())
        return false;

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
