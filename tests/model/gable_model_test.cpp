// gable_model_test.cpp: roofs with gable ends as models: faces, walls, verges and the figures
// computed by hand, and the OBJ of roof, walls and footprint a closed solid.
#include <gtest/gtest.h>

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
        ASSERT_TRUE(buildRoofModel()) << roofModel.message;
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

// Every edge of the OBJ's faces is met once each way: roof, walls and footprint close, with
// every face turned outward.
TEST(GableModel, ObjOfRoofWallsAndFootprintIsClosed)
{
    const std::vector<std::pair<std::vector<Point2>, std::vector<double>>> roofs = {
        {rect, {45, 90, 45, 90}},
        {rect, {45, 90, 90, 90}},
        {{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {45, 90, 45, 45, 90, 45}},
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {45, 90, 30, 60}},
    };
    for (const auto &roof : roofs) {
        ASSERT_TRUE(solve(roof.first, roof.second));
        ASSERT_TRUE(buildRoofModel()) << roofModel.message;
        const RoofModel &m = roofModel;
        std::map<std::pair<int32_t, int32_t>, int> directed;
        auto ring = [&](const std::vector<int32_t> &vs, bool reversed) {
            size_t n = vs.size();
            for (size_t k = 0; k < n; k++) {
                int32_t a = vs[k], b = vs[(k + 1) % n];
                directed[reversed ? std::make_pair(b, a) : std::make_pair(a, b)]++;
            }
        };
        for (const RoofFace &f : m.faces) ring({m.faceVertices.begin() + f.first, m.faceVertices.begin() + f.first + f.count}, false);
        for (const RoofWall &w : m.walls) ring({m.wallVertices.begin() + w.first, m.wallVertices.begin() + w.first + w.count}, false);
        ring(m.footprint, false);
        for (const auto &d : directed) {
            EXPECT_EQ(d.second, 1) << d.first.first << "->" << d.first.second;
            auto back = directed.find({d.first.second, d.first.first});
            EXPECT_TRUE(back != directed.end() && back->second == 1) << d.first.first << "->" << d.first.second << " has no way back";
        }
        // The wall's triangles cover its area.
        std::vector<int32_t> tri;
        for (size_t i = 0; i < m.walls.size(); i++) {
            roofWallTriangles(static_cast<int32_t>(i), tri);
            double area = 0.0;
            for (size_t k = 0; k + 2 < tri.size(); k += 3) {
                const Point3 &p = m.vertices[tri[k]], &q = m.vertices[tri[k + 1]], &r = m.vertices[tri[k + 2]];
                double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z, vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
                double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
                area += std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0;
                EXPECT_GE(cx * m.walls[i].outward.x + cy * m.walls[i].outward.y, -1e-9); // turned outward
            }
            EXPECT_NEAR(area, m.walls[i].area, 1e-6);
        }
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
        ASSERT_TRUE(buildRoofModel()) << roofModel.message;
        EXPECT_EQ(countLines(LineValley), c.valleys);
        EXPECT_NEAR(roofModel.figures.wallArea, c.wallArea, 1e-6);
    }
}

TEST(GableModel, GableCollinearWithASlopedEdgeHasNoWall)
{
    ASSERT_TRUE(solve({{0, 0}, {100, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 45, 45}));
    ASSERT_TRUE(buildRoofModel()) << roofModel.message;
    EXPECT_TRUE(roofModel.walls.empty());
    EXPECT_EQ(countLines(LineVerge), 0);
    EXPECT_NEAR(roofModel.figures.eaveLength, 600, 1e-9);
}
