// outline_bytes_test.cpp: the outline file format as functions of bytes and records, with no
// outline of the designer's: records formatted line by line are the golden file's bytes, the
// writer fed records writes the same file, bytes in memory read as the file of them does, and
// every malformed file is refused whole with its line and reason.
#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: mkfifo(), mkdir()
#include <unistd.h>    // Required for: symlink(), ftruncate(), close()

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "solver/outline_crossing.h"
#include "solver/outline_file.h"
#include "tests/app/outline_files_temp_dir.h"

namespace {

// The golden file's records (the corners of outline_file_test's golden outline).
const std::vector<OutlineRecord> goldenRecords = {
    {100.0, -37.5, 45.0},
    {2.0 / 3.0, 0.0, 30.0},
    {-0.0, 9.999999999999998, 60.0},
    {2.421072493769445, 1e-5, 45.0},
};

// A source of records for writeOutlineFileFrom: the context is the index of the next one.
struct RecordSource {
    // Borrowed, not owned: the vector must outlive the write call that draws from it.
    const std::vector<OutlineRecord> *records;         // what to give
    // Only ever moves forward, so a source serves one write; a second write needs a fresh one,
    // starting again at 0.
    size_t next;                                       // the next to give
};
// Hands out one record per call and returns false once they run out, leaving `record` untouched.
// The signature is the callback type writeOutlineFileFrom takes, so all state travels through
// `context`.
bool nextRecord(void *context, OutlineRecord &record)
{
    RecordSource &s = *static_cast<RecordSource *>(context);
    if (s.next >= s.records->size()) return false;
    // The increment is what ends the sequence: with four records, calls one to four give indices 0
    // to 3 and the fifth finds next == 4 and returns false.
    record = (*s.records)[s.next++];
    return true;
}

} // namespace

TEST(OutlineBytes, FormattedLinesAreTheGoldenFile)
{
    std::string bytes;
    for (const OutlineRecord &r : goldenRecords) {
        // Each line is a fixed 73 bytes, appended below by count, so no terminating NUL is relied
        // on. The four golden records make 4 * 73 = 292 bytes.
        char line[73];
        formatOutlineLine(r, line);
        bytes.append(line, 73);
    }
    EXPECT_EQ(bytes, readFileBytes(fixturePath("golden.str")));
}

class OutlineBytesFile : public TempDirTest {};

TEST_F(OutlineBytesFile, WriterFedRecordsWritesTheGoldenFile)
{
    RecordSource source = {&goldenRecords, 0};
    ASSERT_TRUE(writeOutlineFileFrom("out.str", nextRecord, &source));
    EXPECT_EQ(readFileBytes("out.str"), readFileBytes(fixturePath("golden.str")));
    EXPECT_EQ(filesIn("."), std::vector<std::string>{"out.str"}); // no temporary file left behind

    std::vector<OutlineRecord> none;                   // no records: an empty file
    RecordSource empty = {&none, 0};
    // Written over the golden file just made, so a size of 0 also shows that the old contents are
    // replaced and that an empty source counts as success.
    ASSERT_TRUE(writeOutlineFileFrom("out.str", nextRecord, &empty));
    EXPECT_EQ(readFileBytes("out.str").size(), 0u);
}

TEST_F(OutlineBytesFile, WriterIntoAMissingFolderFails)
{
    RecordSource source = {&goldenRecords, 0};
    // The source has records to give, so only the path can cause the failure; the writer reports
    // it by its return value and does not create the folders.
    EXPECT_FALSE(writeOutlineFileFrom("no/such/folder/out.str", nextRecord, &source));
}

TEST(OutlineBytes, BytesInMemoryReadAsTheirFile)
{
    const std::string golden = readFileBytes(fixturePath("golden.str"));
    std::vector<OutlineRecord> fromBytes, fromFile;
    OutlineKeywords keywords;
    OutlineReadError error;
    ASSERT_TRUE(readOutlineBytes(golden.data(), golden.size(), fromBytes, keywords, error)) << error.reason;
    ASSERT_TRUE(readOutlineFile(fixturePath("golden.str").c_str(), fromFile));
    ASSERT_EQ(fromBytes.size(), goldenRecords.size());
    ASSERT_EQ(fromFile.size(), fromBytes.size());
    // Compares bits, not values, so it is stricter than ==: it would tell -0.0 from 0.0, a
    // difference the third golden record could otherwise hide.
    EXPECT_EQ(std::memcmp(fromBytes.data(), fromFile.data(), fromBytes.size() * sizeof(OutlineRecord)), 0);
    for (size_t i = 0; i < goldenRecords.size(); i++) {
        // EXPECT_DOUBLE_EQ allows 4 units in the last place, because the values went through
        // decimal text and need not come back bit for bit.
        EXPECT_DOUBLE_EQ(fromBytes[i].y, goldenRecords[i].y) << i;
        EXPECT_DOUBLE_EQ(fromBytes[i].degrees, goldenRecords[i].degrees) << i;
    }
    // The golden file is corner lines alone, with no keyword section, so the keywords stay at
    // "closed" and "no unit" (0).
    EXPECT_FALSE(keywords.open);
    EXPECT_EQ(keywords.metresPerUnit, 0.0);
}

TEST(OutlineBytes, WellFormedBytesRead)
{
    // Byte 26 ends the corners. What follows counts as a keyword section only when a line end
    // comes straight after that byte and the header reads KALVEDO-STR 2; with another number, or
    // no line end, even the unknown word WHAT is ignored instead of refused. The longest number is
    // 62 zeros and "30", exactly the 64 characters allowed.
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<OutlineRecord> records;
        bool open;                                     // the keyword section said OPEN
        double metresPerUnit;                          // and this UNIT
    } cases[] = {
        {"nothing", "", {}, false, 0},
        {"blanks only", " \t\r\n", {}, false, 0},
        {"lone CR and LF end lines", "1 2 30\r3 4 45\n5 6 60", {{1, 2, 30}, {3, 4, 45}, {5, 6, 60}}, false, 0},
        {"blank lines among the corners", "\r\n1 2 30\r\n\r\n \t\r\n3 4 45  \r\n", {{1, 2, 30}, {3, 4, 45}}, false, 0},
        {"tabs between the numbers", "1\t2\t30\r\n", {{1, 2, 30}}, false, 0},
        {"byte 26 ends the data", std::string("1 2 30\r\n") + char(26) + "3 4 45\r\n", {{1, 2, 30}}, false, 0},
        {"after byte 26 another header is ignored", std::string("1 2 30\r\n") + char(26) + "\r\nKALVEDO-STR 3\r\nWHAT\r\n",
         {{1, 2, 30}}, false, 0},
        {"after byte 26 and no line end a header is ignored", std::string("1 2 30\r\n") + char(26) + "KALVEDO-STR 2\r\nWHAT\r\n",
         {{1, 2, 30}}, false, 0},
        {"OPEN", std::string("1 2 30\r\n3 4 45\r\n") + char(26) + "\r\nKALVEDO-STR 2\r\nOPEN\r\n",
         {{1, 2, 30}, {3, 4, 45}}, true, 0},
        {"UNIT and OPEN, LF ends", std::string("1 2 30\n") + char(26) + "\nKALVEDO-STR 2\nUNIT 0.01\n\nOPEN", {{1, 2, 30}}, true, 0.01},
        {"a longest number", "1 2 " + std::string(62, '0') + "30\r\n", {{1, 2, 30}}, false, 0},
    };
    for (const Case &c : cases) {
        std::vector<OutlineRecord> got = {{9, 9, 9}};  // emptied by the read
        OutlineKeywords keywords;
        OutlineReadError error;
        ASSERT_TRUE(readOutlineBytes(c.bytes.data(), c.bytes.size(), got, keywords, error)) << c.name << ": " << error.reason;
        // Must stop the test on a mismatch, since the loop below indexes c.records by the size of
        // got.
        ASSERT_EQ(got.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].x, c.records[i].x) << c.name << " " << i;
            EXPECT_EQ(got[i].y, c.records[i].y) << c.name << " " << i;
            EXPECT_EQ(got[i].degrees, c.records[i].degrees) << c.name << " " << i;
        }
        EXPECT_EQ(keywords.open, c.open) << c.name;
        EXPECT_EQ(keywords.metresPerUnit, c.metresPerUnit) << c.name;
    }
}

// Every malformed file is refused whole, with the line and the reason, never read in part.
TEST(OutlineBytes, MalformedBytesAreRefusedWhole)
{
    const std::string three = "0 0 45\r\n100 0 45\r\n100 100 45\r\n";
    const std::string section = three + char(26) + "\r\nKALVEDO-STR 2\r\n";
    struct Case {
        const char *name;
        // A std::string can hold NUL bytes, but building one from a plain literal stops at the
        // first. The NUL cases therefore append '\0' as a character or pass the length, 7 for
        // "OP\0EN\r\n".
        std::string bytes;
        long line;                                     // where the reason is
        // Compared word for word. 1.8E308 overflows a double and so is "not a number", while 1E200
        // is a finite double and is refused by the coordinate bound instead.
        const char *reason;                            // what it says
    } cases[] = {
        {"missing slope", "0 0 45\r\n100 0\r\n100 100 45\r\n0 100 45\r\n", 2, "a corner has no slope"},
        {"one number", "0 0 45\r\n\r\n7\r\n", 3, "a corner has no y and no slope"},
        {"junk after the slope", "0 0 45 junk\r\n", 1, "more than three numbers on a corner's line"},
        {"junk in place of a number", "0 0 45\r\n1x 2 3\r\n", 2, "not a number: \"1x\""},
        {"free text", "This is my house.\r\n", 1, "not a number: \"This\""},
        {"a NUL in place of a line end", std::string("0 0 45\r\n100 0 45") + '\0' + "100 100 45\r\n", 2, "a NUL byte"},
        {"a control byte", "0 0 45\r\n100 0 4\x01" "5\r\n", 2, "a control byte"},
        {"200. and 70 zeros", "0 0 45\r\n200." + std::string(70, '0') + " 0 45\r\n", 2, "a number longer than 64 characters"},
        {"a coordinate of 1E200", "0 0 45\r\n1E200 0 45\r\n", 2, "a coordinate beyond 1E100"},
        {"beyond a double", "0 0 45\r\n0 1 1.8E308\r\n", 2, "not a number: \"1.8E308\""},
        {"cut short by byte 26", std::string("0 0 45\r\n100 100") + char(26) + "45\r\n", 2, "a corner has no slope"},
        {"unknown keyword", section + "COURTYARD\r\n", 6, "an unknown keyword \"COURTYARD\""},
        {"OPEN with more", section + "OPEN 1\r\n", 6, "an unreadable OPEN line"},
        {"UNIT without a value", section + "OPEN\r\nUNIT\r\n", 7, "an unreadable UNIT line"},
        {"UNIT of zero", section + "UNIT 0\r\n", 6, "an unreadable UNIT line"},
        {"UNIT of junk", section + "UNIT m\r\n", 6, "an unreadable UNIT line"},
        {"a NUL in the keywords", section + std::string("OP\0EN\r\n", 7), 6, "a NUL byte"},
    };
    for (const Case &c : cases) {
        std::vector<OutlineRecord> got;
        OutlineKeywords keywords;
        OutlineReadError error;
        EXPECT_FALSE(readOutlineBytes(c.bytes.data(), c.bytes.size(), got, keywords, error)) << c.name;
        // Holds even where good lines came first, as in "missing slope", whose first corner is
        // sound: nothing read before the fault may be left behind.
        EXPECT_TRUE(got.empty()) << c.name;
        // Matters for "UNIT without a value", where a valid OPEN line comes just before the faulty
        // one.
        EXPECT_FALSE(keywords.open) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name;
        EXPECT_EQ(error.reason, c.reason) << c.name;
    }
}

TEST(OutlineBytes, MoreThanTheLineBoundIsRefused)
{
    std::string lines(size_t(outlineFileMaxLines), '\n'); // blank lines count as lines
    std::vector<OutlineRecord> got;
    OutlineKeywords keywords;
    OutlineReadError error;
    // Exactly the bound is still accepted: the last line end does not start another line that
    // counts.
    EXPECT_TRUE(readOutlineBytes(lines.data(), lines.size(), got, keywords, error)) << error.reason;
    lines += "0 0 45\n";
    EXPECT_FALSE(readOutlineBytes(lines.data(), lines.size(), got, keywords, error));
    // The corner added after the blank lines stands on the first line past the bound, 1000001.
    EXPECT_EQ(error.line, outlineFileMaxLines + 1);
    EXPECT_EQ(error.reason, "more than 1000000 lines");
}

// Files that are not regular files, or are too large, are refused at once without being read.
TEST_F(OutlineBytesFile, NonRegularAndOversizedFilesAreRefused)
{
    ASSERT_EQ(mkfifo("fifo.str", 0600), 0);            // no writer: a blocking open would wait for ever
    ASSERT_EQ(symlink("/dev/zero", "zero.str"), 0);    // only opened by the reader, never written
    ASSERT_EQ(mkdir("folder.str", 0700), 0);
    int fd = open("huge.str", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // One byte past the limit, the smallest size that must be refused.
    ASSERT_EQ(ftruncate(fd, off_t(outlineFileMaxBytes) + 1), 0); // sparse: takes no room on the disk
    close(fd);
    struct Case {
        const char *file;
        // "Is a directory" is the system's own text for EISDIR, so that case depends on the C
        // library's wording; the other reasons are the reader's.
        const char *reason;
    } cases[] = {
        {"fifo.str", "not a regular file"},
        {"zero.str", "not a regular file"},
        {"folder.str", "Is a directory"},
        {"huge.str", "the file is larger than 100000000 bytes"},
    };
    for (const Case &c : cases) {
        std::vector<OutlineRecord> got;
        OutlineKeywords keywords;
        OutlineReadError error;
        EXPECT_FALSE(readOutlineFile(c.file, got, keywords, error)) << c.file;
        EXPECT_EQ(error.reason, c.reason) << c.file;
        EXPECT_EQ(error.line, 0) << c.file;
        EXPECT_TRUE(got.empty()) << c.file;
        EXPECT_FALSE(readOutlineFile(c.file, got)) << c.file; // the batch tool's call refuses them too
    }
    std::vector<OutlineRecord> got;
    EXPECT_FALSE(readOutlineFile("missing.str", got));
}

TEST(OutlineCrossing, OutlinesThatCrossThemselves)
{
    struct Case {
        const char *name;
        std::vector<OutlineRecord> records;
        // Whether an edge joins the last corner to the first. For the Z that edge runs from (10,
        // 0) to (0, 10) and meets the diagonal at (5, 5), so the same corners cross only when
        // closed.
        bool closed;
        // Touching counts as crossing: a corner on another edge, an edge doubling back, or two
        // lobes sharing (5, 5). Equal corners in a row, the last and first included, do not.
        bool crosses;
    } cases[] = {
        {"square", {{0, 0, 45}, {10, 0, 45}, {10, 10, 45}, {0, 10, 45}}, true, false},
        {"bow tie", {{0, 0, 45}, {10, 10, 45}, {10, 0, 45}, {0, 10, 45}}, true, true},
        {"bow tie left open", {{0, 0, 45}, {10, 10, 45}, {10, 0, 45}, {0, 10, 45}}, false, true},
        {"open Z does not cross", {{0, 10, 45}, {10, 10, 45}, {0, 0, 45}, {10, 0, 45}}, false, false},
        {"the Z closed crosses", {{0, 10, 45}, {10, 10, 45}, {0, 0, 45}, {10, 0, 45}}, true, true},
        {"a corner on another edge", {{0, 0, 45}, {10, 0, 45}, {5, 0, 45}, {5, 5, 45}}, true, true},
        {"turning straight back", {{0, 0, 45}, {10, 0, 45}, {4, 0, 45}}, true, true},
        {"a repeated corner counts once", {{0, 0, 45}, {10, 0, 45}, {10, 0, 45}, {10, 10, 45}, {0, 0, 45}}, true, false},
        {"L shape", {{0, 0, 45}, {20, 0, 45}, {20, 10, 45}, {10, 10, 45}, {10, 20, 45}, {0, 20, 45}}, true, false},
        {"touching corners of two lobes", {{0, 0, 45}, {10, 0, 45}, {5, 5, 45}, {10, 10, 45}, {0, 10, 45}, {5, 5, 45}}, true, true},
    };
    for (const Case &c : cases) {
        size_t a = 99, b = 99;
        EXPECT_EQ(outlineRecordsCross(c.records, c.closed, a, b), c.crosses) << c.name;
    }
}

TEST(OutlineCrossing, ALargeCircleWithOneFold)
{
    std::vector<OutlineRecord> circle;
    // Large enough that testing every pair of edges, about 5 billion of them, would be plainly
    // slow.
    const int n = 100000;
    for (int i = 0; i < n; i++) {
        double t = 2 * 3.141592653589793 * i / n;
        circle.push_back({1000 * std::cos(t), 1000 * std::sin(t), 45});
    }
    size_t a = 0, b = 0;
    EXPECT_FALSE(outlineRecordsCross(circle, true, a, b));
    // Corner 499 now joins old 501, which goes back to old 500 and on to 502; on a convex arc the
    // first and last of these three edges cross.
    std::swap(circle[500], circle[501]);               // two neighbours swapped: a small bow tie
    EXPECT_TRUE(outlineRecordsCross(circle, true, a, b));
    // The reported places must lie at the fold, between 499 and 501, not merely somewhere on the
    // circle.
    EXPECT_GE(a, 499u);
    EXPECT_LE(b, 501u);
}
