// line_overlay.cpp: the overlay of ridges made at one sweep on one line.
//
// Index
//   - Grouping: the line and sweep of a ridge
//   - The overlay of one group
//   - overlayLineRidges
#include "line_overlay.h"

#include <algorithm>                                   // Required for: sort(), min(), max()
#include <cmath>                                       // Required for: fabs(), atan2()
#include <vector>                                      // Required for: std::vector

#include "solver/engine_state.h"
#include "solver/ridge_trace.h"

//----------------------------------------------------------------------------------
// Grouping: the line and sweep of a ridge
//----------------------------------------------------------------------------------
static LinePiece pieceOf(const EngineState &eng, size_t i)
{
    const RidgeRecord &r = eng.result->records[i];
    Point2 p = ridgeOf(eng, r).start, q = ridgeOf(eng, r).end;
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
static bool oneLine(const EngineState &eng, const LinePiece &a, const LinePiece &b)
{
    double tol = eng.wave.lengthTol;
    return std::fabs(a.sweep - b.sweep) <= tol && std::fabs(a.offset - b.offset) <= tol &&
           std::fabs(a.dir.x * b.dir.y - a.dir.y * b.dir.x) * std::max(a.hi - a.lo, b.hi - b.lo) <= tol;
}

//----------------------------------------------------------------------------------
// The overlay of one group
//----------------------------------------------------------------------------------
// Of the planes, the one that reached the side `side` of the line first: it rises toward the
// line from that side the fastest (the smallest inward travel toward the side per sweep).
static int32_t lowestOn(const EngineState &eng, const std::vector<int32_t> &planes, const Point2 &side)
{
    int32_t best = -1;
    double bestRate = 0.0;
    for (int32_t p : planes) {
        double rate = sweepTowardSide(planeOf(eng, p), side);
        if (best < 0 || rate < bestRate) {
            best = p;
            bestRate = rate;
        }
    }
    return best;
}

// Pieces of the overlay of a group on one line; the group's own records are dropped.
static void overlayGroup(EngineState &eng, const std::vector<LinePiece> &group, std::vector<RidgeRecord> &added, std::vector<uint8_t> &dropped)
{
    const LinePiece &first = group[0];
    OverlayScratch &o = eng.overlay;
    std::vector<double> &breaks = o.breaks;
    breaks.clear();
    for (const LinePiece &k : group) {
        breaks.push_back(k.lo);
        breaks.push_back(k.hi);
    }
    std::sort(breaks.begin(), breaks.end());
    std::vector<double> &kept = o.kept;
    kept.clear();
    for (double b : breaks)
        if (kept.empty() || b - kept.back() > eng.wave.lengthTol) kept.push_back(b);
    // Left of dir on the screen (y down) is (dir.y, -dir.x).
    const Point2 leftSide = {first.dir.y, -first.dir.x}, rightSide = {-first.dir.y, first.dir.x};
    auto at = [&](double s) { return Point2{s * first.dir.x - first.offset * first.dir.y, s * first.dir.y + first.offset * first.dir.x}; };
    int32_t openLeft = -1, openRight = -1;
    double openFrom = 0.0;
    bool open = false;
    auto close = [&](double to) {
        if (!open) return;
        RidgeRecord r = {};
        r.ridge = addRidge(eng, at(openFrom), at(to));
        r.leftPlane = openLeft;
        r.rightPlane = openRight;
        r.startSweep = r.endSweep = first.sweep;
        r.atOneSweep = true;
        RoofRidge &made = eng.result->ridges[static_cast<size_t>(r.ridge)];
        made.leftEdge = planeOf(eng, openLeft).edge;
        made.rightEdge = planeOf(eng, openRight).edge;
        added.push_back(r);
        open = false;
    };
    for (size_t i = 0; i + 1 < kept.size(); i++) {
        double m = 0.5 * (kept[i] + kept[i + 1]);
        std::vector<int32_t> &left = o.left, &right = o.right;
        left.clear();
        right.clear();
        for (const LinePiece &k : group)
            if (k.lo <= m && m <= k.hi) {
                left.push_back(k.leftPlane);
                right.push_back(k.rightPlane);
            }
        if (left.empty()) {
            close(kept[i]);
            continue;
        }
        int32_t l = lowestOn(eng, left, leftSide), r = lowestOn(eng, right, rightSide);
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
void overlayLineRidges(EngineState &eng)
{
    OverlayScratch &o = eng.overlay;
    std::vector<LinePiece> &pieces = o.pieces;
    pieces.clear();
    for (size_t i = 0; i < eng.result->records.size(); i++)
        if (eng.result->records[i].atOneSweep) pieces.push_back(pieceOf(eng, i));
    if (pieces.size() < 2) return;
    // By the line's offset: the pieces of one line lie within the tolerance of one another.
    std::sort(pieces.begin(), pieces.end(), [](const LinePiece &a, const LinePiece &b) { return a.offset < b.offset; });
    std::vector<uint8_t> &dropped = o.dropped, &grouped = o.grouped;
    std::vector<RidgeRecord> &added = o.added;
    dropped.assign(eng.result->records.size(), 0);
    added.clear();
    grouped.assign(pieces.size(), 0);
    double tol = eng.wave.lengthTol;
    for (size_t i = 0; i < pieces.size(); i++) {
        if (grouped[i]) continue;
        // Every piece on i's line that overlaps the group so far (a chain of overlaps).
        std::vector<LinePiece> &group = o.group;
        group.assign(1, pieces[i]);
        double lo = pieces[i].lo, hi = pieces[i].hi;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t j = i + 1; j < pieces.size() && pieces[j].offset - pieces[i].offset <= 2.0 * tol; j++) {
                if (grouped[j] || !oneLine(eng, pieces[i], pieces[j])) continue;
                if (pieces[j].lo >= hi - tol || pieces[j].hi <= lo + tol) continue; // touching ends is no overlap
                grouped[j] = 1;
                group.push_back(pieces[j]);
                lo = std::min(lo, pieces[j].lo);
                hi = std::max(hi, pieces[j].hi);
                grew = true;
            }
        }
        if (group.size() > 1) overlayGroup(eng, group, added, dropped);
    }
    if (added.empty()) return;
    std::vector<RidgeRecord> &table = o.table;
    table.clear();
    for (size_t i = 0; i < eng.result->records.size(); i++) {
        if (dropped[i]) dropRidge(eng, eng.result->records[i].ridge);
        else table.push_back(eng.result->records[i]);
    }
    table.insert(table.end(), added.begin(), added.end());
    eng.result->records.swap(table);
}
