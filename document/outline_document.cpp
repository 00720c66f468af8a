// outline_document.cpp: the designer's heap, creating outline edges and ridge segments;
// crossing and height queries; the plain views of the outline and the ridges.
//
// Index
//   - The heap
//   - Lists
//   - Creation and the chain builder
//   - Queries
//   - Views for the engine and the model
#include "outline_document.h"

#include <cmath>   // Required for: fabs()
#include <cstdio>  // Required for: fprintf()
#include <cstdlib> // Required for: _Exit()

#include "document/solve_modes.h"

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
static void heapExhausted(void *, size_t size)
{
    std::fprintf(stderr, "kalvedo: out of memory: a request of %zu bytes cannot be met\n", size);
    std::_Exit(203);
}

ItemHeap designerHeap = {256ull * 1024 * 1024, 0, heapExhausted, nullptr}; // 256 MiB: millions of edges, still a real limit

void *designerAlloc(size_t size)
{
    void *block = itemAlloc(designerHeap, size);
    if (block == nullptr) std::_Exit(203);             // a failure function that returns still ends the designer
    return block;
}

//----------------------------------------------------------------------------------
// Lists
//----------------------------------------------------------------------------------
ItemList outline = {nullptr, nullptr, 0, outlineItemSize, outlineTag, &designerHeap}; // the user's outline
ItemList ridges = {nullptr, nullptr, 0, ridgeItemSize, ridgesTag, &designerHeap};     // the last solve's roof lines
bool allSlopesEqual = true;                                             // heights are plain distances

//----------------------------------------------------------------------------------
// Creation and the chain builder
//----------------------------------------------------------------------------------
bool chainPending = false;                             // the next point starts a chain
Point2 chainLastPoint = {0.0, 0.0};                    // the last chain point
double chainLastSlope = 0.0;                           // its slope

OutlineEdge *addEdge(const LineSeg &line, double slope)
{
    OutlineEdge *edge = static_cast<OutlineEdge *>(designerAlloc(outline.itemSize));
    listAppend(outline, asItem(edge), false);
    edge->line = line;
    edge->slope = slope;
    return edge;
}

OutlineEdge *addEdgeFromPoints(double ax, double ay, double bx, double by, double slope)
{
    LineSeg line = {};
    line.start = {ax, ay};
    line.end = {bx, by};
    return addEdge(line, slope);
}

void startChain() { chainPending = true; }

void addChainPoint(double x, double y, double slope)
{
    if (!chainPending) addEdgeFromPoints(chainLastPoint.x, chainLastPoint.y, x, y, chainLastSlope);
    chainPending = false;
    chainLastPoint = {x, y};
    chainLastSlope = slope;
}

void closeChain()
{
    if (listIsEmpty(outline)) return;
    const OutlineEdge *first = listHeadAs<OutlineEdge>(outline);
    const OutlineEdge *last = listTailAs<OutlineEdge>(outline);
    addEdgeFromPoints(last->line.end.x, last->line.end.y, first->line.start.x, first->line.start.y, chainLastSlope);
}

RidgeSeg *addRidge(const Point2 &p, const Point2 &q)
{
    RidgeSeg *ridge = static_cast<RidgeSeg *>(designerAlloc(ridges.itemSize));
    ridge->line.start = p;
    ridge->line.end = q;
    ridge->leftEdge = -1;
    ridge->rightEdge = -1;
    ridge->wallEdge = -1;
    listAppend(ridges, asItem(ridge), false);
    return ridge;
}

//----------------------------------------------------------------------------------
// Queries
//----------------------------------------------------------------------------------
bool crossesOutlineExcept(const LineSeg &seg, const OutlineEdge *skip1, const OutlineEdge *skip2, const OutlineEdge *skip3)
{
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        if (e == skip1) continue;
        if (skip2 != nullptr && e == skip2) continue;
        if (skip3 != nullptr && e == skip3) continue;
        if (intersectSegments(seg, e->line, true).crosses) return true;
    }
    return false;
}

double edgeRoofHeight(const Point2 &p, const OutlineEdge &edge)
{
    const LineSeg &l = edge.line;
    double d = std::fabs(((p.x - l.start.x) * l.dy - (p.y - l.start.y) * l.dx) / l.length);
    return allSlopesEqual ? d : d * edge.slopeTan;
}

//----------------------------------------------------------------------------------
// Views for the engine and the model
//----------------------------------------------------------------------------------
std::vector<RoofRing> documentRings()
{
    std::vector<RoofRing> rings;
    documentRingsInto(rings);
    return rings;
}

void documentRingsInto(std::vector<RoofRing> &rings)
{
    rings.resize(1);                                   // the vector's room stays for the next call
    RoofRing &ring = rings[0];
    ring.clear();
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) ring.push_back({e->line.start, e->slope});
}

std::vector<RoofRidge> documentRidges()
{
    std::vector<RoofRidge> out;
    documentRidgesInto(out);
    return out;
}

void documentRidgesInto(std::vector<RoofRidge> &out)
{
    out.clear();                                       // the vector's room stays for the next call
    for (const RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) out.push_back({r->line.start, r->line.end, r->leftEdge, r->rightEdge, r->wallEdge});
}
