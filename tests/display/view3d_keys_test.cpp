// view3d_keys_test.cpp: the F1 key table: it shows over the drawing area, the next key or
// click takes it away and does nothing else, it fits the drawing area in both languages,
// and the README's key table lists the same keys.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/key_table.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "tests/support/designer_harness.h"

static const uint8_t scanF1 = 59;

static std::vector<uint8_t> screenNow()
{
    const uint8_t *f = gfxFramebuffer();
    return std::vector<uint8_t>(f, f + screenWidth * screenHeight);
}

TEST(KeyTable, F1ShowsTheTableAndTheNextKeyRestoresTheDrawingAndDoesNothingElse)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    runPasses(1);
    typeKeys("r");                                     // the plan as a full redraw draws it
    runPasses(1);
    std::vector<uint8_t> plan = screenNow();
    pressExtended(scanF1);
    runPasses(1);
    EXPECT_TRUE(keyTableShown);
    EXPECT_NE(screenNow(), plan);
    EXPECT_GT(countColour(0, 0, 519, 479, 14), 50);   // the heading
    EXPECT_EQ(countColour(0, 0, 519, 479, 9), 0);     // no roof line shows through
    runPasses(3);                                      // it stays
    EXPECT_TRUE(keyTableShown);
    bool ortho = orthoMode;
    typeKeys("o");                                     // would switch Orto
    runPasses(1);
    EXPECT_FALSE(keyTableShown);
    EXPECT_EQ(orthoMode, ortho);
    EXPECT_EQ(screenNow(), plan);
}

TEST(KeyTable, AClickClosesTheTableAndPlacesNoCorner)
{
    startHeadlessDesigner();
    runPasses(1);
    std::vector<uint8_t> empty = screenNow();
    pressExtended(scanF1);
    runPasses(1);
    ASSERT_TRUE(keyTableShown);
    clickAt(100, 100);
    runPasses(2);
    EXPECT_FALSE(keyTableShown);
    EXPECT_TRUE(awaitingFirstCorner);
    EXPECT_EQ(outline.count, 0);
    EXPECT_EQ(screenNow(), empty);
    pressExtended(scanF1);                             // Esc closes it too, and the designer goes on
    runPasses(1);
    pressKey(27, 1);
    runPasses(1);
    EXPECT_FALSE(keyTableShown);
    EXPECT_NE(commandKey, 27);
}

TEST(KeyTable, EachPageOfTheTableFitsTheDrawingAreaInBothLanguages)
{
    for (const char *argument : {static_cast<const char *>(nullptr), "ENGLISH"}) {
        startHeadlessDesigner(argument);
        const char *language = argument ? argument : "Czech";
        KeyTableLayout l = keyTableLayout();
        EXPECT_GE(l.lines, keyTableRows);
        EXPECT_LE(l.pages, 2) << language;             // the whole table on one or two pages
        EXPECT_LE(l.longestPage, l.linesPerPage) << language;
        EXPECT_LE(2 + (l.linesPerPage + 1) * l.lineHeight, 480) << language;
        EXPECT_GE(l.lineHeight, 17) << language;       // letters of one line never touch the next
        EXPECT_LE(l.whatRight, 519) << language;
        EXPECT_LE(l.headingRight, 519) << language;
        EXPECT_LT(l.keysRight, l.buttonRight);
        stopHeadlessDesigner();
    }
}

TEST(KeyTable, ALongerTableGoesOnPagesThatEachFitAndKeepARowTogether)
{
    startHeadlessDesigner();
    std::vector<KeyRow> rows;
    for (int copy = 0; copy < 3; ++copy) rows.insert(rows.end(), keyTable, keyTable + keyTableRows);
    KeyRow wordy = keyTable[0];                        // a description that wraps onto three lines
    wordy.whatCz = "velmi dlouhý popis, který se nevejde na jeden řádek ani na dva řádky vedle kláves";
    rows.push_back(wordy);
    KeyTableLayout l = keyTableLayoutOf(rows.data(), static_cast<int>(rows.size()));
    EXPECT_GE(l.lines, static_cast<int>(rows.size()) + 2);
    EXPECT_GE(l.pages, 3);
    EXPECT_LE(l.longestPage, l.linesPerPage);
    EXPECT_LE(2 + (l.linesPerPage + 1) * l.lineHeight, 480);
    EXPECT_GE(l.lineHeight, 17);                       // letters of one line never touch the next
    EXPECT_LE(l.whatRight, 519);
    EXPECT_LE(l.headingRight, 519);
    typeKeys("e");                                     // and in English
    runPasses(1);
    KeyTableLayout english = keyTableLayoutOf(rows.data(), static_cast<int>(rows.size()));
    EXPECT_GE(english.pages, 3);
    EXPECT_LE(english.headingRight, 519);
}

TEST(KeyTable, F1TurnsThePageWhenThereAreSeveralAndOtherwiseCloses)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    runPasses(1);
    typeKeys("r");
    runPasses(1);
    std::vector<uint8_t> plan = screenNow();
    int pages = keyTableLayout().pages;
    pressExtended(scanF1);
    runPasses(1);
    ASSERT_TRUE(keyTableShown);
    for (int page = 1; page < pages; ++page) {         // F1 turns to the next page
        std::vector<uint8_t> before = screenNow();
        pressExtended(scanF1);
        runPasses(1);
        EXPECT_TRUE(keyTableShown);
        EXPECT_NE(screenNow(), before);
    }
    pressExtended(scanF1);                             // on the last page F1 closes like any key
    runPasses(1);
    EXPECT_FALSE(keyTableShown);
    EXPECT_EQ(screenNow(), plan);
}

TEST(KeyTable, CzechTextGoesToCodePage852)
{
    EXPECT_EQ(cp852FromUtf8("Vyma\u017e"), "Vyma\xA7");
    EXPECT_EQ(cp852FromUtf8("H\u0159eben\u016f"), "H\xFD" "eben\x85");
    EXPECT_EQ(cp852FromUtf8("\u00c1\u017d x"), "\xB5\xA6 x");
    EXPECT_EQ(cp852FromUtf8("\u00b0"), "?");           // no such letter in the font
    EXPECT_EQ(cp852FromUtf8("a\xC5"), "a?");           // cut short
    for (int r = 0; r < keyTableRows; ++r)             // every Czech text of the table maps
        for (const char *t : {keyTable[r].keysCz, keyTable[r].buttonCz, keyTable[r].whatCz})
            EXPECT_EQ(cp852FromUtf8(t).find('?'), std::string::npos) << t;
}

// The first cells of the README's key table (the one headed "| key | button | what it does |").
static std::vector<std::string> readmeKeys()
{
    std::ifstream in(KALVEDO_TEST_DATA "/../../README.md");
    std::vector<std::string> keys;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| key | button | what it does |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("|", 0) != 0) break;
        if (line.rfind("|---", 0) == 0) continue;
        size_t end = line.find(" |", 2);
        keys.push_back(line.substr(2, end - 2));
    }
    return keys;
}

TEST(KeyTable, TheReadmeListsTheSameKeys)
{
    std::vector<std::string> readme = readmeKeys();
    ASSERT_FALSE(readme.empty());
    std::multiset<std::string> inReadme(readme.begin(), readme.end()), inCode;
    for (int r = 0; r < keyTableRows; ++r) inCode.insert(keyTable[r].keysEn);
    for (const std::string &k : inCode) EXPECT_EQ(inReadme.count(k), 1u) << "missing from the README: " << k;
    for (const std::string &k : inReadme) EXPECT_EQ(inCode.count(k), 1u) << "missing from the key table: " << k;
}
