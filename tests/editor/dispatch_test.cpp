// dispatch_test.cpp: the command table through the real main loop: view commands with their
// one redraw, the toggles and their buttons, S in both languages, the undo code, Esc, button
// clicks with the hit rule, clicks in the drawing area, the refusals while solving.
#include <gtest/gtest.h>

#include <unistd.h>  // Required for: chdir(), getcwd(), rmdir(), unlink(), access()

#include <cstdlib>   // Required for: mkdtemp(), getenv()
#include <string>

#include "app/shell.h"
#include "display/buttons.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "document/outline_document.h"
#include "tests/support/designer_harness.h"

static const uint8_t scanF2 = 60, scanF3 = 61, scanF5 = 63, scanUp = 72, scanLeft = 75, scanRight = 77, scanDown = 80;


//----------------------------------------------------------------------------------
// View commands
//----------------------------------------------------------------------------------
TEST(DispatchView, ZoomPanAndTheirButtonsChangeTheViewAndRedrawOnce)
{
    struct Case {
        const char *name;
        int key;                                       // a character, or -scan for an extended key, or 0
        int clickX, clickY;                            // a button click instead
        ViewTransform expected;
    };
    const Case cases[] = {
        {"+", '+', 0, 0, {-26.0, -24.0, 1.1}},
        {"-", '-', 0, 0, {26.0 / 1.1, 24.0 / 1.1, 1.0 / 1.1}},
        {"+ button", 0, 539, 113, {-26.0, -24.0, 1.1}},
        {"- button", 0, 620, 113, {26.0 / 1.1, 24.0 / 1.1, 1.0 / 1.1}},
        {"Left", -scanLeft, 0, 0, {-20.0, 0.0, 1.0}},
        {"Right", -scanRight, 0, 0, {20.0, 0.0, 1.0}},
        {"Down", -scanDown, 0, 0, {0.0, 20.0, 1.0}},
        {"Up", -scanUp, 0, 0, {0.0, -20.0, 1.0}},
    };
    startHeadlessDesigner();
    addEdgeFromPoints(100, 200, 300, 200, 0.785398);
    for (const Case &c : cases) {
        view = pixelView;
        if (c.key > 0) pressKey(static_cast<uint8_t>(c.key), 0);
        else if (c.key < 0) pressExtended(static_cast<uint8_t>(-c.key));
        else clickAt(c.clickX, c.clickY);
        runPasses(1);
        EXPECT_NEAR(view.originX, c.expected.originX, 1e-12) << c.name;
        EXPECT_NEAR(view.originY, c.expected.originY, 1e-12) << c.name;
        EXPECT_NEAR(view.scale, c.expected.scale, 1e-12) << c.name;
        EXPECT_FALSE(redrawPending) << c.name;
        EXPECT_TRUE(stackFieldLive) << c.name;
        double sx, sy;                                 // the edge was redrawn where the new view puts it
        worldToScreen(200, 200, sx, sy);
        EXPECT_EQ(pixelAt(static_cast<int>(sx), static_cast<int>(sy)), 15) << c.name;
    }
}

TEST(DispatchView, ResetBringsTheStartViewBackAndRedraws)
{
    startHeadlessDesigner();
    addEdgeFromPoints(5, 10, 15, 10, 0.785398);        // (100, 200)-(300, 200) at 20 pixels to the metre
    typeKeys("+");
    runPasses(1);
    EXPECT_EQ(pixelAt(200, 200), 0);                   // the edge is not where the start-up view shows it
    typeKeys("r");
    runPasses(1);
    EXPECT_DOUBLE_EQ(view.scale, 20.0);
    EXPECT_DOUBLE_EQ(view.originX, 0.0);
    EXPECT_DOUBLE_EQ(view.originY, 0.0);
    EXPECT_EQ(pixelAt(200, 200), 15);
}

TEST(DispatchView, TheSampleOfTheZoomPassStillUsesTheOldView)
{
    startHeadlessDesigner();
    moveTo(100, 100);
    typeKeys("+");
    runPasses(1);
    EXPECT_NEAR(view.scale, 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(pointerWorld.x, 100.0);           // the re-sample came before the view was stored
    runPasses(1);
    EXPECT_NEAR(pointerWorld.x, (100.0 + 26.0) / 1.1, 1e-9);
}

TEST(DispatchView, TwoCommandsNeverShareAPass)
{
    startHeadlessDesigner();
    typeKeys("++");                                    // the re-sample after the first swallows the second
    runPasses(2);
    EXPECT_NEAR(view.scale, 1.1, 1e-12);
    typeKeys("+");
    runPasses(1);
    typeKeys("+");
    runPasses(1);
    EXPECT_NEAR(view.scale, 1.331, 1e-12);
}

TEST(DispatchView, ThickLinesRedrawEverythingThreePixelsWide)
{
    startHeadlessDesigner();
    addEdgeFromPoints(100, 200, 300, 200, 0.785398);
    typeKeys("t");
    runPasses(1);
    EXPECT_TRUE(thickLines);
    EXPECT_EQ(countColour(200, 197, 200, 203, 15), 3);
    typeKeys("T");
    runPasses(1);
    EXPECT_FALSE(thickLines);
    EXPECT_EQ(countColour(200, 197, 200, 203, 15), 1);
}

//----------------------------------------------------------------------------------
// Toggles and language
//----------------------------------------------------------------------------------
TEST(DispatchToggles, KeysAndButtonsSwitchTheSettingAndRedrawItsDisc)
{
    struct Case {
        const char *keys;
        int clickX, clickY;
        bool *setting;
        int discY;
    };
    const Case cases[] = {
        {"O", 0, 0, &orthoMode, 153},   {"o", 0, 0, &orthoMode, 153},   {nullptr, 580, 150, &orthoMode, 153},
        {"K", 0, 0, &stepMode, 193},    {"k", 0, 0, &stepMode, 193},    {nullptr, 580, 190, &stepMode, 193},
        {"D", 0, 0, &debugMode, 353},   {nullptr, 580, 350, &debugMode, 353},
        {"P", 0, 0, &progressMode, 393}, {nullptr, 580, 390, &progressMode, 393},
    };
    startHeadlessDesigner();
    for (const Case &c : cases) {
        bool before = *c.setting;
        if (c.keys != nullptr) typeKeys(c.keys);
        else clickAt(c.clickX, c.clickY);
        runPasses(1);
        EXPECT_EQ(*c.setting, !before) << (c.keys ? c.keys : "click") << c.discY;
        EXPECT_EQ(pixelAt(537, c.discY), *c.setting ? 2 : 10) << (c.keys ? c.keys : "click") << c.discY;
        moveTo(300, 300);
    }
}

TEST(DispatchToggles, ESwitchesTheLanguageOfButtonsAndPanel)
{
    startHeadlessDesigner();
    uint32_t v = frameVersion();
    typeKeys("e");
    runPasses(1);
    EXPECT_TRUE(englishUi);
    EXPECT_NE(frameVersion(), v);
    typeKeys("E");
    runPasses(1);
    EXPECT_FALSE(englishUi);
}

//----------------------------------------------------------------------------------
// S in both languages, the slot commands
//----------------------------------------------------------------------------------
struct TempDir {
    std::string old, dir;
    TempDir()
    {
        char cwd[4096];
        old = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
        const char *tmp = getenv("TMPDIR");
        std::string templ = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/kalvedo-dispatch-XXXXXX";
        char *made = mkdtemp(templ.data());
        EXPECT_NE(made, nullptr);
        dir = made != nullptr ? made : ".";
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~TempDir()
    {
        for (const char *f : {"save5.str", "save6.str"}) unlink(f);
        EXPECT_EQ(chdir(old.c_str()), 0);
        rmdir(dir.c_str());
    }
};

static bool exists(const char *name) { return access(name, F_OK) == 0; }

TEST(DispatchSlots, SSavesInCzechAndSwitchesKrokInEnglish)
{
    TempDir temp;
    startHeadlessDesigner();
    chainSquare();
    typeKeys("s5");
    runPasses(1);
    EXPECT_TRUE(exists("save5.str"));
    EXPECT_FALSE(stepMode);
    EXPECT_NE(commandKey, 27);

    englishUi = true;
    typeKeys("s6");                                    // Step; the 6 is swallowed by the re-sample
    runPasses(1);
    EXPECT_TRUE(stepMode);
    EXPECT_EQ(pixelAt(537, 193), 2);
    EXPECT_FALSE(exists("save6.str"));

    pressExtended(scanF2);                             // F2 saves whatever the language
    typeKeys("6");
    runPasses(1);
    EXPECT_TRUE(stepMode);
    EXPECT_TRUE(exists("save6.str"));
    unlink("save6.str");

    clickAt(600, 310);                                 // so does the Save button; the click replaces
    typeKeys("x6");                                    // the key of its own pass, the slot comes next
    runPasses(1);
    EXPECT_TRUE(stepMode);
    EXPECT_TRUE(exists("save6.str"));
}

TEST(DispatchSlots, LoadFromKeyF3AndTheButton)
{
    TempDir temp;
    startHeadlessDesigner();
    chainSquare();
    typeKeys("s5");
    runPasses(1);
    for (int way = 0; way < 3; ++way) {
        typeKeys("n");
        runPasses(1);
        ASSERT_EQ(outline.count, 0);
        if (way == 0) typeKeys("l");                   // the cleared screen differs from the save: the load asks
        if (way == 1) pressExtended(scanF3);
        if (way == 2) clickAt(540, 310);
        runPasses(1);
        ASSERT_EQ(outline.count, 0);
        if (way == 0) typeKeys("l5");
        if (way == 1) { pressExtended(scanF3); typeKeys("5"); }
        if (way == 2) { clickAt(540, 310); typeKeys("x5"); }
        runPasses(1);
        EXPECT_EQ(outline.count, 4) << way;
        moveTo(300, 400);
    }
}

//----------------------------------------------------------------------------------
// Undo code and Esc
//----------------------------------------------------------------------------------
// Every undo key takes one change back, every redo key brings one again; Shift, not the
// letter's case, turns Z into redo.
TEST(DispatchCodes, UndoAndRedoKeysWalkTheHistory)
{
    startHeadlessDesigner();
    moveTo(260, 240);
    runPasses(1);
    const int xs[] = {100, 300, 300, 100, 100, 200};
    const int ys[] = {100, 100, 300, 300, 200, 200};
    for (int i = 0; i < 6; i++) {                      // the first corner and five edges: six changes
        clickAt(xs[i], ys[i]);
        runPasses(1);
    }
    ASSERT_EQ(outline.count, 5);
    struct Case {
        uint8_t ch, scan;
        bool shift;
        int clickX, clickY;
        int edgesAfter;
    };
    const Case cases[] = {{'z', 44, false, 0, 0, 4}, {'U', 22, false, 0, 0, 3}, {8, 14, false, 0, 0, 2},
                          {26, 44, false, 0, 0, 1},  {0, 0, false, 580, 270, 0}, // Ctrl+Z, the Undo button
                          {'y', 21, false, 0, 0, 1}, {25, 21, false, 0, 0, 2},   // Y, Ctrl+Y
                          {'z', 44, true, 0, 0, 3},  {'Z', 44, false, 0, 0, 2},  // Shift+z redoes, Caps Lock's Z undoes
                          {26, 44, true, 0, 0, 3}};                             // Shift+Ctrl+Z
    for (const Case &c : cases) {
        setLocks(false, false, c.shift);
        if (c.clickX != 0) clickAt(c.clickX, c.clickY);
        else pressKey(c.ch, c.scan);
        EXPECT_TRUE(inputPass());                      // carried out by the dispatch
        EXPECT_EQ(outline.count, c.edgesAfter) << int(c.ch) << (c.shift ? " shifted" : "");
        EXPECT_EQ(editMode, Drawing);
        moveTo(300, 300);
    }
}

TEST(DispatchCodes, OnlyEscAndTheExitButtonEndTheLoop)
{
    struct Case {
        uint8_t ch, scan;
        int clickX, clickY;
    };
    const Case cases[] = {{27, 1, 0, 0}, {27, 26, 0, 0}, {0, 0, 580, 450}, {0, 0, 634, 467}};
    for (const Case &c : cases) {
        startHeadlessDesigner();
        typeKeys("KEQXWIJ");                           // no letter ends the program
        EXPECT_EQ(runUntilEsc(7), -1);
        if (c.clickX != 0) clickAt(c.clickX, c.clickY);
        else pressKey(c.ch, c.scan);
        EXPECT_EQ(runUntilEsc(1), 1);
        stopHeadlessDesigner();
    }
}

TEST(DispatchCodes, NoInputReturnsTrueEscFalse)
{
    startHeadlessDesigner();
    EXPECT_TRUE(inputPass());
    pressKey(27, 1);
    EXPECT_FALSE(inputPass());
    EXPECT_EQ(commandKey, 27);
    pressKey(13, 28);                                  // Enter: no command
    EXPECT_FALSE(inputPass());
}

//----------------------------------------------------------------------------------
// Clicks
//----------------------------------------------------------------------------------
TEST(DispatchClicks, TheFramePixelHitsAndTheGapBetweenButtonsDoesNothing)
{
    startHeadlessDesigner();
    clickAt(634, 167);                                 // bottom right corner of Orto's frame
    runPasses(1);
    EXPECT_FALSE(orthoMode);
    uint32_t v = frameVersion();
    commandKey = 0;
    clickAt(580, 133);                                 // between + and Orto
    EXPECT_TRUE(inputPass());
    EXPECT_FALSE(orthoMode);
    EXPECT_EQ(commandKey, 0);
    EXPECT_EQ(frameVersion(), v);
    clickAt(580, 430);                                 // between Postup and Konec
    runPasses(1);
    EXPECT_NE(commandKey, 27);
}

TEST(DispatchClicks, AButtonOfNoKnownIdClearsTheKey)
{
    startHeadlessDesigner();
    createButton(10, "?", "", 560, 20, 20, 20, nullptr); // id 10 has no command
    moveTo(570, 30);
    runPasses(1);
    typeKeys("+");
    clickAt(570, 30);                                  // the click replaces the key of the same pass
    EXPECT_TRUE(inputPass());
    EXPECT_FALSE(keyAvailable);
    EXPECT_DOUBLE_EQ(view.scale, 1.0);
}

TEST(DispatchClicks, ScrollLockClicksPickAndReleaseACornerAndAnEdge)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Modify;
    setLocks(true, false);
    clickAt(290, 110);                                 // nearest corner (300, 100)
    runPasses(1);
    EXPECT_EQ(editMode, MovingCorner);
    ASSERT_NE(selectedEdge, nullptr);
    EXPECT_EQ(asItem(selectedEdge), outline.head->next); // the edge that starts at (300, 100)
    EXPECT_DOUBLE_EQ(selectedEdge->line.start.x, 290.0); // and the corner followed the pointer at once
    clickAt(290, 110);
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    rightClickAt(200, 105);                            // the top edge
    runPasses(1);
    EXPECT_EQ(editMode, SettingSlope);
    rightClickAt(200, 105);
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    setLocks(false, false);
    rightClickAt(200, 130);                            // without Scroll Lock nothing farther than 8 pixels
    clickAt(280, 120);
    runPasses(2);
    EXPECT_EQ(editMode, Modify);
}

//----------------------------------------------------------------------------------
// Clear, solve and the refusals while solving
//----------------------------------------------------------------------------------
TEST(DispatchClear, ClearEmptiesTheListsRedrawsAndStartsDrawing)
{
    const char *keys[] = {"n", "V", "c", nullptr};
    for (const char *k : keys) {
        startHeadlessDesigner();
        chainSquare();
        redrawAll();
        editMode = Modify;
        shownSlope = 30;
        showCrossPointer();
        if (k != nullptr) typeKeys(k);
        else clickAt(580, 230);                        // Vymaž
        runPasses(1);
        EXPECT_EQ(outline.count, 0);
        EXPECT_EQ(editMode, Drawing);
        EXPECT_DOUBLE_EQ(shownSlope, 45.0);
        EXPECT_EQ(currentPointerShape, &arrowPointer);
        EXPECT_EQ(pixelAt(200, 100), 0);
        stopHeadlessDesigner();
    }
}

TEST(DispatchClear, ClearAndF5AreRefusedWhileSolving)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Solving;
    typeKeys("n");
    EXPECT_TRUE(inputPass());                          // refused, yet carried out
    EXPECT_EQ(outline.count, 4);
    pressExtended(scanF5);
    EXPECT_TRUE(inputPass());
    EXPECT_EQ(editMode, Solving);
    EXPECT_EQ(ridges.count, 0);
    typeKeys("+");                                     // view commands still work
    EXPECT_TRUE(inputPass());
    EXPECT_NEAR(view.scale, 1.1, 1e-12);
    editMode = Modify;
}

TEST(DispatchClear, F5SolvesTheOutlineAndEndsInModify)
{
    startHeadlessDesigner();
    chainSquare();
    pressExtended(scanF5);
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
    EXPECT_EQ(drawnRidges, ridges.count);
}
