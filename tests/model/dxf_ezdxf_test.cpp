// dxf_ezdxf_test.cpp: the DXF read back by ezdxf, a strict reader (tests/model/dxf_facts.py
// reports what it finds): its recover and audit find nothing to fix, the units and extents
// are in the header, the footprint is one closed polyline through every corner of the
// outline (gables' too), the 3D faces have invisible edges, each face has its label (number,
// slope, roof area) and each
// outline edge its aligned dimension of the edge's length; the same roof gives the same bytes.
// The outlines' corners, given here by hand, are the oracle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dxf_facts.h"
#include "model/roof_export.h"
#include "model_harness.h"
#include "tests/support/tool_run.h"

using namespace model_harness;

namespace {

struct DxfFixture {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;
};

// A star of n points between the radii r and R about (300, 300).
std::vector<Point2> star(int corners, double r, double R)
{
    std::vector<Point2> pts;
    for (int i = 0; i < corners; i++) {
        double a = 2.0 * M_PI * i / corners, d = i % 2 == 0 ? R : r;
        pts.push_back({300.0 + d * std::cos(a), 300.0 + d * std::sin(a)});
    }
    return pts;
}

const DxfFixture fixtures[] = {
    {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}},
    {"gables", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}},   // two gables
    {"shed", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 90, 90}},     // one slope, three walls
    {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {}},
    {"star64", star(64, 150.0, 250.0), {}},
    {"collinear", {{0, 0}, {120, 0}, {200, 0}, {200, 100}, {0, 100}}, {}}, // a corner on a straight side is a corner still
};

class DxfForCad : public ::testing::TestWithParam<DxfFixture> {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-dxf-test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        const DxfFixture &f = GetParam();
        ASSERT_TRUE(solve(f.pts, f.slopes));
        ASSERT_TRUE(buildModel()) << roofModel.message;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
};

bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(b)); }

// The index of the fixture corner at (x, y) of the drawing (y north: the world's negated), -1 if none.
int cornerAt(const std::vector<Point2> &pts, double x, double y)
{
    for (size_t i = 0; i < pts.size(); i++)
        if (near(x, pts[i].x) && near(y, -pts[i].y)) return static_cast<int>(i);
    return -1;
}

TEST_P(DxfForCad, EzdxfFindsTheDrawingWhole)
{
    const std::vector<Point2> &pts = GetParam().pts;
    int n = static_cast<int>(pts.size());
    std::string first = dir + "/a.dxf", second = dir + "/a-second-name.dxf";
    ExportOptions options;
    ASSERT_EQ(exportRoofFile(roofModel, ExportDxf, first.c_str(), options), "");
    ASSERT_EQ(exportRoofFile(roofModel, ExportDxf, second.c_str(), options), "");
    EXPECT_EQ(readWholeFile(first), readWholeFile(second)); // the same bytes, whatever the name

    nlohmann::json facts = dxfFacts(first);
    ASSERT_FALSE(facts.is_discarded());
    EXPECT_EQ(facts["recoverMessages"].size(), 0u) << facts["recoverMessages"].dump();
    EXPECT_EQ(facts["auditMessages"].size(), 0u) << facts["auditMessages"].dump();
    EXPECT_EQ(facts["insunits"], 6);                   // metres

    for (const Point3 &v : roofModel.vertices) {      // the extents hold the drawing
        EXPECT_LE(facts["extmin"][0].get<double>(), v.x);
        EXPECT_GE(facts["extmax"][0].get<double>(), v.x);
        EXPECT_LE(facts["extmin"][1].get<double>(), -v.y);
        EXPECT_GE(facts["extmax"][1].get<double>(), -v.y);
        EXPECT_GE(facts["extmax"][2].get<double>(), v.z - 1e-9);
    }

    ASSERT_EQ(facts["view"].size(), 1u);               // the file opens on the whole drawing
    const nlohmann::json &view = facts["view"][0];
    double width = facts["extmax"][0].get<double>() - facts["extmin"][0].get<double>();
    double height = facts["extmax"][1].get<double>() - facts["extmin"][1].get<double>();
    EXPECT_NEAR(view["centre"][0].get<double>(), (facts["extmax"][0].get<double>() + facts["extmin"][0].get<double>()) / 2.0, 1e-9 * width);
    EXPECT_NEAR(view["centre"][1].get<double>(), (facts["extmax"][1].get<double>() + facts["extmin"][1].get<double>()) / 2.0, 1e-9 * height);
    EXPECT_GE(view["height"].get<double>(), height);
    EXPECT_GE(view["height"].get<double>() * view["aspect"].get<double>(), width);

    ASSERT_EQ(facts["polylines"].size(), 1u);
    const nlohmann::json &outline = facts["polylines"][0];
    EXPECT_EQ(outline["layer"], "outline");
    EXPECT_TRUE(outline["closed"].get<bool>());
    ASSERT_EQ(static_cast<int>(outline["points"].size()), n);
    std::vector<int> seen(n, 0);
    for (const nlohmann::json &p : outline["points"]) {
        int c = cornerAt(pts, p[0].get<double>(), p[1].get<double>());
        ASSERT_GE(c, 0) << p.dump();
        seen[c]++;
    }
    for (int c = 0; c < n; c++) EXPECT_EQ(seen[c], 1) << "corner " << c;

    size_t roofFaces = 0;
    for (const nlohmann::json &f : facts["faces"]) {
        EXPECT_EQ(f["flags"], 15) << f["layer"];        // no edge drawn over the plan
        if (f["layer"] == "faces") roofFaces++;
        else EXPECT_EQ(f["layer"], "walls");
    }
    EXPECT_GE(roofFaces, roofModel.faces.size());
    if (roofModel.walls.empty()) {
        EXPECT_EQ(facts["faces"].size(), roofFaces);
    } else {
        EXPECT_GT(facts["faces"].size(), roofFaces);   // the gable walls
    }
    const struct {
        const char *layer;
        int weight;
    } weights[] = {{"outline", 50}, {"eaves", 50}, {"ridges", 35}, {"hips", 35}, {"valleys", 35}, {"verges", 25}};
    for (const auto &w : weights) EXPECT_EQ(facts["lineweights"][w.layer], w.weight) << w.layer;

    // Each face's label once: "Face i", its slope, its roof area. With every slope 45 degrees
    // the roof areas add up to the outline's plan area (by the corners) times the square root of 2.
    std::vector<int> labelled(roofModel.faces.size(), 0);
    double labelArea = 0.0;
    for (const nlohmann::json &l : facts["labels"]) {
        EXPECT_EQ(l["layer"], "labels");
        std::istringstream text(l["text"].get<std::string>());
        std::string word, slope, area;
        size_t face = 0;
        text >> word >> face >> slope >> area;
        ASSERT_EQ(word, "Face") << l["text"];
        ASSERT_LT(face, labelled.size());
        labelled[face]++;
        if (GetParam().slopes.empty()) {
            EXPECT_EQ(slope, "45\u00b0") << l["text"];
        }
        labelArea += std::stod(area);
        EXPECT_NE(l["text"].get<std::string>().find(" m\u00b2"), std::string::npos) << l["text"];
    }
    for (size_t f = 0; f < labelled.size(); f++) EXPECT_EQ(labelled[f], 1) << "face " << f;
    if (GetParam().slopes.empty()) {
        double plan = 0.0;
        for (int i = 0; i < n; i++) plan += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
        EXPECT_NEAR(labelArea, std::fabs(plan) / 2.0 * std::sqrt(2.0), 0.005 * labelled.size() + 1e-6);
    }

    ASSERT_EQ(static_cast<int>(facts["dimensions"].size()), n);
    std::vector<int> dimensioned(n, 0);
    for (const nlohmann::json &d : facts["dimensions"]) {
        EXPECT_EQ(d["layer"], "dimensions");
        EXPECT_EQ(d["type"], 1);                       // aligned
        EXPECT_GT(d["block"].get<int>(), 0);           // drawn by a block of its own
        int a = cornerAt(pts, d["p"][0].get<double>(), d["p"][1].get<double>());
        int b = cornerAt(pts, d["q"][0].get<double>(), d["q"][1].get<double>());
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        int edge = (a + 1) % n == b ? a : (b + 1) % n == a ? b : -1;
        ASSERT_GE(edge, 0) << "not an edge: " << a << " " << b;
        dimensioned[edge]++;
        double length = std::hypot(pts[b].x - pts[a].x, pts[b].y - pts[a].y);
        EXPECT_TRUE(near(d["measurement"].get<double>(), length)) << d["measurement"] << " " << length;
    }
    for (int e = 0; e < n; e++) EXPECT_EQ(dimensioned[e], 1) << "edge " << e;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DxfForCad, ::testing::ValuesIn(fixtures), [](const auto &info) { return std::string(info.param.name); });

// $INSUNITS names metres, centimetres and millimetres; any other unit is unitless, and the
// file's first comment says what a unit is.
TEST(DxfUnits, InsunitsFollowTheUnit)
{
    ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    ASSERT_TRUE(buildModel());
    char tmpl[] = "/tmp/kalvedo-dxf-units.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/u.dxf";
    const struct {
        double unit;
        int insunits;
        const char *comment;
    } cases[] = {{1.0, 6, "1 drawing unit = 1 m"}, {0.01, 5, "1 drawing unit = 0.01 m"}, {0.001, 4, "1 drawing unit = 0.001 m"},
                 {0.3048, 0, "1 drawing unit = 0.3048 m"}};
    for (const auto &c : cases) {
        ExportOptions options;
        options.unit = c.unit;
        ASSERT_EQ(exportRoofFile(roofModel, ExportDxf, path.c_str(), options), "");
        nlohmann::json facts = dxfFacts(path);
        ASSERT_FALSE(facts.is_discarded());
        EXPECT_EQ(facts["insunits"], c.insunits) << c.unit;
        EXPECT_EQ(facts["auditMessages"].size() + facts["recoverMessages"].size(), 0u) << c.unit;
        std::string bytes = readWholeFile(path);
        EXPECT_EQ(bytes.compare(0, 4, "999\n"), 0);
        EXPECT_NE(bytes.substr(0, 200).find(c.comment), std::string::npos) << bytes.substr(0, 200);
    }
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
}

} // namespace
