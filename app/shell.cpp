// shell.cpp: placeholder until the frame lands.
#include "shell.h"

#include <cstdlib>  // Required for: exit()

#include "solver/roof_records.h"

int kalvedoMain(int, char **) { return 0; }
void startUp() {}
void shutDown() {}
void clearAll()
{
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
}
void printHelp() { std::exit(0); }
void mainLoopPass() {}
void runMainLoop() {}
