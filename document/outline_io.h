// outline_io.h: the document's outline to and from the outline file: the records of
// solver/outline_file.h built onto the outline, and the outline written as records.
//
// Index
//   - Reading:  takeFileUnit, outlineRecordsFit, readDesignerOutline, buildOutline,
//               loadOutlineFile
//   - Writing:  writeOutlineFile, writeOpenOutlineFile
#pragma once
#include <vector>

#include "foundation/geometry.h"
#include "solver/outline_file.h"

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// A loaded file's UNIT: metresPerWorldUnit (1 without one), and the designer's unit where it is
// a metre, a centimetre or a millimetre.
void takeFileUnit(const OutlineKeywords &keywords);
bool outlineRecordsFit(const std::vector<OutlineRecord> &records); // the item heap takes them once outline and ridges are freed
void buildOutline(const std::vector<OutlineRecord> &records); // the closed chain through them, onto the emptied outline; sets allSlopesEqual
// The open chain through them onto the emptied outline (an edge from each corner to the next,
// the last corner where drawing goes on); sets allSlopesEqual.
void buildOpenOutline(const std::vector<OutlineRecord> &records);
// The file read and checked as the designer takes it: the reader's rules, then at least three
// corners unless it is OPEN, and an outline that does not cross itself. False with the reason
// and line, records emptied, when it is refused.
bool readDesignerOutline(const char *fileName, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                         OutlineReadError &error);
// The file's outline in place of the current one (ridges cleared), an OPEN one as an open chain
// (keywords says which). False, with nothing changed,
// when the file is refused (the reason in error) or is too large for the item heap.
bool loadOutlineFile(const char *fileName, OutlineReadError &error, OutlineKeywords &keywords);
bool loadOutlineFile(const char *fileName, OutlineReadError &error); // the same without the keywords
bool loadOutlineFile(const char *fileName);            // the same without the reason

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// outline into the file through a temporary file renamed over it; true when it was written and
// renamed into place (a failed save leaves the old file). Takes no heap memory. A world unit
// other than a metre adds the keyword section with its UNIT line.
bool writeOutlineFile(const char *fileName);
// An outline still being drawn: the start corner of every edge and then lastCorner, the corner
// drawing goes on from, and the OPEN keyword section. Takes no heap memory either.
bool writeOpenOutlineFile(const char *fileName, const Point2 &lastCorner);
