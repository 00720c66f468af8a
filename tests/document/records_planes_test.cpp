// records_planes_test.cpp: outline and ridge records, the roof planes and corners of the
// engine, and its event candidates, on the cases that pin their arithmetic down.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/fp_env.h"
#include "solver/event_candidates.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "solver/wavefront_plane.h"
#include "solver/engine_state.h"
#include "tests/solver/solver_harness.h"

namespace {

// A free-standing edge (not in any list) with its derived fields.
OutlineEdge edgeOf(double ax, double ay, double bx, double by, double slopeTan = 1.0)
{
    OutlineEdge e = {};
    e.line.start = {ax, ay};
    e.line.end = {bx, by};
    updateLineSeg(e.line);
    e.slope = std::atan(slopeTan);
    e.slopeTan = slopeTan;
    return e;
}

void expectPoint(const Point2 &p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// A plane of the engine for the edge a->b, interior on its left, of the given speed.
WavefrontPlane planeFor(Point2 a, Point2 b, double speed = 1.0, int32_t edge = 0)
{
    double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    WavefrontPlane p = {};
    p.base = a;
    p.dir = {dx / l, dy / l};
    p.normal = {-p.dir.y, p.dir.x};
    p.speed = speed;
    p.slopeTan = 1.0 / speed;
    p.edge = edge;
    return p;
}

// The engine's state for one ring (interior on the left of every edge), before any event.
EngineState eng;                                       // the engine state the candidates are computed on

void wavefrontOf(const std::vector<Point2> &pts, const std::vector<double> &speeds = {})
{
    eng.wave.planes.clear();
    eng.wave.vertices.clear();
    eng.wave.reflexLive.clear();
    eng.wave.now = 0;
    eng.wave.size = 400;
    eng.wave.lengthTol = 1e-12 * 400;
    int32_t n = static_cast<int32_t>(pts.size());
    for (int32_t i = 0; i < n; i++)
        eng.wave.planes.push_back(planeFor(pts[i], pts[(i + 1) % n], speeds.empty() ? 1.0 : speeds[i], i));
    for (int32_t i = 0; i < n; i++) {
        WavefrontVertex v = {};
        v.left = (i + n - 1) % n;
        v.right = i;
        v.prev = (i + n - 1) % n;
        v.next = (i + 1) % n;
        v.origin = pts[i];
        v.alive = true;
        v.ridge = -1;
        setVertexMotion(v, eng.wave.planes[v.left], eng.wave.planes[v.right], true);
        eng.wave.vertices.push_back(v);
    }
}
}  // namespace

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------
TEST(RoofRecords, ChainOfNPointsGivesNEdgesAndTheLastPointsSlope)
{
    listClear(outline);
    startChain();
    addChainPoint(0, 0, 0.1);
    addChainPoint(10, 0, 0.2);
    addChainPoint(10, 10, 0.3);
    addChainPoint(0, 10, 0.4);
    closeChain();
    ASSERT_EQ(outline.count, 4);
    const OutlineEdge *e = listHeadAs<OutlineEdge>(outline);
    double slopes[] = {0.1, 0.2, 0.3, 0.4};
    for (int i = 0; i < 4; i++, e = nextAs(e)) {
        EXPECT_EQ(e->slope, slopes[i]);
        EXPECT_TRUE(pointsEqual(e->line.end, listNextAs(outline, e)->line.start)); // closed
    }
}

TEST(RoofRecords, CloseChainOnEmptyOutlineAddsNothing)
{
    listClear(outline);
    startChain();
    closeChain();
    EXPECT_EQ(outline.count, 0);
}

TEST(RoofRecords, CrossingQueryExcludesOnlyTheGivenEdgesAndCountsTouching)
{
    setOutline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    OutlineEdge *top = listHeadAs<OutlineEdge>(outline), *right = nextAs(top);
    LineSeg s = {};
    s.start = {100, 0};                                // touches top and right at their corner
    s.end = {50, 50};
    EXPECT_TRUE(crossesOutlineExcept(s, top, nullptr, nullptr));
    EXPECT_FALSE(crossesOutlineExcept(s, top, right, nullptr));
}

TEST(RoofRecords, RoofHeightIgnoresTheSideAndScalesWithTheSlope)
{
    OutlineEdge e = edgeOf(0, 0, 100, 0, 2.0);
    allSlopesEqual = true;
    EXPECT_DOUBLE_EQ(edgeRoofHeight({30, 7}, e), 7.0);
    EXPECT_DOUBLE_EQ(edgeRoofHeight({30, -7}, e), 7.0);
    EXPECT_DOUBLE_EQ(edgeRoofHeight({130, 0}, e), 0.0);
    allSlopesEqual = false;
    EXPECT_DOUBLE_EQ(edgeRoofHeight({30, 7}, e), 14.0);
}


//----------------------------------------------------------------------------------
// Planes and corners
//----------------------------------------------------------------------------------
TEST(RoofPlanes, CornerMotionTable)
{
    // The corner at (100, 0) between (0, 0)->(100, 0) and (100, 0)->(100, 100), interior toward
    // positive y: it travels along the line where the two planes meet.
    struct {
        const char *name;
        double speedA, speedB;                         // inward travel per unit of sweep
        double vx, vy;
    } cases[] = {
        {"equal slopes: the hip", 1, 1, -1, 1},
        {"first plane twice as steep", 0.5, 1, -1, 0.5},
        {"second plane twice as steep", 1, 0.5, -0.5, 1},
        {"a vertical second plane: along the wall", 1, 0, 0, 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        WavefrontPlane a = planeFor({0, 0}, {100, 0}, c.speedA), b = planeFor({100, 0}, {100, 100}, c.speedB);
        WavefrontVertex v = {};
        v.origin = {100, 0};
        setVertexMotion(v, a, b, true);
        expectPoint(v.velocity, c.vx, c.vy, 1e-15);
        EXPECT_FALSE(v.reflex);
        EXPECT_FALSE(v.degenerate);
        for (double t : {0.5, 3.0}) {                  // on both planes at every sweep
            Point2 p = vertexAt(v, t);
            EXPECT_NEAR(planeOffset(a, p, t), 0.0, 1e-12);
            EXPECT_NEAR(planeOffset(b, p, t), 0.0, 1e-12);
        }
    }
}

TEST(RoofPlanes, ReflexAndParallelCorners)
{
    WavefrontVertex v = {};
    setVertexMotion(v, planeFor({0, 0}, {100, 0}), planeFor({100, 0}, {100, -100}), true); // a right turn
    EXPECT_TRUE(v.reflex);
    setVertexMotion(v, planeFor({0, 0}, {100, 0}), planeFor({100, 0}, {200, 0}), true); // straight on
    EXPECT_TRUE(v.degenerate);
    setVertexMotion(v, planeFor({0, 0}, {100, 0}), planeFor({100, 0}, {0, 0}), true); // folding back
    EXPECT_TRUE(v.degenerate);
    setVertexMotion(v, planeFor({0, 0}, {100, 0}), planeFor({100, 0}, {200, 1e-9}), true); // 1e-11 off straight
    EXPECT_FALSE(v.degenerate);
}

TEST(RoofPlanes, NearlyOppositeNormalsKeepTheSmallComponent)
{
    // The corner of 1e-9 radians at (100, 100) in the triangle (100, 100), (300, 100),
    // (200, 100.0000001): it travels 2e9 units along the base per unit of sweep and one unit
    // across it. The sum of the two normals loses that one unit to rounding.
    WavefrontPlane a = planeFor({200, 100.0000001}, {100, 100}), b = planeFor({100, 100}, {300, 100});
    Point2 v = solveTwoPlanes(a.normal, b.normal, 1.0, 1.0);
    EXPECT_NEAR(v.y, 1.0, 1e-6);
    EXPECT_NEAR(v.x / 2e9, 1.0, 1e-6);
}

TEST(RoofPlanes, BirthPointIsCorrectedOntoBothPlanes)
{
    WavefrontPlane a = planeFor({0, 0}, {100, 0}), b = planeFor({100, 0}, {100, 100});
    WavefrontVertex v = {};
    v.origin = {90 + 1e-9, 10 - 1e-9};                 // an event point a little off both planes
    v.birth = 10;
    setVertexMotion(v, a, b, false);
    Point2 p = vertexAt(v, 10);
    EXPECT_NEAR(planeOffset(a, p, 10), 0.0, 1e-13);
    EXPECT_NEAR(planeOffset(b, p, 10), 0.0, 1e-13);
}

//----------------------------------------------------------------------------------
// Event candidates
//----------------------------------------------------------------------------------
TEST(EventCandidates, SquareEdgesVanishAtFiftyAndTheRectanglesShortEdgesToo)
{
    wavefrontOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    for (int32_t v = 0; v < 4; v++) {
        EventCandidate c;
        ASSERT_TRUE(edgeCandidate(eng, v, c));
        EXPECT_NEAR(c.sweep, 50.0, 1e-12);
        EXPECT_EQ(c.kind, EdgeEvent);
        EXPECT_EQ(c.edgeStart, (v + 1) % 4);
    }
    wavefrontOf({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    EventCandidate c;
    ASSERT_TRUE(edgeCandidate(eng, 1, c));                  // a short edge
    EXPECT_NEAR(c.sweep, 50.0, 1e-12);
    ASSERT_TRUE(edgeCandidate(eng, 0, c));                  // a long one would vanish only later
    EXPECT_NEAR(c.sweep, 100.0, 1e-12);
    wavefrontOf({{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 200}, {0, 200}});
    EXPECT_FALSE(edgeCandidate(eng, 2, c));                 // from the reflex corner of an L: it keeps its length
    EXPECT_FALSE(edgeCandidate(eng, 1, c));                 // and so does the edge that leads to it
}

TEST(EventCandidates, NotchTipReachesTheFarEdge)
{
    // The tip (200, 20) meets the edge y = 0 at sweep 20 / (1 + sqrt 17), at (200, 3.903882).
    wavefrontOf({{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}});
    const int32_t tip = 4, far = 0;
    ASSERT_TRUE(eng.wave.vertices[tip].reflex);
    EventCandidate c;
    ASSERT_TRUE(splitCandidate(eng, tip, far, c));
    double h = 20.0 / (1.0 + std::sqrt(17.0));
    EXPECT_NEAR(c.sweep, h, 1e-12);
    expectPoint(vertexAt(eng.wave.vertices[tip], c.sweep), 200, h, 1e-12);
    EXPECT_TRUE(candidateCurrent(eng, c));
    eng.wave.vertices[1].alive = false;               // the target edge's end corner replaced
    EXPECT_FALSE(candidateCurrent(eng, c));
    eng.wave.vertices[1].alive = true;
    EXPECT_FALSE(splitCandidate(eng, tip, tip, c));         // its own edges
    EXPECT_FALSE(splitCandidate(eng, tip, 3, c));
    EXPECT_FALSE(splitCandidate(eng, tip, 1, c));           // the edge x = 400 lies beyond its reach
}
