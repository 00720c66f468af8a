// input_sampling_test.cpp: the per-pass sample (area crossings, grid snap, the Shift inversion
// of Orto, the Caps + Scroll Lock click, one key per sample) and the utility routines.
#include <gtest/gtest.h>

#include <cmath>

#include "display/buttons.h"
#include "display/grid_dots.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "platform/headless.h"
#include "tests/support/designer_harness.h"

// Each case starts a fresh headless designer, scripts the pointer, buttons, locks or keys, calls
// sampleInput once per simulated pass, and then reads the globals that the sample left behind.
// Several of those globals carry over from one sample to the next, so the order of the calls is
// part of what is tested: a flag may have to drop on the second sample, or a value survive it. The
// cases at the end call the key and utility functions directly.
TEST(InputSampling, DrawingAreaEndsAtColumn519AndRow479)
{
    startHeadlessDesigner();
    struct Case {
        int x, y;
        bool outside;
    };
    const Case cases[] = {{519, 479, false}, {520, 100, true}, {0, 0, false}, {300, 479, false}};
    for (const Case &c : cases) {
        // Cleared before each sample, so the true at column 520 can only come from that sample.
        pointerOutsideView = false;
        moveTo(c.x, c.y);
        sampleInput();
        EXPECT_EQ(pointerOutsideView, c.outside) << c.x << "," << c.y;
    }
}

TEST(InputSampling, LeavingTheAreaIsAnEventOfOnePassAndBringsTheArrow)
{
    startHeadlessDesigner();
    moveTo(300, 300);
    // This sample records the pointer as inside; without it the next one would have no known side
    // to cross from. The cross is then shown so that the arrow can only come from the crossing.
    sampleInput();
    showCrossPointer();
    moveTo(600, 300);
    sampleInput();
    EXPECT_TRUE(pointerLeftView);
    EXPECT_FALSE(pointerEnteredView);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    // The pointer has not moved since, so a second sample must drop the event although the pointer
    // is still outside.
    sampleInput();
    EXPECT_FALSE(pointerLeftView);
    EXPECT_FALSE(pointerEnteredView);
    moveTo(100, 300);
    sampleInput();
    EXPECT_TRUE(pointerEnteredView);
    sampleInput();
    EXPECT_FALSE(pointerEnteredView);
}

TEST(InputSampling, APointerThatStartsOverThePanelLeavesInTheFirstPass)
{
    startHeadlessDesigner();
    // No sample has run inside the area yet, so this passes only if the start state counts as
    // inside.
    moveTo(600, 50);
    sampleInput();
    EXPECT_TRUE(pointerLeftView);
}

TEST(InputSampling, StepModeSnapsTheWorldPointToTheGrid)
{
    struct Case {
        double world, snapped;
    };
    // Halves go away from zero on both sides: 30 / 20 = 1.5 gives 2 steps, 40, and -30 gives -40,
    // while 29.99 / 20 = 1.4995 gives 1 step, 20.
    const Case cases[] = {{29.99, 20}, {30, 40}, {-30, -40}, {-29.99, -20}, {10, 20}, {-10, -20}, {0, 0}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(roundToStep(c.world, 20.0), c.snapped) << c.world;

    startHeadlessDesigner();
    stepMode = true;
    view = {0.01, 0.0, 1.0};                           // world x = 35 - 0.01 at pixel 35; a 10 m grid at this zoom
    ASSERT_DOUBLE_EQ(gridStep(), 10.0);
    // World x is 34.99, or 3.499 steps, which snaps to 30; snapping pixel 35 itself, 3.5 steps,
    // would give 40. World y is 56, or 5.6 steps, which gives 60.
    moveTo(35, 56);
    sampleInput();
    EXPECT_NEAR(pointerWorld.x, 34.99, 1e-9);
    EXPECT_DOUBLE_EQ(pointerSnapped.x, 30.0);          // the world point snaps, not the pixel
    EXPECT_DOUBLE_EQ(pointerSnapped.y, 60.0);
    stepMode = false;
    sampleInput();
    EXPECT_DOUBLE_EQ(pointerSnapped.x, pointerWorld.x);
}

TEST(InputSampling, RoundToStepStaysTheNearestMultipleBeyond32Bits)
{
    // The quotient no longer fits a 32-bit integer, so rounding through one would fail here.
    // Adding 9 makes it 2^32 + 0.45, which falls back to 2^32; adding 10 makes it 2^32 + 0.5,
    // which goes up one step.
    const double big = 4294967296.0 * 20.0;            // quotient 2^32
    EXPECT_DOUBLE_EQ(roundToStep(big + 9.0, 20.0), big);
    EXPECT_DOUBLE_EQ(roundToStep(big + 10.0, 20.0), big + 20.0); // the half goes away from zero
    EXPECT_DOUBLE_EQ(roundToStep(-big - 10.0, 20.0), -big - 20.0);
    EXPECT_DOUBLE_EQ(roundToStep(1e300, 20.0), 1e300);
    EXPECT_DOUBLE_EQ(roundToStep(2.5, 5.0), 5.0);
}

TEST(InputSampling, ShiftInvertsOrtoWhileHeld)
{
    startHeadlessDesigner();
    struct Case {
        bool ortho, shift, free;
    };
    // The direction is free exactly when both flags agree: Shift frees it with Orto on and binds
    // it with Orto off.
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, false}};
    for (const Case &c : cases) {
        orthoMode = c.ortho;
        setLocks(false, false, c.shift);
        sampleInput();
        EXPECT_EQ(freeDirection, c.free) << c.ortho << c.shift;
    }
}

TEST(InputSampling, CapsLockWithTheScrollLockKeyHeldClicksAtThePointerEveryPass)
{
    startHeadlessDesigner();
    moveTo(123, 45);
    // The second argument is Caps Lock, the third Shift and the fourth the Scroll Lock key being
    // held. No button is pressed in this case, so the presses below come from the locks alone.
    setLocks(false, true, false, true);
    for (int i = 0; i < 3; ++i) {
        sampleInput();
        EXPECT_TRUE(buttonPressed);
        EXPECT_TRUE(leftPressed);
        EXPECT_EQ(leftPressX, 123);
        EXPECT_EQ(leftPressY, 45);
    }
    setLocks(false, false, false, true);               // Caps Lock off: the held key does nothing here
    sampleInput();
    EXPECT_FALSE(buttonPressed);
}

TEST(InputSampling, APressIsSeenByOneSampleAndOnlyTheLeftPositionIsKept)
{
    startHeadlessDesigner();
    clickAt(100, 200);
    clickAt(110, 210);                                 // two presses between samples count as one
    sampleInput();
    EXPECT_TRUE(buttonPressed);
    EXPECT_TRUE(leftPressed);
    EXPECT_FALSE(rightPressed);
    EXPECT_EQ(leftPressX, 110);
    EXPECT_EQ(leftPressY, 210);
    sampleInput();
    EXPECT_FALSE(buttonPressed);
    EXPECT_EQ(leftPressX, 110);                        // kept until the next press
    rightClickAt(300, 300);
    // A press of the right button alone overwrites the kept left position, so leftPressX and
    // leftPressY mean a left click only while leftPressed is set.
    sampleInput();
    EXPECT_TRUE(rightPressed);
    EXPECT_FALSE(leftPressed);
    EXPECT_EQ(leftPressX, 0);                          // only the right button: (0, 0)
    EXPECT_EQ(leftPressY, 0);
}

TEST(InputSampling, WithoutAMouseNoPressIsReported)
{
    startHeadlessDesigner();
    hlSetMousePresent(false);
    mouseReset();
    EXPECT_FALSE(mousePresent);
    clickAt(100, 100);
    sampleInput();
    EXPECT_FALSE(buttonPressed);
    EXPECT_EQ(pointerX, 100);                          // the position is read all the same
}

TEST(InputSampling, OneKeyPerSampleAndNoKeyLeavesTheCodeAlone)
{
    startHeadlessDesigner();
    typeKeys("ab");
    sampleInput();
    EXPECT_TRUE(keyAvailable);
    EXPECT_EQ(commandKey, 'a');
    sampleInput();
    EXPECT_EQ(commandKey, 'b');
    // The queue is empty now. commandKey still holds the old 'b', so a reader must check
    // keyAvailable first or it would act on the same key twice.
    sampleInput();
    EXPECT_FALSE(keyAvailable);
    EXPECT_EQ(commandKey, 'b');
}

TEST(InputKeys, ReadKeyCodes)
{
    startHeadlessDesigner();
    struct Case {
        uint8_t ch, scan, code;
    };
    // A character up to 127 is its own code. With character 0 the code is the scan code plus 128,
    // so scan 60 gives 188. Characters from 0xA0 give 0, and so does scan 0x80, whose sum of 256
    // does not fit a byte.
    const Case cases[] = {
        {'a', 30, 'a'}, {8, 35, 8},   {27, 26, 27}, {0, 60, 188}, {0, 61, 189}, {0, 63, 191},
        {0, 72, 200},   {0, 75, 203}, {0, 77, 205}, {0, 80, 208}, {0, 38, 166}, {0xA0, 0, 0},
        {0xE7, 31, 0},  {0, 0x80, 0}, {127, 14, 127},
    };
    // All keys are queued before the first is read, so the second loop also checks that they come
    // back in order and that a key with code 0 uses up just its own place.
    for (const Case &c : cases) pressKey(c.ch, c.scan);
    for (const Case &c : cases) EXPECT_EQ(readKey(), c.code) << int(c.ch) << "/" << int(c.scan);
}

TEST(InputKeys, WaitForKeyDiscardsTheKeyThatEndsItAndAnyBefore)
{
    startHeadlessDesigner();
    typeKeys("xy");
    waitForKey();                                      // the headless keyboard, run dry, answers at once
    EXPECT_FALSE(keyWaiting());
}

TEST(InputKeys, LockAndShiftQueriesFollowThePlatform)
{
    startHeadlessDesigner();
    // Starts with every field false, so only the three set below may answer true. The lit Scroll
    // Lock and its key being held down are separate states.
    ShiftState s = {};
    s.rightShift = true;
    s.alt = true;
    s.scrollLock = true;
    hlSetShift(s);
    EXPECT_TRUE(rightShiftDown());
    EXPECT_FALSE(leftShiftDown());
    EXPECT_TRUE(altDown());
    EXPECT_TRUE(scrollLockOn());
    EXPECT_FALSE(capsLockOn());
    EXPECT_FALSE(scrollLockKeyDown());
}

TEST(InputUtilities, IntToTextPadsButNeverCuts)
{
    struct Case {
        int32_t v;
        int w;
        const char *text;
    };
    // The width is a minimum that counts the sign: -5 in width 4 gets two spaces, and 1000 in
    // width 3 stays whole. The smallest int32_t is written as a subtraction because 2147483648
    // does not fit an int.
    const Case cases[] = {{0, 3, "  0"}, {1000, 3, "1000"}, {-5, 4, "  -5"}, {42, 0, "42"}, {-2147483647 - 1, 5, "-2147483648"}};
    for (const Case &c : cases) EXPECT_EQ(intToText(c.v, c.w), c.text);
}

TEST(InputUtilities, PointInRectIncludesItsBounds)
{
    // The arguments are the point, then the left, top, right and bottom bounds, with all four
    // bounds inside.
    EXPECT_TRUE(pointInRect(0, 0, 0, 0, 519, 479));
    EXPECT_TRUE(pointInRect(519, 479, 0, 0, 519, 479));
    EXPECT_FALSE(pointInRect(520, 479, 0, 0, 519, 479));
    EXPECT_FALSE(pointInRect(-1, 0, 0, 0, 519, 479));
}

TEST(InputUtilities, UpperAsciiTouchesOnlyAToZ)
{
    EXPECT_EQ(upperAscii("-english"), "-ENGLISH");
    // The byte 0xD8 lies outside ASCII and must pass unchanged. The brace '{' comes right after
    // 'z' in ASCII, so a range one too wide would show here.
    EXPECT_EQ(upperAscii("Zp\xD8t {a}"), "ZP\xD8T {A}");
    EXPECT_EQ(upperAscii(""), "");
}
