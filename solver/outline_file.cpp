// outline_file.cpp: reading and writing the outline file format, bytes to records and back.
//
// Index
//   - The 23-character number (formatStrNumber)
//   - Writing (formatOutlineLine, writeOutlineFileFrom): a temporary file in the same folder,
//     renamed over the old one
//   - Reading (readOutlineBytes, readOutlineFile): blanks, byte 26, runs of at most 64 bytes,
//     the number forms
//
// A line holds the start corner of an edge and its slope in degrees, three numbers of 23
// characters separated by single blanks and ended by CR LF. The end corner of an edge is the
// start corner of the next line; the last edge closes back to the first corner.
#include "outline_file.h"

#include <fcntl.h>     // Required for: open(), O_* flags
#include <sys/stat.h>  // Required for: stat(), fchmod()
#include <unistd.h>    // Required for: write(), fsync(), close(), unlink(), getpid()

#include <cerrno>   // Required for: errno, EINTR
#include <cmath>    // Required for: isnan(), isinf(), signbit(), fabs()
#include <cstdio>   // Required for: snprintf(), rename(), fopen(), fread(), fclose()
#include <cstdint>  // Required for: uint64_t
#include <cstdlib>  // Required for: strtod(), atoi()
#include <cstring>  // Required for: memcpy(), memset(), strlen()

#include "foundation/fp_env.h"

//----------------------------------------------------------------------------------
// The 23-character number
//----------------------------------------------------------------------------------
// Sign, one digit, point, 14 digits, E, exponent sign and 4 digits. The digits come from two
// roundings: to 18 significant digits (ties to even, exact, by the C library in the default
// rounding mode), then those cut to 15 with a sixteenth digit of 5 or more rounding up.
void formatStrNumber(double value, char out[24])
{
    std::memset(out, ' ', 23);
    out[23] = 0;
    if (std::isnan(value)) { std::memcpy(out + 20, "NAN", 3); return; }
    if (std::isinf(value)) {
        if (value < 0) std::memcpy(out + 19, "-INF", 4);
        else std::memcpy(out + 20, "INF", 3);
        return;
    }

    char digits[19];                                   // 18 significant digits
    int exponent = 0;
    double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        std::memset(digits, '0', 18);
    } else {
        char text[40];                                 // "d.ddddddddddddddddde+ddd"
        int saved = fpTrapsSuspend();
        std::snprintf(text, sizeof text, "%.17e", magnitude);
        fpTrapsResume(saved);
        digits[0] = text[0];
        std::memcpy(digits + 1, text + 2, 17);
        exponent = std::atoi(text + 20);               // after "d." and 17 digits and "e"
    }

    if (digits[15] >= '5') {                           // round the fifteenth digit up, carrying left
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            digits[i]++;
        } else {                                       // the carry ran past the first digit
            digits[0] = '1';
            exponent++;
        }
    }

    out[0] = std::signbit(value) ? '-' : ' ';
    out[1] = digits[0];
    out[2] = '.';
    std::memcpy(out + 3, digits + 1, 14);
    out[17] = 'E';
    out[18] = exponent < 0 ? '-' : '+';
    int e = exponent < 0 ? -exponent : exponent;
    for (int i = 22; i >= 19; i--, e /= 10) out[i] = static_cast<char>('0' + e % 10);
}

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// The outline goes to a temporary file beside the target, which is flushed to the disk and
// then renamed over the target: a save that fails half-way leaves the old file as it was.
// No heap memory is taken, so the crash save works with an exhausted heap too.
static bool writeAll(int fd, const char *data, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void formatOutlineLine(const OutlineRecord &record, char line[73])
{
    char number[24];
    formatStrNumber(record.x, number);
    std::memcpy(line, number, 23);
    line[23] = ' ';
    formatStrNumber(record.y, number);
    std::memcpy(line + 24, number, 23);
    line[47] = ' ';
    formatStrNumber(record.degrees, number);
    std::memcpy(line + 48, number, 23);
    line[71] = '\r';
    line[72] = '\n';
}

bool writeOutlineFileFrom(const char *fileName, bool (*next)(void *context, OutlineRecord &record), void *context)
{
    char tempName[4096];                               // fileName + "." + pid + ".tmp"
    size_t nameLength = std::strlen(fileName);
    if (nameLength + 32 > sizeof tempName) return false;
    std::memcpy(tempName, fileName, nameLength);
    char suffix[32];
    int saved = fpTrapsSuspend();
    std::snprintf(suffix, sizeof suffix, ".%ld.tmp", static_cast<long>(::getpid()));
    fpTrapsResume(saved);
    std::memcpy(tempName + nameLength, suffix, std::strlen(suffix) + 1);

    int fd = ::open(tempName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    struct stat old;
    if (::stat(fileName, &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777); // keep its mode

    bool ok = true;
    char buffer[4096];                                 // whole lines of 73 bytes
    size_t used = 0;
    OutlineRecord record;
    while (ok && next(context, record)) {
        formatOutlineLine(record, buffer + used);
        used += 73;
        if (used + 73 > sizeof buffer) {
            ok = writeAll(fd, buffer, used);
            used = 0;
        }
    }
    if (ok && used > 0) ok = writeAll(fd, buffer, used);
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(tempName, fileName) == 0;
    if (!ok) {
        int reason = errno;                            // the caller reports why the save failed, not the clean-up
        ::unlink(tempName);
        errno = reason;
    }
    return ok;
}

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// Bytes 0-32 other than 26 are blanks; byte 26 ends the data. A number is a run of bytes above
// 32, at most 64 of them: [+|-] digits [. digits] [E|e [+|-] digits], with a digit or the point
// before the exponent part, the exponent within -4998..4998, and the whole run used up.
struct ByteReader {
    const unsigned char *data;                         // the file's bytes
    size_t pos;                                        // next byte to read
    size_t end;                                        // the physical end, or the first byte 26
};

static bool isBlank(unsigned char b) { return b <= 32; }
static bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

static void skipBlanks(ByteReader &r)
{
    while (r.pos < r.end && isBlank(r.data[r.pos])) r.pos++;
}

// The value of one run, or false when the run is not a number or is beyond the double range.
static bool parseNumber(const unsigned char *run, size_t n, double &value)
{
    size_t i = 0;
    if (i < n && (run[i] == '+' || run[i] == '-')) i++;
    size_t mantissaDigits = 0;
    while (i < n && isDigit(run[i])) { i++; mantissaDigits++; }
    bool point = false;
    if (i < n && run[i] == '.') {
        point = true;
        i++;
        while (i < n && isDigit(run[i])) { i++; mantissaDigits++; }
    }
    if (mantissaDigits == 0 && !point) return false;
    long exponent = 0;
    if (i < n && (run[i] == 'E' || run[i] == 'e')) {
        i++;
        if (i < n && (run[i] == '+' || run[i] == '-')) i++;
        size_t exponentDigits = 0;
        while (i < n && isDigit(run[i])) {
            if (exponent <= 100000) exponent = exponent * 10 + (run[i] - '0');
            i++;
            exponentDigits++;
        }
        if (exponentDigits == 0) return false;
        if (exponent > 4998) return false;             // the same bound for either sign
    }
    if (i != n) return false;

    bool negative = run[0] == '-';
    if (mantissaDigits == 0) {                         // the point alone: zero
        value = negative ? -0.0 : 0.0;
        return true;
    }
    char text[72];
    std::memcpy(text, run, n);
    text[n] = 0;
    int saved = fpTrapsSuspend();                      // an overflow or underflow here is not a failure
    char *stop = nullptr;
    value = std::strtod(text, &stop);
    fpTrapsResume(saved);
    if (std::isinf(value) || std::isnan(value)) return false; // beyond the range of a double
    return true;
}

// Reads the next number; the end of the data reads as 0. Gives false for a malformed number.
static bool readNumber(ByteReader &r, double &value)
{
    value = 0.0;
    skipBlanks(r);
    if (r.pos >= r.end) return true;
    size_t start = r.pos;
    while (r.pos < r.end && !isBlank(r.data[r.pos]) && r.pos - start < 64) r.pos++;
    if (!parseNumber(r.data + start, r.pos - start, value)) {
        value = 0.0;
        return false;
    }
    return true;
}

// Everything up to and including the next line end: CR LF, a lone CR or a lone LF.
static void skipRestOfLine(ByteReader &r)
{
    while (r.pos < r.end) {
        unsigned char b = r.data[r.pos++];
        if (b == '\n') return;
        if (b == '\r') {
            if (r.pos < r.end && r.data[r.pos] == '\n') r.pos++;
            return;
        }
    }
}

// The file's bytes, or false when it cannot be opened. A read error ends the data there.
static bool readWholeFile(const char *fileName, std::vector<unsigned char> &bytes)
{
    FILE *f = std::fopen(fileName, "rb");
    if (f == nullptr) return false;
    unsigned char chunk[8192];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

// A corner farther out than this cannot be drawn, picked or tested for crossings: the products
// of its coordinates in those tests (up to the third power), or its position in a zoomed view,
// would overflow and end the designer with a run-time failure. The solver takes far smaller ones.
static const double largestCoordinate = 1e100;

// Every record of the data, up to and including one with a malformed number.
static void readRecords(ByteReader &r, std::vector<OutlineRecord> &records)
{
    for (;;) {
        skipBlanks(r);
        if (r.pos >= r.end) return;
        double v[3] = {0.0, 0.0, 0.0};                 // x, y, slope in degrees
        bool wellFormed = true;
        for (int i = 0; i < 3 && wellFormed; i++) {
            wellFormed = readNumber(r, v[i]);
            if (wellFormed && i < 2 && std::fabs(v[i]) > largestCoordinate) {
                v[i] = 0.0;                            // read as a malformed number
                wellFormed = false;
            }
        }
        records.push_back({v[0], v[1], v[2]});
        if (!wellFormed) return;                       // a malformed number ends the read
        skipRestOfLine(r);
    }
}

void readOutlineBytes(const char *data, size_t n, std::vector<OutlineRecord> &records)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    ByteReader r = {bytes, 0, n};
    for (size_t i = 0; i < n; i++) {
        if (bytes[i] == 26) { r.end = i; break; }      // byte 26 marks the end of the data
    }
    readRecords(r, records);
}

bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fileName, bytes)) return false;
    readOutlineBytes(reinterpret_cast<const char *>(bytes.data()), bytes.size(), records);
    return true;
}
