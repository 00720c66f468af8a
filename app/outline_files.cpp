// outline_files.cpp: placeholder until the outline files land.
#include "outline_files.h"

#include <cstdio>  // Required for: snprintf()

char lastSlot = 0;                                     // slot of the last load attempt

void formatStrNumber(double value, char out[24]) { std::snprintf(out, 24, "%23.14E", value); }
std::string slotFileName(char c) { return std::string("save") + c + ".str"; }
bool saveOutline(const char *) { return false; }
void loadOutline(const char *) {}
void slotCommand(Button *) {}
void clearSaveFailure() {}
