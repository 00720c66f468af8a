// outline_file.h: the outline file format: one line per edge with its start corner and its
// slope in degrees, three numbers of 23 characters, CR LF line ends. Bytes to records and
// back, for the designer, the batch tool, the tests and the benchmarks alike; no screen, no
// prompt, no outline of anybody's: the caller gives the records and takes them.
//
// A public header of the solver library: the designer, the batch tools and the tests read and write outline files through it.
//
// Index
//   - Records:   OutlineRecord
//   - Numbers:   formatStrNumber
//   - Writing:   formatOutlineLine, writeOutlineFileFrom
//   - Reading:   OutlineKeywords, OutlineReadError, outline file bounds, readOutlineBytes,
//                readOutlineFile
#pragma once
#include <cstddef>
#include <string>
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
// The same with bytes after the records (the byte 26 and the keyword section); nullptr: none.
bool writeOutlineFileFrom(const char *fileName, bool (*next)(void *context, OutlineRecord &record), void *context,
                          const char *after);
// The keyword section of an outline still being drawn, byte 26 included.
constexpr const char openOutlineSection[] = "\x1a\r\nKALVEDO-STR 2\r\nOPEN\r\n";

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// A file is read whole or not at all. The outline's lines come first, one corner each: x, y and
// the slope in degrees separated by blanks (spaces or tabs); blank lines mean nothing; CR LF, a
// lone CR or a lone LF end a line. Byte 26 ends them; when what follows it (after one line end)
// is the line KALVEDO-STR 2, keyword lines follow, else the rest is ignored.

// What the keyword lines after KALVEDO-STR 2 said.
struct OutlineKeywords {
    bool open = false;                                 // OPEN: the outline is still being drawn
    double metresPerUnit = 0.0;                        // UNIT M: metres per world unit; 0 when not given
};

// Why a file was refused, and where.
struct OutlineReadError {
    long line = 0;                                     // the line (from 1) the reason is on; 0 for the file as a whole
    std::string reason;                                // "a corner has no slope"
};

constexpr long outlineFileMaxLines = 1000000;          // a file of more lines is refused
constexpr long outlineFileMaxBytes = outlineFileMaxLines * 100; // lines of 73 bytes and room for blanks
constexpr size_t outlineNumberMaxLength = 64;          // a longer number is refused

// The records and keywords of the bytes, or false with the reason and line (records emptied).
bool readOutlineBytes(const char *data, size_t n, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                      OutlineReadError &error);
// The same of a regular file's bytes, read once: a folder, FIFO, device, or a file beyond
// outlineFileMaxBytes is refused without blocking, as is one that cannot be opened (errno set).
bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                     OutlineReadError &error);
// The same without the keywords and the reason.
bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records);
