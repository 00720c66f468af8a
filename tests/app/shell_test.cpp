// shell_test.cpp: the help text and the version printed by the real binary without any display, the first
// argument's English switch, the start-up state, the orderly end on Esc, clearing and the
// shut-down that leaves nothing allocated.
#include <gtest/gtest.h>

#include <sys/wait.h>   // Required for: waitpid()
#include <unistd.h>     // Required for: fork(), pipe(), execve(), readlink()

#include <cstdlib>      // Required for: environ
#include <string>
#include <vector>

#include "app/crash_handler.h"
#include "app/outline_files.h"
#include "app/shell.h"
#include "display/buttons.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "foundation/item_heap.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "tests/support/designer_harness.h"

//----------------------------------------------------------------------------------
// Subprocesses
//----------------------------------------------------------------------------------
struct RunResult {
    // Stays -1 until finish() fills it in, so no child result, which is 0 or more, can be mistaken
    // for an unset one.
    int status = -1;                                   // exit status, or 128 + signal
    std::string out, err;
};

// Collects what the child writes until read() returns 0, which happens only once every copy of the
// pipe's write end is closed, or until it fails. It takes over fd and closes it, so the caller
// must not use or close it again.
static std::string readAll(int fd)
{
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, size_t(n));
    close(fd);
    return s;
}

// Drains the pipes before waitpid(): a child that writes more than a pipe holds blocks until
// someone reads, so waiting for its end first could hang both processes. Waiting also reaps the
// child, so no zombie is left behind.
static RunResult finish(pid_t pid, int outFd, int errFd)
{
    RunResult r;
    r.out = readAll(outFd);
    r.err = readAll(errFd);
    int status = 0;
    waitpid(pid, &status, 0);
    // WTERMSIG has a meaning only for a child that did not exit by itself. An exit with 8 gives 8;
    // a death by signal 11 gives 128 + 11 = 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// The designer binary beside this test program's folder: <build>/app/kalvedo.
static std::string designerBinary()
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    // With an empty path the execve() in runBinary fails, so the case sees status 127 and not a
    // crash here.
    if (n <= 0) return "";
    // readlink() writes no terminating NUL, so the length has to come from n.
    std::string path(self, size_t(n));
    path = path.substr(0, path.rfind('/'));            // <build>/tests
    // Two cuts at the last slash: /b/tests/prog becomes /b/tests, then /b, and the result is
    // /b/app/kalvedo.
    return path.substr(0, path.rfind('/')) + "/app/kalvedo";
}

// Runs the real binary with the given arguments, no display and no SDL driver named.
static RunResult runBinary(const std::vector<std::string> &args)
{
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    std::string binary = designerBinary();
    pid_t pid = fork();
    if (pid == 0) {
        // The child's stdout and stderr become the pipes' write ends; descriptors 1 and 2 survive
        // execve(), so the binary writes straight to the test.
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        // The pointers borrow from binary and args, which stay alive until execve() replaces the
        // process. The list must end with a null pointer.
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(binary.c_str()));
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char **e = environ; *e != nullptr; ++e) {
            std::string v = *e;
            // rfind(..., 0) can match only at position 0, so this is a prefix test. The '='
            // belongs to the prefix: a variable whose name merely begins with DISPLAY is kept.
            if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0)
                continue;
            env.push_back(v);
        }
        // The pointers are gathered in a second loop, once env has stopped growing: a push_back
        // that reallocates moves the strings, and pointers taken earlier could dangle.
        std::vector<char *> envp;
        for (std::string &v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        execve(binary.c_str(), argv.data(), envp.data());
        // Reached only when execve() fails. _exit() leaves out the exit handlers and stdio buffers
        // copied from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }
    // The parent's own write ends must go before finish() reads: while they are open, readAll()
    // never sees the end of the data, even after the child has ended.
    close(out[1]);
    close(err[1]);
    return finish(pid, out[0], err[0]);
}

//----------------------------------------------------------------------------------
// Help text
//----------------------------------------------------------------------------------
static const char *const expectedHelp =
    "\n"
    "                       Semestralni prace\n"
    "       K A L V E D O\n"
    "%LINE4%\n"
    "\n"
    "Tlacitka se ovladaji mysi nebo z klavesnice pocatecnim pismenem\n"
    "Kresleni - levym tlacitkem mysi nove vrcholy\n"
    "         - pravym tlacitkem se obvod uzavre 1 hranou ( v rezimu ORTO 2 hranami )\n"
    "Zmena              - levym tlacitkem mysi zapnuti/vypnuti modu posunu bodu\n"
    " (se Scroll Lock)  - pravym zapnuti/vypnuti modu zmeny sklonu strechy\n"
    "\n"
    "Buttons can be activated by mouse or by their first key\n"
    "Drawing - left mouse button to draw new corners\n"
    "        - right mouse button to close up the shape ( in ORTO mode with 2 lines )\n"
    "Modifying         - left mouse button to turn on/off a corner move mode\n"
    " (Scroll Lock on) - right mouse button to turn on/off a slope set mode\n"
    "\n"
    "R     - implicitni meritko/reset zoom\n"
    "T     - tluste cary/thick lines\n"
    "E     - anglicka verze/english version (/ENGLISH switch)\n"
    "BkSp  - zpet/undo\n"
    "F5    - prepocitani strechy/resolve roof\n"
    "F3/F2 - load/save\n"
    "--version - verze programu/program version\n"
    "\n";

static std::string helpText()
{
    std::string s = expectedHelp;
    s.replace(s.find("%LINE4%"), 7, helpLine(4));
    return s;
}

TEST(Help, LineFourIsOnePlainAsciiLineOfItsOwn)
{
    std::string line = helpLine(4);
    EXPECT_FALSE(line.empty());
    // The range 32 to 126 also shuts out a line end, which keeps the text to one line. A failure
    // prints the character's code, since the character itself may be unprintable.
    for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << int(c);
    // The text has 25 lines counted from 1, so 0 and 26 are the nearest numbers outside it.
    EXPECT_EQ(helpLine(0), nullptr);
    EXPECT_EQ(helpLine(26), nullptr);
}

TEST(Help, QuestionMarkArgumentsPrintTheTextAndEndWith0WithoutADisplay)
{
    // A question mark counts anywhere in the argument, even beside ENGLISH, while --help and -h
    // contain none and are matched as words.
    const char *const cases[] = {"?", "/?", "-?english", "-?", "xy?z", "ENGLISH?", "--help", "-h"};
    for (const char *arg : cases) {
        RunResult r = runBinary({arg});
        EXPECT_EQ(r.status, 0) << arg;                 // a window tried without a display would end with 8
        EXPECT_EQ(r.out, helpText()) << arg;
        EXPECT_EQ(r.err, "") << arg;
    }
}

// Only the whole words: a longer argument that merely begins like them opens the designer.
TEST(Help, HelpWordsOnlyAsWholeArguments)
{
    const char *const cases[] = {"--helpme", "-hx", "--HELP"};
    for (const char *arg : cases) {
        RunResult r = runBinary({arg});
        EXPECT_EQ(r.status, 8) << arg;                 // the screen was tried
        EXPECT_EQ(r.out.find("Semestralni"), std::string::npos) << arg;
    }
}

TEST(Help, OnlyArgumentOneIsLookedAt)
{
    RunResult r = runBinary({"nothing", "?"});         // no help: the screen is tried and cannot open
    EXPECT_EQ(r.status, 8);
    EXPECT_EQ(r.out.find("Semestralni"), std::string::npos);
}

TEST(Help, VersionPrintsTheNameAndVersionAndEnds0WithoutADisplay)
{
    std::string version = KALVEDO_VERSION, digits;     // three whole numbers joined by dots
    int groups = 0;
    // The added dot closes the last group like the others: 1.2.3 is read as 1.2.3. and counts
    // three. An empty group, as in 1..2, fails the digits check.
    for (char c : version + ".") {
        if (c != '.') {
            digits += c;
            continue;
        }
        EXPECT_TRUE(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) << version;
        digits.clear();
        groups++;
    }
    EXPECT_EQ(groups, 3) << version;
    RunResult r = runBinary({"--version"});
    EXPECT_EQ(r.status, 0);                            // a window tried without a display would end with 8
    // KALVEDO_VERSION must be a string literal, since it is joined here to its neighbours at
    // compile time.
    EXPECT_EQ(r.out, "kalvedo " KALVEDO_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

TEST(Help, OnlyTheWholeFirstArgumentAsksForTheVersion)
{
    const std::vector<std::vector<std::string>> cases = {{"--version-x"}, {"-version"}, {"english", "--version"}};
    for (const auto &args : cases) {
        RunResult r = runBinary(args);                 // no version: the screen is tried and cannot open
        EXPECT_EQ(r.status, 8) << args[0];
        EXPECT_EQ(r.out.find(KALVEDO_VERSION), std::string::npos) << args[0];
    }
}

//----------------------------------------------------------------------------------
// The first argument (kalvedoMain passes argument 1 only; the window tests run the binary)
//----------------------------------------------------------------------------------
TEST(Entry, EnglishAnywhereInTheArgumentInAnyCase)
{
    struct Case {
        const char *arg;
        bool english;
    };
    // The last argument is written as two literals because a hex escape takes every hex digit
    // after it: the e of english would become part of \xA0.
    const Case cases[] = {
        {nullptr, false}, {"", false}, {"ENGLISH", true}, {"/english", true}, {"-EnGlIsH", true},
        {"xxenglishyy", true}, {"engl", false}, {"ENG LISH", false}, {"\xA0" "english", true},
    };
    for (const Case &c : cases) {
        // The flag is global, so it is cleared first; a true left by the case before could
        // otherwise pass for this one's result.
        englishUi = false;
        applyArgument(c.arg);
        EXPECT_EQ(englishUi, c.english) << (c.arg != nullptr ? c.arg : "(none)");
    }
    englishUi = false;
}

TEST(Entry, TheDesignerStartsInEnglishWithTheArgument)
{
    startHeadlessDesigner("-english");
    EXPECT_TRUE(englishUi);
}

TEST(Entry, EscStillRunsTheModeStepAndTheRefreshOfItsPass)
{
    startHeadlessDesigner();
    // The slope is in radians: 0.785398 is 45 degrees.
    addEdgeFromPoints(10, 10, 50, 10, 0.785398);
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(5), 1);
    EXPECT_EQ(drawnEdges, 1);                          // the refresh of the Esc pass ran
}

//----------------------------------------------------------------------------------
// Start-up, clearing and shut-down
//----------------------------------------------------------------------------------
TEST(StartUp, StateWhenTheLoopBegins)
{
    // Stale values are planted first, so the zeros expected below show that start-up resets both
    // variables.
    commandKey = 99;
    lastSlot = 'X';
    startHeadlessDesigner();
    EXPECT_EQ(exitHook, &runtimeErrorHandler);
    EXPECT_EQ(designerHeap.failed, &heapErrorHook);
    EXPECT_TRUE(gfxIsOpen());
    EXPECT_TRUE(mousePresent);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    EXPECT_EQ(commandKey, 0);
    EXPECT_EQ(lastSlot, 0);
    EXPECT_EQ(debugList, nullptr);
    EXPECT_EQ(debugPoint, nullptr);
    EXPECT_DOUBLE_EQ(view.scale, 1.0);
    EXPECT_DOUBLE_EQ(view.originX, 0.0);
    EXPECT_DOUBLE_EQ(zoomShiftX, 26.0);
    EXPECT_DOUBLE_EQ(zoomShiftY, 24.0);
    EXPECT_EQ(outline.ownerTag, 1);
    EXPECT_EQ(ridges.ownerTag, 3);
    EXPECT_EQ(buttons.ownerTag, 9);
    EXPECT_EQ(outline.count, 0);
    EXPECT_EQ(buttons.count, 11);
    EXPECT_TRUE(allSlopesEqual);
    EXPECT_DOUBLE_EQ(shownSlope, 45.0);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_TRUE(awaitingFirstCorner);
    EXPECT_TRUE(rubberBandStale);
    EXPECT_FALSE(pointerOutsideView);
    EXPECT_TRUE(orthoMode);
    EXPECT_FALSE(stepMode);
    EXPECT_FALSE(debugMode);
    EXPECT_TRUE(progressMode);
    EXPECT_FALSE(thickLines);
    EXPECT_FALSE(englishUi);
    EXPECT_EQ(gfxGetLineSettings().thickness, 1);
}

TEST(StartUp, TheDrawingAreaIsTheViewportWhenTheLoopBegins)
{
    startHeadlessDesigner();
    gfxSetColor(15);
    gfxLine(500, 50, 600, 50);                         // clipped at column 519
    EXPECT_EQ(pixelAt(519, 50), 15);
    // Column 530 lies on the line's own path from 500 to 600, so only the clipping can keep it
    // from colour 15.
    EXPECT_NE(pixelAt(530, 50), 15);
}

TEST(StartUp, ClearAllEmptiesBothListsEvenWhenEmpty)
{
    startHeadlessDesigner();
    clearAll();
    EXPECT_TRUE(allSlopesEqual);
    addEdgeFromPoints(0, 0, 10, 0, 0.5);
    addRidge({0, 0}, {5, 5});
    // Each value is moved away from its start-up state, so the checks can tell a reset from a
    // value that was never touched.
    allSlopesEqual = false;
    shownSlope = 12.0;
    editMode = Modify;
    clearAll();
    EXPECT_EQ(outline.count, 0);
    EXPECT_EQ(ridges.count, 0);
    EXPECT_TRUE(allSlopesEqual);
    EXPECT_DOUBLE_EQ(shownSlope, 45.0);
    EXPECT_EQ(editMode, Modify);                       // the mode is the caller's business
}

TEST(StartUp, ShutDownLeavesNothingAllocatedAndClosesTheScreen)
{
    // Taken before start-up and compared as a difference, so memory that was already in use does
    // not matter.
    uint64_t before = designerHeap.inUse;
    startHeadlessDesigner();
    addEdgeFromPoints(0, 0, 10, 0, 0.5);
    addRidge({0, 0}, {5, 5});
    // Without this growth the equality after the shut-down would prove nothing.
    EXPECT_GT(designerHeap.inUse, before);
    stopHeadlessDesigner();
    EXPECT_EQ(designerHeap.inUse, before);
    EXPECT_EQ(buttons.count, 0);
    EXPECT_FALSE(gfxIsOpen());
    EXPECT_EQ(orthoButton, nullptr);
}

//----------------------------------------------------------------------------------
// The mode step of each pass
//----------------------------------------------------------------------------------

TEST(MainLoop, AClosedOutlineIsSolvedInTheNextPass)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
    // The counts agree only if the refresh came after the solve; drawn before it, the picture
    // would lack the new ridges.
    EXPECT_EQ(drawnRidges, ridges.count);              // the pass's refresh showed the new count
}

TEST(MainLoop, EscInTheClosedPassIsTakenByTheSolveAndTheLoopGoesOn)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    pressKey(27, 1);
    // The single pass ends without Esc being reported, hence -1, where the Esc test above gets 1.
    EXPECT_EQ(runUntilEsc(1), -1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_NE(commandKey, 27);
}

TEST(MainLoop, InSolvingThePassRunsOnlyTheInputPassAndTheRefresh)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Solving;
    runPasses(1);
    EXPECT_EQ(editMode, Solving);
    // Still no ridges: unlike Closed, this mode does not start a solve, although the square is
    // there to be solved.
    EXPECT_EQ(ridges.count, 0);
    EXPECT_TRUE(drawnBusy);                            // the busy marker came with the refresh
    // The mode is global, so the case does not leave Solving behind it.
    editMode = Modify;
}

TEST(MainLoop, AQuietPassIsMarkedIdleAndAKeyPassIsNot)
{
    startHeadlessDesigner();
    runPasses(2);
    EXPECT_FALSE(passHadInput);
    typeKeys("o");
    runPasses(1);
    EXPECT_TRUE(passHadInput);
    // No key is typed before this pass, so the flag has to fall again: it speaks for the latest
    // pass only.
    runPasses(1);
    EXPECT_FALSE(passHadInput);
}
