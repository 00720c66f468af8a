// outline_bytes_test.cpp: the outline file format as functions of bytes and records, with no
// outline of the designer's: records formatted line by line are the golden file's bytes, the
// writer fed records writes the same file, and bytes in memory read as the file of them does.
#include <cstring>
#include <string>
#include <vector>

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
    const std::vector<OutlineRecord> *records;         // what to give
    size_t next;                                       // the next to give
};
bool nextRecord(void *context, OutlineRecord &record)
{
    RecordSource &s = *static_cast<RecordSource *>(context);
    if (s.next >= s.records->size()) return false;
    record = (*s.records)[s.next++];
    return true;
}

} // namespace

TEST(OutlineBytes, FormattedLinesAreTheGoldenFile)
{
    std::string bytes;
    for (const OutlineRecord &r : goldenRecords) {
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
    ASSERT_TRUE(writeOutlineFileFrom("out.str", nextRecord, &empty));
    EXPECT_EQ(readFileBytes("out.str").size(), 0u);
}

TEST_F(OutlineBytesFile, WriterIntoAMissingFolderFails)
{
    RecordSource source = {&goldenRecords, 0};
    EXPECT_FALSE(writeOutlineFileFrom("no/such/folder/out.str", nextRecord, &source));
}

TEST(OutlineBytes, BytesInMemoryReadAsTheirFile)
{
    const std::string golden = readFileBytes(fixturePath("golden.str"));
    std::vector<OutlineRecord> fromBytes, fromFile;
    readOutlineBytes(golden.data(), golden.size(), fromBytes);
    ASSERT_TRUE(readOutlineFile(fixturePath("golden.str").c_str(), fromFile));
    ASSERT_EQ(fromBytes.size(), goldenRecords.size());
    ASSERT_EQ(fromFile.size(), fromBytes.size());
    EXPECT_EQ(std::memcmp(fromBytes.data(), fromFile.data(), fromBytes.size() * sizeof(OutlineRecord)), 0);
    for (size_t i = 0; i < goldenRecords.size(); i++) {
        EXPECT_DOUBLE_EQ(fromBytes[i].y, goldenRecords[i].y) << i;
        EXPECT_DOUBLE_EQ(fromBytes[i].degrees, goldenRecords[i].degrees) << i;
    }
}

TEST(OutlineBytes, ReadingRulesOnBytes)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<OutlineRecord> records;
    } cases[] = {
        {"nothing", "", {}},
        {"blanks only", " \t\r\n", {}},
        {"lone CR and LF end lines", "1 2 30\r3 4 45\n5 6 60", {{1, 2, 30}, {3, 4, 45}, {5, 6, 60}}},
        {"byte 26 ends the data", std::string("1 2 30\r\n") + char(26) + "3 4 45\r\n", {{1, 2, 30}}},
        {"the rest of a line is skipped", "1 2 30 extra words\r\n3 4 45", {{1, 2, 30}, {3, 4, 45}}},
        {"a short last record reads 0", "1 2 30\r\n7", {{1, 2, 30}, {7, 0, 0}}},
        {"a malformed number ends the read", "1 2 30\r\n1x 2 3\r\n4 5 6", {{1, 2, 30}, {0, 0, 0}}},
        {"a coordinate beyond 1E100", "1E101 2 3\r\n4 5 6", {{0, 0, 0}}},
    };
    for (const Case &c : cases) {
        std::vector<OutlineRecord> got;
        readOutlineBytes(c.bytes.data(), c.bytes.size(), got);
        ASSERT_EQ(got.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].x, c.records[i].x) << c.name << " " << i;
            EXPECT_EQ(got[i].y, c.records[i].y) << c.name << " " << i;
            EXPECT_EQ(got[i].degrees, c.records[i].degrees) << c.name << " " << i;
        }
    }
}
