// buttons_test.cpp: the eleven buttons of the bar, their drawing with toggle discs and
// captions in both languages, the hit rule, and the two pointer shapes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/buttons.h"
#include "display/czech_text.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "platform/headless.h"
#include "platform/input_services.h"
#include "platform/screen.h"
#include "tests/support/designer_harness.h"

// Starts the headless designer and checks the button bar and the pointer shapes by reading pixels
// and globals back. One table of expected rows drives the checks: its order is the order of the
// designer's button list, so the row and the button at the same position are compared. Captions
// are judged by drawing the expected text over the button and comparing the two pictures, which
// leaves the button freshly redrawn. The pointer tests first unpack the masks into character
// pictures, then look at pixels of the screen with the pointer composed over it.
struct ButtonRow {
    uint8_t id;
    const char *cz;
    const char *en;
    int x, y, w, h;
    bool *toggle;
};
// Position in the list, not the id, ties a row to its button: Undo has id 8 but stands sixth. A
// non-null last field marks a button with a disc and names the flag that fills it.
static const ButtonRow table[] = {
    {1, "+", "+", 525, 100, 28, 27, nullptr},
    {2, "-", "-", 606, 100, 28, 27, nullptr},
    {3, "Orto", "Orto", 525, 140, 109, 27, &orthoMode},
    {4, "Krok", "Step", 525, 180, 109, 27, &stepMode},
    {5, "Vyma\xA7", "Clear", 525, 220, 109, 27, nullptr},
    {8, "Zp\xD8t", "Undo", 525, 260, 109, 27, nullptr},
    {6, "Load", "Load", 525, 300, 48, 27, nullptr},
    {7, "Save", "Save", 586, 300, 48, 27, nullptr},
    {11, "Debug", "Debug", 525, 340, 109, 27, &debugMode},
    {9, "Postup", "Progress", 525, 380, 109, 27, &progressMode},
    {0, "Konec", "Exit", 525, 440, 109, 27, nullptr},
};

// Both bounds are inclusive and pixels go row by row, so two snapshots of one rectangle compare
// index by index. A rectangle with its bounds reversed gives an empty vector, and two empty ones
// are equal.
static std::vector<uint8_t> snapshot(int x1, int y1, int x2, int y2)
{
    std::vector<uint8_t> v;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) v.push_back(pixelAt(x, y));
    return v;
}

// True when the face of the button (right of its disc, if it has one) shows exactly `text` as its caption.
static bool captionShows(const Button *b, const char *text)
{
    // The disc's rim reaches x + 15, so its button is compared from x + 16; without a disc the
    // face starts at x + 2, inside the frame and the gap.
    int left = b->x + (b->toggle != nullptr ? 16 : 2);
    // The picture must be taken before the bar below paints over it.
    std::vector<uint8_t> seen = snapshot(left, b->y + 2, b->x + b->width - 2, b->y + b->height - 2);
    useFullScreenViewport();
    // Face colour 10, ink colour 2 and the top offset of 3 have to match what drawButton uses,
    // since the comparison allows no differing pixel.
    gfxSetFillSolid(10);
    gfxBar(left, b->y + 2, b->x + b->width - 2, b->y + b->height - 2);
    gfxSetColor(2);
    gfxSetTextStyle(textFont, 0, 1);
    drawCzechText(captionLeft(b, text), b->y + 3, text);
    std::vector<uint8_t> expected = snapshot(left, b->y + 2, b->x + b->width - 2, b->y + b->height - 2);
    useDrawingViewport();
    drawButton(b, "");                                 // put the button back as it was
    return seen == expected;
}

// n counts from 0 along the linked list: 6 gives Load, 2 gives Orto.
static const Button *buttonNumber(int n)
{
    ItemHeader *item = buttons.head;
    for (int i = 0; i < n && item != nullptr; ++i) item = item->next;
    return itemAs<Button>(item);
}

TEST(Buttons, StartUpCreatesTheElevenInTableOrder)
{
    startHeadlessDesigner();
    // Stops the test here on a wrong count, before the loop reads through a button that is not
    // there.
    ASSERT_EQ(buttons.count, 11);
    EXPECT_EQ(buttons.ownerTag, buttonsTag);
    for (int i = 0; i < 11; ++i) {
        const Button *b = buttonNumber(i);
        const ButtonRow &r = table[i];
        EXPECT_EQ(b->id, r.id);
        EXPECT_EQ(b->x, r.x);
        EXPECT_EQ(b->y, r.y);
        EXPECT_EQ(b->width, r.w);
        EXPECT_EQ(b->height, r.h);
        EXPECT_EQ(b->toggle, r.toggle);
        EXPECT_STREQ(b->captionCz, r.cz);
        EXPECT_STREQ(b->captionEn, r.en);
    }
    // These compare addresses: each global must point at the very item in the list, not at a copy.
    EXPECT_EQ(orthoButton, buttonNumber(2));
    EXPECT_EQ(stepButton, buttonNumber(3));
    EXPECT_EQ(loadButton, buttonNumber(6));
    EXPECT_EQ(saveButton, buttonNumber(7));
    EXPECT_EQ(debugButton, buttonNumber(8));
    EXPECT_EQ(progressButton, buttonNumber(9));
}

TEST(Buttons, StartUpDrawsFramesFacesCaptionsAndDiscs)
{
    startHeadlessDesigner();
    for (int i = 0; i < 11; ++i) {
        const Button *b = buttonNumber(i);
        const ButtonRow &r = table[i];
        // Width and height reach the far frame line itself: Orto at x 525 with width 109 ends at
        // 634, and the pixel after that is background again.
        EXPECT_EQ(pixelAt(r.x, r.y), 2) << r.cz;                   // frame corners, inclusive
        EXPECT_EQ(pixelAt(r.x + r.w, r.y + r.h), 2) << r.cz;
        EXPECT_EQ(pixelAt(r.x + 1, r.y + 1), 0) << r.cz;           // the gap between frame and face
        EXPECT_EQ(pixelAt(r.x + 2, r.y + r.h - 2), 10) << r.cz;    // the face
        EXPECT_EQ(pixelAt(r.x + r.w + 1, r.y + r.h + 1), 0) << r.cz;
        // Comes last in the loop because it repaints the button the checks above look at.
        EXPECT_TRUE(captionShows(b, r.cz)) << r.cz;
    }
    struct Disc {
        int y;
        bool filled;
    };
    // A disc's centre lies 12 right of and 13 below the button's corner: Orto at (525, 140) gives
    // (537, 153). A filled centre also shows which modes are on at start-up.
    const Disc discs[] = {{153, true}, {193, false}, {353, false}, {393, true}}; // Orto, Krok, Debug, Postup
    for (const Disc &d : discs) {
        EXPECT_EQ(pixelAt(537, d.y), d.filled ? 2 : 10) << d.y;    // the centre
        EXPECT_EQ(pixelAt(540, d.y), 2) << d.y;                    // the rim, radius 3
        EXPECT_EQ(pixelAt(542, d.y), 10) << d.y;
    }
}

TEST(Buttons, EnglishCaptionsWithTheArgumentAndAfterE)
{
    // The first way starts in English, the second starts in Czech and switches by key, which takes
    // a pass to be handled.
    for (int way = 0; way < 2; ++way) {
        if (way == 0) {
            startHeadlessDesigner(true);
        } else {
            startHeadlessDesigner();
            typeKeys("E");
            runPasses(1);
        }
        ASSERT_TRUE(englishUi);
        for (int i = 0; i < 11; ++i) EXPECT_TRUE(captionShows(buttonNumber(i), table[i].en)) << table[i].en << way;
        stopHeadlessDesigner();
        // The language is a global, so it is put back by hand; the second way then cannot pass on
        // what the first one left.
        englishUi = false;
    }
}

TEST(Buttons, SwitchingATogglesButtonFillsItsDisc)
{
    startHeadlessDesigner();
    EXPECT_EQ(pixelAt(537, 193), 10);
    stepMode = true;
    // Setting the flag alone changes no pixel; the disc follows when the button is next drawn.
    drawButton(stepButton, "");
    EXPECT_EQ(pixelAt(537, 193), 2);
    drawButton(stepButton, "0-9");                     // a text in place of the caption
    EXPECT_TRUE(captionShows(stepButton, "Krok") == false);
}

TEST(Buttons, CaptionsAreCutToTenAndAnEmptyEnglishOneCopiesTheCzech)
{
    startHeadlessDesigner();
    Button *b = createButton(10, "ABCDEFGHIJKL", "", 0, 0, 10, 10, nullptr);
    EXPECT_STREQ(b->captionCz, "ABCDEFGHIJ");
    EXPECT_STREQ(b->captionEn, "ABCDEFGHIJ");
    Button *c = createButton(10, "Kratky", "Very long caption", 0, 0, 10, 10, nullptr);
    // The cut counts characters, not words, so the tenth one, a space, is kept.
    EXPECT_STREQ(c->captionEn, "Very long ");
    // Both new buttons joined the eleven in the list, though they share the id 10.
    EXPECT_EQ(buttons.count, 13);
}

// An accent takes no width: a caption with accents stands where the same caption without them
// would (the accented bytes measured as glyphs of their own moved it off the centre).
TEST(Buttons, AccentedCaptionsStandWhereTheirBaseLettersWould)
{
    startHeadlessDesigner();
    // The width functions take no font, so the style is set before anything is measured.
    gfxSetTextStyle(textFont, 0, 1);
    struct Case {
        const char *accented;                          // code page 852
        const char *base;
    };
    const Case cases[] = {{"Zp\xD8t", "Zpet"}, {"Vyma\xA7", "Vymaz"}, {"\xACten\xA1", "Cteni"},
                          {"\xAC\xA1st?", "Cist?"}, {"P\xFD\xA1\xE7t\xA1", "Pristi"}};
    // These three cover a narrow button, a wide one with a disc and a middle one without.
    for (const Button *b : {buttonNumber(0), buttonNumber(3), buttonNumber(6)})
        for (const Case &c : cases) EXPECT_EQ(captionLeft(b, c.accented), captionLeft(b, c.base)) << c.base;
    EXPECT_EQ(czechTextWidth("Zp\xD8t"), gfxTextWidth("Zpet"));
}

TEST(Buttons, HitRuleIncludesTheFrame)
{
    startHeadlessDesigner();
    const Button *plus = buttonNumber(0);
    struct Case {
        int x, y;
        bool hit;
    };
    // The + button covers x 525 to 553 and y 100 to 127, both ends included: its far corner (553,
    // 127) hits, one pixel further either way misses.
    const Case cases[] = {{525, 100, true}, {553, 127, true}, {554, 127, false}, {553, 128, false}, {524, 110, false}};
    for (const Case &c : cases) EXPECT_EQ(buttonHit(plus, c.x, c.y), c.hit) << c.x << "," << c.y;
}

//----------------------------------------------------------------------------------
// Pointer shapes
//----------------------------------------------------------------------------------
// The pictures of the two shapes: # black (AND 0, XOR 0), O white (0, 1), . unchanged (1, 0).
static const char *const arrowPicture[16] = {
    "##..............", "#O#.............", "#OO#............", "#OOO#...........",
    "#OOOO#..........", "#OOOOO#.........", "#OOOOOO#........", "#OOOOOOO#.......",
    "#OOOOOOOO#......", "#OOOOO####......", "#OO#OO#.........", "#O#.#OO#........",
    "##..#OO#........", ".....#OO#.......", ".....#OO#.......", "......###.......",
};
static const char *const crossPicture[16] = {
    "................", ".###........##..", ".#OO#......#OO#.", ".#OOO#....#OOO#.",
    ".#OOOO#..#OOO##.", "..#OOOO##OOO##..", "...#OOOOOOO##...", "....#OOOOO##....",
    ".....#OOOO#.....", "....#OOOOOO#....", "...#OOO##OOO#...", "..#OOO##.#OOO#..",
    ".#OOO##...#OOO#.", ".#OO##.....#OO#.", "..###.......###.", "................",
};

// Bit 15 of a mask row is the leftmost column. The pair AND 1, XOR 1 would invert the screen; it
// becomes '?', which neither picture contains, so it fails the test.
static void expectPicture(const PointerShape &shape, const char *const picture[16])
{
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            bool keep = (shape.screenMask[row] >> (15 - col)) & 1;
            bool flip = (shape.cursorMask[row] >> (15 - col)) & 1;
            char c = keep ? (flip ? '?' : '.') : (flip ? 'O' : '#');
            EXPECT_EQ(c, picture[row][col]) << "row " << row << " column " << col;
        }
}

TEST(Pointers, MasksDrawTheArrowAndTheXWithTheirHotSpots)
{
    expectPicture(arrowPointer, arrowPicture);
    expectPicture(crossPointer, crossPicture);
    EXPECT_EQ(arrowPointer.hotX, 0);
    EXPECT_EQ(arrowPointer.hotY, 0);
    EXPECT_EQ(crossPointer.hotX, 7);
    EXPECT_EQ(crossPointer.hotY, 0);
}

TEST(Pointers, TheShownPointerComposesOverTheScreenAtItsHotSpot)
{
    startHeadlessDesigner();
    // The pass lets the designer take in the move before the pointer is looked at.
    moveTo(200, 200);
    runPasses(1);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    EXPECT_EQ(hlPixelWithPointer(201, 201), 0xFFFFFFu);  // the arrow's first white pixel, right below the tip
    showCrossPointer();
    // With its hot spot at column 7 the X starts at x 193, so x 201 is its column 8; that pixel of
    // row 1 is unchanged in the picture, and the black screen shows through.
    EXPECT_EQ(hlPixelWithPointer(201, 201), 0x000000u);  // the X: black at (1, 1), the hot spot being (7, 0)
    EXPECT_EQ(hlPixelWithPointer(196, 202), 0xFFFFFFu);  // (3, 2) of the X is white: 200 - 7 + 3
}

TEST(Pointers, ShowingTheSameShapeTwiceSetsItOnce)
{
    startHeadlessDesigner();
    showCrossPointer();
    // Read after the first call, so the count does not depend on which shape was shown before; the
    // repeat must leave it alone, and a real change of shape must move it.
    uint32_t v = pfPointerVersion();
    showCrossPointer();
    EXPECT_EQ(pfPointerVersion(), v);
    showArrowPointer();
    EXPECT_NE(pfPointerVersion(), v);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
}
