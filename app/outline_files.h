// outline_files.h: outline files in one-character slots; the format itself is the solver's.
#pragma once
#include <string>

#include "solver/outline_file.h"                       // formatStrNumber and the reading and writing

struct Button;

extern char lastSlot;                                  // slot of the last load attempt, 0 before any

std::string slotFileName(char c);                      // "save" + c + ".str"
bool saveOutline(const char *fileName);                // true when the file was written and renamed into place
// Replaces outline when the file is read whole, checked and fits; false (the reason in error) else.
bool loadOutline(const char *fileName, OutlineReadError &error);
bool loadOutline(const char *fileName);                // the same without the reason
void slotCommand(Button *button);                      // the whole Load or Save command; a Load over unsaved changes asks first
bool loadQuestionOpen();                               // the Load button asks: a second Load or L loads
void loadQuestionStep();                               // end of each pass: any other input closes the question
std::string czechReason(const std::string &reason);    // a reader's reason in Czech words (UTF-8), for the Czech message line
void clearSaveFailure();                               // the next command after a failed load or save restores the caption
bool saveFailureCaptionShown();                        // the Save button shows the failure caption
bool loadFailureCaptionShown();                        // the Load button shows it
void showSaveFailure();                                // the bell and the failure caption on Save, as a failed save (the X command's exports)
