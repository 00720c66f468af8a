// outline_io.h: the document's outline to and from the outline file: the records of
// solver/outline_file.h built onto the outline, and the outline written as records.
//
// Index
//   - Reading:  outlineMetresPerUnit, outlineRecordsFit, readDesignerOutline, buildOutline,
//               loadOutlineFile
//   - Writing:  writeOutlineFile
#pragma once
#include <vector>

#include "solver/outline_file.h"

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
extern double outlineMetresPerUnit;                  // the last loaded file's UNIT (metres per world unit); 0: none given
bool outlineRecordsFit(const std::vector<OutlineRecord> &records); // the item heap takes them once outline and ridges are freed
void buildOutline(const std::vector<OutlineRecord> &records); // the closed chain through them, onto the emptied outline; sets allSlopesEqual
// The file read and checked as the designer takes it: the reader's rules, then at least three
// corners unless it is OPEN, and an outline that does not cross itself. False with the reason
// and line, records emptied, when it is refused.
bool readDesignerOutline(const char *fileName, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                         OutlineReadError &error);
// The file's outline in place of the current one (ridges cleared). False, with nothing changed,
// when the file is refused (the reason in error) or is too large for the item heap.
bool loadOutlineFile(const char *fileName, OutlineReadError &error);
bool loadOutlineFile(const char *fileName);            // the same without the reason

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// outline into the file through a temporary file renamed over it; true when it was written and
// renamed into place (a failed save leaves the old file). Takes no heap memory.
bool writeOutlineFile(const char *fileName);
