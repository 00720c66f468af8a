// stroke_font.h: the stroked text font, read from a Hershey font in its .jhf text form.
//
// Index
//   - Font:    glyphs of vertex strokes with left and right bounds
//   - Parsing: the .jhf records (number, vertex count, bounds, coordinates offset by 'R')
//   - Metrics: the cap line and baseline that place and scale the text
//   - Columns: where one glyph of a text is drawn, for marks set over it
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

//----------------------------------------------------------------------------------
// Font
//----------------------------------------------------------------------------------
struct StrokeVertex {
    int8_t x, y;                                       // font units, y growing downward
    bool penUp;                                        // starts a new stroke (x, y unused)
};

struct StrokeGlyph {
    int number;                                        // the glyph number of the record
    int left, right;                                   // bounds: the advance is right - left
    uint32_t first, count;                             // its vertices in StrokeFont::vertices
};

struct StrokeFont {
    std::vector<StrokeGlyph> glyphs;                   // in file order: ASCII 32, 33, ...
    std::vector<StrokeVertex> vertices;
    int capTop;                                        // top of the capital M
    int baseline;                                      // bottom of the capital M
};

extern const char strokeFontSource[];                  // the built-in font's .jhf text, embedded at build time

//----------------------------------------------------------------------------------
// Parsing and the built-in font
//----------------------------------------------------------------------------------
bool parseStrokeFont(const char *text, StrokeFont &font); // false on a malformed record
const StrokeFont &builtinStrokeFont();                 // parsed once, on first use
const StrokeGlyph *strokeGlyphFor(const StrokeFont &font, unsigned char ch); // nullptr: no glyph

//----------------------------------------------------------------------------------
// Metrics
//----------------------------------------------------------------------------------
// At size 1 a text line is 16 pixels from its top to the baseline: 4 rows of room for the
// accents above the capitals, then 12 for the capital M (21 font units). The small letters
// start at the top + 8, below the small letters' accents (which end at the top + 6), and the
// descenders end 4 rows below the baseline: a row's ink lies between its top + 4 and + 20.
// Across, 21 font units make 10 pixels: a digit (20 units) is 9 or 10 pixels wide, so that the
// panel's six-digit memory figure fits between its indent and the screen's right edge.
constexpr int strokeTextHeight = 16;                   // top of the text to the baseline, size 1
constexpr int strokeAccentRoom = 4;                    // top of the text to the cap line, size 1
constexpr double strokeAdvancePerUnit = 10.0 / 21.0;   // pixels across per font unit, size 1

//----------------------------------------------------------------------------------
// Columns
//----------------------------------------------------------------------------------
// The first and last pixel column, counted from the text's x, that the strokes of text[index]
// cover when gfxOutText draws the text in the current size; false for a blank or a byte with
// no glyph. The columns follow the glyphs before it, each at its own advance.
bool gfxGlyphColumns(const char *text, size_t index, int &left, int &right);
