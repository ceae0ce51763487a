/*
 * Command-line front end that maps argument lists to four commands: render, resave,
 * compare-samples and compare-state. Render runs the fixed workload through a VST3 or CLAP module,
 * rejects output that is non-finite or unchanged from the input, and writes samples and state.
 * Resave round-trips a state through a fresh instance, and the compare commands report the first
 * difference. runAndReport turns any thrown exception into a message and exit code 1, so the code
 * is 0 for success or equality, 1 for difference or failure, and 2 for bad usage.
 */
#include "ModuleHost.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace brackenmoor_module_host
{
namespace
{
const char* const usage =
    "Usage: brackenmoor_module_host <command> ...\n"
    "  render <vst3|clap> <module> <samples-out> <state-out> [<prepared-frames>]\n"
    "      Runs the fixed work (48 kHz stereo noise, 64 blocks of 64 to 512 frames, seven\n"
    "      parameters set in the first block) and writes every output sample (float32\n"
    "      little-endian, frames interleaved) and the state the module saves afterwards.\n"
    "      The module is prepared for blocks of 512 frames, or of prepared-frames: fewer\n"
    "      than the work sends.\n"
    "  resave <vst3|clap> <module> <state-in> <state-out>\n"
    "      Loads a saved state into a fresh instance and writes the state it saves again.\n"
    "  compare-samples <a> <b>\n"
    "  compare-state <a> <b>\n"
    "      Exit 0 when the two files are identical; otherwise names the first difference.\n"
    "<module> is the module binary: the .so or .vst3 file inside a VST3 bundle, or the .clap file.\n";

// Any text other than the two format names throws, so a typo fails the run instead of quietly
// picking CLAP.
bool isVst3 (const std::string& format)
{
    if (format == "vst3")
        return true;

    if (format == "clap")
        return false;

    throw Failure ("unknown format " + format + " (vst3 or clap)");
}

int preparedFrames (const std::string& text)
{
    // atoi gives 0 for non-numeric text, so "abc" is rejected by the range check below.
    const auto frames = std::atoi (text.c_str());

    if (frames < 1 || frames > Workload::maxBlockSize)
        throw Failure ("prepared frames must be 1 to " + std::to_string (Workload::maxBlockSize) + ", not " + text);

    return frames;
}

// Output equal to the input, or not finite, means the work never reached the processor in the
// intended way; two such modules would compare equal for the wrong reason.
void checkRendering (const Rendering& rendering)
{
    const auto& input = Workload::input();
    bool changed = false;

    for (std::size_t i = 0; i < rendering.samples.size(); ++i)
    {
        if (! std::isfinite (rendering.samples[i]))
            throw Failure ("output sample " + std::to_string (i) + " is not finite");

        // One sample differing from the input anywhere is enough to count the output as changed.
        changed = changed || rendering.samples[i] != input[i];
    }

    if (! changed)
        throw Failure ("the output equals the input: the settings took no effect");
}

int run (const std::vector<std::string>& args)
{
    // args[0] is the command; render takes five arguments, or six with the prepared frame count.
    if ((args.size() == 5 || args.size() == 6) && args[0] == "render")
    {
        const auto prepared = args.size() == 6 ? preparedFrames (args[5]) : Workload::maxBlockSize;
        const auto rendering = isVst3 (args[1]) ? renderVst3 (args[2], prepared) : renderClap (args[2], prepared);
        // Runs before any file is written, so a rejected rendering leaves no output files behind.
        checkRendering (rendering);
        writeFile (args[3], samplesToBytes (rendering.samples));
        writeFile (args[4], rendering.state);
        std::printf ("Rendered %zu frames through %s; state %zu bytes\n", rendering.samples.size() / Workload::numChannels,
                     args[2].c_str(), rendering.state.size());
        return 0;
    }

    if (args.size() == 5 && args[0] == "resave")
    {
        const auto state = readFile (args[3]);
        const auto saved = isVst3 (args[1]) ? resaveVst3 (args[2], state) : resaveClap (args[2], state);
        writeFile (args[4], saved);
        std::printf ("Loaded %zu bytes of state into %s and saved %zu\n", state.size(), args[2].c_str(), saved.size());
        return 0;
    }

    if (args.size() == 3 && args[0] == "compare-samples")
        return compareSamples (args[1], args[2]) ? 0 : 1;

    if (args.size() == 3 && args[0] == "compare-state")
        return compareState (args[1], args[2]) ? 0 : 1;

    // Only a lone "--help" or "-h" gets the text on stdout with exit 0; any other unmatched
    // argument list gets it on stderr with exit 2.
    const auto askedForHelp = args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
    std::fputs (usage, askedForHelp ? stdout : stderr);
    return askedForHelp ? 0 : 2;
}

int runAndReport (const std::vector<std::string>& args)
{
    try
    {
        const auto result = run (args);
        // Flushes the report before returning, so it is written out even if the process ends
        // abruptly afterwards.
        std::fflush (stdout);
        return result;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "brackenmoor_module_host: %s\n", e.what());
        // Failures share exit code 1 with a detected difference; the message on stderr tells them
        // apart.
        return 1;
    }
}
} // namespace
} // namespace brackenmoor_module_host

#if defined(_WIN32)
// Paths reach the program as UTF-16 and go on as UTF-8.
int wmain (int argc, wchar_t** argv)
{
    std::vector<std::string> args;

    for (int i = 1; i < argc; ++i)
    {
        // Passing -1 as the length makes the count include the terminating null, so the string is
        // sized one character shorter.
        const auto length = WideCharToMultiByte (CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8 ((std::size_t) (length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte (CP_UTF8, 0, argv[i], -1, utf8.data(), length, nullptr, nullptr);
        args.push_back (utf8);
    }

    return brackenmoor_module_host::runAndReport (args);
}
#else
int main (int argc, char** argv)
{
    // Skips argv[0], the program name, so args[0] is the command as on Windows.
    return brackenmoor_module_host::runAndReport (std::vector<std::string> (argv + 1, argv + argc));
}
#endif
