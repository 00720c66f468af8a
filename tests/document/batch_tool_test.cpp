// batch_tool_test.cpp: kalvedo-solve's exit statuses and output format on small fixtures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "document/outline_io.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/support/tool_run.h"

namespace {

// Runs the kalvedo-solve program on outline files and checks what a caller of it sees: the exit
// status, the ridges on standard output and the messages on standard error, which a ToolRun
// carries as status, out and err. Most inputs are stored fixtures; the tests of damaged files and
// of scale write their own and remove them afterwards. parseRidges turns the printed lines back
// into numbers and checks their form on the way. One test also solves the same outline inside the
// test process, through the document's global lists, to compare the printed numbers with the
// solver's own.
std::string fixture(const char *name) { return std::string(KALVEDO_TEST_DATA) + "/solver/" + name; }

// kalvedo-solve with these arguments.
ToolRun runTool(const std::string &args)
{
    // The leading :: is needed: the one-argument runTool of this namespace hides the shared one
    // from an unqualified call. The process id in the file name keeps test processes that run side
    // by side out of each other's file.
    return ::runTool(KALVEDO_SOLVE_TOOL, args, ::testing::TempDir() + "kalvedo_solve_err_" + std::to_string(getpid()));
}

// Every line four numbers; gives them.
std::vector<std::vector<double>> parseRidges(const std::string &out)
{
    std::vector<std::vector<double>> rows;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::vector<double> v;
        std::string tok;
        while (ls >> tok) {
            size_t used = 0;
            v.push_back(std::stod(tok, &used));
            // stod stops at the first character it cannot use, so the length is compared too:
            // "12x" would give 12 with used 2 against a size of 3.
            EXPECT_EQ(used, tok.size()) << line;
        }
        // EXPECT, because gtest's ASSERT macros need a function that returns void. An empty line
        // fails here with 0 numbers, while empty output gives no rows and no failure.
        EXPECT_EQ(v.size(), 4u) << line;
        rows.push_back(v);
    }
    return rows;
}

}  // namespace

TEST(BatchTool, SquareGivesItsFourHipsAndNothingElse)
{
    ToolRun r = runTool(fixture("square.str"));
    EXPECT_EQ(r.status, 0);
    // The whole text is compared, so the order of the hips, the corner before the centre and the
    // plain "50" without decimals are all part of the format.
    EXPECT_EQ(r.out, "100 0 50 50\n100 100 50 50\n0 100 50 50\n0 0 50 50\n");
    EXPECT_EQ(r.err, "");
}

TEST(BatchTool, NumbersReadBackAsTheSolversDoubles)
{
    ToolRun r = runTool(fixture("notch.str"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = parseRidges(r.out);
    progressMode = false;
    ASSERT_TRUE(loadOutlineFile(fixture("notch.str").c_str()));
    solveRoof();
    // The counts must agree before the loop, which indexes rows by the position in the ridge list.
    ASSERT_EQ(static_cast<int>(rows.size()), ridges.count);
    size_t i = 0;
    for (const RidgeSeg *s = listHeadAs<RidgeSeg>(ridges); s != nullptr; s = nextAs(s), i++) {
        // Exact equality on purpose: the tool has to print enough digits for each double to read
        // back bit for bit, and in the order of the list.
        EXPECT_EQ(rows[i][0], s->line.start.x);
        EXPECT_EQ(rows[i][1], s->line.start.y);
        EXPECT_EQ(rows[i][2], s->line.end.x);
        EXPECT_EQ(rows[i][3], s->line.end.y);
    }
}

TEST(BatchTool, RepeatSolvesAgainAndPrintsOnce)
{
    ToolRun once = runTool(fixture("notch.str"));
    ToolRun thrice = runTool("--repeat 3 " + fixture("notch.str"));
    EXPECT_EQ(thrice.status, 0);
    // Three printed copies, or a later solve disturbed by an earlier one, would make the texts
    // differ.
    EXPECT_EQ(thrice.out, once.out);
}

TEST(BatchTool, ExitStatuses)
{
    // Status 1 stands for a file that cannot be read, 2 for a wrong command line, 3 for an outline
    // with too few edges, 4 for one the solver refuses and 0 for a roof.
    struct {
        std::string args;
        int status;
        bool ridgesPrinted;
        const char *message;                           // part of the standard error text
    } cases[] = {
        {fixture("no_such_file.str"), 1, false, "No such file or directory"},
        {fixture(""), 1, false, "cannot read"},        // the fixture folder itself
        {"", 2, false, "no outline file"},
        {"--repeat 0 " + fixture("square.str"), 2, false, "--repeat"},
        {"--repeat x " + fixture("square.str"), 2, false, "--repeat"},
        {"--repeat", 2, false, "--repeat"},
        {"--frobnicate " + fixture("square.str"), 2, false, "unknown option"},
        {fixture("square.str") + " " + fixture("notch.str"), 2, false, "only one"},
        {fixture("two_edges.str"), 3, false, "fewer than three"},
        {fixture("flat_slope.str"), 4, false, "refused"},
        {fixture("bowtie.str"), 4, false, "crosses or touches itself: edges 0 and 2 meet"},
        {fixture("weighted_rectangle.str"), 0, true, ""},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = runTool(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(!r.out.empty(), c.ridgesPrinted) << r.out;
        // Called for its checks alone: whatever reaches standard output must be well-formed ridge
        // lines, and no output passes.
        parseRidges(r.out);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// What is not a regular outline file is refused at once, without waiting on it: a FIFO with no
// writer, a file that never ends, a damaged line (with its number).
TEST(BatchTool, NonRegularAndDamagedFilesAreRefusedAtOnce)
{
    // A writable array, since mkdtemp puts the real name in place of the X's.
    char tmpl[] = "/tmp/kalvedo-batch-files.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    // An ordinary blocking open of a FIFO for reading waits until a writer comes, so a tool that
    // simply opened it would hang here.
    ASSERT_EQ(mkfifo((dir + "/fifo.str").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.str").c_str()), 0);
    {
        std::FILE *f = std::fopen((dir + "/damaged.str").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("0 0 45\r\n200 0\r\n200 100 45\r\n0 100 45\r\n", f);
        std::fclose(f);
    }
    const std::pair<const char *, const char *> cases[] = {
        {"fifo.str", "not a regular file"}, {"zero.str", "not a regular file"}, {"damaged.str", "line 2: a corner has no slope"}};
    for (const auto &[name, message] : cases) {
        SCOPED_TRACE(name);
        ToolRun r = runTool(dir + "/" + name);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(BatchTool, BeepGoesToStandardError)
{
    // The bow-tie is refused, which sounds the bell; a bell character on standard output would end
    // up among the ridge data.
    ToolRun r = runTool(fixture("bowtie.str"));
    EXPECT_NE(r.err.find('\a'), std::string::npos);
    EXPECT_EQ(r.out.find('\a'), std::string::npos);
}

TEST(BatchTool, FullSearchGivesTheSameRoof)
{
    ToolRun queued = runTool(fixture("notch.str"));
    ToolRun full = runTool("--full-search " + fixture("notch.str"));
    EXPECT_EQ(queued.status, 0);
    EXPECT_EQ(full.status, 0);
    auto a = parseRidges(queued.out), b = parseRidges(full.out);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), 11u);
    // Rows are compared by position, so both searches must list the ridges in the same order; the
    // coordinates may differ by rounding.
    for (size_t i = 0; i < a.size(); i++)
        for (int k = 0; k < 4; k++) EXPECT_NEAR(a[i][k], b[i][k], 1e-9);
}

TEST(BatchTool, HelpSaysItAll)
{
    ToolRun r = runTool("--help");
    EXPECT_EQ(r.status, 0);
    for (const char *s : {"--repeat", "--full-search", "--version", "Exit status", "standard output", "standard error", "fewer than three", "not complete"})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

TEST(BatchTool, VersionPrintsTheNameAndVersionAlone)
{
    // The second command line names the bow-tie, which ends with status 4 when solved, so status 0
    // shows that no solve took place.
    for (const char *args : {"--version", "--version " KALVEDO_TEST_DATA "/solver/bowtie.str"}) {
        ToolRun r = runTool(args);                     // the version comes before any file is read
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out, "kalvedo-solve " KALVEDO_VERSION "\n") << args;
        EXPECT_EQ(r.err, "") << args;
    }
}

// Outlines written with 15 significant digits, scaled by every power of ten from 1e-12 to 1e12
// and moved to map coordinates: status 0 with its ridges, or status 4 with a message; never a
// roof reported complete without a ridge.
TEST(BatchTool, FifteenDigitFilesAtEveryScaleAndPlace)
{
    const std::vector<std::vector<double>> shapes = {
        {0, 0, 200, 0, 200, 100, 0, 100},                                // the 200 x 100 rectangle
        {0.31, 0, 20.3, 0.52, 19.99, 12.51, 0, 11.99},                  // the tilted 20 x 12 quadrilateral
        {0, 0, 200, 0, 200, 100, 100, 100, 100, 200, 0, 200},           // an L
    };
    const std::string path = ::testing::TempDir() + "kalvedo_scaled_" + std::to_string(getpid()) + ".str";
    auto write = [&](const std::vector<double> &xy, double scale, double dx, double dy) {
        std::FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Fifteen digits are fewer than a double needs, so the corners are rounded: near 1e7 the
        // last digit written is worth 1e-7.
        for (size_t i = 0; i + 1 < xy.size(); i += 2) std::fprintf(f, "%.15g %.15g 45\r\n", xy[i] * scale + dx, xy[i + 1] * scale + dy);
        std::fclose(f);
    };
    int complete = 0, runs = 0;
    for (const auto &xy : shapes) {
        for (int k = -12; k <= 12; k++)
            for (double d : {0.0, 1e4, 1e6, 5.5e6, 1e7}) {
                double scale = std::pow(10.0, k);
                SCOPED_TRACE("scale 1e" + std::to_string(k) + ", moved by " + std::to_string(d));
                write(xy, scale, d, -d);
                ToolRun r = runTool(path);
                runs++;
                EXPECT_TRUE(r.status == 0 || r.status == 4) << r.status << ": " << r.err;
                if (r.status == 0) {
                    complete++;
                    EXPECT_FALSE(parseRidges(r.out).empty()) << "complete without a ridge";
                    EXPECT_EQ(r.err, "");
                } else {
                    EXPECT_NE(r.err.find("kalvedo-solve: "), std::string::npos);
                    // The prefix alone has 15 characters, so at least six more must follow it.
                    EXPECT_GT(r.err.size(), 20u) << r.err;
                }
                if (d == 0.0) {
                    EXPECT_EQ(r.status, 0) << r.err;   // at the origin every scale solves
                }
            }
    }
    // There are 3 shapes x 25 scales x 5 places = 375 runs, so at least 188 must be complete.
    // Without this, a tool that refused every moved outline would pass, as status 4 is allowed
    // there.
    EXPECT_GT(complete, runs / 2);
    // The rectangle scaled by 1e-11 (2e-9 x 1e-9): its roof, not "complete" with none.
    write(shapes[0], 1e-11, 0.0, 0.0);
    ToolRun tiny = runTool(path);
    EXPECT_EQ(tiny.status, 0) << tiny.err;
    // Four hips and the ridge between them.
    EXPECT_EQ(parseRidges(tiny.out).size(), 5u) << tiny.out;
    // Corners that are no longer distinct where they stand: refused, and the message says so.
    write(shapes[0], 1e-12, 1e7, 1e7);
    // The rectangle is now 2e-10 wide, and 1e7 + 2e-10 is written as 10000000, so all four corners
    // fall on one point.
    ToolRun lost = runTool(path);
    EXPECT_EQ(lost.status, 4);
    EXPECT_TRUE(lost.out.empty());
    EXPECT_NE(lost.err.find("not distinct"), std::string::npos) << lost.err;
    std::remove(path.c_str());
}

// A refused slope names its edge and its value.
TEST(BatchTool, RefusedSlopeNamesItsEdgeAndValue)
{
    ToolRun r = runTool(fixture("flat_slope.str"));
    EXPECT_EQ(r.status, 4);
    // Only the words around the numbers are matched, so the test does not depend on how the slope
    // is written.
    EXPECT_NE(r.err.find("refused: edge "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" degrees"), std::string::npos) << r.err;
}
