# The framework's VST3 client, compiled from Debian's source with seven edits made at build time:
# - before the client parses a host's state, the stream is refused when the trailer the client
#   appends to its state ("JUCEPrivateData" and a size) records a size that cannot fit in the
#   data. The client trusts that size, and a forged one makes it read far outside the buffer.
# - the trailer's tree is read through the plug-in's bounded reader, as the plug-in's own state
#   is; a trailer that fails it is ignored. The client's own reader follows any nesting on the
#   stack and any count into memory and time.
# - a block longer than the client was prepared for reaches it in pieces of the prepared size:
#   the client copies the whole block into scratch buffers of that size.
# - its buffer mapping no longer copies a vector per block on the audio thread.
# - a host's state restore runs whole inside the processor's replacement gate, the client's own
#   flag that marks it included: a parameter write the editor makes meanwhile on another thread
#   (a link copy) waits for its end rather than racing it.
# - on Linux its message thread, which serves the framework's messages while no host run loop
#   does (the editor closed), sleeps until there is work instead of waking every millisecond to
#   look for it: a few per cent of a core for a plug-in doing nothing.
# - on Linux every turn of the loop that serves the framework's messages (a descriptor callback of
#   the host's run loop, a round of the client's own message thread) is announced to the
#   plug-in where it starts and where it ends, and the plug-in runs at most one sweep of its
#   controls and one relayout a turn, however long the turn lasts; the thread the client makes
#   the message thread there is known to the plug-in from that moment on.
# No copy of the client is kept in this repository: the edited source is generated in the build
# folder. Included from plugin/CMakeLists.txt after juce_add_plugin.

include("${PROJECT_SOURCE_DIR}/cmake/FrameworkSourceEdits.cmake")

brackenmoor_framework_source(_vst3_client_sources juce_audio_plugin_client_VST3
    "/juce_audio_plugin_client_VST3\\.cpp$" juce_audio_plugin_client_VST3.cpp "VST3 client")

get_filename_component(_vst3_client_dir "${_vst3_client_sources}" DIRECTORY)
set(_vst3_wrapper "${_vst3_client_dir}/VST3/juce_VST3_Wrapper.cpp")
set(_vst3_common "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/juce_VST3Common.h")
set(_vst3_message_thread "${_vst3_client_dir}/utility/juce_LinuxMessageThread.h")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${_vst3_wrapper}" "${_vst3_common}" "${_vst3_message_thread}" "${CMAKE_CURRENT_LIST_FILE}")

# The client's buffer mapping, which only the client includes in this build: per block it copied
# each input bus's channel mapping, a vector, on the audio thread.
set(_vst3_source "${_vst3_common}")
file(READ "${_vst3_source}" _vst3_text)
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
    "            const auto mapping = map[busIndex];\n"
"            const auto& mapping = map[busIndex]; // Edited at build time by BrackenmoorEQ: no copy on the audio thread.\n")
brackenmoor_write_if_changed("${CMAKE_CURRENT_BINARY_DIR}/vst3_client/juce_VST3Common_checked.h" "${_vst3_text}")

# The client's Linux message thread, which only the client includes in this build. With no editor
# open it looked for a message every millisecond and slept in between. It now waits in poll on
# the descriptors the event loop watches (the message queue's, the display connection's): timers,
# async updates and callAsync all post to the queue. stop() ends the wait through a descriptor of
# the thread's own, so that a host taking the loop over as the editor opens, or the module going,
# finds the thread gone at once: not by a post, since the destructor's stopDispatchLoop() has the
# message manager drop every post after its own. Not in the event loop's own wait either
# (dispatchNextMessageOnSystemQueue (false)): that holds the loop's lock while it sleeps, and a
# host attaching its run loop reads the descriptors under the same lock.
set(_vst3_source "${_vst3_message_thread}")
file(READ "${_vst3_source}" _vst3_text)
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"            if (! dispatchNextMessageOnSystemQueue (true))
                Thread::sleep (1);
"
"            // Edited at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake): a turn of this
            // loop, announced to the plug-in from its start to its end, and a wait for work.
            bool dispatched = false;
            {
                const harrowvane::brackenmoor::vst3::MessageLoopTurn turn;
                dispatched = dispatchNextMessageOnSystemQueue (true);
            }

            if (! dispatched)
            {
                std::vector<pollfd> fds { { wakeUp.fd, POLLIN, 0 } };

                for (auto fd : LinuxEventLoopInternal::getRegisteredFds())
                    fds.push_back ({ fd, POLLIN, 0 });

                poll (fds.data(), (nfds_t) fds.size(), -1);
                wakeUp.clear();
            }
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"namespace juce
{

// Implemented in juce_linux_Messaging.cpp
"
"// Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake).
namespace harrowvane::brackenmoor::vst3
{
    void beginMessageLoopTurn();
    void endMessageLoopTurn();
    void messageThreadMoved();

    // A turn from its construction to its destruction, however it is left.
    struct MessageLoopTurn
    {
        MessageLoopTurn() { beginMessageLoopTurn(); }
        ~MessageLoopTurn() { endMessageLoopTurn(); }
        MessageLoopTurn (const MessageLoopTurn&) = delete;
        MessageLoopTurn& operator= (const MessageLoopTurn&) = delete;
    };
}

namespace juce
{

// Implemented in juce_linux_Messaging.cpp
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"        signalThreadShouldExit();
        stopThread (-1);
"
"        signalThreadShouldExit();
        wakeUp.signal(); // Edited at build time by BrackenmoorEQ: ends run()'s wait.
        stopThread (-1);
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"private:
    WaitableEvent threadInitialised;
"
"private:
    // Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake): what stop() writes
    // to end run()'s wait for work.
    struct WakeUp
    {
        WakeUp() : fd (eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
        ~WakeUp() { close (fd); }

        void signal() const { uint64_t one = 1; [[maybe_unused]] auto n = write (fd, &one, sizeof (one)); }
        void clear() const  { uint64_t count;   [[maybe_unused]] auto n = read (fd, &count, sizeof (count)); }

        const int fd;
    } wakeUp;

    WaitableEvent threadInitialised;
")
brackenmoor_write_if_changed("${CMAKE_CURRENT_BINARY_DIR}/vst3_client/juce_LinuxMessageThread_checked.h" "${_vst3_text}")

set(_vst3_source "${_vst3_wrapper}")
file(READ "${_vst3_source}" _vst3_text)
# The edited message thread uses the event loop's internals, which the client includes later.
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
    "#include \"../utility/juce_LinuxMessageThread.h\"\n"
"// The message thread is included below, edited at build time by BrackenmoorEQ.\n")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
    " #include \"juce_events/native/juce_linux_EventLoopInternal.h\"\n"
" #include \"juce_events/native/juce_linux_EventLoopInternal.h\"
 #include <poll.h>
 #include <sys/eventfd.h>
 #include <unistd.h>
 #include \"juce_LinuxMessageThread_checked.h\" // Edited at build time by BrackenmoorEQ.
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
    "#include <juce_audio_processors/format_types/juce_VST3Common.h>\n"
"#include \"juce_VST3Common_checked.h\" // Edited at build time by BrackenmoorEQ.\n")

brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
    "\nnamespace juce\n{\n\nusing namespace Steinberg;\n"
"
// Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake).
namespace harrowvane::brackenmoor { juce::ValueTree readBoundedValueTree (const void*, std::size_t); }
namespace harrowvane::brackenmoor::vst3
{
    bool isSoundStateStream (Steinberg::IBStream&);
    using ProcessPiece = void (*) (void*, Steinberg::Vst::ProcessData&);
    void processInPieces (Steinberg::Vst::ProcessData&, int, bool, ProcessPiece, void*);
    void* beginStateRestore (juce::AudioProcessor*);
    void endStateRestore (void*);
}

namespace juce
{

using namespace Steinberg;
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"        FUnknownPtr<IBStream> stateRefHolder (state); // just in case the caller hasn't properly ref-counted the stream object\n"
"        FUnknownPtr<IBStream> stateRefHolder (state); // just in case the caller hasn't properly ref-counted the stream object

        // Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake).
        if (! harrowvane::brackenmoor::vst3::isSoundStateStream (*state))
            return kResultFalse;

        const std::unique_ptr<void, void (*) (void*)> restoring (harrowvane::brackenmoor::vst3::beginStateRestore (pluginInstance),
                                                                harrowvane::brackenmoor::vst3::endStateRestore);
")

brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));\n"
"                // Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake).
                auto privateData = harrowvane::brackenmoor::readBoundedValueTree (data, static_cast<size_t> (sizeInBytes));

                if (! privateData.isValid())
                    return;
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"            if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (data);
            else jassertfalse;
"
"            // Added at build time by BrackenmoorEQ (plugin/vst3/Vst3Client.cmake): the scratch
            // buffers hold the size the processor was last prepared with.
            const auto processPiece = [] (void* component, Vst::ProcessData& piece)
            {
                auto& self = *static_cast<JuceVST3Component*> (component);

                if      (self.processSetup.symbolicSampleSize == Vst::kSample32) self.processAudio<float>  (piece);
                else if (self.processSetup.symbolicSampleSize == Vst::kSample64) self.processAudio<double> (piece);
                else jassertfalse;
            };

            harrowvane::brackenmoor::vst3::processInPieces (data, pluginInstance->getBlockSize(),
                                                            processSetup.symbolicSampleSize == Vst::kSample64,
                                                            processPiece, this);
")

# The host's run loop serves the framework's messages while the editor is attached: each of its
# descriptor callbacks is one turn, announced to the plug-in from its start to its end. Attaching
# moves the message thread to the host's thread; the plug-in learns so at once rather than at its
# next tick.
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"        updateCurrentMessageThread();
        LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
"
"        updateCurrentMessageThread();
        const harrowvane::brackenmoor::vst3::MessageLoopTurn turn; // Added at build time by BrackenmoorEQ.
        LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
")
brackenmoor_edit_once(_vst3_text "VST3 client" "${_vst3_source}"
"            refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.insert (runLoop); });
            updateCurrentMessageThread();
"
"            refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.insert (runLoop); });
            updateCurrentMessageThread();
            harrowvane::brackenmoor::vst3::messageThreadMoved(); // Added at build time by BrackenmoorEQ.
")

set(_vst3_checked "${CMAKE_CURRENT_BINARY_DIR}/vst3_client/juce_VST3_Wrapper_checked.cpp")
brackenmoor_write_if_changed("${_vst3_checked}" "${_vst3_text}")

set_source_files_properties("${_vst3_client_sources}" PROPERTIES HEADER_FILE_ONLY ON)
target_sources(BrackenmoorEQ_VST3 PRIVATE
    "${_vst3_checked}"
    "${CMAKE_CURRENT_LIST_DIR}/Vst3MessageLoop.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Vst3ProcessPieces.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Vst3StateCheck.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Vst3StateRestore.cpp")
target_link_libraries(BrackenmoorEQ_VST3 PRIVATE brackenmoor_client_common)
if(WIN32)
    target_sources(BrackenmoorEQ_VST3 PRIVATE "${PROJECT_SOURCE_DIR}/plugin/common/RuntimeBuffersReleaser.cpp")
endif()
# The client's own relative includes ("../utility/...") resolve against its folder.
target_include_directories(BrackenmoorEQ_VST3 PRIVATE
    "${_vst3_client_dir}/VST3"
    "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK")
