// crash_handler.cpp: placeholder until the crash save lands.
#include "crash_handler.h"

#include <cstdlib>  // Required for: exit()

ExitHook exitHook = nullptr;                           // runs at every end
ExitHook savedExitHook = nullptr;                      // the hook before runtimeErrorHandler
uint32_t failedRequestSize = 0;                        // last failed request
bool heapRequestFailed = false;                        // a request failed

void endProgram(bool failure, int code)
{
    if (exitHook != nullptr) exitHook(failure, code);
    std::exit(code);
}
void heapErrorHook(size_t size) { failedRequestSize = static_cast<uint32_t>(size); heapRequestFailed = true; endProgram(true, 203); }
void runtimeErrorHandler(bool, int) {}
void installFailureCatching() {}
