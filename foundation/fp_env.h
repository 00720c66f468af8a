// fp_env.h: the floating-point trap state of the program's own computations.
//
// The program computes with traps on for division by zero, overflow and invalid operations,
// so that such a fault ends it through the run-time error handler. Calls into libraries that
// raise faults of their own (the window system, the C library's formatting) run with the traps
// suspended; the fault flags are cleared before the traps are armed again.
#pragma once

void fpTrapsArm();                     // clear the flags, then trap division by zero, overflow, invalid
void fpTrapsDisarm();                  // no traps at all (the orderly end, tests that want none)
int fpTrapsSuspend();                  // mask every trap; gives the state to hand back to fpTrapsResume
void fpTrapsResume(int saved);         // clear the flags, then restore the traps that were on
bool fpTrapsArmed();                   // any of the three traps is on
