// slot_prompt_test.cpp: the one slot prompt of Load, Save and X: the message line names the
// slots in use; Save and X ask before they write over a slot whose file holds another
// outline, and write only on yes.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/export_slot.h"
#include "app/outline_files.h"
#include "app/slot_prompt.h"
#include "app/window_title.h"
#include "button_bar_temp_dir.h"
#include "display/czech_text.h"
#include "display/key_table.h"
#include "display/message_line_view.h"
#include "document/designer_state.h"
#include "document/message_line.h"
#include "document/outline_document.h"
#include "document/solve_modes.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "editor/solve_driver.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "tests/solver/solver_harness.h"

namespace {

// Every text drawn at the message line's place, one after the other.
std::string messageDrawn(const std::vector<DrawnText> &log)
{
    std::string drawn;
    for (const DrawnText &t : log)
        if (t.x == messageLeft && t.y >= messageTop && t.y < messageTop + 60) drawn += t.text + "|";
    return drawn;
}

class SlotPrompt : public ButtonBarTest {
protected:
    void SetUp() override
    {
        ButtonBarTest::SetUp();
        setOutline({{100, 100}, {300, 100}, {300, 200}, {100, 200}});
        editMode = Modify;
        setTitleFile("");                              // the screen's outline is no file's yet
    }
    void TearDown() override
    {
        czechTextLog = nullptr;
        ButtonBarTest::TearDown();
    }
    std::vector<DrawnText> log;
};

} // namespace

TEST_F(SlotPrompt, TheMessageLineNamesTheSlotsInUse)
{
    writeFileBytes("save1.str", "x");
    writeFileBytes("saveB.str", "x");
    writeFileBytes("save10.str", "x");                 // no slot's name
    ASSERT_EQ(mkdir("save2.str", 0755), 0);            // a folder is no slot's file
    EXPECT_EQ(slotsInUseText(), "1 B");
    struct Case {
        bool english;
        const char *expected;                          // UTF-8
    };
    for (const Case &c : {Case{true, "Slot 0-9 or A-Z, Esc cancels; in use: 1 B"},
                          Case{false, "Pozice 0-9 nebo A-Z, Esc zpět; obsazené: 1 B"}}) {
        englishUi = c.english;
        log.clear();
        czechTextLog = &log;
        hlType("q");                                   // a letter is a slot too
        EXPECT_EQ(askSlot(saveButton), 'Q');
        czechTextLog = nullptr;
        EXPECT_NE(messageDrawn(log).find(cp852FromUtf8(c.expected)), std::string::npos) << messageDrawn(log);
        bool captionShown = false;
        for (const DrawnText &t : log) captionShown = captionShown || t.text == "0-Z";
        EXPECT_TRUE(captionShown) << "the button shows the slots' range";
        EXPECT_FALSE(messageShown());                  // the prompt's words go with the answer
    }
    englishUi = true;
    unlink("save1.str");
    unlink("saveB.str");
    log.clear();
    czechTextLog = &log;
    EXPECT_EQ(askSlot(saveButton), keyEsc);            // the keyboard run dry answers Esc
    EXPECT_NE(messageDrawn(log).find("in use: none"), std::string::npos) << messageDrawn(log);
}

// Save over a slot holding another outline: the question, then the answer decides.
TEST_F(SlotPrompt, SaveAsksBeforeWritingOverAnotherOutline)
{
    englishUi = true;
    struct Case {
        const char *keys;                              // the slot, then the answer
        bool written;
    };
    const Case cases[] = {{"3y", true}, {"3Y", true}, {"3a", true}, {"3n", false}, {"3\x1b", false}, {"3xn", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        writeFileBytes("save3.str", "10 10 45\r\n20 10 45\r\n20 20 45\r\n");
        setTitleFile("");
        log.clear();
        czechTextLog = &log;
        hlType(c.keys);
        slotCommand(saveButton);
        czechTextLog = nullptr;
        EXPECT_NE(messageDrawn(log).find("save3.str holds another outline: overwrite? Y = yes, N = no"), std::string::npos)
            << messageDrawn(log);
        ASSERT_TRUE(saveOutline("now.str"));
        EXPECT_EQ(readFileBytes("save3.str") == readFileBytes("now.str"), c.written);
        EXPECT_EQ(titleFile(), c.written ? "save3.str" : "");
        EXPECT_FALSE(keyWaiting());
        EXPECT_FALSE(messageShown());
    }
}

// No question where nothing is lost: a new slot, the same outline, or the title's own file.
TEST_F(SlotPrompt, SaveWritesWithoutAskingWhereNothingIsLost)
{
    englishUi = true;
    hlType("4n");                                      // no file yet: the n stays unread
    slotCommand(saveButton);
    EXPECT_TRUE(fileExists("save4.str"));
    EXPECT_TRUE(keyWaiting());
    flushKeyboard();

    writeFileBytes("save5.str", readFileBytes("save4.str")); // the same outline under another name
    setTitleFile("");
    hlType("5n");
    slotCommand(saveButton);
    EXPECT_TRUE(keyWaiting()) << "the same outline asked";
    flushKeyboard();

    setOutline({{100, 100}, {400, 100}, {400, 200}, {100, 200}}); // changed since save4.str was loaded
    setTitleFile("save4.str");
    hlType("4n");
    slotCommand(saveButton);
    EXPECT_TRUE(keyWaiting()) << "the outline's own file asked";
    ASSERT_TRUE(saveOutline("now.str"));
    EXPECT_EQ(readFileBytes("save4.str"), readFileBytes("now.str"));
}

// With nothing drawn Save refuses before the prompt: the slot's file stays as it was.
TEST_F(SlotPrompt, SaveOfAnEmptyDrawingIsRefusedAndTheSlotKept)
{
    writeFileBytes("save6.str", "kept");
    for (bool english : {true, false}) {
        englishUi = english;
        clearAll();
        editMode = Drawing;
        awaitingFirstCorner = true;
        hlType("6y");
        slotCommand(saveButton);
        EXPECT_EQ(readFileBytes("save6.str"), "kept");
        EXPECT_STREQ(messageText(), english ? "Nothing to save: the drawing is empty" : "Nen\xA1 co ulo\xA7it: v\xEC" "kres je pr\xA0zdn\xEC");
        EXPECT_TRUE(keyWaiting()) << "the slot's key stays unread";
        flushKeyboard();
    }
}

// X asks as Save does: on no the slot keeps its outline and gets no export.
TEST_F(SlotPrompt, ExportAsksBeforeWritingOverAnotherOutline)
{
    englishUi = true;
    progressMode = false;
    solveRoof();
    editMode = Modify;
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    for (const char *keys : {"6n", "6\x1b"}) {
        writeFileBytes("save6.str", "other");
        hlType(keys);
        exportSlotCommand();
        EXPECT_EQ(readFileBytes("save6.str"), "other") << keys;
        EXPECT_FALSE(fileExists("save6.obj")) << keys;
    }
    hlType("6y");
    exportSlotCommand();
    EXPECT_NE(readFileBytes("save6.str"), "other");
    EXPECT_TRUE(fileExists("save6.obj"));
}
