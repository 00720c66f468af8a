// roof_check.cpp: residuals of the ridge ends on their planes, and the joints of the ridges.
//
// Index
//   - Residuals
//   - The check
//   - Joints (looseRidgeEnd)
#include "roof_check.h"

#include <algorithm>                                   // Required for: std::max, sort(), lower_bound()
#include <cmath>                                       // Required for: fabs(), isfinite()

#include "solver/engine_state.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// Residuals
//----------------------------------------------------------------------------------
double endResidual(const EngineState &eng, const Point2 &p, double sweep, int32_t a, int32_t b)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(sweep)) return INFINITY;
    return std::max(std::fabs(planeOffset(planeOf(eng, a), p, sweep)), std::fabs(planeOffset(planeOf(eng, b), p, sweep)));
}

double roofResidual(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin)
{
    double worst = 0.0;
    for (const RidgeRecord &r : records) {
        if (r.ridge < 0) continue;
        const RoofRidge &g = ridges[static_cast<size_t>(r.ridge)];
        Point2 p = {g.start.x - origin.x, g.start.y - origin.y}, q = {g.end.x - origin.x, g.end.y - origin.y};
        worst = std::max(worst, endResidual(eng, p, r.startSweep, r.leftPlane, r.rightPlane));
        worst = std::max(worst, endResidual(eng, q, r.endSweep, r.leftPlane, r.rightPlane));
    }
    return worst;
}

//----------------------------------------------------------------------------------
// The check
//----------------------------------------------------------------------------------
bool roofChecks(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin)
{
    return roofResidual(eng, ridges, records, origin) <= lengthTolerance(eng.wave.size);
}

//----------------------------------------------------------------------------------
// Joints
//----------------------------------------------------------------------------------
// A function object, so that the sort and the searches inline it.
struct CellBefore {
    bool operator()(const RoofJoint &a, const RoofJoint &b) const { return a.cellX < b.cellX || (a.cellX == b.cellX && a.cellY < b.cellY); }
};
static constexpr CellBefore cellBefore;

// The ridge's other end, seen from the joint: its direction away from it.
static Point2 awayFrom(const RoofRidge &r, bool start) { return start ? Point2{r.end.x - r.start.x, r.end.y - r.start.y} : Point2{r.start.x - r.end.x, r.start.y - r.end.y}; }

// What joint j meets within join: another ridge's end or two, or a corner of the rings.
struct JointMeets {
    int32_t others = 0, other = -1;                    // the other ridges' ends met (counted to 2), the first one's ridge
    bool otherStart = false;                           // ... and whether that end is its start
    bool corner = false;                               // a corner of the rings met
    bool settled() const { return corner || others >= 2; } // at the outline, or three lines or more meet here
};

// q against j: what j meets, with q among it when it lies within join.
static void meetJoint(JointMeets &m, const RoofJoint &j, const RoofJoint &q, double join)
{
    if (q.ridge == j.ridge || std::fabs(q.at.x - j.at.x) > join || std::fabs(q.at.y - j.at.y) > join) return;
    if (q.ridge < 0) m.corner = true;
    else if (++m.others == 1) {
        m.other = q.ridge;
        m.otherStart = q.start;
    }
}

// Whether j, meeting what m says, joins the roof: at the outline, where three lines or more
// meet, on a gable's line (the verge there is no ridge), or where just two ends meet whose
// ridges run straight on. The answer does not hang on the order in which the joints were met:
// a search stops early only once j is settled.
static bool jointJoins(const EngineState &eng, const JointScratch &scratch, const RoofJoint &j, const JointMeets &m, double join)
{
    if (m.settled()) return true;
    for (int32_t g : scratch.gables)
        if (std::fabs(planeOffset(planeOf(eng, g), j.at, 0.0)) <= join) return true;
    if (m.others == 1) {                               // two ends: the ridges must run straight on
        const std::vector<RoofRidge> &ridges = eng.result->ridges;
        Point2 a = awayFrom(ridges[static_cast<size_t>(j.ridge)], j.start), b = awayFrom(ridges[static_cast<size_t>(m.other)], m.otherStart);
        double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (!(la > join) || !(lb > join)) return true; // too short to have a direction
        if (a.x * b.x + a.y * b.y < 0.0 && std::fabs(a.x * b.y - a.y * b.x) <= straightOnSine * la * lb) return true;
    }
    return false;
}

// The bucket of a cell in a table of 2^bits buckets.
static size_t bucketOf(int64_t cellX, int64_t cellY, int bits)
{
    uint64_t h = static_cast<uint64_t>(cellX) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cellY) * 0xC2B2AE3D27D4EB4Full;
    return bits == 0 ? 0 : static_cast<size_t>(h >> (64 - bits));
}

// Every ridge end and ring corner as a joint, through add(point, ridge, start): ridge i's
// start and end, then the rings' corners in order.
template <typename Add> static void forEachJoint(const EngineState &eng, Add add)
{
    const std::vector<RoofRidge> &ridges = eng.result->ridges;
    for (size_t i = 0; i < ridges.size(); i++) {
        add(ridges[i].start, static_cast<int32_t>(i), true);
        add(ridges[i].end, static_cast<int32_t>(i), false);
    }
    for (const Ring &ring : eng.rings)
        for (const RingEdge &e : ring) add(e.start, -1, false);
}

static int64_t cellOf(double x, double join) { return static_cast<int64_t>(std::floor(x / join)); }

// Whether any ridge end fails to join. The joints go into the scratch's list bucket by bucket
// of a table of their cells (a counting sort: no comparisons, and a cell's joints side by
// side), each joint's own cell looked at first, the eight around it only when that does not
// settle it.
static bool anyLooseByCells(const EngineState &eng, JointScratch &scratch, double join)
{
    std::vector<uint32_t> &start = scratch.bucketStart, &bucketOfJoint = scratch.bucketOfJoint;
    size_t n = 2 * eng.result->ridges.size();
    for (const Ring &ring : eng.rings) n += ring.size();
    bucketOfJoint.resize(n);
    int bits = 1;
    while ((size_t{1} << bits) < n && bits < 31) bits++;
    const size_t buckets = size_t{1} << bits;
    // Bucket b's joints are joints[start[b]] .. joints[start[b + 1] - 1].
    start.assign(buckets + 1, 0);
    size_t i = 0;
    forEachJoint(eng, [&](const Point2 &p, int32_t, bool) {
        size_t b = bucketOf(cellOf(p.x, join), cellOf(p.y, join), bits);
        bucketOfJoint[i++] = static_cast<uint32_t>(b);
        start[b + 1]++;
    });
    for (size_t b = 1; b <= buckets; b++) start[b] += start[b - 1];
    std::vector<RoofJoint> &joints = scratch.joints;
    joints.resize(n);
    i = 0;
    forEachJoint(eng, [&](const Point2 &p, int32_t ridge, bool isStart) {
        joints[start[bucketOfJoint[i++]]++] = {cellOf(p.x, join), cellOf(p.y, join), p, ridge, isStart};
    });
    for (size_t b = buckets; b > 0; b--) start[b] = start[b - 1]; // each bucket's end back to its beginning
    start[0] = 0;

    for (const RoofJoint &j : joints) {
        if (j.ridge < 0) continue;
        JointMeets m;
        auto look = [&](int64_t cx, int64_t cy) {      // the joints of cell (cx, cy) that meet j
            size_t b = bucketOf(cx, cy, bits);
            for (uint32_t k = start[b]; k < start[b + 1] && !m.settled(); k++) {
                const RoofJoint &q = joints[k];
                if (q.cellX == cx && q.cellY == cy) meetJoint(m, j, q, join);
            }
        };
        look(j.cellX, j.cellY);                        // most ends meet their partners in their own cell
        for (int64_t dx = -1; dx <= 1 && !m.settled(); dx++)
            for (int64_t dy = -1; dy <= 1 && !m.settled(); dy++)
                if (dx != 0 || dy != 0) look(j.cellX + dx, j.cellY + dy);
        if (!jointJoins(eng, scratch, j, m, join)) return true;
    }
    return false;
}

bool looseRidgeEnd(const EngineState &eng, JointScratch &scratch, double join, Point2 &at)
{
    scratch.gables.clear();
    for (size_t i = 0; i < eng.wave.planes.size(); i++)
        if (eng.wave.planes[i].speed == 0.0) scratch.gables.push_back(static_cast<int32_t>(i));
    if (!anyLooseByCells(eng, scratch, join)) return false; // the common answer, without a sort

    // One is loose: the first in the order of the cells is the one told, the joints made
    // again in their first order for a sort that orders them as it always has.
    std::vector<RoofJoint> &joints = scratch.joints;
    joints.clear();
    forEachJoint(eng, [&](const Point2 &p, int32_t ridge, bool start) { joints.push_back({cellOf(p.x, join), cellOf(p.y, join), p, ridge, start}); });
    std::sort(joints.begin(), joints.end(), cellBefore);
    size_t runStart = 0, runEnd = 0;                   // the joints of the current joint's own cell
    for (size_t i = 0; i < joints.size(); i++) {
        const RoofJoint &j = joints[i];
        if (i >= runEnd) {
            runStart = i;
            for (runEnd = i + 1; runEnd < joints.size() && joints[runEnd].cellX == j.cellX && joints[runEnd].cellY == j.cellY; runEnd++) {
            }
        }
        if (j.ridge < 0) continue;
        JointMeets m;
        auto look = [&](size_t from, size_t to) {      // the joints from..to that meet j
            for (size_t k = from; k < to && !m.settled(); k++) meetJoint(m, j, joints[k], join);
        };
        look(runStart, runEnd);                        // most ends meet their partners in their own cell
        for (int64_t dx = -1; dx <= 1 && !m.settled(); dx++)
            for (int64_t dy = -1; dy <= 1 && !m.settled(); dy++) {
                if (dx == 0 && dy == 0) continue;
                RoofJoint key = {j.cellX + dx, j.cellY + dy, {}, 0, false};
                auto k = std::lower_bound(joints.begin(), joints.end(), key, cellBefore);
                size_t from = static_cast<size_t>(k - joints.begin()), to = from;
                while (to < joints.size() && joints[to].cellX == key.cellX && joints[to].cellY == key.cellY) to++;
                look(from, to);
            }
        if (jointJoins(eng, scratch, j, m, join)) continue;
        at = j.at;
        return true;
    }
    return false;
}
