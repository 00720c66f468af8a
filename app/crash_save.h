// crash_save.h: where the crash save goes. It never overwrites an earlier one: crash.str, or
// crash1.str, crash2.str … when those exist, in the current folder; when nothing can be written
// there, the same in the user's state folder ($XDG_STATE_HOME/kalvedo, else
// ~/.local/state/kalvedo, created). No heap memory is taken: it runs with an exhausted heap.
//
// Index
//   - crashSaveName, writeCrashSave
#pragma once
#include <cstddef>

constexpr size_t crashPathSize = 4096;                 // room for a crash save's path

// The first name of crash.str, crash1.str … that does not exist in folder ("" the current
// one, else ending in '/'); false when the path does not fit or every number is taken.
bool crashSaveName(const char *folder, char path[crashPathSize]);
// The outline saved under a new crash name: 1 when in the current folder, 2 when in the state
// folder, 0 when neither could be written. path holds the name written, or the one tried here.
int writeCrashSave(char path[crashPathSize]);
