// outline_files_slot_test.cpp: the Load and Save command through scripted keys: the slot
// prompt, Esc, lower-case slots, the Alt run over every slot, the refusal while solving, and a
// failed save that keeps the old file and shows the failure caption until the next command.
#include <sys/resource.h>

#include <csignal>
#include <vector>

#include "app/outline_files.h"
#include "app/window_title.h"
#include "button_bar_temp_dir.h"
#include "display/buttons.h"
#include "display/czech_text.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "foundation/geometry.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"

namespace {

void triangle(double x)
{
    listClear(outline);
    addEdgeFromPoints(x, 0, x + 100, 0, degToRad(45));
    addEdgeFromPoints(x + 100, 0, x + 100, 100, degToRad(45));
    addEdgeFromPoints(x + 100, 100, x, 0, degToRad(45));
}

void holdAlt(bool held)
{
    ShiftState s = {};
    s.alt = held;
    hlSetShift(s);
}

void pressEsc() { hlKey(27, 1); }

std::vector<uint8_t> buttonPixels(const Button &b)
{
    std::vector<uint8_t> px;
    const uint8_t *fb = gfxFramebuffer();
    for (int y = b.y; y <= b.y + b.height; y++)
        for (int x = b.x; x <= b.x + b.width; x++) px.push_back(fb[y * screenWidth + x]);
    return px;
}

} // namespace

class SlotCommand : public ButtonBarTest {
protected:
    void SetUp() override
    {
        ButtonBarTest::SetUp();
        editMode = Drawing;
        lastSlot = 0;
    }
};

TEST_F(SlotCommand, EscapeTouchesNoFileAndDoesNotEndTheProgram)
{
    triangle(0);
    lastSlot = '4';
    pressEsc();
    slotCommand(saveButton);
    EXPECT_EQ(commandKey, 0);                          // the Esc does not reach the dispatch
    pressEsc();
    slotCommand(loadButton);
    EXPECT_EQ(commandKey, 0);
    EXPECT_EQ(lastSlot, '4');
    EXPECT_TRUE(filesIn(".").empty());
    EXPECT_EQ(outline.count, 3);
}

TEST_F(SlotCommand, LowerCaseLetterSelectsItsSlotAndOtherKeysAreIgnored)
{
    triangle(0);
    hlType("#-a");                                     // "#" and "-" are no slot keys
    slotCommand(saveButton);
    EXPECT_TRUE(fileExists("saveA.str"));
    EXPECT_EQ(readFileBytes("saveA.str").size(), 3u * 73u);
    EXPECT_EQ(lastSlot, 0);                            // saving never changes it
    EXPECT_FALSE(keyWaiting());

    triangle(500);
    hlType("a");
    slotCommand(loadButton);
    EXPECT_EQ(lastSlot, 'A');
    ASSERT_EQ(outline.count, 3);
    EXPECT_EQ(listHeadAs<OutlineEdge>(outline)->line.start.x, 0.0);
    EXPECT_EQ(editMode, Closed);
    EXPECT_EQ(commandKey, 0);
}

TEST_F(SlotCommand, AltRunsThroughEverySlotWithoutAKeyAndMissingFilesStillCount)
{
    const std::string slots = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (size_t i = 0; i < slots.size(); i += 2) {     // every other slot has a file
        triangle(double(i));
        ASSERT_TRUE(saveOutline(slotFileName(slots[i]).c_str()));
    }
    listClear(outline);
    holdAlt(true);
    hlType("Q");                                       // a waiting key is not taken
    for (size_t i = 0; i <= slots.size(); i++) {
        char expected = slots[i % slots.size()];      // after Z comes 0 again
        editMode = Drawing;
        triangle(-1);
        slotCommand(loadButton);
        ASSERT_EQ(lastSlot, expected) << i;
        if (i % slots.size() % 2 == 0) {
            ASSERT_EQ(outline.count, 3) << expected;
            EXPECT_EQ(listHeadAs<OutlineEdge>(outline)->line.start.x, double(i % slots.size())) << expected;
        } else {
            EXPECT_EQ(listHeadAs<OutlineEdge>(outline)->line.start.x, -1.0) << expected; // missing: nothing changed
        }
    }
    EXPECT_TRUE(keyWaiting());
}

TEST_F(SlotCommand, SaveWithAltHeldStillAsksForTheSlot)
{
    triangle(0);
    lastSlot = '3';
    holdAlt(true);
    hlType("7");
    slotCommand(saveButton);
    EXPECT_TRUE(fileExists("save7.str"));
    EXPECT_FALSE(fileExists("save4.str"));
    EXPECT_EQ(lastSlot, '3');
}

TEST_F(SlotCommand, RefusedWhileSolving)
{
    triangle(0);
    writeFileBytes("save1.str", readFileBytes(fixturePath("lf_only.str")));
    editMode = Solving;
    std::vector<uint8_t> before = buttonPixels(*saveButton);
    hlType("1");
    slotCommand(saveButton);
    slotCommand(loadButton);
    EXPECT_EQ(buttonPixels(*saveButton), before);         // not even the prompt
    EXPECT_TRUE(keyWaiting());                         // the key is not taken
    EXPECT_EQ(readFileBytes("save1.str"), readFileBytes(fixturePath("lf_only.str")));
    EXPECT_EQ(outline.count, 3);
    EXPECT_EQ(lastSlot, 0);
    EXPECT_EQ(editMode, Solving);
}

TEST_F(SlotCommand, FailedSaveKeepsTheOldFileAndShowsTheFailureUntilTheNextCommand)
{
    // A file size limit fails the writes as a full disk would, for root too.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    listClear(outline);
    for (int i = 0; i < 50; i++) addEdgeFromPoints(i, i * i, i + 1, (i + 1) * (i + 1), degToRad(45));

    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Czech");
        englishUi = english;
        setTitleFile("");                              // the screen's outline is no file's: Save asks before it writes over one
        writeFileBytes("save2.str", readFileBytes(fixturePath("golden.str")));
        drawButton(saveButton, "");
        std::vector<uint8_t> normal = buttonPixels(*saveButton);

        struct rlimit small = {1000, old.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        testing::internal::CaptureStderr();
        hlType("2y");                                  // the slot, and yes: write over its other outline
        slotCommand(saveButton);
        std::string bell = testing::internal::GetCapturedStderr();
        setrlimit(RLIMIT_FSIZE, &old);

        EXPECT_EQ(readFileBytes("save2.str"), readFileBytes(fixturePath("golden.str")));
        EXPECT_EQ(filesIn("."), std::vector<std::string>{"save2.str"});
        EXPECT_EQ(outline.count, 50);
        EXPECT_EQ(commandKey, 0);
        EXPECT_TRUE(saveFailureCaptionShown());
        EXPECT_EQ(bell, "\akalvedo: cannot save save2.str: File too large\n"); // the bell, the name, the reason
        EXPECT_NE(buttonPixels(*saveButton), normal);  // the failure caption

        clearSaveFailure();                            // the next command
        EXPECT_FALSE(saveFailureCaptionShown());
        EXPECT_EQ(buttonPixels(*saveButton), normal);  // the caption stayed within the button's face

        hlType("2y");                                  // with room again the save succeeds
        slotCommand(saveButton);
        EXPECT_FALSE(saveFailureCaptionShown());
        EXPECT_EQ(readFileBytes("save2.str").size(), 50u * 73u);
    }
}

TEST_F(SlotCommand, LoadNeverReadsTheCrashFile)
{
    triangle(0);
    ASSERT_TRUE(saveOutline("crash.str"));
    listClear(outline);
    holdAlt(true);
    for (int i = 0; i < 37; i++) slotCommand(loadButton);
    EXPECT_EQ(outline.count, 0);
}
