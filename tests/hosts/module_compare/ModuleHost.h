#pragma once

// A small host of our own that drives a built module (VST3 or CLAP, Linux or Windows) through
// the same deterministic work, so that two modules can be compared sample for sample and state
// byte for byte. It links nothing of the plug-in and no framework: only the two plug-in
// interfaces and the system's loader.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brackenmoor_module_host
{
using Bytes = std::vector<std::uint8_t>;

// Anything that stops a run; its text names what failed.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

//==============================================================================
// The system's loader: dlopen on Linux, LoadLibraryW on Windows.
class ModuleLibrary
{
public:
    explicit ModuleLibrary (const std::string& utf8Path);
    ~ModuleLibrary();

    ModuleLibrary (const ModuleLibrary&) = delete;
    ModuleLibrary& operator= (const ModuleLibrary&) = delete;

    // Null when the module does not export the name.
    void* symbol (const char* name) const;
    void* nativeHandle() const { return handle; }

private:
    void* handle = nullptr;
};

//==============================================================================
// The work every module gets: the same on every system and with every standard library.
namespace Workload
{
constexpr double sampleRate = 48000.0;
constexpr int numChannels = 2;
constexpr int numBlocks = 64;
constexpr int minBlockSize = 64;
constexpr int maxBlockSize = 512;

// A parameter set through the host's interface in the first block. All of the plug-in's
// parameters range over 0..1, so the value is both the plain and the normalised one.
struct Setting
{
    const char* id;
    double value;
};

const std::vector<Setting>& settings();

// The length of every block, between minBlockSize and maxBlockSize.
const std::vector<int>& blockSizes();

// The input, frame-interleaved: every block's frames one after another.
const std::vector<float>& input();

// Runs every block through process, which gets one input and one output buffer per channel,
// and returns the output gathered in the input's layout.
using BlockProcess = std::function<void (std::size_t block, int frames, float** in, float** out)>;
std::vector<float> run (const BlockProcess& process);
} // namespace Workload

//==============================================================================
// What a module gives back: every output sample, frame-interleaved in the input's layout, and
// the state it saved at the end.
struct Rendering
{
    std::vector<float> samples;
    Bytes state;
};

// preparedFrames is the largest block the module is prepared for; the work's blocks go up to
// Workload::maxBlockSize whatever it is, so a smaller one sends the module longer blocks than
// it was told of, as careless hosts do.
Rendering renderVst3 (const std::string& modulePath, int preparedFrames = Workload::maxBlockSize);
Rendering renderClap (const std::string& modulePath, int preparedFrames = Workload::maxBlockSize);

// Loads a saved state into a fresh instance and saves it again.
Bytes resaveVst3 (const std::string& modulePath, const Bytes& state);
Bytes resaveClap (const std::string& modulePath, const Bytes& state);

//==============================================================================
// Files: samples as raw float32 little-endian, state as it stands.
Bytes readFile (const std::string& utf8Path);
void writeFile (const std::string& utf8Path, const Bytes& bytes);
Bytes samplesToBytes (const std::vector<float>& samples);
std::vector<float> samplesFromBytes (const Bytes& bytes);

// Compares two files; prints the outcome (the first difference, or a checksum when equal) and
// returns whether they are equal.
bool compareSamples (const std::string& pathA, const std::string& pathB);
bool compareState (const std::string& pathA, const std::string& pathB);
} // namespace brackenmoor_module_host
