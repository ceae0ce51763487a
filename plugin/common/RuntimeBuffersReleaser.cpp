// Linked into each Windows module (VST3 and CLAP) and the CLAP test fixture module.

namespace __gnu_cxx
{
// The C++ runtime's release of its own buffers; it declares it in no header.
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace harrowvane::brackenmoor
{
namespace
{
// A Windows module carries its own copy of the C++ runtime, which allocates a buffer for
// throwing exceptions when memory runs out (some 70 KB) as the module loads and never frees it:
// every load and unload by a host would leave one behind. Made before and so destroyed after
// every other static object of the module, the last thing to go releases it.
struct RuntimeBuffersReleaser
{
    ~RuntimeBuffersReleaser() { __gnu_cxx::__freeres(); }
};

__attribute__ ((init_priority (101))) const RuntimeBuffersReleaser runtimeBuffersReleaser;
} // namespace
} // namespace harrowvane::brackenmoor
