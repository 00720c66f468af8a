// shell.h: the entry, start-up, the main loop, shut-down and the help text.
#pragma once

int kalvedoMain(int argc, char **argv);                // the whole program; gives the exit status
void startUp();
void shutDown();
void clearAll();                                       // empties outline and ridges, slope 45
[[noreturn]] void printHelp();                         // the 25 help lines, then status 0
[[noreturn]] void printVersion();                      // "kalvedo <version>", then status 0
void mainLoopPass();                                   // one input pass, one mode step, one panel refresh
void runMainLoop();                                    // passes until commandKey is Esc; sleeps when idle

void prepareProgram();                                 // heap-error hook and text font, before anything else
void applyArguments(int argc, char **argv);            // --unit m|cm|mm anywhere, then the first other argument as applyArgument takes it
void applyArgument(const char *arg);                   // argument 1: "?", "--help", "-h" print the help, "--version" the version, "ENGLISH" sets englishUi
void beginEditing();                                   // the state the main loop begins in: drawing, first corner awaited
const char *helpLine(int n);                           // line n (1-25) of the help text
