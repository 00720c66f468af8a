// window_sdl.cpp: the window backend. An SDL2 window shows the framebuffer scaled by whole
// numbers, letterboxed, with the pointer composed over it, and turns SDL's events into the
// input feed.
//
// Index
//   - State:         window, renderer, texture, presentation and lock bookkeeping
//   - Presentation:  only on change, at most about 60 times a second, pointer composed
//   - Events:        pointer mapped back to 640x480, the wheel, keys as PC pairs, F12 as Scroll Lock, close
//   - Backend:       open (no display: no graphics), close, pump, the title
//
// Every SDL call runs with the floating-point traps suspended: the graphics drivers behind
// SDL raise invalid-operation faults of their own.
#include <SDL2/SDL.h> // Required for: SDL_Init(), SDL_CreateWindow(), SDL_WaitEventTimeout() ...
#include <clocale>    // Required for: setlocale()
#include <cstdlib>    // Required for: getenv()
#include <cstring>    // Required for: strcmp()
#include <ctime>      // Required for: clock_gettime()

#include "backend.h"
#include "foundation/fp_env.h"
#include "input_services.h"
#include "screen.h"
#include "sdl_keymap.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
struct WindowState {
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Texture *texture;
    bool open;                                         // between a good open and the close
    uint32_t shownFrame, shownPointer;                 // what the last presentation showed
    bool mustPresent;                                  // exposed or resized: show again
    int64_t lastPresentNs;                             // when it was shown
    SDL_Rect target;                                   // where the frame lands, in output pixels
    int scale;                                         // output pixels per framebuffer pixel
    bool scrollLock;                                   // our own count of Scroll Lock (and F12) presses
    int scrollKeysHeld;                                // bit 0 Scroll Lock, bit 1 F12
    uint16_t keyMod;                                   // modifiers of the last key event
    bool pointerInside;                                // the system's pointer is over the window
};

static WindowState win = {};                           // the one window
static uint32_t pixels[screenWidth * screenHeight];    // the frame as ARGB, pointer composed

static const int64_t presentIntervalNs = 16000000;     // about 60 presentations a second at most

static int64_t nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

//----------------------------------------------------------------------------------
// Presentation
//----------------------------------------------------------------------------------
// The largest whole-number scale that fits the output, centred: the letterbox. An output
// smaller than the frame (a window manager that ignores the minimum size) shows the whole
// frame shrunk to fit, never a part of it: the panel and its Exit stay in reach.
static void placeFrame()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(win.renderer, &w, &h);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (w < screenWidth || h < screenHeight) {
        int tw = w, th = int(int64_t(w) * screenHeight / screenWidth);
        if (th > h) {
            th = h;
            tw = int(int64_t(h) * screenWidth / screenHeight);
        }
        win.scale = 1;
        win.target = {(w - tw) / 2, (h - th) / 2, tw < 1 ? 1 : tw, th < 1 ? 1 : th};
        return;
    }
    int scale = w / screenWidth < h / screenHeight ? w / screenWidth : h / screenHeight;
    win.scale = scale;
    win.target = {(w - screenWidth * scale) / 2, (h - screenHeight * scale) / 2, screenWidth * scale,
                  screenHeight * scale};
}

static bool frameChanged()
{
    return win.mustPresent || win.shownFrame != gfxFrameVersion() || win.shownPointer != pfPointerVersion();
}

static void present()
{
    const uint8_t *frame = gfxFramebuffer();
    for (int i = 0; i < screenWidth * screenHeight; ++i) pixels[i] = 0xFF000000u | egaPalette[frame[i] & 15];
    int left, top;
    if (win.pointerInside && pfPointerBox(left, top)) { // the pointer over the frame, never into it
        for (int y = top; y < top + 16; ++y)
            for (int x = left; x < left + 16; ++x)
                if (x >= 0 && y >= 0 && x < screenWidth && y < screenHeight)
                    pixels[y * screenWidth + x] = 0xFF000000u | pfComposePointer(x, y, pixels[y * screenWidth + x] & 0xFFFFFF);
    }
    win.shownFrame = gfxFrameVersion();
    win.shownPointer = pfPointerVersion();
    win.mustPresent = false;
    win.lastPresentNs = nowNs();
    placeFrame();
    SDL_UpdateTexture(win.texture, nullptr, pixels, screenWidth * 4);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &win.target);
    SDL_RenderPresent(win.renderer);
}

// Milliseconds until a change may be shown; 0: now. -1: nothing to show.
static int presentDueInMs()
{
    if (!frameChanged()) return -1;
    int64_t wait = win.lastPresentNs + presentIntervalNs - nowNs();
    return wait <= 0 ? 0 : int(wait / 1000000) + 1;
}

static void presentIfDue()
{
    if (presentDueInMs() == 0) present();
}

//----------------------------------------------------------------------------------
// Events
//----------------------------------------------------------------------------------
// A window position back to the framebuffer pixel under it.
static void feedPointer(int wx, int wy)
{
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(win.window, &ww, &wh);
    SDL_GetRendererOutputSize(win.renderer, &ow, &oh);
    if (ww < 1) ww = 1;
    if (wh < 1) wh = 1;
    placeFrame();
    int64_t ox = int64_t(wx) * ow / ww, oy = int64_t(wy) * oh / wh; // window to output pixels (high density)
    int64_t x = ox - win.target.x, y = oy - win.target.y;
    x = x < 0 ? -1 : x * screenWidth / win.target.w;   // the letterbox clamps to the frame's edge
    y = y < 0 ? -1 : y * screenHeight / win.target.h;  // (a shrunk frame maps back as well)
    pfFeedMouseMove(int(x), int(y));
}

static void feedShiftState()
{
    SDL_Keymod mod = SDL_GetModState();
    ShiftState s = {};
    s.rightShift = (mod & KMOD_RSHIFT) != 0;
    s.leftShift = (mod & KMOD_LSHIFT) != 0;
    s.alt = (mod & KMOD_ALT) != 0;
    s.capsLock = (mod & KMOD_CAPS) != 0;
    s.scrollLock = win.scrollLock;
    s.scrollLockKey = win.scrollKeysHeld != 0;
    pfFeedShiftState(s);
}

static int mouseButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

static void handleEvent(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_QUIT:
        pfFeedQuit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) pfFeedQuit();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) win.scrollKeysHeld = 0;
        else if (e.window.event == SDL_WINDOWEVENT_ENTER) win.pointerInside = true;
        else if (e.window.event == SDL_WINDOWEVENT_LEAVE) win.pointerInside = false; // no pointer left behind at the edge
        if (e.window.event != SDL_WINDOWEVENT_CLOSE) win.mustPresent = true; // exposed, resized, entered: draw it again
        break;
    case SDL_MOUSEMOTION:
        feedPointer(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        feedPointer(e.button.x, e.button.y);
        if (mouseButton(e.button.button) >= 0) pfFeedMouseButton(mouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {                             // at the pointer's place: the last motion fed it
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        pfFeedMouseWheel(steps);
        break;
    }
    case SDL_KEYDOWN: {
        win.keyMod = e.key.keysym.mod;
        SDL_Keycode sym = e.key.keysym.sym;
        if (sdlIsScrollLockKey(sym)) {                 // F12 stands in for Scroll Lock; neither is a key
            if (!e.key.repeat) win.scrollLock = !win.scrollLock;
            win.scrollKeysHeld |= sym == SDLK_F12 ? 2 : 1;
            break;
        }
        PcKey key;
        if (sdlKeyDownToPc(sym, e.key.keysym.mod, key)) pfFeedKey(key.ch, key.scan);
        break;
    }
    case SDL_KEYUP:
        win.keyMod = e.key.keysym.mod;
        if (sdlIsScrollLockKey(e.key.keysym.sym)) win.scrollKeysHeld &= e.key.keysym.sym == SDLK_F12 ? ~2 : ~1;
        break;
    case SDL_TEXTINPUT: {
        PcKey keys[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        int n = sdlTextToPc(e.text.text, win.keyMod, keys, SDL_TEXTINPUTEVENT_TEXT_SIZE);
        for (int i = 0; i < n; ++i) pfFeedKey(keys[i].ch, keys[i].scan);
        break;
    }
    default:
        break;
    }
}

//----------------------------------------------------------------------------------
// Backend
//----------------------------------------------------------------------------------
static bool haveDisplay()
{
    const char *x = getenv("DISPLAY"), *wayland = getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != 0) || (wayland != nullptr && *wayland != 0);
}

// The window goes. SDL's video stays up after a good open, until the process ends: quitting it
// unloads the graphics driver libraries, whose lasting allocations would then be reported as
// leaks of unknown origin by the leak checker. A failed open quits it, so that the next try
// starts afresh (and may find another video driver).
static void destroyWindow(bool quitVideo)
{
    if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
    if (win.renderer != nullptr) SDL_DestroyRenderer(win.renderer);
    if (win.window != nullptr) SDL_DestroyWindow(win.window);
    if (quitVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    win = {};
}

static int openWindow(bool fallback)
{
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"); // the click that focuses the window counts
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");     // SIGINT and SIGTERM are the designer's, not a close
    // The title is UTF-8 ("KALVEDO – (nový)"): X takes it as such only with a UTF-8 character
    // type. Only the character type is set; numbers are read and written as before.
    const char *ctype = std::setlocale(LC_CTYPE, nullptr);
    if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");   // nearest neighbour
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -2;
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0) {
        destroyWindow(true);                           // SDL without a screen: no graphics
        return -2;
    }
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * screenWidth && usable.h >= 2 * screenHeight + 40)
        scale = 2;                                     // room for twice the size and a title bar
    win.window = SDL_CreateWindow(gfxWindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth * scale,
                                  screenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (win.window == nullptr) {
        destroyWindow(true);
        return -3;
    }
    SDL_SetWindowMinimumSize(win.window, screenWidth, screenHeight);
    win.renderer = SDL_CreateRenderer(win.window, -1, fallback ? SDL_RENDERER_SOFTWARE : 0);
    if (win.renderer != nullptr)
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        screenWidth, screenHeight);
    if (win.texture == nullptr) {
        destroyWindow(true);
        return -3;
    }
    SDL_SetTextureScaleMode(win.texture, SDL_ScaleModeNearest);
    SDL_ShowCursor(SDL_DISABLE);                       // our own pointer is composed into the frame
    SDL_StartTextInput();
    win.open = true;
    win.scrollLock = (SDL_GetModState() & KMOD_SCROLL) != 0;
    win.mustPresent = true;
    win.pointerInside = SDL_GetMouseFocus() == win.window;
    int mx, my;
    SDL_GetMouseState(&mx, &my);
    feedPointer(mx, my);
    feedShiftState();
    present();
    return 0;
}

int backendOpen(bool fallback)
{
    if (win.open) return 0;
    if (!haveDisplay()) return -2;                     // no display at all: no graphics
    int saved = fpTrapsSuspend();
    int result = openWindow(fallback);
    fpTrapsResume(saved);
    return result;
}

void backendClose()
{
    if (!win.open) return;
    int saved = fpTrapsSuspend();
    destroyWindow(false);
    fpTrapsResume(saved);
}

void backendPump(int waitMs)
{
    if (!win.open) return;
    int saved = fpTrapsSuspend();
    SDL_Event e;
    if (waitMs > 0) {                                  // sleep until an event, or a change may be shown
        presentIfDue();
        int due = presentDueInMs();
        int timeout = due > 0 && due < waitMs ? due : waitMs;
        if (SDL_WaitEventTimeout(&e, timeout)) handleEvent(e);
    }
    while (SDL_PollEvent(&e)) handleEvent(e);
    feedShiftState();
    presentIfDue();
    fpTrapsResume(saved);
}

bool backendInputCanArrive() { return win.open && !pfQuitRequested(); }
bool backendMousePresent() { return true; }

void backendSetTitle(const char *utf8)
{
    if (!win.open) return;                             // a window opened later takes gfxWindowTitle
    int saved = fpTrapsSuspend();
    SDL_SetWindowTitle(win.window, utf8);
    fpTrapsResume(saved);
}
int backendScale() { return win.open ? win.scale : 0; }
