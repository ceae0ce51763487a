/*
 * Declares the structures a CLAP host and this plug-in pass to each other. The host takes the
 * exported entry, calls its init with the module path, asks get_factory for the factory by ID
 * string, and creates plug-ins through that factory. Each plug-in then goes through init,
 * activate, start and stop processing, and deactivate, and destroy comes last. Event lists and
 * streams are tables of function pointers that get their own struct back, so an implementation
 * reaches its state through ctx.
 */
#pragma once

// Our own declarations of the CLAP 1.2 binary interface: the entry, the plug-in factory,
// plug-in and host objects, processing, events and streams. Only what the client and the
// test host use is declared. Layouts follow the C rules of the published interface, so
// every struct here must stay a plain C struct in the published member order.

#include <cstddef>
#include <cstdint>

// C linkage keeps the exported entry's symbol name unmangled.
extern "C"
{
// The module's one exported symbol. A Windows DLL exports only what is marked for export; on
// Linux the build hides every other symbol.
#if defined(_WIN32)
#define CLAP_EXPORT __declspec(dllexport)
#else
#define CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

enum : std::uint32_t
{
    // Byte sizes of the fixed character arrays the interface uses for names and paths.
    CLAP_NAME_SIZE = 256,
    CLAP_PATH_SIZE = 1024
};

typedef std::uint32_t clap_id;
// All bits set marks an id that names nothing.
static const clap_id CLAP_INVALID_ID = UINT32_MAX;

typedef struct clap_version
{
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t revision;
} clap_version_t;

static const clap_version_t CLAP_VERSION = { 1, 2, 0 };

// Only the major number is checked: {1,0,5} and {1,9,0} are accepted, and {0,9,0} is refused.
static inline bool clap_version_is_compatible (clap_version_t v) { return v.major >= 1; }

//==============================================================================
struct clap_host;
struct clap_plugin;

typedef struct clap_host
{
    clap_version_t clap_version;
    // Belongs to the host; the plug-in does not interpret it.
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // Looks an extension up by its ID string; a null result means the host lacks that extension.
    const void* (*get_extension) (const struct clap_host* host, const char* extension_id);
    void (*request_restart) (const struct clap_host* host);
    void (*request_process) (const struct clap_host* host);
    // Asks the host to call the plug-in's on_main_thread later, on the main thread.
    void (*request_callback) (const struct clap_host* host);
} clap_host_t;

typedef struct clap_plugin_descriptor
{
    clap_version_t clap_version;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    // A null-terminated array of feature strings.
    const char* const* features;
} clap_plugin_descriptor_t;

//==============================================================================
// Events

static const std::uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

typedef struct clap_event_header
{
    // The whole event's size in bytes, header included, so a reader can step over event types it
    // does not know.
    std::uint32_t size;
    // Sample offset of the event within the current block.
    std::uint32_t time;
    // Type numbers have meaning only within their space; core events use CLAP_CORE_EVENT_SPACE_ID.
    std::uint16_t space_id;
    std::uint16_t type;
    std::uint32_t flags;
} clap_event_header_t;

enum
{
    CLAP_EVENT_IS_LIVE = 1 << 0,
    CLAP_EVENT_DONT_RECORD = 1 << 1
};

enum
{
    // These numbers are part of the binary interface and must not be renumbered.
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_CHOKE = 2,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI_SYSEX = 11,
    CLAP_EVENT_MIDI2 = 12
};

typedef struct clap_event_param_value
{
    clap_event_header_t header;
    clap_id param_id;
    // A pointer the plug-in gave the host for this parameter, echoed back to spare a lookup.
    void* cookie;
    // Here and in the three fields below, -1 acts as a wildcard that matches every note, port,
    // channel or key.
    std::int32_t note_id;
    std::int16_t port_index;
    std::int16_t channel;
    std::int16_t key;
    double value;
} clap_event_param_value_t;

typedef struct clap_event_param_gesture
{
    clap_event_header_t header;
    clap_id param_id;
} clap_event_param_gesture_t;

typedef struct clap_input_events
{
    void* ctx;
    // The get function takes indices from 0 to below size, in time order.
    std::uint32_t (*size) (const struct clap_input_events* list);
    const clap_event_header_t* (*get) (const struct clap_input_events* list, std::uint32_t index);
} clap_input_events_t;

typedef struct clap_output_events
{
    void* ctx;
    // Returns false when the host cannot take the event.
    bool (*try_push) (const struct clap_output_events* list, const clap_event_header_t* event);
} clap_output_events_t;

//==============================================================================
// Processing

struct clap_event_transport; // never read by this client; only its pointer passes through

typedef struct clap_audio_buffer
{
    // One of the two sample formats is filled, as an array of channel_count channel pointers.
    float** data32;
    double** data64;
    std::uint32_t channel_count;
    std::uint32_t latency;
    // Bit n set means channel n holds one constant value for the whole block.
    std::uint64_t constant_mask;
} clap_audio_buffer_t;

typedef std::int32_t clap_process_status;

enum
{
    // An error makes the host stop processing the plug-in.
    CLAP_PROCESS_ERROR = 0,
    CLAP_PROCESS_CONTINUE = 1,
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
    CLAP_PROCESS_TAIL = 3,
    // The plug-in may be left unprocessed until new events arrive.
    CLAP_PROCESS_SLEEP = 4
};

typedef struct clap_process
{
    // A running sample counter, or -1 when the host has none.
    std::int64_t steady_time;
    std::uint32_t frames_count;
    const struct clap_event_transport* transport;
    const clap_audio_buffer_t* audio_inputs;
    clap_audio_buffer_t* audio_outputs;
    // The lengths of the audio_inputs and audio_outputs arrays.
    std::uint32_t audio_inputs_count;
    std::uint32_t audio_outputs_count;
    const clap_input_events_t* in_events;
    const clap_output_events_t* out_events;
} clap_process_t;

//==============================================================================
typedef struct clap_plugin
{
    const clap_plugin_descriptor_t* desc;
    void* plugin_data;
    // Called once after creation, before anything else the plug-in does.
    bool (*init) (const struct clap_plugin* plugin);
    void (*destroy) (const struct clap_plugin* plugin);
    // The sample rate and the block size bounds stay fixed until deactivate.
    bool (*activate) (const struct clap_plugin* plugin, double sample_rate,
                      std::uint32_t min_frames_count, std::uint32_t max_frames_count);
    void (*deactivate) (const struct clap_plugin* plugin);
    bool (*start_processing) (const struct clap_plugin* plugin);
    void (*stop_processing) (const struct clap_plugin* plugin);
    void (*reset) (const struct clap_plugin* plugin);
    // Called only between start_processing and stop_processing.
    clap_process_status (*process) (const struct clap_plugin* plugin, const clap_process_t* process);
    const void* (*get_extension) (const struct clap_plugin* plugin, const char* id);
    void (*on_main_thread) (const struct clap_plugin* plugin);
} clap_plugin_t;

// The ID that get_factory is given to return the plug-in factory.
static const char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

typedef struct clap_plugin_factory
{
    std::uint32_t (*get_plugin_count) (const struct clap_plugin_factory* factory);
    const clap_plugin_descriptor_t* (*get_plugin_descriptor) (const struct clap_plugin_factory* factory,
                                                              std::uint32_t index);
    // Returns null for an unknown ID; the host must still call init on the plug-in that is
    // returned.
    const clap_plugin_t* (*create_plugin) (const struct clap_plugin_factory* factory,
                                           const clap_host_t* host, const char* plugin_id);
} clap_plugin_factory_t;

typedef struct clap_plugin_entry
{
    clap_version_t clap_version;
    // Called once before get_factory is used, and paired with deinit at the end.
    bool (*init) (const char* plugin_path);
    void (*deinit) (void);
    const void* (*get_factory) (const char* factory_id);
} clap_plugin_entry_t;

//==============================================================================
// Streams

typedef struct clap_istream
{
    void* ctx;
    // Returns the bytes read, 0 at the end of the stream, or a negative value on error.
    std::int64_t (*read) (const struct clap_istream* stream, void* buffer, std::uint64_t size);
} clap_istream_t;

typedef struct clap_ostream
{
    void* ctx;
    // Returns the bytes written, which may be fewer than asked, or a negative value on error.
    std::int64_t (*write) (const struct clap_ostream* stream, const void* buffer, std::uint64_t size);
} clap_ostream_t;

} // extern "C"
