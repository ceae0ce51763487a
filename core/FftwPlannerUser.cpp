#include "core/FftwPlannerUser.h"

#include <mutex>

#if JUCE_DSP_USE_STATIC_FFTW
extern "C" void fftwf_cleanup (void);
#endif

namespace harrowvane::brackenmoor
{
namespace
{
// A new holder waits here while the last one frees the planner, so no plan is ever made
// while the planner is being torn down.
std::mutex& holdersLock()
{
    static std::mutex lock;
    return lock;
}

int holders = 0;
} // namespace

FftwPlannerUser::FftwPlannerUser()
{
    const std::lock_guard<std::mutex> lock (holdersLock());
    ++holders;
}

FftwPlannerUser::~FftwPlannerUser()
{
    const std::lock_guard<std::mutex> lock (holdersLock());

    if (--holders == 0)
    {
#if JUCE_DSP_USE_STATIC_FFTW
        fftwf_cleanup();
#endif
    }
}
} // namespace harrowvane::brackenmoor
