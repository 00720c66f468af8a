// fuzz_reader.h: the fuzz targets' input read as a stream of bytes and raw doubles; past its end
// every byte reads as 0 and every double as 0.
//
// Index
//   - Reader: more, byte, raw
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

//----------------------------------------------------------------------------------
// Reader
//----------------------------------------------------------------------------------
struct Reader {
    const uint8_t *data;                               // the fuzzer's input
    size_t size, pos;                                  // its length, the next byte to read
    bool more(size_t n) const { return pos + n <= size; } // n more bytes to read
    uint8_t byte() { return more(1) ? data[pos++] : 0; } // the next byte
    // The next eight bytes as a double. Numbers come from text (the loader) or from
    // arithmetic, never as signalling NaNs: any NaN is the quiet one.
    double raw()
    {
        double v = 0;
        if (more(8)) std::memcpy(&v, data + pos, 8);
        pos += 8;
        return std::isnan(v) ? NAN : v;
    }
};
