// fp_env.cpp: arming, suspending and resuming the floating-point traps (glibc).
#include "fp_env.h"

#include <cfenv>  // Required for: feclearexcept(), feenableexcept(), fedisableexcept(), fegetexcept()

static const int trappedFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID; // the faults that end the program

void fpTrapsArm()
{
    feclearexcept(FE_ALL_EXCEPT);      // a stale flag would otherwise be reported at the next trap
    feenableexcept(trappedFaults);
}

void fpTrapsDisarm() { fedisableexcept(FE_ALL_EXCEPT); }

int fpTrapsSuspend()
{
    int saved = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    return saved;
}

void fpTrapsResume(int saved)
{
    feclearexcept(FE_ALL_EXCEPT);
    if (saved != 0) feenableexcept(saved);
}

bool fpTrapsArmed() { return (fegetexcept() & trappedFaults) != 0; }
