#pragma once

namespace harrowvane::brackenmoor
{
/** Whether this processor runs the AVX-512 paths (F, VL and DQ), which the audio path picks at
    run time beside its SSE2 baseline. Include it outside any target pragma, so that it keeps the
    baseline's instructions. */
inline bool processorHasWideInstructions() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl") && __builtin_cpu_supports ("avx512dq");
}
} // namespace harrowvane::brackenmoor
