// outline_io.h: the document's outline to and from the outline file: the records of
// solver/outline_file.h built onto the outline, and the outline written as records.
//
// Index
//   - Reading:  outlineRecordsFit, buildOutline, loadOutlineFile
//   - Writing:  writeOutlineFile
#pragma once
#include <vector>

#include "solver/outline_file.h"

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
bool outlineRecordsFit(const std::vector<OutlineRecord> &records); // the item heap takes them once outline and ridges are freed
void buildOutline(const std::vector<OutlineRecord> &records); // the closed chain through them, onto the emptied outline; sets allSlopesEqual
// The file's outline in place of the current one (ridges cleared); fewer than three edges leave
// an empty outline. False, with nothing changed, when the file cannot be opened or is too large.
bool loadOutlineFile(const char *fileName);

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// outline into the file through a temporary file renamed over it; true when it was written and
// renamed into place (a failed save leaves the old file). Takes no heap memory.
bool writeOutlineFile(const char *fileName);
