// export_slot_test.cpp: the X command through scripted keys: the eight files of a slot after a
// complete solve, Esc, the bell and nothing else without a roof, and a failed export that
// leaves the slot as it was and shows the failed-save caption.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <vector>

#include "app/export_slot.h"
#include "app/outline_files.h"
#include "button_bar_temp_dir.h"
#include "display/buttons.h"
#include "display/czech_text.h"
#include "display/roof_view_model.h"
#include "document/message_line.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "foundation/geometry.h"
#include "model/roof_model.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/solver/solver_harness.h"

namespace {

const std::vector<std::string> slotFiles = {"save3.city.json", "save3.dxf", "save3.glb", "save3.mtl", "save3.obj", "save3.pdf", "save3.str", "save3.svg"};

std::vector<std::string> sortedFiles()
{
    std::vector<std::string> f = filesIn(".");
    std::sort(f.begin(), f.end());
    return f;
}

} // namespace

class ExportSlot : public ButtonBarTest {
protected:
    void SetUp() override
    {
        ButtonBarTest::SetUp();
        setOutline({{100, 100}, {300, 100}, {300, 200}, {100, 200}});
        progressMode = false;
        editMode = Modify;
        solveRoof();                                   // leaves the modify mode, as after any solve
    }
};

TEST_F(ExportSlot, WritesTheOutlineAndFourExportsIntoTheSlot)
{
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    hlType("3");
    exportSlotCommand();
    EXPECT_EQ(commandKey, 0);
    EXPECT_EQ(sortedFiles(), slotFiles);
    ASSERT_TRUE(saveOutline("plain.str"));
    EXPECT_EQ(readFileBytes("save3.str"), readFileBytes("plain.str")); // as Save writes it
    EXPECT_EQ(readFileBytes("save3.obj").compare(0, 14, "# KALVEDO roof"), 0);
    EXPECT_NE(readFileBytes("save3.obj").find("\nmtllib save3.mtl\n"), std::string::npos); // its materials beside it
    EXPECT_NE(readFileBytes("save3.mtl").find("newmtl roof\n"), std::string::npos);
    EXPECT_EQ(readFileBytes("save3.glb").compare(0, 4, "glTF"), 0);
    EXPECT_EQ(readFileBytes("save3.pdf").compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(readFileBytes("save3.svg").find("<svg"), std::string::npos);
    EXPECT_NE(readFileBytes("save3.dxf").find("3DFACE"), std::string::npos);
    EXPECT_NE(readFileBytes("save3.city.json").find("\"type\":\"CityJSON\""), std::string::npos);
    EXPECT_FALSE(saveFailureCaptionShown());
}

// A shed (one sloped edge, gable walls on the other three) is a complete roof with no ridge
// at all: it exports like any other.
TEST_F(ExportSlot, AShedWithNoRidgeExports)
{
    int32_t i = 0;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e), i++)
        if (i > 0) e->slope = degToRad(90);
    allSlopesEqual = false;
    solveRoof();
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    ASSERT_TRUE(listIsEmpty(ridges));
    hlType("3");
    exportSlotCommand();
    EXPECT_EQ(sortedFiles(), slotFiles);
    EXPECT_FALSE(saveFailureCaptionShown());
}

// The drawings speak the designer's caption language, name the slot's outline file and give
// the figures in metres of the outline's world unit.
TEST_F(ExportSlot, DrawingsInTheCaptionLanguageWithTheFilesNameAndUnit)
{
    const bool english = englishUi;
    const double unit = metresPerWorldUnit;
    for (bool inEnglish : {false, true}) {
        englishUi = inEnglish;
        metresPerWorldUnit = inEnglish ? 1.0 : 0.5;
        hlType(inEnglish ? "4" : "5");
        exportSlotCommand();
        std::string svg = readFileBytes(inEnglish ? "save4.svg" : "save5.svg");
        EXPECT_NE(svg.find(inEnglish ? ">save4.str<" : ">save5.str<"), std::string::npos);
        EXPECT_EQ(svg.find(">Plocha st\xc5\x99" "echy<") != std::string::npos, !inEnglish);
        EXPECT_EQ(svg.find(">Roof area<") != std::string::npos, inEnglish);
        EXPECT_NE(svg.find(inEnglish ? ">1 = 1 m<" : ">1 = 0.5 m<"), std::string::npos);
    }
    englishUi = english;
    metresPerWorldUnit = unit;
}

TEST_F(ExportSlot, LowerCaseSlotAndEsc)
{
    hlType("q");
    exportSlotCommand();
    EXPECT_TRUE(fileExists("saveQ.pdf"));
    std::vector<std::string> before = sortedFiles();
    hlKey(27, 1);
    exportSlotCommand();
    EXPECT_EQ(commandKey, 0);                          // the Esc does not end the program
    EXPECT_EQ(sortedFiles(), before);
}

// Without a complete roof: the bell, no prompt, the waiting key left alone, no file.
TEST_F(ExportSlot, NoRoofRingsTheBellOnly)
{
    for (int variant = 0; variant < 2; variant++) {
        SCOPED_TRACE(variant);
        if (variant == 0) editMode = Drawing;          // a new outline under way
        else {
            listClear(ridges);                         // the roof gone
            editMode = Modify;
        }
        hlType("3");
        testing::internal::CaptureStderr();
        exportSlotCommand();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "\a");
        EXPECT_TRUE(filesIn(".").empty());
        EXPECT_TRUE(keyWaiting());                     // the 3 was not taken as a slot
        readKey();
    }
}

// A complete roof whose model fails its self-checks is not exported: the bell, the message, no
// file, and the key is not taken as a slot. The fixture: the rectangle's solved roof with the
// node where two hips meet the ridge moved 1 unit along the ridge (the lines still close up,
// the faces are traced, but their heights there disagree).
TEST_F(ExportSlot, AFailedModelRingsAndSaysSoWritingNothing)
{
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    auto moved = [](Point2 &p) {
        if (std::fabs(p.x - 150) < 1e-9 && std::fabs(p.y - 150) < 1e-9) p.x = 151;
    };
    for (RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) {
        moved(r->line.start);
        moved(r->line.end);
    }
    const RoofModel &model = buildDesignerRoofModel();
    ASSERT_TRUE(model.built) << model.message;
    ASSERT_FALSE(model.checksPassed) << "the fixture does not show a failed model";
    hlType("3");
    clearMessage();
    testing::internal::CaptureStderr();
    exportSlotCommand();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\a");
    EXPECT_TRUE(filesIn(".").empty());
    EXPECT_TRUE(messageShown());
    EXPECT_NE(std::string(messageText()).find("kontrolami"), std::string::npos) << messageText();
    EXPECT_TRUE(keyWaiting());
    readKey();
}

// A file size limit fails the larger exports as a full disk would: the slot keeps its old
// outline file, no other file appears, the outline stays, the failed-save caption shows.
TEST_F(ExportSlot, AFailedExportLeavesTheSlotAsItWas)
{
    std::signal(SIGXFSZ, SIG_IGN);
    writeFileBytes("save3.str", "old");
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = {2000, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    hlType("3y");                                      // the slot, and yes: write over its other outline
    testing::internal::CaptureStderr();
    exportSlotCommand();
    std::string err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(sortedFiles(), std::vector<std::string>{"save3.str"});
    EXPECT_EQ(readFileBytes("save3.str"), "old");
    EXPECT_EQ(outline.count, 4);
    EXPECT_TRUE(saveFailureCaptionShown());
    EXPECT_EQ(err.compare(0, 1, "\a"), 0);
    EXPECT_NE(err.find("cannot export"), std::string::npos) << err;
    clearSaveFailure();
    EXPECT_FALSE(saveFailureCaptionShown());
}

// A folder where one of the files should go: found before any file moves.
TEST_F(ExportSlot, AFolderInTheWayMovesNoFile)
{
    ASSERT_EQ(mkdir("save3.svg", 0755), 0);
    hlType("3");
    testing::internal::CaptureStderr();
    exportSlotCommand();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sortedFiles(), std::vector<std::string>{"save3.svg"});
    EXPECT_TRUE(saveFailureCaptionShown());
}

// A slot file that is a link: the link kept, its target replaced, with the rest of the group.
TEST_F(ExportSlot, ALinkInTheSlotKeepsTheLink)
{
    ASSERT_EQ(mkdir("elsewhere", 0755), 0);
    writeFileBytes("elsewhere/roof.obj", "old");
    ASSERT_EQ(symlink("elsewhere/roof.obj", "save3.obj"), 0);
    hlType("3");
    exportSlotCommand();
    struct stat st;
    ASSERT_EQ(lstat("save3.obj", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFileBytes("elsewhere/roof.obj").compare(0, 14, "# KALVEDO roof"), 0);
    EXPECT_TRUE(fileExists("save3.pdf"));
    EXPECT_FALSE(saveFailureCaptionShown());
}

// A FIFO in a slot file's place cannot be written all or nothing: no file of the slot moves,
// the FIFO stays, nothing blocks on it.
TEST_F(ExportSlot, AFifoInTheSlotStopsTheGroup)
{
    writeFileBytes("save3.str", "old");
    ASSERT_EQ(mkfifo("save3.dxf", 0644), 0);
    hlType("3y");                                      // the slot, and yes: write over its other outline
    testing::internal::CaptureStderr();
    exportSlotCommand();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("save3.dxf is not a regular file"), std::string::npos) << err;
    EXPECT_EQ(sortedFiles(), (std::vector<std::string>{"save3.dxf", "save3.str"}));
    EXPECT_EQ(readFileBytes("save3.str"), "old");
    struct stat st;
    ASSERT_EQ(lstat("save3.dxf", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(saveFailureCaptionShown());
}

// The dispatch runs it for the X key.
TEST_F(ExportSlot, TheXKey)
{
    hlType("x");
    hlType("5");
    inputPass();
    EXPECT_TRUE(fileExists("save5.obj"));
}
