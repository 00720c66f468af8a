// exit_question.cpp: the question before an exit that would lose changes, and the orderly end
// on SIGTERM, SIGINT, SIGHUP and SIGQUIT or a lost X connection.
//
// Index
//   - State
//   - The question
//   - Signals
//   - A library's exit: the crash save when Xlib ends the process
#include "exit_question.h"

#include <signal.h>  // Required for: sigaction()

#include <cstdlib>  // Required for: atexit()
#include <cstdio>   // Required for: fprintf(), fflush()
#include <cstring>  // Required for: memset()

#include "app/crash_handler.h"
#include "app/crash_save.h"
#include "app/outline_files.h"
#include "app/shell.h"
#include "display/buttons.h"
#include "editor/dispatch.h"
#include "editor/history.h"
#include "editor/refusals.h"
#include "platform/input_services.h"
#include "platform/key_codes.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static bool questionOpen = false;                      // the Exit button asks
static bool signalEnd = false;                         // a signal ended the designer: the main loop stops

static const char questionCz[] = "Konec?";             // the Exit button while it asks
static const char questionEn[] = "Exit?";

//----------------------------------------------------------------------------------
// The question
//----------------------------------------------------------------------------------
static void closeQuestion()
{
    questionOpen = false;
    if (exitButton != nullptr) drawButton(exitButton, "");
}

// Esc that reaches the end of a pass ends the program, unless it would lose changes: then the
// first one asks. A solve and a slot prompt take their own Esc, so none of theirs comes here.
void exitQuestionStep()
{
    if (commandKey == keyEsc) {
        if (questionOpen || !historyUnsaved()) return; // the loop ends on this Esc
        questionOpen = true;
        commandKey = 0;
        pfCancelQuit();                                // a closed window asks too, and may stay
        if (exitButton != nullptr) drawButton(exitButton, englishUi ? questionEn : questionCz);
        ringBell();
        sayWords("Neuložené změny: Esc znovu ukončí, jiná klávesa pokračuje", "Unsaved changes: Esc again exits, any other key goes on");
        return;
    }
    if (questionOpen && passHadInput) closeQuestion(); // any other key or click goes on
}

bool exitQuestionOpen() { return questionOpen; }

//----------------------------------------------------------------------------------
// Signals
//----------------------------------------------------------------------------------
// The handler only records the signal; every key wait then ends as Esc, so a solve, a slot
// prompt or a debug pause ends at once and the main loop's next check does the rest.
static void onEndSignal(int) { pfFeedInterrupt(); }

void installEndSignals()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);               // the terminal closed, or a desktop logout
    sigaction(SIGQUIT, &action, nullptr);
}

// Unsaved changes go to crash.str (or the state folder), and stderr says where, after what.
static void crashSaveIfUnsaved(const char *endedBy)
{
    if (!historyUnsaved()) return;
    char path[crashPathSize];
    int where = writeCrashSave(path);
    if (where != 0) std::fprintf(stderr, "kalvedo: %s; the outline is saved as %s\n", endedBy, path);
    else std::fprintf(stderr, "kalvedo: %s; %s could not be written, nor in the state folder\n", endedBy, path);
    std::fflush(stderr);
}

bool endOnSignalIfAsked()
{
    if (signalEnd) return true;
    if (!pfInterruptRequested()) return false;
    crashSaveIfUnsaved("ended by a signal");
    signalEnd = true;                                  // the main loop ends after this pass, status 0
    return true;
}

bool endedBySignal() { return signalEnd; }

//----------------------------------------------------------------------------------
// A library's exit
//----------------------------------------------------------------------------------
// A library that gives up ends the process through exit() itself: Xlib does so when the
// connection to the X server is lost (the server ended, the session closed). Every end of the
// designer's own passes through endProgram first, so an exit() while the main loop runs and no
// end has begun is such a library's, and the outline is saved as after a signal.
static bool foreignExitArmed = false;                  // the main loop runs

static void onForeignExit()
{
    if (!foreignExitArmed || endProgramBegun()) return;
    foreignExitArmed = false;
    crashSaveIfUnsaved("the display connection was lost");
}

void armForeignExitSave(bool armed)
{
    static bool registered = false;
    if (armed && !registered) registered = std::atexit(onForeignExit) == 0;
    foreignExitArmed = armed;
}
