// pc_keys.cpp: the scan code of the key behind each ASCII character (US layout), and the
// control characters of Ctrl combinations.
#include "pc_keys.h"

static const char *const keyRows[] = {
    // scan code of the first character, then the keys in order; unshifted and shifted rows
    "\x02" "1234567890-=",  "\x02" "!@#$%^&*()_+",
    "\x10" "qwertyuiop[]",  "\x10" "QWERTYUIOP{}",
    "\x1E" "asdfghjkl;'`",  "\x1E" "ASDFGHJKL:\"~",
    "\x2C" "zxcvbnm,./",    "\x2C" "ZXCVBNM<>?",
};

uint8_t pcScanOfChar(uint8_t ch)
{
    if (ch == ' ') return pcScan::space;
    if (ch == '\\' || ch == '|') return 0x2B;
    if (ch == 8) return pcScan::backspace;
    if (ch == 9) return pcScan::tab;
    if (ch == 13) return pcScan::enter;
    if (ch == 27) return pcScan::esc;
    for (const char *row : keyRows) {
        uint8_t scan = uint8_t(row[0]);
        for (const char *c = row + 1; *c != 0; ++c, ++scan)
            if (uint8_t(*c) == ch) return scan;
    }
    return 0;
}

uint8_t pcControlChar(uint8_t ch)
{
    if (ch >= 'a' && ch <= 'z') return uint8_t(ch - 'a' + 1);
    if (ch >= 'A' && ch <= 'Z') return uint8_t(ch - 'A' + 1);
    switch (ch) {
    case '[': return 27;
    case '\\': return 28;
    case ']': return 29;
    default: return 0;
    }
}
