// outline_file.cpp: reading and writing the outline file format, bytes to records and back.
//
// Index
//   - The 23-character number (formatStrNumber)
//   - Writing (formatOutlineLine, writeOutlineFileFrom): a temporary file in the same folder,
//     renamed over the old one
//   - Reading (readOutlineBytes, readOutlineFile): lines, words, the number forms, byte 26 and
//     the keyword section, regular files of bounded size read once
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
#include <cstring>  // Required for: memcpy(), memset(), strlen(), strerror()
#include <string>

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
    return writeOutlineFileFrom(fileName, next, context, nullptr);
}

bool writeOutlineFileFrom(const char *fileName, bool (*next)(void *context, OutlineRecord &record), void *context,
                          const char *after)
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
    if (ok && after != nullptr) ok = writeAll(fd, after, std::strlen(after));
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
// A number is [+|-] digits [. digits] [E|e [+|-] digits], with a digit or the point before the
// exponent part, the exponent within -4998..4998, at most 64 characters.
static bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }
static bool isBlank(unsigned char b) { return b == ' ' || b == '\t'; }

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
    char text[outlineNumberMaxLength + 8];
    std::memcpy(text, run, n);
    text[n] = 0;
    int saved = fpTrapsSuspend();                      // an overflow or underflow here is not a failure
    char *stop = nullptr;
    value = std::strtod(text, &stop);
    fpTrapsResume(saved);
    if (std::isinf(value) || std::isnan(value)) return false; // beyond the range of a double
    return true;
}

// A corner farther out than this cannot be drawn, picked or tested for crossings: the products
// of its coordinates in those tests (up to the third power), or its position in a zoomed view,
// would overflow and end the designer with a run-time failure. The solver takes far smaller ones.
static const double largestCoordinate = 1e100;

// One line of the file without its line end.
struct TextLine {
    const unsigned char *bytes;                        // its first byte
    size_t n;                                          // its length
};

// The blank-separated words of a line; false (with the reason) for a control byte in it.
static bool splitWords(const TextLine &line, std::vector<TextLine> &words, std::string &reason)
{
    words.clear();
    size_t i = 0;
    while (i < line.n) {
        unsigned char b = line.bytes[i];
        if (isBlank(b)) { i++; continue; }
        size_t start = i;
        while (i < line.n && !isBlank(line.bytes[i])) {
            unsigned char c = line.bytes[i];
            if (c == 0) { reason = "a NUL byte"; return false; }
            if (c < 32 || c == 127) { reason = "a control byte"; return false; }
            i++;
        }
        words.push_back({line.bytes + start, i - start});
    }
    return true;
}

// A word as a number, with the reason it is not one.
static bool readWord(const TextLine &word, double &value, std::string &reason)
{
    if (word.n > outlineNumberMaxLength) {
        reason = "a number longer than 64 characters";
        return false;
    }
    if (!parseNumber(word.bytes, word.n, value)) {
        reason = "not a number: \"" + std::string(reinterpret_cast<const char *>(word.bytes), word.n) + "\"";
        return false;
    }
    return true;
}

// One outline line (of at least one word) as a record.
static bool readCornerLine(const std::vector<TextLine> &words, OutlineRecord &record, std::string &reason)
{
    double v[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < 3 && i < words.size(); i++) // a malformed word is said before a missing one
        if (!readWord(words[i], v[i], reason)) return false;
    if (words.size() == 1) { reason = "a corner has no y and no slope"; return false; }
    if (words.size() == 2) { reason = "a corner has no slope"; return false; }
    if (words.size() > 3) { reason = "more than three numbers on a corner's line"; return false; }
    if (std::fabs(v[0]) > largestCoordinate || std::fabs(v[1]) > largestCoordinate) {
        reason = "a coordinate beyond 1E100";
        return false;
    }
    record = {v[0], v[1], v[2]};
    return true;
}

// One keyword line (of at least one word).
static bool readKeywordLine(const std::vector<TextLine> &words, OutlineKeywords &keywords, std::string &reason)
{
    std::string keyword(reinterpret_cast<const char *>(words[0].bytes), words[0].n);
    if (keyword == "OPEN" && words.size() == 1) {
        keywords.open = true;
        return true;
    }
    if (keyword == "UNIT") {
        double metres = 0.0;
        if (words.size() != 2 || !readWord(words[1], metres, reason) || !(metres > 0.0)) {
            reason = "an unreadable UNIT line";
            return false;
        }
        keywords.metresPerUnit = metres;
        return true;
    }
    if (keyword == "OPEN") reason = "an unreadable OPEN line";
    else reason = "an unknown keyword \"" + keyword.substr(0, 32) + "\"";
    return false;
}

// The line starting at pos up to its line end (CR LF, a lone CR or a lone LF) or stop; pos
// moves past the line end.
static TextLine nextLine(const unsigned char *data, size_t &pos, size_t stop)
{
    size_t start = pos;
    while (pos < stop && data[pos] != '\r' && data[pos] != '\n') pos++;
    TextLine line = {data + start, pos - start};
    if (pos < stop && data[pos] == '\r') {
        pos++;
        if (pos < stop && data[pos] == '\n') pos++;
    } else if (pos < stop && data[pos] == '\n') {
        pos++;
    }
    return line;
}

bool readOutlineBytes(const char *chars, size_t n, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                      OutlineReadError &error)
{
    const unsigned char *data = reinterpret_cast<const unsigned char *>(chars);
    records.clear();
    keywords = OutlineKeywords();
    error = OutlineReadError();
    auto refuse = [&](long line, const std::string &reason) {
        records.clear();
        keywords = OutlineKeywords();
        error.line = line;
        error.reason = reason;
        return false;
    };
    if (n > size_t(outlineFileMaxBytes)) return refuse(0, "the file is larger than 100000000 bytes");

    size_t end = n;                                    // the outline's lines end at the first byte 26
    for (size_t i = 0; i < n; i++) {
        if (data[i] == 26) { end = i; break; }
    }

    std::vector<TextLine> words;
    std::string reason;
    size_t pos = 0;
    long lineNumber = 0;
    while (pos < end) {
        TextLine line = nextLine(data, pos, end);
        if (++lineNumber > outlineFileMaxLines) return refuse(lineNumber, "more than 1000000 lines");
        if (!splitWords(line, words, reason)) return refuse(lineNumber, reason);
        if (words.empty()) continue;                   // a blank line means nothing
        OutlineRecord record;
        if (!readCornerLine(words, record, reason)) return refuse(lineNumber, reason);
        records.push_back(record);
    }
    if (end == n) return true;

    // After byte 26: one line end, then the keyword section only when it begins with its line.
    if (end == 0 || data[end - 1] == '\r' || data[end - 1] == '\n') lineNumber++; // byte 26 begins a line of its own
    pos = end + 1;
    size_t stop = n;
    for (size_t i = pos; i < n; i++) {
        if (data[i] == 26) { stop = i; break; }        // a second byte 26 ends the keyword section
    }
    TextLine rest = nextLine(data, pos, stop);
    if (rest.n != 0) return true;                      // not a line end after byte 26: ignored as always
    size_t headerAt = pos;
    TextLine header = nextLine(data, pos, stop);
    lineNumber++;
    static const char headerText[] = "KALVEDO-STR 2";
    if (header.n != sizeof headerText - 1 || std::memcmp(data + headerAt, headerText, header.n) != 0) return true;
    while (pos < stop) {
        TextLine line = nextLine(data, pos, stop);
        if (++lineNumber > outlineFileMaxLines) return refuse(lineNumber, "more than 1000000 lines");
        if (!splitWords(line, words, reason)) return refuse(lineNumber, reason);
        if (words.empty()) continue;
        if (!readKeywordLine(words, keywords, reason)) return refuse(lineNumber, reason);
    }
    return true;
}

// The file's bytes, read once, or false with the reason: it cannot be opened, or is not a
// regular file (opened without blocking, so a FIFO with no writer is refused at once), or is
// larger than the bound.
static bool readWholeFile(const char *fileName, std::vector<unsigned char> &bytes, OutlineReadError &error)
{
    int fd = ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error.reason = std::strerror(errno);
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) error.reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) { ok = false; errno = EISDIR; error.reason = std::strerror(EISDIR); }
    else if (!S_ISREG(st.st_mode)) { ok = false; error.reason = "not a regular file"; errno = EINVAL; }
    else if (st.st_size > outlineFileMaxBytes) {
        ok = false;
        error.reason = "the file is larger than 100000000 bytes";
        errno = EFBIG;
    }
    if (ok) {
        bytes.resize(size_t(st.st_size) + 1);          // one byte more: a file that grew is seen
        size_t used = 0;
        while (used < bytes.size()) {
            ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) { ok = false; error.reason = std::strerror(errno); break; }
            if (got == 0) break;
            used += size_t(got);
        }
        if (ok && used > size_t(st.st_size)) { ok = false; error.reason = "the file changed while it was read"; }
        bytes.resize(used);
    }
    int reason = errno;
    ::close(fd);
    errno = reason;
    if (!ok) bytes.clear();
    return ok;
}

bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                     OutlineReadError &error)
{
    records.clear();
    keywords = OutlineKeywords();
    error = OutlineReadError();
    std::vector<unsigned char> bytes;
    if (!readWholeFile(fileName, bytes, error)) return false;
    return readOutlineBytes(reinterpret_cast<const char *>(bytes.data()), bytes.size(), records, keywords, error);
}

bool readOutlineFile(const char *fileName, std::vector<OutlineRecord> &records)
{
    OutlineKeywords keywords;
    OutlineReadError error;
    return readOutlineFile(fileName, records, keywords, error);
}
