// What a host sees of BrackenmoorEQ.clap before any audio: descriptor, ports, parameters,
// value texts and the fixed answers of the smaller extensions.

#include "ClapTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace clap_test;

namespace
{
constexpr const char* pluginId = "com.harrowvane.brackenmoor-eq";

// Loads the module by path through ClapModule::load on each call; the check is EXPECT_NE rather
// than ASSERT_NE because gtest's ASSERT macros only work in functions returning void, and this one
// returns a reference.
ClapModule& brackenmoor()
{
    auto* module = ClapModule::load (BRACKENMOOR_CLAP_MODULE);
    EXPECT_NE (module, nullptr) << BRACKENMOOR_CLAP_MODULE;
    return *module;
}

// One expected parameter as the processor declares it: isSwitch must match the stepped flag and
// automatable the automatable flag, and defaultValue is compared to within 1e-4.
struct ParameterRow
{
    const char* id;
    const char* name;
    double defaultValue;
    bool isSwitch;
    bool automatable;
};

// Order matters: ParametersFollowTheTableWithStableIds compares row i with paramInfo(i), so the 59
// rows are indices 0 to 58, and the pinned ids below assume loShelfFL at 0, midGainL at 7, inGain1
// at 39 and outAutoGain at 58. Only disableLink and invertGainLink are expected not to be
// automatable.
const std::vector<ParameterRow> parameterTable {
    { "loShelfFL", "Lo Shelf F L", 0, true, true },
    { "loShelfGL", "Lo Shelf Gain L", 0.5, false, true },
    { "loBwL", "Lo BW L", 0.5, false, true },
    { "loFreqL", "Lo Freq L", 0.4783, false, true },
    { "loGainL", "Lo Gain L", 0.5, false, true },
    { "midBwL", "Mid BW L", 0.5, false, true },
    { "midFreqL", "Mid Freq L", 0.4783, false, true },
    { "midGainL", "Mid Gain L", 0.5, false, true },
    { "hiBwL", "Hi BW L", 0.5, false, true },
    { "hiFreqL", "Hi Freq L", 0.4783, false, true },
    { "hiGainL", "Hi Gain L", 0.5, false, true },
    { "hiShelfFL", "Hi Shelf F L", 0, true, true },
    { "hiShelfGL", "Hi Shelf Gain L", 0.5, false, true },
    { "enableL", "Enable L", 1, true, true },
    { "loShelfFR", "Lo Shelf F R", 0, true, true },
    { "loShelfGR", "Lo Shelf Gain R", 0.5, false, true },
    { "loBwR", "Lo BW R", 0.5, false, true },
    { "loFreqR", "Lo Freq R", 0.4783, false, true },
    { "loGainR", "Lo Gain R", 0.5, false, true },
    { "midBwR", "Mid BW R", 0.5, false, true },
    { "midFreqR", "Mid Freq R", 0.4783, false, true },
    { "midGainR", "Mid Gain R", 0.5, false, true },
    { "hiBwR", "Hi BW R", 0.5, false, true },
    { "hiFreqR", "Hi Freq R", 0.4783, false, true },
    { "hiGainR", "Hi Gain R", 0.5, false, true },
    { "hiShelfFR", "Hi Shelf F R", 0, true, true },
    { "hiShelfGR", "Hi Shelf Gain R", 0.5, false, true },
    { "enableR", "Enable R", 1, true, true },
    { "character", "Character", 0.5, false, true },
    { "link", "Link", 1, true, true },
    { "bypass", "Master Bypass", 0, true, true },
    { "bbLoL", "BB Lo L", 0, true, true },
    { "bbMidL", "BB Mid L", 0, true, true },
    { "bbHiL", "BB Hi L", 0, true, true },
    { "bbLoR", "BB Lo R", 0, true, true },
    { "bbMidR", "BB Mid R", 0, true, true },
    { "bbHiR", "BB Hi R", 0, true, true },
    { "msMode", "M/S Mode", 0, true, true },
    { "inGainLink", "Input Gain Link", 1, true, true },
    { "inGain1", "In Gain 1", 0.5, false, true },
    { "inGain2", "In Gain 2", 0.5, false, true },
    { "outGain1", "Out Gain 1", 0.5, false, true },
    { "outGain2", "Out Gain 2", 0.5, false, true },
    { "outGainLink", "Output Gain Link", 1, true, true },
    { "disableLink", "Disable Link", 1, true, false },
    { "invertGainLink", "Invert Gain Link", 1, true, false },
    { "abBlend", "AB Blend", 0, false, true },
    { "loShelfEnableL", "Lo Shelf Enable L", 1, true, true },
    { "loBandEnableL", "Lo Band Enable L", 1, true, true },
    { "midBandEnableL", "Mid Band Enable L", 1, true, true },
    { "hiBandEnableL", "Hi Band Enable L", 1, true, true },
    { "hiShelfEnableL", "Hi Shelf Enable L", 1, true, true },
    { "loShelfEnableR", "Lo Shelf Enable R", 1, true, true },
    { "loBandEnableR", "Lo Band Enable R", 1, true, true },
    { "midBandEnableR", "Mid Band Enable R", 1, true, true },
    { "hiBandEnableR", "Hi Band Enable R", 1, true, true },
    { "hiShelfEnableR", "Hi Shelf Enable R", 1, true, true },
    { "inAutoGain", "Input Auto Gain", 0, true, true },
    { "outAutoGain", "Output Auto Gain", 0, true, true },
};

// An ASSERT, so a test with no parameters stops here instead of running its loops and lookups over
// an empty list.
#define ASSERT_HAS_PARAMETERS(plugin) ASSERT_GT ((plugin).paramCount(), 0u) << "the processor declares no parameters"
} // namespace

TEST (ClapModule, EntryFactoryAndDescriptor)
{
    auto& module = brackenmoor();
    EXPECT_TRUE (clap_version_is_compatible (module.entry().clap_version));
    // The entry must answer an unknown factory id with null rather than some other factory.
    EXPECT_EQ (module.entry().get_factory ("no.such-factory"), nullptr);

    auto* factory = module.factory();
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    // With a count of 1, index 1 is past the end and must give null, not a descriptor.
    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);

    const auto* d = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (d, nullptr);
    EXPECT_TRUE (clap_version_is_compatible (d->clap_version));
    EXPECT_STREQ (d->id, pluginId);
    EXPECT_STREQ (d->name, "BrackenmoorEQ");
    EXPECT_STREQ (d->vendor, "Harrowvane");
    EXPECT_STREQ (d->version, "1.2.0");

    std::vector<std::string> features;
    // The features array ends with a null entry; the loop also stops if the array itself is null,
    // which then fails the comparison below.
    for (auto* f = d->features; f != nullptr && *f != nullptr; ++f)
        features.emplace_back (*f);
    EXPECT_EQ (features, (std::vector<std::string> { "audio-effect", "equalizer" }));

    ClapTestHost host;
    // The factory creates only the one id it describes, and refuses any other.
    EXPECT_EQ (factory->create_plugin (factory, host.host(), "com.example.other"), nullptr);

    // A host may drop an instance it never initialised.
    const auto* unused = factory->create_plugin (factory, host.host(), pluginId);
    ASSERT_NE (unused, nullptr);
    // Pointer equality: the instance carries the very descriptor object the factory hands out, not
    // a copy.
    EXPECT_EQ (unused->desc, d);
    // Destroyed straight after create_plugin, with no init call, which the plug-in must tolerate.
    unused->destroy (unused);
}

TEST (ClapModule, PortsAndFixedExtensions)
{
    ClapTestHost host;
    TestPlugin plugin (brackenmoor(), host, pluginId);
    ASSERT_TRUE (plugin.ok());
    const auto& p = plugin.get();

    auto* ports = plugin.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE (ports, nullptr);

    // The same checks run for the input side and then the output side, each as its own trace.
    for (bool isInput : { true, false })
    {
        SCOPED_TRACE (isInput ? "input" : "output");
        ASSERT_EQ (ports->count (&p, isInput), 1u);

        clap_audio_port_info_t info {};
        ASSERT_TRUE (ports->get (&p, 0, isInput, &info));
        EXPECT_STREQ (info.name, isInput ? "Input" : "Output");
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ (info.flags, (std::uint32_t) CLAP_AUDIO_PORT_IS_MAIN); // 32-bit only
        // Both sides name their own id as their in-place pair, so for the pair to match, the input
        // and output ports must carry the same id.
        EXPECT_EQ (info.in_place_pair, info.id);
        EXPECT_FALSE (ports->get (&p, 1, isInput, &info));
    }

    auto* notePorts = plugin.extension<clap_plugin_note_ports_t> (CLAP_EXT_NOTE_PORTS);
    ASSERT_NE (notePorts, nullptr);
    EXPECT_EQ (notePorts->count (&p, true), 0u);
    EXPECT_EQ (notePorts->count (&p, false), 0u);

    auto* noteNames = plugin.extension<clap_plugin_note_name_t> (CLAP_EXT_NOTE_NAME);
    ASSERT_NE (noteNames, nullptr);
    EXPECT_EQ (noteNames->count (&p), 0u);

    // Latency and tail are queried only after activation, at 48 kHz with blocks of up to 512.
    ASSERT_TRUE (plugin.activate (48000.0, 512));
    auto* latency = plugin.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
    auto* tail = plugin.extension<clap_plugin_tail_t> (CLAP_EXT_TAIL);
    ASSERT_NE (latency, nullptr);
    ASSERT_NE (tail, nullptr);
    EXPECT_EQ (latency->get (&p), 0u);
    EXPECT_EQ (tail->get (&p), 0u);

    auto* render = plugin.extension<clap_plugin_render_t> (CLAP_EXT_RENDER);
    ASSERT_NE (render, nullptr);
    EXPECT_FALSE (render->has_hard_realtime_requirement (&p));
    EXPECT_TRUE (render->set (&p, CLAP_RENDER_OFFLINE));
    EXPECT_TRUE (render->set (&p, CLAP_RENDER_REALTIME));
    // A mode other than the two named ones must be refused, while both named modes are accepted.
    EXPECT_FALSE (render->set (&p, 7));

    // extension<void> only checks whether the plug-in answers with a pointer; the interface behind
    // it is not used.
    EXPECT_NE (plugin.extension<void> (CLAP_EXT_TRACK_INFO), nullptr);
#if defined(_WIN32)
    // The host's message loop runs the framework: no timer or descriptor is ever registered.
    EXPECT_EQ (plugin.extension<void> (CLAP_EXT_TIMER_SUPPORT), nullptr);
    EXPECT_EQ (plugin.extension<void> (CLAP_EXT_POSIX_FD_SUPPORT), nullptr);
#else
    EXPECT_NE (plugin.extension<void> (CLAP_EXT_TIMER_SUPPORT), nullptr);
    EXPECT_NE (plugin.extension<void> (CLAP_EXT_POSIX_FD_SUPPORT), nullptr);
#endif
    // An id the plug-in does not know gives null.
    EXPECT_EQ (plugin.extension<void> ("clap.no-such-extension"), nullptr);
}

TEST (ClapModule, ParametersFollowTheTableWithStableIds)
{
    ClapTestHost host;
    TestPlugin plugin (brackenmoor(), host, pluginId);
    ASSERT_TRUE (plugin.ok());
    ASSERT_HAS_PARAMETERS (plugin);

    ASSERT_EQ (plugin.paramCount(), parameterTable.size());
    // Every id is inserted here, so two rows that map to one id fail on the second.
    std::set<clap_id> seen;

    for (std::uint32_t i = 0; i < parameterTable.size(); ++i)
    {
        const auto& row = parameterTable[i];
        SCOPED_TRACE (row.id);
        const auto info = plugin.paramInfo (i);

        // Each row's string id, passed through idFor, must give the id the plug-in reports at that
        // index.
        EXPECT_EQ (info.id, idFor (row.id));
        EXPECT_TRUE (seen.insert (info.id).second) << "duplicate id";
        EXPECT_STREQ (info.name, row.name);
        EXPECT_EQ (info.min_value, 0.0);
        EXPECT_EQ (info.max_value, 1.0);
        // The table's 0.4783 is the framework's 11/23 once snapped to the frequency steps.
        EXPECT_NEAR (info.default_value, row.defaultValue, 1.0e-4);
        // On a fresh instance the current value must already equal the default, not only the
        // default the plug-in reports.
        EXPECT_NEAR (plugin.value (info.id), row.defaultValue, 1.0e-4);

        // Only switches may be stepped: the host truncates stepped values to integers.
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, row.isSwitch);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0, row.automatable);
        // No parameter carries the bypass flag, not even the one named Master Bypass.
        EXPECT_EQ (info.flags & CLAP_PARAM_IS_BYPASS, 0u);
    }

    // The ids hosts store in their projects; they must never change.
    EXPECT_EQ (plugin.paramInfo (0).id, 0x5604ea3au);  // loShelfFL
    EXPECT_EQ (plugin.paramInfo (7).id, 0x30994436u);  // midGainL
    EXPECT_EQ (plugin.paramInfo (39).id, 0x23a4c1e0u); // inGain1
    EXPECT_EQ (plugin.paramInfo (58).id, 0xfb622defu); // outAutoGain

    // An index equal to the count is one past the end and must give CLAP_INVALID_ID.
    EXPECT_EQ (plugin.paramInfo ((std::uint32_t) parameterTable.size()).id, CLAP_INVALID_ID);
    // value() answers a negative number for an id the plug-in refuses, so any negative result
    // counts as a refusal.
    EXPECT_LT (plugin.value (0x12345678u), 0.0) << "unknown ids are refused";
}

TEST (ClapModule, ValuesAndTextsGoThroughTheParameters)
{
    ClapTestHost host;
    TestPlugin plugin (brackenmoor(), host, pluginId);
    ASSERT_TRUE (plugin.ok());
    ASSERT_HAS_PARAMETERS (plugin);

    auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);
    const auto& p = plugin.get();

    struct ToText
    {
        const char* id;
        double value;
        const char* text;
    };
    // Value to text: for midGainL, 0.5 is "0.0 dB", 0.0 is "-9.0 dB" and 0.75 is "3.2 dB".
    // Switches such as loShelfFL show their two choices, here 50 Hz and 100 Hz.
    for (const auto& c : { ToText { "midGainL", 0.5, "0.0 dB" }, ToText { "midGainL", 0.0, "-9.0 dB" },
                           ToText { "midGainL", 0.75, "3.2 dB" }, ToText { "hiFreqL", 0.4783, "8.8 kHz" },
                           ToText { "hiFreqL", 1.0, "25 kHz" }, ToText { "loFreqL", 0.0, "11 Hz" },
                           ToText { "midBwL", 0.5, "9" }, ToText { "loShelfFL", 0.0, "50 Hz" },
                           ToText { "loShelfFL", 1.0, "100 Hz" }, ToText { "hiShelfFR", 1.0, "12 kHz" } })
    {
        SCOPED_TRACE (std::string (c.id) + " " + std::to_string (c.value));
        char text[CLAP_NAME_SIZE] {};
        ASSERT_TRUE (params->value_to_text (&p, idFor (c.id), c.value, text, sizeof (text)));
        EXPECT_STREQ (text, c.text);
    }

    struct FromText
    {
        const char* id;
        const char* text;
        double value;
    };
    // Text to value: "12dB" with no space and "-20 dB" below the range are accepted and land at
    // 1.0 and 0.0. "1 kHz" lands exactly on step 12 of 23, and a bandwidth of "10" reads back as
    // 0.5, whose own text is "9".
    for (const auto& c : { FromText { "midGainL", "3 dB", 0.7404 }, FromText { "midGainL", "12dB", 1.0 },
                           FromText { "midGainL", "-20 dB", 0.0 }, FromText { "midFreqL", "1 kHz", 12.0 / 23.0 },
                           FromText { "midBwL", "10", 0.5 }, FromText { "midBwL", "100", 1.0 } })
    {
        SCOPED_TRACE (std::string (c.id) + " '" + c.text + "'");
        // Starts outside the 0 to 1 range, so a call that reports success but writes nothing fails
        // the check.
        double value = -1.0;
        ASSERT_TRUE (params->text_to_value (&p, idFor (c.id), c.text, &value));
        EXPECT_NEAR (value, c.value, 1.0e-4);
    }

    // Small buffers are filled as far as they go and stay terminated.
    char tiny[4] = { 'x', 'x', 'x', 'x' };
    // Four bytes hold three characters and the terminator: "-9.0 dB" becomes "-9.", and the 'x'
    // fill shows the terminator is really written.
    ASSERT_TRUE (params->value_to_text (&p, idFor ("midGainL"), 0.0, tiny, sizeof (tiny)));
    EXPECT_STREQ (tiny, "-9.");

    char text[64] {};
    double value = 0.0;
    // An unknown id is refused in both directions, and so is a NaN value on a known id.
    EXPECT_FALSE (params->value_to_text (&p, 0x12345678u, 0.5, text, sizeof (text)));
    EXPECT_FALSE (params->text_to_value (&p, 0x12345678u, "1", &value));
    EXPECT_FALSE (params->value_to_text (&p, idFor ("midGainL"), std::nan (""), text, sizeof (text)));
}

TEST (ClapModule, TextThatIsNotUtf8IsRefusedForEveryParameter)
{
    ClapTestHost host;
    TestPlugin plugin (brackenmoor(), host, pluginId);
    ASSERT_TRUE (plugin.ok());
    ASSERT_HAS_PARAMETERS (plugin);

    auto* params = plugin.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    ASSERT_NE (params, nullptr);
    const auto& p = plugin.get();

    // Each is cut off, stray or overlong where a decoder that trusts lead bytes reads on.
    const char* const texts[] = {
        "\xff\xfe\x80",     // bytes that never occur in UTF-8
        "3 dB\xe2\x82",     // a three-byte character cut off by the terminator
        "\xf4",             // a four-byte lead and nothing after it
        "\x80 dB",          // a continuation byte with no lead
        "\xc0\xb3",         // '3' written overlong
        "\xed\xa0\x80",     // a surrogate
        "\xf4\x90\x80\x80", // past U+10FFFF
    };

    // Every declared parameter, switches included, is tried with every malformed text.
    for (std::uint32_t i = 0; i < plugin.paramCount(); ++i)
    {
        const auto id = plugin.paramInfo (i).id;

        for (const auto* text : texts)
        {
            SCOPED_TRACE ("parameter " + std::to_string (i) + ", text " + ::testing::PrintToString (std::string (text)));
            double value = -1.0;
            // A refusal must also leave the output untouched: value still holds its -1.0.
            EXPECT_FALSE (params->text_to_value (&p, id, text, &value));
            EXPECT_EQ (value, -1.0);
        }

        // Well-formed text beyond ASCII still reaches the parameter.
        double value = -1.0;
        // The same text is given to every parameter and only success is checked, not the value it
        // sets.
        EXPECT_TRUE (params->text_to_value (&p, id, "1 \xc2\xb5s \xe2\x80\x93 \xf0\x9f\x8e\x9a", &value)) << i;
    }
}
