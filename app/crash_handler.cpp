// crash_handler.cpp: the end of the program, and what happens when it fails at run time.
//
// Index
//   - Hooks and the end of the program (endProgram)
//   - The heap hook (heapErrorHook)
//   - The report and the crash save (runtimeErrorHandler)
//   - Catching failures: floating-point traps, signals, the recovery context
//
// A fault (a floating-point trap, an integer division by zero, a stack overflow, a bad memory
// access) arrives as a signal. The signal handler only works out the failure code and then
// leaves the signal context for a recovery context of its own, prepared at start-up on a stack
// of its own, which runs endProgram: the report and the crash save run as ordinary code, on a
// sound stack, with the outline in memory as the fault left it.
#include "crash_handler.h"

#include <fcntl.h>     // Required for: open()
#include <signal.h>    // Required for: sigaction(), sigaltstack(), siginfo_t
#include <sys/resource.h>  // Required for: getrlimit()
#include <ucontext.h>  // Required for: getcontext(), makecontext(), setcontext()
#include <unistd.h>    // Required for: read(), close(), _exit()

#include <cstdio>   // Required for: fputs(), fflush()
#include <cstdlib>  // Required for: exit(), strtoull()
#include <cstring>  // Required for: memset(), memcpy()
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define KALVEDO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVEDO_ASAN 1
#endif
#endif
#ifdef KALVEDO_ASAN
#include <sanitizer/common_interface_defs.h>  // Required for: __sanitizer_start_switch_fiber()
#endif

#include "app/crash_save.h"
#include "document/outline_document.h"
#include "editor/input.h"
#include "foundation/fp_env.h"
#include "foundation/item_heap.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Hooks and the end of the program
//----------------------------------------------------------------------------------
ExitHook exitHook = nullptr;                           // runs at every end
ExitHook savedExitHook = nullptr;                      // the hook before runtimeErrorHandler
uint32_t failedRequestSize = 0;                        // last failed request
bool heapRequestFailed = false;                        // failedRequestSize holds a failed request

static volatile sig_atomic_t endInProgress = 0;       // endProgram has begun: a fault now ends quietly
static volatile sig_atomic_t endFailure = 0;           // that end is a failure
static volatile sig_atomic_t endCode = 0;              // and its code

bool endProgramBegun() { return endInProgress != 0; }

// Each hook is taken out before it runs, so a hook that fails does not run again; a hook that
// puts back the one it replaced (as runtimeErrorHandler does) lets that one run next. After the
// hooks the traps are off: library clean-up at exit may raise faults of its own.
void endProgram(bool failure, int code)
{
    if (!endInProgress) {
        endFailure = failure;
        endCode = code;
        endInProgress = 1;
    }
    while (exitHook != nullptr) {
        ExitHook hook = exitHook;
        exitHook = nullptr;
        hook(failure, code);
    }
    fpTrapsDisarm();
    std::fflush(stdout);
    std::fflush(stderr);
    if (failure) _exit(code);                          // the stack may be abandoned: no destructors
    std::exit(code);
}

//----------------------------------------------------------------------------------
// The heap hook
//----------------------------------------------------------------------------------
void heapErrorHook(void *, size_t size)
{
    failedRequestSize = size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
    heapRequestFailed = true;
    endProgram(true, 203);
}

//----------------------------------------------------------------------------------
// The report and the crash save
//----------------------------------------------------------------------------------
static void say(const char *text) { std::fputs(text, stdout); }

static const char *messageOf(int code)
{
    switch (code) {
    case 200: return "200 : Deleni nulou";
    case 202: return "202 : Preteceni zasobniku";
    case 205: return "205 : Preteceni pri vypoctu";
    case 207: return "207 : Numericka chyba pri vypoctu";
    default: return "";
    }
}

void runtimeErrorHandler(bool failure, int code)
{
    exitHook = savedExitHook;                          // the earlier hooks run after this one
    gfxClose();                                        // back to the text console
    if (!failure) return;

    fpTrapsDisarm();                                   // nothing here may fail again
    say("\n");
    say("Nastala chyba pri behu programu ( ");
    say(intToText(code, 2).c_str());
    say(" )\n");
    if (code == 203 && heapRequestFailed) {
        uint64_t largest = itemHeapLargestFree(designerHeap);
        if (largest > UINT32_MAX) largest = UINT32_MAX; // a 32-bit count
        say("203 : Preteceni pameti, nutno ");
        say(std::to_string(failedRequestSize).c_str());
        say(", zbyva ");
        say(std::to_string(largest).c_str());
    } else {
        say(messageOf(code));
    }
    say("\n");
    char path[crashPathSize];
    if (!crashSaveName("", path)) std::memcpy(path, "crash.str", sizeof "crash.str");
    say("Aktualni soubor ukladam pod jmenem ");
    say(path);
    say("\n");
    std::fflush(stdout);
    int where = writeCrashSave(path);                  // the same name, unless it cannot be written here
    if (where == 2) {
        std::fputs("kalvedo: the current folder cannot be written; the outline is saved as ", stderr);
        std::fputs(path, stderr);
        std::fputs("\n", stderr);
    } else if (where == 0) {
        std::fputs("kalvedo: the crash save could not be written\n", stderr);
    }
    std::fflush(stderr);
}

//----------------------------------------------------------------------------------
// Catching failures
//----------------------------------------------------------------------------------
static const int caughtSignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGABRT}; // the faults that end the program

alignas(64) static unsigned char signalStack[256 * 1024];   // the handler runs here, even on a full stack
alignas(64) static unsigned char recoveryStack[2 * 1024 * 1024]; // the report and the crash save run here
static ucontext_t recoveryContext;                     // enters recoverFromFailure on recoveryStack
static volatile sig_atomic_t pendingCode = 0;          // the failure code the recovery ends with
static uintptr_t stackTop = 0;                         // the high end of the main stack, 0 if unknown
static uintptr_t stackLimit = 0;                       // its lowest address under the size limit, 0 if unknown

// The main stack's high end from /proc/self/maps, and its limit from the size limit.
static void findStackBounds()
{
    int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::string maps;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) maps.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    size_t at = maps.find("[stack]");
    if (at == std::string::npos) return;
    size_t lineStart = maps.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    size_t dash = maps.find('-', lineStart);
    if (dash == std::string::npos || dash > at) return;
    stackTop = std::strtoull(maps.c_str() + dash + 1, nullptr, 16);
    struct rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < stackTop)
        stackLimit = stackTop - limit.rlim_cur;
}

static uintptr_t interruptedStackPointer(void *context)
{
    const ucontext_t *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(uc->uc_mcontext.sp);
#else
    (void)uc;
    return 0;
#endif
}

// A fault at an address just around the stack pointer, inside the main stack's reach and
// near its limit (or the limit unknown), is a stack overflow.
static bool isStackOverflow(const siginfo_t *info, void *context)
{
    uintptr_t addr = reinterpret_cast<uintptr_t>(info->si_addr);
    uintptr_t sp = interruptedStackPointer(context);
    const uintptr_t below = 64 * 1024;                 // a push, a call or a red-zone store below sp
    const uintptr_t above = 1024 * 1024;               // a store into a large new frame above sp
    if (sp == 0 || addr + below < sp || addr > sp + above) return false;
    if (stackTop != 0 && addr >= stackTop) return false;
    if (stackLimit != 0 && addr > stackLimit + 4 * 1024 * 1024) return false; // far from the limit: another fault
    return true;
}

static int failureCode(int signal, const siginfo_t *info, void *context)
{
    switch (signal) {
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV:
        case FPE_FLTDIV: return 200;                   // division by zero
        case FPE_FLTOVF: return 205;                   // floating-point overflow
        case FPE_INTOVF: return 215;                   // integer overflow
        default: return 207;                           // invalid operation, and any other trap
        }
    case SIGSEGV: return isStackOverflow(info, context) ? 202 : 216;
    case SIGBUS: return 216;                           // a bad memory access
    case SIGABRT: return 217;                          // the program aborted (an uncaught exception)
    case SIGILL: return 218;                           // an illegal instruction
    default: return 255;
    }
}

static void recoverFromFailure()
{
#ifdef KALVEDO_ASAN
    __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
    fpTrapsDisarm();
    endProgram(true, pendingCode);
}

// The first fault goes to the report; a fault once the end has begun (in the report, the crash
// save or a later exit hook) ends the process at once, with the code of the failure being
// reported, so that nothing is reported twice.
static void onFailureSignal(int signal, siginfo_t *info, void *context)
{
    int code = failureCode(signal, info, context);
    if (endInProgress) _exit(endFailure ? endCode : code);
    pendingCode = code;
#ifdef KALVEDO_ASAN
    __sanitizer_start_switch_fiber(nullptr, recoveryStack, sizeof recoveryStack); // the stack left behind is dead
#endif
    setcontext(&recoveryContext);                      // leaves the signal context for good
    _exit(pendingCode);                                // only if the recovery context could not be entered
}

void installFailureCatching()
{
    findStackBounds();

    stack_t alternate;
    std::memset(&alternate, 0, sizeof alternate);
    alternate.ss_sp = signalStack;
    alternate.ss_size = sizeof signalStack;
    sigaltstack(&alternate, nullptr);

    getcontext(&recoveryContext);                      // the signal mask and FPU state of ordinary code
    recoveryContext.uc_stack.ss_sp = recoveryStack;
    recoveryContext.uc_stack.ss_size = sizeof recoveryStack;
    recoveryContext.uc_link = nullptr;
    makecontext(&recoveryContext, recoverFromFailure, 0);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = onFailureSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigfillset(&action.sa_mask);                       // nothing interrupts the handler
    for (int s : caughtSignals) sigaction(s, &action, nullptr);

    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);              // a file size limit fails the save, not the program

    fpTrapsArm();                                      // clears stale flags first
}
