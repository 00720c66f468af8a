// outline_load_fuzz.cpp: arbitrary bytes as an outline file. The loader must never crash or
// read out of bounds, must leave either no outline or a closed chain of at least three edges,
// and a finite outline it loaded must save and load back to as many edges. The records read
// from the bytes in memory are the records read from the file of those bytes, and a refused
// file gives no records at all.
#include <unistd.h>  // Required for: getpid()

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/outline_io.h"
#include "document/outline_document.h"

namespace {

std::string tempPath(const char *what)
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/kalvedo_fuzz_" + std::to_string(getpid()) + what;
}

void clearLists()
{
    listClear(outline);
    listClear(ridges);
}

bool closedChain()
{
    if (outline.count == 0) return true;
    if (outline.count < 3) return false;
    const OutlineEdge *e = listHeadAs<OutlineEdge>(outline);
    for (; e != nullptr; e = nextAs(e)) {
        const OutlineEdge *n = listNextAs(outline, e);
        if (std::memcmp(&e->line.end, &n->line.start, sizeof(Point2)) != 0) return false;
    }
    return true;
}

bool modestValues()
{
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        double degrees = e->slope * 180.0 / 3.141592653589793;
        for (double v : {e->line.start.x, e->line.start.y, degrees})
            if (!std::isfinite(v) || std::fabs(v) > 1e300) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string input = tempPath(".str");
    static const std::string copy = tempPath("_copy.str");
    FILE *f = std::fopen(input.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    std::vector<OutlineRecord> fromBytes, fromFile;
    OutlineKeywords keywords;
    OutlineReadError error;
    bool readBytes = readOutlineBytes(reinterpret_cast<const char *>(data), size, fromBytes, keywords, error);
    if (!readBytes && !fromBytes.empty()) std::abort(); // refused whole
    if (readOutlineFile(input.c_str(), fromFile) != readBytes || fromBytes.size() != fromFile.size()) std::abort();
    if (!fromBytes.empty() && std::memcmp(fromBytes.data(), fromFile.data(), fromBytes.size() * sizeof(OutlineRecord)) != 0) std::abort();

    clearLists();
    loadOutlineFile(input.c_str());
    if (!closedChain()) std::abort();
    if (outline.count >= 3 && modestValues()) {
        int32_t count = outline.count;
        if (!writeOutlineFile(copy.c_str())) std::abort();
        loadOutlineFile(copy.c_str());
        if (outline.count != count || !closedChain()) std::abort();
    }
    clearLists();
    return 0;
}
