// exit_question.cpp: the question before an exit that would lose changes, and the orderly end
// on SIGTERM, SIGINT, SIGHUP and SIGQUIT.
//
// Index
//   - State
//   - The question
//   - Signals
#include "exit_question.h"

#include <signal.h>  // Required for: sigaction()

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

bool endOnSignalIfAsked()
{
    if (signalEnd) return true;
    if (!pfInterruptRequested()) return false;
    if (historyUnsaved()) {
        char path[crashPathSize];
        int where = writeCrashSave(path);
        if (where != 0) std::fprintf(stderr, "kalvedo: ended by a signal; the outline is saved as %s\n", path);
        else std::fprintf(stderr, "kalvedo: ended by a signal; %s could not be written, nor in the state folder\n", path);
        std::fflush(stderr);
    }
    signalEnd = true;                                  // the main loop ends after this pass, status 0
    return true;
}

bool endedBySignal() { return signalEnd; }
