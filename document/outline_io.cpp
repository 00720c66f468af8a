// outline_io.cpp: the document's outline from and to the outline file's records.
//
// Index
//   - Building the outline
//   - Writing the outline
#include "outline_io.h"

#include <cstdint>  // Required for: uint64_t

#include "document/outline_document.h"
#include "foundation/fp_env.h"
#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Building the outline
//----------------------------------------------------------------------------------
// An outline too large for the item heap is refused like a file that cannot be opened: taking
// it would end the program with failure 203 after the current outline had been dropped.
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

bool loadOutlineFile(const char *fileName)
{
    std::vector<OutlineRecord> records;
    if (!readOutlineFile(fileName, records) || !outlineRecordsFit(records)) return false;
    listClear(outline);
    listClear(ridges);
    buildOutline(records);
    if (outline.count < 3) {                           // the loaded corners are dropped
        listClear(outline);
        allSlopesEqual = true;
    }
    return true;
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

bool writeOutlineFile(const char *fileName)
{
    const OutlineEdge *edge = listHeadAs<OutlineEdge>(outline);
    return writeOutlineFileFrom(fileName, nextEdgeRecord, &edge);
}
