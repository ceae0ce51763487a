// The framework's VST3 hosting, for the host tests. The plug-in's shared framework build leaves
// hosting out (the modules host nothing); the host tests link that build and add here the one
// piece of the framework it lacks, rather than building every framework module a second time.

// The framework's platform internals that its hosting code uses, as its own module source
// exposes them to that code.
#define JUCE_CORE_INCLUDE_NATIVE_HEADERS 1
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#if JUCE_LINUX || JUCE_BSD
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/utsname.h>
#endif

namespace juce
{
// A helper the hosting code expects from its module source, not from a header: runs the
// callback on the message thread and returns once it has run.
template <typename Callback>
void callOnMessageThread (Callback&& callback)
{
    if (MessageManager::getInstance()->existsAndIsLockedByCurrentThread())
    {
        callback();
        return;
    }

    WaitableEvent done;
    MessageManager::callAsync ([&callback, &done] {
        callback();
        done.signal();
    });
    done.wait();
}
} // namespace juce

#include <juce_audio_processors/utilities/juce_FlagCache.h>

#include <juce_audio_processors/format_types/juce_VST3PluginFormat.cpp>

namespace brackenmoor_test
{
void unloadVst3Modules()
{
    juce::DLLHandleCache::deleteInstance();
}
} // namespace brackenmoor_test
