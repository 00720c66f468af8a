// czech_accents_test.cpp: every accent over its letter, in every text the designer draws. The
// texts are those drawCzechText is given while the designer starts (the panel and the buttons),
// shows every page of the F1 key table, asks the exit question and prompts for a slot, in both
// languages. Each is drawn on a clean screen; the letters' pixel boxes come from the text drawn
// as its base letters alone (a letter's pixels are those it adds to the letters before it), the
// accents' boxes from what the accented text adds to that.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "display/czech_text.h"
#include "display/key_table.h"
#include "display/view.h"
#include "platform/screen.h"
#include "tests/support/designer_harness.h"

//----------------------------------------------------------------------------------
// Pictures and boxes
//----------------------------------------------------------------------------------
static const int textX = 8, textY = 40;               // where each text is drawn for the check
static const int tolerance = 2;                        // pixels an accent may reach past its letter

struct Box {
    int x1 = 100000, y1 = 100000, x2 = -1, y2 = -1;
    void add(int x, int y)
    {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
    }
    bool empty() const { return x2 < 0; }
};

// The screen after `draw` on a cleared screen, in white at size 1.
template <typename Draw> static std::vector<uint8_t> picture(Draw draw)
{
    useFullScreenViewport();
    gfxSetFillSolid(0);
    gfxBar(0, 0, screenWidth - 1, screenHeight - 1);
    gfxSetColor(15);
    gfxSetTextStyle(textFont, 0, 1);
    draw();
    const uint8_t *f = gfxFramebuffer();
    return std::vector<uint8_t>(f, f + screenWidth * screenHeight);
}

static std::vector<uint8_t> plainPicture(const std::string &text)
{
    return picture([&] { gfxOutText(textX, textY, text.c_str()); });
}

// The text with each accented letter replaced by its base letter, and which bytes were accented.
static std::string baseOf(const std::string &text, std::vector<size_t> &accented)
{
    std::string base = text;
    for (size_t i = 0; i < base.size(); ++i)
        for (int k = 0; k < 30; ++k)
            if (base[i] == accentedLetters[k]) {
                base[i] = baseLetters[k];
                accented.push_back(i);
            }
    return base;
}

// Groups of touching set pixels (8 neighbours) of a mask, in the order of their left columns.
static std::vector<Box> pieces(std::vector<uint8_t> mask)
{
    std::vector<Box> out;
    for (int start = 0; start < screenWidth * screenHeight; ++start) {
        if (mask[static_cast<size_t>(start)] == 0) continue;
        Box box;
        std::vector<int> todo = {start};
        mask[static_cast<size_t>(start)] = 0;
        while (!todo.empty()) {
            int p = todo.back();
            todo.pop_back();
            int px = p % screenWidth, py = p / screenWidth;
            box.add(px, py);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= screenWidth || ny >= screenHeight) continue;
                    size_t n = static_cast<size_t>(ny * screenWidth + nx);
                    if (mask[n] == 0) continue;
                    mask[n] = 0;
                    todo.push_back(static_cast<int>(n));
                }
        }
        out.push_back(box);
    }
    std::sort(out.begin(), out.end(), [](const Box &a, const Box &b) { return a.x1 < b.x1; });
    return out;
}

// What is wrong with the accents of one code page 852 text; empty when each lies over its letter.
// The dot of an i under an acute gives way to the accent (it is the upper of the i's two pieces);
// every other pixel of the letters stays.
static std::string accentFaults(const std::string &text)
{
    std::vector<size_t> accented;
    std::string base = baseOf(text, accented);
    std::vector<uint8_t> plain = plainPicture(base);
    std::vector<uint8_t> czech = picture([&] { drawCzechText(textX, textY, text.c_str()); });
    std::vector<std::vector<uint8_t>> letters;         // the pixels of each accented letter
    for (size_t i : accented) {
        std::vector<uint8_t> before = plainPicture(base.substr(0, i)), through = plainPicture(base.substr(0, i + 1));
        std::vector<uint8_t> own(plain.size(), 0);
        for (size_t p = 0; p < plain.size(); ++p) own[p] = through[p] != 0 && before[p] == 0;
        std::vector<Box> parts = pieces(own);
        if (base[i] == 'i' && parts.size() == 2) {     // the dot goes from the picture expected
            const Box &dot = parts[0].y1 < parts[1].y1 ? parts[0] : parts[1];
            for (int y = dot.y1; y <= dot.y2; ++y)
                for (int x = dot.x1; x <= dot.x2; ++x) {
                    size_t p = static_cast<size_t>(y * screenWidth + x);
                    if (own[p] != 0) own[p] = plain[p] = 0;
                }
        }
        letters.push_back(own);
    }
    std::string faults;
    std::vector<uint8_t> added(plain.size(), 0);
    for (size_t p = 0; p < plain.size(); ++p) {
        added[p] = czech[p] != 0 && plain[p] == 0;
        if (plain[p] != 0 && czech[p] == 0)
            faults += "'" + text + "': a letter lost its pixel " + std::to_string(int(p) % screenWidth) + "," +
                      std::to_string(int(p) / screenWidth) + "; ";
    }
    std::vector<Box> accents = pieces(added);
    if (accents.size() != accented.size())
        return faults + "'" + text + "': " + std::to_string(accents.size()) + " accents drawn for " +
               std::to_string(accented.size()) + " accented letters";
    for (size_t a = 0; a < accented.size(); ++a) {
        size_t i = accented[a];
        Box letter;
        for (size_t p = 0; p < plain.size(); ++p)
            if (letters[a][p] != 0) letter.add(int(p) % screenWidth, int(p) / screenWidth);
        const Box &mark = accents[a];
        std::string where = "'" + text + "' letter " + std::to_string(i) + " ('" + base[i] + "' at columns " +
                            std::to_string(letter.x1) + "-" + std::to_string(letter.x2) + "): accent at columns " +
                            std::to_string(mark.x1) + "-" + std::to_string(mark.x2);
        if (letter.empty()) {
            faults += where + ", the letter draws nothing; ";
            continue;
        }
        if (mark.x1 < letter.x1 - tolerance || mark.x2 > letter.x2 + tolerance) faults += where + "; ";
        bool beside = base[i] == 'd' || base[i] == 't'; // the caron of d and t sits by the stem's top
        if (!beside && mark.y2 >= letter.y1) faults += where + ", not above it; ";
        if (beside && (mark.y1 < letter.y1 - tolerance || mark.y2 > (letter.y1 + letter.y2) / 2))
            faults += where + ", not by the top of the stem; ";
    }
    return faults;
}

//----------------------------------------------------------------------------------
// The texts the designer draws
//----------------------------------------------------------------------------------
static std::vector<std::string> seen;

// Every text drawn while the designer starts in one language, shows each page of the key table,
// asks the exit question over an unsaved corner and prompts for a slot to save to.
static void collectTexts(bool english)
{
    czechTextLog = &seen;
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
        std::set<std::string> unique(seen.begin(), seen.end());
        seen.assign(unique.begin(), unique.end());
    }
    return seen;
}

static bool hasAccent(const std::string &text)
{
    std::vector<size_t> accented;
    baseOf(text, accented);
    return !accented.empty();
}

//----------------------------------------------------------------------------------
// Tests
//----------------------------------------------------------------------------------
TEST(CzechAccents, TheDesignerShowsTheCaptionsAndEveryKeyTableRow)
{
    const std::vector<std::string> &texts = designerTexts();
    std::set<std::string> all(texts.begin(), texts.end());
    for (const char *caption : {"Zp\xD8t", "Vyma\xA7", "H\xFD" "eben\x85", "Konec?", "Exit?", "0-9", "Undo"})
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
    startHeadlessDesigner();
    int accentedTexts = 0;
    for (const std::string &text : designerTexts()) {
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
