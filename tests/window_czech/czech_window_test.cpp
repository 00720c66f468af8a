// czech_window_test.cpp: the designer in a real window (run under tests/window/with_xvfb.sh)
// shows each page of the F1 key table in Czech; on the screenshot every accented text of the
// page, of the panel and of the buttons has each accent over its letter (accentFaults). Where
// the texts stand and in which colour comes from the headless designer driven the same way.
#include <gtest/gtest.h>

#include <signal.h>     // Required for: kill()
#include <sys/wait.h>   // Required for: waitpid()
#include <unistd.h>     // Required for: fork(), execv()

#include <cstdlib>      // Required for: getenv()
#include <ctime>        // Required for: nanosleep()
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../window/x_session.h"
#include "display/czech_text.h"
#include "display/key_table.h"
#include "display/view.h"
#include "platform/screen.h"
#include "tests/support/accent_check.h"
#include "tests/support/designer_harness.h"

//----------------------------------------------------------------------------------
// Helpers
//----------------------------------------------------------------------------------
static void sleepMs(int ms)
{
    timespec t = {ms / 1000, long(ms % 1000) * 1000000};
    nanosleep(&t, nullptr);
}

// The texts on the screen now: the last one drawn at each place.
static std::vector<DrawnText> onScreen(const std::vector<DrawnText> &log)
{
    std::map<std::pair<int, int>, DrawnText> last;
    for (const DrawnText &t : log) last[{t.x, t.y}] = t;
    std::vector<DrawnText> out;
    for (const auto &entry : last) out.push_back(entry.second);
    return out;
}

// The palette number of a window colour; 255 for one not in the palette.
static uint8_t paletteOf(uint32_t rgb)
{
    for (int c = 0; c < 16; ++c)
        if (egaPalette[c] == rgb) return static_cast<uint8_t>(c);
    return 255;
}

struct CzechWindow : ::testing::Test {
    pid_t pid = -1;
    std::string id;
    WindowBox geometry = {};
    int scale = 1;

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void start()
    {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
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
        int rx = 0, ry = 0;                            // the pointer in the screen's last pixel, out of the way
        rootOf(639, 479, rx, ry);
        xRun("xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry));
        sleepMs(1000);
    }

    void rootOf(int x, int y, int &rx, int &ry) const
    {
        int offsetX = (geometry.width - 640 * scale) / 2, offsetY = (geometry.height - 480 * scale) / 2;
        rx = geometry.x + offsetX + x * scale + scale / 2;
        ry = geometry.y + offsetY + y * scale + scale / 2;
    }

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

// Everything else drawn as text on the screen, in its colours: where `t` is not.
static std::vector<uint8_t> otherTexts(const std::vector<DrawnText> &texts, const DrawnText &t)
{
    useFullScreenViewport();
    gfxSetFillSolid(0);
    gfxBar(0, 0, screenWidth - 1, screenHeight - 1);
    gfxSetTextStyle(textFont, 0, 1);
    for (const DrawnText &o : texts) {
        if (o.x == t.x && o.y == t.y) continue;
        gfxSetColor(o.colour);
        drawCzechText(o.x, o.y, o.text.c_str());
    }
    const uint8_t *f = gfxFramebuffer();
    return std::vector<uint8_t>(f, f + screenWidth * screenHeight);
}

//----------------------------------------------------------------------------------
// Test
//----------------------------------------------------------------------------------
TEST_F(CzechWindow, KeyTableAccentsOverTheirLetters)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh";
    std::vector<DrawnText> log;
    czechTextLog = &log;
    startHeadlessDesigner(false);                      // in Czech, as the window starts
    runPasses(1);
    int pages = keyTableLayout().pages;
    start();
    int checked = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) log.clear();                     // a later page covers the drawing area anew: only its own texts stand there
        pressExtended(59);                             // F1: the table, then its next page
        runPasses(1);
        xRun("xdotool key F1");
        sleepMs(1000);
        std::vector<DrawnText> texts = onScreen(log);
        std::vector<uint8_t> screen;
        ASSERT_TRUE(screenshot(screen));
        for (const DrawnText &t : texts) {
            if (!hasAccent(t.text)) continue;
            ++checked;
            EXPECT_EQ(accentFaults(screen, t.x, t.y, t.colour, t.text, otherTexts(texts, t)), "") << "page " << page;
        }
    }
    czechTextLog = nullptr;
    EXPECT_GT(checked, 20);                            // the table's rows, the panel and the buttons
    xRun("xdotool key Escape");
}
