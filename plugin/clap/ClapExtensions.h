/*
 * C-layout declarations of the extension ids, flag enums and function tables exchanged with the
 * host. Each extension pairs a string id with a plug-in table the host calls and, where there is
 * one, a host table the plug-in calls back. Both sides find the tables by these id strings and
 * read them by member position, so the strings and the member order of every struct must match the
 * published layout exactly: inserting or reordering a member shifts every later function pointer.
 * Flags are single-bit enums combined into the plain integer fields or typedefs beside them.
 */
#pragma once

// Our own declarations of the CLAP 1.2 extensions that the client offers or asks the host
// for. Same rules as ClapAbi.h: plain C structs in the published member order.

#include "plugin/clap/ClapAbi.h"

// C linkage for every declaration; each static char array gives every translation unit its own
// copy of an id, so ids are compared by content, as with strcmp, not by address.
extern "C"
{
//==============================================================================
// Audio ports

static const char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
// Port type strings; a port matching neither leaves port_type null.
static const char CLAP_PORT_MONO[] = "mono";
static const char CLAP_PORT_STEREO[] = "stereo";

enum
{
    // Bits of clap_audio_port_info::flags; the audio-ports table here sets only IS_MAIN.
    CLAP_AUDIO_PORT_IS_MAIN = 1 << 0,
    CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1 << 1,
    CLAP_AUDIO_PORT_PREFERS_64BITS = 1 << 2,
    CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1 << 3
};

typedef struct clap_audio_port_info
{
    clap_id id;
    char name[CLAP_NAME_SIZE];
    std::uint32_t flags;
    std::uint32_t channel_count;
    const char* port_type;
    // Id of the port on the other side that may share this port's buffer.
    clap_id in_place_pair;
} clap_audio_port_info_t;

typedef struct clap_plugin_audio_ports
{
    // Both functions take the direction as is_input; get is indexed from 0 up to count minus one.
    std::uint32_t (*count) (const clap_plugin_t* plugin, bool is_input);
    bool (*get) (const clap_plugin_t* plugin, std::uint32_t index, bool is_input, clap_audio_port_info_t* info);
} clap_plugin_audio_ports_t;

//==============================================================================
// Parameters

static const char CLAP_EXT_PARAMS[] = "clap.params";

enum
{
    // Bits 0 to 16 of clap_param_info_flags, one per parameter property.
    CLAP_PARAM_IS_STEPPED = 1 << 0,
    CLAP_PARAM_IS_PERIODIC = 1 << 1,
    CLAP_PARAM_IS_HIDDEN = 1 << 2,
    CLAP_PARAM_IS_READONLY = 1 << 3,
    CLAP_PARAM_IS_BYPASS = 1 << 4,
    CLAP_PARAM_IS_AUTOMATABLE = 1 << 5,
    CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1 << 6,
    CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1 << 7,
    CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1 << 8,
    CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1 << 9,
    CLAP_PARAM_IS_MODULATABLE = 1 << 10,
    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1 << 11,
    CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1 << 12,
    CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1 << 13,
    CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1 << 14,
    CLAP_PARAM_REQUIRES_PROCESS = 1 << 15,
    CLAP_PARAM_IS_ENUM = 1 << 16
};
typedef std::uint32_t clap_param_info_flags;

typedef struct clap_param_info
{
    clap_id id;
    clap_param_info_flags flags;
    // An opaque pointer the host hands back unchanged.
    void* cookie;
    char name[CLAP_NAME_SIZE];
    // A group path for the parameter, at most CLAP_PATH_SIZE bytes including the terminator.
    char module[CLAP_PATH_SIZE];
    // The three values are in the parameter's own plain range, not normalised.
    double min_value;
    double max_value;
    double default_value;
} clap_param_info_t;

typedef struct clap_plugin_params
{
    std::uint32_t (*count) (const clap_plugin_t* plugin);
    bool (*get_info) (const clap_plugin_t* plugin, std::uint32_t param_index, clap_param_info_t* param_info);
    bool (*get_value) (const clap_plugin_t* plugin, clap_id param_id, double* out_value);
    bool (*value_to_text) (const clap_plugin_t* plugin, clap_id param_id, double value,
                           char* out_buffer, std::uint32_t out_buffer_capacity);
    bool (*text_to_value) (const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text,
                           double* out_value);
    // Exchanges parameter events with the host outside process.
    void (*flush) (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
} clap_plugin_params_t;

enum
{
    // Flags telling the host which parameter data to read again after rescan.
    CLAP_PARAM_RESCAN_VALUES = 1 << 0,
    CLAP_PARAM_RESCAN_TEXT = 1 << 1,
    CLAP_PARAM_RESCAN_INFO = 1 << 2,
    CLAP_PARAM_RESCAN_ALL = 1 << 3
};
typedef std::uint32_t clap_param_rescan_flags;

enum
{
    // Flags telling the host which stored automation or modulation of a parameter to drop.
    CLAP_PARAM_CLEAR_ALL = 1 << 0,
    CLAP_PARAM_CLEAR_AUTOMATIONS = 1 << 1,
    CLAP_PARAM_CLEAR_MODULATIONS = 1 << 2
};
typedef std::uint32_t clap_param_clear_flags;

typedef struct clap_host_params
{
    void (*rescan) (const clap_host_t* host, clap_param_rescan_flags flags);
    void (*clear) (const clap_host_t* host, clap_id param_id, clap_param_clear_flags flags);
    // Asks the host to call the plug-in's flush.
    void (*request_flush) (const clap_host_t* host);
} clap_host_params_t;

//==============================================================================
// State

static const char CLAP_EXT_STATE[] = "clap.state";

typedef struct clap_plugin_state
{
    // Both return false on failure; the stream functions come from the host.
    bool (*save) (const clap_plugin_t* plugin, const clap_ostream_t* stream);
    bool (*load) (const clap_plugin_t* plugin, const clap_istream_t* stream);
} clap_plugin_state_t;

typedef struct clap_host_state
{
    // Tells the host the plug-in's state has changed since the last save.
    void (*mark_dirty) (const clap_host_t* host);
} clap_host_state_t;

//==============================================================================
// Latency and tail

static const char CLAP_EXT_LATENCY[] = "clap.latency";

typedef struct clap_plugin_latency
{
    // Latency in samples.
    std::uint32_t (*get) (const clap_plugin_t* plugin);
} clap_plugin_latency_t;

typedef struct clap_host_latency
{
    // Tells the host that the latency reported by get has changed.
    void (*changed) (const clap_host_t* host);
} clap_host_latency_t;

static const char CLAP_EXT_TAIL[] = "clap.tail";

typedef struct clap_plugin_tail
{
    // Tail length in samples; UINT32_MAX stands for an endless tail, which is how the tail table
    // reports one.
    std::uint32_t (*get) (const clap_plugin_t* plugin);
} clap_plugin_tail_t;

//==============================================================================
// Render mode

static const char CLAP_EXT_RENDER[] = "clap.render";

enum
{
    // The two render modes, carried in the signed clap_plugin_render_mode.
    CLAP_RENDER_REALTIME = 0,
    CLAP_RENDER_OFFLINE = 1
};
typedef std::int32_t clap_plugin_render_mode;

typedef struct clap_plugin_render
{
    bool (*has_hard_realtime_requirement) (const clap_plugin_t* plugin);
    bool (*set) (const clap_plugin_t* plugin, clap_plugin_render_mode mode);
} clap_plugin_render_t;

//==============================================================================
// Note ports and note names

static const char CLAP_EXT_NOTE_PORTS[] = "clap.note-ports";

typedef struct clap_note_port_info
{
    clap_id id;
    // Bitmasks of note dialects.
    std::uint32_t supported_dialects;
    std::uint32_t preferred_dialect;
    char name[CLAP_NAME_SIZE];
} clap_note_port_info_t;

typedef struct clap_plugin_note_ports
{
    std::uint32_t (*count) (const clap_plugin_t* plugin, bool is_input);
    bool (*get) (const clap_plugin_t* plugin, std::uint32_t index, bool is_input, clap_note_port_info_t* info);
} clap_plugin_note_ports_t;

static const char CLAP_EXT_NOTE_NAME[] = "clap.note-name";

typedef struct clap_note_name
{
    char name[CLAP_NAME_SIZE];
    std::int16_t port;
    std::int16_t key;
    std::int16_t channel;
} clap_note_name_t;

typedef struct clap_plugin_note_name
{
    std::uint32_t (*count) (const clap_plugin_t* plugin);
    bool (*get) (const clap_plugin_t* plugin, std::uint32_t index, clap_note_name_t* note_name);
} clap_plugin_note_name_t;

//==============================================================================
// Timers and file descriptors (the host's event loop)

static const char CLAP_EXT_TIMER_SUPPORT[] = "clap.timer-support";

typedef struct clap_plugin_timer_support
{
    // Receives the id register_timer wrote out.
    void (*on_timer) (const clap_plugin_t* plugin, clap_id timer_id);
} clap_plugin_timer_support_t;

typedef struct clap_host_timer_support
{
    // On success the new timer's id is written through timer_id, and the timer fires every
    // period_ms milliseconds.
    bool (*register_timer) (const clap_host_t* host, std::uint32_t period_ms, clap_id* timer_id);
    bool (*unregister_timer) (const clap_host_t* host, clap_id timer_id);
} clap_host_timer_support_t;

static const char CLAP_EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";

enum
{
    // Bits of clap_posix_fd_flags_t; the event-loop bridge registers its descriptors for READ
    // only.
    CLAP_POSIX_FD_READ = 1 << 0,
    CLAP_POSIX_FD_WRITE = 1 << 1,
    CLAP_POSIX_FD_ERROR = 1 << 2
};
typedef std::uint32_t clap_posix_fd_flags_t;

typedef struct clap_plugin_posix_fd_support
{
    void (*on_fd) (const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
} clap_plugin_posix_fd_support_t;

typedef struct clap_host_posix_fd_support
{
    bool (*register_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    // Changes the flags of a descriptor that is already registered.
    bool (*modify_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (*unregister_fd) (const clap_host_t* host, int fd);
} clap_host_posix_fd_support_t;

//==============================================================================
// Track information

static const char CLAP_EXT_TRACK_INFO[] = "clap.track-info/1";
// A second id string for the same track-info structs.
static const char CLAP_EXT_TRACK_INFO_COMPAT[] = "clap.track-info.draft/1";

enum
{
    // Bits of clap_track_info::flags, marking which of its fields hold valid data.
    CLAP_TRACK_INFO_HAS_TRACK_NAME = 1 << 0,
    CLAP_TRACK_INFO_HAS_TRACK_COLOR = 1 << 1,
    CLAP_TRACK_INFO_HAS_AUDIO_CHANNEL = 1 << 2,
    CLAP_TRACK_INFO_IS_FOR_RETURN_TRACK = 1 << 3,
    CLAP_TRACK_INFO_IS_FOR_BUS = 1 << 4,
    CLAP_TRACK_INFO_IS_FOR_MASTER = 1 << 5
};

typedef struct clap_color
{
    // Colour bytes in alpha, red, green, blue order.
    std::uint8_t alpha;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
} clap_color_t;

typedef struct clap_track_info
{
    std::uint64_t flags;
    char name[CLAP_NAME_SIZE];
    clap_color_t color;
    std::int32_t audio_channel_count;
    const char* audio_port_type;
} clap_track_info_t;

typedef struct clap_plugin_track_info
{
    void (*changed) (const clap_plugin_t* plugin);
} clap_plugin_track_info_t;

typedef struct clap_host_track_info
{
    bool (*get) (const clap_host_t* host, clap_track_info_t* info);
} clap_host_track_info_t;

//==============================================================================
// GUI

static const char CLAP_EXT_GUI[] = "clap.gui";
static const char CLAP_WINDOW_API_X11[] = "x11";
static const char CLAP_WINDOW_API_WIN32[] = "win32";

// An X11 window id is an integer, while a Windows HWND is a pointer.
typedef unsigned long clap_xwnd;
typedef void* clap_hwnd;

typedef struct clap_window
{
    const char* api;
    // Only the member named by api is meaningful; the editor host reads win32 on Windows and x11
    // elsewhere.
    union
    {
        void* cocoa;
        clap_xwnd x11;
        clap_hwnd win32;
        void* ptr;
    };
} clap_window_t;

typedef struct clap_gui_resize_hints
{
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    // The aspect ratio as a width:height pair of integers, read only when preserve_aspect_ratio is
    // set.
    std::uint32_t aspect_ratio_width;
    std::uint32_t aspect_ratio_height;
} clap_gui_resize_hints_t;

typedef struct clap_plugin_gui
{
    bool (*is_api_supported) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    bool (*get_preferred_api) (const clap_plugin_t* plugin, const char** api, bool* is_floating);
    bool (*create) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    void (*destroy) (const clap_plugin_t* plugin);
    bool (*set_scale) (const clap_plugin_t* plugin, double scale);
    bool (*get_size) (const clap_plugin_t* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*can_resize) (const clap_plugin_t* plugin);
    bool (*get_resize_hints) (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
    // Rewrites width and height in place to the nearest size the plug-in accepts.
    bool (*adjust_size) (const clap_plugin_t* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*set_size) (const clap_plugin_t* plugin, std::uint32_t width, std::uint32_t height);
    bool (*set_parent) (const clap_plugin_t* plugin, const clap_window_t* window);
    // Makes the plug-in's floating window transient for the given host window.
    bool (*set_transient) (const clap_plugin_t* plugin, const clap_window_t* window);
    void (*suggest_title) (const clap_plugin_t* plugin, const char* title);
    bool (*show) (const clap_plugin_t* plugin);
    bool (*hide) (const clap_plugin_t* plugin);
} clap_plugin_gui_t;

typedef struct clap_host_gui
{
    void (*resize_hints_changed) (const clap_host_t* host);
    // Asks the host to give the embedded window a new size; the result says whether the host
    // accepted.
    bool (*request_resize) (const clap_host_t* host, std::uint32_t width, std::uint32_t height);
    bool (*request_show) (const clap_host_t* host);
    bool (*request_hide) (const clap_host_t* host);
    // Tells the host the plug-in's window was closed; was_destroyed says whether it is gone for
    // good.
    void (*closed) (const clap_host_t* host, bool was_destroyed);
} clap_host_gui_t;

//==============================================================================
// Thread check

static const char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";

typedef struct clap_host_thread_check
{
    // Lets the plug-in ask whether the calling thread is the host's main or audio thread.
    bool (*is_main_thread) (const clap_host_t* host);
    bool (*is_audio_thread) (const clap_host_t* host);
} clap_host_thread_check_t;

} // extern "C"
