// sdl_keymap_test.cpp: SDL key and text events against the (character, scan code) pairs
// and the key codes that readKey makes of them.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "platform/sdl_keymap.h"

// readKey's rule: characters 1-127 as they are, extended keys as scan code + 128, the rest 0.
static int keyCode(PcKey k)
{
    // A character above 127 falls through both tests and gives 0, as does a zero character with a
    // scan code above 127. F2, with character 0 and scan 0x3C, gives 60 + 128 = 188.
    if (k.ch >= 1 && k.ch <= 127) return k.ch;
    if (k.ch == 0 && k.scan <= 127) return k.scan + 128;
    return 0;
}

// Each row gives the pair and the code that keyCode makes of it. Ctrl+H shares character 8 with
// Backspace but keeps the scan code of H, so only the pair tells them apart. Shift+F2 has its own
// scan code, 0x55, giving 85 + 128 = 213, while Shift+Down stays the same as Down.
TEST(SdlKeymap, KeyEventsGiveTheirPcPairs)
{
    struct Case { const char *name; int32_t sym; uint16_t mod; uint8_t ch, scan; int code; } cases[] = {
        {"Backspace", SDLK_BACKSPACE, 0, 8, 0x0E, 8},
        {"Enter", SDLK_RETURN, 0, 13, 0x1C, 13},
        {"keypad Enter", SDLK_KP_ENTER, 0, 13, 0x1C, 13},
        {"Esc", SDLK_ESCAPE, 0, 27, 0x01, 27},
        {"Ctrl+H", SDLK_h, KMOD_LCTRL, 8, 0x23, 8},
        {"Ctrl+[", SDLK_LEFTBRACKET, KMOD_RCTRL, 27, 0x1A, 27},
        {"Ctrl+Shift+H", SDLK_h, KMOD_LCTRL | KMOD_LSHIFT, 8, 0x23, 8},
        {"F2", SDLK_F2, 0, 0, 0x3C, 188},
        {"F3", SDLK_F3, 0, 0, 0x3D, 189},
        {"F5", SDLK_F5, 0, 0, 0x3F, 191},
        {"Up", SDLK_UP, 0, 0, 0x48, 200},
        {"Left", SDLK_LEFT, 0, 0, 0x4B, 203},
        {"Right", SDLK_RIGHT, 0, 0, 0x4D, 205},
        {"Down", SDLK_DOWN, 0, 0, 0x50, 208},
        {"Shift+Down", SDLK_DOWN, KMOD_LSHIFT, 0, 0x50, 208},
        {"keypad 8 without Num Lock", SDLK_KP_8, 0, 0, 0x48, 200},
        {"Alt+L", SDLK_l, KMOD_LALT, 0, 0x26, 166},
        {"Alt+Shift+L", SDLK_l, KMOD_LALT | KMOD_LSHIFT, 0, 0x26, 166},
        {"right Alt+S", SDLK_s, KMOD_RALT, 0, 0x1F, 159},
        {"Alt+1", SDLK_1, KMOD_LALT, 0, 0x78, 248},
        {"Shift+F2", SDLK_F2, KMOD_LSHIFT, 0, 0x55, 213},
        {"Delete", SDLK_DELETE, 0, 0, 0x53, 211},
    };
    for (const Case &c : cases) {
        // No row expects 99, so a field the call leaves unwritten fails the comparison.
        PcKey k = {99, 99};
        ASSERT_TRUE(sdlKeyDownToPc(c.sym, c.mod, k)) << c.name;
        EXPECT_EQ(k.ch, c.ch) << c.name;
        EXPECT_EQ(k.scan, c.scan) << c.name;
        EXPECT_EQ(keyCode(k), c.code) << c.name;
    }
}

// Printable keys are refused here because they arrive as text events; accepting both would enter
// them twice. Keypad 8 depends on Num Lock: without it the key is Up, with it there is no key
// event.
TEST(SdlKeymap, TextKeysAndModifiersGiveNoKeyEvent)
{
    struct Case { const char *name; int32_t sym; uint16_t mod; } cases[] = {
        {"a", SDLK_a, 0}, {"Shift+a", SDLK_a, KMOD_LSHIFT}, {"plus", SDLK_PLUS, 0}, {"space", SDLK_SPACE, 0},
        {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM}, {"Left Shift", SDLK_LSHIFT, KMOD_LSHIFT},
        {"Alt", SDLK_LALT, KMOD_LALT}, {"F12", SDLK_F12, 0}, {"Scroll Lock", SDLK_SCROLLLOCK, 0},
        {"Caps Lock", SDLK_CAPSLOCK, 0}, {"Alt+;", SDLK_SEMICOLON, KMOD_LALT},
    };
    for (const Case &c : cases) {
        PcKey k;
        EXPECT_FALSE(sdlKeyDownToPc(c.sym, c.mod, k)) << c.name;
    }
    // F12 and Scroll Lock give no pair above, yet this separate query must recognise them.
    EXPECT_TRUE(sdlIsScrollLockKey(SDLK_F12));
    EXPECT_TRUE(sdlIsScrollLockKey(SDLK_SCROLLLOCK));
    EXPECT_FALSE(sdlIsScrollLockKey(SDLK_F11));
}

// Scan codes name the physical key, so a shifted character such as '?' still has one. The accented
// letters are two UTF-8 bytes but one character, with scan code 0; being above 127 they give key
// code 0.
TEST(SdlKeymap, TextGivesCharactersWithTheirScanCodes)
{
    struct Case { const char *text; uint8_t ch, scan; int code; } cases[] = {
        {"+", '+', 0x0D, '+'}, {"-", '-', 0x0C, '-'}, {"?", '?', 0x35, '?'}, {"a", 'a', 0x1E, 'a'},
        {"Z", 'Z', 0x2C, 'Z'}, {"7", '7', 0x08, '7'}, {" ", ' ', 0x39, ' '},
        {"\xC4\x9B", 0xD8, 0, 0},                      // ě: code page 852, not a command
        {"\xC5\xBE", 0xA7, 0, 0},                      // ž
    };
    for (const Case &c : cases) {
        PcKey k[4];
        // The assertion ends the test on any other count, so k[0] is read only once it has been
        // filled.
        ASSERT_EQ(sdlTextToPc(c.text, 0, k, 4), 1) << c.text;
        EXPECT_EQ(k[0].ch, c.ch) << c.text;
        EXPECT_EQ(k[0].scan, c.scan) << c.text;
        EXPECT_EQ(keyCode(k[0]), c.code) << c.text;
    }
}

TEST(SdlKeymap, TextWithAltOrCtrlIsDroppedAndOtherTextSkipped)
{
    PcKey k[8];
    EXPECT_EQ(sdlTextToPc("l", KMOD_LALT, k, 8), 0);   // Alt+L reads only as the extended key
    EXPECT_EQ(sdlTextToPc("h", KMOD_RCTRL, k, 8), 0);
    EXPECT_EQ(sdlTextToPc("\xE2\x82\xAC", 0, k, 8), 0); // the euro sign has no key here
    EXPECT_EQ(sdlTextToPc("\xFF", 0, k, 8), 0);        // malformed
    // Four bytes make three characters, as the last two encode one letter.
    ASSERT_EQ(sdlTextToPc("ab\xC3\xA1", 0, k, 8), 3);  // several characters in one event
    EXPECT_EQ(k[2].ch, 0xA0);
    // The last argument is the capacity of the output array; text beyond it is left out of the
    // count.
    EXPECT_EQ(sdlTextToPc("abcdef", 0, k, 2), 2);      // never more than asked for
}
