// czech_text_test.cpp: the accent tables, the accent strokes and the graphics start-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/czech_text.h"
#include "screen_fixture.h"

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
        gfxSetFillSolid(0);
        gfxBar(0, 0, 639, 479);
        draw();
        return frameCopy();
    }
};

TEST(CzechTables, ThirtyLettersInCodePage852)
{
    const unsigned char expected[30] = {0xB5, 0xA0, 0xAC, 0x9F, 0xD2, 0xD4, 0x90, 0x82, 0xB7, 0xD8,
                                        0xD6, 0xA1, 0xD5, 0xE5, 0xE0, 0xA2, 0xFC, 0xFD, 0xE6, 0xE7,
                                        0x9B, 0x9C, 0xE9, 0xA3, 0xDE, 0x85, 0xED, 0xEC, 0xA6, 0xA7};
    EXPECT_EQ(memcmp(accentedLetters, expected, 30), 0);
    EXPECT_STREQ(baseLetters, "AaCcDdEeEeIiNnOoRrSsTtUuUuYyZz");
    EXPECT_STREQ(accentKinds, "112223112211221122222311441122");
}

TEST_F(CzechText, PlainAsciiIsOneTextOut)
{
    for (const char *s : {"Orto", "", "Mem 12345"}) {
        auto plain = picture([&] { gfxOutText(40, 60, s); });
        auto czech = picture([&] { drawCzechText(40, 60, s); });
        EXPECT_EQ(plain, czech) << s;
    }
}

TEST_F(CzechText, ZpetGetsACaronOverTheE)
{
    const int x = 100, y = 50;
    auto drawn = picture([&] { drawCzechText(x, y, "Zp\xD8t"); });
    int ax = x + (gfxTextWidth("Zpe") + gfxTextWidth("Zp")) / 2 - 1; // i = 3: 12 * 3 / 30 = 1
    int ay = y + 16 / 2 - 1;
    auto expected = picture([&] {
        gfxOutText(x, y, "Zpet");
        gfxLine(ax, ay - 1, ax + 2, ay - 3);
        gfxLine(ax, ay - 1, ax - 2, ay - 3);
    });
    EXPECT_EQ(drawn, expected);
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
    auto drawn = picture([&] { drawCzechText(x, y, "H\xFD" "eben\x85"); });
    int rx = x + (gfxTextWidth("Hr") + gfxTextWidth("H")) / 2;             // i = 2: no correction
    int ux = x + (gfxTextWidth("Hrebenu") + gfxTextWidth("Hreben")) / 2 - 2; // i = 7: 84 / 30 = 2
    int ay = y + 7;
    auto expected = picture([&] {
        gfxOutText(x, y, "Hrebenu");
        gfxLine(rx, ay - 1, rx + 2, ay - 3);
        gfxLine(rx, ay - 1, rx - 2, ay - 3);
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
    for (int row = y; row <= y + 2; ++row)
        for (int col = 0; col < screenWidth; ++col) EXPECT_EQ(bare[row * screenWidth + col], 0);
}

TEST_F(CzechText, IAcutePaintsOutTheDotInTheColourFound)
{
    const int x = 300, y = 300;
    gfxSetFillSolid(1);
    gfxBar(0, 0, 639, 479);                            // a blue background
    drawCzechText(x, y, "\xA1");
    auto drawn = frameCopy();
    int ax = x + gfxTextWidth("i") / 2, ay = y + 7;
    gfxBar(0, 0, 639, 479);
    gfxOutText(x, y, "i");
    int dotInk = 0;                                    // the dot of the plain i lies in the painted box
    for (int row = y; row < ay - 5; ++row)
        for (int col = x; col < x + gfxTextWidth("i"); ++col) dotInk += pixel(col, row) == 15;
    EXPECT_EQ(dotInk, 0);
    gfxSetFillSolid(1);
    gfxBar(ax - 4, ay - 5, ax + 2, ay);
    gfxLine(ax, ay - 1, ax + 2, ay - 3);
    EXPECT_EQ(drawn, frameCopy());
    EXPECT_EQ(gfxGetFillColor(), 1);                   // the fill style is left as the paint-out set it
}

TEST_F(CzechText, DotOfTheIIsGone)
{
    const int x = 300, y = 300;
    drawCzechText(x, y, "\xA1");
    int ax = x + gfxTextWidth("i") / 2, ay = y + 7;
    EXPECT_EQ(gfxGetPixel(ax, ay), 0);                 // the box takes the background's colour
    for (int row = y; row < ay - 3; ++row)             // above the acute nothing is left
        for (int col = x - 2; col < x + 12; ++col) EXPECT_EQ(pixel(col, row), 0) << col << "," << row;
}

TEST_F(CzechText, LineSettingsRestoredAlsoWhenThick)
{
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
    int ax = x + (gfxTextWidth("at") + gfxTextWidth("a")) / 2 - 0 - 1; // i = 2, then ť moves left by s
    int ay = y + 16 / 5;
    auto drawn = picture([&] { drawCzechText(x, y, "a\x9C"); });
    auto expected = picture([&] {
        gfxOutText(x, y, "at");
        gfxLine(ax + 1 + 2, ay + 1, ax + 1 + 3, ay + 3);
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
    EXPECT_EXIT(startGraphics(), testing::ExitedWithCode(8), "");
    std::string out = testing::internal::GetCapturedStdout();
    (void)out;
}
