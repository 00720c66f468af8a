// gable_model_test.cpp: roofs with gable ends as models: faces, walls, verges and the figures
// computed by hand, and the OBJ of roof, walls and footprint a closed solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "model/roof_export.h"
#include "model/roof_model.h"
#include "tests/model/model_harness.h"

using namespace model_harness;

namespace {

const std::vector<Point2> rect = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};

struct GableFigures {
    const char *name;                                  // what the roof is
    std::vector<double> slopes;                        // degrees per edge of rect, 90 a gable
    size_t faces, walls;                               // how many
    double roofArea, wallArea, height, volume;         // by hand
    double ridgeLength, hipLength, eaveLength, vergeLength;
};

}  // namespace

TEST(GableModel, RectangleFiguresByHand)
{
    const double r2 = std::sqrt(2.0);
    const std::vector<GableFigures> cases = {
        {"short edges gables", {45, 90, 45, 90}, 2, 2, 2 * 200 * 50 * r2, 2 * 2500, 50, 500000, 200, 0, 400, 4 * 50 * r2},
        {"long edges gables", {90, 45, 90, 45}, 2, 2, 2 * 100 * 100 * r2, 2 * 10000, 100, 1000000, 100, 0, 200, 4 * 100 * r2},
        {"shed", {45, 90, 90, 90}, 1, 3, 200 * 100 * r2, 20000 + 2 * 5000, 100, 1000000, 0, 0, 200, 2 * 100 * r2 + 200},
    };
    for (const GableFigures &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(solve(rect, c.slopes));
        ASSERT_TRUE(buildModel()) << roofModel.message;
        const RoofFigures &t = roofModel.figures;
        EXPECT_EQ(roofModel.faces.size(), c.faces);
        EXPECT_EQ(roofModel.walls.size(), c.walls);
        EXPECT_NEAR(t.planArea, 20000, 1e-6);
        EXPECT_NEAR(t.roofArea, c.roofArea, 1e-6);
        EXPECT_NEAR(t.wallArea, c.wallArea, 1e-6);
        EXPECT_NEAR(t.height, c.height, 1e-9);
        EXPECT_NEAR(t.volume, c.volume, 1e-4);
        EXPECT_NEAR(t.ridgeLength, c.ridgeLength, 1e-6);
        EXPECT_NEAR(t.hipLength, c.hipLength, 1e-6);
        EXPECT_NEAR(t.eaveLength, c.eaveLength, 1e-6);
        EXPECT_NEAR(t.vergeLength, c.vergeLength, 1e-6);
        for (const RoofWall &w : roofModel.walls) {    // the walls stand on their edges, facing out
            for (int32_t k = 0; k < w.count; k++) EXPECT_GE(roofModel.vertices[roofModel.wallVertices[w.first + k]].z, -1e-12);
            EXPECT_NEAR(std::hypot(w.outward.x, w.outward.y), 1.0, 1e-12);
        }
        for (int32_t v : roofModel.footprint) EXPECT_EQ(roofModel.vertices[v].z, 0.0);
    }
}

namespace {

// Every edge of the OBJ's faces is met once each way: roof, walls and footprint close, with
// every face turned outward; and each wall's triangles cover its area, facing out.
void expectClosedSolid()
{
    const RoofModel &m = roofModel;
    std::map<std::pair<int32_t, int32_t>, int> directed;
    auto ring = [&](const std::vector<int32_t> &vs) {
        size_t n = vs.size();
        for (size_t k = 0; k < n; k++) directed[{vs[k], vs[(k + 1) % n]}]++;
    };
    for (const RoofFace &f : m.faces) ring({m.faceVertices.begin() + f.first, m.faceVertices.begin() + f.first + f.count});
    for (const RoofWall &w : m.walls) ring({m.wallVertices.begin() + w.first, m.wallVertices.begin() + w.first + w.count});
    ring(m.footprint);
    for (const auto &d : directed) {
        EXPECT_EQ(d.second, 1) << d.first.first << "->" << d.first.second;
        auto back = directed.find({d.first.second, d.first.first});
        EXPECT_TRUE(back != directed.end() && back->second == 1) << d.first.first << "->" << d.first.second << " has no way back";
    }
    std::vector<int32_t> tri;
    for (size_t i = 0; i < m.walls.size(); i++) {
        roofWallTriangles(m, static_cast<int32_t>(i), tri);
        double area = 0.0;
        for (size_t k = 0; k + 2 < tri.size(); k += 3) {
            const Point3 &p = m.vertices[tri[k]], &q = m.vertices[tri[k + 1]], &r = m.vertices[tri[k + 2]];
            double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z, vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
            double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
            area += std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0;
            EXPECT_GE(cx * m.walls[i].outward.x + cy * m.walls[i].outward.y, -1e-9); // turned outward
            EXPECT_NEAR(cz, 0.0, 1e-9 * std::max(1.0, m.size * m.size)); // upright
        }
        EXPECT_NEAR(area, m.walls[i].area, 1e-6);
        for (int32_t k = 0; k < m.walls[i].count; k++) EXPECT_GE(m.vertices[m.wallVertices[m.walls[i].first + k]].z, -1e-12);
    }
    for (int32_t v : m.footprint) EXPECT_EQ(m.vertices[v].z, 0.0);
}

}  // namespace

TEST(GableModel, ObjOfRoofWallsAndFootprintIsClosed)
{
    const std::vector<std::pair<std::vector<Point2>, std::vector<double>>> roofs = {
        {rect, {45, 90, 45, 90}},
        {rect, {45, 90, 90, 90}},
        {{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {45, 90, 45, 45, 90, 45}},
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {45, 90, 30, 60}},
        {stepEll, {45, 45, 90, 45, 45, 45}},           // the wall continues over the step at the reflex corner
    };
    for (const auto &roof : roofs) {
        ASSERT_TRUE(solve(roof.first, roof.second));
        ASSERT_TRUE(buildModel()) << roofModel.message;
        expectClosedSolid();
    }
}

TEST(GableModel, LShapeSquareAndWeightedSlopesPassTheirChecks)
{
    struct Case {
        std::vector<Point2> pts;
        std::vector<double> slopes;
        int valleys;
        double wallArea;
    };
    const double wy = 100.0 * std::sqrt(3.0) / (1.0 + std::sqrt(3.0));
    const std::vector<Case> cases = {
        {{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {45, 90, 45, 45, 90, 45}, 1, 2 * 2500},
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {45, 90, 45, 45}, 0, 2500},
        {rect, {45, 90, 60, 45}, 0, 100 * wy / 2},     // the wall's apex at the weighted ridge's height
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(solve(c.pts, c.slopes));
        ASSERT_TRUE(buildModel()) << roofModel.message;
        EXPECT_EQ(countLines(LineValley), c.valleys);
        EXPECT_NEAR(roofModel.figures.wallArea, c.wallArea, 1e-6);
    }
}

TEST(GableModel, GableCollinearWithASlopedEdgeHasNoWall)
{
    ASSERT_TRUE(solve({{0, 0}, {100, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 45, 45}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    EXPECT_TRUE(roofModel.walls.empty());
    EXPECT_EQ(countLines(LineVerge), 0);
    EXPECT_NEAR(roofModel.figures.eaveLength, 600, 1e-9);
}

//----------------------------------------------------------------------------------
// Steps: a reflex corner beside a gable slides along the gable's line into the building
//----------------------------------------------------------------------------------
namespace {

// A T: the bar x 0..300, y 0..100, the stem x 100..200 below it; the bar's two lower edges are gables.
const std::vector<Point2> tee = {{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}, {0, 100}};

// The T with gables on edges 2 and 6 (both on y = 100): the bar's roof is min(y, x, 300 - x),
// reaching 100 all along y = 100 over the stem; the stem is hipped from its three edges, its
// ridge x = 150 from y = 100 to 150 at 50. Both reflex corners slid along y = 100 until they met
// at (150, 100): the steps there stand from the stem's roof (x - 100, then 200 - x) up to 100.
const std::vector<HandRidge> teeSteps = {
    {{0, 0}, {100, 100}, 0, 7, -1},    {{300, 0}, {200, 100}, 1, 0, -1},   {{100, 100}, {150, 100}, 0, 5, 6}, {{200, 100}, {150, 100}, 3, 0, 2},
    {{150, 100}, {150, 150}, 3, 5, -1}, {{100, 200}, {150, 150}, 5, 4, -1}, {{200, 200}, {150, 150}, 4, 3, -1},
};

// The L with a narrower wing (x 0..60): the pyramid's top (100, 100) now stands over the gable
// edge itself, the wing's ridge x = 30 from y = 100 to 170, and the step from (60, 100), where
// the wing's x = 60 face lies at the eaves and the x = 0 face at 60, to (30, 100), where both
// give 30.
const std::vector<Point2> narrowEll = {{0, 0}, {200, 0}, {200, 100}, {60, 100}, {60, 200}, {0, 200}};
const std::vector<HandRidge> narrowEllSteps = {
    {{0, 0}, {100, 100}, 0, 5, -1},   {{200, 0}, {100, 100}, 1, 0, -1}, {{60, 100}, {30, 100}, 3, 5, 2},
    {{30, 100}, {30, 170}, 3, 5, -1}, {{0, 200}, {30, 170}, 5, 4, -1}, {{60, 200}, {30, 170}, 4, 3, -1},
};

struct StepRoof {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;                        // degrees per edge, 90 a gable
    std::vector<HandRidge> ridges;                     // the roof's lines by hand
    std::map<int32_t, double> faceAreas;               // plan area of the face over each sloped edge
    size_t walls;
    double wallArea, volume, height;
    Point2 highestFrom, highestTo;                     // the highest point lies on this piece of the plan
    double ridgeLength, hipLength, eaveLength, vergeLength;
};

const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);

const std::vector<StepRoof> stepRoofs = {
    // Faces: the pyramid's top triangle 10 000, its right half-triangle 5 000; the x = 0 face its
    // left half-triangle 5 000 and the wing's strip x < 50 down to the hip (3 750); the x = 100
    // face 3 750; the end triangle 2 500. Walls: 5 000 over the edge (up to 100 at (100, 100))
    // and 2 500 over the step. Volume: the half pyramid 200^2 100 / 6 and the wing
    // integral of (100 - 2t)(100 - t) over t from 0 to 50, 625 000 / 3: 875 000.
    {"L", stepEll, {45, 45, 90, 45, 45, 45}, stepEllRidges, {{0, 10000}, {1, 5000}, {3, 3750}, {4, 2500}, {5, 8750}}, 1, 7500, 875000, 100,
     {100, 100}, {100, 100}, 50, 300 * r3, 700, 100 * r2 + 2 * 50 * r2},
    // Faces: the pyramid's 10 000 and 5 000; the x = 0 face 5 000 above y = 100 and the wing's
    // strip x < 30 (the integral of 100 - x, 2 550); the x = 60 face 2 550; the end 900. Wall:
    // over the edge the integral of x from 60 to 100 (3 200) and 5 000; over the step the
    // integral of x - (60 - x) from 30 to 60 (900). Volume: the half pyramid and the wing's
    // integral of (60 - 2t)(100 - t) up to 30, 81 000: 2 243 000 / 3.
    {"narrow L", narrowEll, {45, 45, 90, 45, 45, 45}, narrowEllSteps, {{0, 10000}, {1, 5000}, {3, 2550}, {4, 900}, {5, 7550}}, 1, 9100,
     2243000.0 / 3.0, 100, {100, 100}, {100, 100}, 70, 260 * r3, 660, 40 * r2 + 100 * r2 + 2 * 30 * r2},
    // Faces: the bar's trapezoid 20 000 and its end triangles 5 000 each; the stem's sides 3 750
    // each and its end 2 500. Walls: 5 000 over each gable edge, 7 500 over the steps (100 x 100
    // less the stem's roof under them, 2 500). Volume: the bar's layers (300 - 2t)(100 - t) up to
    // 100, 3 500 000 / 3, and the stem's 625 000 / 3: 1 375 000.
    {"T", tee, {45, 45, 90, 45, 45, 45, 90, 45}, teeSteps, {{0, 20000}, {1, 5000}, {3, 3750}, {4, 2500}, {5, 3750}, {7, 5000}}, 2, 17500,
     1375000, 100, {100, 100}, {200, 100}, 50, 300 * r3, 800, 2 * 100 * r2 + 100 + 2 * 50 * r2},
};

// The same roof drawn the other way round: edge j becomes edge n - 2 - j.
StepRoof reversedRoof(const StepRoof &r)
{
    StepRoof out = r;
    size_t n = r.pts.size();
    auto edge = [&](int32_t j) { return j < 0 ? j : static_cast<int32_t>((2 * n - 2 - static_cast<size_t>(j)) % n); };
    for (size_t k = 0; k < n; k++) {
        out.pts[k] = r.pts[n - 1 - k];
        out.slopes[k] = r.slopes[static_cast<size_t>(edge(static_cast<int32_t>(k)))];
    }
    for (HandRidge &h : out.ridges) {
        h.left = edge(h.left);
        h.right = edge(h.right);
        h.wall = edge(h.wall);
    }
    out.faceAreas.clear();
    for (const auto &[e, a] : r.faceAreas) out.faceAreas[edge(e)] = a;
    return out;
}

double distanceToPiece(const Point3 &p, Point2 a, Point2 b)
{
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

void expectStepFigures(const StepRoof &c)
{
    const RoofModel &m = roofModel;
    const RoofFigures &t = m.figures;
    double planArea = 0.0;
    for (const auto &fa : c.faceAreas) planArea += fa.second;
    ASSERT_EQ(m.faces.size(), c.faceAreas.size());
    for (const RoofFace &f : m.faces) {
        ASSERT_TRUE(c.faceAreas.count(f.edge)) << "a face over edge " << f.edge;
        EXPECT_NEAR(f.planArea, c.faceAreas.at(f.edge), 1e-6) << "the face over edge " << f.edge;
    }
    EXPECT_EQ(m.walls.size(), c.walls);
    EXPECT_NEAR(t.planArea, planArea, 1e-6);
    EXPECT_NEAR(t.roofArea, planArea * r2, 1e-6);
    EXPECT_NEAR(t.wallArea, c.wallArea, 1e-6);
    EXPECT_NEAR(t.volume, c.volume, 1e-4);
    EXPECT_NEAR(t.height, c.height, 1e-9);
    EXPECT_NEAR(t.highest.z, c.height, 1e-9);
    EXPECT_LE(distanceToPiece(t.highest, c.highestFrom, c.highestTo), 1e-9);
    EXPECT_NEAR(t.ridgeLength, c.ridgeLength, 1e-6);
    EXPECT_NEAR(t.hipLength, c.hipLength, 1e-6);
    EXPECT_NEAR(t.valleyLength, 0.0, 1e-9);
    EXPECT_NEAR(t.eaveLength, c.eaveLength, 1e-6);
    EXPECT_NEAR(t.vergeLength, c.vergeLength, 1e-6);
}

// Each roof from the ridges drawn by hand, then solved: the same figures.
void expectStepRoof(const StepRoof &roof, bool solved)
{
    for (const StepRoof &c : {roof, reversedRoof(roof)}) {
        SCOPED_TRACE(std::string(c.name) + (c.pts[0].x == roof.pts[0].x && c.pts[0].y == roof.pts[0].y ? "" : " reversed") + (solved ? " solved" : " by hand"));
        if (solved) ASSERT_TRUE(solve(c.pts, c.slopes)) << "not complete";
        else setRoofByHand(c.pts, c.slopes, c.ridges);
        ASSERT_TRUE(buildModel()) << roofModel.message;
        EXPECT_TRUE(roofModel.checks.stepsRise);
        expectStepFigures(c);
        expectClosedSolid();
    }
}

}  // namespace

TEST(GableSteps, FiguresByHand)
{
    for (const StepRoof &roof : stepRoofs) {
        expectStepRoof(roof, false);
        expectStepRoof(roof, true);
    }
}

// The L's step one piece at a time: two corners of the roof at the reflex corner (the wing's
// at the eaves, the pyramid's at its top), one where the step closes; the wall one upright
// polygon with corners (x, z) = (50, 50), (100, 100), (200, 0), (100, 0) on y = 100, facing the
// wing; the step's top and foot verges of the gable, each with its face on the roof's side.
TEST(GableSteps, LStepCornersWallAndVerges)
{
    setRoofByHand(stepEll, {45, 45, 90, 45, 45, 45}, stepEllRidges);
    ASSERT_TRUE(buildModel()) << roofModel.message;
    const RoofModel &m = roofModel;
    auto heightsAt = [&](double x, double y) {
        std::vector<double> zs;
        for (const Point3 &v : m.vertices)
            if (std::hypot(v.x - x, v.y - y) < 1e-9) zs.push_back(std::round(v.z * 1e6) / 1e6);
        std::sort(zs.begin(), zs.end());
        return zs;
    };
    EXPECT_EQ(heightsAt(100, 100), (std::vector<double>{0, 100}));
    EXPECT_EQ(heightsAt(50, 100), (std::vector<double>{50}));
    ASSERT_EQ(m.walls.size(), 1u);
    const RoofWall &w = m.walls[0];
    EXPECT_EQ(w.edge, 2);
    EXPECT_NEAR(w.area, 7500, 1e-9);
    EXPECT_NEAR(w.outward.x, 0.0, 1e-15);
    EXPECT_NEAR(w.outward.y, 1.0, 1e-15);              // toward the wing, the lower side
    std::vector<std::pair<double, double>> corners;
    for (int32_t k = 0; k < w.count; k++) {
        const Point3 &p = m.vertices[m.wallVertices[w.first + k]];
        EXPECT_NEAR(p.y, 100.0, 1e-12);
        corners.push_back({std::round(p.x * 1e6) / 1e6, std::round(p.z * 1e6) / 1e6});
    }
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{50, 50}, {100, 0}, {100, 100}, {200, 0}}));
    // The faces beside the step: the wing's x = 100 face below the wall, the x = 0 face above it.
    int32_t lowFace = -1, highFace = -1;
    for (size_t f = 0; f < m.faces.size(); f++) {
        if (m.faces[f].edge == 3) lowFace = static_cast<int32_t>(f);
        if (m.faces[f].edge == 5) highFace = static_cast<int32_t>(f);
    }
    int stepTops = 0, stepFeet = 0;
    for (const RoofLine &l : m.lines) {
        const Point3 &a = m.vertices[l.a], &b = m.vertices[l.b];
        bool onStep = std::fabs(a.y - 100) < 1e-9 && std::fabs(b.y - 100) < 1e-9 && std::fabs(std::min(a.x, b.x) - 50) < 1e-9;
        if (!onStep) continue;
        EXPECT_EQ(l.kind, LineVerge);                  // a step's lines are no ridge, hip or valley
        EXPECT_EQ(l.edge, 2);
        EXPECT_NEAR(l.length, 50 * r2, 1e-9);
        int32_t face = l.leftFace >= 0 ? l.leftFace : l.rightFace;
        EXPECT_EQ(std::min(l.leftFace, l.rightFace), -1); // the wall on its other side
        bool top = std::max(a.z, b.z) > 75;
        EXPECT_EQ(face, top ? highFace : lowFace);
        // Seen on the screen along a->b, the face lies on the roof's side of the wall: the
        // wing's below y = 100, the pyramid's above.
        double dx = b.x - a.x, screenLeftY = -dx;      // the left of a->b on the screen is (dy, -dx)
        bool faceBelow = l.leftFace >= 0 ? screenLeftY > 0 : screenLeftY < 0;
        EXPECT_EQ(faceBelow, !top);
        (top ? stepTops : stepFeet)++;
    }
    EXPECT_EQ(stepTops, 1);
    EXPECT_EQ(stepFeet, 1);
}

// Steps the checks refuse: the wing's roof higher than the bar's where the wall stands between
// them (the T with its stem at 75 degrees: 50 tan 75 = 186.6 at (150, 100) against the bar's
// 100); a step that names a sloped edge as its gable; one off its gable's line.
TEST(GableSteps, StepsThatCannotStandFailTheChecks)
{
    struct Bad {
        const char *name;
        std::vector<Point2> pts;
        std::vector<double> slopes;
        std::vector<HandRidge> ridges;
        const char *message;
        bool RoofChecks::*check;
    };
    std::vector<HandRidge> sloped = stepEllRidges;
    sloped[2].wall = 0;
    // The L with a gable of no wall beside its top edge (collinear with it, carrying its roof):
    // a step that names it lies 100 off its line.
    const std::vector<Point2> ell7 = {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
    const std::vector<HandRidge> offLine = {
        {{0, 0}, {100, 100}, 0, 6, -1},   {{200, 0}, {100, 100}, 2, 0, -1}, {{100, 100}, {50, 100}, 4, 6, 1},
        {{50, 100}, {50, 150}, 4, 6, -1}, {{0, 200}, {50, 150}, 6, 5, -1}, {{100, 200}, {50, 150}, 5, 4, -1},
    };
    const std::vector<Bad> cases = {
        {"outer side higher", tee, {45, 45, 90, 75, 75, 75, 90, 45}, teeSteps, "higher on the gable's outer side", &RoofChecks::stepsRise},
        {"no gable", stepEll, {45, 45, 90, 45, 45, 45}, sloped, "which is no gable", &RoofChecks::ridgesOnPlanes},
        {"off its line", ell7, {45, 90, 45, 90, 45, 45, 45}, offLine, "off the line of its gable 1", &RoofChecks::ridgesOnPlanes},
    };
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.name);
        setRoofByHand(c.pts, c.slopes, c.ridges);
        EXPECT_FALSE(buildModel());
        EXPECT_TRUE(roofModel.built);
        EXPECT_FALSE(roofModel.checks.*c.check);
        EXPECT_NE(roofModel.message.find(c.message), std::string::npos) << roofModel.message;
    }
}

// Any other gable named on a line of the L or the T, or none on a step, fails the checks (and
// never trips the model up): only the true steps, of a gable on their own line, hold.
TEST(GableSteps, EveryWrongWallOnAHandRoofFails)
{
    for (const StepRoof &roof : stepRoofs) {
        SCOPED_TRACE(roof.name);
        int32_t n = static_cast<int32_t>(roof.pts.size());
        auto gableLineOf = [&](int32_t e) { return roof.pts[static_cast<size_t>(e)].y; }; // the fixtures' gables lie level
        for (size_t k = 0; k < roof.ridges.size(); k++)
            for (int32_t w = -1; w <= n + 1; w++) {
                int32_t truth = roof.ridges[k].wall;
                bool alike = w == truth || (w >= 0 && w < n && truth >= 0 && roof.slopes[static_cast<size_t>(w)] == 90.0 && gableLineOf(w) == gableLineOf(truth));
                if (alike) continue;
                std::vector<HandRidge> lines = roof.ridges;
                lines[k].wall = w;
                setRoofByHand(roof.pts, roof.slopes, lines);
                EXPECT_FALSE(buildModel()) << "line " << k << " named gable " << w;
                EXPECT_TRUE(roofModel.built);
                EXPECT_FALSE(roofModel.message.empty());
            }
    }
}

// Lines that cut a region of the inner face off beside the step (a triangle on the step,
// touching no eave): it takes the plane of the faces it meets at its corners without crossing
// the step (the x = 0 face's, which it then joins), not the wing's below the wall.
TEST(GableSteps, RegionCutOffBesideAStepTakesTheInnerPlane)
{
    StepRoof c = stepRoofs[0];
    c.ridges.push_back({{50, 100}, {60, 60}, -1, -1, -1});
    c.ridges.push_back({{60, 60}, {100, 100}, -1, -1, -1});
    setRoofByHand(c.pts, c.slopes, c.ridges);
    ASSERT_TRUE(buildModel()) << roofModel.message;
    expectStepFigures(c);
    expectClosedSolid();
}
