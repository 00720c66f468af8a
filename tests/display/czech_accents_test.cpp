// czech_accents_test.cpp: every accent over its letter, in every text the designer draws. The
// texts are those drawCzechText is given while the designer starts (the panel and the buttons),
// shows every page of the F1 key table, asks the exit question and prompts for a slot, in both
// languages. Each is drawn on a clean screen and judged by accentFaults (tests/support).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "display/czech_text.h"
#include "display/key_table.h"
#include "display/view.h"
#include "platform/screen.h"
#include "tests/support/accent_check.h"
#include "tests/support/designer_harness.h"

//----------------------------------------------------------------------------------
// One text on a clean screen
//----------------------------------------------------------------------------------
static const int textX = 8, textY = 40;               // where each text is drawn for the check

static std::string accentFaults(const std::string &text)
{
    useFullScreenViewport();
    gfxSetFillSolid(0);
    gfxBar(0, 0, screenWidth - 1, screenHeight - 1);
    gfxSetColor(15);
    gfxSetTextStyle(textFont, 0, 1);
    drawCzechText(textX, textY, text.c_str());
    const uint8_t *f = gfxFramebuffer();
    std::vector<uint8_t> screen(f, f + screenWidth * screenHeight);
    return accentFaults(screen, textX, textY, 15, text, std::vector<uint8_t>(screen.size(), 0));
}

//----------------------------------------------------------------------------------
// The texts the designer draws
//----------------------------------------------------------------------------------
static std::vector<DrawnText> drawn;
static std::vector<std::string> seen;

// Every text drawn while the designer starts in one language, shows each page of the key table,
// asks the exit question over an unsaved corner and prompts for a slot to save to.
static void collectTexts(bool english)
{
    czechTextLog = &drawn;
    startHeadlessDesigner(english);
    runPasses(1);
    int pages = keyTableLayout().pages;
    pressExtended(59);                                 // F1, then F1 through the pages
    runPasses(1);
    for (int page = 1; page < pages; ++page) {
        pressExtended(59);
        runPasses(1);
    }
    pressExtended(59);                                 // closes it
    runPasses(1);
    clickAt(200, 200);                                 // a first corner: unsaved
    runPasses(2);
    pressKey(27, 1);                                   // the exit question
    runPasses(1);
    typeKeys("o");                                     // goes on
    runPasses(1);
    pressExtended(60);                                 // F2: the slot prompt
    runPasses(1);
    pressKey(27, 1);
    runPasses(2);
    czechTextLog = nullptr;
    stopHeadlessDesigner();
}

static const std::vector<std::string> &designerTexts()
{
    if (seen.empty()) {
        collectTexts(false);
        collectTexts(true);
        for (const DrawnText &t : drawn) seen.push_back(t.text);
        std::set<std::string> unique(seen.begin(), seen.end());
        seen.assign(unique.begin(), unique.end());
    }
    return seen;
}

//----------------------------------------------------------------------------------
// Tests
//----------------------------------------------------------------------------------
TEST(CzechAccents, TheDesignerShowsTheCaptionsAndEveryKeyTableRow)
{
    const std::vector<std::string> &texts = designerTexts();
    std::set<std::string> all(texts.begin(), texts.end());
    for (const char *caption : {"Zp\xD8t", "Vyma\xA7", "H\xFD" "eben\x85", "Konec?", "Exit?", "0-Z", "Undo"})
        EXPECT_TRUE(all.count(caption)) << caption;
    std::string shown;                                 // every word of every Czech row shows somewhere
    for (const std::string &t : texts) shown += t + " ";
    for (int r = 0; r < keyTableRows; ++r)
        for (const char *t : {keyTable[r].keysCz, keyTable[r].buttonCz, keyTable[r].whatCz}) {
            std::string cp = cp852FromUtf8(t);
            size_t at = 0;
            while (at < cp.size()) {
                size_t end = cp.find(' ', at);
                if (end == std::string::npos) end = cp.size();
                std::string word = cp.substr(at, end - at);
                EXPECT_NE(shown.find(word), std::string::npos) << word;
                at = end + 1;
            }
        }
}

TEST(CzechAccents, EveryAccentOfEveryTextLiesOverItsLetter)
{
    const std::vector<std::string> &texts = designerTexts(); // starts and stops the designer twice
    startHeadlessDesigner();                           // a screen to draw the checks on
    int accentedTexts = 0;
    for (const std::string &text : texts) {
        if (!hasAccent(text)) continue;
        ++accentedTexts;
        EXPECT_EQ(accentFaults(text), "");
    }
    EXPECT_GT(accentedTexts, 20);                      // the key table's Czech rows are among them
}

TEST(CzechAccents, EveryLetterFarAlongALine)
{
    startHeadlessDesigner();
    std::string letters(accentedLetters, 30);
    for (const char *lead : {"", "Y, Ctrl+Y, Shift+Z, Shift+Ctrl+Z ", "WWWWWWWWWWWWWWWWWWWW ", "iiiiiiiiiiiiiiiiiiii"})
        for (size_t k = 0; k < 30; ++k) {
            std::string text = std::string(lead) + "x" + letters[k] + "x " + letters[k];
            EXPECT_EQ(accentFaults(text), "") << int(k);
        }
}
