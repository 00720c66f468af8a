// x_session.h: driving a real X server from a test (run the test under with_xvfb.sh):
// xdotool commands, window geometry, screenshots, and the window manager's close request.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WindowBox {
    int x, y, width, height;                           // on the root window
};

struct XImageRgb {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;                      // 0xRRGGBB, row by row
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

std::string xRun(const std::string &command);          // runs a shell command, gives its standard output
bool xFindWindow(const std::string &title, std::string &id); // xdotool's id of a window whose title begins so
bool xWindowGeometry(const std::string &id, WindowBox &g);
bool xScreenshot(XImageRgb &image);                    // the whole root window (xwd)
bool xParseXwd(const std::vector<uint8_t> &data, XImageRgb &image);
bool xRequestClose(const std::string &id);             // what a window manager's close button sends
