// exit_question.h: no work is lost on exit. While the outline has unsaved changes, Esc, the
// Exit button and the window's close button first ask ("Konec?" / "Exit?" on the Exit button,
// with the bell); a second one ends, anything else goes on. SIGTERM, SIGINT, SIGHUP and SIGQUIT
// do not ask: with unsaved changes the outline goes to a crash save (app/crash_save.h), then
// the program ends.
//
// Index
//   - The question:  exitQuestionStep, exitQuestionOpen
//   - Signals:       installEndSignals, endOnSignalIfAsked
#pragma once

//----------------------------------------------------------------------------------
// The question
//----------------------------------------------------------------------------------
void exitQuestionStep();                               // end of each pass: Esc asks, ends, or the question goes
bool exitQuestionOpen();                               // the Exit button asks now

//----------------------------------------------------------------------------------
// Signals
//----------------------------------------------------------------------------------
void installEndSignals();                              // SIGTERM, SIGINT, SIGHUP and SIGQUIT end the designer in order
bool endOnSignalIfAsked();                             // a signal came: crash.str if unsaved; true: the main loop ends
bool endedBySignal();                                  // endOnSignalIfAsked has ended the designer
// While armed, an exit() that is not the program's own end (Xlib's, when the X connection is
// lost) writes the crash save as a signal does. The entry arms it around the main loop.
void armForeignExitSave(bool armed);
