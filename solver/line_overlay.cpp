// line_overlay.cpp: the overlay of ridges made at one sweep on one line.
//
// Index
//   - Grouping: the line and sweep of a ridge
//   - The overlay of one group
//   - overlayLineRidges
#include "line_overlay.h"

#include <algorithm>  // Required for: sort(), min(), max()
#include <cmath>      // Required for: fabs(), atan2()
#include <vector>     // Required for: std::vector

#include "solver/roof_check.h"
#include "document/outline_document.h"
#include "solver/skeleton_engine.h"
#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// Grouping: the line and sweep of a ridge
//----------------------------------------------------------------------------------
// A ridge made at one sweep, measured on its line: the direction (turned to one half-turn),
// the offset of the line from the origin, and where its ends lie along it.
struct LinePiece {
    size_t record;                                     // index in engineRidges
    double sweep;                                      // where it was made
    Point2 dir;                                        // unit direction, x > 0 or x = 0 and y > 0
    double offset;                                     // the line's distance along (-dir.y, dir.x) from the origin
    double lo, hi;                                     // its ends along dir, lo < hi
    int32_t leftPlane, rightPlane;                     // planes left and right of dir as seen on the screen
};

static LinePiece pieceOf(size_t i)
{
    const EngineRidge &r = engineRidges[i];
    Point2 p = r.seg->line.start, q = r.seg->line.end;
    double dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
    bool flip = dx < 0.0 || (dx == 0.0 && dy < 0.0);
    Point2 d = {dx / len, dy / len};
    if (flip) d = {-d.x, -d.y};
    LinePiece k = {};
    k.record = i;
    k.sweep = r.startSweep;
    k.dir = d;
    k.offset = -d.y * p.x + d.x * p.y;
    double a = d.x * p.x + d.y * p.y, b = d.x * q.x + d.y * q.y;
    k.lo = std::min(a, b);
    k.hi = std::max(a, b);
    k.leftPlane = flip ? r.rightPlane : r.leftPlane;
    k.rightPlane = flip ? r.leftPlane : r.rightPlane;
    return k;
}

// The two pieces lie on one line at one sweep.
static bool oneLine(const LinePiece &a, const LinePiece &b)
{
    double tol = wavefront.lengthTol;
    return std::fabs(a.sweep - b.sweep) <= tol && std::fabs(a.offset - b.offset) <= tol &&
           std::fabs(a.dir.x * b.dir.y - a.dir.y * b.dir.x) * std::max(a.hi - a.lo, b.hi - b.lo) <= tol;
}

//----------------------------------------------------------------------------------
// The overlay of one group
//----------------------------------------------------------------------------------
// Of the planes, the one that reached the side `side` of the line first: it rises toward the
// line from that side the fastest (the smallest inward travel toward the side per sweep).
static int32_t lowestOn(const std::vector<int32_t> &planes, const Point2 &side)
{
    int32_t best = -1;
    double bestRate = 0.0;
    for (int32_t p : planes) {
        double rate = sweepTowardSide(planeOf(p), side);
        if (best < 0 || rate < bestRate) {
            best = p;
            bestRate = rate;
        }
    }
    return best;
}

// Pieces of the overlay of a group on one line; the group's own records are dropped.
static void overlayGroup(const std::vector<LinePiece> &group, std::vector<EngineRidge> &added, std::vector<uint8_t> &dropped)
{
    const LinePiece &first = group[0];
    std::vector<double> breaks;
    for (const LinePiece &k : group) {
        breaks.push_back(k.lo);
        breaks.push_back(k.hi);
    }
    std::sort(breaks.begin(), breaks.end());
    std::vector<double> kept;
    for (double b : breaks)
        if (kept.empty() || b - kept.back() > wavefront.lengthTol) kept.push_back(b);
    // Left of dir on the screen (y down) is (dir.y, -dir.x).
    const Point2 leftSide = {first.dir.y, -first.dir.x}, rightSide = {-first.dir.y, first.dir.x};
    auto at = [&](double s) { return Point2{s * first.dir.x - first.offset * first.dir.y, s * first.dir.y + first.offset * first.dir.x}; };
    int32_t openLeft = -1, openRight = -1;
    double openFrom = 0.0;
    bool open = false;
    auto close = [&](double to) {
        if (!open) return;
        EngineRidge r = {};
        r.seg = addRidge(at(openFrom), at(to));
        r.leftPlane = openLeft;
        r.rightPlane = openRight;
        r.startSweep = r.endSweep = first.sweep;
        r.atOneSweep = true;
        r.seg->leftEdge = planeOf(openLeft).edge;
        r.seg->rightEdge = planeOf(openRight).edge;
        added.push_back(r);
        open = false;
    };
    for (size_t i = 0; i + 1 < kept.size(); i++) {
        double m = 0.5 * (kept[i] + kept[i + 1]);
        std::vector<int32_t> left, right;
        for (const LinePiece &k : group)
            if (k.lo <= m && m <= k.hi) {
                left.push_back(k.leftPlane);
                right.push_back(k.rightPlane);
            }
        if (left.empty()) {
            close(kept[i]);
            continue;
        }
        int32_t l = lowestOn(left, leftSide), r = lowestOn(right, rightSide);
        if (open && (l != openLeft || r != openRight)) close(kept[i]);
        if (!open) {
            openLeft = l;
            openRight = r;
            openFrom = kept[i];
            open = true;
        }
    }
    close(kept.back());
    for (const LinePiece &k : group) dropped[k.record] = 1;
}

//----------------------------------------------------------------------------------
// overlayLineRidges
//----------------------------------------------------------------------------------
void overlayLineRidges()
{
    std::vector<LinePiece> pieces;
    for (size_t i = 0; i < engineRidges.size(); i++)
        if (engineRidges[i].atOneSweep) pieces.push_back(pieceOf(i));
    if (pieces.size() < 2) return;
    // By the line's offset: the pieces of one line lie within the tolerance of one another.
    std::sort(pieces.begin(), pieces.end(), [](const LinePiece &a, const LinePiece &b) { return a.offset < b.offset; });
    std::vector<uint8_t> dropped(engineRidges.size(), 0);
    std::vector<EngineRidge> added;
    std::vector<uint8_t> grouped(pieces.size(), 0);
    double tol = wavefront.lengthTol;
    for (size_t i = 0; i < pieces.size(); i++) {
        if (grouped[i]) continue;
        // Every piece on i's line that overlaps the group so far (a chain of overlaps).
        std::vector<LinePiece> group = {pieces[i]};
        double lo = pieces[i].lo, hi = pieces[i].hi;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t j = i + 1; j < pieces.size() && pieces[j].offset - pieces[i].offset <= 2.0 * tol; j++) {
                if (grouped[j] || !oneLine(pieces[i], pieces[j])) continue;
                if (pieces[j].lo >= hi - tol || pieces[j].hi <= lo + tol) continue; // touching ends is no overlap
                grouped[j] = 1;
                group.push_back(pieces[j]);
                lo = std::min(lo, pieces[j].lo);
                hi = std::max(hi, pieces[j].hi);
                grew = true;
            }
        }
        if (group.size() > 1) overlayGroup(group, added, dropped);
    }
    if (added.empty()) return;
    std::vector<EngineRidge> table;
    for (size_t i = 0; i < engineRidges.size(); i++) {
        if (dropped[i]) listRemove(ridges, asItem(engineRidges[i].seg), true);
        else table.push_back(engineRidges[i]);
    }
    table.insert(table.end(), added.begin(), added.end());
    engineRidges.swap(table);
}
