// sdl_keymap.cpp: SDL key and text events as the PC BIOS keyboard reports them.
//
// Index
//   - Key events:  Ctrl and Alt combinations, editing keys, function keys, cursor keys
//   - Text events: ASCII with its scan code, the Czech letters as code page 852
//   - Scroll Lock: the key itself or F12 standing in for it
#include "sdl_keymap.h"

#include <SDL2/SDL_keycode.h> // Required for: SDLK_*, KMOD_*

#include "pc_keys.h"

//----------------------------------------------------------------------------------
// Key events
//----------------------------------------------------------------------------------
struct ExtendedKey {
    int32_t sym;                                       // SDL key
    uint8_t scan;                                      // PC scan code, with character 0
};

static const ExtendedKey cursorKeys[] = {
    {SDLK_UP, pcScan::up},         {SDLK_DOWN, pcScan::down},         {SDLK_LEFT, pcScan::left},
    {SDLK_RIGHT, pcScan::right},   {SDLK_HOME, pcScan::home},         {SDLK_END, pcScan::end},
    {SDLK_PAGEUP, pcScan::pageUp}, {SDLK_PAGEDOWN, pcScan::pageDown}, {SDLK_INSERT, pcScan::insert},
    {SDLK_DELETE, pcScan::del},
};

static const ExtendedKey keypadCursorKeys[] = {    // the keypad with Num Lock off
    {SDLK_KP_8, pcScan::up},       {SDLK_KP_2, pcScan::down},         {SDLK_KP_4, pcScan::left},
    {SDLK_KP_6, pcScan::right},    {SDLK_KP_7, pcScan::home},         {SDLK_KP_1, pcScan::end},
    {SDLK_KP_9, pcScan::pageUp},   {SDLK_KP_3, pcScan::pageDown},     {SDLK_KP_0, pcScan::insert},
    {SDLK_KP_PERIOD, pcScan::del},
};

static bool give(PcKey &key, uint8_t ch, uint8_t scan)
{
    key.ch = ch;
    key.scan = scan;
    return true;
}

// Function keys F1-F10: the plain codes, then those with Shift, Ctrl and Alt.
static bool functionKey(int n, uint16_t mod, PcKey &key)
{
    if (mod & KMOD_ALT) return give(key, 0, uint8_t(0x68 + n));
    if (mod & KMOD_CTRL) return give(key, 0, uint8_t(0x5E + n));
    if (mod & KMOD_SHIFT) return give(key, 0, uint8_t(0x54 + n));
    return give(key, 0, uint8_t(pcScan::f1 + n));
}

bool sdlKeyDownToPc(int32_t sym, uint16_t mod, PcKey &key)
{
    bool alt = (mod & KMOD_ALT) != 0, ctrl = (mod & KMOD_CTRL) != 0;
    switch (sym) {
    case SDLK_BACKSPACE: return give(key, 8, pcScan::backspace);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return give(key, 13, pcScan::enter);
    case SDLK_ESCAPE: return give(key, 27, pcScan::esc);
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? give(key, 0, pcScan::tab) : give(key, 9, pcScan::tab);
    case SDLK_F11: return give(key, 0, pcScan::f11);
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return functionKey(int(sym - SDLK_F1), mod, key);
    for (const ExtendedKey &k : cursorKeys)
        if (k.sym == sym) return give(key, 0, k.scan);
    if (!(mod & KMOD_NUM))
        for (const ExtendedKey &k : keypadCursorKeys)
            if (k.sym == sym) return give(key, 0, k.scan);
    if (sym < 32 || sym > 126) return false;           // no key of its own
    uint8_t c = uint8_t(sym);
    if (alt) {                                         // Alt with a letter or digit: character 0
        if (c >= 'a' && c <= 'z') return give(key, 0, pcScanOfChar(c));
        if (c >= '1' && c <= '9') return give(key, 0, uint8_t(pcScan::altDigit1 + (c - '1')));
        if (c == '0') return give(key, 0, uint8_t(pcScan::altDigit1 + 9));
        if (c == '-') return give(key, 0, 0x82);
        if (c == '=') return give(key, 0, 0x83);
        return false;
    }
    if (ctrl) {                                        // Ctrl with a letter or bracket: a control character
        uint8_t control = pcControlChar(c);
        if (control != 0) return give(key, control, pcScanOfChar(c));
    }
    return false;                                      // it types text, which comes as a text event
}

//----------------------------------------------------------------------------------
// Text events
//----------------------------------------------------------------------------------
struct CzechLetter {
    uint32_t code;                                     // Unicode
    uint8_t cp852;                                     // code page 852
};

static const CzechLetter czechLetters[] = {
    {0x00C1, 0xB5}, {0x00E1, 0xA0}, {0x010C, 0xAC}, {0x010D, 0x9F}, {0x010E, 0xD2}, {0x010F, 0xD4},
    {0x00C9, 0x90}, {0x00E9, 0x82}, {0x011A, 0xB7}, {0x011B, 0xD8}, {0x00CD, 0xD6}, {0x00ED, 0xA1},
    {0x0147, 0xD5}, {0x0148, 0xE5}, {0x00D3, 0xE0}, {0x00F3, 0xA2}, {0x0158, 0xFC}, {0x0159, 0xFD},
    {0x0160, 0xE6}, {0x0161, 0xE7}, {0x0164, 0x9B}, {0x0165, 0x9C}, {0x00DA, 0xE9}, {0x00FA, 0xA3},
    {0x016E, 0xDE}, {0x016F, 0x85}, {0x00DD, 0xED}, {0x00FD, 0xEC}, {0x017D, 0xA6}, {0x017E, 0xA7},
};

// The next code point of a UTF-8 text; a malformed byte reads as itself and is skipped.
static uint32_t nextCodePoint(const unsigned char *&p)
{
    uint32_t c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && more == 0) return 0xFFFD;
    if (more > 0) c &= 0x3Fu >> more;                 // the lead byte's payload bits
    for (; more > 0; --more) {
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

int sdlTextToPc(const char *utf8, uint16_t mod, PcKey *keys, int maxKeys)
{
    if (mod & (KMOD_ALT | KMOD_CTRL)) return 0;
    int n = 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8);
    while (*p != 0 && n < maxKeys) {
        uint32_t c = nextCodePoint(p);
        if (c >= 32 && c <= 126) {
            keys[n++] = {uint8_t(c), pcScanOfChar(uint8_t(c))};
            continue;
        }
        for (const CzechLetter &letter : czechLetters)  // national letters as the Czech keyboard driver gives them
            if (letter.code == c) keys[n++] = {letter.cp852, 0};
    }
    return n;
}

//----------------------------------------------------------------------------------
// Scroll Lock
//----------------------------------------------------------------------------------
bool sdlIsScrollLockKey(int32_t sym) { return sym == SDLK_SCROLLLOCK || sym == SDLK_F12; }
