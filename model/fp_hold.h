// fp_hold.h (inner): the calling thread's floating-point environment held for the length of a
// model build or an export, then given back exactly as it was.
//
// Index
//   - FpHold
//
// The model judges whatever the solver gave it, and the export libraries compute with faults
// of their own: a degenerate input may overflow a sum or leave a quotient undefined, which the
// checks catch. So the work runs with every trap masked and the flags clear; at the end the
// caller's environment comes back whole, traps and flags as they were, and the flags raised
// meanwhile are dropped. The environment belongs to the thread: other threads never see it.
#pragma once
#include <cfenv>  // Required for: fenv_t, feholdexcept(), fesetenv()

//----------------------------------------------------------------------------------
// FpHold
//----------------------------------------------------------------------------------
struct FpHold {
    std::fenv_t saved;                                 // the caller's environment
    FpHold() { std::feholdexcept(&saved); }            // saved, flags cleared, every trap masked
    ~FpHold() { std::fesetenv(&saved); }               // given back as it was
    FpHold(const FpHold &) = delete;
    FpHold &operator=(const FpHold &) = delete;
};
