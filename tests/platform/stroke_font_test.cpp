// stroke_font_test.cpp: reading .jhf records, the built-in font and the text metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/stroke_font.h"
#include "screen_fixture.h"

TEST(StrokeFontParse, RecordsWithPenUpsAndContinuedLines)
{
    // bounds J Z (-8, 8); a stroke down the middle, pen up, a short cross stroke
    const char *oneLine = "12345  6JZRFR[ RNPVP\n  777  1JZ\n";
    const char *wrapped = "12345  6JZRFR[ R\nNPVP\n  777  1JZ\n";
    for (const char *text : {oneLine, wrapped}) {
        StrokeFont font;
        ASSERT_TRUE(parseStrokeFont(text, font)) << text;
        ASSERT_EQ(font.glyphs.size(), 2u);
        const StrokeGlyph &g = font.glyphs[0];
        EXPECT_EQ(g.number, 12345);
        EXPECT_EQ(g.left, -8);
        EXPECT_EQ(g.right, 8);
        ASSERT_EQ(g.count, 5u);
        const StrokeVertex *v = &font.vertices[g.first];
        EXPECT_EQ(v[0].x, 0);
        EXPECT_EQ(v[0].y, -12);
        EXPECT_EQ(v[1].y, 9);
        EXPECT_TRUE(v[2].penUp);
        EXPECT_EQ(v[3].x, -4);
        EXPECT_EQ(v[4].x, 4);
        EXPECT_EQ(v[4].y, -2);
        EXPECT_EQ(font.glyphs[1].number, 777);
        EXPECT_EQ(font.glyphs[1].count, 0u);
    }
}

TEST(StrokeFontParse, MalformedRecordsRefused)
{
    StrokeFont font;
    EXPECT_FALSE(parseStrokeFont("abcde  6JZRF\n", font));   // no glyph number
    EXPECT_FALSE(parseStrokeFont("    1  6JZRF\n", font));   // fewer pairs than counted
    EXPECT_FALSE(parseStrokeFont("    1  1JZRF\n", font));   // more than counted
    EXPECT_FALSE(parseStrokeFont("", font));
}

TEST(StrokeFontParse, BoundsWithNoRoomTakeTheStrokesRoom)
{
    // bounds J J (-8, -8) around strokes from -6 to 6: the margin of 2 on either side
    StrokeFont font;
    ASSERT_TRUE(parseStrokeFont("    1  3JJLFXF\n    2  1JJ\n", font));
    ASSERT_EQ(font.glyphs.size(), 2u);
    EXPECT_EQ(font.glyphs[0].left, -8);
    EXPECT_EQ(font.glyphs[0].right, 8);
    EXPECT_EQ(font.glyphs[1].left, -8);                // no strokes: the bounds stay
    EXPECT_EQ(font.glyphs[1].right, -8);
}

TEST(StrokeFontBuiltin, RomanTriplexGlyphsInAsciiOrder)
{
    const StrokeFont &font = builtinStrokeFont();
    ASSERT_GE(font.glyphs.size(), 95u);
    EXPECT_EQ(font.capTop, -12);                       // the capital M spans 21 units
    EXPECT_EQ(font.baseline, 9);
    const StrokeGlyph *space = strokeGlyphFor(font, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->count, 0u);
    EXPECT_EQ(strokeGlyphFor(font, '~'), &font.glyphs[94]);
    EXPECT_EQ(strokeGlyphFor(font, 0xA0), nullptr);    // no accented letters in the font
    EXPECT_EQ(strokeGlyphFor(font, 10), nullptr);
}

using TextMetrics = ScreenTest;

TEST_F(TextMetrics, HeightIsTheFontsWhateverTheString)
{
    gfxSetTextStyle(gfxRegisterStrokeFont(), 0, 1);
    for (const char *s : {"M", "", "g", "...", "Hrebenu"}) EXPECT_EQ(gfxTextHeight(s), 16) << s;
    EXPECT_EQ(gfxGetTextSettings().size, 1);
}

TEST_F(TextMetrics, WidthsFromTheGlyphAdvances)
{
    gfxSetTextStyle(gfxRegisterStrokeFont(), 0, 1);
    EXPECT_EQ(gfxTextWidth(""), 0);
    EXPECT_EQ(gfxTextWidth("M"), 12);                  // 26 units at 10/21 pixel
    EXPECT_EQ(gfxTextWidth(" "), 8);                   // 16 units
    EXPECT_EQ(gfxTextWidth("MM"), 25);                 // the sum of the advances, rounded once
    EXPECT_EQ(gfxTextWidth("0"), 10);                  // 20 units
    EXPECT_LT(gfxTextWidth("i"), gfxTextWidth("m"));
    EXPECT_EQ(gfxTextWidth("\xA0"), 0);                // no glyph, no width
    // the panel's values in their field widths fit between their indents and the screen's edge
    EXPECT_LE(525 + 55 + gfxTextWidth("999999"), 640);
    EXPECT_LE(525 + 65 + gfxTextWidth("65535"), 640);
    EXPECT_LE(525 + 85 + gfxTextWidth("999"), 640);
    EXPECT_LE(525 + 80 + gfxTextWidth("99.9"), 640);
    EXPECT_LT(gfxTextWidth("H\xFD" "ebenu"), 85);          // labels end before their values
    EXPECT_LT(gfxTextWidth("Stack"), 65);
    EXPECT_LT(gfxTextWidth("Ridges"), 85);
    // every caption of the button bar fits its button
    EXPECT_LT(gfxTextWidth("Progress"), 109 - 4);
    EXPECT_LE(gfxTextWidth("Save"), 48 - 4);
    EXPECT_LT(gfxTextWidth("0-9"), 48 - 4);
    EXPECT_LE(gfxTextWidth("Jejda"), 48 - 4);          // the failed-save captions
    EXPECT_LE(gfxTextWidth("Fail!"), 48 - 4);
}

TEST_F(TextMetrics, EveryLetterHasRoomOfItsOwn)
{
    // the packaged font gives J no advance: the letter after it was drawn over it
    gfxSetTextStyle(gfxRegisterStrokeFont(), 0, 1);
    for (char c = 'A'; c <= 'z'; ++c) {
        if (c > 'Z' && c < 'a') continue;
        const char one[2] = {c, 0};
        EXPECT_GT(gfxTextWidth(one), 3) << c;
    }
    gfxSetColor(15);
    gfxOutText(100, 200, "J");
    int x1, y1, x2, y2;
    ASSERT_TRUE(inkBox(15, x1, y1, x2, y2));
    EXPECT_LT(x2, 100 + gfxTextWidth("J"));            // its ink ends before the next letter starts
}

TEST_F(TextMetrics, TextOutPlacesInkBelowTheTopAndDrawsOnlyStrokes)
{
    gfxSetTextStyle(gfxRegisterStrokeFont(), 0, 1);
    gfxSetFillSolid(1);
    gfxBar(0, 0, 639, 479);
    gfxSetColor(15);
    gfxOutText(100, 200, "M");
    int x1, y1, x2, y2;
    ASSERT_TRUE(inkBox(15, x1, y1, x2, y2));
    EXPECT_EQ(y1, 204);                                // the capitals start below the accent room
    EXPECT_EQ(y2, 216);                                // and end on the baseline, 16 below the top
    EXPECT_GE(x1, 100);
    EXPECT_LT(x2, 100 + gfxTextWidth("M"));
    EXPECT_EQ(countColour(15) + countColour(1), screenWidth * screenHeight); // the background shows through
    gfxOutText(300, 200, "gy");
    ASSERT_TRUE(inkBox(15, x1, y1, x2, y2));
    EXPECT_EQ(y2, 220);                                // descenders end 4 below the baseline
}

TEST_F(TextMetrics, PanelRowInkLiesInItsClearedBand)
{
    // a panel row at top t is cleared from t + 3 to t + 20 before it is redrawn
    gfxSetTextStyle(gfxRegisterStrokeFont(), 0, 1);
    gfxSetColor(14);
    for (const char *s : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789 . - Mem Stack"}) {
        gfxClearViewport();
        gfxOutText(0, 100, s);
        int x1, y1, x2, y2;
        ASSERT_TRUE(inkBox(14, x1, y1, x2, y2));
        EXPECT_GE(y1, 103) << s;
        EXPECT_LE(y2, 120) << s;
    }
}

TEST_F(TextMetrics, TextIsClippedToTheViewport)
{
    gfxSetTextStyle(gfxRegisterStrokeFont(), 0, 1);
    gfxSetViewport(0, 0, 519, 479, true);
    gfxSetColor(15);
    gfxOutText(500, 10, "MMMM");
    int x1, y1, x2, y2;
    ASSERT_TRUE(inkBox(15, x1, y1, x2, y2));
    EXPECT_EQ(x2, 519);
}

TEST_F(TextMetrics, GlyphColumnsAreWhereEachLetterIsDrawn)
{
    // each letter's columns, at sizes 1 and 2, are those of the ink it adds to the letters before it
    const char *text = "Y, Ctrl+Z: iiiWW mm jJ.";
    for (int size : {1, 2}) {
        gfxSetTextStyle(gfxRegisterStrokeFont(), 0, size);
        gfxSetColor(15);
        std::string s(text);
        for (size_t i = 0; i < s.size(); ++i) {
            gfxSetFillSolid(0);
            gfxBar(0, 0, 639, 479);
            gfxOutText(3, 100, s.substr(0, i).c_str());
            std::vector<uint8_t> before = frameCopy();
            gfxOutText(3, 100, s.substr(0, i + 1).c_str());
            std::vector<uint8_t> through = frameCopy();
            int low = screenWidth, high = -1;
            for (size_t p = 0; p < through.size(); ++p)
                if (through[p] != before[p]) {
                    low = std::min(low, int(p % screenWidth));
                    high = std::max(high, int(p % screenWidth));
                }
            int left = -1, right = -1;
            bool drawn = gfxGlyphColumns(text, i, left, right);
            EXPECT_EQ(drawn, s[i] != ' ') << size << " '" << s[i] << "' " << i;
            if (!drawn || high < 0) continue;
            EXPECT_LE(3 + left, low) << size << " '" << s[i] << "' " << i;   // a letter's ink may meet its neighbour's
            EXPECT_EQ(3 + right, high) << size << " '" << s[i] << "' " << i;
        }
    }
    int left = 0, right = 0;
    EXPECT_FALSE(gfxGlyphColumns(text, 999, left, right)); // past the end
    EXPECT_FALSE(gfxGlyphColumns("a\xA0", 1, left, right)); // no glyph
}
