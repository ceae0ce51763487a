// The extension tables a host receives from get_extension: plain C function tables whose entries
// forward to the instance.

#include "plugin/clap/ClapPluginInstance.h"

#include "plugin/clap/ClapText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace harrowvane::brackenmoor::clap
{
// count is the size of the instance's parameter list; get_info and text_to_value refuse a null
// out-pointer before forwarding to the instance.
const clap_plugin_params_t ClapPluginInstance::paramsExtension {
    [] (const clap_plugin_t* p) -> std::uint32_t { return (std::uint32_t) from (p).parameters.size(); },
    [] (const clap_plugin_t* p, std::uint32_t index, clap_param_info_t* info) { return info != nullptr && from (p).getParamInfo (index, *info); },
    [] (const clap_plugin_t* p, clap_id id, double* value) {
        auto* param = from (p).parameterForId (id);

        // An unknown id or a null out-pointer fails without writing anything.
        if (param == nullptr || value == nullptr)
            return false;

        *value = (double) param->getValue();
        return true;
    },
    [] (const clap_plugin_t* p, clap_id id, double value, char* buffer, std::uint32_t capacity) { return from (p).valueToText (id, value, buffer, capacity); },
    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value) { return value != nullptr && from (p).textToValue (id, text, *value); },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out) { from (p).flush (in, out); },
};

// At most one port per direction, reported only when a processor exists and has a bus on that
// side.
const clap_plugin_audio_ports_t ClapPluginInstance::audioPortsExtension {
    [] (const clap_plugin_t* p, bool isInput) -> std::uint32_t {
        auto& self = from (p);
        return self.processor != nullptr && self.processor->getBusCount (isInput) > 0 ? 1u : 0u;
    },
    [] (const clap_plugin_t* p, std::uint32_t index, bool isInput, clap_audio_port_info_t* info) {
        auto& self = from (p);

        if (info == nullptr || index != 0 || self.processor == nullptr)
            return false;

        auto* bus = self.processor->getBus (isInput, 0);

        if (bus == nullptr)
            return false;

        // The bus channel count decides the port type: 2 gives stereo, 1 gives mono, and any other
        // count gives a null type.
        const auto channels = bus->getNumberOfChannels();
        *info = {};
        info->id = 0;
        copyUtf8 (bus->getName(), info->name, CLAP_NAME_SIZE);
        info->flags = CLAP_AUDIO_PORT_IS_MAIN;
        info->channel_count = (std::uint32_t) channels;
        info->port_type = channels == 2 ? CLAP_PORT_STEREO : (channels == 1 ? CLAP_PORT_MONO : nullptr);
        info->in_place_pair = 0;
        return true;
    },
};

const clap_plugin_state_t ClapPluginInstance::stateExtension {
    [] (const clap_plugin_t* p, const clap_ostream_t* stream) { return stream != nullptr && from (p).saveState (*stream); },
    [] (const clap_plugin_t* p, const clap_istream_t* stream) { return stream != nullptr && from (p).loadState (*stream); },
};

const clap_plugin_latency_t ClapPluginInstance::latencyExtension {
    [] (const clap_plugin_t* p) -> std::uint32_t {
        auto& self = from (p);
        // A negative latency from the processor is reported as 0 samples.
        return self.processor != nullptr ? (std::uint32_t) std::max (0, self.processor->getLatencySamples()) : 0u;
    },
};

const clap_plugin_tail_t ClapPluginInstance::tailExtension {
    [] (const clap_plugin_t* p) -> std::uint32_t {
        auto& self = from (p);

        if (self.processor == nullptr)
            return 0;

        // Tail in samples is seconds times the current sample rate: 0.5 s at 48000 Hz gives 24000.
        const auto samples = self.processor->getTailLengthSeconds() * self.processor->getSampleRate();

        // An infinite tail maps to UINT32_MAX; NaN and non-positive values give 0, and finite
        // values are capped at INT32_MAX.
        if (std::isinf (samples))
            return UINT32_MAX;

        return std::isfinite (samples) && samples > 0.0 ? (std::uint32_t) std::min (samples, (double) INT32_MAX) : 0u;
    },
};

const clap_plugin_render_t ClapPluginInstance::renderExtension {
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t* p, clap_plugin_render_mode mode) {
        auto& self = from (p);

        // An unknown mode fails without touching the processor; offline switches the processor to
        // non-realtime, realtime switches it back.
        if (self.processor == nullptr || (mode != CLAP_RENDER_REALTIME && mode != CLAP_RENDER_OFFLINE))
            return false;

        self.processor->setNonRealtime (mode == CLAP_RENDER_OFFLINE);
        return true;
    },
};

// Note ports and note names are empty tables: zero counts, and every get fails.
const clap_plugin_note_ports_t ClapPluginInstance::notePortsExtension {
    [] (const clap_plugin_t*, bool) -> std::uint32_t { return 0; },
    [] (const clap_plugin_t*, std::uint32_t, bool, clap_note_port_info_t*) { return false; },
};

const clap_plugin_note_name_t ClapPluginInstance::noteNameExtension {
    [] (const clap_plugin_t*) -> std::uint32_t { return 0; },
    [] (const clap_plugin_t*, std::uint32_t, clap_note_name_t*) { return false; },
};

#if ! defined(_WIN32)
// On non-Windows builds the host's timer and descriptor callbacks reach the event-loop bridge, and
// are dropped while the instance has none.
const clap_plugin_timer_support_t ClapPluginInstance::timerSupportExtension {
    [] (const clap_plugin_t* p, clap_id id) {
        if (auto& loop = from (p).eventLoop)
            loop->onTimer (id);
    },
};

const clap_plugin_posix_fd_support_t ClapPluginInstance::fdSupportExtension {
    [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t) {
        if (auto& loop = from (p).eventLoop)
            loop->onFd (fd);
    },
};
#endif

const clap_plugin_track_info_t ClapPluginInstance::trackInfoExtension {
    [] (const clap_plugin_t* p) { from (p).updateTrackProperties(); },
};

const clap_plugin_gui_t ClapPluginInstance::guiExtension {
    [] (const clap_plugin_t*, const char* api, bool isFloating) { return api != nullptr && std::strcmp (api, ownWindowApi) == 0 && ! isFloating; },
    [] (const clap_plugin_t*, const char** api, bool* isFloating) {
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = ownWindowApi;
        *isFloating = false;
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool isFloating) { return from (p).guiCreate (api, isFloating); },
    [] (const clap_plugin_t* p) { from (p).guiDestroy(); },
    // The framework follows the display's own scale (X11) or the window's DPI (Windows).
    [] (const clap_plugin_t*, double) { return false; },
    [] (const clap_plugin_t* p, std::uint32_t* w, std::uint32_t* h) {
        auto& e = from (p).editorHost;
        // Each size entry fails before an editor host exists or when an out-pointer is null, and
        // otherwise forwards.
        return e != nullptr && w != nullptr && h != nullptr && e->getSize (*w, *h);
    },
    [] (const clap_plugin_t* p) {
        // A host may ask at scan, before any editor exists: the answer is what the editor will
        // do, and this plug-in's editor is always resizable.
        auto& instance = from (p);
        // Without an editor host, the answer comes from whether the processor has an editor at
        // all.
        if (instance.editorHost == nullptr)
            return instance.processor != nullptr && instance.processor->hasEditor();
        return instance.editorHost->canResize();
    },
    [] (const clap_plugin_t* p, clap_gui_resize_hints_t* hints) {
        auto& e = from (p).editorHost;
        return e != nullptr && hints != nullptr && e->getResizeHints (*hints);
    },
    [] (const clap_plugin_t* p, std::uint32_t* w, std::uint32_t* h) {
        auto& e = from (p).editorHost;
        return e != nullptr && w != nullptr && h != nullptr && e->adjustSize (*w, *h);
    },
    [] (const clap_plugin_t* p, std::uint32_t w, std::uint32_t h) {
        auto& e = from (p).editorHost;
        return e != nullptr && e->setSize (w, h);
    },
    [] (const clap_plugin_t* p, const clap_window_t* window) {
        auto& e = from (p).editorHost;
        return e != nullptr && window != nullptr && e->setParent (*window);
    },
    // Floating windows are not offered, so there is nothing to be transient for.
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) {
        auto& e = from (p).editorHost;
        // show and hide fail until an editor host exists.
        return e != nullptr && e->show();
    },
    [] (const clap_plugin_t* p) {
        auto& e = from (p).editorHost;
        return e != nullptr && e->hide();
    },
};
} // namespace harrowvane::brackenmoor::clap
