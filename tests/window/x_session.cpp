// x_session.cpp: xdotool and xwd driven through the shell, an XWD reader, and the
// WM_DELETE_WINDOW request sent with Xlib.
//
// Index
//   - Commands:    running a shell command for its output
//   - Windows:     finding a window and its geometry
//   - Screenshots: xwd's dump of the root window, read as RGB
//   - Closing:     the close request a window manager would send
#include "x_session.h"

#include <X11/Xlib.h> // Required for: XOpenDisplay(), XSendEvent() ...
#include <cstdio>     // Required for: popen(), pclose(), fread()
#include <cstdlib>    // Required for: strtoul()
#include <sstream>    // Required for: std::istringstream

//----------------------------------------------------------------------------------
// Commands
//----------------------------------------------------------------------------------
static std::vector<uint8_t> runForBytes(const std::string &command)
{
    std::vector<uint8_t> out;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
    pclose(pipe);
    return out;
}

std::string xRun(const std::string &command)
{
    std::vector<uint8_t> bytes = runForBytes(command);
    return std::string(bytes.begin(), bytes.end());
}

//----------------------------------------------------------------------------------
// Windows
//----------------------------------------------------------------------------------
// xdotool's name search cannot read a UTF-8 title ("KALVEDO – (nový)"), so every window with a
// class is listed and its name read one by one.
bool xFindWindow(const std::string &title, std::string &id)
{
    std::istringstream lines(xRun("xdotool search --classname '.' 2>/dev/null"));
    std::string candidate;
    while (std::getline(lines, candidate)) {
        if (candidate.empty()) continue;
        std::string name = xRun("xdotool getwindowname " + candidate + " 2>/dev/null");
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        if (name.rfind(title, 0) == 0) {
            id = candidate;
            return true;
        }
    }
    return false;
}

bool xWindowGeometry(const std::string &id, WindowBox &g)
{
    std::istringstream lines(xRun("xdotool getwindowgeometry --shell " + id));
    std::string line;
    int found = 0;
    while (std::getline(lines, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value, ++found;
        else if (key == "Y") g.y = value, ++found;
        else if (key == "WIDTH") g.width = value, ++found;
        else if (key == "HEIGHT") g.height = value, ++found;
    }
    return found == 4;
}

//----------------------------------------------------------------------------------
// Screenshots
//----------------------------------------------------------------------------------
static uint32_t card32(const std::vector<uint8_t> &d, size_t at) // XWD headers are big-endian
{
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
}

static uint32_t channel(uint32_t pixel, uint32_t mask)  // a colour channel scaled to 8 bits
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    uint32_t value = (pixel & mask) >> shift, top = mask >> shift;
    return value * 255 / top;
}

bool xParseXwd(const std::vector<uint8_t> &d, XImageRgb &image)
{
    if (d.size() < 100) return false;
    uint32_t headerSize = card32(d, 0), version = card32(d, 4), format = card32(d, 8);
    uint32_t width = card32(d, 16), height = card32(d, 20), byteOrder = card32(d, 28);
    uint32_t bitsPerPixel = card32(d, 44), bytesPerLine = card32(d, 48);
    uint32_t red = card32(d, 56), green = card32(d, 60), blue = card32(d, 64), colours = card32(d, 76);
    if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return false; // ZPixmap, true colour
    size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (d.size() < start + size_t(bytesPerLine) * height) return false;
    image.width = int(width);
    image.height = int(height);
    image.pixels.assign(size_t(width) * height, 0);
    size_t bytes = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t *p = &d[start + size_t(y) * bytesPerLine + x * bytes];
            uint32_t v = 0;
            for (size_t i = 0; i < bytes; ++i)
                v |= uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : bytes - 1 - i)); // 0: least significant first
            image.pixels[size_t(y) * width + x] = (channel(v, red) << 16) | (channel(v, green) << 8) | channel(v, blue);
        }
    return true;
}

bool xScreenshot(XImageRgb &image) { return xParseXwd(runForBytes("xwd -root -silent"), image); }

//----------------------------------------------------------------------------------
// Closing
//----------------------------------------------------------------------------------
bool xRequestClose(const std::string &id)
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    Window window = Window(std::strtoul(id.c_str(), nullptr, 10));
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &e);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0;
}
