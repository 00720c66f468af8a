// wavefront_change.cpp: new and leaving corners, small loops, parallel planes, and events.
//
// Index
//   - Corners
//   - Settling new corners: small loops, parallel planes
//   - Events
#include "wavefront_change.h"

#include <algorithm>                                   // Required for: std::min, std::max, std::find, std::sort, std::unique, std::lower_bound
#include <cmath>                                       // Required for: fabs(), atan2(), floor(), isfinite()

#include "solver/ridge_trace.h"
#include "solver/tolerance.h"
#include "solver/wall_steps.h"
#include "solver/engine_state.h"

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A new corner between planes left and right, linked in between prev and next.
int32_t newCorner(EngineState &eng, int32_t left, int32_t right, int32_t prev, int32_t next, const Point2 &at, double t, bool exactOrigin)
{
    WavefrontVertex v = {};
    v.left = left;
    v.right = right;
    v.prev = prev;
    v.next = next;
    v.origin = at;
    v.birth = t;
    v.alive = true;
    v.ridge = -1;
    setVertexMotion(v, planeOf(eng, left), planeOf(eng, right), exactOrigin);
    int32_t id = static_cast<int32_t>(eng.wave.vertices.size());
    eng.wave.vertices.push_back(v);
    if (prev >= 0) vertexRef(eng, prev).next = id;
    if (next >= 0) vertexRef(eng, next).prev = id;
    if (v.reflex) eng.wave.reflexLive.push_back(id);
    return id;
}

// The corner leaves the wavefront at the current sweep; its ridge ends where it is now.
void retireCorner(EngineState &eng, int32_t id)
{
    WavefrontVertex &v = vertexRef(eng, id);
    if (!v.alive) return;
    v.alive = false;
    traceWallCorner(eng, v, eng.wave.now);
    traceCorner(eng, v, eng.wave.now);
}

//----------------------------------------------------------------------------------
// Settling new corners: small loops, parallel planes
//----------------------------------------------------------------------------------
static void endRidgeAt(EngineState &eng, int32_t id, const Point2 &at, double sweep);

// A loop of two corners: its two edges lie on one line; the line between them is a ridge.
// Two corners that run fast along their ridge (planes of nearly opposite edges) meet at the
// later born one, whose place came from its event's planes: the earlier one's, carried far
// along the ridge since, is the rounding's.
static void finishPair(EngineState &eng, int32_t w, int32_t z)
{
    double t = eng.wave.now;
    const WavefrontVertex &cw = vertexOf(eng, w), &cz = vertexOf(eng, z);
    Point2 pw = vertexAt(cw, t), pz = vertexAt(cz, t);
    int32_t g = cw.right, f = cz.right;
    bool loose = cornerLoose(cw) || cornerLoose(cz);
    if (loose) pw = pz = cw.birth >= cz.birth ? pw : pz;
    const Point2 &n = planeOf(eng, g).normal;
    retireCorner(eng, w);
    retireCorner(eng, z);
    if (loose) {
        endRidgeAt(eng, w, pw, t);
        endRidgeAt(eng, z, pz, t);
    }
    emitLineRidge(eng, pw, pz, g, {-n.x, -n.y}, f, t);
}

// Corner u lies between two parallel edges. Running the same way with one speed they are one
// plane; with different speeds the flatter plane continues and the steeper edge's extent
// becomes a ridge. Running opposite ways they fold onto each other: the overlap is a ridge
// and the longer one goes on.
static void settleParallel(EngineState &eng, int32_t u)
{
    double t = eng.wave.now;
    const WavefrontVertex cu = vertexOf(eng, u);
    int32_t A = cu.prev, C = cu.next;
    int32_t a = cu.left, c = cu.right;
    const WavefrontPlane pa = planeOf(eng, a), pc = planeOf(eng, c);
    Point2 P = vertexAt(cu, t), PA = vertexAt(vertexOf(eng, A), t), PC = vertexAt(vertexOf(eng, C), t);
    double tol = eng.wave.lengthTol;
    bool sameWay = pa.dir.x * pc.dir.x + pa.dir.y * pc.dir.y > 0.0;
    retireCorner(eng, u);
    if (sameWay) {
        bool oneSpeed = std::fabs(pa.speed - pc.speed) <= speedTolerance;
        if (!oneSpeed && pa.speed < pc.speed) {        // a is steeper: c goes on from A
            emitLineRidge(eng, PA, P, a, {-pa.normal.x, -pa.normal.y}, c, t);
            const WavefrontVertex ca = vertexOf(eng, A);
            eng.change.settleWork.push_back(newCorner(eng, ca.left, c, ca.prev, C, PA, t));
            retireCorner(eng, A);
        } else {                                       // one plane, or c steeper: a goes on to C
            if (!oneSpeed) emitLineRidge(eng, P, PC, c, {-pc.normal.x, -pc.normal.y}, a, t);
            const WavefrontVertex cc = vertexOf(eng, C);
            eng.change.settleWork.push_back(newCorner(eng, a, cc.right, A, cc.next, PC, t));
            retireCorner(eng, C);
        }
        return;
    }
    double la = pa.dir.x * (P.x - PA.x) + pa.dir.y * (P.y - PA.y);
    double lc = pc.dir.x * (PC.x - P.x) + pc.dir.y * (PC.y - P.y);
    const Point2 towardA = {-pa.normal.x, -pa.normal.y};
    if (std::fabs(la - lc) <= tol) {                   // both end together: A and C meet
        emitLineRidge(eng, P, PA, a, towardA, c, t);
        const WavefrontVertex ca = vertexOf(eng, A), cc = vertexOf(eng, C);
        if (cc.next == A) {                            // the loop is down to A and C
            vertexRef(eng, A).next = C;
            vertexRef(eng, C).prev = A;
            eng.change.settleWork.push_back(A);
            return;
        }
        eng.change.settleWork.push_back(newCorner(eng, ca.left, cc.right, ca.prev, cc.next, PA, t));
        retireCorner(eng, A);
        retireCorner(eng, C);
    } else if (lc < la) {                              // c folds back within a
        emitLineRidge(eng, P, PC, a, towardA, c, t);
        const WavefrontVertex cc = vertexOf(eng, C);
        eng.change.settleWork.push_back(newCorner(eng, a, cc.right, A, cc.next, PC, t));
        retireCorner(eng, C);
    } else {                                           // a folds back within c
        emitLineRidge(eng, P, PA, a, towardA, c, t);
        const WavefrontVertex ca = vertexOf(eng, A);
        eng.change.settleWork.push_back(newCorner(eng, ca.left, c, ca.prev, C, PA, t));
        retireCorner(eng, A);
    }
}

// The loop of corner v has shrunk to one point (every edge of no length): it is done. Walks
// only as far as the edges of no length reach.
static bool loopCollapsed(EngineState &eng, int32_t v)
{
    double t = eng.wave.now;
    int32_t u = v;
    do {
        const WavefrontVertex &a = vertexOf(eng, u);
        if (ridgeLongEnough(eng, vertexAt(a, t), vertexAt(vertexOf(eng, a.next), t))) return false;
        u = a.next;
    } while (u != v);
    return true;
}

static void retireLoop(EngineState &eng, int32_t v)
{
    int32_t u = v;
    do {
        int32_t next = vertexOf(eng, u).next;
        retireCorner(eng, u);
        u = next;
    } while (u != v);
}


// An edge beside corner u has no length left (the corner at its other end stands where u
// does): that plane's wavefront is gone here, so u and that corner give way to one corner
// between the planes beyond them, as an edge event would make. Where several events happen at
// one point together (three corners meeting there, two edges shrinking away at once) the order
// they are taken in then does not matter: an edge of no length left never grows again between
// the new corner and an old one, its plane slipping through the point. True when it was so.
static bool dropEdgeOfNoLength(EngineState &eng, int32_t u)
{
    double t = eng.wave.now;
    const WavefrontVertex cu = vertexOf(eng, u);
    Point2 P = vertexAt(cu, t);
    const WavefrontVertex cn = vertexOf(eng, cu.next), cp = vertexOf(eng, cu.prev);
    if (!cn.degenerate && !ridgeLongEnough(eng, P, vertexAt(cn, t))) {
        eng.change.settleWork.push_back(newCorner(eng, cu.left, cn.right, cu.prev, cn.next, P, t));
        retireCorner(eng, cu.next);
        retireCorner(eng, u);
        return true;
    }
    if (!cp.degenerate && !ridgeLongEnough(eng, vertexAt(cp, t), P)) {
        eng.change.settleWork.push_back(newCorner(eng, cp.left, cu.right, cp.prev, cu.next, P, t));
        retireCorner(eng, cu.prev);
        retireCorner(eng, u);
        return true;
    }
    return false;
}

// Settles every corner in settleWork; the corners that stay go to bornCorners.
void settleCorners(EngineState &eng)
{
    while (!eng.change.settleWork.empty()) {
        int32_t v = eng.change.settleWork.back();
        eng.change.settleWork.pop_back();
        const WavefrontVertex &cv = vertexOf(eng, v);
        if (!cv.alive) continue;
        if (cv.next == v) {                            // a loop of one corner
            retireCorner(eng, v);
            continue;
        }
        if (vertexOf(eng, cv.next).next == v) {
            finishPair(eng, v, cv.next);
            continue;
        }
        if (!cv.degenerate && loopCollapsed(eng, v)) {    // the whole loop is at one point: it is done
            retireLoop(eng, v);
            continue;
        }
        if (dropEdgeOfNoLength(eng, v)) continue;
        if (cv.degenerate) {
            // Two edges of different speeds that have come onto one line: the flatter one goes
            // on, but only once every other event at this sweep has happened (an edge arriving
            // at the same moment may cut them apart first).
            const WavefrontPlane &a = planeOf(eng, cv.left), &b = planeOf(eng, cv.right);
            bool sameWay = a.dir.x * b.dir.x + a.dir.y * b.dir.y > 0.0;
            if (sameWay && std::fabs(a.speed - b.speed) > speedTolerance && !eng.change.levelEnding) {
                eng.change.collinearLater.push_back(v);
                continue;
            }
            settleParallel(eng, v);
            continue;
        }
        eng.change.bornCorners.push_back(v);
        eng.trace.unmovedCorners.push_back(v);
    }
}

// The level's collinear corners of two speeds, now that nothing else happens at its sweep;
// true when there were any (their new corners are in bornCorners).
bool endCollinearLevel(EngineState &eng)
{
    bool any = false;
    for (int32_t v : eng.change.collinearLater)
        if (vertexOf(eng, v).alive) {
            eng.change.settleWork.push_back(v);
            any = true;
        }
    eng.change.collinearLater.clear();
    eng.change.levelEnding = true;
    settleCorners(eng);
    eng.change.levelEnding = false;
    return any;
}

//----------------------------------------------------------------------------------
// Events
//----------------------------------------------------------------------------------
Point2 eventPointAt(EngineState &eng, const EventCandidate &c, double t)
{
    if (c.kind == SplitEvent) return vertexAt(vertexOf(eng, c.corner), t);
    Point2 p = vertexAt(vertexOf(eng, c.corner), t), q = vertexAt(vertexOf(eng, c.edgeStart), t);
    return {0.5 * (p.x + q.x), 0.5 * (p.y + q.y)};
}

// A corner between nearly parallel or nearly opposite planes is placed loosely along its ridge
// by them: where an event of three planes ends it, the event's point comes from the two of the
// three that pin it (when there are such), and the corner's ridge ends there.
// Where no two of them do, the place of the event's other corner (other, -1 none) serves when
// that one runs at an ordinary speed.
// The point is taken at the event's own sweep (sweep), not at the sweep now: events within
// the rounding of one height are taken in the order of their geometry, so now may already
// stand a little above this event's sweep, and there the three lines no longer meet in one
// point: the steepest two's crossing lies off the loose corner's other plane by that
// difference times the corner's speed, a thousand times and more.
static bool looseEventPoint(const EngineState &eng, const WavefrontVertex &a, int32_t third, int32_t other, double sweep, Point2 &at)
{
    if (!cornerLoose(a)) return false;
    if (threePlanePoint(planeOf(eng, a.left), planeOf(eng, a.right), planeOf(eng, third), sweep, at)) return true;
    if (other < 0 || cornerLoose(vertexOf(eng, other))) return false;
    at = vertexAt(vertexOf(eng, other), sweep);
    return true;
}

// The ridge of the retired corner id ends at the point given, made at the sweep given; a
// corner that ran there within the rounding of one sweep (born at the sweep it ends at) gets
// its ridge from its birth point.
static void endRidgeAt(EngineState &eng, int32_t id, const Point2 &at, double sweep)
{
    WavefrontVertex &v = vertexRef(eng, id);
    if (v.ridge < 0 && ridgeLongEnough(eng, vertexAt(v, v.birth), at)) traceCorner(eng, v, eng.wave.now, true);
    if (v.ridge < 0) return;
    RidgeRecord &r = eng.result->records[static_cast<size_t>(v.ridge)];
    ridgeOf(eng, r).end = at;
    r.endSweep = std::max(sweep, r.startSweep);        // never below where the ridge began
}

// The edge between v and w shrank to nothing: one corner takes the place of both.
void takeEdgeEvent(EngineState &eng, const EventCandidate &c)
{
    int32_t v = c.corner, w = c.edgeStart;
    const WavefrontVertex cv = vertexOf(eng, v), cw = vertexOf(eng, w);
    if (cw.next == v) {
        finishPair(eng, v, w);
        return;
    }
    Point2 x = eventPointAt(eng, c, eng.wave.now);
    double own = std::min(c.sweep, eng.wave.now);      // the event's own sweep (see looseEventPoint)
    bool loose = looseEventPoint(eng, cv, cw.right, w, own, x) || looseEventPoint(eng, cw, cv.left, v, own, x);
    eng.change.settleWork.push_back(newCorner(eng, cv.left, cw.right, cv.prev, cw.next, x, eng.wave.now));
    retireCorner(eng, v);
    retireCorner(eng, w);
    if (loose) {
        endRidgeAt(eng, v, x, own);
        endRidgeAt(eng, w, x, own);
    }
}

// The live reflex corners within `within` of p (along both axes) at sweep t whose neighbours
// are not there, sorted, each once.
// The first search at a sweep tries every reflex corner (the dead leave the list on the way);
// a second one at the same sweep sorts the live ones by cell, and from then on only those of
// the cells around p are tried, with the corners born since.
static void headOnGroup(EngineState &eng, const Point2 &p, double t, double within, std::vector<int32_t> &group)
{
    auto at = [&](int32_t v) {
        Point2 q = vertexAt(vertexOf(eng, v), t);
        return !(std::fabs(q.x - p.x) > within || std::fabs(q.y - p.y) > within);
    };
    auto tryCorner = [&](int32_t v) {
        const WavefrontVertex &c = vertexOf(eng, v);
        if (c.alive && c.reflex && !c.degenerate && at(v) && !at(c.prev) && !at(c.next)) group.push_back(v);
    };
    std::vector<int32_t> &reflex = eng.wave.reflexLive;
    HeadOnCells &cells = eng.headOnCells;
    // A second search at the same point and sweep with no corner born since (the wider reach
    // after the tolerance's) tries only the corners the first found within the widest reach.
    const double reach = headOnSpread * eng.wave.lengthTol;
    if (t == cells.nearSweep && p.x == cells.nearPoint.x && p.y == cells.nearPoint.y && cells.nearCorners == eng.wave.vertices.size()) {
        for (int32_t v : cells.near) tryCorner(v);
        std::sort(group.begin(), group.end());
        group.erase(std::unique(group.begin(), group.end()), group.end());
        return;
    }
    cells.nearSweep = t;
    cells.nearPoint = p;
    cells.nearCorners = eng.wave.vertices.size();
    cells.near.clear();
    auto consider = [&](int32_t v) {
        tryCorner(v);
        Point2 q = vertexAt(vertexOf(eng, v), t);
        if (vertexOf(eng, v).alive && !(std::fabs(q.x - p.x) > reach || std::fabs(q.y - p.y) > reach)) cells.near.push_back(v);
    };
    const double width = 4.0 * headOnSpread * eng.wave.lengthTol; // a corner within the widest reach of p lies in p's cell or one beside it
    auto cellOf = [&](double x) { return static_cast<int64_t>(std::floor(x / width)); };
    bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x / width) < 1e15 && std::fabs(p.y / width) < 1e15;
    if (!(t == cells.sweep) || !finite) {
        cells.sweep = t;
        cells.built = false;
        size_t kept = 0;
        for (size_t i = 0; i < reflex.size(); i++) {
            int32_t v = reflex[i];
            if (!vertexOf(eng, v).alive) continue;     // the dead leave the list as it is passed
            reflex[kept++] = v;
            consider(v);
        }
        reflex.resize(kept);
    } else {
        if (!cells.built) {
            cells.entries.clear();
            cells.odd.clear();
            size_t kept = 0;
            for (size_t i = 0; i < reflex.size(); i++) {
                int32_t v = reflex[i];
                const WavefrontVertex &c = vertexOf(eng, v);
                if (!c.alive) continue;
                reflex[kept++] = v;
                if (!c.reflex || c.degenerate) continue;
                Point2 q = vertexAt(c, t);
                if (std::isfinite(q.x) && std::isfinite(q.y) && std::fabs(q.x / width) < 1e15 && std::fabs(q.y / width) < 1e15) cells.entries.push_back({cellOf(q.x), cellOf(q.y), v});
                else cells.odd.push_back(v);
            }
            reflex.resize(kept);
            std::sort(cells.entries.begin(), cells.entries.end(), [](const HeadOnCells::Entry &a, const HeadOnCells::Entry &b) {
                return a.cellX != b.cellX ? a.cellX < b.cellX : a.cellY != b.cellY ? a.cellY < b.cellY : a.corner < b.corner;
            });
            cells.hashed = reflex.size();
            cells.built = true;
        }
        int64_t cx = cellOf(p.x), cy = cellOf(p.y);
        for (int64_t dx = -1; dx <= 1; dx++)
            for (int64_t dy = -1; dy <= 1; dy++) {
                HeadOnCells::Entry key = {cx + dx, cy + dy, INT32_MIN};
                auto k = std::lower_bound(cells.entries.begin(), cells.entries.end(), key, [](const HeadOnCells::Entry &a, const HeadOnCells::Entry &b) {
                    return a.cellX != b.cellX ? a.cellX < b.cellX : a.cellY != b.cellY ? a.cellY < b.cellY : a.corner < b.corner;
                });
                for (; k != cells.entries.end() && k->cellX == key.cellX && k->cellY == key.cellY; ++k) consider(k->corner);
            }
        for (int32_t v : cells.odd) consider(v);
        for (size_t i = cells.hashed; i < reflex.size(); i++) consider(reflex[i]);
    }
    std::sort(group.begin(), group.end());
    group.erase(std::unique(group.begin(), group.end()), group.end());
}

// Three or more reflex corners meet head on at p (the centre of a star drawn on a grid, where
// its symmetry makes the reflex corners arrive together), none of their neighbours there. Each
// corner's outgoing edge joins the incoming edge of the corner whose edge comes next round p
// on the inside (counter-clockwise from the outgoing edge): the wavefront parts into the loops
// between them, each new corner between planes that are neighbours round p. Pairing them two by
// two instead would join planes across p and turn a loop inside out. False when fewer than
// three corners meet there, or they do not part into such loops (the caller then pairs r and
// end). A corner is there when it stands within `within` of p along both axes.
static bool meetHeadOn(EngineState &eng, int32_t r, int32_t end, const Point2 &p, double t, double within)
{
    std::vector<int32_t> &group = eng.change.headOn;
    group.clear();
    headOnGroup(eng, p, t, within, group);
    if (group.size() < 3 || std::find(group.begin(), group.end(), r) == group.end() || std::find(group.begin(), group.end(), end) == group.end()) return false;
    std::sort(group.begin(), group.end());
    std::vector<int32_t> &joins = eng.change.headOnJoins; // per corner of the group: the one whose incoming edge its outgoing edge meets
    joins.assign(group.size(), -1);
    for (size_t i = 0; i < group.size(); i++) {
        const Point2 &out = planeOf(eng, vertexOf(eng, group[i]).right).dir;
        double a0 = std::atan2(out.y, out.x), best = 0.0;
        for (size_t j = 0; j < group.size(); j++) {
            const Point2 &in = planeOf(eng, vertexOf(eng, group[j]).left).dir; // the incoming edge runs toward p: back along it
            double turn = std::atan2(-in.y, -in.x) - a0;
            while (turn <= 0.0) turn += 2.0 * M_PI;
            while (turn > 2.0 * M_PI) turn -= 2.0 * M_PI;
            if (joins[i] < 0 || turn < best) {
                joins[i] = static_cast<int32_t>(j);
                best = turn;
            }
        }
        if (joins[i] == static_cast<int32_t>(i) || std::find(joins.begin(), joins.begin() + static_cast<long>(i), joins[i]) != joins.begin() + static_cast<long>(i)) return false;
    }
    for (size_t i = 0; i < group.size(); i++) {
        const WavefrontVertex &c = vertexOf(eng, group[i]), &d = vertexOf(eng, group[static_cast<size_t>(joins[i])]);
        int32_t left = d.left, prev = d.prev, right = c.right, next = c.next;
        eng.change.settleWork.push_back(newCorner(eng, left, right, prev, next, p, t));
    }
    for (int32_t v : group) retireCorner(eng, v);
    return true;
}

// Reflex corner r reached the edge from x to y: the wavefront splits there (or, where the
// edge belongs to another loop, two loops join).
void takeSplitEvent(EngineState &eng, const EventCandidate &c)
{
    int32_t r = c.corner, x = c.edgeStart, y = c.edgeEnd;
    const WavefrontVertex cr = vertexOf(eng, r);
    int32_t e = vertexOf(eng, x).right;
    Point2 p = eventPointAt(eng, c, eng.wave.now);
    double t = eng.wave.now, own = std::min(c.sweep, t);  // now, and the event's own sweep (see looseEventPoint)
    bool loose = looseEventPoint(eng, cr, e, -1, own, p);
    // The corner reached the edge at one of its ends, and that end is a reflex corner too:
    // the two reflex corners meet head on. The wavefront parts into two loops there, each
    // joining an edge of the one corner to an edge of the other. (Where more corners close
    // in on the point, the loops that shrink to it are finished as such.)
    auto at = [&](int32_t v) { return !ridgeLongEnough(eng, vertexAt(vertexOf(eng, v), t), p); };
    for (int32_t end : {y, x}) {
        const WavefrontVertex ce = vertexOf(eng, end);
        if (!ce.reflex || ce.degenerate || end == cr.prev || end == cr.next || !at(end)) continue;
        if (at(ce.prev) || at(ce.next) || at(cr.prev) || at(cr.next)) continue;
        if (meetHeadOn(eng, r, end, p, t, eng.wave.lengthTol) || meetHeadOn(eng, r, end, p, t, headOnSpread * eng.wave.lengthTol)) return;
        eng.change.settleWork.push_back(newCorner(eng, cr.left, ce.right, cr.prev, ce.next, p, t));
        eng.change.settleWork.push_back(newCorner(eng, ce.left, cr.right, ce.prev, cr.next, p, t));
        retireCorner(eng, r);
        retireCorner(eng, end);
        if (loose) endRidgeAt(eng, r, p, own);
        return;
    }
    // Reflex corners converging on one point from all round (a wheel's hub, its spokes drawn a
    // hair off true) arrive within some rounding of a corner's place of each other rather than
    // within the tolerance: taken one by one, each parts a sliver of an edge that the next one
    // splits again at once. Three or more of them there, none of their neighbours, meet head on
    // as one event; each new corner starts on its own two planes, so the ridges' ends there lie
    // apart by the spread alone.
    double within = headOnSpread * eng.wave.lengthTol;
    auto near = [&](int32_t v) {
        Point2 q = vertexAt(vertexOf(eng, v), t);
        return !(std::fabs(q.x - p.x) > within || std::fabs(q.y - p.y) > within);
    };
    for (int32_t end : {y, x}) {
        const WavefrontVertex &ce = vertexOf(eng, end);
        if (!ce.reflex || ce.degenerate || end == cr.prev || end == cr.next || !near(end)) continue;
        if (meetHeadOn(eng, r, end, p, t, within)) return;
    }
    // The two new corners are born where and when r reached the edge's plane: a little
    // later (a tie taken before it) r stands past that plane, and a new corner between
    // planes that pin it loosely along its ridge could not be put back on both.
    if (!loose) p = vertexAt(cr, own);
    int32_t v1 = newCorner(eng, cr.left, e, cr.prev, y, p, own);
    int32_t v2 = newCorner(eng, e, cr.right, x, cr.next, p, own);
    eng.change.settleWork.push_back(v1);
    eng.change.settleWork.push_back(v2);
    retireCorner(eng, r);
    endRidgeAt(eng, r, p, own);
}
