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

bool looseRidgeEnd(const EngineState &eng, JointScratch &scratch, double join, Point2 &at)
{
    const std::vector<RoofRidge> &ridges = eng.result->ridges;
    std::vector<RoofJoint> &joints = scratch.joints;
    joints.clear();
    auto add = [&](const Point2 &p, int32_t ridge, bool start) {
        joints.push_back({static_cast<int64_t>(std::floor(p.x / join)), static_cast<int64_t>(std::floor(p.y / join)), p, ridge, start});
    };
    for (size_t i = 0; i < ridges.size(); i++) {
        add(ridges[i].start, static_cast<int32_t>(i), true);
        add(ridges[i].end, static_cast<int32_t>(i), false);
    }
    for (const Ring &ring : eng.rings)
        for (const RingEdge &e : ring) add(e.start, -1, false);
    std::sort(joints.begin(), joints.end(), cellBefore);
    scratch.gables.clear();
    for (size_t i = 0; i < eng.wave.planes.size(); i++)
        if (eng.wave.planes[i].speed == 0.0) scratch.gables.push_back(static_cast<int32_t>(i));

    size_t runStart = 0, runEnd = 0;                   // the joints of the current joint's own cell
    size_t around[8][2];                               // ... and of the eight cells around it, found once per cell
    bool aroundFound = false;
    for (size_t i = 0; i < joints.size(); i++) {
        const RoofJoint &j = joints[i];
        if (i >= runEnd) {
            runStart = i;
            for (runEnd = i + 1; runEnd < joints.size() && joints[runEnd].cellX == j.cellX && joints[runEnd].cellY == j.cellY; runEnd++) {
            }
            aroundFound = false;
        }
        if (j.ridge < 0) continue;
        const RoofRidge &mine = ridges[static_cast<size_t>(j.ridge)];
        int32_t others = 0, other = -1;
        bool otherStart = false, corner = false;
        auto look = [&](size_t from, size_t to) {      // the joints from..to that meet j
            for (size_t k = from; k < to && !corner && others < 2; k++) {
                const RoofJoint &q = joints[k];
                if (q.ridge == j.ridge || std::fabs(q.at.x - j.at.x) > join || std::fabs(q.at.y - j.at.y) > join) continue;
                if (q.ridge < 0) corner = true;        // at a corner of the rings
                else if (++others == 1) {
                    other = q.ridge;
                    otherStart = q.start;
                }
            }
        };
        look(runStart, runEnd);                        // most ends meet their partners in their own cell
        if (!corner && others < 2 && !aroundFound) {
            int a = 0;
            for (int64_t dx = -1; dx <= 1; dx++)
                for (int64_t dy = -1; dy <= 1; dy++) {
                    if (dx == 0 && dy == 0) continue;
                    RoofJoint key = {j.cellX + dx, j.cellY + dy, {}, 0, false};
                    auto k = std::lower_bound(joints.begin(), joints.end(), key, cellBefore);
                    size_t from = static_cast<size_t>(k - joints.begin()), to = from;
                    while (to < joints.size() && joints[to].cellX == key.cellX && joints[to].cellY == key.cellY) to++;
                    around[a][0] = from;
                    around[a++][1] = to;
                }
            aroundFound = true;
        }
        for (int a = 0; a < 8 && !corner && others < 2; a++) look(around[a][0], around[a][1]);
        if (corner || others >= 2) continue;           // at the outline, or three lines or more meet here
        bool onGable = false;                          // on a gable's line: the verge there is no ridge
        for (int32_t g : scratch.gables) {
            const WavefrontPlane &pl = planeOf(eng, g);
            if (std::fabs(planeOffset(pl, j.at, 0.0)) <= join) {
                onGable = true;
                break;
            }
        }
        if (onGable) continue;
        if (others == 1) {                             // two ends: the ridges must run straight on
            Point2 a = awayFrom(mine, j.start), b = awayFrom(ridges[static_cast<size_t>(other)], otherStart);
            double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
            if (!(la > join) || !(lb > join)) continue; // too short to have a direction
            if (a.x * b.x + a.y * b.y < 0.0 && std::fabs(a.x * b.y - a.y * b.x) <= straightOnSine * la * lb) continue;
        }
        at = j.at;
        return true;
    }
    return false;
}
