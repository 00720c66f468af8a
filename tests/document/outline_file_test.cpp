// outline_file_test.cpp: the outline file format without the designer: the 23-character
// number, the exact bytes of a written outline, the reading rules on small fixture files, and
// writes that never destroy the file they replace.
#include <sys/resource.h>  // Required for: setrlimit()
#include <sys/stat.h>      // Required for: stat(), chmod()

#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstring>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/item_heap.h"
#include "document/design_units.h"
#include "document/outline_io.h"
#include "document/outline_document.h"
#include "tests/app/outline_files_temp_dir.h"

namespace {

// An edge is held by its start corner alone, because its end is the next corner's start. So n of
// these describe a closed outline of n edges, which is also how the file's records hold it.
struct Corner {
    double x, y, slopeDeg;                             // start corner of an edge and its slope in degrees
};

// Replaces the global outline with the polygon through the corners. The index wraps, so the last
// corner joins up with the first: of three corners, i = 2 takes b from corner (2 + 1) % 3 = 0.
// With no corners the outline is simply left empty.
void buildClosedOutline(const std::vector<Corner> &corners)
{
    // The outline is global and outlives a test; without this the new edges would follow the ones
    // left there before.
    listClear(outline);
    for (size_t i = 0; i < corners.size(); i++) {
        const Corner &a = corners[i];
        const Corner &b = corners[(i + 1) % corners.size()];
        // The records in memory keep slopes in radians, the tests and the files in degrees.
        addEdgeFromPoints(a.x, a.y, b.x, b.y, degToRad(a.slopeDeg));
    }
}

// The inverse of buildClosedOutline, in list order. It reads start corners only, so a wrong end
// point doesn't show here; expectClosed checks the ends.
std::vector<Corner> outlineCorners()
{
    std::vector<Corner> out;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        out.push_back({e->line.start.x, e->line.start.y, radToDeg(e->slope)});
    return out;
}

// Each edge ends where the next begins, and the last ends at the first corner.
void expectClosed()
{
    // nextAs returns null after the tail and ends the loop, while listNextAs is given the list and
    // goes round from the tail to the head, so the last edge is compared with the first. The
    // comparison is exact: neighbouring edges must hold the very same corner, not a nearby one.
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        const OutlineEdge *n = listNextAs(outline, e);
        EXPECT_EQ(e->line.end.x, n->line.start.x);
        EXPECT_EQ(e->line.end.y, n->line.start.y);
    }
}

// These corners and the fixture golden.str belong together byte for byte; changing a value here
// calls for a new fixture. The four slopes are not all equal, which the check of allSlopesEqual
// relies on.
const std::vector<Corner> goldenCorners = {
    {100.0, -37.5, 45.0},
    {2.0 / 3.0, 0.0, 30.0},
    {-0.0, 9.999999999999998, 60.0},                   // the double just below 10: the carry runs past the first digit
    {2.421072493769445, 1e-5, 45.0},                   // 18 digits end in 500: the two roundings round up
};

} // namespace

//----------------------------------------------------------------------------------
// The 23-character number
//----------------------------------------------------------------------------------
TEST(StrNumber, FormsOfKnownValues)
{
    struct Case {
        double value;
        const char *text;
    };
    // The width is always 23: a sign or blank, one digit, the point, 14 decimals, E, the
    // exponent's sign and four exponent digits. Rounding to 15 digits can carry into the exponent:
    // the double just below 1 would start with 9 and E-0001, but its nines round up and it is
    // written as 1.00000000000000E+0000. NAN and INF are padded on the left to the same width.
    const Case cases[] = {
        {100.0, " 1.00000000000000E+0002"},
        {-37.5, "-3.75000000000000E+0001"},
        {2.0 / 3.0, " 6.66666666666667E-0001"},
        {1.0 / 3.0, " 3.33333333333333E-0001"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, "-0.00000000000000E+0000"},
        {std::nextafter(10.0, 0.0), " 1.00000000000000E+0001"},
        {std::nextafter(1.0, 0.0), " 1.00000000000000E+0000"},
        {9.999999999999995, " 9.99999999999999E+0000"},  // 18 digits ...467: no carry
        {2.421072493769445, " 2.42107249376945E+0000"},  // ...444999856 rounds to ...4500, then up
        {0.1, " 1.00000000000000E-0001"},
        {1e-5, " 1.00000000000000E-0005"},
        {-123456.789, "-1.23456789000000E+0005"},
        {DBL_MAX, " 1.79769313486232E+0308"},
        {5e-324, " 4.94065645841247E-0324"},
        {std::nan(""), "                    NAN"},
        {HUGE_VAL, "                    INF"},
        {-HUGE_VAL, "                   -INF"},
    };
    for (const Case &c : cases) {
        // 23 characters and the terminating null.
        char out[24];
        formatStrNumber(c.value, out);
        EXPECT_STREQ(out, c.text) << "value " << c.value;
        EXPECT_EQ(std::strlen(out), 23u);
    }
}

//----------------------------------------------------------------------------------
// Saving
//----------------------------------------------------------------------------------
class OutlineSave : public TempDirTest {};

// Checks the writer against fixed bytes first and only then the round trip, so that a mistake made
// alike in writing and reading can't cancel out.
TEST_F(OutlineSave, KnownOutlineGivesTheGoldenBytesAndLoadsBack)
{
    buildClosedOutline(goldenCorners);
    ASSERT_TRUE(writeOutlineFile("out.str"));
    std::string bytes = readFileBytes("out.str");
    EXPECT_EQ(bytes, readFileBytes(fixturePath("golden.str")));
    // Each of the four records takes 73 bytes: three numbers of 23 make 69, and four are left for
    // the separators and the line end.
    EXPECT_EQ(bytes.size(), 4u * 73u);

    loadOutlineFile("out.str");
    std::vector<Corner> back = outlineCorners();
    ASSERT_EQ(back.size(), goldenCorners.size());
    for (size_t i = 0; i < back.size(); i++) {
        // Fifteen significant digits are off by at most 5e-15 of the value, so 1e-14 of it is
        // enough room. The 1e-300 keeps the bound above zero for a coordinate that is zero.
        EXPECT_NEAR(back[i].x, goldenCorners[i].x, 1e-14 * std::fabs(goldenCorners[i].x) + 1e-300) << i;
        EXPECT_NEAR(back[i].y, goldenCorners[i].y, 1e-14 * std::fabs(goldenCorners[i].y) + 1e-300) << i;
        EXPECT_DOUBLE_EQ(back[i].slopeDeg, goldenCorners[i].slopeDeg) << i;
    }
    // 100 and -37.5 have few decimal digits, so nothing is lost in the text and they must come
    // back exactly.
    EXPECT_EQ(back[0].x, 100.0);
    EXPECT_EQ(back[0].y, -37.5);
    EXPECT_TRUE(std::signbit(back[2].x));              // negative zero comes back negative
    // Not the corner that was built: 9.999999999999998 was rounded up to 10 when it was written.
    EXPECT_EQ(back[2].y, 10.0);
    EXPECT_EQ(listHeadAs<OutlineEdge>(outline)->slope, degToRad(45.0)); // 45 comes back exactly
    expectClosed();
    EXPECT_FALSE(allSlopesEqual);
}

// A world unit other than a metre goes into the file: the keyword section after the closed
// outline's lines holds UNIT, after an open one OPEN and then UNIT; every unit of the table
// comes back as it went, and one of the designer's units becomes the designer's.
TEST_F(OutlineSave, TheWorldUnitIsWrittenAndReadBack)
{
    struct Case {
        double metres;                                 // metres per world unit
        const char *number;                            // as the UNIT line writes it
        int unit;                                      // the designer's unit after the load; -1: unchanged
    };
    const Case cases[] = {
        {0.01, "1.00000000000000E-0002", UnitCentimetre},
        {0.001, "1.00000000000000E-0003", UnitMillimetre},
        {0.3048, "3.04800000000000E-0001", -1},          // a foot: kept, but no unit of the designer's
        {1000.0, "1.00000000000000E+0003", -1},
    };
    for (const Case &c : cases) {
        for (bool open : {false, true}) {
            // The writer takes the unit from this global, so it has to be set before the file is
            // written.
            metresPerWorldUnit = c.metres;
            buildClosedOutline({{0, 0, 45}, {1200, 0, 45}, {1200, 900, 30}});
            // The list's third edge ends at (0, 0), but only start corners are written from the
            // list. The open form adds the free end (0, 900) as a record of its own, which makes
            // four records instead of three.
            if (open) ASSERT_TRUE(writeOpenOutlineFile("u.str", {0, 900}));
            else ASSERT_TRUE(writeOutlineFile("u.str"));
            std::string bytes = readFileBytes("u.str");
            size_t records = open ? 4u : 3u;
            std::string section = std::string("\x1a\r\nKALVEDO-STR 2\r\n") + (open ? "OPEN\r\n" : "") + "UNIT " + c.number + "\r\n";
            ASSERT_EQ(bytes.size(), records * 73u + section.size()) << c.metres;
            EXPECT_EQ(bytes.substr(records * 73u), section) << c.metres;
            // Offset 73 is the start of the second record, so these 23 characters are the x of
            // corner (1200, 0), not scaled by the unit.
            EXPECT_EQ(bytes.substr(73, 23), " 1.20000000000000E+0003"); // the corners stay in world units

            // Both globals are moved away from the case's values, so what is found after the load
            // must come from the file. For the foot and the kilometre the designer's unit has to
            // stay at this metre.
            metresPerWorldUnit = 1.0;
            designUnit = UnitMetre;
            OutlineReadError error;
            OutlineKeywords keywords;
            ASSERT_TRUE(loadOutlineFile("u.str", error, keywords)) << error.reason;
            EXPECT_EQ(keywords.open, open);
            EXPECT_DOUBLE_EQ(metresPerWorldUnit, c.metres);
            EXPECT_EQ(designUnit, c.unit < 0 ? UnitMetre : c.unit) << c.metres;
            EXPECT_EQ(listHeadAs<OutlineEdge>(outline)->line.end.x, 1200.0);
        }
    }
    // This also puts the global back for the tests that follow, several of which count on files
    // that hold nothing but records.
    metresPerWorldUnit = 1.0;                          // in metres: no keyword section at all
    buildClosedOutline(goldenCorners);
    ASSERT_TRUE(writeOutlineFile("m.str"));
    EXPECT_EQ(readFileBytes("m.str"), readFileBytes(fixturePath("golden.str")));
}

TEST(DesignUnits, NamesCyclesAndConversions)
{
    EXPECT_EQ(nextDesignUnit(UnitMetre), UnitCentimetre);
    EXPECT_EQ(nextDesignUnit(UnitCentimetre), UnitMillimetre);
    EXPECT_EQ(nextDesignUnit(UnitMillimetre), UnitMetre);
    struct Case {
        const char *name;
        bool known;
        uint8_t unit;
    };
    // A name has to match in full: the empty name and "m " with its trailing blank are both
    // unknown.
    const Case names[] = {{"m", true, UnitMetre}, {"cm", true, UnitCentimetre}, {"mm", true, UnitMillimetre},
                          {"km", false, 0},       {"", false, 0},              {"m ", false, 0}};
    for (const Case &c : names) {
        // 99 is none of the units, so a known name that failed to set the result would be noticed.
        uint8_t unit = 99;
        EXPECT_EQ(designUnitFromName(c.name, unit), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(unit, c.unit) << c.name;
        }
    }
    uint8_t unit = 99;
    // The match allows for rounding in the last bits but not for a real difference: 0.011, a tenth
    // more than a centimetre, is refused below.
    EXPECT_TRUE(designUnitOfMetres(0.01 * (1 + 4e-16), unit)); // a file's 0.01 give or take its last bit
    EXPECT_EQ(unit, UnitCentimetre);
    EXPECT_FALSE(designUnitOfMetres(0.0254, unit));
    EXPECT_FALSE(designUnitOfMetres(0.011, unit));

    // One world unit is a centimetre here and one design unit a millimetre, so 2500 typed is 2.5
    // metres or 250 world units. The metre conversions depend on the world unit alone: 12 metres
    // are 1200 of them.
    metresPerWorldUnit = 0.01;                         // a drawing in centimetres, typed in millimetres
    designUnit = UnitMillimetre;
    EXPECT_DOUBLE_EQ(worldFromDesign(2500.0), 250.0);
    EXPECT_DOUBLE_EQ(designFromWorld(250.0), 2500.0);
    EXPECT_DOUBLE_EQ(worldFromMetres(12.0), 1200.0);
    EXPECT_DOUBLE_EQ(metresFromWorld(1200.0), 12.0);
    // Later tests expect metres, and these globals are not reset between tests by anything in this
    // test's plain form, so it puts them back itself.
    metresPerWorldUnit = 1.0;
    designUnit = UnitMetre;
}

TEST_F(OutlineSave, EmptyOutlineGivesZeroBytesWhichAreRefusedOnLoad)
{
    listClear(outline);
    ASSERT_TRUE(writeOutlineFile("empty.str"));
    EXPECT_TRUE(fileExists("empty.str"));
    EXPECT_EQ(readFileBytes("empty.str").size(), 0u);

    // Three edges are put in memory first, so that a refused load which cleared the outline would
    // show in the count.
    buildClosedOutline({{0, 0, 45}, {10, 0, 45}, {10, 10, 45}});
    OutlineReadError error;
    EXPECT_FALSE(loadOutlineFile("empty.str", error));
    EXPECT_EQ(error.reason, "the file holds no outline");
    EXPECT_EQ(outline.count, 3);                       // the outline in memory stays
}

TEST_F(OutlineSave, OpenOutlineWritesTheStartCornersAndLoadsClosed)
{
    listClear(outline);                                // three edges drawn, the outline not yet closed
    addEdgeFromPoints(0, 0, 100, 0, degToRad(45));
    addEdgeFromPoints(100, 0, 100, 100, degToRad(45));
    addEdgeFromPoints(100, 100, 50, 150, degToRad(45)); // its free end is not written
    ASSERT_TRUE(writeOutlineFile("open.str"));
    // Exactly three records and no keyword section: nothing in the file says that the outline was
    // open. The load therefore closes it, and the last edge runs from (100, 100) to (0, 0) instead
    // of to (50, 150).
    EXPECT_EQ(readFileBytes("open.str").size(), 3u * 73u);
    loadOutlineFile("open.str");
    ASSERT_EQ(outline.count, 3);
    expectClosed();
    const OutlineEdge *last = listTailAs<OutlineEdge>(outline);
    EXPECT_EQ(last->line.start.x, 100.0);
    EXPECT_EQ(last->line.start.y, 100.0);
    EXPECT_EQ(last->line.end.x, 0.0);
    EXPECT_EQ(last->line.end.y, 0.0);
}

TEST_F(OutlineSave, ReplacesTheOldFileAndLeavesNoTemporaryFile)
{
    writeFileBytes("save3.str", "old contents\r\n");
    chmod("save3.str", 0640);
    buildClosedOutline({{0, 0, 45}, {10, 0, 45}, {10, 10, 45}});
    ASSERT_TRUE(writeOutlineFile("save3.str"));
    EXPECT_EQ(readFileBytes("save3.str").size(), 3u * 73u);
    // The folder holds only what the test puts there, so a temporary file left behind would appear
    // in this list.
    EXPECT_EQ(filesIn("."), std::vector<std::string>{"save3.str"});
    struct stat st;
    ASSERT_EQ(stat("save3.str", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);               // the replaced file's mode is kept
}

TEST_F(OutlineSave, FolderThatIsAFileFailsAndLeavesNothing)
{
    // A regular file stands where the path needs a folder, so nothing can be created below it.
    writeFileBytes("notafolder", "x");
    buildClosedOutline({{0, 0, 45}, {10, 0, 45}, {10, 10, 45}});
    EXPECT_FALSE(writeOutlineFile("notafolder/save0.str"));
    EXPECT_EQ(filesIn("."), std::vector<std::string>{"notafolder"});
    EXPECT_EQ(outline.count, 3);                       // the outline in memory is untouched
}

TEST_F(OutlineSave, FullDiskLeavesTheOldFileIntact)
{
    // A file size limit makes the writes fail as a full disk does, for root too.
    writeFileBytes("save1.str", readFileBytes(fixturePath("golden.str")));
    std::vector<Corner> many;
    // A hundred records come to 7300 bytes, far over the limit of 1000 set below, while the 292
    // bytes of the old file were written before it applies. The corners lie on a parabola, so the
    // outline doesn't cross itself.
    for (int i = 0; i < 100; i++) many.push_back({double(i), double(i * i), 45});
    buildClosedOutline(many);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that writeOutlineFile can report.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; with the hard limit kept, the old value can be set again
    // without special rights.
    struct rlimit small = {1000, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = writeOutlineFile("save1.str");
    // Restored before any check, because the limit holds for the whole process and would also cut
    // short a test log written to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes("save1.str"), readFileBytes(fixturePath("golden.str")));
    EXPECT_EQ(filesIn("."), std::vector<std::string>{"save1.str"});
    EXPECT_EQ(outline.count, 100);
}

TEST_F(OutlineSave, ReadOnlyFolderLeavesTheOldFileIntact)
{
    // Permission bits don't hold root back, so the write would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    writeFileBytes("save2.str", "old\r\n");
    buildClosedOutline({{0, 0, 45}, {10, 0, 45}, {10, 10, 45}});
    // The old file itself stays writable; it is the folder that accepts no new or renamed entries.
    // The mode is put back before the checks, so that the folder can be emptied again even when
    // one fails.
    chmod(".", 0555);
    bool saved = writeOutlineFile("save2.str");
    chmod(".", 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes("save2.str"), "old\r\n");
}

//----------------------------------------------------------------------------------
// Loading: the reading rules
//----------------------------------------------------------------------------------
class OutlineLoad : public TempDirTest {};

TEST_F(OutlineLoad, ReadingRules)
{
    struct Case {
        const char *file;
        std::vector<Corner> corners;                   // start corners and slopes, in file order
        bool slopesEqual;                              // allSlopesEqual after the load
        long line;                                     // a refused file: the line of the reason
        const char *reason;                            // and the reason; nullptr: it loads
    };
    // square has three corners and is closed by its diagonal; four has all the corners of the
    // square.
    const std::vector<Corner> square = {{0, 0, 45}, {100, 0, 45}, {100, 100, 45}};
    const std::vector<Corner> four = {{0, 0, 45}, {100, 0, 45}, {100, 100, 45}, {0, 100, 45}};
    const Case cases[] = {
        {"trailing_blanks.str", square, true, 0, nullptr}, // blank lines among the corners mean nothing
        {"no_final_line_end.str", square, true, 0, nullptr},
        {"fourth_number.str", {}, false, 1, "more than three numbers on a corner's line"},
        {"byte26_after.str", square, true, 0, nullptr}, // byte 26 ends the data
        {"byte26_mid_record.str", {}, false, 3, "a corner has no slope"},
        {"run_of_70.str", {}, false, 2, "a number longer than 64 characters"},
        {"malformed_mid.str", {}, false, 4, "not a number: \"-5.5.5\""},
        {"cut_short.str", {}, false, 4, "a corner has no y and no slope"},
        {"one_record.str", {}, false, 0, "an outline of fewer than three corners"},
        {"two_records.str", {}, false, 0, "an outline of fewer than three corners"},
        {"lf_only.str", four, true, 0, nullptr},       // a lone LF ends a line
        {"cr_only.str", four, true, 0, nullptr},       // so does a lone CR
        {"slope_4499.str", {{0, 0, 45}, {100, 0, 44.99}, {100, 100, 45}}, false, 0, nullptr},
        {"all_45.str", square, true, 0, nullptr},
        {"beyond_double.str", {}, false, 4, "not a number: \"1.8E308\""},
        {"number_forms.str", {{0, 0, 45}, {100, 0.5, 45}, {100, 100, 45}, {-0.5, 240, 45}}, true, 0, nullptr},
        {"exponent_limit.str", {}, false, 4, "not a number: \"1E4999\""}, // E4998 yes, E4999 no
        {"lines_split.str", {}, false, 1, "a corner has no y and no slope"},
        {"empty.str", {}, false, 0, "the file holds no outline"},
        {"blanks_only.str", {}, false, 3, "a control byte"},
    };
    const std::vector<Corner> before = {{1, 1, 30}, {2, 1, 30}, {2, 2, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        buildClosedOutline(before);                    // something to replace
        // The outline before the load has equal slopes, yet the flag is set to false. A true
        // afterwards must then come from the load, and a refused file that touched the flag would
        // be noticed.
        allSlopesEqual = false;
        OutlineReadError error;
        bool loaded = loadOutlineFile(fixturePath(c.file).c_str(), error);
        EXPECT_EQ(loaded, c.reason == nullptr);
        if (c.reason != nullptr) {
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.reason, c.reason);
        }
        const std::vector<Corner> &expected = c.reason == nullptr ? c.corners : before; // a refused file changes nothing
        std::vector<Corner> got = outlineCorners();
        // Stops the test on a wrong count, so the loop below can't index past the expected
        // corners.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].x, expected[i].x) << "corner " << i;
            EXPECT_EQ(got[i].y, expected[i].y) << "corner " << i;
            // Coordinates must be exact, but a slope has gone from degrees to radians and back and
            // may differ in its last bits.
            EXPECT_NEAR(got[i].slopeDeg, expected[i].slopeDeg, 1e-12) << "corner " << i;
        }
        expectClosed();
        EXPECT_EQ(allSlopesEqual, c.reason == nullptr && c.slopesEqual);
        if (c.reason == nullptr) {
            // Ridges belong to the outline they were solved for, so a newly loaded one starts with
            // none.
            EXPECT_EQ(ridges.count, 0);
        }
    }
}

TEST_F(OutlineLoad, MissingFileChangesNothing)
{
    buildClosedOutline({{1, 1, 30}, {2, 1, 30}, {2, 2, 30}});
    allSlopesEqual = false;
    EXPECT_FALSE(loadOutlineFile("save7.str"));
    EXPECT_EQ(outline.count, 3);
    EXPECT_FALSE(allSlopesEqual);
}

TEST_F(OutlineLoad, SlopeOfTheLastRecordClosesTheOutline)
{
    // Each record holds the slope of the edge that starts at its corner, so 30 belongs to the edge
    // from (100, 100) back to (0, 0).
    writeFileBytes("s.str", "0 0 10\r\n100 0 20\r\n100 100 30\r\n");
    loadOutlineFile("s.str");
    std::vector<Corner> got = outlineCorners();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[0].slopeDeg, 10, 1e-12);
    EXPECT_NEAR(got[1].slopeDeg, 20, 1e-12);
    EXPECT_NEAR(got[2].slopeDeg, 30, 1e-12);           // the closing edge has the last record's slope
}

TEST(OutlineNumbers, NumberForms)
{
    struct Case {
        const char *text;
        bool wellFormed;
        double value;
    };
    // The exponent is judged before the value: 1E-4998 passes and underflows to zero, while
    // 0E-4999 is refused although it would be zero too. 1E4998 has an allowed exponent but is too
    // large for a double. A lone point counts as zero, but E5 has neither digit nor point before
    // its exponent and is refused.
    const Case cases[] = {
        {"100", true, 100},       {"-3.5", true, -3.5},      {"2.4E2", true, 240},   {"+7", true, 7},
        {"7.", true, 7},          {".25", true, 0.25},       {"1e-2", true, 0.01},   {"1E+0002", true, 100},
        {".", true, 0},           {"-.E3", true, 0},         {"1E4998", false, 0},   {"1E-4998", true, 0},
        {"0E-4999", false, 0},    {"1e", false, 0},          {"1E+", false, 0},      {"--1", false, 0},
        {"1.2.3", false, 0},      {"E5", false, 0},          {"0x10", false, 0},     {"1,5", false, 0},
        {"NAN", false, 0},        {"INF", false, 0},         {"1E100", true, 1e100},   {"-1E100", true, -1e100},
        {"1.7976931348623157E308", false, 0},                // a double, but beyond the largest coordinate
        {"-1.8E308", false, 0},   {"4.94065645841247E-0324", true, 5e-324},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string bytes = std::string("0 0 45\r\n100 0 45\r\n100 100 45\r\n5 ") + c.text + " 45\r\n7 7 45\r\n";
        std::vector<OutlineRecord> got;
        OutlineKeywords keywords;
        OutlineReadError error;
        bool read = readOutlineBytes(bytes.data(), bytes.size(), got, keywords, error);
        EXPECT_EQ(read, c.wellFormed);
        if (c.wellFormed) {
            ASSERT_EQ(got.size(), 5u);
            EXPECT_EQ(got[3].y, c.value);
            EXPECT_EQ(got[3].degrees, 45);
        } else {
            EXPECT_TRUE(got.empty());                  // refused whole, never read in part
            EXPECT_EQ(error.line, 4);
        }
    }
}

TEST_F(OutlineLoad, OutlineTooLargeForTheItemHeapIsRefusedAndTheOldOneStays)
{
    // Corner i lies at (i, i * i), on a parabola, so the outline never crosses itself and only its
    // size can get it refused.
    auto file = [](int records) {
        std::string text;
        for (int i = 0; i < records; i++) text += std::to_string(i) + " " + std::to_string(i * i) + " 45\r\n";
        return text;
    };
    writeFileBytes("fits.str", file(8));
    writeFileBytes("toolarge.str", file(9));
    buildClosedOutline({{1, 1, 30}, {2, 1, 30}, {2, 2, 30}});
    // Set after the outline is built, so that inUse already counts its three edges. The room is
    // then 3 + 5 = 8 edges if the old ones are given up: eight records fit and nine don't.
    designerHeap.budget = designerHeap.inUse + 5 * outlineItemSize; // the three edges in use and five more
    EXPECT_FALSE(loadOutlineFile("toolarge.str"));
    EXPECT_EQ(outline.count, 3);
    // The file's first corner has x = 0, so 1 shows that the old outline is still there.
    EXPECT_EQ(outlineCorners()[0].x, 1.0);
    EXPECT_TRUE(loadOutlineFile("fits.str"));
    EXPECT_EQ(outline.count, 8);
}

//----------------------------------------------------------------------------------
// The keyword section
//----------------------------------------------------------------------------------
TEST_F(OutlineLoad, OpenOutlineWritesEveryCornerAndOpenAndLoadsBackOpen)
{
    listClear(outline);                                // two edges drawn, drawing goes on from (100, 100)
    addEdgeFromPoints(0, 0, 100, 0, degToRad(30));
    addEdgeFromPoints(100, 0, 100, 100, degToRad(45));
    ASSERT_TRUE(writeOpenOutlineFile("open.str", Point2{100, 100}));
    std::string expected;
    // The third corner starts no edge yet, so its record repeats the slope of the last edge drawn,
    // 45.
    for (const OutlineRecord &r : {OutlineRecord{0, 0, 30}, OutlineRecord{100, 0, 45}, OutlineRecord{100, 100, 45}}) {
        // Just the 73 bytes of a record, with no room for a terminating null, which is why append
        // is given the length.
        char line[73];
        formatOutlineLine(r, line);
        expected.append(line, 73);
    }
    EXPECT_EQ(readFileBytes("open.str"), expected + "\x1a\r\nKALVEDO-STR 2\r\nOPEN\r\n");

    // A different outline is put in memory, so that the two edges found below can only come from
    // the file.
    buildClosedOutline({{1, 1, 30}, {2, 1, 30}, {2, 2, 30}});
    OutlineReadError error;
    OutlineKeywords keywords;
    ASSERT_TRUE(loadOutlineFile("open.str", error, keywords)) << error.reason;
    EXPECT_TRUE(keywords.open);
    ASSERT_EQ(outline.count, 2);                       // open: no closing edge
    const OutlineEdge *last = listTailAs<OutlineEdge>(outline);
    EXPECT_EQ(last->line.end.x, 100.0);
    EXPECT_EQ(last->line.end.y, 100.0);
    EXPECT_FALSE(allSlopesEqual);
}

TEST_F(OutlineLoad, UnitIsKeptAndFewCornersLoadOnlyOpen)
{
    // UNIT takes a plain 0.001 as well as the long form that the writer uses.
    writeFileBytes("unit.str", "0 0 45\r\n100 0 45\r\n100 100 45\r\n\x1a\r\nKALVEDO-STR 2\r\nUNIT 0.001\r\n");
    metresPerWorldUnit = 1.0;
    ASSERT_TRUE(loadOutlineFile("unit.str"));
    EXPECT_EQ(metresPerWorldUnit, 0.001);
    EXPECT_EQ(outline.count, 3);

    // An open outline of n corners has n - 1 edges, so a single corner loads as an empty outline.
    // Without OPEN, fewer than three corners are refused.
    writeFileBytes("one.str", "5 5 45\r\n\x1a\r\nKALVEDO-STR 2\r\nOPEN\r\n"); // one corner placed
    ASSERT_TRUE(loadOutlineFile("one.str"));
    EXPECT_EQ(outline.count, 0);
    // The first edge, (0, 0) to (10, 10), and the third, (10, 0) to (0, 10), meet at (5, 5). The
    // reason names each edge by its start corner, counted from one.
    writeFileBytes("crossing.str", "0 0 45\r\n10 10 45\r\n10 0 45\r\n0 10 45\r\n\x1a\r\nKALVEDO-STR 2\r\nOPEN\r\n");
    OutlineReadError error;
    EXPECT_FALSE(loadOutlineFile("crossing.str", error)); // an open outline may not cross itself either
    EXPECT_EQ(error.reason, "the outline crosses itself: the edges from corners 1 and 3");
}
