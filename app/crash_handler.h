// crash_handler.h: the exit hook that reports a run-time failure in Czech and saves the
// outline to crash.str, and the heap hook that records a failed request.
#pragma once
#include <cstddef>
#include <cstdint>

typedef void (*ExitHook)(bool failure, int code);      // learns whether the end is a failure, and its code

extern ExitHook exitHook;                              // runs at every end of the program
extern ExitHook savedExitHook;                         // the hook before runtimeErrorHandler
extern uint32_t failedRequestSize;                     // bytes of the last failed heap request
extern bool heapRequestFailed;                         // failedRequestSize holds a failed request

[[noreturn]] void endProgram(bool failure, int code);  // runs the exit hook, then ends the process
bool endProgramBegun();                                // endProgram runs: an exit() now is the program's own
void heapErrorHook(void *context, size_t size);        // the designer heap's failure function: failure 203
void runtimeErrorHandler(bool failure, int code);      // the report and the crash save
void installFailureCatching();                         // traps and signal handlers for run-time failures
