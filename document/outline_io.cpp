// outline_io.cpp: the document's outline from and to the outline file's records.
//
// Index
//   - Building the outline
//   - Writing the outline
#include "outline_io.h"

#include <cstdint>  // Required for: uint64_t
#include <cstring>  // Required for: std::strcpy(), std::strcat()

#include "document/design_units.h"
#include "document/outline_document.h"
#include "foundation/fp_env.h"
#include "foundation/geometry.h"
#include "solver/outline_crossing.h"

//----------------------------------------------------------------------------------
// Building the outline
//----------------------------------------------------------------------------------
// An outline too large for the item heap is refused like a file that cannot be opened: taking
// it would end the program with failure 203 after the current outline had been dropped.
void takeFileUnit(const OutlineKeywords &keywords)
{
    metresPerWorldUnit = keywords.metresPerUnit > 0.0 ? keywords.metresPerUnit : 1.0; // no UNIT: a metre, as always
    uint8_t unit = 0;
    if (keywords.metresPerUnit > 0.0 && designUnitOfMetres(keywords.metresPerUnit, unit)) designUnit = unit;
}

bool outlineRecordsFit(const std::vector<OutlineRecord> &records)
{
    uint64_t freed = uint64_t(outline.count) * outline.itemSize + uint64_t(ridges.count) * ridges.itemSize;
    return records.size() < 3 || uint64_t(records.size()) * outline.itemSize <= itemHeapLargestFree(designerHeap) + freed;
}

void buildOutline(const std::vector<OutlineRecord> &records)
{
    startChain();
    allSlopesEqual = true;
    for (const OutlineRecord &rec : records) {
        if (rec.degrees != 45.0) allSlopesEqual = false;
        addChainPoint(rec.x, rec.y, degToRad(rec.degrees));
    }
    closeChain();
}

void buildOpenOutline(const std::vector<OutlineRecord> &records)
{
    allSlopesEqual = true;
    for (size_t i = 0; i + 1 < records.size(); i++) {
        const OutlineRecord &a = records[i], &b = records[i + 1];
        if (a.degrees != 45.0) allSlopesEqual = false;
        addEdgeFromPoints(a.x, a.y, b.x, b.y, degToRad(a.degrees));
    }
}

bool readDesignerOutline(const char *fileName, std::vector<OutlineRecord> &records, OutlineKeywords &keywords,
                         OutlineReadError &error)
{
    if (!readOutlineFile(fileName, records, keywords, error)) return false;
    auto refuse = [&](const std::string &reason) {
        records.clear();
        keywords = OutlineKeywords();
        error.line = 0;
        error.reason = reason;
        return false;
    };
    if (records.empty() && !keywords.open) return refuse("the file holds no outline");
    if (records.size() < 3 && !keywords.open) return refuse("an outline of fewer than three corners");
    size_t a = 0, b = 0;
    if (outlineRecordsCross(records, !keywords.open, a, b))
        return refuse("the outline crosses itself: the edges from corners " + std::to_string(a + 1) + " and " +
                      std::to_string(b + 1));
    return true;
}

bool loadOutlineFile(const char *fileName, OutlineReadError &error, OutlineKeywords &keywords)
{
    std::vector<OutlineRecord> records;
    if (!readDesignerOutline(fileName, records, keywords, error)) return false;
    if (!outlineRecordsFit(records)) {
        error.line = 0;
        error.reason = "the outline is too large for the designer's memory";
        return false;
    }
    listClear(outline);
    listClear(ridges);
    if (keywords.open) buildOpenOutline(records);
    else buildOutline(records);
    takeFileUnit(keywords);
    return true;
}

bool loadOutlineFile(const char *fileName, OutlineReadError &error)
{
    OutlineKeywords keywords;
    return loadOutlineFile(fileName, error, keywords);
}

bool loadOutlineFile(const char *fileName)
{
    OutlineReadError error;
    OutlineKeywords keywords;
    return loadOutlineFile(fileName, error, keywords);
}

//----------------------------------------------------------------------------------
// Writing the outline
//----------------------------------------------------------------------------------
// The next edge of the outline as a record; the context is the edge to give next.
static bool nextEdgeRecord(void *context, OutlineRecord &record)
{
    const OutlineEdge *&e = *static_cast<const OutlineEdge **>(context);
    if (e == nullptr) return false;
    record.x = e->line.start.x;
    record.y = e->line.start.y;
    int traps = fpTrapsSuspend();                      // a slope near the double limit may round to INF
    record.degrees = radToDeg(e->slope);
    fpTrapsResume(traps);
    e = nextAs(e);
    return true;
}

// The keyword section the file needs: OPEN for an outline still being drawn, UNIT where a world
// unit is not a metre; nothing at all (no byte 26) for a closed outline in metres, which is
// written byte for byte as it always was. On the stack: the crash save has no heap.
static const char *keywordSection(bool open, char section[96])
{
    bool unit = metresPerWorldUnit != 1.0;
    if (!open && !unit) return nullptr;
    std::strcpy(section, open ? openOutlineSection : "\x1a\r\nKALVEDO-STR 2\r\n");
    if (unit) {
        char number[24];
        formatStrNumber(metresPerWorldUnit, number);
        const char *digits = number;
        while (*digits == ' ') ++digits;               // the number's field is right-aligned
        std::strcat(section, "UNIT ");
        std::strcat(section, digits);
        std::strcat(section, "\r\n");
    }
    return section;
}

bool writeOutlineFile(const char *fileName)
{
    const OutlineEdge *edge = listHeadAs<OutlineEdge>(outline);
    char section[96];
    return writeOutlineFileFrom(fileName, nextEdgeRecord, &edge, keywordSection(false, section));
}

// Where writeOpenOutlineFile's records come from.
struct OpenOutlineSource {
    const OutlineEdge *edge;                           // the edge to give next
    Point2 last;                                       // then this corner
    bool lastGiven;                                    // and it has been given
};

// The start corner of each edge, then the last corner with the slope new edges take.
static bool nextOpenRecord(void *context, OutlineRecord &record)
{
    OpenOutlineSource &s = *static_cast<OpenOutlineSource *>(context);
    if (s.edge != nullptr) return nextEdgeRecord(&s.edge, record);
    if (s.lastGiven) return false;
    s.lastGiven = true;
    record.x = s.last.x;
    record.y = s.last.y;
    record.degrees = 45.0;                             // the edge from it is not drawn yet
    return true;
}

bool writeOpenOutlineFile(const char *fileName, const Point2 &lastCorner)
{
    OpenOutlineSource source = {listHeadAs<OutlineEdge>(outline), lastCorner, false};
    char section[96];
    return writeOutlineFileFrom(fileName, nextOpenRecord, &source, keywordSection(true, section));
}
