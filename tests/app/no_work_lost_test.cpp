// no_work_lost_test.cpp: the exit question with and without unsaved changes (Esc, the Exit
// button, the window's close button), the end on SIGTERM and SIGINT with the crash save, the
// window title after saves, loads and changes, and loads and saves that fail aloud.
//
// Index
//   - Fixture:        a started headless designer in a directory of its own
//   - Exit question
//   - Signals
//   - Window title
//   - Failed loads
#include <gtest/gtest.h>

#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: mkdir(), mkfifo()
#include <unistd.h>    // Required for: symlink(), ftruncate(), close(), chdir(), rmdir()

#include <csignal>
#include <string>
#include <vector>

#include "app/crash_handler.h"
#include "app/exit_question.h"
#include "app/outline_files.h"
#include "app/shell.h"
#include "app/window_title.h"
#include "display/buttons.h"
#include "display/key_table.h"
#include "document/message_line.h"
#include "display/title_figures.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/history.h"
#include "editor/refusals.h"
#include "outline_files_temp_dir.h"
#include "platform/headless.h"
#include "platform/input_services.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "tests/support/designer_harness.h"

namespace {

//----------------------------------------------------------------------------------
// Fixture
//----------------------------------------------------------------------------------
class Designer : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        startHeadlessDesigner();
        moveTo(260, 240);
        runPasses(1);
    }
    void TearDown() override
    {
        stopHeadlessDesigner();
        TempDirTest::TearDown();
    }

    // The closed, solved square of four Orto clicks and a right click.
    void drawSquare()
    {
        const int xs[] = {100, 300, 300, 100}, ys[] = {100, 100, 300, 300};
        for (int i = 0; i < 4; i++) {
            clickAt(xs[i], ys[i]);
            runPasses(1);
        }
        rightClickAt(100, 200);
        runPasses(2);
        ASSERT_EQ(editMode, Modify);
    }

    std::vector<uint8_t> exitButtonPixels()
    {
        std::vector<uint8_t> px;
        for (int y = exitButton->y; y <= exitButton->y + exitButton->height; y++)
            for (int x = exitButton->x; x <= exitButton->x + exitButton->width; x++) px.push_back(pixelAt(x, y));
        return px;
    }
};

// The title up to the file's part: what other views append after it (the roof's figures, the
// 3D state) is cut off.
std::string title()
{
    std::string t = hlWindowTitle(), parts = titleFigures();
    return t.size() >= parts.size() && t.compare(t.size() - parts.size(), parts.size(), parts) == 0
               ? t.substr(0, t.size() - parts.size())
               : t;
}

const std::string dash = "KALVEDO \xE2\x80\x93 ";     // "KALVEDO – "

//----------------------------------------------------------------------------------
// Exit question
//----------------------------------------------------------------------------------
TEST_F(Designer, NothingUnsavedEscEndsAtOnce)
{
    int bells = bellsRung;
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(1), 1);
    EXPECT_EQ(bellsRung, bells);
    EXPECT_FALSE(exitQuestionOpen());
}

TEST_F(Designer, UnsavedEscAsksAndASecondEscEnds)
{
    clickAt(100, 100);                                 // the first corner is a change already
    runPasses(1);
    std::vector<uint8_t> normal = exitButtonPixels();
    int bells = bellsRung;
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(1), -1);                     // asked, not ended
    EXPECT_TRUE(exitQuestionOpen());
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_NE(exitButtonPixels(), normal);             // "Konec?"
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(1), 1);
}

TEST_F(Designer, AnyOtherKeyOrClickGoesOn)
{
    clickAt(100, 100);
    runPasses(1);
    std::vector<uint8_t> normal = exitButtonPixels();
    pressKey(27, 1);
    runPasses(1);
    ASSERT_TRUE(exitQuestionOpen());
    pressKey('x', 45);                                 // no command: it only answers the question
    EXPECT_EQ(runUntilEsc(1), -1);
    EXPECT_FALSE(exitQuestionOpen());
    EXPECT_EQ(exitButtonPixels(), normal);
    pressKey(27, 1);                                   // asks again
    EXPECT_EQ(runUntilEsc(1), -1);
    clickAt(300, 100);                                 // a click goes on too (and places its corner)
    EXPECT_EQ(runUntilEsc(1), -1);
    EXPECT_FALSE(exitQuestionOpen());
    EXPECT_EQ(outline.count, 1);
}

TEST_F(Designer, TheExitButtonAsksAndASecondClickEnds)
{
    drawSquare();
    clickAt(580, 450);
    EXPECT_EQ(runUntilEsc(1), -1);
    EXPECT_TRUE(exitQuestionOpen());
    clickAt(580, 450);
    EXPECT_EQ(runUntilEsc(1), 1);
}

// The window's close button reads as Esc; the question takes the close back, so the designer
// can go on, and a second close ends it.
TEST_F(Designer, TheWindowsCloseButtonAsksToo)
{
    drawSquare();
    pfFeedQuit();
    EXPECT_EQ(runUntilEsc(1), -1);
    EXPECT_TRUE(exitQuestionOpen());
    EXPECT_FALSE(pfQuitRequested());
    pressKey('x', 45);
    runPasses(1);
    EXPECT_FALSE(exitQuestionOpen());
    pfFeedQuit();
    EXPECT_EQ(runUntilEsc(1), -1);
    pfFeedQuit();
    EXPECT_EQ(runUntilEsc(1), 1);
}

TEST_F(Designer, AfterASaveOrAnUndoBackToItEscEndsAtOnce)
{
    drawSquare();
    typeKeys("s1");                                    // Save, slot 1
    runPasses(1);
    ASSERT_TRUE(fileExists("save1.str"));
    EXPECT_FALSE(historyUnsaved());
    typeKeys("n");                                     // Clear: unsaved again
    runPasses(1);
    EXPECT_TRUE(historyUnsaved());
    typeKeys("u");                                     // back to what was saved
    runPasses(2);
    EXPECT_FALSE(historyUnsaved());
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(1), 1);
}

// During a solve Esc still abandons the solve, and the program goes on.
TEST_F(Designer, EscDuringASolveOnlyAbandonsIt)
{
    drawSquare();
    pressExtended(63);                                 // F5: a solve, which reads the Esc
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(1), -1);
    EXPECT_FALSE(exitQuestionOpen());
    EXPECT_EQ(editMode, Modify);
}

//----------------------------------------------------------------------------------
// Signals
//----------------------------------------------------------------------------------
struct SignalCase {
    const char *name;
    int signal;
    bool unsaved;                                      // draw before the signal comes
};
void PrintTo(const SignalCase &c, std::ostream *os) { *os << c.name; }

class EndSignal : public Designer, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EndSignal, CrashFileOnlyWithUnsavedChanges)
{
    const SignalCase &c = GetParam();
    if (c.unsaved) drawSquare();
    EXPECT_EXIT(
        {
            std::raise(c.signal);                      // recorded by the handler, acted on by the next pass
            runPasses(1);
            if (endedBySignal()) finishProgram(0);     // the main loop's end, as the entry makes it
            std::_Exit(99);                            // never reached
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(fileExists("crash.str"), c.unsaved);
    if (c.unsaved) {
        listClear(outline);
        ASSERT_TRUE(loadOutline("crash.str"));
        EXPECT_EQ(outline.count, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndSignal,
                         ::testing::Values(SignalCase{"TermUnsaved", SIGTERM, true}, SignalCase{"IntUnsaved", SIGINT, true},
                                           SignalCase{"HupUnsaved", SIGHUP, true}, SignalCase{"QuitUnsaved", SIGQUIT, true},
                                           SignalCase{"TermNothingToLose", SIGTERM, false},
                                           SignalCase{"HupNothingToLose", SIGHUP, false}),
                         [](const ::testing::TestParamInfo<SignalCase> &info) { return std::string(info.param.name); });

// Xlib ends the process through exit(1) when the X connection is lost; while the main loop
// runs that end saves the outline as a signal does. Not the program's own end, nor once the
// loop is over.
TEST_F(Designer, AnExitThatIsNotTheProgramsOwnWritesTheCrashSave)
{
    drawSquare();
    EXPECT_EXIT(
        {
            armForeignExitSave(true);
            std::exit(1);                              // as Xlib's handler of a broken connection
        },
        ::testing::ExitedWithCode(1), "display connection was lost; the outline is saved as crash.str");
    listClear(outline);
    ASSERT_TRUE(loadOutline("crash.str"));
    EXPECT_EQ(outline.count, 4);
    ASSERT_EQ(unlink("crash.str"), 0);

    EXPECT_EXIT(
        {
            armForeignExitSave(true);
            endProgram(false, 0);                      // the program's own end: no crash save
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fileExists("crash.str"));
    EXPECT_EXIT(
        {
            armForeignExitSave(true);
            armForeignExitSave(false);                 // the main loop is over
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(fileExists("crash.str"));
}

// A second crash save keeps the first: crash1.str, then crash2.str.
TEST_F(Designer, CrashSavesAreNumberedAndKeepTheEarlierOnes)
{
    writeFileBytes("crash.str", "first\r\n");
    writeFileBytes("crash1.str", "second\r\n");
    drawSquare();
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            runPasses(1);
            if (endedBySignal()) finishProgram(0);     // the main loop's end, as the entry makes it
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(0), "saved as crash2.str");
    EXPECT_EQ(readFileBytes("crash.str"), "first\r\n");
    EXPECT_EQ(readFileBytes("crash1.str"), "second\r\n");
    listClear(outline);
    ASSERT_TRUE(loadOutline("crash2.str"));
    EXPECT_EQ(outline.count, 4);
}

// A current folder that cannot be written (here one removed under the designer, which binds
// root too): the crash save goes to the state folder, made for it, and says where.
TEST_F(Designer, CrashSaveThatCannotBeWrittenHereGoesToTheStateFolder)
{
    const std::string state = dir + "/state";
    ASSERT_EQ(mkdir("gone", 0755), 0);
    drawSquare();
    ASSERT_EQ(chdir("gone"), 0);
    ASSERT_EQ(rmdir((dir + "/gone").c_str()), 0);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    EXPECT_EXIT(
        {
            std::raise(SIGHUP);
            runPasses(1);
            if (endedBySignal()) finishProgram(0);     // the main loop's end, as the entry makes it
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(0), "saved as " + state + "/kalvedo/crash.str");
    unsetenv("XDG_STATE_HOME");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    listClear(outline);
    ASSERT_TRUE(loadOutline((state + "/kalvedo/crash.str").c_str()));
    EXPECT_EQ(outline.count, 4);
}

// A read-only current folder sends it there too.
TEST_F(Designer, CrashSaveInAReadOnlyFolderGoesToTheStateFolder)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string state = dir + "/state";
    drawSquare();
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    chmod(".", 0555);
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            runPasses(1);
            if (endedBySignal()) finishProgram(0);     // the main loop's end, as the entry makes it
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(0), "saved as " + state + "/kalvedo/crash.str");
    chmod(".", 0755);
    unsetenv("XDG_STATE_HOME");
    EXPECT_FALSE(fileExists("crash.str"));
    EXPECT_TRUE(fileExists(state + "/kalvedo/crash.str"));
}

// A signal that comes while a slot is awaited ends the wait, then the program.
TEST_F(Designer, SignalEndsTheSlotPromptToo)
{
    drawSquare();
    EXPECT_EXIT(
        {
            pfFeedInterrupt();                         // as the handler does
            typeKeys("s");                             // Save: the prompt reads Esc at once
            runPasses(1);
            if (endedBySignal()) finishProgram(0);     // the main loop's end, as the entry makes it
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fileExists("crash.str"));
    EXPECT_FALSE(fileExists("save1.str"));
}

//----------------------------------------------------------------------------------
// Window title
//----------------------------------------------------------------------------------
TEST_F(Designer, TitleNamesTheFileAndMarksChanges)
{
    EXPECT_EQ(title(), dash + "(nov\xC3\xBD)");
    clickAt(100, 100);
    runPasses(1);
    EXPECT_EQ(title(), dash + "(nov\xC3\xBD)*");
    typeKeys("e");                                     // English
    runPasses(1);
    EXPECT_EQ(title(), dash + "(new)*");
    typeKeys("e");
    runPasses(1);
    typeKeys("u");                                     // back to the empty screen: nothing to lose
    runPasses(1);
    EXPECT_EQ(title(), dash + "(nov\xC3\xBD)");
    drawSquare();
    typeKeys("s1");
    runPasses(1);
    EXPECT_EQ(title(), dash + "save1.str");
    clickAt(300, 300);                                 // a corner move...
    runPasses(1);
    ASSERT_EQ(editMode, MovingCorner);
    moveTo(330, 330);
    runPasses(1);
    EXPECT_EQ(title(), dash + "save1.str*");           // ...marks the change before its release
    clickAt(330, 330);
    runPasses(2);
    EXPECT_EQ(title(), dash + "save1.str*");
    typeKeys("z");                                     // undone: what was saved
    runPasses(2);
    EXPECT_EQ(title(), dash + "save1.str");
    typeKeys("s2");
    runPasses(1);
    EXPECT_EQ(title(), dash + "save2.str");
    typeKeys("l1");                                    // the load names its file
    runPasses(2);
    EXPECT_EQ(title(), dash + "save1.str");
}

TEST_F(Designer, AltLoadShowsItsSlotInTheTitle)
{
    drawSquare();
    typeKeys("s0");
    runPasses(1);
    typeKeys("s1");
    runPasses(1);
    lastSlot = 0;
    setLocks(false, false);
    ShiftState alt = {};
    alt.alt = true;
    hlSetShift(alt);
    typeKeys("l");                                     // Alt+L: the slot after none is 0
    runPasses(2);
    EXPECT_EQ(title(), dash + "save0.str");
    typeKeys("l");
    runPasses(2);
    EXPECT_EQ(title(), dash + "save1.str");
}

// Other views append their own parts after the file.
TEST_F(Designer, TitlePartsComeAfterTheFile)
{
    ASSERT_TRUE(addWindowTitlePart([](std::string &t) { t += " \xE2\x80\x93 3D"; }));
    runPasses(1);
    EXPECT_EQ(title(), dash + "(nov\xC3\xBD) \xE2\x80\x93 3D");
}

//----------------------------------------------------------------------------------
// An outline still being drawn
//----------------------------------------------------------------------------------
struct Corner {
    double x, y;                                       // an edge's start corner
};
std::vector<Corner> outlineCorners()
{
    std::vector<Corner> out;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        out.push_back({e->line.start.x, e->line.start.y});
    return out;
}

// Three corners placed, saved and loaded back: every corner there, the outline open, and the
// next click draws on from the last corner.
TEST_F(Designer, AnOpenOutlineSavesAndLoadsBackOpen)
{
    const int xs[] = {100, 300, 300}, ys[] = {100, 100, 300};
    for (int i = 0; i < 3; i++) {
        clickAt(xs[i], ys[i]);
        runPasses(1);
    }
    ASSERT_EQ(editMode, Drawing);
    ASSERT_EQ(outline.count, 2);
    const std::vector<Corner> placed = {outlineCorners()[0], outlineCorners()[1],
                                        {listTailAs<OutlineEdge>(outline)->line.end.x, listTailAs<OutlineEdge>(outline)->line.end.y}};
    typeKeys("s2");
    runPasses(1);
    const std::string bytes = readFileBytes("save2.str");
    ASSERT_EQ(bytes.size(), 3u * 73u + sizeof openOutlineSection - 1); // every placed corner, then OPEN
    EXPECT_EQ(bytes.substr(3 * 73), openOutlineSection);
    EXPECT_EQ(title(), dash + "save2.str");

    clickAt(100, 300);                                 // a fourth corner, not saved
    runPasses(1);
    ASSERT_EQ(outline.count, 3);
    int bells = bellsRung;
    typeKeys("l");                                     // a load over unsaved changes asks first
    runPasses(1);
    EXPECT_TRUE(loadQuestionOpen());
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_EQ(outline.count, 3);
    typeKeys("l2");                                    // a second L loads
    runPasses(2);
    EXPECT_FALSE(loadQuestionOpen());
    EXPECT_EQ(editMode, Drawing);                      // still being drawn
    ASSERT_EQ(outline.count, 2);
    std::vector<Corner> back = outlineCorners();
    back.push_back({lastCorner.x, lastCorner.y});
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(back[i].x, placed[i].x) << i;
        EXPECT_EQ(back[i].y, placed[i].y) << i;
    }
    clickAt(100, 300);                                 // drawing goes on from the last corner
    runPasses(1);
    ASSERT_EQ(outline.count, 3);
    EXPECT_EQ(listTailAs<OutlineEdge>(outline)->line.start.x, placed[2].x);
    EXPECT_EQ(listTailAs<OutlineEdge>(outline)->line.start.y, placed[2].y);
}

// A load over unsaved changes asks first; anything else goes on, the drawing kept, and Esc
// then still asks before the end.
TEST_F(Designer, LoadOverUnsavedChangesAsksFirst)
{
    writeFileBytes("save2.str", "0 0 45\r\n50 0 45\r\n50 50 45\r\n");
    drawSquare();
    typeKeys("l");
    runPasses(1);
    EXPECT_TRUE(loadQuestionOpen());
    moveTo(200, 200);
    typeKeys("r");                                     // another key: the question goes, nothing is loaded
    runPasses(1);
    EXPECT_FALSE(loadQuestionOpen());
    EXPECT_EQ(outline.count, 4);
    EXPECT_TRUE(historyUnsaved());
    pressKey(27, 1);
    EXPECT_EQ(runUntilEsc(1), -1);                     // the exit question asks
    EXPECT_TRUE(exitQuestionOpen());
    typeKeys("l");                                     // and the load asks again, then loads
    runPasses(1);
    typeKeys("l2");
    runPasses(2);
    EXPECT_EQ(outline.count, 3);
    EXPECT_FALSE(historyUnsaved());
}

//----------------------------------------------------------------------------------
// Failed loads
//----------------------------------------------------------------------------------
enum LoadFailureKind { Missing, Folder, Bytes, Fifo, DevZero, Oversized };
struct LoadFailure {
    const char *name;
    LoadFailureKind kind;                              // what save7.str is
    const char *bytes;                                 // its bytes, for Bytes
    size_t n;                                          // how many
    const char *reason;                                // what stderr says after the file's name
};
void PrintTo(const LoadFailure &c, std::ostream *os) { *os << c.name; }

class FailedLoad : public Designer, public ::testing::WithParamInterface<LoadFailure> {};

// Every refused file leaves the outline, the mode and the title as they were, and says why.
TEST_P(FailedLoad, RingsShowsTheCaptionAndKeepsTheOutline)
{
    const LoadFailure &c = GetParam();
    drawSquare();
    typeKeys("s1");
    runPasses(1);
    if (c.kind == Folder) {
        ASSERT_EQ(mkdir("save7.str", 0755), 0);
    }
    if (c.kind == Bytes) writeFileBytes("save7.str", std::string(c.bytes, c.n));
    if (c.kind == Fifo) {
        ASSERT_EQ(mkfifo("save7.str", 0600), 0);
    }
    if (c.kind == DevZero) {
        ASSERT_EQ(symlink("/dev/zero", "save7.str"), 0); // only ever opened for reading
    }
    if (c.kind == Oversized) {
        int fd = open("save7.str", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 1000000000), 0);       // a sparse gigabyte
        close(fd);
    }
    const std::vector<Corner> before = outlineCorners();
    int bells = bellsRung;
    testing::internal::CaptureStderr();
    typeKeys("l7");
    runPasses(1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, std::string("\akalvedo: cannot load save7.str: ") + c.reason + "\n");
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(loadFailureCaptionShown());
    // The message line says it too, in the caption language: the file, the line, the reason.
    std::string said = messageText(), reason = c.reason;
    EXPECT_EQ(said.find(cp852FromUtf8("Jejda: nelze číst save7.str")), 0u) << said;
    if (reason.compare(0, 5, "line ") == 0) {
        size_t colon = reason.find(':');
        EXPECT_NE(said.find(cp852FromUtf8(("řádek " + reason.substr(5, colon - 5)).c_str())), std::string::npos) << said;
        reason = reason.substr(colon + 2);
    }
    EXPECT_NE(said.find(cp852FromUtf8(czechReason(reason).c_str())), std::string::npos) << said; // in Czech words
    EXPECT_EQ(outline.count, 4);                       // the outline on the screen stays
    const std::vector<Corner> after = outlineCorners();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); i++) {
        EXPECT_EQ(after[i].x, before[i].x) << i;
        EXPECT_EQ(after[i].y, before[i].y) << i;
    }
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(lastSlot, '7');
    EXPECT_EQ(title(), dash + "save1.str");            // the title names what is on the screen
    moveTo(200, 200);
    typeKeys("r");                                     // the next command takes the caption away
    runPasses(1);
    EXPECT_FALSE(loadFailureCaptionShown());
    EXPECT_FALSE(messageShown());                      // and the message line
}

#define BYTES(text) text, sizeof(text) - 1
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLoad,
    ::testing::Values(
        LoadFailure{"Missing", Missing, nullptr, 0, "No such file or directory"},
        LoadFailure{"Folder", Folder, nullptr, 0, "Is a directory"},
        LoadFailure{"Fifo", Fifo, nullptr, 0, "not a regular file"},
        LoadFailure{"DevZero", DevZero, nullptr, 0, "not a regular file"},
        LoadFailure{"Oversized", Oversized, nullptr, 0, "the file is larger than 100000000 bytes"},
        LoadFailure{"MissingSlope", Bytes, BYTES("0 0 45\r\n100 0 45\r\n100 100\r\n0 100 45\r\n"), "line 3: a corner has no slope"},
        LoadFailure{"Junk", Bytes, BYTES("0 0 45\r\n100 0 45\r\nten 100 45\r\n0 100 45\r\n"), "line 3: not a number: \"ten\""},
        LoadFailure{"Nul", Bytes, BYTES("0 0 45\r\n100 0 45\0" "100 100 45\r\n0 100 45\r\n"), "line 2: a NUL byte"},
        LoadFailure{"LongNumber", Bytes,
                    BYTES("0 0 45\r\n200.0000000000000000000000000000000000000000000000000000000000000000000000 0 45\r\n"
                          "200 100 45\r\n0 100 45\r\n"),
                    "line 2: a number longer than 64 characters"},
        LoadFailure{"Empty", Bytes, BYTES(""), "the file holds no outline"},
        LoadFailure{"TwoCorners", Bytes, BYTES("0 0 45\r\n100 0 45\r\n"), "an outline of fewer than three corners"},
        LoadFailure{"SelfCrossing", Bytes, BYTES("0 0 45\r\n100 100 45\r\n100 0 45\r\n0 100 45\r\n"),
                    "the outline crosses itself: the edges from corners 1 and 3"},
        LoadFailure{"UnknownKeyword", Bytes, BYTES("0 0 45\r\n100 0 45\r\n100 100 45\r\n\x1a\r\nKALVEDO-STR 2\r\nROOF\r\n"),
                    "line 6: an unknown keyword \"ROOF\""}),
    [](const ::testing::TestParamInfo<LoadFailure> &info) { return std::string(info.param.name); });
#undef BYTES

} // namespace
