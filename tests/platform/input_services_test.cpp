// input_services_test.cpp: mouse counts and positions, hide and show, the pointer masks,
// the key buffer and the headless key waits.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/input_services.h"
#include "platform/screen.h"

// Feeds made-up mouse and key events in through the hl and pfFeed calls and reads them back
// through the pf queries the program uses. Counts, pointer state, key buffer and the quit flag
// outlive a single test, so hlReset runs before each one. Most mouse tests then call pfMouseReset
// themselves, since it clears the press counts and hides the pointer.
struct Input : ::testing::Test {
    void SetUp() override { hlReset(); }
};

TEST_F(Input, PressesCountedSinceTheLastQueryWithTheLastPosition)
{
    ASSERT_TRUE(pfMouseReset());
    hlPress(0, 10, 20);
    hlPress(0, 30, 40);
    hlPress(1, 50, 60);
    int x, y;
    // Two presses came in, but only the last one's position is kept, so the query gives 30, 40 and
    // not 10, 20.
    EXPECT_EQ(pfMousePresses(0, x, y), 2);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(pfMousePresses(0, x, y), 0);             // the query reset the count
    EXPECT_EQ(x, 30);                                  // the last press is still where it was
    EXPECT_EQ(pfMousePresses(1, x, y), 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    // No release was fed by hand: hlPress is a full click, down and up. Releases have a count of
    // their own, which the press queries above left alone.
    EXPECT_EQ(pfMouseReleases(0, x, y), 2);
    EXPECT_EQ(pfMouseReleases(0, x, y), 0);
    EXPECT_EQ(pfMousePresses(2, x, y), 0);
    EXPECT_EQ(pfMousePresses(7, x, y), 0);             // no such button
    pfMousePosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}

TEST_F(Input, PositionsStayOnTheScreen)
{
    int x, y;
    // Each axis is clamped by itself: -5 becomes 0 and 900 becomes 479, the last row.
    hlMoveMouse(-5, 900);
    pfMousePosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 479);
    hlMoveMouse(700, -1);
    pfMousePosition(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
}

TEST_F(Input, HeldButtonCountsOnePress)
{
    pfMouseReset();
    hlMoveMouse(5, 5);
    // The button is fed directly because hlPress would let it go again at once.
    pfFeedMouseButton(0, true);
    pfFeedMouseButton(0, true);                        // a repeated down is no new press
    EXPECT_TRUE(pfMouseButtonDown(0));
    int x, y;
    EXPECT_EQ(pfMousePresses(0, x, y), 1);
    pfFeedMouseButton(0, false);
    EXPECT_FALSE(pfMouseButtonDown(0));
}

TEST_F(Input, WithoutAMouseNoPressIsReported)
{
    hlSetMousePresent(false);
    EXPECT_FALSE(pfMouseReset());
    hlPress(0, 10, 10);
    int x, y;
    EXPECT_EQ(pfMousePresses(0, x, y), 0);
    // Without a mouse even a show leaves the pointer hidden.
    pfMouseShow();
    EXPECT_FALSE(pfMouseVisible());
}

TEST_F(Input, ResetDiscardsCountsAndHidesThePointer)
{
    pfMouseReset();
    pfMouseShow();
    hlPress(0, 10, 10);
    pfMouseReset();
    EXPECT_FALSE(pfMouseVisible());
    int x, y;
    EXPECT_EQ(pfMousePresses(0, x, y), 0);
}

TEST_F(Input, HideAndShowNest)
{
    pfMouseReset();
    EXPECT_FALSE(pfMouseVisible());                    // hidden after the reset
    pfMouseShow();
    EXPECT_TRUE(pfMouseVisible());
    // Think of a count that is -1 after the reset and never rises above 0. Show gives 0, this
    // second show leaves it at 0, and one hide makes it -1 again. The three hides further down
    // take it from 0 to -3, so two shows reach only -1 and the third brings the pointer back.
    pfMouseShow();                                     // an extra show does not bank a hide
    pfMouseHide();
    EXPECT_FALSE(pfMouseVisible());
    pfMouseShow();
    EXPECT_TRUE(pfMouseVisible());
    pfMouseHide();
    pfMouseHide();
    pfMouseHide();
    pfMouseShow();
    pfMouseShow();
    EXPECT_FALSE(pfMouseVisible());                    // one hide still without its show
    pfMouseShow();
    EXPECT_TRUE(pfMouseVisible());
}

TEST_F(Input, PointerComposedFromTheFourMaskRules)
{
    ASSERT_EQ(gfxOpen(false), 0);
    pfMouseReset();
    // row 0: pixels 0-3 have screen 0/0, 0/1, 1/0, 1/1 (AND, XOR)
    uint16_t screenMask[16], cursorMask[16];
    // AND 1 with XOR 0 leaves the screen as it is, so the rows below the first stay invisible.
    for (int i = 0; i < 16; ++i) screenMask[i] = 0xFFFF, cursorMask[i] = 0;
    // The highest bit is the leftmost pixel. 0x3FFF clears the AND bit of pixels 0 and 1, and
    // 0x5000 sets the XOR bit of pixels 1 and 3, which gives all four pairs side by side.
    screenMask[0] = 0x3FFF;                            // 0011 1111 ...
    cursorMask[0] = 0x5000;                            // 0101 0000 ...
    pfMouseSetShape(screenMask, cursorMask, 2, 0);
    gfxSetFillSolid(4);                                // red under the pointer
    gfxBar(0, 0, 639, 479);
    hlMoveMouse(102, 50);                              // the shape's left column is x 100
    pfMouseShow();
    EXPECT_EQ(hlPixelWithPointer(100, 50), 0x000000u); // 0/0 black
    EXPECT_EQ(hlPixelWithPointer(101, 50), 0xFFFFFFu); // 0/1 white
    EXPECT_EQ(hlPixelWithPointer(102, 50), 0xAA0000u); // 1/0 unchanged
    // The inversion works on the shown RGB value: 0xFFFFFF less 0xAA0000 is 0x55FFFF.
    EXPECT_EQ(hlPixelWithPointer(103, 50), 0x55FFFFu); // 1/1 inverted
    EXPECT_EQ(hlPixelWithPointer(99, 50), 0xAA0000u);  // outside the shape
    EXPECT_EQ(gfxGetPixel(100, 50), 4);                // never written into the framebuffer
    pfMouseHide();
    EXPECT_EQ(hlPixelWithPointer(100, 50), 0xAA0000u); // hidden: the picture alone
    gfxClose();
}

TEST_F(Input, PointerVersionFollowsVisibleChanges)
{
    pfMouseReset();
    uint32_t v = pfPointerVersion();
    pfMouseShow();
    EXPECT_NE(pfPointerVersion(), v);
    v = pfPointerVersion();
    hlMoveMouse(10, 10);
    EXPECT_NE(pfPointerVersion(), v);
    v = pfPointerVersion();
    // Moving to the place where the pointer already is changes nothing visible, so the version
    // must stay.
    hlMoveMouse(10, 10);
    EXPECT_EQ(pfPointerVersion(), v);
}

TEST_F(Input, KeysComeOutInOrderAndFlushEmptiesTheBuffer)
{
    EXPECT_FALSE(pfKeyWaiting());
    hlType("a+");
    // A function key has no character: it reads as 0 and only the scan code tells which key it
    // was.
    hlKey(0, 0x3C);                                    // F2
    ASSERT_TRUE(pfKeyWaiting());
    uint8_t ch, scan;
    pfKeyRead(ch, scan);
    EXPECT_EQ(ch, 'a');
    EXPECT_EQ(scan, 0x1E);
    pfKeyRead(ch, scan);
    EXPECT_EQ(ch, '+');
    EXPECT_EQ(scan, 0x0D);
    pfKeyRead(ch, scan);
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(scan, 0x3C);
    EXPECT_FALSE(pfKeyWaiting());
    hlType("xyz");
    pfKeyFlush();
    EXPECT_FALSE(pfKeyWaiting());
}

TEST_F(Input, TypedCharactersGetTheirScanCodes)
{
    // Scan codes name the key and not the character, so 'L' and 'l' share 0x26.
    struct Case { char c; uint8_t scan; } cases[] = {
        {'-', 0x0C}, {'?', 0x35}, {'L', 0x26}, {'l', 0x26}, {'0', 0x0B}, {'9', 0x0A}, {'\b', 0x0E},
        {'\n', 0x1C}, {'\x1b', 0x01}, {' ', 0x39}, {'S', 0x1F}, {'E', 0x12},
    };
    for (const Case &c : cases) {
        char text[2] = {c.c, 0};
        hlType(text);
        uint8_t ch, scan;
        pfKeyRead(ch, scan);
        // A typed newline arrives as carriage return, 13, which is what the Enter key gives.
        EXPECT_EQ(ch, c.c == '\n' ? 13 : uint8_t(c.c)) << c.c;
        EXPECT_EQ(scan, c.scan) << c.c;
    }
}

TEST_F(Input, DryHeadlessKeyboardAnswersEscAndNeverHangs)
{
    uint8_t ch, scan;
    // Nothing was typed. A read that waited for a key would hang the test run, so the empty buffer
    // answers Esc.
    pfKeyRead(ch, scan);
    EXPECT_EQ(ch, 27);
    EXPECT_EQ(scan, 1);
    pfWaitForKeyPress();                               // ends at once, leaving an Esc to read
    ASSERT_TRUE(pfKeyWaiting());
    pfKeyRead(ch, scan);
    EXPECT_EQ(ch, 27);
    hlType("q");                                       // later keys still come through
    pfKeyRead(ch, scan);
    EXPECT_EQ(ch, 'q');
    pfIdleWait(1000);                                  // the headless idle sleep returns at once
}

TEST_F(Input, ClosedWindowMakesEveryKeyReadEsc)
{
    // These two keys are still in the buffer when the window closes, yet they never come out: from
    // then on each read gives Esc.
    hlType("ab");
    pfFeedQuit();
    EXPECT_TRUE(pfQuitRequested());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pfKeyWaiting());
        uint8_t ch, scan;
        pfKeyRead(ch, scan);
        EXPECT_EQ(ch, 27);
        EXPECT_EQ(scan, 1);
    }
    pfKeyFlush();
    EXPECT_TRUE(pfKeyWaiting());                       // a flush does not reopen the window
    // Nothing is checked after this call. The test passes by returning from it.
    pfWaitForKeyPress();
}

TEST_F(Input, ShiftAndLockStatesAsFed)
{
    ShiftState s = pfShiftState();
    EXPECT_FALSE(s.leftShift || s.rightShift || s.alt || s.scrollLock || s.capsLock || s.scrollLockKey);
    ShiftState in = {};
    in.leftShift = true;
    // The lock's state and its key are separate fields. Both are set here, while capsLock and
    // rightShift stay false to show that nothing spills over.
    in.scrollLock = true;
    in.scrollLockKey = true;
    hlSetShift(in);
    s = pfShiftState();
    EXPECT_TRUE(s.leftShift);
    EXPECT_FALSE(s.rightShift);
    EXPECT_TRUE(s.scrollLock);
    EXPECT_TRUE(s.scrollLockKey);
    EXPECT_FALSE(s.capsLock);
}

TEST_F(Input, FullBufferDropsFurtherKeys)
{
    // 40 keys go into a buffer that holds 32. The letters start again at 'a' with the 27th key,
    // hence the % 26 on both sides.
    for (int i = 0; i < 40; ++i) hlKey('a' + i % 26, 0);
    int n = 0;
    while (pfKeyWaiting()) {
        uint8_t ch, scan;
        pfKeyRead(ch, scan);
        // The order shows which keys were lost: the first 32 come out unbroken, so the last 8 were
        // dropped and no older key was overwritten.
        EXPECT_EQ(ch, 'a' + n % 26);
        ++n;
    }
    EXPECT_EQ(n, 32);
}
