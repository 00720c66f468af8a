// outline_file.h: the outline file format: one line per edge with its start corner and its
// slope in degrees, three numbers of 23 characters, CR LF line ends. Read and written here for
// the designer, the batch tool, the tests and the benchmarks alike; no screen, no prompt.
//
// Index
//   - Records:   OutlineRecord
//   - Numbers:   formatStrNumber
//   - Writing:   writeOutlineFile
//   - Reading:   readOutlineFile, outlineRecordsFit, buildOutline, loadOutlineFile
#pragma once
#include <vector>

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------
struct OutlineRecord {
    double x, y, degrees;                              // a corner and the slope of the edge that starts there
};

//----------------------------------------------------------------------------------
// Numbers
//----------------------------------------------------------------------------------
void formatStrNumber(double value, char out[24]);      // exactly 23 characters and a terminating 0

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// outline into the file through a temporary file renamed over it; true when it was written and
// renamed into place (a failed save leaves the old file). Takes no heap memory.
bool writeOutlineFile(const char *fileName);

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// Every record of the file, up to and including one with a malformed number (read as 0) or a
// coordinate beyond 1E100; byte 26 ends the data; CR LF, a lone CR or a lone LF end a line.
// False when the file cannot be opened.
bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records);
bool outlineRecordsFit(const std::vector<OutlineRecord> &records); // the item heap takes them once outline and ridges are freed
void buildOutline(const std::vector<OutlineRecord> &records); // the closed chain through them, onto the emptied outline; sets allSlopesEqual
// The file's outline in place of the current one (ridges cleared); fewer than three edges leave
// an empty outline. False, with nothing changed, when the file cannot be opened or is too large.
bool loadOutlineFile(const char *fileName);
