// pc_keys.h: PC keyboard scan codes, as the BIOS reports them with each key.
#pragma once
#include <cstdint>

namespace pcScan {
constexpr uint8_t esc = 0x01, backspace = 0x0E, tab = 0x0F, enter = 0x1C, space = 0x39;
constexpr uint8_t f1 = 0x3B;                           // F1..F10 follow in order
constexpr uint8_t f11 = 0x85, f12 = 0x86;              // the extended codes of the enhanced keyboard
constexpr uint8_t home = 0x47, up = 0x48, pageUp = 0x49, left = 0x4B, right = 0x4D;
constexpr uint8_t end = 0x4F, down = 0x50, pageDown = 0x51, insert = 0x52, del = 0x53;
constexpr uint8_t altDigit1 = 0x78;                    // Alt+1..Alt+9, Alt+0 follow in order
} // namespace pcScan

uint8_t pcScanOfChar(uint8_t ch);                      // the key that types an ASCII character (US layout); 0: none
uint8_t pcControlChar(uint8_t ch);                     // what Ctrl with that key types (Ctrl+H 8, Ctrl+[ 27); 0: none
