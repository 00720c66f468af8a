// frame_window_test.cpp: the designer itself in a real window (run under
// tests/window/with_xvfb.sh): a click on a button and a key change its discs, Esc, the Exit
// button and the window's close request end it with status 0, and the idle designer sleeps.
#include <gtest/gtest.h>

#include <signal.h>     // Required for: kill()
#include <sys/wait.h>   // Required for: waitpid()
#include <unistd.h>     // Required for: fork(), execl(), sysconf()

#include <cstdio>       // Required for: fopen(), fscanf()
#include <cstdlib>      // Required for: getenv()
#include <ctime>        // Required for: clock_gettime(), nanosleep()
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../window/x_session.h"

//----------------------------------------------------------------------------------
// Helpers
//----------------------------------------------------------------------------------
static int64_t msNow()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

static void sleepMs(int ms)
{
    timespec t = {ms / 1000, long(ms % 1000) * 1000000};
    nanosleep(&t, nullptr);
}

static bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    int64_t end = msNow() + timeoutMs;
    while (msNow() < end) {
        if (condition()) return true;
        sleepMs(20);
    }
    return condition();
}

// CPU time (user + system) of a process so far, in clock ticks.
static long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    size_t close = line.rfind(')');                    // the command name may hold blanks
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {     // fields 14 and 15 of the stat line
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    return utime + stime;
}

struct Designer : ::testing::Test {
    pid_t pid = -1;
    std::string id;                                    // xdotool's window id
    WindowBox geometry = {};
    int scale = 1;

    void SetUp() override { ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/window/with_xvfb.sh"; }

    // Starts the designer with these arguments and waits until its bar is drawn.
    void start(const std::vector<std::string> &args = {})
    {
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::vector<char *> argv;
            argv.push_back(const_cast<char *>(KALVEDO_BINARY));
            for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(KALVEDO_BINARY, argv.data());
            _exit(127);
        }
        id.clear();
        ASSERT_TRUE(waitUntil([&] {                    // found again each try: a window may come and go at first
            return xFindWindow("KALVEDO", id) && xWindowGeometry(id, geometry) && geometry.width >= 640;
        }, 10000)) << "no window";
        scale = geometry.width / 640 < geometry.height / 480 ? geometry.width / 640 : geometry.height / 480;
        xRun("xdotool windowfocus --sync " + id);
        ASSERT_TRUE(waitUntil([&] { return framePixel(537, 153) == 0x00AA00u; }, 5000)) << "the bar was not drawn";
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Root-window position of the centre of framebuffer pixel (x, y).
    void rootOf(int x, int y, int &rx, int &ry)
    {
        int offsetX = (geometry.width - 640 * scale) / 2, offsetY = (geometry.height - 480 * scale) / 2;
        rx = geometry.x + offsetX + x * scale + scale / 2;
        ry = geometry.y + offsetY + y * scale + scale / 2;
    }

    // The framebuffer pixels of a box as the window shows them, row by row.
    std::vector<uint32_t> frameBox(int x1, int y1, int x2, int y2)
    {
        std::vector<uint32_t> v;
        XImageRgb shot;
        if (!xScreenshot(shot)) return v;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                int rx, ry;
                rootOf(x, y, rx, ry);
                v.push_back(rx >= 0 && ry >= 0 && rx < shot.width && ry < shot.height ? shot.at(rx, ry) : 0xFFFFFFFFu);
            }
        return v;
    }

    uint32_t framePixel(int x, int y)
    {
        XImageRgb shot;
        if (!xScreenshot(shot)) return 0xFFFFFFFFu;
        int rx, ry;
        rootOf(x, y, rx, ry);
        if (rx < 0 || ry < 0 || rx >= shot.width || ry >= shot.height) return 0xFFFFFFFFu;
        return shot.at(rx, ry);
    }

    void clickAt(int x, int y)
    {
        int rx, ry;
        rootOf(x, y, rx, ry);
        xRun("xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry) + " click 1");
    }

    // The exit status of the designer once it has ended, or -1 when it still runs after timeoutMs.
    int endStatus(int timeoutMs)
    {
        int status = 0;
        bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
        if (!ended) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

static const uint32_t green = 0x00AA00u;               // a filled disc
static const uint32_t lightGreen = 0x55FF55u;          // the face inside a hollow one

//----------------------------------------------------------------------------------
// Tests
//----------------------------------------------------------------------------------
TEST_F(Designer, KrokClickAndOrtoKeySwitchTheirDiscsAndEscEndsWithStatus0)
{
    start();
    EXPECT_EQ(framePixel(537, 193), lightGreen);       // Krok off
    EXPECT_EQ(framePixel(537, 153), green);            // Orto on
    clickAt(580, 193);                                 // the Krok button
    xRun("xdotool key o");
    EXPECT_TRUE(waitUntil([&] { return framePixel(537, 193) == green; }, 3000)) << "Krok disc not filled";
    EXPECT_TRUE(waitUntil([&] { return framePixel(537, 153) == lightGreen; }, 3000)) << "Orto disc not hollow";
    xRun("xdotool key Escape");
    EXPECT_EQ(endStatus(2000), 0);
}

TEST_F(Designer, TheIdleDesignerSleeps)
{
    start();
    int rx, ry;
    rootOf(300, 300, rx, ry);
    xRun("xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry));
    sleepMs(500);                                      // the pointer's arrival is drawn and done with
    long before = cpuTicks(pid);
    int64_t start = msNow();
    sleepMs(2000);
    long used = cpuTicks(pid) - before;
    double seconds = double(msNow() - start) / 1000.0;
    double share = double(used) / double(sysconf(_SC_CLK_TCK)) / seconds;
    EXPECT_LT(share, 0.05) << used << " ticks in " << seconds << " s";
    std::printf("idle: %ld ticks in %.2f s\n", used, seconds);
    xRun("xdotool key Escape");
    EXPECT_EQ(endStatus(2000), 0);
}

TEST_F(Designer, TheExitButtonEndsWithStatus0)
{
    start();
    clickAt(580, 450);
    EXPECT_EQ(endStatus(2000), 0);
}

TEST_F(Designer, ClosingTheWindowEndsWithStatus0)
{
    start();
    ASSERT_TRUE(xRequestClose(id));
    EXPECT_EQ(endStatus(2000), 0);
}

TEST_F(Designer, OnlyArgumentOneSwitchesTheCaptionsToEnglish)
{
    struct Run {
        std::vector<std::string> args;
        std::vector<uint32_t> krok, orto;              // the two buttons as shown
    };
    Run runs[] = {{{}, {}, {}}, {{"ENGLISH"}, {}, {}}, {{"x", "ENGLISH"}, {}, {}}, {{"-english"}, {}, {}}};
    for (Run &r : runs) {
        start(r.args);
        r.krok = frameBox(525, 180, 634, 207);
        r.orto = frameBox(525, 140, 634, 167);
        xRun("xdotool key Escape");
        ASSERT_EQ(endStatus(2000), 0);
    }
    EXPECT_NE(runs[0].krok, runs[1].krok);             // "Krok" and "Step"
    EXPECT_EQ(runs[0].orto, runs[1].orto);             // "Orto" in both languages
    EXPECT_EQ(runs[2].krok, runs[0].krok);             // argument 2 is not looked at
    EXPECT_EQ(runs[3].krok, runs[1].krok);
}
