// stroke_font.cpp: parsing the Hershey .jhf font and drawing text with it.
//
// Index
//   - Parsing:  records of glyph number, vertex count, bounds and 'R'-offset coordinate pairs
//   - Font:     the built-in font, parsed on first use; character to glyph
//   - Text:     registering, width, height and drawing of a string; the columns of one glyph
//
// A .jhf record: five columns of glyph number, three of vertex count (the bounds pair
// included), then that many character pairs, each character minus 'R' being a coordinate;
// the pair " R" lifts the pen. Long records may continue on the next line.
// Text is placed with the top of the capitals strokeAccentRoom pixels below y and scaled so
// that the capital M ends on the baseline, strokeTextHeight pixels below y (at size 1);
// across, the glyphs are scaled by strokeAdvancePerUnit.
#include "stroke_font.h"

#include <cmath>   // Required for: std::floor()
#include <cstring> // Required for: strlen()

#include "raster_state.h"
#include "screen.h"

//----------------------------------------------------------------------------------
// Parsing
//----------------------------------------------------------------------------------
// Read `width` columns as a number (blanks allowed before it); false when none is there.
static bool readNumber(const char *&p, int width, int &value)
{
    value = 0;
    bool any = false;
    for (int i = 0; i < width; ++i, ++p) {
        if (*p == ' ' && !any) continue;
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        any = true;
    }
    return any;
}

// The next character of a record, stepping over the line breaks of a continued record.
static bool nextRecordChar(const char *&p, char &c)
{
    while (*p == '\n' || *p == '\r') ++p;
    if (*p == '\0') return false;
    c = *p++;
    return true;
}

// A glyph whose bounds leave it no room although it has strokes (the triplex J of the packaged
// font reads "JJ", an advance of 0, so the next letter is drawn over it) gets the room of its
// strokes, with the margin that its left bound keeps before them on the right as well.
static void widenToStrokes(const StrokeFont &font, StrokeGlyph &glyph)
{
    int low = 127, high = -128;
    for (uint32_t i = glyph.first; i < glyph.first + glyph.count; ++i) {
        const StrokeVertex &v = font.vertices[i];
        if (v.penUp) continue;
        if (v.x < low) low = v.x;
        if (v.x > high) high = v.x;
    }
    if (high < low) return;                            // no strokes: a blank keeps its bounds
    int margin = low > glyph.left ? low - glyph.left : 0;
    glyph.left = low - margin;
    glyph.right = high + margin;
}

bool parseStrokeFont(const char *text, StrokeFont &font)
{
    font.glyphs.clear();
    font.vertices.clear();
    font.capTop = -12;
    font.baseline = 9;
    const char *p = text;
    for (;;) {
        while (*p == '\n' || *p == '\r') ++p;
        if (*p == '\0') break;
        StrokeGlyph glyph = {};
        int pairs = 0;
        if (!readNumber(p, 5, glyph.number) || !readNumber(p, 3, pairs) || pairs < 1) return false;
        char a, b;
        if (!nextRecordChar(p, a) || !nextRecordChar(p, b)) return false;
        glyph.left = a - 'R';
        glyph.right = b - 'R';
        glyph.first = uint32_t(font.vertices.size());
        for (int i = 1; i < pairs; ++i) {
            if (!nextRecordChar(p, a) || !nextRecordChar(p, b)) return false;
            if (a == ' ' && b == 'R') font.vertices.push_back({0, 0, true});
            else font.vertices.push_back({int8_t(a - 'R'), int8_t(b - 'R'), false});
        }
        glyph.count = uint32_t(font.vertices.size()) - glyph.first;
        if (glyph.right <= glyph.left) widenToStrokes(font, glyph);
        font.glyphs.push_back(glyph);
        while (*p == ' ' || *p == '\r') ++p;           // trailing blanks end the record
        if (*p != '\n' && *p != '\0') return false;
    }
    const StrokeGlyph *m = strokeGlyphFor(font, 'M');
    if (m != nullptr && m->count > 0) {                // measure the cap line and baseline
        int top = 127, bottom = -128;
        for (uint32_t i = m->first; i < m->first + m->count; ++i) {
            const StrokeVertex &v = font.vertices[i];
            if (v.penUp) continue;
            if (v.y < top) top = v.y;
            if (v.y > bottom) bottom = v.y;
        }
        if (bottom > top) {
            font.capTop = top;
            font.baseline = bottom;
        }
    }
    return !font.glyphs.empty();
}

//----------------------------------------------------------------------------------
// Font
//----------------------------------------------------------------------------------
const StrokeFont &builtinStrokeFont()
{
    static StrokeFont font;                            // the parsed built-in font
    static bool parsed = false;                        // parsed once
    if (!parsed) {
        parseStrokeFont(strokeFontSource, font);
        parsed = true;
    }
    return font;
}

const StrokeGlyph *strokeGlyphFor(const StrokeFont &font, unsigned char ch)
{
    if (ch < 32 || ch > 126) return nullptr;           // the font has ASCII only
    size_t index = size_t(ch - 32);
    return index < font.glyphs.size() ? &font.glyphs[index] : nullptr;
}

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
static int strokeFontNumber = 1;                       // the number the built-in font registers as

static double unitScaleX() { return strokeAdvancePerUnit * textSettings.size; } // pixels across per font unit

static double unitScale(const StrokeFont &font)        // pixels down per font unit in the current size
{
    return double((strokeTextHeight - strokeAccentRoom) * textSettings.size) / double(font.baseline - font.capTop);
}

static int64_t roundPixel(double v) { return int64_t(std::floor(v + 0.5)); }

// The column, from the text's x, of a vertex of a glyph whose left bound is `pen` font units
// from x: gfxOutText and gfxGlyphColumns place every stroke by this one rule.
static int64_t vertexColumn(long pen, const StrokeGlyph &g, const StrokeVertex &v, double scaleX)
{
    return roundPixel(double(pen + v.x - g.left) * scaleX);
}

int gfxRegisterStrokeFont()
{
    builtinStrokeFont();
    return strokeFontNumber;
}

int gfxTextWidth(const char *text)
{
    const StrokeFont &font = builtinStrokeFont();
    long units = 0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0; ++c) {
        const StrokeGlyph *g = strokeGlyphFor(font, *c);
        if (g != nullptr) units += g->right - g->left;
    }
    return int(roundPixel(double(units) * unitScaleX()));
}

int gfxTextHeight(const char *) { return strokeTextHeight * textSettings.size; }

void gfxOutText(int x, int y, const char *text)
{
    const StrokeFont &font = builtinStrokeFont();
    double scale = unitScale(font), scaleX = unitScaleX();
    int64_t capLine = int64_t(y) + strokeAccentRoom * textSettings.size; // where the capitals start
    long pen = 0;                                      // font units from x to the glyph's left bound
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0; ++c) {
        const StrokeGlyph *g = strokeGlyphFor(font, *c);
        if (g == nullptr) continue;
        bool down = false;                             // a stroke is under way
        int64_t lastX = 0, lastY = 0;
        for (uint32_t i = g->first; i < g->first + g->count; ++i) {
            const StrokeVertex &v = font.vertices[i];
            if (v.penUp) {
                down = false;
                continue;
            }
            int64_t px = x + vertexColumn(pen, *g, v, scaleX);
            int64_t py = capLine + roundPixel(double(v.y - font.capTop) * scale);
            if (down) drawThinLine(lastX, lastY, px, py, drawColour);
            else plotRel(px, py, drawColour);
            lastX = px;
            lastY = py;
            down = true;
        }
        pen += g->right - g->left;
    }
}

bool gfxGlyphColumns(const char *text, size_t index, int &left, int &right)
{
    const StrokeFont &font = builtinStrokeFont();
    double scaleX = unitScaleX();
    long pen = 0;                                      // the glyph's left bound, in font units from x
    size_t length = strlen(text);
    if (index >= length) return false;
    for (size_t i = 0; i < index; ++i) {
        const StrokeGlyph *g = strokeGlyphFor(font, static_cast<unsigned char>(text[i]));
        if (g != nullptr) pen += g->right - g->left;
    }
    const StrokeGlyph *g = strokeGlyphFor(font, static_cast<unsigned char>(text[index]));
    if (g == nullptr) return false;
    int64_t low = INT64_MAX, high = INT64_MIN;
    for (uint32_t i = g->first; i < g->first + g->count; ++i) {
        const StrokeVertex &v = font.vertices[i];
        if (v.penUp) continue;
        int64_t column = vertexColumn(pen, *g, v, scaleX);
        low = column < low ? column : low;
        high = column > high ? column : high;
    }
    if (high < low) return false;                      // a blank: no strokes
    left = int(low);
    right = int(high);
    return true;
}
