#pragma once

#include "plugin/clap/ClapEditorHost.h"
#include "plugin/clap/ClapExtensions.h"
#include "plugin/clap/ClapParameterIds.h"
#include "plugin/clap/HostChangeMarker.h"
#include "plugin/clap/ParameterEventQueue.h"

#if ! defined(_WIN32)
#include "plugin/clap/ClapEventLoopBridge.h"
#endif

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace harrowvane::brackenmoor::clap
{
// The editor embeds in windows of the system the module is built for, and nowhere else.
#if defined(_WIN32)
inline constexpr const char* ownWindowApi = CLAP_WINDOW_API_WIN32;
#else
inline constexpr const char* ownWindowApi = CLAP_WINDOW_API_X11;
#endif

// One CLAP plug-in instance around a processor from createPluginFilter. It owns the processor,
// translates the host's calls into the framework's and reports the editor's parameter edits
// back to the host as events.
//
// Threads, as the CLAP contract assigns them: init, destroy, activate, deactivate, state,
// parameter info, GUI, timers and descriptors (Linux) on the host's main thread; start/stop
// processing, reset and process on the audio thread; flush on the audio thread while active,
// otherwise on the main thread.
//
// One file per concern: ClapPluginInstance.cpp (lifecycle and get_extension),
// ClapPluginParams.cpp, ClapPluginProcess.cpp, ClapPluginState.cpp, ClapPluginTrackInfo.cpp,
// ClapPluginGui.cpp, and ClapExtensionTables.cpp for the tables a host receives.
class ClapPluginInstance final : private juce::AudioProcessorListener
{
public:
    ClapPluginInstance (const clap_host_t& host, const clap_plugin_descriptor_t& descriptor);
    ~ClapPluginInstance() override;

    const clap_plugin_t* getClapPlugin() const noexcept { return &plugin; }

    static const clap_plugin_params_t paramsExtension;
    static const clap_plugin_audio_ports_t audioPortsExtension;
    static const clap_plugin_state_t stateExtension;
    static const clap_plugin_latency_t latencyExtension;
    static const clap_plugin_tail_t tailExtension;
    static const clap_plugin_render_t renderExtension;
    static const clap_plugin_note_ports_t notePortsExtension;
    static const clap_plugin_note_name_t noteNameExtension;
#if ! defined(_WIN32)
    static const clap_plugin_timer_support_t timerSupportExtension;
    static const clap_plugin_posix_fd_support_t fdSupportExtension;
#endif
    static const clap_plugin_track_info_t trackInfoExtension;
    static const clap_plugin_gui_t guiExtension;

private:
    static ClapPluginInstance& from (const clap_plugin_t* plugin) noexcept;

    // Lifecycle
    bool init();
    bool activate (double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);
    const void* getExtension (const char* id) const;
    void onMainThread();

    // Parameters
    juce::AudioProcessorParameter* parameterForId (clap_id id) const noexcept;
    bool getParamInfo (std::uint32_t index, clap_param_info_t& info) const;
    bool valueToText (clap_id id, double value, char* buffer, std::uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double& value) const;
    void flush (const clap_input_events_t* in, const clap_output_events_t* out);
    void applyEvent (const clap_event_header_t& event);
    void applyEvents (const clap_input_events_t* in);
    void sendQueuedEvents (const clap_output_events_t* out);
    void requestFlushUnlessProcessing();

    // Audio
    void processChunk (float* const* channels, int numChannels, int start, int length);

    // State
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);
    bool isOwnStateType (const juce::Identifier& type) const;

    // Track information
    void updateTrackProperties();

    // GUI
    bool guiCreate (const char* api, bool isFloating);
    void guiDestroy();

    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;

    template <typename Extension>
    const Extension* hostExtension (const char* id) const;

    clap_plugin_t plugin {};
    const clap_host_t& host;

    const clap_host_params_t* hostParams = nullptr;
    const clap_host_latency_t* hostLatency = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_track_info_t* hostTrackInfo = nullptr;
    const clap_host_gui_t* hostGui = nullptr;
#if ! defined(_WIN32)
    const clap_host_timer_support_t* hostTimers = nullptr;
    const clap_host_posix_fd_support_t* hostFds = nullptr;
#endif

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::Array<juce::AudioProcessorParameter*> parameters;
    ClapParameterIds ids;
    ParameterEditQueue edits;
    // An edit the host's output queue refused, sent first next time (process or flush only).
    ParameterEventQueue::Event unsentEdit;
    bool hasUnsentEdit = false;
    juce::MidiBuffer noMidi;

#if ! defined(_WIN32)
    // Windows hosts run the framework's messages in their own message loop; on Linux the
    // host runs them through its descriptors and timers.
    std::unique_ptr<ClapEventLoopBridge> eventLoop;
#endif
    std::unique_ptr<ClapEditorHost> editorHost;

    int maxBlockSize = 0;
    std::atomic<bool> active { false };
    std::atomic<bool> processing { false };

    // The parameter whose value the host is setting right now, and the thread setting it: that
    // change is not an edit to be reported back.
    HostChangeMarker hostChange;

    // Set while a state is being restored: the values the restore sets are not edits either.
    std::atomic<bool> restoringState { false };

    std::atomic<bool> latencyChanged { false };
    std::atomic<bool> parameterInfoChanged { false };
    std::atomic<bool> stateChanged { false };
};
} // namespace harrowvane::brackenmoor::clap
