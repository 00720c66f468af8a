// roof_model_test.cpp: the roof model on hand-computed roofs: faces, heights, line classes and
// figures of solved outlines; then hand-drawn ridges that a check must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "model/plan_graph.h"
#include "model_harness.h"

using namespace model_harness;

namespace {

const double root2 = std::sqrt(2.0), root3 = std::sqrt(3.0);

struct Expected {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;                        // degrees per edge, empty: all 45
    int faces;
    double planArea, roofArea, ridge, hip, valley, eave, height, volume; // volume < 0: not checked
    int ridges, hips, valleys;                         // counts of lines (after merging collinear pieces: not here)
};

const double h30 = 50.0 * std::tan(M_PI / 6.0);        // the weighted rectangle's ridge height
const double x60 = h30 / std::tan(M_PI / 3.0);         // how far its ridge stops short of the short sides
const double hipW = std::sqrt(x60 * x60 + 50.0 * 50.0 + h30 * h30);

// The notch's split: the reflex corner (200, 20) runs straight up until its height (its
// distance to y = 0) equals its distance to the notch's sides.
const double notchSin = 20.0 / std::sqrt(20.0 * 20.0 + 80.0 * 80.0);
const double notchSplit = 20.0 - 20.0 / (1.0 + notchSin);

const Expected cases[] = {
    {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}, 4, 20000, 20000 * root2, 100, 4 * 50 * root3, 0, 600, 50, 416666.6666666667, 1, 4, 0},
    {"rectangle reversed", {{0, 100}, {200, 100}, {200, 0}, {0, 0}}, {}, 4, 20000, 20000 * root2, 100, 4 * 50 * root3, 0, 600, 50, 416666.6666666667, 1, 4, 0},
    {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {}, 6, 30000, 30000 * root2, 200, 5 * 50 * root3, 50 * root3, 800, 50, -1, 2, 5, 1},
    {"weighted rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {30, 60, 30, 60}, 4, 20000,
     2 * (200 + 200 - 2 * x60) / 2 * 50 / std::cos(M_PI / 6) + 2 * 100 * x60 / 2 / std::cos(M_PI / 3), 200 - 2 * x60, 4 * hipW, 0, 600, h30, -1, 1, 4, 0},
};

class ModelFixture : public ::testing::TestWithParam<Expected> {};

TEST_P(ModelFixture, FacesLinesAndFigures)
{
    const Expected &x = GetParam();
    ASSERT_TRUE(solve(x.pts, x.slopes));
    EXPECT_TRUE(buildModel()) << roofModel.message;
    const RoofModel &m = roofModel;
    ASSERT_TRUE(m.built);
    EXPECT_TRUE(m.checksPassed);
    EXPECT_EQ(static_cast<int>(m.faces.size()), x.faces);
    const RoofFigures &f = m.figures;
    EXPECT_NEAR(f.planArea, x.planArea, 1e-6);
    EXPECT_NEAR(f.roofArea, x.roofArea, 1e-6);
    EXPECT_NEAR(f.ridgeLength, x.ridge, 1e-6);
    EXPECT_NEAR(f.hipLength, x.hip, 1e-6);
    EXPECT_NEAR(f.valleyLength, x.valley, 1e-6);
    EXPECT_NEAR(f.eaveLength, x.eave, 1e-9);
    EXPECT_NEAR(f.height, x.height, 1e-9);
    if (x.volume >= 0) {
        EXPECT_NEAR(f.volume, x.volume, 1e-5);
    }
    EXPECT_EQ(countLines(LineRidge), x.ridges);
    EXPECT_EQ(countLines(LineHip), x.hips);
    EXPECT_EQ(countLines(LineValley), x.valleys);
    EXPECT_EQ(countLines(LineEave), static_cast<int>(x.pts.size()));
}

INSTANTIATE_TEST_SUITE_P(HandComputed, ModelFixture, ::testing::ValuesIn(cases), [](const auto &info) {
    std::string s = info.param.name;
    for (char &c : s)
        if (c == ' ') c = '_';
    return s;
});

// The rectangle's faces one by one: two trapezoids of 7 500 and two triangles of 2 500, each
// rising from its own edge, draining away from the middle, with its corners' heights.
TEST(RoofModel, RectangleFaces)
{
    ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    const RoofModel &m = roofModel;
    ASSERT_EQ(m.faces.size(), 4u);
    const double area[4] = {7500, 2500, 7500, 2500};
    const Point2 drain[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const RoofFace &f : m.faces) {
        ASSERT_GE(f.edge, 0);
        ASSERT_LT(f.edge, 4);
        EXPECT_EQ(f.edgeCount, 1);
        EXPECT_NEAR(f.planArea, area[f.edge], 1e-9);
        EXPECT_NEAR(f.roofArea, area[f.edge] * root2, 1e-9);
        EXPECT_NEAR(f.slope, M_PI / 4, 1e-15);
        EXPECT_NEAR(f.drain.x, drain[f.edge].x, 1e-15);
        EXPECT_NEAR(f.drain.y, drain[f.edge].y, 1e-15);
        EXPECT_EQ(f.count, f.edge % 2 == 0 ? 4 : 3);
        for (int i = 0; i < f.count; i++) {
            const Point3 &v = m.vertices[m.faceVertices[f.first + i]];
            bool corner = (v.x == 0 || v.x == 200) && (v.y == 0 || v.y == 100);
            EXPECT_NEAR(v.z, corner ? 0.0 : 50.0, 1e-12);
        }
        // Clockwise on the screen: a positive sum in the world's own coordinates.
        double a2 = 0;
        for (int i = 0; i < f.count; i++) {
            const Point3 &p = m.vertices[m.faceVertices[f.first + i]], &q = m.vertices[m.faceVertices[f.first + (i + 1) % f.count]];
            a2 += p.x * q.y - q.x * p.y;
        }
        EXPECT_GT(a2, 0.0);
    }
    EXPECT_EQ(m.vertices.size(), 6u);
    EXPECT_NEAR(m.figures.highest.z, 50.0, 1e-12);     // an end of the ridge
    EXPECT_NEAR(m.figures.highest.y, 50.0, 1e-12);
    EXPECT_NEAR(std::fabs(m.figures.highest.x - 100.0), 50.0, 1e-12);
}

// The notch splits the long edge's wavefront: its face keeps the split corner, where the
// reflex corner's path meets it at the height of its distance to the long edge.
TEST(RoofModel, NotchSplit)
{
    ASSERT_TRUE(solve({{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    const RoofModel &m = roofModel;
    EXPECT_EQ(m.faces.size(), 7u);
    EXPECT_NEAR(m.figures.planArea, 400 * 100 - 40 * 80 / 2, 1e-6);
    EXPECT_NEAR(m.figures.height, 50, 1e-9);
    int split = -1;
    for (size_t v = 0; v < m.vertices.size(); v++)
        if (std::fabs(m.vertices[v].x - 200) < 1e-9 && std::fabs(m.vertices[v].y - notchSplit) < 1e-9) split = static_cast<int>(v);
    ASSERT_GE(split, 0);
    EXPECT_NEAR(m.vertices[split].z, notchSplit, 1e-9);
    int facesThere = 0;
    for (const RoofFace &f : m.faces)
        for (int i = 0; i < f.count; i++) facesThere += m.faceVertices[f.first + i] == split;
    EXPECT_EQ(facesThere, 3);                          // the long edge's and the two notch sides'
    // The reflex corner's path up to the split is the one valley.
    EXPECT_EQ(countLines(LineValley), 1);
    double run = 20.0 - notchSplit;
    EXPECT_NEAR(m.figures.valleyLength, std::sqrt(run * run + notchSplit * notchSplit), 1e-9);
}

// Two collinear edges of one slope make one plane: one face for both.
TEST(RoofModel, CollinearEdgesShareOneFace)
{
    ASSERT_TRUE(solve({{0, 0}, {120, 0}, {200, 0}, {200, 100}, {0, 100}}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    const RoofModel &m = roofModel;
    ASSERT_EQ(m.faces.size(), 4u);
    int both = 0;
    for (const RoofFace &f : m.faces)
        if (f.edgeCount == 2) {
            both++;
            EXPECT_EQ(f.edge, 0);
            EXPECT_NEAR(f.planArea, 7500, 1e-9);
            EXPECT_EQ(f.count, 5);                     // the straight corner stays on its boundary
        }
    EXPECT_EQ(both, 1);
    EXPECT_EQ(countLines(LineEave), 5);
    EXPECT_NEAR(m.figures.eaveLength, 600, 1e-9);
}

//----------------------------------------------------------------------------------
// Hand-drawn ridges
//----------------------------------------------------------------------------------
// The rectangle's roof by hand, labelled: edges 0 top, 1 right, 2 bottom, 3 left.
void rectangleByHand(int32_t ridgeLeft = 0, int32_t ridgeRight = 2)
{
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addLabelledRidge({0, 0}, {50, 50}, 0, 3);
    addLabelledRidge({200, 0}, {150, 50}, 1, 0);
    addLabelledRidge({200, 100}, {150, 50}, 2, 1);
    addLabelledRidge({0, 100}, {50, 50}, 3, 2);
    addLabelledRidge({50, 50}, {150, 50}, ridgeLeft, ridgeRight);
}

TEST(RoofModelChecks, LabelsThatNameTheFacesAgree)
{
    rectangleByHand();
    EXPECT_TRUE(buildModel()) << roofModel.message;
    EXPECT_TRUE(roofModel.checks.labelsAgree);
    EXPECT_EQ(roofModel.checks.labelledRidges, 5);
}

TEST(RoofModelChecks, SwappedLabelsFail)
{
    rectangleByHand(2, 0);
    EXPECT_FALSE(buildModel());
    EXPECT_TRUE(roofModel.built);
    EXPECT_FALSE(roofModel.checks.labelsAgree);
    EXPECT_NE(roofModel.message.find("names edge"), std::string::npos) << roofModel.message;
}

TEST(RoofModelChecks, UnknownLabelsAreNotJudged)
{
    rectangleByHand(-1, -1);
    EXPECT_TRUE(buildModel()) << roofModel.message;
    EXPECT_EQ(roofModel.checks.labelledRidges, 4);
}

// The rectangle with its top side drawn as two edges on one line (0 up to x = 120, 1 beyond;
// then 2 right, 3 bottom, 4 left), the top corner at height `bend` off the line: the two
// edges' faces are one plane, so a ridge beside that plane may name either edge. With
// `split`, the line the solver may draw between the two faces (from the straight corner up
// to the ridge) is drawn too, the ridge in two pieces, labelled as the first one says. A name
// of any other edge is a wrong roof and stays refused (its ends then miss that plane too).
struct CollinearLabels {
    const char *name;
    double bend;                                       // the straight corner's offset from the line
    bool split;                                        // the line between the two faces drawn
    int32_t hipRight, ridgeLeft;                       // the names beside the top plane
    bool agrees;                                       // a right roof: the labels name that plane
};

const CollinearLabels collinearLabels[] = {
    {"own edges", 0.0, false, 1, 0, true},
    {"both name the first", 0.0, false, 0, 0, true},
    {"both name the second", 0.0, false, 1, 1, true},
    {"crossed over", 0.0, false, 0, 1, true},
    {"within a hair", 2e-11, false, 0, 1, true},
    {"line between them drawn", 0.0, true, 0, 1, true},
    {"hip names the bottom", 0.0, false, 3, 0, false},
    {"ridge names the right side", 0.0, false, 1, 2, false},
    {"hair and a wrong name", 2e-11, true, 1, 4, false},
};

TEST(RoofModelChecks, LabelsOfEdgesOnOneLine)
{
    for (const CollinearLabels &c : collinearLabels) {
        SCOPED_TRACE(c.name);
        setOutline({{0, 0}, {120, c.bend}, {200, 0}, {200, 100}, {0, 100}});
        addLabelledRidge({0, 0}, {50, 50}, 0, 4);
        addLabelledRidge({200, 0}, {150, 50}, 2, c.hipRight);
        addLabelledRidge({200, 100}, {150, 50}, 3, 2);
        addLabelledRidge({0, 100}, {50, 50}, 4, 3);
        if (c.split) {
            addLabelledRidge({120, c.bend}, {120, 50}, 1, 0);
            addLabelledRidge({50, 50}, {120, 50}, c.ridgeLeft, 3);
            addLabelledRidge({120, 50}, {150, 50}, c.ridgeLeft, 3);
        } else {
            addLabelledRidge({50, 50}, {150, 50}, c.ridgeLeft, 3);
        }
        EXPECT_EQ(buildModel(), c.agrees) << roofModel.message;
        EXPECT_TRUE(roofModel.built) << roofModel.message;
        EXPECT_EQ(roofModel.checks.labelsAgree, c.agrees) << roofModel.message;
        if (c.agrees) {
            EXPECT_NEAR(roofModel.figures.planArea, 20000, 1e-6);
        }
    }
}

// A ridge drawn too low: its ends no longer lie where the planes meet.
TEST(RoofModelChecks, MisplacedRidgeFailsTheHeights)
{
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addRidge({0, 0}, {50, 40});
    addRidge({200, 0}, {150, 40});
    addRidge({200, 100}, {150, 40});
    addRidge({0, 100}, {50, 40});
    addRidge({50, 40}, {150, 40});
    EXPECT_FALSE(buildModel());
    EXPECT_TRUE(roofModel.built);
    EXPECT_FALSE(roofModel.checks.heightsAgree);
    EXPECT_FALSE(roofModel.checks.ridgesOnPlanes);
    EXPECT_NEAR(roofModel.checks.heightGap, 20, 1e-9); // 40 above the top edge, 60 below the bottom one
    EXPECT_FALSE(roofModel.message.empty());
}

// A missing ridge leaves one region rising from two edges: no model.
TEST(RoofModelChecks, MissingRidgeRefusesTheModel)
{
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addRidge({0, 0}, {50, 50});
    addRidge({200, 0}, {150, 50});
    addRidge({200, 100}, {150, 50});
    addRidge({0, 100}, {50, 50});
    EXPECT_FALSE(buildModel());
    EXPECT_FALSE(roofModel.built);
    EXPECT_TRUE(roofModel.faces.empty());
    EXPECT_NE(roofModel.message.find("not on one line"), std::string::npos) << roofModel.message;
}

// A ridge that leaves the outline, and one that floats free inside it.
TEST(RoofModelChecks, StrayRidgesRefuseTheModel)
{
    rectangleByHand();
    addRidge({150, 50}, {250, 50});
    EXPECT_FALSE(buildModel());
    EXPECT_FALSE(roofModel.built);
    rectangleByHand();
    addRidge({60, 20}, {80, 20});
    EXPECT_FALSE(buildModel());
    EXPECT_FALSE(roofModel.built);
    EXPECT_NE(roofModel.message.find("apart"), std::string::npos) << roofModel.message;
}

// A ridge that ends loose inside a face: the face meets itself along it.
TEST(RoofModelChecks, DanglingRidgeMakesAFaceNotSimple)
{
    rectangleByHand();
    addRidge({100, 50}, {100, 20});
    EXPECT_FALSE(buildModel());
    EXPECT_TRUE(roofModel.built);
    EXPECT_FALSE(roofModel.checks.facesSimple);
}

// Lines drawn through one another instead of ending at one point: split where they cross,
// then judged like any other roof (the square's two diagonals are its four hips).
TEST(RoofModelChecks, CrossingLinesAreSplit)
{
    setOutline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    addRidge({0, 0}, {100, 100});
    addRidge({100, 0}, {0, 100});
    EXPECT_TRUE(buildModel()) << roofModel.message;
    EXPECT_EQ(roofModel.checks.crossings, 1);
    EXPECT_EQ(roofModel.faces.size(), 4u);
    EXPECT_EQ(countLines(LineHip), 4);
    EXPECT_NEAR(roofModel.figures.height, 50, 1e-12);
}

// A hip that ends on the middle of another line (a T-junction): the face across lists the
// corner too, so that neighbouring faces share whole edges.
TEST(RoofModelChecks, TJunctionsSplitTheLineTheyMeet)
{
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addRidge({0, 0}, {50, 50});
    addRidge({200, 0}, {150, 50});
    addRidge({200, 100}, {150, 50});
    addRidge({0, 100}, {50, 50});
    addRidge({50, 50}, {150, 50});
    addRidge({100, 50}, {100, 50});                    // a point: no line
    EXPECT_TRUE(buildModel()) << roofModel.message;
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addRidge({0, 0}, {50, 50});
    addRidge({200, 0}, {150, 50});
    addRidge({200, 100}, {150, 50});
    addRidge({0, 100}, {50, 50});
    addRidge({50, 50}, {100, 50});
    addRidge({100, 50}, {150, 50});                    // the ridge in two pieces
    EXPECT_TRUE(buildModel()) << roofModel.message;
    EXPECT_NEAR(roofModel.figures.ridgeLength, 100, 1e-12);
}

// Many lines from one point (a regular polygon's hips): they are searched by angle around it,
// which must still find every line that crosses them or ends on one.
std::vector<Point2> regularCorners(int n, double radius)
{
    std::vector<Point2> pts;
    for (int k = 0; k < n; k++) {
        double a = 2.0 * M_PI * (k + 0.5) / n;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

TEST(RoofModelFans, SolvedRegularPolygonMeetsAtOnePoint)
{
    ASSERT_TRUE(solve(regularCorners(96, 100.0)));
    EXPECT_TRUE(buildModel()) << roofModel.message;
    EXPECT_EQ(roofModel.faces.size(), 96u);
    EXPECT_EQ(roofModel.vertices.size(), 97u);         // the corners and the top
    EXPECT_EQ(countLines(LineHip), 96);
    EXPECT_NEAR(roofModel.figures.height, 100.0 * std::cos(M_PI / 96), 1e-9);
}

// Proper crossings of p-q and a-b, counted by hand.
bool segmentsCross(Point2 p, Point2 q, Point2 a, Point2 b)
{
    auto side = [](Point2 o, Point2 d, Point2 x) { return (d.x - o.x) * (x.y - o.y) - (d.y - o.y) * (x.x - o.x); };
    return side(p, q, a) * side(p, q, b) < 0 && side(a, b, p) * side(a, b, q) < 0;
}

TEST(RoofModelFans, LinesAcrossTheFanAreSplit)
{
    std::vector<Point2> pts = regularCorners(64, 100.0);
    const Point2 chords[][2] = {{{-40, 30}, {40, 30}}, {{-70, -10}, {20, -60}}, {{5, -90}, {5, 90}}};
    for (const auto &chord : chords) {
        setOutline(pts);
        for (const Point2 &p : pts) addRidge(p, {0, 0});
        addRidge(chord[0], chord[1]);
        int expected = 0;
        for (const Point2 &p : pts) expected += segmentsCross(p, {0, 0}, chord[0], chord[1]) ? 1 : 0;
        ASSERT_GT(expected, 3);
        buildModel();
        EXPECT_TRUE(roofModel.built) << roofModel.message;
        EXPECT_EQ(roofModel.checks.crossings, expected) << chord[0].x << ", " << chord[0].y;
    }
}

// Long lines drawn through one another at random (integer ends, so the hand count is exact):
// each pair meets in many cells of the plan graph's grid, and every crossing is found, once.
// The last round packs 1 500 nearly level lines from side to side, so crowded that the grid
// lists the pairs that cross in each cell rather than trying every pair there.
TEST(RoofModelChecks, LatticeOfLongLinesIsSplitAtEveryCrossing)
{
    std::mt19937 rng(7411);
    std::uniform_int_distribution<int> inside(1, 999);
    std::uniform_int_distribution<int> lean(-6, 6);
    for (int round = 0; round < 5; round++) {
        std::vector<PlanSegment> segments;
        for (int i = 0; i < (round == 4 ? 1500 : round % 2 == 1 ? 300 : 60 + 40 * round); i++) {
            Point2 p = {double(inside(rng)), double(inside(rng))}, q = {double(inside(rng)), double(inside(rng))};
            if (round % 2 == 1) q.y = std::round(p.y + (q.y - p.y) * 0.02); // long, nearly level lines, packed
            if (round == 4) {                          // side to side across the plan, each crossing a few: every cell crowded
                p.x = 0.0;
                q.x = 1000.0;
                q.y = p.y + lean(rng);
            }
            auto on = [](Point2 x, Point2 a, Point2 b) {   // x on the closed segment a-b (exact: small integers)
                return (b.x - a.x) * (x.y - a.y) == (b.y - a.y) * (x.x - a.x) && std::min(a.x, b.x) <= x.x && x.x <= std::max(a.x, b.x) &&
                       std::min(a.y, b.y) <= x.y && x.y <= std::max(a.y, b.y);
            };
            bool touches = p.x == q.x && p.y == q.y;   // no ends on other lines: crossings only
            for (const PlanSegment &o : segments) touches = touches || on(p, o.a, o.b) || on(q, o.a, o.b) || on(o.a, p, q) || on(o.b, p, q);
            if (touches) continue;
            segments.push_back({p, q, -1, i, false});
        }
        std::vector<std::pair<long long, long long>> points;                  // crossings, a millionth apart
        std::vector<std::vector<std::pair<long long, long long>>> onLine(segments.size()); // and those on each line
        for (size_t i = 0; i < segments.size(); i++)
            for (size_t j = i + 1; j < segments.size(); j++) {
                const Point2 a = segments[i].a, b = segments[i].b, c = segments[j].a, d = segments[j].b;
                if (!segmentsCross(a, b, c, d)) continue;
                double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / ((b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x));
                points.push_back({std::llround((a.x + t * (b.x - a.x)) * 1e6), std::llround((a.y + t * (b.y - a.y)) * 1e6)});
                onLine[i].push_back(points.back());
                onLine[j].push_back(points.back());
            }
        std::sort(points.begin(), points.end());
        int expected = int(std::unique(points.begin(), points.end()) - points.begin());
        ASSERT_GT(expected, 20);
        size_t expectedPieces = 0;                     // each line in one piece more than the crossings on it
        for (auto &on : onLine) {
            std::sort(on.begin(), on.end());
            expectedPieces += 1 + static_cast<size_t>(std::unique(on.begin(), on.end()) - on.begin());
        }
        PlanGraph g;
        PlanScratch scratch;
        buildPlanGraph(g, scratch, segments, 1e-9);
        EXPECT_EQ(g.crossings, expected) << "round " << round;
        size_t pieces = 0;
        for (const PlanEdge &e : g.edges) pieces += e.ridge >= 0 ? 1 : 0;
        EXPECT_EQ(pieces, expectedPieces) << "round " << round;
    }
}

TEST(RoofModelFans, LinesEndingOnTheFanSplitIt)
{
    std::vector<Point2> pts = regularCorners(64, 100.0);
    setOutline(pts);
    for (const Point2 &p : pts) addRidge(p, {0, 0});
    Point2 p = {pts[5].x * 0.5, pts[5].y * 0.5}, q = {pts[6].x * 0.5, pts[6].y * 0.5}; // on two hips' middles
    addRidge(p, q);
    EXPECT_TRUE(buildModel()) << roofModel.message;
    EXPECT_EQ(roofModel.faces.size(), 64u);
    EXPECT_EQ(roofModel.vertices.size(), 67u);         // the corners, the top, and the two ends on the hips
    EXPECT_TRUE(roofModel.checks.facesSimple);
}

TEST(RoofModelChecks, TooFewEdges)
{
    setOutline({{0, 0}, {100, 0}});
    EXPECT_FALSE(buildModel());
    EXPECT_FALSE(roofModel.built);
    EXPECT_FALSE(roofModel.message.empty());
}

}  // namespace
