// crash_handler_test.cpp: every failure code in a child process: the console report line by
// line, crash.str holding the outline, the exit status; and the orderly end that writes none.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

#include "app/crash_handler.h"
#include "app/outline_files.h"
#include "app/shell.h"
#include "display/buttons.h"
#include "editor/dispatch.h"
#include "editor/solve_command.h"
#include "foundation/fp_env.h"
#include "foundation/geometry.h"
#include "foundation/item_heap.h"
#include "outline_files_temp_dir.h"
#include "../editor/drawing_script.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"

namespace {

// What the parent can learn of a child once it has ended. The cases check these fields instead of
// the process itself, because the failures under test end whatever process they happen in.
struct ChildEnd {
    bool exited;                                       // ended by _exit or exit, not by a signal
    int status;                                        // its exit status
    std::vector<std::string> lines;                    // what it wrote on stdout, line by line
};

// getline drops the newline and adds nothing after a final one, so "a\n" gives one line, while an
// empty line in between stays as "". Empty text gives an empty vector, which the cases that expect
// silence rely on.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Runs body in a child with the handlers installed as start-up installs them.
ChildEnd runChild(const std::function<void()> &body, bool install = true)
{
    // fork copies the stdio buffers too: text still waiting here would be flushed a second time by
    // the child, into child.out, and show up as report lines.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        // Truncated at each run, so a case that starts several children reads the lines of the
        // latest one. stderr is not redirected.
        int fd = open("child.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        close(fd);
        // Set even when install is false: those bodies choose their own exit hook but still need
        // an exhausted heap to end in a report.
        designerHeap.failed = heapErrorHook;
        if (install) {
            // The old hook has to be saved before it is replaced; the other way round, the handler
            // would be recorded as its own predecessor.
            savedExitHook = exitHook;
            exitHook = runtimeErrorHandler;
            installFailureCatching();
        }
        body();
        // _exit does not flush stdio, so bodies that print and then leave this way call fflush
        // themselves.
        _exit(99);                                     // the failure did not happen
    }
    int status = 0;
    // Waits for the child to end, so child.out is complete before it is read below.
    waitpid(pid, &status, 0);
    ChildEnd end;
    end.exited = WIFEXITED(status);
    // A signal number is stored negated, so a child killed by SIGKILL gives -9 and cannot be
    // mistaken for a failure code.
    end.status = end.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    end.lines = splitLines(readFileBytes("child.out"));
    return end;
}

// Four edges, each starting where the one before ends. The second has a slope of its own, 30
// degrees, so a save that mixed up the order or the slopes would not match squareFile.
void square()
{
    listClear(outline);
    addEdgeFromPoints(0, 0, 100, 0, degToRad(45));
    addEdgeFromPoints(100, 0, 100, 100, degToRad(30));
    addEdgeFromPoints(100, 100, 0, 100, degToRad(45));
    addEdgeFromPoints(0, 100, 0, 0, degToRad(45));
}

// The exact bytes expected for square(): per edge the start point and the slope in degrees, with
// no end point, since the next line's start gives it. A line is three numbers of 23 characters,
// two separating spaces and CR LF: 69 + 2 + 2 = 73 bytes, the figure the size checks use.
std::string squareFile()
{
    return " 0.00000000000000E+0000  0.00000000000000E+0000  4.50000000000000E+0001\r\n"
           " 1.00000000000000E+0002  0.00000000000000E+0000  3.00000000000000E+0001\r\n"
           " 1.00000000000000E+0002  1.00000000000000E+0002  4.50000000000000E+0001\r\n"
           " 0.00000000000000E+0000  1.00000000000000E+0002  4.50000000000000E+0001\r\n";
}

// The four lines of a report when the save goes to crash.str. The code comes as text because it is
// padded to two places (4 is passed as " 4"), and an empty message still takes up a line.
std::vector<std::string> report(const char *codeText, const char *message)
{
    return {"", std::string("Nastala chyba pri behu programu ( ") + codeText + " )", message,
            "Aktualni soubor ukladam pod jmenem crash.str"};
}

volatile double zeroD = 0.0;                           // volatile: the faults happen at run time
volatile int zeroI = 0;
volatile double hugeD = 1e300;
volatile bool keepGoing = true;
volatile int sink = 0;

// Under the undefined behaviour sanitizer the check would act before the fault itself; the
// attribute leaves the bare operation. Storing into the volatile sink keeps the result in use.
__attribute__((no_sanitize("undefined"))) void divideIntByZero() { sink = 7 / zeroI; }
__attribute__((no_sanitize("undefined"))) void convertHugeToInt() { sink = static_cast<int>(hugeD); }
// Comparing yields 0 or 1, so the only operation that can trap is the division. Converting the
// infinite quotient straight to int would be an invalid operation as well, 207 instead of 200.
void divideByZero() { sink = static_cast<int>(1.0 / zeroD > 0.0); }
// 1e300 * 1e300 would be 1e600, far above the largest double, about 1.8e308.
void overflow() { sink = static_cast<int>(hugeD * hugeD > 0.0); }
void invalid() { sink = static_cast<int>(zeroD / zeroD > 0.0); }

// Uses up the stack for certain: the addition after the call prevents a tail call from becoming a
// loop, the volatile frame takes at least 512 bytes a level, and the volatile keepGoing hides that
// the recursion has no end.
__attribute__((noinline)) int recurse(int depth)
{
    volatile char frame[512];
    frame[depth % 512] = static_cast<char>(depth);
    if (!keepGoing) return frame[0];
    return recurse(depth + 1) + frame[depth % 512];
}

volatile uintptr_t badAddress = 16;                    // no page is mapped there
__attribute__((no_sanitize("undefined"))) void badAccess() { *reinterpret_cast<volatile int *>(badAddress) = 1; }

} // namespace

class CrashHandler : public TempDirTest {};

//----------------------------------------------------------------------------------
// Each failure code
//----------------------------------------------------------------------------------
TEST_F(CrashHandler, EachCaughtFailureReportsSavesAndEndsWithItsCode)
{
    struct Case {
        const char *name;
        std::function<void()> fault;
        int code;
        const char *codeText;
        const char *message;
    };
    // Different faults may share a code: both divisions give 200, and a conversion out of range
    // gives 207 just as 0/0 does. Codes 216, 217 and 4 have no message, so their third line is
    // blank.
    const Case cases[] = {
        {"floating division by zero", divideByZero, 200, "200", "200 : Deleni nulou"},
        {"integer division by zero", divideIntByZero, 200, "200", "200 : Deleni nulou"},
        {"stack overflow", [] { sink = recurse(0); }, 202, "202", "202 : Preteceni zasobniku"},
        {"floating overflow", overflow, 205, "205", "205 : Preteceni pri vypoctu"},
        {"invalid operation", invalid, 207, "207", "207 : Numericka chyba pri vypoctu"},
        {"double beyond the int range", convertHugeToInt, 207, "207", "207 : Numericka chyba pri vypoctu"},
        {"bad memory access", badAccess, 216, "216", ""},
        {"abort", [] { std::abort(); }, 217, "217", ""},
        {"a code outside the table", [] { endProgram(true, 4); }, 4, " 4", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With the previous row's file still there, the save would pick crash1.str and the checks
        // below would read the wrong file.
        std::remove("crash.str");
        // The outline is built inside the child, in its own copy of the memory, so the parent's
        // outline stays untouched.
        ChildEnd end = runChild([&] {
            square();
            c.fault();
        });
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.status, c.code);
        EXPECT_EQ(end.lines, report(c.codeText, c.message));
        EXPECT_EQ(readFileBytes("crash.str"), squareFile());
    }
}

TEST_F(CrashHandler, HeapExhaustionNamesTheRequestAndTheLargestFreeBlock)
{
    ChildEnd end = runChild([] {
        square();
        designerHeap.budget = designerHeap.inUse + 1000;       // room for six more edges, not seven
        for (;;) addEdgeFromPoints(0, 0, 1, 1, degToRad(45));
    });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 203);
    // Edges are taken until less than one item is left of the 1000 bytes. If an item took 150
    // bytes, six would use 900 and the report would name 100.
    uint64_t left = 1000 % outlineItemSize;
    std::string line = "203 : Preteceni pameti, nutno " + std::to_string(outlineItemSize) + ", zbyva " +
                       std::to_string(left);
    EXPECT_EQ(end.lines, report("203", line.c_str()));
    std::string crash = readFileBytes("crash.str");
    EXPECT_EQ(crash.size(), (4u + 1000 / outlineItemSize) * 73u); // the square and the edges that fit
    EXPECT_EQ(crash.substr(0, squareFile().size()), squareFile());
}

// A solve whose own memory ran out ends the designer as an exhausted item heap does: the
// report names the solve's figure, the crash save holds the outline.
TEST_F(CrashHandler, ASolveOutOfMemoryEndsAsAnExhaustedHeap)
{
    ChildEnd end = runChild([] {
        square();
        // Only the outcome and the peak figure matter here; the rest is zeroed. If takeSolveResult
        // returned, "went on" and status 0 would give it away.
        SolveResult result = {};
        result.outcome = SolveOutOfMemory;
        result.stats.peakBytes = 4096;
        takeSolveResult(result);
        std::fputs("went on\n", stdout);
        std::fflush(stdout);
        _exit(0);
    });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 203);
    ASSERT_EQ(end.lines.size(), 4u);
    EXPECT_EQ(end.lines[1], "Nastala chyba pri behu programu ( 203 )");
    // Only the start is compared, since the figure after "zbyva" depends on how much heap the
    // child has left.
    EXPECT_EQ(end.lines[2].rfind("203 : Preteceni pameti, nutno 4096, zbyva ", 0), 0u) << end.lines[2];
    EXPECT_EQ(readFileBytes("crash.str"), squareFile());
}

// Code 203 raised directly, with no failed allocation behind it: there are no figures to print, so
// the message line stays blank.
TEST_F(CrashHandler, HeapFailureWithoutARecordedRequestHasNoMessage)
{
    ChildEnd end = runChild([] {
        square();
        endProgram(true, 203);
    });
    EXPECT_EQ(end.status, 203);
    EXPECT_EQ(end.lines, report("203", ""));
}

//----------------------------------------------------------------------------------
// What the crash save holds
//----------------------------------------------------------------------------------
// Every corner placed so far is saved, the last included, and the file says the outline is
// still being drawn: it loads back into drawing, never as a closed building.
TEST_F(CrashHandler, FailureWhileDrawingSavesEveryPlacedCornerOpen)
{
    ChildEnd end = runChild([] {
        listClear(outline);
        editMode = Drawing;
        awaitingFirstCorner = true;
        rubberBandStale = true;
        leftAt(0, 0);                                  // three corners clicked: two edges drawn
        leftAt(100, 0);
        leftAt(100, 100);
        moveTo(40, 100);                               // the rubber band's free end is not saved
        divideByZero();
    });
    EXPECT_EQ(end.status, 200);
    // Two edges but three records, 3 * 73 = 219 bytes: an open outline has no next edge to supply
    // its last corner, so that corner gets a line of its own before the OPEN mark.
    EXPECT_EQ(readFileBytes("crash.str"), squareFile().substr(0, 73) +
                                              " 1.00000000000000E+0002  0.00000000000000E+0000  4.50000000000000E+0001\r\n"
                                              " 1.00000000000000E+0002  1.00000000000000E+0002  4.50000000000000E+0001\r\n"
                                              "\x1a\r\nKALVEDO-STR 2\r\nOPEN\r\n");

    square();                                          // something else on the screen
    editMode = Closed;
    ASSERT_TRUE(loadOutline("crash.str"));
    EXPECT_EQ(editMode, Drawing);
    ASSERT_EQ(outline.count, 2);                       // the two edges drawn, the outline open
    EXPECT_FALSE(awaitingFirstCorner);
    EXPECT_EQ(lastCorner.x, 100.0);                    // drawing goes on from the last corner
    EXPECT_EQ(lastCorner.y, 100.0);
    EXPECT_EQ(listTailAs<OutlineEdge>(outline)->line.end.x, 100.0);
    EXPECT_EQ(listTailAs<OutlineEdge>(outline)->line.end.y, 100.0);
    listClear(outline);                                // the other cases start before any corner
    awaitingFirstCorner = true;
}

TEST_F(CrashHandler, FailureDuringASolveSavesTheOutlineAsDrawn)
{
    ChildEnd end = runChild([] {
        square();
        editMode = Closed;
        designerHeap.budget = designerHeap.inUse + 2 * outlineItemSize; // the solver's copies do not fit
        designerSolve();
        std::fputs("solved\n", stdout);
        std::fflush(stdout);
        _exit(0);
    });
    EXPECT_EQ(end.status, 203);
    ASSERT_EQ(end.lines.size(), 4u);
    EXPECT_EQ(end.lines[1], "Nastala chyba pri behu programu ( 203 )");
    EXPECT_EQ(end.lines[2].rfind("203 : Preteceni pameti, nutno ", 0), 0u);
    EXPECT_EQ(readFileBytes("crash.str"), squareFile()); // the user's edges, not the solver's copies
}

TEST_F(CrashHandler, FailureWithAnEmptyOutlineGivesAnEmptyCrashFile)
{
    writeFileBytes("crash.str", "an older crash\r\n");
    ChildEnd end = runChild([] {
        listClear(outline);
        overflow();
    });
    EXPECT_EQ(end.status, 205);
    EXPECT_EQ(readFileBytes("crash.str"), "an older crash\r\n"); // a second crash save keeps the first
    EXPECT_TRUE(fileExists("crash1.str"));
    EXPECT_EQ(readFileBytes("crash1.str"), "");
    // Stops the case before lines[3] is indexed if the report came out short.
    ASSERT_GE(end.lines.size(), 4u);
    EXPECT_EQ(end.lines[3], "Aktualni soubor ukladam pod jmenem crash1.str"); // the report names it
}

TEST_F(CrashHandler, CrashFileLoadsBackUnderASlotName)
{
    runChild([] {
        square();
        invalid();
    });
    // The child's result is not looked at; the rename succeeds only if the crash save was written.
    ASSERT_EQ(std::rename("crash.str", "save5.str"), 0);
    listClear(outline);
    loadOutline("save5.str");
    EXPECT_EQ(outline.count, 4);
    EXPECT_EQ(editMode, Closed);
}

//----------------------------------------------------------------------------------
// Traps, hooks and the orderly end
//----------------------------------------------------------------------------------
TEST_F(CrashHandler, OrderlyEndPrintsNothingAndWritesNoCrashFile)
{
    ChildEnd end = runChild([] {
        square();
        endProgram(false, 0);
    });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(end.lines.empty());
    EXPECT_FALSE(fileExists("crash.str"));
}

TEST_F(CrashHandler, FailedGraphicsStartUpEndsWithEight)
{
    // A nonzero status without a report: the failure flag decides whether one is printed, not the
    // code.
    ChildEnd end = runChild([] { endProgram(false, 8); });
    EXPECT_EQ(end.status, 8);
    EXPECT_TRUE(end.lines.empty());
    EXPECT_FALSE(fileExists("crash.str"));
}

TEST_F(CrashHandler, StaleInvalidFlagDoesNotTurnADivisionIntoAnInvalidOperation)
{
    ChildEnd end = runChild(
        [] {
            // Floating-point flags are sticky. With the traps off, 0/0 merely raises the invalid
            // flag, which is still up when the division faults later; the code must nevertheless
            // be 200, not 207.
            fpTrapsDisarm();
            sink = static_cast<int>(zeroD / zeroD > 0.0);  // leaves the invalid flag raised, as a library may
            savedExitHook = exitHook;
            exitHook = runtimeErrorHandler;
            installFailureCatching();
            divideByZero();
        },
        false);
    EXPECT_EQ(end.status, 200);
}

TEST_F(CrashHandler, HandlerRunsOnceThenTheEarlierHookRuns)
{
    ChildEnd end = runChild(
        [] {
            savedExitHook = exitHook;
            exitHook = [](bool failure, int code) {
                std::printf("earlier hook %d %d\n", failure ? 1 : 0, code);
                // stdout is a file here and therefore fully buffered; the line is pushed out now
                // in case the process ends without flushing.
                std::fflush(stdout);
            };
            savedExitHook = exitHook;
            exitHook = runtimeErrorHandler;
            installFailureCatching();
            square();
            divideByZero();
        },
        false);
    EXPECT_EQ(end.status, 200);
    std::vector<std::string> expected = report("200", "200 : Deleni nulou");
    expected.push_back("earlier hook 1 200");
    EXPECT_EQ(end.lines, expected);
}

TEST_F(CrashHandler, FaultDuringTheReportEndsWithoutASecondReport)
{
    ChildEnd end = runChild(
        [] {
            // The second fault alone would be 216. Status 200 and a single report show that the
            // handler does not start over.
            savedExitHook = [](bool, int) { badAccess(); }; // fails after the report
            exitHook = runtimeErrorHandler;
            installFailureCatching();
            square();
            divideByZero();
        },
        false);
    EXPECT_EQ(end.status, 200);                        // the first failure's code stands
    EXPECT_EQ(end.lines, report("200", "200 : Deleni nulou"));
}

TEST_F(CrashHandler, FormattingAndSavingRunWithTheTrapsArmed)
{
    ChildEnd end = runChild([] {
        // Printed so that the case proves something: with the traps off, the extreme values below
        // could not fault anyway.
        std::fputs(fpTrapsArmed() ? "armed\n" : "not armed\n", stdout);
        listClear(outline);
        // The largest double, the smallest subnormal, then a NaN slope and infinities: values
        // whose formatting or conversion to degrees could easily raise a trapped exception.
        addEdgeFromPoints(1.7976931348623157e308, 5e-324, 0, 0, degToRad(45));
        addEdgeFromPoints(0, 0, 1, 1, std::nan(""));
        addEdgeFromPoints(HUGE_VAL, -HUGE_VAL, 0, 0, degToRad(45));
        bool ok = saveOutline("traps.str");
        std::fputs(ok ? "saved\n" : "failed\n", stdout);
        loadOutline("traps.str");
        std::fflush(stdout);
        _exit(0);
    });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.lines, (std::vector<std::string>{"armed", "saved"}));
    // Even NaN and the infinities fill their columns, so three edges still take 219 bytes.
    EXPECT_EQ(readFileBytes("traps.str").size(), 3u * 73u);
}

//----------------------------------------------------------------------------------
// The whole program
//----------------------------------------------------------------------------------
TEST_F(CrashHandler, HeapFailureDuringStartUpIsReportedWithAnEmptyCrashFile)
{
    // No hooks are set by runChild here, so the report also shows that kalvedoMain installs its
    // handler before the first button is allocated.
    ChildEnd end = runChild(
        [] {
            designerHeap.budget = 0;                        // not even the first button fits
            char name[] = "kalvedo";
            char *argv[] = {name, nullptr};
            kalvedoMain(1, argv);
        },
        false);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 203);
    std::string line = "203 : Preteceni pameti, nutno " + std::to_string(buttonItemSize) + ", zbyva 0";
    EXPECT_EQ(end.lines, report("203", line.c_str()));
    EXPECT_TRUE(fileExists("crash.str"));
    EXPECT_EQ(readFileBytes("crash.str"), "");         // no outline yet
}
