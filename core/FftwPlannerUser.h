#pragma once

namespace harrowvane::brackenmoor
{
/** Held by everything in the module that makes FFT plans, for at least as long as its plans live
    (declare it before the FFT it covers). FFTW keeps its planner in globals that only its cleanup
    call frees; the module links its own copy of FFTW, so when the last holder goes the planner is
    freed. Otherwise a host that loads and unloads the module many times, as scanners do, would
    grow by a planner each time. Any thread; does nothing when FFTW is not the FFT backend. */
class FftwPlannerUser
{
public:
    FftwPlannerUser();
    ~FftwPlannerUser();

    FftwPlannerUser (const FftwPlannerUser&) = delete;
    FftwPlannerUser& operator= (const FftwPlannerUser&) = delete;
};
} // namespace harrowvane::brackenmoor
