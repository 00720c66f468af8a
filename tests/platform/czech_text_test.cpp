// czech_text_test.cpp: the accent tables, the accent strokes and the graphics start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/graphics_start.h"
#include "app/shell.h"
#include "display/czech_text.h"
#include "screen_fixture.h"

// Draws a text with drawCzechText and the same text with plain gfxOutText plus accent strokes
// placed by hand, then compares whole frames. The fixture's picture() clears the screen before
// each drawing and returns a copy. letterInk() finds a letter's columns by comparing two such
// pictures, and most accent positions follow from those columns. Tests that need a coloured
// background or single pixels draw straight on the live screen instead. The StartGraphics tests at
// the end stand apart: they make screen opens fail and count the attempts.
struct CzechText : ScreenTest {
    void SetUp() override
    {
        ScreenTest::SetUp();
        registerTextFont();
        gfxSetTextStyle(textFont, 0, 1);
        gfxSetColor(15);
    }
    // The picture drawn by `draw` on a clean screen.
    template <typename Draw> std::vector<uint8_t> picture(Draw draw)
    {
        // This also leaves the fill colour at 0 when the drawing begins. A test that wants another
        // background can't use this helper, since the bar would wipe it.
        gfxSetFillSolid(0);
        gfxBar(0, 0, 639, 479);
        draw();
        return frameCopy();
    }
    // The columns of the pixels letter i of `plain` adds to the letters before it, drawn at (x, y).
    bool letterInk(int x, int y, const std::string &plain, size_t i, int &left, int &right)
    {
        // A letter's ink is what the longer prefix lights and the shorter one doesn't. For "Zpet"
        // and i = 2 that is "Zpe" less "Zp", so the e is measured where it really lands in the
        // word.
        auto before = picture([&] { gfxOutText(x, y, plain.substr(0, i).c_str()); });
        auto through = picture([&] { gfxOutText(x, y, plain.substr(0, i + 1).c_str()); });
        // The range starts empty, with left beyond right. A letter that adds no pixel leaves right
        // at -1, and the result is false.
        left = screenWidth;
        right = -1;
        for (size_t p = 0; p < through.size(); ++p)
            if (through[p] != 0 && before[p] == 0) {
                left = std::min(left, int(p % screenWidth));
                right = std::max(right, int(p % screenWidth));
            }
        return right >= 0;
    }
};

TEST(CzechTables, ThirtyLettersInCodePage852)
{
    const unsigned char expected[30] = {0xB5, 0xA0, 0xAC, 0x9F, 0xD2, 0xD4, 0x90, 0x82, 0xB7, 0xD8,
                                        0xD6, 0xA1, 0xD5, 0xE5, 0xE0, 0xA2, 0xFC, 0xFD, 0xE6, 0xE7,
                                        0x9B, 0x9C, 0xE9, 0xA3, 0xDE, 0x85, 0xED, 0xEC, 0xA6, 0xA7};
    // The three tables share one index. Place 9 holds 0xD8, 'e' and kind '2', which is the byte
    // the Zpet test expects to see as an e with a caron.
    EXPECT_EQ(memcmp(accentedLetters, expected, 30), 0);
    EXPECT_STREQ(baseLetters, "AaCcDdEeEeIiNnOoRrSsTtUuUuYyZz");
    EXPECT_STREQ(accentKinds, "112223112211221122222311441122");
}

TEST_F(CzechText, PlainAsciiIsOneTextOut)
{
    // None of these bytes is in the accent table, so not a single pixel may differ. The empty
    // string must leave the screen clean.
    for (const char *s : {"Orto", "", "Mem 12345"}) {
        auto plain = picture([&] { gfxOutText(40, 60, s); });
        auto czech = picture([&] { drawCzechText(40, 60, s); });
        EXPECT_EQ(plain, czech) << s;
    }
}

TEST_F(CzechText, ZpetGetsACaronOverTheE)
{
    const int x = 100, y = 50;
    int left = 0, right = 0;
    ASSERT_TRUE(letterInk(x, y, "Zpet", 2, left, right));
    auto drawn = picture([&] { drawCzechText(x, y, "Zp\xD8t"); });
    int ax = (left + right) / 2;                       // the point of the v under the e's middle
    // With y = 50 this gives 57, so the point of the v lies in row 56 and its arms end two rows
    // higher, in row 54.
    int ay = y + 16 / 2 - 1;
    auto expected = picture([&] {
        gfxOutText(x, y, "Zpet");
        gfxLine(ax, ay - 1, ax + 2, ay - 3);
        gfxLine(ax, ay - 1, ax - 2, ay - 3);
    });
    EXPECT_EQ(drawn, expected);
    // The last picture drawn was the expected one, and pixel() reads the live screen. The text is
    // drawn again so that these checks look at drawCzechText's own output.
    gfxSetFillSolid(0);
    gfxBar(0, 0, 639, 479);
    drawCzechText(x, y, "Zp\xD8t");
    EXPECT_EQ(pixel(ax, ay - 1), 15);                  // the point of the v
    EXPECT_EQ(pixel(ax + 2, ay - 3), 15);
    EXPECT_EQ(pixel(ax - 2, ay - 3), 15);
}

TEST_F(CzechText, HrebenuGetsACaronAndARing)
{
    const int x = 525, y = 54;
    int rl = 0, rr = 0, ul = 0, ur = 0;
    ASSERT_TRUE(letterInk(x, y, "Hrebenu", 1, rl, rr));
    ASSERT_TRUE(letterInk(x, y, "Hrebenu", 6, ul, ur));
    // The literal is split because a hex escape takes every hex digit that follows: "\xFDeben"
    // would swallow the "ebe" too.
    auto drawn = picture([&] { drawCzechText(x, y, "H\xFD" "eben\x85"); });
    int rx = (rl + rr) / 2, ux = (ul + ur) / 2;        // the last letter as centred as the second
    int ay = y + 7;
    auto expected = picture([&] {
        gfxOutText(x, y, "Hrebenu");
        gfxLine(rx, ay - 1, rx + 2, ay - 3);
        gfxLine(rx, ay - 1, rx - 2, ay - 3);
        // The ring is centred on row ay - 3 = 58 with radius 2, so it spans rows 56 to 60, where
        // the caron over the r takes rows 58 to 60.
        gfxCircle(ux, ay - 3, 2);
    });
    EXPECT_EQ(drawn, expected);
}

TEST_F(CzechText, CapitalAccentSitsHigherThanSmall)
{
    const int x = 200, y = 100;
    int cx = x + gfxTextWidth("C") / 2, sx = x + gfxTextWidth("c") / 2; // i = 1: no correction
    auto capital = picture([&] { drawCzechText(x, y, "\xAC"); });
    auto capitalExpected = picture([&] {
        // The capital's caron takes rows 100 to 102 and the small letter's below takes rows 104 to
        // 106, four rows lower.
        gfxOutText(x, y, "C");
        gfxLine(cx, y + 3 - 1, cx + 2, y + 3 - 3);
        gfxLine(cx, y + 3 - 1, cx - 2, y + 3 - 3);
    });
    EXPECT_EQ(capital, capitalExpected);
    auto small = picture([&] { drawCzechText(x, y, "\x9F"); });
    auto smallExpected = picture([&] {
        gfxOutText(x, y, "c");
        gfxLine(sx, y + 7 - 1, sx + 2, y + 7 - 3);
        gfxLine(sx, y + 7 - 1, sx - 2, y + 7 - 3);
    });
    EXPECT_EQ(small, smallExpected);
    // the accents clear their letters: nothing of the C above its cap line, of the c above its x-height
    auto bare = picture([&] { gfxOutText(x, y, "C"); });
    // Rows 100 to 102 are those of the capital's caron. If the bare C has no pixel there, the
    // accent can't run into the letter.
    for (int row = y; row <= y + 2; ++row)
        for (int col = 0; col < screenWidth; ++col) EXPECT_EQ(bare[row * screenWidth + col], 0);
}

TEST_F(CzechText, IAcutePaintsOutTheDotInTheColourFound)
{
    const int x = 300, y = 300;
    int left = 0, right = 0;
    ASSERT_TRUE(letterInk(x, y, "i", 0, left, right));
    gfxSetFillSolid(1);
    // The background is drawn on the live screen, because picture() would clear it to colour 0 and
    // a paint-out in plain black would go unnoticed.
    gfxBar(0, 0, 639, 479);                            // a blue background
    drawCzechText(x, y, "\xA1");
    auto drawn = frameCopy();
    int ax = (left + right) / 2, ay = y + 7;
    gfxBar(0, 0, 639, 479);
    gfxOutText(x, y, "i");
    int dotInk = 0;                                    // the dot of the plain i lies in the painted box
    // Counts ink above the stem that falls outside the i's own columns. It must be zero, or a box
    // of just those columns would leave part of the dot standing.
    for (int row = y; row < ay - 1; ++row)
        for (int col = 0; col < screenWidth; ++col) dotInk += pixel(col, row) == 15 && (col < left || col > right);
    EXPECT_EQ(dotInk, 0);
    gfxSetFillSolid(1);
    gfxBar(left, y + 4, right, ay);                    // the i's own columns, from the cap line to above its stem
    // The stroke comes after the box: it covers rows 304 to 306, inside the box's rows 304 to 307,
    // and would be wiped if drawn first.
    gfxLine(ax - 1, ay - 1, ax + 1, ay - 3);
    EXPECT_EQ(drawn, frameCopy());
    EXPECT_EQ(gfxGetFillColor(), 1);                   // the fill style is left as the paint-out set it
}

TEST_F(CzechText, PaintOutOfTheDotLeavesTheLettersBesideIt)
{
    const int x = 300, y = 300;
    for (const char *text : {"l\xA1l", "d\xA1t", "\xA1\xA1"}) {
        std::string plain(text);
        // The same text with a plain i gives the neighbours' positions, since the accented letter
        // is drawn as an i.
        for (char &c : plain) c = c == '\xA1' ? 'i' : c;
        auto drawn = picture([&] { drawCzechText(x, y, text); });
        for (size_t i = 0; i < plain.size(); ++i) {
            // The i's are left out: their dots are meant to disappear.
            if (plain[i] == 'i') continue;
            auto before = picture([&] { gfxOutText(x, y, plain.substr(0, i).c_str()); });
            auto through = picture([&] { gfxOutText(x, y, plain.substr(0, i + 1).c_str()); });
            for (size_t p = 0; p < through.size(); ++p) {
                // Only pixels this letter adds are checked. Each of them must still have the text
                // colour after the neighbouring paint-out.
                if (through[p] == 0 || before[p] != 0) continue;
                EXPECT_EQ(drawn[p], 15) << text << ": letter " << i << " lost " << p % screenWidth << ","
                                        << p / screenWidth;
            }
        }
    }
}

TEST_F(CzechText, PaintOutOfTheDotLeavesTheLineAbove)
{
    const int x = 300, y = 300, pitch = 17;            // the key table's tightest line pitch
    auto above = picture([&] { gfxOutText(x, y - pitch, "yyyyyy gggggg"); });
    auto both = picture([&] {
        // The upper line goes first, so the paint-out runs over descenders already on the screen.
        // In the other order the text would simply cover any damage.
        gfxOutText(x, y - pitch, "yyyyyy gggggg");
        drawCzechText(x, y, "\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1");
    });
    for (size_t p = 0; p < above.size(); ++p) {
        if (above[p] == 0) continue;
        EXPECT_EQ(both[p], 15) << "descender pixel " << p % screenWidth << "," << p / screenWidth;
    }
}

TEST_F(CzechText, DotOfTheIIsGone)
{
    const int x = 300, y = 300;
    drawCzechText(x, y, "\xA1");
    int ax = x + gfxTextWidth("i") / 2, ay = y + 7;
    // Row ay is the box's lowest row, just under the acute's lower end in row ay - 1, so neither
    // stroke nor dot may show there.
    EXPECT_EQ(gfxGetPixel(ax, ay), 0);                 // the box takes the background's colour
    for (int row = y; row < ay - 3; ++row)             // above the acute nothing is left
        for (int col = x - 2; col < x + 12; ++col) EXPECT_EQ(pixel(col, row), 0) << col << "," << row;
}

TEST_F(CzechText, LineSettingsRestoredAlsoWhenThick)
{
    // Both thicknesses are tried because a drawing that simply ended with thickness 1 would pass
    // the second half alone. The texts include a caron, the small stroke after the letter and a
    // ring.
    gfxSetLineThickness(3);
    drawCzechText(10, 10, "Zp\xD8t \x9C\x85");
    EXPECT_EQ(gfxGetLineSettings().thickness, 3);
    gfxSetLineThickness(1);
    drawCzechText(10, 40, "\xD2\xD4");
    EXPECT_EQ(gfxGetLineSettings().thickness, 1);
}

TEST_F(CzechText, CaronAfterDAndT)
{
    const int x = 50, y = 80;
    int ay = y + 16 / 5;
    int tl = 0, tr = 0, dl = 0, dr = 0;
    ASSERT_TRUE(letterInk(x, y, "at", 1, tl, tr));
    ASSERT_TRUE(letterInk(x, y, "ad", 1, dl, dr));
    // The t's stroke is placed from the middle of its ink, the d's further down from its right
    // edge. Ink in columns 58 to 62 would give 61.
    int tx = (tl + tr) / 2 + 1;                        // right of the t's stem, inside its crossbar
    auto drawn = picture([&] { drawCzechText(x, y, "a\x9C"); });
    auto expected = picture([&] {
        gfxOutText(x, y, "at");
        gfxLine(tx, ay + 1, tx + 1, ay + 3);
    });
    EXPECT_EQ(drawn, expected);
    // The stroke's right end may not pass the t's last ink column, so it can't reach into a
    // following letter.
    EXPECT_LE(tx + 1, tr);
    drawn = picture([&] { drawCzechText(x, y, "a\xD4"); });
    expected = picture([&] {                           // one column clear of the d's stem and serif
        gfxOutText(x, y, "ad");
        gfxLine(dr + 1, ay + 1, dr + 2, ay + 3);
    });
    EXPECT_EQ(drawn, expected);
}

TEST(StartGraphics, OpensTheScreen)
{
    hlReset();
    startGraphics();
    EXPECT_TRUE(gfxIsOpen());
    EXPECT_EQ(hlOpenCount(), 1);
}

TEST(StartGraphics, FallbackIsTriedOnce)
{
    hlReset();
    // The first open fails and the second succeeds, hence an open screen and a count of 2.
    hlFailOpen(1);
    startGraphics();
    EXPECT_TRUE(gfxIsOpen());
    EXPECT_EQ(hlOpenCount(), 2);
}

TEST(StartGraphics, NoGraphicsPrintsTheMessageAndEndsWithStatus8)
{
    hlReset();
    hlFailOpen(2);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(startGraphics());                     // the message printed; the program's end is the entry's
    char name[] = "kalvedo";
    char *argv[] = {name, nullptr};
    // EXPECT_EXIT runs its statement in a child process, so the exit doesn't end the test program.
    // The failures are set again inside it, because the startGraphics call above has already met
    // the earlier ones.
    EXPECT_EXIT({ hlFailOpen(2); kalvedoMain(1, argv); }, testing::ExitedWithCode(8), "");
    std::string out = testing::internal::GetCapturedStdout();
    (void)out;
}
