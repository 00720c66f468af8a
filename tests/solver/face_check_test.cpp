// face_check_test.cpp: the engine's check that every face of a roof closes and that the faces
// tile the outline, on ridge sets worked out by hand: right ones (a hipped rectangle, an L, a
// gable house, a courtyard ring, a ridge with a step of no known plane) pass; the same with
// one fault put in (a gap, a missing ridge, a ridge naming the wrong edge, a face wound the
// wrong way, a stretch of a gable no face meets, an edge the outline lacks) fail, naming the
// face and the point where it stays open. And no outline of the differential test's families
// is refused by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "solver/engine_state.h"
#include "solver/face_check.h"
#include "solver/tolerance.h"
#include "tests/solver/engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

// A ridge from (x1, y1) to (x2, y2) with the faces of edges `left` and `right` on its left and
// right as seen on the screen (y down), as the engine names them.
RoofRidge ridge(double x1, double y1, double x2, double y2, int32_t left, int32_t right) { return {{x1, y1}, {x2, y2}, left, right, -1}; }

// Every outline starts at (0, 0), so the engine's coordinates are the caller's. Edge i runs
// from corner i to corner i + 1.
const std::vector<Point2> rectangle = {{0, 0}, {200, 0}, {200, 90}, {0, 90}};
// A hipped roof: hips at 45 degrees from the corners, the ridge at y = 45 from x = 45 to 155.
const std::vector<RoofRidge> hipped = {
    ridge(0, 0, 45, 45, 0, 3),     ridge(200, 0, 155, 45, 1, 0),  ridge(200, 90, 155, 45, 2, 1),
    ridge(0, 90, 45, 45, 3, 2),    ridge(45, 45, 155, 45, 0, 2),
};
// Both short sides gables: one ridge from wall to wall.
const std::vector<RoofRidge> gabled = {ridge(0, 45, 200, 45, 0, 2)};

// An L of two wings 80 wide: the hips of its four outer corners, the valley from the inner
// corner, the two wings' ridges meeting at (40, 40).
const std::vector<Point2> ell = {{0, 0}, {200, 0}, {200, 80}, {80, 80}, {80, 200}, {0, 200}};
const std::vector<RoofRidge> ellRidges = {
    ridge(0, 0, 40, 40, 0, 5),     ridge(200, 0, 160, 40, 1, 0),  ridge(200, 80, 160, 40, 2, 1), ridge(160, 40, 40, 40, 2, 0),
    ridge(80, 80, 40, 40, 3, 2),   ridge(80, 200, 40, 160, 4, 3), ridge(0, 200, 40, 160, 5, 4),  ridge(40, 160, 40, 40, 5, 3),
};

// A square with a square courtyard, a band 60 wide all round: the band's middle line, the hips
// of the outer corners and those of the courtyard's corners.
const std::vector<Point2> outer = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
const std::vector<Point2> courtyard = {{60, 60}, {140, 60}, {140, 140}, {60, 140}};
const std::vector<RoofRidge> ringRidges = {
    ridge(30, 30, 170, 30, 0, 4),    ridge(170, 30, 170, 170, 1, 5), ridge(170, 170, 30, 170, 2, 6), ridge(30, 170, 30, 30, 3, 7),
    ridge(0, 0, 30, 30, 0, 3),       ridge(200, 0, 170, 30, 1, 0),   ridge(200, 200, 170, 170, 2, 1), ridge(0, 200, 30, 170, 3, 2),
    ridge(60, 60, 30, 30, 7, 4),     ridge(140, 60, 170, 30, 4, 5),  ridge(140, 140, 170, 170, 5, 6), ridge(60, 140, 30, 170, 6, 7),
};

typedef std::function<void(std::vector<RoofRidge> &)> Fault;

// The ridge from `from` (either end), taken out of the set.
Fault without(Point2 from)
{
    return [from](std::vector<RoofRidge> &r) {
        for (size_t i = 0; i < r.size(); i++)
            if ((r[i].start.x == from.x && r[i].start.y == from.y) || (r[i].end.x == from.x && r[i].end.y == from.y)) {
                r.erase(r.begin() + static_cast<long>(i));
                return;
            }
    };
}

struct Case {
    const char *name;
    std::vector<RoofRing> rings;
    std::vector<RoofRidge> ridges;                     // worked out by hand
    Fault fault;                                       // null: the ridges as they are
    FaceFault found;                                   // what the check finds
    std::vector<int32_t> edges;                        // the edges it may name (either face beside the fault)
    std::vector<Point2> at;                            // where, for a face left open or a bare gable (either end of the fault)
};

// The courtyard's ridges with its edges numbered the other way round (its corners reversed:
// edges 4 and 6 change places, 5 and 7 keep their lines).
std::vector<RoofRidge> courtyardTurned(std::vector<RoofRidge> r)
{
    for (RoofRidge &g : r)
        for (int32_t *e : {&g.leftEdge, &g.rightEdge})
            if (*e == 4 || *e == 6) *e = 10 - *e;
    return r;
}

}  // namespace

TEST(FaceCheck, HandMadeRoofsAndTheirFaults)
{
    std::vector<RoofRing> hip = {ringOf(rectangle)}, house = {ringOf(rectangle, {45, 90, 45, 90})}, l = {ringOf(ell)};
    std::vector<RoofRing> band = {ringOf(outer), ringOf(courtyard, {}, 4)};
    std::vector<RoofRing> bandTurned = {ringOf(outer), ringOf(og::reversed(courtyard), {}, 4)}; // the courtyard drawn the other way round
    const Case cases[] = {
        {"a hipped rectangle", hip, hipped, nullptr, FaceClosed, {}, {}},
        {"an L", l, ellRidges, nullptr, FaceClosed, {}, {}},
        {"a gable house (faces closed along the walls)", house, gabled, nullptr, FaceClosed, {}, {}},
        {"a courtyard ring", band, ringRidges, nullptr, FaceClosed, {}, {}},
        {"a gap: the ridge stops a ten-thousandth short of the hips", hip, hipped, [](std::vector<RoofRidge> &r) { r[4].end.x -= 1e-4; }, FaceOpen, {0, 2}, {{155, 45}}},
        {"a missing hip", hip, hipped, without({200, 0}), FaceOpen, {0, 1}, {{200, 0}, {155, 45}}},
        {"a missing valley in the L", l, ellRidges, without({80, 80}), FaceOpen, {2, 3}, {{80, 80}, {40, 40}}},
        {"a missing hip of the courtyard", band, ringRidges, without({140, 60}), FaceOpen, {4, 5}, {{140, 60}, {170, 30}}},
        {"a hip naming the wrong edge", hip, hipped, [](std::vector<RoofRidge> &r) { r[2].leftEdge = 0; }, FaceOpen, {0, 2}, {{200, 90}, {155, 45}}},
        {"the L's ridges naming their faces the wrong way round", l, ellRidges, [](std::vector<RoofRidge> &r) { std::swap(r[3].leftEdge, r[3].rightEdge); }, FaceOpen,
         {0, 2}, {{160, 40}, {40, 40}}},
        {"a gable house whose ridge stops short of a wall", house, gabled, [](std::vector<RoofRidge> &r) { r[0].end.x = 150; }, FaceOpen, {0, 2}, {{150, 45}}},
        {"a gable house whose ridge is in two pieces, one of no known plane on a side (a step): the face there runs along it", house,
         {ridge(0, 45, 100, 45, 0, 2), ridge(100, 45, 200, 45, 0, -1)}, nullptr, FaceClosed, {}, {}},
        // Each ridge names a gable's wall on its other side, which has no face to close.
        {"a gable house whose two faces stop apart: the wall between meets neither", house, {ridge(0, 40, 200, 40, 0, 1), ridge(0, 50, 200, 50, 3, 2)},
         nullptr, FaceGableBare, {1, 3}, {{200, 40}, {0, 50}}},
        {"a courtyard drawn the other way round, its hip missing", bandTurned, courtyardTurned(ringRidges), without({60, 60}), FaceOpen, {7, 6}, {{60, 60}, {30, 30}}},
        {"a ridge naming an edge the outline does not have", hip, hipped, [](std::vector<RoofRidge> &r) { r[4].rightEdge = 9; }, FaceUnnamed, {9}, {}},
        // A loop inside the face of edge 0 given to edge 1 from outside: the face of edge 1
        // closes, but with a hole larger than itself (2 100 against 2 025).
        {"a face wound the wrong way", hip, hipped,
         [](std::vector<RoofRidge> &r) {
             r.push_back(ridge(50, 2, 150, 2, 1, 0));
             r.push_back(ridge(150, 2, 100, 44, 1, 0));
             r.push_back(ridge(100, 44, 50, 2, 1, 0));
         },
         FaceWrongWay, {1}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SolveOutcome outcome;
        engineSolve(c.rings, FinderQueue, &outcome);
        ASSERT_EQ(outcome, SolveComplete) << engineResult().reason;
        EngineState &eng = *engineSolver().state;
        ASSERT_EQ(eng.origin.x, 0.0);
        ASSERT_EQ(eng.origin.y, 0.0);
        std::vector<RoofRidge> ridges = c.ridges;
        if (c.fault) c.fault(ridges);
        eng.result->ridges = ridges;                   // the check reads the state's result
        FaceScratch scratch;
        double join = modelJoinFactor * lengthTolerance(eng.wave.size);
        EXPECT_EQ(roofFacesClose(eng, scratch, join), c.found == FaceClosed);
        EXPECT_EQ(scratch.fault, c.found);
        if (c.found == FaceClosed) continue;
        EXPECT_TRUE(std::find(c.edges.begin(), c.edges.end(), scratch.edge) != c.edges.end()) << "names edge " << scratch.edge;
        if (c.found == FaceOpen || c.found == FaceGableBare) {
            bool there = false;
            for (const Point2 &q : c.at) there = there || (std::fabs(scratch.at.x - q.x) < 1e-3 && std::fabs(scratch.at.y - q.y) < 1e-3);
            EXPECT_TRUE(there) << scratch.at.x << " " << scratch.at.y;
        }
        if (c.found == FaceWrongWay) {
            EXPECT_NEAR(scratch.area, 2025.0 - 2100.0, 1e-6);
        }
        char text[200];
        faceFaultReason(eng, scratch, text, sizeof text);
        EXPECT_NE(std::string(text).find("edge " + std::to_string(scratch.edge)), std::string::npos) << text;
    }
}

// The reason names the face and the point, in the caller's words.
TEST(FaceCheck, TheReasonNamesTheFaceAndThePoint)
{
    engineSolve({ringOf(rectangle)}, FinderQueue);
    EngineState &eng = *engineSolver().state;
    std::vector<RoofRidge> ridges = hipped;
    without({200, 90})(ridges);
    eng.result->ridges = ridges;
    FaceScratch scratch;
    ASSERT_FALSE(roofFacesClose(eng, scratch, modelJoinFactor * lengthTolerance(eng.wave.size)));
    char text[200];
    faceFaultReason(eng, scratch, text, sizeof text);
    std::string reason = text;
    EXPECT_NE(reason.find("failed its own check"), std::string::npos) << reason;
    bool named = reason.find("the face of edge 1 stays open at (155, 45)") != std::string::npos || reason.find("the face of edge 1 stays open at (200, 90)") != std::string::npos ||
                 reason.find("the face of edge 2 stays open at (155, 45)") != std::string::npos || reason.find("the face of edge 2 stays open at (200, 90)") != std::string::npos;
    EXPECT_TRUE(named) << reason;                      // either face beside the missing hip, at either of its ends
}

//----------------------------------------------------------------------------------
// The differential test's families
//----------------------------------------------------------------------------------
// The outlines of the families the queue and the full search are compared on (with random
// slopes, and with gables), in both orientations, through the queue and the split index: the
// check never refuses one of their roofs.
TEST(FaceCheck, NoRoofOfTheFamiliesRefused)
{
    struct Family {
        const char *name;
        std::function<og::Pts(std::mt19937_64 &, int)> make;
        bool weighted, gables;
    } families[] = {
        {"star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, false, false},
        {"convex", [](std::mt19937_64 &r, int n) { return og::randomConvex(r, n); }, false, false},
        {"regular polygons and stars", [](std::mt19937_64 &r, int n) { return r() % 2 ? og::regularPolygon(n) : og::starPolygon(n + n % 2); }, false, false},
        {"rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, false, false},
        {"collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, false, false},
        {"combs", [](std::mt19937_64 &r, int n) { return og::randomComb(r, std::max(1, n / 4)); }, false, false},
        {"spiky star-shaped", [](std::mt19937_64 &r, int n) { return og::randomSpikyStar(r, n); }, false, false},
        {"nearly collinear short edges", [](std::mt19937_64 &r, int n) { return og::randomNearlyCollinear(r, n, 1e-7); }, false, false},
        {"weighted star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, true, false},
        {"weighted rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, true, false},
        {"weighted collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, true, false},
        {"star-shaped with gables", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, true, true},
        {"rectilinear with gables", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, true, true},
        {"combs with gables", [](std::mt19937_64 &r, int n) { return og::randomComb(r, std::max(1, n / 4)); }, true, true},
        {"collinear runs with gables", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, true, true},
    };
    SolveOptions indexed;
    indexed.splitIndexFrom = 0;
    for (const Family &f : families) {
        std::mt19937_64 rng(4000);
        int refused = 0;
        for (int i = 0; i < 80 && refused < 3; i++) {
            int n = i < 60 ? 4 + static_cast<int>(rng() % 61) : 65 + static_cast<int>(rng() % 336);
            og::Pts p = f.make(rng, n);
            if (p.size() < 3 || !og::isSimple(p)) continue;
            if (i % 2 == 1) p = og::reversed(p);
            std::vector<double> slopes;
            if (f.weighted) slopes = og::randomSlopes(rng, p.size());
            if (f.gables)
                for (double &s : slopes)
                    if (rng() % 3 == 0) s = 90.0;
            for (const SolveOptions &o : {SolveOptions{}, indexed}) {
                SolveOutcome outcome;
                engineSolve({ringOf(p, slopes)}, FinderQueue, &outcome, o);
                const FaceScratch &faces = engineSolver().state->faces;
                bool byFaces = outcome == SolveCheckFailed && faces.fault != FaceClosed; // (a fault stays in the scratch until the next check)
                if (byFaces) refused++;
                EXPECT_FALSE(byFaces) << f.name << " #" << i << ", " << p.size() << " corners: " << engineResult().reason;
            }
        }
    }
}
