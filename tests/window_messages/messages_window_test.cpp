// messages_window_test.cpp: the designer in a real window (run under tests/window/with_xvfb.sh)
// says in words, on the message line in the drawing area's top-left corner, what it said: the
// hint after the first corner (gone with the next corner), and a broken file's refusal, with
// the outline drawn before still on the screen and the title still naming it. The same steps
// run in the headless designer give the line's text and its pixels; the window's picture
// must show those pixels, yellow text and all.
//
// Index
//   - Helpers:  the real window, its picture as palette numbers, the message line's rows
//   - Tests
#include <gtest/gtest.h>

#include <signal.h>     // Required for: kill()
#include <stdlib.h>     // Required for: mkdtemp()
#include <sys/wait.h>   // Required for: waitpid()
#include <unistd.h>     // Required for: fork(), execv(), chdir()

#include <cstdlib>      // Required for: getenv()
#include <ctime>        // Required for: nanosleep()
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../window/x_session.h"
#include "display/message_line_view.h"
#include "display/view.h"
#include "document/message_line.h"
#include "document/outline_document.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "tests/support/designer_harness.h"

namespace {

//----------------------------------------------------------------------------------
// Helpers
//----------------------------------------------------------------------------------
void sleepMs(int ms)
{
    timespec t = {ms / 1000, long(ms % 1000) * 1000000};
    nanosleep(&t, nullptr);
}

uint8_t paletteOf(uint32_t rgb)                        // 255 for a colour not in the palette
{
    for (int c = 0; c < 16; ++c)
        if (egaPalette[c] == rgb) return static_cast<uint8_t>(c);
    return 255;
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message line's strip: three rows of text under the drawing area's top edge.
constexpr int stripRight = 519, stripBottom = 44;

struct MessagesWindow : ::testing::Test {
    pid_t pid = -1;
    std::string id;
    WindowBox geometry = {};
    int scale = 1;
    std::string dir, previous;                         // the case's own folder, where both read their slots

    void SetUp() override
    {
        char buf[4096];
        previous = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        std::string pattern = std::string(getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp") + "/kalvedo_msg.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name.data();
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (chdir(previous.c_str()) != 0) return;
        xRun("rm -rf '" + dir + "'");
    }

    // The real designer, its standard error into stderr.txt of the case's folder.
    void start()
    {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (freopen("stderr.txt", "w", stderr) == nullptr) _exit(126);
            char *argv[] = {const_cast<char *>(KALVEDO_BINARY), nullptr};
            execv(KALVEDO_BINARY, argv);
            _exit(127);
        }
        bool found = false;
        for (int i = 0; i < 500 && !found; ++i) {      // up to 10 s
            found = xFindWindow("KALVEDO", id) && xWindowGeometry(id, geometry) && geometry.width >= 640;
            if (!found) sleepMs(20);
        }
        ASSERT_TRUE(found) << "no window";
        scale = geometry.width / 640 < geometry.height / 480 ? geometry.width / 640 : geometry.height / 480;
        xRun("xdotool windowfocus --sync " + id);
        pointerAway();
        sleepMs(1000);
    }

    void rootOf(int x, int y, int &rx, int &ry) const
    {
        int offsetX = (geometry.width - 640 * scale) / 2, offsetY = (geometry.height - 480 * scale) / 2;
        rx = geometry.x + offsetX + x * scale + scale / 2;
        ry = geometry.y + offsetY + y * scale + scale / 2;
    }

    void windowMove(int x, int y) const
    {
        int rx = 0, ry = 0;
        rootOf(x, y, rx, ry);
        xRun("xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry));
        sleepMs(250);
    }

    void windowClick(int x, int y) const               // a left click there
    {
        windowMove(x, y);
        xRun("xdotool click 1");
        sleepMs(250);
    }

    void pointerAway() const { windowMove(639, 479); } // the screen's last pixel: in no picture checked

    std::string title() const { return xRun("xdotool getwindowname " + id); }

    // The window's picture as 640 x 480 palette numbers.
    bool screenshot(std::vector<uint8_t> &screen) const
    {
        XImageRgb shot;
        if (!xScreenshot(shot)) return false;
        screen.assign(size_t(screenWidth) * screenHeight, 255);
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                int rx = 0, ry = 0;
                rootOf(x, y, rx, ry);
                if (rx < 0 || ry < 0 || rx >= shot.width || ry >= shot.height) return false;
                screen[size_t(y) * screenWidth + x] = paletteOf(shot.at(rx, ry));
            }
        return true;
    }
};

// Pixels of the colour in the strip of the message line.
int stripCount(const std::vector<uint8_t> &screen, uint8_t colour)
{
    int n = 0;
    for (int y = 0; y <= stripBottom; ++y)
        for (int x = 0; x <= stripRight; ++x) n += screen[size_t(y) * screenWidth + x] == colour;
    return n;
}

// Where the window's strip differs from the headless designer's framebuffer: "" for nowhere.
std::string stripDiffers(const std::vector<uint8_t> &screen)
{
    const uint8_t *f = gfxFramebuffer();
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y <= stripBottom; ++y)
        for (int x = 0; x <= stripRight; ++x) {
            size_t i = size_t(y) * screenWidth + x;
            if (screen[i] == f[i]) continue;
            if (differing++ == 0) first << "(" << x << ", " << y << ") is " << int(screen[i]) << ", headless " << int(f[i]);
        }
    if (differing == 0) return "";
    std::ostringstream out;
    out << differing << " pixels differ, first " << first.str();
    return out.str();
}

bool whiteNear(const std::vector<uint8_t> &screen, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (screen[size_t(y + dy) * screenWidth + x + dx] == 15) return true;
    return false;
}

//----------------------------------------------------------------------------------
// Tests
//----------------------------------------------------------------------------------
// The first corner placed: the line says how corners are added and how the outline is closed,
// in Czech as the designer starts; the next corner is the next action, and the line goes.
TEST_F(MessagesWindow, FirstCornerHintShownAndGoneWithTheNextCorner)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh";
    startHeadlessDesigner(false);
    runPasses(1);
    start();

    clickAt(100, 100);                                 // the press takes the pointer where it is at the pass
    runPasses(1);
    moveTo(639, 479);                                  // a move is no action: the line stays
    runPasses(1);
    ASSERT_TRUE(messageShown());
    ASSERT_NE(std::string(messageText()).find("roh"), std::string::npos) << messageText(); // "První roh: ..."
    windowClick(100, 100);
    pointerAway();
    sleepMs(700);
    std::vector<uint8_t> screen;
    ASSERT_TRUE(screenshot(screen));
    EXPECT_GT(stripCount(screen, messageColour), 150) << "no yellow words on the message line";
    EXPECT_EQ(stripDiffers(screen), "");               // the very text the designer said, where it says it

    clickAt(300, 100);                                 // the next corner: the line goes
    runPasses(1);
    moveTo(639, 479);
    runPasses(1);
    ASSERT_FALSE(messageShown());
    windowClick(300, 100);
    pointerAway();
    sleepMs(700);
    ASSERT_TRUE(screenshot(screen));
    EXPECT_EQ(stripCount(screen, messageColour), 0) << "the hint stayed after the next corner";
    EXPECT_EQ(stripDiffers(screen), "");
    xRun("xdotool key Escape key Escape");             // unsaved: asked, then ended
}

// A slot file of free text is no outline: Load (asked first, as the drawing is unsaved) refuses
// it with the bell, "Jejda" and the file's name and line on the message line and on standard
// error; the rectangle drawn before stays on the screen with its roof, the title unchanged.
TEST_F(MessagesWindow, BrokenFileRefusedOnScreenWithTheOutlineKept)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh";
    {
        std::ofstream junk("save2.str", std::ios::binary);
        junk << "this is a letter, no outline\r\nsecond line\r\n";
    }
    startHeadlessDesigner(false);
    runPasses(1);
    start();

    const int corners[4][2] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    for (const auto &c : corners) {
        clickAt(c[0], c[1]);
        runPasses(1);
        windowClick(c[0], c[1]);
    }
    rightClickAt(110, 300);                            // closed beside the last corner, straight up to the first
    runPasses(4);
    windowMove(110, 300);
    xRun("xdotool click 3");
    sleepMs(1000);
    ASSERT_EQ(outline.count, 4);
    std::string titleBefore = title();
    ASSERT_NE(titleBefore.find("*"), std::string::npos) << titleBefore; // unsaved

    typeKeys("l");                                     // Load over unsaved changes: asked first
    runPasses(1);
    moveTo(639, 479);
    runPasses(1);
    typeKeys("l2");                                    // confirmed, slot 2
    runPasses(3);
    ASSERT_EQ(outline.count, 4);                       // the headless designer kept it too
    std::string said = messageText();
    ASSERT_NE(said.find("Jejda"), std::string::npos) << said;
    ASSERT_NE(said.find("save2.str"), std::string::npos) << said;

    pointerAway();
    xRun("xdotool key l");
    sleepMs(300);
    xRun("xdotool key l");
    sleepMs(300);
    xRun("xdotool key 2");
    sleepMs(1000);
    ASSERT_EQ(kill(pid, 0), 0) << "the designer ended on the broken file";
    std::vector<uint8_t> screen;
    ASSERT_TRUE(screenshot(screen));
    EXPECT_GT(stripCount(screen, messageColour), 150) << "no yellow words on the message line";
    EXPECT_EQ(stripDiffers(screen), "");               // the refusal, word for word
    for (int t = 120; t <= 280; t += 40) {             // the rectangle's four edges still there
        EXPECT_TRUE(whiteNear(screen, t, 100)) << "top edge at " << t;
        EXPECT_TRUE(whiteNear(screen, 300, t)) << "right edge at " << t;
        EXPECT_TRUE(whiteNear(screen, t, 300)) << "bottom edge at " << t;
        EXPECT_TRUE(whiteNear(screen, 100, t)) << "left edge at " << t;
    }
    EXPECT_EQ(title(), titleBefore);                   // still the unsaved drawing, not the slot's name
    std::string err = readAll("stderr.txt");
    EXPECT_NE(err.find("cannot load save2.str"), std::string::npos) << err;
    xRun("xdotool key Escape key Escape");
}

} // namespace
