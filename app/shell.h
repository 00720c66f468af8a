// shell.h: the entry, start-up, the main loop, shut-down and the help text.
#pragma once

#include "document/designer_state.h"                  // clearAll, which start-up and Clear use

[[noreturn]] int kalvedoMain(int argc, char **argv);   // the whole program; ends it with its status, the one orderly end
bool startUp();                                        // false: no screen (the message is printed)
void installFileCommands();                            // the dispatch's Load, Save and X run the app's commands
[[noreturn]] void finishProgram(int status);           // after the main loop: shut-down, then the orderly end
void shutDown();
void printHelp();                                      // the 25 help lines on standard output
void printVersion();                                   // "kalvedo <version>"
void mainLoopPass();                                   // one input pass, one mode step, one panel refresh
int runMainLoop();                                     // passes until commandKey is Esc or a signal ends it; gives the status

void prepareProgram();                                 // heap-error hook and text font, before anything else
// Argument 1: "?", "--help", "-h" print the help, "--version" the version (true: the program
// ends with status 0, before start-up), "ENGLISH" sets englishUi.
bool applyArgument(const char *arg);
// --unit m|cm|mm anywhere, then the first other argument as applyArgument takes it: the status
// to end with before start-up (0 after the help or the version, 2 for a bad unit), else -1.
int applyArguments(int argc, char **argv);
void beginEditing();                                   // the state the main loop begins in: drawing, first corner awaited
const char *helpLine(int n);                           // line n (1-25) of the help text
