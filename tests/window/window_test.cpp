// window_test.cpp: the window backend on a real X server (run under with_xvfb.sh), driven
// with xdotool: the picture through the scaling, presses at framebuffer positions, the key
// codes, the lock and shift states, closing; and no graphics without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "app/graphics_start.h"
#include "app/shell.h"
#include "display/czech_text.h"
#include "foundation/fp_env.h"
#include "platform/backend.h"
#include "platform/input_services.h"
#include "platform/screen.h"
#include "x_session.h"

//----------------------------------------------------------------------------------
// Helpers
//----------------------------------------------------------------------------------
static int64_t msNow()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Pump the window (sleeping between events) until the condition holds or 5 s have passed.
static bool pumpUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    int64_t end = msNow() + timeoutMs;
    while (msNow() < end) {
        if (condition()) return true;
        pfIdleWait(10);
    }
    return condition();
}

static void pumpFor(int ms)
{
    int64_t end = msNow() + ms;
    while (msNow() < end) pfIdleWait(5);
}

static int keyCode(uint8_t ch, uint8_t scan)           // readKey's rule
{
    if (ch >= 1 && ch <= 127) return ch;
    if (ch == 0 && scan <= 127) return scan + 128;
    return 0;
}

struct Window : ::testing::Test {
    std::string id;                                    // xdotool's window id
    WindowBox geometry = {};

    void SetUp() override
    {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh";
        pfResetInput();
        ASSERT_EQ(gfxOpen(false), 0);
        ASSERT_TRUE(xFindWindow("KALVEDO", id));
        ASSERT_TRUE(pumpUntil([&] { return xWindowGeometry(id, geometry) && geometry.width >= 640; }));
        xRun("xdotool windowfocus --sync " + id);
        pumpFor(100);
    }
    void TearDown() override { gfxClose(); }

    // Root-window position of the centre of framebuffer pixel (x, y) at the current scale.
    void rootOf(int x, int y, int &rx, int &ry)
    {
        int scale = backendScale();
        int offsetX = (geometry.width - 640 * scale) / 2, offsetY = (geometry.height - 480 * scale) / 2;
        rx = geometry.x + offsetX + x * scale + scale / 2;
        ry = geometry.y + offsetY + y * scale + scale / 2;
    }
    void moveTo(int x, int y)
    {
        int rx, ry;
        rootOf(x, y, rx, ry);
        xRun("xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry));
    }
    // A click of X button xButton at framebuffer (x, y); true when `button` counted one press there.
    void clickAt(int x, int y, int xButton, int button)
    {
        moveTo(x, y);
        xRun("xdotool click " + std::to_string(xButton));
        int px = -1, py = -1, presses = 0;
        EXPECT_TRUE(pumpUntil([&] { presses += pfMousePresses(button, px, py); return presses > 0; }))
            << "no press of button " << button << " at " << x << "," << y;
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
    }
};

static void drawKnownPicture()
{
    for (int c = 0; c < 16; ++c) {                     // sixteen colour stripes down the left
        gfxSetFillSolid(c);
        gfxBar(0, c * 30, 99, c * 30 + 29);
    }
    gfxSetColor(15);
    gfxRectangle(120, 10, 400, 200);
    gfxSetColor(12);
    gfxSetLineThickness(3);
    gfxLine(120, 300, 500, 450);
    gfxSetLineThickness(1);
    gfxSetColor(2);
    gfxSetFillSolid(10);
    gfxFullPie(560, 60, 30);
    registerTextFont();
    gfxSetTextStyle(textFont, 0, 1);
    gfxSetColor(14);
    drawCzechText(130, 220, "KALVEDO Hran Hřebenů");
    gfxSetColor(15);
    gfxLine(639, 0, 639, 479);                         // the last column and row
    gfxLine(0, 479, 639, 479);
}

//----------------------------------------------------------------------------------
// The picture
//----------------------------------------------------------------------------------
TEST_F(Window, OpensTwiceTheSizeTitledKalvedo)
{
    EXPECT_EQ(backendScale(), 2);
    EXPECT_EQ(geometry.width, 1280);
    EXPECT_EQ(geometry.height, 960);
}

// The title is UTF-8 and reaches the window system as such, also after the window is open.
TEST_F(Window, TitleChangesReachTheWindow)
{
    const std::string title = "KALVEDO \xE2\x80\x93 (nov\xC3\xBD)*";
    gfxSetWindowTitle(title.c_str());
    std::string name;
    ASSERT_TRUE(pumpUntil([&] {
        name = xRun("xdotool getwindowname " + id);
        while (!name.empty() && name.back() == '\n') name.pop_back();
        return name == title;
    })) << name;
}

TEST_F(Window, ScreenshotShowsTheFramebufferWithThePointerComposed)
{
    drawKnownPicture();
    pfMouseReset();
    moveTo(300, 150);
    ASSERT_TRUE(pumpUntil([] { int x, y; pfMousePosition(x, y); return x == 300 && y == 150; }));
    pfMouseShow();
    pumpFor(100);
    XImageRgb shot;
    ASSERT_TRUE(xScreenshot(shot));
    const uint8_t *frame = gfxFramebuffer();
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint32_t expected = pfComposePointer(x, y, egaPalette[frame[y * 640 + x]]);
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx)
                    if (shot.at(geometry.x + 2 * x + sx, geometry.y + 2 * y + sy) != expected && wrong++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
        }
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << firstX << "," << firstY;
    EXPECT_EQ(gfxGetPixel(300, 150), 0);               // the pointer never enters the framebuffer
    EXPECT_EQ(shot.at(geometry.x + 600, geometry.y + 300), 0x000000u); // the arrow's black tip
}

TEST_F(Window, PollingAloneKeepsPresentingDuringAComputation)
{
    pumpFor(50);
    gfxSetFillSolid(13);
    gfxBar(200, 200, 300, 300);
    int64_t end = msNow() + 200;                       // a busy computation that polls for keys
    while (msNow() < end) pfKeyWaiting();
    XImageRgb shot;
    ASSERT_TRUE(xScreenshot(shot));
    EXPECT_EQ(shot.at(geometry.x + 500, geometry.y + 500), egaPalette[13]);
}

TEST_F(Window, SdlCallsRunWithTheTrapsMasked)
{
    fpTrapsArm();                                      // as the designer computes
    gfxClose();
    ASSERT_EQ(gfxOpen(false), 0);                      // the renderer's own faults must not trap
    drawKnownPicture();
    moveTo(50, 50);
    xRun("xdotool click 1");
    pumpFor(100);
    EXPECT_TRUE(fpTrapsArmed());                       // and the traps are on again afterwards
    gfxClose();
    EXPECT_TRUE(fpTrapsArmed());
    fpTrapsDisarm();
}

//----------------------------------------------------------------------------------
// The mouse
//----------------------------------------------------------------------------------
TEST_F(Window, PressesArriveAtFramebufferPositions)
{
    pfMouseReset();
    const int points[][2] = {{0, 0}, {100, 50}, {639, 479}, {519, 479}, {520, 100}, {525, 100}, {333, 222}};
    for (const auto &p : points) clickAt(p[0], p[1], 1, 0);
    clickAt(600, 400, 3, 1);                           // the right button
    clickAt(10, 20, 2, 2);                             // the middle one
    int x, y;
    EXPECT_EQ(pfMousePresses(0, x, y), 0);
}

TEST_F(Window, LetterboxedAfterAResize)
{
    pfMouseReset();
    xRun("xdotool windowsize " + id + " 700 520");
    ASSERT_TRUE(pumpUntil([&] { return xWindowGeometry(id, geometry) && geometry.width == 700 && backendScale() == 1; }));
    clickAt(200, 100, 1, 0);                           // offset by the letterbox (30, 20)
    clickAt(639, 479, 1, 0);
    xRun("xdotool mousemove " + std::to_string(geometry.x + 3) + " " + std::to_string(geometry.y + 3) + " click 1");
    int x = -1, y = -1, presses = 0;
    ASSERT_TRUE(pumpUntil([&] { presses += pfMousePresses(0, x, y); return presses > 0; }));
    EXPECT_EQ(x, 0);                                   // a press on the border is at the frame's edge
    EXPECT_EQ(y, 0);
    pfMouseShow();
    drawKnownPicture();
    pumpFor(100);
    XImageRgb shot;
    ASSERT_TRUE(xScreenshot(shot));
    EXPECT_EQ(shot.at(geometry.x + 5, geometry.y + 5), 0x000000u);             // the border is black
    EXPECT_EQ(shot.at(geometry.x + 30 + 50, geometry.y + 20 + 30 * 9 + 5), egaPalette[9]); // stripe 9
}

// A window made smaller than the frame (no window manager keeps the minimum here) shows the
// whole frame shrunk to fit, its last column and the panel side included, and a press maps
// back onto the frame.
TEST_F(Window, ShrunkBelowTheFrameItShowsTheWholeFrame)
{
    pfMouseReset();
    pfMouseShow();
    drawKnownPicture();
    xRun("xdotool windowsize " + id + " 320 240");
    ASSERT_TRUE(pumpUntil([&] { return xWindowGeometry(id, geometry) && geometry.width == 320 && geometry.height == 240; }));
    pumpFor(200);
    XImageRgb shot;
    ASSERT_TRUE(xScreenshot(shot));
    EXPECT_EQ(shot.at(geometry.x + 25, geometry.y + 9 * 15 + 7), egaPalette[9]);  // stripe 9 at half the size
    EXPECT_EQ(shot.at(geometry.x + 280, geometry.y + 30), egaPalette[10]);        // the disc at (560, 60)
    EXPECT_EQ(shot.at(geometry.x + 319, geometry.y + 120), egaPalette[15]);       // the last column, not cut off
    xRun("xdotool mousemove " + std::to_string(geometry.x + 300) + " " + std::to_string(geometry.y + 200) + " click 1");
    int x = -1, y = -1, presses = 0;
    ASSERT_TRUE(pumpUntil([&] { presses += pfMousePresses(0, x, y); return presses > 0; }));
    EXPECT_EQ(x, 600);                                 // the panel's side, in reach
    EXPECT_EQ(y, 400);
}

// The wheel's notches (X buttons 4 and 5) arrive as steps at the pointer's place.
TEST_F(Window, WheelStepsArriveAtThePointer)
{
    pfMouseReset();
    moveTo(123, 77);
    xRun("xdotool click 4 click 4 click 5 click 4");
    int steps = 0, x = -1, y = -1, got = 0;
    ASSERT_TRUE(pumpUntil([&] { steps += pfMouseWheel(x, y); return ++got > 20 && steps == 2; }));
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 77);
    xRun("xdotool click 2");                           // the middle button is button 2 of ours
    int px = -1, py = -1, presses = 0;
    ASSERT_TRUE(pumpUntil([&] { presses += pfMousePresses(2, px, py); return presses > 0; }));
    EXPECT_EQ(px, 123);
}

//----------------------------------------------------------------------------------
// The keyboard
//----------------------------------------------------------------------------------
TEST_F(Window, KeysGiveTheirCodes)
{
    pfKeyFlush();
    xRun("xdotool type --delay 30 'a+-?Z9'");
    xRun("xdotool key --delay 30 BackSpace Return Escape ctrl+h ctrl+bracketleft F2 F3 F5 Up Left Right Down alt+l "
         "shift+Tab KP_Enter");
    const int expected[] = {'a', '+', '-', '?', 'Z', '9', 8, 13, 27, 8, 27, 188, 189, 191, 200, 203, 205, 208, 166,
                            143, 13};
    const int count = int(sizeof expected / sizeof expected[0]);
    std::vector<int> got;
    pumpUntil([&] {
        while (pfKeyWaiting() && int(got.size()) < count + 5) {
            uint8_t ch, scan;
            pfKeyRead(ch, scan);
            got.push_back(keyCode(ch, scan));
        }
        return int(got.size()) >= count;
    });
    pumpFor(200);                                      // nothing more may come (no "l" after Alt+L)
    while (pfKeyWaiting()) {
        uint8_t ch, scan;
        pfKeyRead(ch, scan);
        got.push_back(keyCode(ch, scan));
    }
    EXPECT_EQ(got, std::vector<int>(expected, expected + count));
}

TEST_F(Window, ReadKeySleepsUntilTheKeyComes)
{
    pfKeyFlush();
    pid_t typist = fork();
    if (typist == 0) {
        usleep(300000);
        execlp("xdotool", "xdotool", "key", "x", static_cast<char *>(nullptr));
        _exit(1);
    }
    uint8_t ch = 0, scan = 0;
    pfKeyRead(ch, scan);                               // sleeps in the window's event wait
    waitpid(typist, nullptr, 0);
    EXPECT_EQ(ch, 'x');
    EXPECT_EQ(scan, 0x2D);
}

TEST_F(Window, F12StandsInForScrollLock)
{
    pfKeyFlush();
    bool before = pfShiftState().scrollLock;
    xRun("xdotool key F12");
    ASSERT_TRUE(pumpUntil([&] { return pfShiftState().scrollLock != before; }));
    EXPECT_FALSE(pfKeyWaiting());                      // F12 reaches the program as no key
    xRun("xdotool keydown F12");
    ASSERT_TRUE(pumpUntil([] { return pfShiftState().scrollLockKey; }));
    EXPECT_EQ(pfShiftState().scrollLock, before);      // toggled back by the second press
    xRun("xdotool keyup F12");
    ASSERT_TRUE(pumpUntil([] { return !pfShiftState().scrollLockKey; }));
    xRun("xdotool key Scroll_Lock");
    ASSERT_TRUE(pumpUntil([&] { return pfShiftState().scrollLock != before; }));
    xRun("xdotool key Scroll_Lock");
    ASSERT_TRUE(pumpUntil([&] { return pfShiftState().scrollLock == before; }));
    EXPECT_FALSE(pfKeyWaiting());
}

TEST_F(Window, ShiftAltAndCapsLockStates)
{
    struct Case { const char *key; bool ShiftState::*flag; } held[] = {
        {"Shift_L", &ShiftState::leftShift}, {"Shift_R", &ShiftState::rightShift}, {"Alt_L", &ShiftState::alt},
    };
    for (const Case &c : held) {
        xRun(std::string("xdotool keydown ") + c.key);
        EXPECT_TRUE(pumpUntil([&] { return pfShiftState().*c.flag; })) << c.key;
        xRun(std::string("xdotool keyup ") + c.key);
        EXPECT_TRUE(pumpUntil([&] { return !(pfShiftState().*c.flag); })) << c.key;
    }
    bool caps = pfShiftState().capsLock;
    xRun("xdotool key Caps_Lock");
    EXPECT_TRUE(pumpUntil([&] { return pfShiftState().capsLock != caps; }));
    xRun("xdotool key Caps_Lock");
    EXPECT_TRUE(pumpUntil([&] { return pfShiftState().capsLock == caps; }));
    pfKeyFlush();
}

//----------------------------------------------------------------------------------
// Closing
//----------------------------------------------------------------------------------
TEST_F(Window, ClosingTheWindowMakesEveryKeyReadEsc)
{
    ASSERT_TRUE(xRequestClose(id));
    ASSERT_TRUE(pumpUntil([] { return pfQuitRequested(); }));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pfKeyWaiting());
        uint8_t ch, scan;
        pfKeyRead(ch, scan);
        EXPECT_EQ(ch, 27);
        EXPECT_EQ(scan, 1);
    }
    pfWaitForKeyPress();                               // ends at once
}

//----------------------------------------------------------------------------------
// No graphics
//----------------------------------------------------------------------------------
TEST(NoGraphics, OffscreenAndDummyDriversCountAsNoDisplay)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh";
    for (const char *driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        EXPECT_NE(gfxOpen(false), 0) << driver;
        EXPECT_NE(gfxOpen(true), 0) << driver;
        EXPECT_FALSE(gfxIsOpen());
    }
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(gfxOpen(false), 0);                      // and the real one opens afterwards
    gfxClose();
}

TEST(NoGraphics, SoftwareFallbackOpens)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh";
    EXPECT_EQ(gfxOpen(true), 0);
    gfxClose();
}

TEST(NoGraphics, WithoutADisplayStartGraphicsPrintsTheMessageAndEnds8AtOnce)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_NE(gfxOpen(false), 0);
    EXPECT_NE(gfxOpen(true), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        char name[] = "kalvedo";
        char *argv[] = {name, nullptr};
        kalvedoMain(1, argv);                          // stdin may be a terminal here: it must not wait for it
        _exit(99);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 8);
    EXPECT_EQ(text, "Vase graficka karta neni kompatibilni\n"
                    "  s vestavenymi ovladaci.\n"
                    "Pokud mate svuj soubor egavga.bgi ,\n"
                    "  zkopirujte ho do aktualniho adresare.\n");
}
