// face_check.cpp: the faces of a solved roof closed and tiling the outline, checked from the
// ends of their boundary pieces.
//
// Index
//   - Small geometry
//   - The quick look (marks of the faces summed by point)
//   - Faces of one plane
//   - The pieces (edges and ridges, by face)
//   - Open ends (summed by cell, chained into points, carried along steps of no known plane)
//   - The gables' runs and their grid
//   - Walking the runs
//   - Areas
//   - roofFacesClose, faceFaultReason
//
// A face is the region of one sloped edge's plane. In the engine's coordinates every ring has
// its roofed side on the left of its edges, so a face's boundary runs round it with the face
// on its left: along its edge, then along the ridges that name it, and along the lines of
// gables where the face meets a wall (no ridge is made there, the verge being the gable's
// line). Each piece leaves one point and arrives at another; where the face closes, every
// point is left as often as it is arrived at. The ends that stay open must lie on gables'
// lines, and there, walking each run of consecutive gables in its direction, the faces along
// it take turns: one face's stretch ends where the next one's begins, from the run's first
// corner to its last. A gable's own face is its wall, of no area in plan: it is not checked.
// Most roofs close at every point, which one hashed pass over the ends shows (the quick look);
// only a roof with open ends gets the full look, which finds the face and the point.
#include "face_check.h"

#include <algorithm>                                   // Required for: sort(), lower_bound(), std::min, std::max
#include <cmath>                                       // Required for: floor(), fabs(), ceil(), sqrt()
#include <cstdio>                                      // Required for: snprintf() (the reasons)

#include "solver/engine_state.h"

//----------------------------------------------------------------------------------
// Small geometry
//----------------------------------------------------------------------------------
constexpr double coplanarSine = 1e-9;                  // sine between two edges' directions on one line, loosely: joining too much only weakens the check
constexpr double coplanarSpeed = 1e-9;                 // relative speeds of one plane, as loosely
// Along a gable's line the faces take turns within a thousand joins (10^-6 of the size): the
// ends the engine makes there come from walls' traces whose rounding grows with their length,
// and a face the solve misplaces misses by far more.
constexpr double gableSlack = 1e3;                     // of the join

static double cross(const Point2 &a, const Point2 &b) { return a.x * b.y - a.y * b.x; }

// A cell's column or row, held to a range where the neighbours' sums cannot overflow.
static int64_t cellOf(double v, double side)
{
    double c = v / side;
    constexpr double far = 1099511627776.0;            // 2^40 cells: far outside any outline
    c = c > -far ? (c < far ? c : far) : -far;         // (NaN: -far)
    int64_t i = static_cast<int64_t>(c);               // toward zero, then down
    return c < static_cast<double>(i) ? i - 1 : i;
}

// The slot of a face's cell in the table of ends (a power of two long).
static size_t slotOf(int32_t face, int64_t cellX, int64_t cellY, size_t mask)
{
    uint64_t h = static_cast<uint64_t>(cellX) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cellY) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(face) * 0x165667B19E3779F9ull;
    return static_cast<size_t>(h ^ (h >> 29)) & mask;
}

static bool endBefore(const FaceEnd &a, const FaceEnd &b)
{
    if (a.face != b.face) return a.face < b.face;
    return a.cellX < b.cellX || (a.cellX == b.cellX && a.cellY < b.cellY);
}

// The plane after each plane in its ring (a ring's planes are consecutive, in ring order).
static void nextPlanes(const EngineState &eng, FaceScratch &s)
{
    const std::vector<WavefrontPlane> &planes = eng.wave.planes;
    s.nextPlane.resize(planes.size());
    for (size_t b = 0; b < planes.size();) {
        size_t e = b;
        while (e < planes.size() && planes[e].ring == planes[b].ring) e++;
        for (size_t k = b; k < e; k++) s.nextPlane[k] = static_cast<int32_t>(k + 1 < e ? k + 1 : b);
        b = e;
    }
}

static const Point2 &nextCorner(const EngineState &eng, const FaceScratch &s, size_t k) { return planeOf(eng, s.nextPlane[k]).base; }

static bool fail(FaceScratch &s, FaceFault fault, int32_t edge, const Point2 &at)
{
    s.fault = fault;
    s.edge = edge;
    s.at = at;
    return false;
}

//----------------------------------------------------------------------------------
// The quick look
//----------------------------------------------------------------------------------
// A face's number as a large odd number, so that a point where faces arrive and leave in
// equal numbers sums their marks to zero, and one where any face stays open almost never
// does (two sums of marks agree by chance once in 2^64). A gable's wall has no face: 0.
static uint64_t markOf(const EngineState &eng, int32_t plane)
{
    return planeOf(eng, plane).speed > 0.0 ? (static_cast<uint64_t>(plane) + 1) * 0x9E3779B97F4A7C15ull | 1 : 0;
}

// Adds the mark to the point's cell, filling a slot for a new cell. Inlined: it runs for every
// end of every ridge, and the call would cost as much as its work.
[[gnu::always_inline]] static inline void markPoint(FaceScratch &s, size_t mask, double perCell, const Point2 &p, uint64_t mark)
{
    int64_t cx = static_cast<int64_t>(p.x * perCell), cy = static_cast<int64_t>(p.y * perCell); // toward zero (the cell at 0 is two wide); the caller keeps p in range
    size_t i = slotOf(0, cx, cy, mask);
    while (s.marks[i].used && (s.marks[i].cellX != cx || s.marks[i].cellY != cy)) i = (i + 1) & mask;
    if (!s.marks[i].used) {
        s.marks[i] = {cx, cy, 0, true};
        s.used.push_back(static_cast<int32_t>(i));
    }
    s.marks[i].sum += mark;                            // (wrapping: only the sum's being zero counts)
}

// Every face closes at every point, by the marks summed by cell (a point split between two
// neighbouring cells sums to zero across them); and the faces' areas on the way. faceOf gives
// each plane's face (null: its own). False when a point stays open or a ridge names an edge
// the rings lack (so the full look says which).
static bool quickLook(const EngineState &eng, FaceScratch &s, double join, const std::vector<int32_t> *faceOf)
{
    const std::vector<WavefrontPlane> &planes = eng.wave.planes;
    int32_t top = -1;
    for (const WavefrontPlane &pl : planes) top = std::max(top, pl.edge);
    s.planeOfEdge.assign(static_cast<size_t>(top + 1), -1);
    for (size_t k = 0; k < planes.size(); k++) s.planeOfEdge[static_cast<size_t>(planes[k].edge)] = static_cast<int32_t>(k);
    s.areas.assign(planes.size() + 1, 0.0);
    size_t slots = 16;                                 // more than the ends: about three ends make a point, so a third of the slots fill
    while (slots <= planes.size() + 2 * eng.result->ridges.size()) slots *= 2;
    size_t mask = slots - 1;
    s.marks.assign(slots, PointMark{0, 0, 0, false});
    s.used.clear();
    double perCell = 1.0 / join, far = 1e6 * eng.wave.size; // a ridge end farther out than this: the full look
    s.planeMarks.resize(planes.size());
    for (size_t k = 0; k < planes.size(); k++) {
        int32_t f = faceOf != nullptr ? (*faceOf)[k] : static_cast<int32_t>(k);
        uint64_t m = markOf(eng, f);
        s.planeMarks[k] = m;
        if (m == 0) continue;
        const Point2 &a = planes[k].base, &b = nextCorner(eng, s, k);
        markPoint(s, mask, perCell, a, m);             // the face leaves its edge's start ...
        markPoint(s, mask, perCell, b, 0 - m);         // ... and arrives at its end
        s.areas[static_cast<size_t>(f)] += cross(a, b);
    }
    for (const RoofRidge &r : eng.result->ridges) {
        if (r.leftEdge < 0 || r.rightEdge < 0 || r.leftEdge > top || r.rightEdge > top) return false; // a step of no known plane, or a fault
        int32_t left = s.planeOfEdge[static_cast<size_t>(r.leftEdge)], right = s.planeOfEdge[static_cast<size_t>(r.rightEdge)];
        if (left < 0 || right < 0) return false;
        uint64_t ml = s.planeMarks[static_cast<size_t>(left)], mr = s.planeMarks[static_cast<size_t>(right)];
        uint64_t m = mr - ml;                          // the right face leaves the start, the left one arrives there
        if (!(std::fabs(r.start.x) + std::fabs(r.start.y) + std::fabs(r.end.x) + std::fabs(r.end.y) < far)) return false; // (or not a number)
        markPoint(s, mask, perCell, r.start, m);
        markPoint(s, mask, perCell, r.end, 0 - m);
        double c = cross(r.start, r.end);
        if (faceOf != nullptr) {
            left = (*faceOf)[static_cast<size_t>(left)];
            right = (*faceOf)[static_cast<size_t>(right)];
        }
        if (mr != 0) s.areas[static_cast<size_t>(right)] += c;
        if (ml != 0) s.areas[static_cast<size_t>(left)] -= c;
    }
    for (int32_t i : s.used) {
        PointMark &m = s.marks[static_cast<size_t>(i)];
        if (m.sum == 0) continue;
        for (int64_t dx = -1; dx <= 1 && m.sum != 0; dx++)
            for (int64_t dy = -1; dy <= 1 && m.sum != 0; dy++) {
                if (dx == 0 && dy == 0) continue;
                int64_t cx = m.cellX + dx, cy = m.cellY + dy;
                size_t j = slotOf(0, cx, cy, mask);
                while (s.marks[j].used && (s.marks[j].cellX != cx || s.marks[j].cellY != cy)) j = (j + 1) & mask;
                if (s.marks[j].used && s.marks[j].sum + m.sum == 0) {
                    s.marks[j].sum = 0;
                    m.sum = 0;
                }
            }
        if (m.sum != 0) return false;
    }
    return true;
}

//----------------------------------------------------------------------------------
// Faces of one plane
//----------------------------------------------------------------------------------
// Edges on one line at one slope carry one plane, and the engine names such a plane by any of
// its edges (the overlay of ridges on one line keeps one name for the whole line): their faces
// are one face, named by the plane of the lowest number. Only a roof with open ends needs them
// joined: the open ends of each plane's face are then summed again by the joined faces.
static bool onePlane(const WavefrontPlane &a, const WavefrontPlane &b, double join)
{
    double sine = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
    double apart = a.normal.x * (b.base.x - a.base.x) + a.normal.y * (b.base.y - a.base.y);
    return a.normal.x * b.normal.x + a.normal.y * b.normal.y > 0.0 && std::fabs(sine) <= coplanarSine && std::fabs(apart) <= join &&
           std::fabs(a.speed - b.speed) <= coplanarSpeed;
}

static int32_t faceRoot(std::vector<int32_t> &parent, int32_t i)
{
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

// A number that grows with the normal's angle, 0 to 4 for a full turn, from a direction no
// outline favours (so that the normals of axis-parallel and diagonal edges lie far from where
// it wraps round).
static double turnOf(const Point2 &n)
{
    constexpr double c = 0.9553364891256060, s = 0.2955202066613396; // cos and sin of 0.3
    double x = n.x * c - n.y * s, y = n.x * s + n.y * c;
    double p = y / (std::fabs(x) + std::fabs(y));
    if (x < 0.0) return 2.0 - p;
    return y < 0.0 ? 4.0 + p : p;
}

// Joins the faces of planes on one line at one speed. Each plane goes into two runs of
// buckets of its normal's turn, the second shifted by half a bucket, so that two normals
// within half a bucket share one bucket at least, and by its line's offset into cells of the
// join; in a hashed table of (bucket, cell) each plane looks for one of its plane in its
// buckets and their cells beside its own, and joins the first it finds (else it goes in).
static bool joinPlanes(const EngineState &eng, FaceScratch &s, double join)
{
    bool joined = false;
    const std::vector<WavefrontPlane> &planes = eng.wave.planes;
    constexpr double bucket = 4.0 * coplanarSine;      // turn units: a pseudo-angle changes at least half as fast as the angle
    s.parent.resize(planes.size() + 1);                // the last: the pieces of no known face
    for (size_t k = 0; k <= planes.size(); k++) s.parent[k] = static_cast<int32_t>(k);
    size_t slots = 16;                                 // twice the entries, two per plane
    while (slots < 4 * planes.size()) slots *= 2;
    size_t mask = slots - 1;
    s.keys.assign(slots, PlaneKey{0, 0, -1});
    for (size_t k = 0; k < planes.size(); k++) {
        const WavefrontPlane &pl = planes[k];
        if (!(pl.speed > 0.0)) continue;
        double turn = turnOf(pl.normal) / bucket;
        int64_t cell = cellOf(pl.normal.x * pl.base.x + pl.normal.y * pl.base.y, join);
        for (int64_t pass = 0; pass < 2; pass++) {
            int64_t b = 2 * static_cast<int64_t>(std::floor(turn + 0.5 * static_cast<double>(pass))) + pass;
            bool found = false;
            for (int64_t c = cell - 1; c <= cell + 1 && !found; c++)
                for (size_t i = slotOf(0, b, c, mask); s.keys[i].plane >= 0 && !found; i = (i + 1) & mask) {
                    const PlaneKey &e = s.keys[i];
                    if (e.bucket != b || e.cell != c || !onePlane(pl, planeOf(eng, e.plane), join)) continue;
                    int32_t ra = faceRoot(s.parent, static_cast<int32_t>(k)), rb = faceRoot(s.parent, e.plane);
                    if (ra != rb) s.parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
                    joined = joined || ra != rb;
                    found = true;
                }
            if (found) continue;                       // its face is in the table already: runs of edges on one line stay one entry
            size_t i = slotOf(0, b, cell, mask);
            while (s.keys[i].plane >= 0) i = (i + 1) & mask;
            s.keys[i] = {b, cell, static_cast<int32_t>(k)};
        }
    }
    return joined;
}

// The open ends and the areas of joined planes given to their faces.
static void toJoinedFaces(FaceScratch &s)
{
    for (size_t k = 0; k < s.parent.size(); k++) {
        int32_t root = faceRoot(s.parent, static_cast<int32_t>(k));
        if (root == static_cast<int32_t>(k)) continue;
        s.areas[static_cast<size_t>(root)] += s.areas[k];
        s.areas[k] = 0.0;
    }
    for (FaceEnd &e : s.ends) e.face = faceRoot(s.parent, e.face);
}

//----------------------------------------------------------------------------------
// The pieces
//----------------------------------------------------------------------------------
// Every sloped edge, and every ridge on each side that names a sloped plane, as two ends of
// its face; false when a ridge names an edge the rings do not have.
static bool collectPieces(const EngineState &eng, FaceScratch &s, double join)
{
    const std::vector<WavefrontPlane> &planes = eng.wave.planes;
    int32_t top = -1;
    for (const WavefrontPlane &pl : planes) top = std::max(top, pl.edge);
    s.planeOfEdge.assign(static_cast<size_t>(top + 1), -1);
    for (size_t k = 0; k < planes.size(); k++) s.planeOfEdge[static_cast<size_t>(planes[k].edge)] = static_cast<int32_t>(k);
    s.areas.assign(planes.size() + 1, 0.0);           // and one for the pieces of no known face
    s.wild.clear();
    size_t slots = 16;                                 // twice the pieces: most cells hold one face's two ends, so at most half the slots fill
    while (slots < 2 * (planes.size() + 2 * eng.result->ridges.size())) slots *= 2;
    size_t mask = slots - 1;
    s.table.assign(slots, FaceEnd{-1, 0, 0, 0, {}});
    auto add = [&](int32_t face, const Point2 &p, int32_t count) {
        int64_t cx = cellOf(p.x, join), cy = cellOf(p.y, join);
        size_t i = slotOf(face, cx, cy, mask);
        while (s.table[i].face >= 0 && (s.table[i].face != face || s.table[i].cellX != cx || s.table[i].cellY != cy)) i = (i + 1) & mask;
        if (s.table[i].face < 0) s.table[i] = {face, 0, cx, cy, p};
        s.table[i].count += count;
    };
    auto piece = [&](int32_t face, const Point2 &a, const Point2 &b) {
        add(face, a, 1);
        add(face, b, -1);
        s.areas[static_cast<size_t>(face)] += cross(a, b);
    };
    for (size_t k = 0; k < planes.size(); k++)
        if (planes[k].speed > 0.0) piece(static_cast<int32_t>(k), planes[k].base, nextCorner(eng, s, k));
    // A ridge's left side on the screen (y down) is its right in the engine's sums (y up): the
    // face named on the left runs along it from its end to its start.
    auto planeNamed = [&](int32_t edge, int32_t &plane) {
        plane = edge >= 0 && edge <= top ? s.planeOfEdge[static_cast<size_t>(edge)] : -1;
        return edge < 0 || plane >= 0;                 // -1: no plane on that side (a step at the outline)
    };
    for (const RoofRidge &r : eng.result->ridges) {
        int32_t left = -1, right = -1;
        if (!planeNamed(r.leftEdge, left)) return fail(s, FaceUnnamed, r.leftEdge, r.start);
        if (!planeNamed(r.rightEdge, right)) return fail(s, FaceUnnamed, r.rightEdge, r.start);
        if (left >= 0 && planeOf(eng, left).speed > 0.0) piece(left, r.end, r.start);
        if (right >= 0 && planeOf(eng, right).speed > 0.0) piece(right, r.start, r.end);
        if (left < 0 || right < 0) {                   // a step of no known plane on one side: it may close the face there
            int32_t wild = static_cast<int32_t>(planes.size());
            Point2 a = left < 0 ? r.end : r.start, b = left < 0 ? r.start : r.end;
            add(wild, a, 1);
            add(wild, b, -1);
            s.wild.push_back({wild, 0, 0, 0, a});
            s.wild.push_back({wild, 0, 0, 0, b});
        }
    }
    return true;
}

//----------------------------------------------------------------------------------
// Open ends
//----------------------------------------------------------------------------------
// The sums of each face's ends by cell that are not zero.
static void tableEnds(FaceScratch &s)
{
    s.ends.clear();
    for (const FaceEnd &slot : s.table)
        if (slot.face >= 0 && slot.count != 0) s.ends.push_back(slot);
}

// The open ends sorted by face and cell and summed where they share both; then, with
// `neighbours`, sums of neighbouring cells settled (ends that meet across a cell's side, within
// two joins). What is left are the open ends.
static void settleEnds(FaceScratch &s, bool neighbours)
{
    std::vector<FaceEnd> &e = s.ends;
    std::sort(e.begin(), e.end(), endBefore);          // few: a right roof's open ends are those on gables
    size_t summed = 0;
    for (size_t i = 0; i < e.size(); i++) {
        if (summed > 0 && !endBefore(e[summed - 1], e[i])) e[summed - 1].count += e[i].count;
        else e[summed++] = e[i];
    }
    e.resize(summed);
    for (size_t i = 0; i < e.size() && neighbours; i++)
        for (int64_t dx = -1; dx <= 1 && e[i].count != 0; dx++)
            for (int64_t dy = -1; dy <= 1 && e[i].count != 0; dy++) {
                if (dx == 0 && dy == 0) continue;
                FaceEnd key = {e[i].face, 0, e[i].cellX + dx, e[i].cellY + dy, {}};
                for (auto k = std::lower_bound(e.begin(), e.end(), key, endBefore); k != e.end() && !endBefore(key, *k) && e[i].count != 0; ++k) {
                    if ((k->count > 0) == (e[i].count > 0) || k->count == 0) continue;
                    int32_t m = std::min(std::abs(k->count), std::abs(e[i].count));
                    k->count += k->count > 0 ? -m : m;
                    e[i].count += e[i].count > 0 ? -m : m;
                }
            }
    size_t kept = 0;
    for (size_t i = 0; i < e.size(); i++)
        if (e[i].count != 0) e[kept++] = e[i];
    e.resize(kept);
}

// The slot of a cell in the table of cells that hold an end, -1 when none holds one.
static int64_t cellSlot(const FaceScratch &s, int64_t x, int64_t y)
{
    size_t mask = s.pointCells.size() - 1;
    for (size_t i = slotOf(0, x, y, mask);; i = (i + 1) & mask) {
        const GableCell &c = s.pointCells[i];
        if (c.gable == -2) return -1;
        if (c.cellX == x && c.cellY == y) return static_cast<int64_t>(i);
    }
}

// Ends that meet through a chain of ends, each within a join of the next (a point the solve
// made in several steps a rounding apart), are one point: the cells holding ends, joined
// across their sides and corners, make the points, and the open ends are summed again by
// face and point.
static void chainEnds(FaceScratch &s)
{
    size_t slots = s.table.size();                     // a power of two, twice the ends at least
    s.pointCells.assign(slots, GableCell{0, 0, -2});        // gable -2: empty; -1: a cell of no point yet; else its point
    size_t mask = slots - 1;
    for (const FaceEnd &e : s.table) {
        if (e.face < 0) continue;
        size_t i = slotOf(0, e.cellX, e.cellY, mask);
        while (s.pointCells[i].gable != -2 && (s.pointCells[i].cellX != e.cellX || s.pointCells[i].cellY != e.cellY)) i = (i + 1) & mask;
        s.pointCells[i] = {e.cellX, e.cellY, -1};
    }
    int32_t points = 0;
    for (FaceEnd &e : s.ends) {
        int64_t at = cellSlot(s, e.cellX, e.cellY);
        if (s.pointCells[static_cast<size_t>(at)].gable < 0) { // a new point: every cell it reaches through cells holding ends
            s.pointCells[static_cast<size_t>(at)].gable = points;
            s.chain.clear();
            s.chain.push_back(at);
            while (!s.chain.empty()) {
                const GableCell c = s.pointCells[static_cast<size_t>(s.chain.back())];
                s.chain.pop_back();
                for (int64_t dx = -1; dx <= 1; dx++)
                    for (int64_t dy = -1; dy <= 1; dy++) {
                        int64_t k = cellSlot(s, c.cellX + dx, c.cellY + dy);
                        if (k < 0 || s.pointCells[static_cast<size_t>(k)].gable >= 0) continue;
                        s.pointCells[static_cast<size_t>(k)].gable = points;
                        s.chain.push_back(k);
                    }
            }
            points++;
        }
        e.cellX = s.pointCells[static_cast<size_t>(at)].gable;
        e.cellY = 0;
    }
}

// Steps of no known plane on one side carry the face that reaches them there: an open end of
// a face at one end of such a step (one that arrives at its first end, or leaves from its
// last) moves to its other end, the face running along the step, until no step moves one.
// Then the ends of such steps are set aside. The open ends are chained into points already.
static void closeByWildSteps(const EngineState &eng, FaceScratch &s)
{
    int32_t wild = static_cast<int32_t>(eng.wave.planes.size());
    auto pointOf = [&](const Point2 &p) {
        int64_t k = cellSlot(s, cellOf(p.x, s.join), cellOf(p.y, s.join));
        return k < 0 ? int64_t(-1) : static_cast<int64_t>(s.pointCells[static_cast<size_t>(k)].gable);
    };
    auto before = [](const FaceEnd &x, const FaceEnd &y) { return x.cellX != y.cellX ? x.cellX < y.cellX : x.face < y.face; };
    std::vector<FaceEnd> &g = s.group;                 // the open ends by point and face
    g.clear();
    for (const FaceEnd &e : s.ends)
        if (e.face != wild) g.push_back(e);
    for (FaceEnd &w : s.wild) w.count = 0;             // 1: used
    bool moved = !s.pointCells.empty();
    while (moved) {
        moved = false;
        std::sort(g.begin(), g.end(), before);
        size_t summed = 0;
        for (size_t i = 0; i < g.size(); i++) {
            if (summed > 0 && g[summed - 1].cellX == g[i].cellX && g[summed - 1].face == g[i].face) g[summed - 1].count += g[i].count;
            else g[summed++] = g[i];
        }
        g.resize(summed);
        size_t sorted = g.size();
        for (size_t w = 0; w + 1 < s.wild.size(); w += 2) {
            if (s.wild[w].count != 0) continue;
            int64_t pa = pointOf(s.wild[w].at), pb = pointOf(s.wild[w + 1].at);
            if (pa < 0 || pb < 0 || pa == pb) continue;
            for (int side = 0; side < 2 && s.wild[w].count == 0; side++) {
                int64_t from = side == 0 ? pa : pb, to = side == 0 ? pb : pa;
                FaceEnd key = {-1, 0, from, 0, {}};
                for (auto i = std::lower_bound(g.begin(), g.begin() + static_cast<long>(sorted), key, before); i != g.begin() + static_cast<long>(sorted) && i->cellX == from; ++i) {
                    if (side == 0 ? i->count >= 0 : i->count <= 0) continue;
                    int32_t step = side == 0 ? -1 : 1, face = i->face; // the end it moves, and whose
                    i->count -= step;
                    s.areas[static_cast<size_t>(face)] += cross(s.wild[w].at, s.wild[w + 1].at);
                    g.push_back({face, step, to, 0, s.wild[side == 0 ? w + 1 : w].at}); // (i is not used again)
                    s.wild[w].count = 1;
                    moved = true;
                    break;
                }
            }
        }
    }
    s.ends.clear();
    for (const FaceEnd &e : g)
        if (e.count != 0) s.ends.push_back(e);
    std::sort(s.ends.begin(), s.ends.end(), endBefore);
}

//----------------------------------------------------------------------------------
// The gables' runs and their grid
//----------------------------------------------------------------------------------
// The runs of consecutive gables of each ring, each from the corner after a sloped edge (the
// whole ring when it has none).
static void gableRuns(const EngineState &eng, FaceScratch &s)
{
    const std::vector<WavefrontPlane> &planes = eng.wave.planes;
    s.gables.clear();
    s.runs.clear();
    for (size_t b = 0; b < planes.size();) {
        size_t e = b;
        while (e < planes.size() && planes[e].ring == planes[b].ring) e++;
        size_t n = e - b, sloped = n;                  // the ring's planes b..e, one of them sloped
        for (size_t k = b; k < e && sloped == n; k++)
            if (planes[k].speed > 0.0) sloped = k - b;
        bool cyclic = sloped == n;
        size_t start = cyclic ? 0 : sloped + 1;
        for (size_t i = 0; i < n; i++) {
            int32_t k = static_cast<int32_t>(b + (start + i) % n);
            if (planeOf(eng, k).speed > 0.0) continue;
            bool fresh = s.runs.empty() || i == 0 || planeOf(eng, static_cast<int32_t>(b + (start + i - 1) % n)).speed > 0.0;
            if (fresh) s.runs.push_back({static_cast<int32_t>(s.gables.size()), 0, cyclic, 0.0, 0.0});
            GableRun &run = s.runs.back();
            const Point2 &p = planeOf(eng, k).base, &q = nextCorner(eng, s, static_cast<size_t>(k));
            double length = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
            s.gables.push_back({k, static_cast<int32_t>(s.runs.size() - 1), run.length, length, run.shoelace});
            run.count++;
            run.length += length;
            run.shoelace += cross(p, q);
        }
        b = e;
    }
}

// The cells of side `side` that the gables' lines pass within join of, sampled along each
// line at half a cell so that a box of half a cell round each sample covers them.
static void gableGrid(const EngineState &eng, FaceScratch &s, double side, double join)
{
    s.cells.clear();
    double half = 0.25 * side + join;
    for (size_t g = 0; g < s.gables.size(); g++) {
        const GableLine &line = s.gables[g];
        const WavefrontPlane &pl = planeOf(eng, line.plane);
        int64_t samples = static_cast<int64_t>(std::ceil(line.length / (0.5 * side))) + 1;
        for (int64_t i = 0; i <= samples; i++) {
            double t = line.length * static_cast<double>(i) / static_cast<double>(samples);
            double x = pl.base.x + t * pl.dir.x, y = pl.base.y + t * pl.dir.y;
            for (int64_t cx = cellOf(x - half, side); cx <= cellOf(x + half, side); cx++)
                for (int64_t cy = cellOf(y - half, side); cy <= cellOf(y + half, side); cy++) s.cells.push_back({cx, cy, static_cast<int32_t>(g)});
        }
    }
    auto before = [](const GableCell &a, const GableCell &b) {
        if (a.cellX != b.cellX) return a.cellX < b.cellX;
        return a.cellY != b.cellY ? a.cellY < b.cellY : a.gable < b.gable;
    };
    std::sort(s.cells.begin(), s.cells.end(), before);
    s.cells.erase(std::unique(s.cells.begin(), s.cells.end(), [](const GableCell &a, const GableCell &b) { return a.cellX == b.cellX && a.cellY == b.cellY && a.gable == b.gable; }),
                  s.cells.end());
}

// Each open end placed on the gable whose line it lies on (within join); false, with the
// fault, for one that lies on none.
static bool placeOnGables(const EngineState &eng, FaceScratch &s, double side, double join)
{
    s.onGables.clear();
    for (const FaceEnd &e : s.ends) {
        GableCell key = {cellOf(e.at.x, side), cellOf(e.at.y, side), -1};
        auto k = std::lower_bound(s.cells.begin(), s.cells.end(), key, [](const GableCell &a, const GableCell &b) {
            return a.cellX < b.cellX || (a.cellX == b.cellX && a.cellY < b.cellY);
        });
        bool placed = false;
        for (; k != s.cells.end() && k->cellX == key.cellX && k->cellY == key.cellY && !placed; ++k) {
            const GableLine &line = s.gables[static_cast<size_t>(k->gable)];
            const WavefrontPlane &pl = planeOf(eng, line.plane);
            double along = pl.dir.x * (e.at.x - pl.base.x) + pl.dir.y * (e.at.y - pl.base.y);
            if (std::fabs(planeOffset(pl, e.at, 0.0)) > join || along < -join || along > line.length + join) continue;
            along = std::min(std::max(along, 0.0), line.length);
            s.onGables.push_back({line.run, line.offset + along, e.face, e.count, e.at, line.shoelace + cross(pl.base, e.at)});
            placed = true;
        }
        if (!placed) return fail(s, FaceOpen, planeOf(eng, e.face).edge, e.at);
    }
    std::sort(s.onGables.begin(), s.onGables.end(), [](const GableEnd &a, const GableEnd &b) { return a.run != b.run ? a.run < b.run : a.along < b.along; });
    return true;
}

//----------------------------------------------------------------------------------
// Walking the runs
//----------------------------------------------------------------------------------
// The caller's number of the run's gable at a distance along it.
static int32_t gableAt(const EngineState &eng, const FaceScratch &s, const GableRun &run, double along)
{
    int32_t g = run.first;
    while (g + 1 < run.first + run.count && s.gables[static_cast<size_t>(g + 1)].offset <= along) g++;
    return planeOf(eng, s.gables[static_cast<size_t>(g)].plane).edge;
}

// One run from its first corner to its last: at each point where faces' ends are open, the
// face running along the run so far ends there and at most one other begins. The stretches
// the faces run along add to their areas.
static bool walkRun(const EngineState &eng, FaceScratch &s, size_t r, size_t &next, double join)
{
    const GableRun &run = s.runs[r];
    const GableLine &first = s.gables[static_cast<size_t>(run.first)];
    int32_t current = -1, wrapped = -1;                // the face along the run now; in a closed run, the one that reached its first corner
    double currentShoelace = 0.0, wrappedShoelace = 0.0, lastAlong = 0.0;
    Point2 lastAt = planeOf(eng, first.plane).base;
    bool firstPoint = true;
    while (next < s.onGables.size() && s.onGables[next].run == static_cast<int32_t>(r)) {
        size_t from = next;
        for (next++; next < s.onGables.size() && s.onGables[next].run == static_cast<int32_t>(r) && s.onGables[next].along - s.onGables[next - 1].along <= join; next++) {
        }
        const GableEnd &here = s.onGables[from];
        if (current < 0 && (run.cyclic ? !firstPoint : here.along > join)) return fail(s, FaceGableBare, gableAt(eng, s, run, lastAlong), lastAt); // no face along the stretch before
        s.group.clear();                               // the open ends here, summed by face
        for (size_t i = from; i < next; i++) s.group.push_back({s.onGables[i].face, s.onGables[i].count, 0, 0, s.onGables[i].at});
        std::sort(s.group.begin(), s.group.end(), [](const FaceEnd &a, const FaceEnd &b) { return a.face < b.face; });
        bool ended = current < 0;
        int32_t begins = -1;
        for (size_t i = 0; i < s.group.size();) {
            size_t j = i;
            int32_t sum = 0;
            for (; j < s.group.size() && s.group[j].face == s.group[i].face; j++) sum += s.group[j].count;
            int32_t face = s.group[i].face;
            size_t at = i;
            i = j;
            if (face == current && sum > 0) {          // the stretch along the run ends here
                sum--;
                ended = true;
                s.areas[static_cast<size_t>(face)] += here.shoelace - currentShoelace;
            } else if (sum > 0 && firstPoint && run.cyclic && wrapped < 0) { // a closed run: the stretch through its first corner
                sum--;
                wrapped = face;
                wrappedShoelace = here.shoelace;
            }
            if (sum == 0) continue;
            if (sum == -1 && begins < 0) {
                begins = face;
                continue;
            }
            return fail(s, FaceOpen, planeOf(eng, face).edge, s.group[at].at);
        }
        if (!ended) return fail(s, FaceOpen, planeOf(eng, current).edge, here.at); // its stretch meets another face's
        current = begins;
        currentShoelace = here.shoelace;
        lastAlong = here.along;
        lastAt = here.at;
        firstPoint = false;
    }
    if (run.cyclic) {
        if (current < 0) return fail(s, FaceGableBare, gableAt(eng, s, run, lastAlong), lastAt);
        if (current != wrapped) return fail(s, FaceOpen, planeOf(eng, current).edge, lastAt);
        s.areas[static_cast<size_t>(current)] += run.shoelace - currentShoelace + wrappedShoelace;
        return true;
    }
    if (current >= 0) return fail(s, FaceOpen, planeOf(eng, current).edge, lastAt); // runs off the run's last corner
    if (lastAlong < run.length - join) return fail(s, FaceGableBare, gableAt(eng, s, run, lastAlong), lastAt);
    return true;
}

//----------------------------------------------------------------------------------
// Areas
//----------------------------------------------------------------------------------
// No face wound the wrong way, and their areas adding up to the rings'.
static bool areasAddUp(const EngineState &eng, FaceScratch &s, double join)
{
    const std::vector<WavefrontPlane> &planes = eng.wave.planes;
    double tol = 2.0 * gableSlack * join * eng.wave.size; // twice the areas, within the slack along the gables times the size
    double total = 0.0, rings = 0.0;
    for (size_t k = 0; k < planes.size(); k++) {
        rings += cross(planes[k].base, nextCorner(eng, s, k));
        if (!(planes[k].speed > 0.0)) continue;
        total += s.areas[k];
        if (s.areas[k] < -tol) {
            s.area = 0.5 * s.areas[k];
            return fail(s, FaceWrongWay, planes[k].edge, planes[k].base);
        }
    }
    if (!(std::fabs(total - rings) <= tol)) {
        s.area = 0.5 * total;
        s.expected = 0.5 * rings;
        return fail(s, FaceAreaShort, -1, {0.0, 0.0});
    }
    return true;
}

//----------------------------------------------------------------------------------
// roofFacesClose, faceFaultReason
//----------------------------------------------------------------------------------
bool roofFacesClose(const EngineState &eng, FaceScratch &s, double join)
{
    s.fault = FaceClosed;
    s.join = join;
    s.pointCells.clear();
    s.edge = -1;
    s.at = {0.0, 0.0};
    s.area = s.expected = 0.0;
    nextPlanes(eng, s);
    if (quickLook(eng, s, join, nullptr)) return areasAddUp(eng, s, join); // the roofs of most outlines close at every point
    if (joinPlanes(eng, s, join)) {                    // edges on one line: their faces as one
        for (size_t k = 0; k < s.parent.size(); k++) s.parent[k] = faceRoot(s.parent, static_cast<int32_t>(k));
        if (quickLook(eng, s, join, &s.parent)) return areasAddUp(eng, s, join);
    }
    if (!collectPieces(eng, s, join)) return false;
    tableEnds(s);
    settleEnds(s, true);
    if (!s.ends.empty()) {                             // open ends: some may meet through a chain of ends
        chainEnds(s);
        settleEnds(s, false);
    }
    if (!s.ends.empty() && joinPlanes(eng, s, join)) { // some may meet those of another edge's face of the same plane
        toJoinedFaces(s);
        settleEnds(s, false);
    }
    if (!s.ends.empty()) closeByWildSteps(eng, s);
    if (!s.ends.empty()) {
        gableRuns(eng, s);
        if (s.gables.empty()) return fail(s, FaceOpen, planeOf(eng, s.ends[0].face).edge, s.ends[0].at);
        double lengths = 0.0;                          // cells about as many as gables and open ends together
        for (const GableLine &g : s.gables) lengths += g.length;
        double slack = gableSlack * join;
        double side = std::max(4.0 * slack, lengths / static_cast<double>(s.gables.size() + s.ends.size()));
        gableGrid(eng, s, side, slack);
        if (!placeOnGables(eng, s, side, slack)) return false;
        size_t next = 0;
        for (size_t r = 0; r < s.runs.size(); r++)
            if (!walkRun(eng, s, r, next, slack)) return false;
    }
    return areasAddUp(eng, s, join);
}

void faceFaultReason(const EngineState &eng, const FaceScratch &s, char *text, size_t size)
{
    Point2 p = toCaller(eng, s.at);
    switch (s.fault) {
    case FaceClosed: std::snprintf(text, size, "the roof's faces close"); break;
    case FaceUnnamed: std::snprintf(text, size, "the roof failed its own check (the ridge from (%.9g, %.9g) names edge %d, which the rings do not have)", p.x, p.y, s.edge); break;
    case FaceOpen: std::snprintf(text, size, "the roof failed its own check (the face of edge %d stays open at (%.9g, %.9g))", s.edge, p.x, p.y); break;
    case FaceGableBare: std::snprintf(text, size, "the roof failed its own check (no face meets the gable of edge %d beyond (%.9g, %.9g))", s.edge, p.x, p.y); break;
    case FaceWrongWay: std::snprintf(text, size, "the roof failed its own check (the face of edge %d is wound the wrong way: area %.6g)", s.edge, s.area); break;
    case FaceAreaShort: std::snprintf(text, size, "the roof failed its own check (its faces cover %.9g of the outline's %.9g)", s.area, s.expected); break;
    }
}
