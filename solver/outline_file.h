// outline_file.h: the outline file format: one line per edge with its start corner and its
// slope in degrees, three numbers of 23 characters, CR LF line ends. Bytes to records and
// back, for the designer, the batch tool, the tests and the benchmarks alike; no screen, no
// prompt, no outline of anybody's: the caller gives the records and takes them.
//
// Index
//   - Records:   OutlineRecord
//   - Numbers:   formatStrNumber
//   - Writing:   formatOutlineLine, writeOutlineFileFrom
//   - Reading:   readOutlineBytes, readOutlineFile
#pragma once
#include <cstddef>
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
// Writing (no heap memory: the crash save writes with an exhausted heap)
//----------------------------------------------------------------------------------
void formatOutlineLine(const OutlineRecord &record, char line[73]); // one line of 73 bytes, CR LF included, no 0
// The records that next gives, one per call until it answers false, into the file through a
// temporary file renamed over it; true when it was written and renamed into place (a failed
// save leaves the old file, and errno says why).
bool writeOutlineFileFrom(const char *fileName, bool (*next)(void *context, OutlineRecord &record), void *context);

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// Every record of the bytes, up to and including one with a malformed number (read as 0) or a
// coordinate beyond 1E100; byte 26 ends the data; CR LF, a lone CR or a lone LF end a line.
void readOutlineBytes(const char *data, size_t n, std::vector<OutlineRecord> &records);
// The same of a file's bytes; false when the file cannot be opened.
bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records);
