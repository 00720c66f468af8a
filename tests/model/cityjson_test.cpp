// cityjson_test.cpp: the CityJSON 2.0 export judged by the format's rules, checked here for
// want of a validator: type and version, the transform, integer vertices in range, each
// shell closed (every edge used twice, in opposite directions) with outward faces (a positive
// signed volume), one semantic value per surface; and the solid's volume against hand-computed
// roofs, with and without walls below the eaves. Also several buildings in one file, and the
// tool's options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "model/export_cityjson.h"
#include "model/roof_export.h"
#include "model_harness.h"
#include "tests/support/tool_run.h"

using namespace model_harness;
using nlohmann::json;

namespace {

//----------------------------------------------------------------------------------
// The rules
//----------------------------------------------------------------------------------
// What one building's solid holds, as the rules found it.
struct SolidFacts {
    int roofs = 0, walls = 0, grounds = 0;             // surfaces by semantic type
    double volume = 0.0;                               // signed, cubic metres
    double lowest = 0.0, highest = 0.0;                // its corners' heights, metres
};

// The file checked against CityJSON's rules; the facts of each building by its key.
std::map<std::string, SolidFacts> checkCityJson(const json &doc)
{
    std::map<std::string, SolidFacts> out;
    EXPECT_EQ(doc["type"], "CityJSON");
    EXPECT_EQ(doc["version"], "2.0");
    const json &scale = doc["transform"]["scale"], &translate = doc["transform"]["translate"];
    EXPECT_EQ(scale.size(), 3u);
    EXPECT_EQ(translate.size(), 3u);
    for (int a = 0; a < 3; a++) {
        EXPECT_GT(scale[a].get<double>(), 0.0);
        EXPECT_TRUE(translate[a].is_number());
    }
    std::vector<std::array<double, 3>> v;              // the vertices in metres
    const json &extent = doc["metadata"]["geographicalExtent"];
    EXPECT_EQ(extent.size(), 6u);
    for (const json &vertex : doc["vertices"]) {
        EXPECT_EQ(vertex.size(), 3u);
        std::array<double, 3> p;
        for (int a = 0; a < 3; a++) {
            EXPECT_TRUE(vertex[a].is_number_integer()) << vertex.dump();
            long long i = vertex[a].get<long long>();
            EXPECT_GE(i, 0);                           // the translate is the lowest corner
            EXPECT_LE(i, 2147483647LL);                // fits a 32-bit reader
            p[a] = static_cast<double>(i) * scale[a].get<double>() + translate[a].get<double>();
            EXPECT_GE(p[a], extent[a].get<double>() - scale[a].get<double>());
            EXPECT_LE(p[a], extent[a + 3].get<double>() + scale[a].get<double>());
        }
        v.push_back(p);
    }
    for (auto it = doc["CityObjects"].begin(); it != doc["CityObjects"].end(); ++it) {
        SCOPED_TRACE(it.key());
        const json &object = it.value();
        EXPECT_EQ(object["type"], "Building");
        EXPECT_EQ(object["geometry"].size(), 1u);
        const json &solid = object["geometry"][0];
        EXPECT_EQ(solid["type"], "Solid");
        EXPECT_EQ(solid["lod"], "2.2");
        const json &shells = solid["boundaries"], &semantics = solid["semantics"];
        EXPECT_EQ(shells.size(), 1u);                  // the outer shell, no cavities
        EXPECT_EQ(semantics["values"].size(), shells.size());
        SolidFacts facts;
        facts.lowest = 1e300, facts.highest = -1e300;
        for (size_t s = 0; s < shells.size(); s++) {
            const json &shell = shells[s], &values = semantics["values"][s];
            EXPECT_EQ(values.size(), shell.size()) << "a semantic value per surface";
            std::map<std::pair<int64_t, int64_t>, int> used;
            for (size_t k = 0; k < shell.size(); k++) {
                EXPECT_EQ(shell[k].size(), 1u) << "one ring, no holes";
                const json &ring = shell[k][0];
                EXPECT_GE(ring.size(), 3u);
                for (size_t i = 0; i < ring.size(); i++) {
                    int64_t a = ring[i].get<int64_t>(), b = ring[(i + 1) % ring.size()].get<int64_t>();
                    EXPECT_LT(static_cast<size_t>(a), v.size());
                    EXPECT_NE(a, b) << "a corner repeated";
                    used[{a, b}]++;
                }
                // Signed volume: the tetrahedra from the origin over the ring's fan.
                const auto &p0 = v[ring[0].get<size_t>()];
                for (size_t i = 1; i + 1 < ring.size(); i++) {
                    const auto &p = v[ring[i].get<size_t>()], &q = v[ring[i + 1].get<size_t>()];
                    facts.volume += (p0[0] * (p[1] * q[2] - p[2] * q[1]) - p0[1] * (p[0] * q[2] - p[2] * q[0]) + p0[2] * (p[0] * q[1] - p[1] * q[0])) / 6.0;
                }
                for (const json &c : ring) {
                    facts.lowest = std::min(facts.lowest, v[c.get<size_t>()][2]);
                    facts.highest = std::max(facts.highest, v[c.get<size_t>()][2]);
                }
                size_t value = values[k].get<size_t>();
                EXPECT_LT(value, semantics["surfaces"].size());
                std::string type = semantics["surfaces"][value]["type"];
                facts.roofs += type == "RoofSurface";
                facts.walls += type == "WallSurface";
                facts.grounds += type == "GroundSurface";
                EXPECT_TRUE(type == "RoofSurface" || type == "WallSurface" || type == "GroundSurface") << type;
            }
            for (const auto &[edge, count] : used) {
                EXPECT_EQ(count, 1) << edge.first << "->" << edge.second << " used more than once";
                EXPECT_EQ(used.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second << " has no twin: the shell is open";
            }
        }
        EXPECT_GT(facts.volume, 0.0) << "faces outward";
        out[it.key()] = facts;
    }
    return out;
}

std::string readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

//----------------------------------------------------------------------------------
// Roofs by hand
//----------------------------------------------------------------------------------
// A hip roof at 45 degrees over L by W rises W/2 and holds h W (3L - W) / 6; the gable roof a
// prism of W h / 2 by L; the shed's one plane rises W over its width and holds L W W / 2. The
// eave height H adds H times the plan area.
struct CityCase {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;
    double unit, eaveHeight;
    int roofs, walls;                                  // surfaces of each kind (one ground)
    double volume, height;                             // cubic metres; metres from the ground to the top
};

const CityCase cityCases[] = {
    {"hip", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}, 0.1, 0.0, 4, 0, 50.0 * 100.0 * 500.0 / 6.0 * 1e-3, 5.0},
    {"hip_on_walls", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}, 0.1, 3.0, 4, 4, 50.0 * 100.0 * 500.0 / 6.0 * 1e-3 + 200.0 * 3.0, 8.0},
    {"gable", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}, 0.1, 0.0, 2, 2, 200.0 * 100.0 * 50.0 / 2.0 * 1e-3, 5.0},
    // The ridge's ends split each gable's edge in two: six sides of the footprint, a wall below each.
    {"gable_on_walls", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}, 0.1, 3.0, 2, 2 + 6, 500.0 + 600.0, 8.0},
    {"shed", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 90, 90}, 0.1, 0.0, 1, 3, 200.0 * 100.0 * 100.0 / 2.0 * 1e-3, 10.0},
    {"shed_on_walls", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 90, 90}, 0.1, 2.5, 1, 7, 1000.0 + 500.0, 12.5},
    // A building at map coordinates: the same hip roof, metres to the unit.
    {"hip_far_out", {{456789, 5512345}, {456989, 5512345}, {456989, 5512445}, {456789, 5512445}}, {}, 1.0, 0.0, 4, 0, 50.0 * 100.0 * 500.0 / 6.0, 50.0},
};

class CityJson : public ::testing::TestWithParam<CityCase> {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-cityjson-test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
};

TEST_P(CityJson, AClosedOutwardSolidOfTheRoofsVolume)
{
    const CityCase &c = GetParam();
    ASSERT_TRUE(solve(c.pts, c.slopes));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    ExportOptions options;
    options.unit = c.unit;
    options.eaveHeight = c.eaveHeight;
    std::string path = dir + "/roof.city.json";
    ASSERT_EQ(exportRoofFile(roofModel, ExportCityJson, path.c_str(), options), "");
    json doc = json::parse(readText(path));
    std::map<std::string, SolidFacts> facts = checkCityJson(doc);
    ASSERT_EQ(facts.size(), 1u);
    const SolidFacts &f = facts.begin()->second;
    EXPECT_EQ(f.roofs, c.roofs);
    EXPECT_EQ(f.walls, c.walls);
    EXPECT_EQ(f.grounds, 1);
    EXPECT_NEAR(f.volume, c.volume, 1e-6 * c.volume);
    EXPECT_NEAR(f.highest - f.lowest, c.height, 1e-6);
    const json &attributes = doc["CityObjects"][facts.begin()->first]["attributes"];
    EXPECT_NEAR(attributes["volume"].get<double>(), c.volume, 1e-6 * c.volume);
    EXPECT_NEAR(attributes["measuredHeight"].get<double>(), c.height, 1e-9);
    EXPECT_EQ(attributes["eaveHeight"].get<double>(), c.eaveHeight);
    // The report's volume is above the eaves; the solid adds the walls' prism below them.
    EXPECT_NEAR(f.volume, roofModel.figures.volume * c.unit * c.unit * c.unit + roofModel.figures.planArea * c.unit * c.unit * c.eaveHeight, 1e-6 * c.volume);
    // x east as drawn, y north: the designer's y turned round.
    double minX = 1e300, maxY = -1e300;
    for (const Point2 &p : c.pts) minX = std::min(minX, p.x * c.unit), maxY = std::max(maxY, -p.y * c.unit);
    EXPECT_NEAR(doc["metadata"]["geographicalExtent"][0].get<double>(), minX, 1e-6);
    EXPECT_NEAR(doc["metadata"]["geographicalExtent"][4].get<double>(), maxY, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Roofs, CityJson, ::testing::ValuesIn(cityCases), [](const auto &info) { return std::string(info.param.name); });

// Roofs of every kind (reflex corners, collinear edges, gables beside hips, a step where a
// gable's wall stands on a lower roof): each shell closed and outward, its volume the
// model's own sum above the eaves plus the walls' prism below them, a self-check that fails
// when a surface is missing, doubled or turned.
struct ShellCase {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;
};

const ShellCase shellCases[] = {
    {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {}},
    {"notch", {{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}}, {}},
    {"weighted", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {30, 60, 30, 60}},
    {"collinear", {{0, 0}, {120, 0}, {200, 0}, {200, 100}, {0, 100}}, {}},
    {"L_gables", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {45, 90, 45, 45, 90, 45}},
    {"L_step", stepEll, {45, 45, 90, 45, 45, 45}},
};

class CityShells : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CityShells, ClosedOutwardWithAndWithoutWalls)
{
    const ShellCase &c = GetParam();
    ASSERT_TRUE(solve(c.pts, c.slopes));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    char tmpl[] = "/tmp/kalvedo-cityjson-shells.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/roof.city.json";
    for (double eaves : {0.0, 2.0}) {
        SCOPED_TRACE(eaves);
        ExportOptions options;
        options.unit = 0.1;
        options.eaveHeight = eaves;
        ASSERT_EQ(exportRoofFile(roofModel, ExportCityJson, path.c_str(), options), "");
        std::map<std::string, SolidFacts> facts = checkCityJson(json::parse(readText(path)));
        ASSERT_EQ(facts.size(), 1u);
        const SolidFacts &f = facts.begin()->second;
        double volume = roofModel.figures.volume * 1e-3 + roofModel.figures.planArea * 1e-2 * eaves;
        EXPECT_NEAR(f.volume, volume, 1e-6 * volume);
        EXPECT_EQ(f.roofs, static_cast<int>(roofModel.faces.size()));
        EXPECT_EQ(f.grounds, 1);
        EXPECT_EQ(f.walls, static_cast<int>(roofModel.walls.size() + (eaves > 0.0 ? roofModel.footprint.size() : 0)));
    }
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Roofs, CityShells, ::testing::ValuesIn(shellCases), [](const auto &info) { return std::string(info.param.name); });

//----------------------------------------------------------------------------------
// Many buildings
//----------------------------------------------------------------------------------
// Two buildings in one file share its vertices and transform: each keeps its own closed
// shell and its volume, the second where it was placed; an id given twice is refused.
TEST(CityJsonBuildings, SeveralInOneFile)
{
    ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    ASSERT_TRUE(buildModel());
    const RoofModel hip = roofModel;
    ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}));
    ASSERT_TRUE(buildModel());
    const RoofModel gable = roofModel;
    CityBuilding a, b;
    a.model = &hip, a.id = "hip", a.unit = 0.1;
    b.model = &gable, b.id = "gable", b.unit = 0.1, b.eaveHeight = 3.0, b.east = 50.0, b.north = 100.0, b.ground = 2.0;
    char tmpl[] = "/tmp/kalvedo-cityjson-many.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/two.city.json";
    ASSERT_EQ(writeCityJson({a, b}, path.c_str()), "");
    json doc = json::parse(readText(path));
    std::map<std::string, SolidFacts> facts = checkCityJson(doc);
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_NEAR(facts["hip"].volume, 50.0 * 100.0 * 500.0 / 6.0 * 1e-3, 1e-6);
    EXPECT_NEAR(facts["gable"].volume, 1100.0, 1e-6);
    EXPECT_NEAR(facts["gable"].lowest, 2.0, 1e-9);
    EXPECT_NEAR(facts["gable"].highest, 10.0, 1e-9);
    EXPECT_NEAR(doc["metadata"]["geographicalExtent"][3].get<double>(), 70.0, 1e-9); // the gable's east side
    EXPECT_NE(writeCityJson({a, a}, path.c_str()).find("given twice"), std::string::npos);
    CityBuilding none, sunk = b, flat = b;
    none.id = "none";
    sunk.eaveHeight = -1.0;
    flat.unit = 0.0;
    for (const CityBuilding &bad : {none, sunk, flat}) EXPECT_NE(writeCityJson({a, bad}, path.c_str()), "") << bad.id;
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
}

//----------------------------------------------------------------------------------
// The tool
//----------------------------------------------------------------------------------
TEST(CityJsonTool, EaveHeightAndItsRange)
{
    char tmpl[] = "/tmp/kalvedo-cityjson-tool.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, fixture = std::string(KALVEDO_TEST_DATA) + "/model/rectangle.str";
    ToolRun r = runTool(KALVEDO_SOLVE_TOOL, "--cityjson " + dir + "/r.city.json --eave-height 2.75 --unit 0.1 " + fixture, dir + "/err.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    json doc = json::parse(readWholeFile(dir + "/r.city.json"));
    std::map<std::string, SolidFacts> facts = checkCityJson(doc);
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_NEAR(facts.begin()->second.volume, 50.0 * 100.0 * 500.0 / 6.0 * 1e-3 + 200.0 * 2.75, 1e-6);
    for (const char *bad : {"--eave-height -1", "--eave-height x", "--eave-height 1e5", "--eave-height", "--cityjson"}) {
        SCOPED_TRACE(bad);
        ToolRun u = runTool(KALVEDO_SOLVE_TOOL, std::string(bad) + " " + fixture, dir + "/err.txt");
        EXPECT_EQ(u.status, 2) << u.err;
        EXPECT_EQ(u.out, "");
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A reader of its own: Python's json module, strict (no NaN or Infinity), takes both files the
// tool writes as they are, the CityJSON's vertices integers.
TEST(CityJsonTool, PythonReadsBothFiles)
{
    char tmpl[] = "/tmp/kalvedo-cityjson-python.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    const char *check =
        "import json, sys\n"
        "def strict(name): raise ValueError(name)\n"
        "d = json.load(open(sys.argv[1]), parse_constant=strict)\n"
        "c = json.load(open(sys.argv[2]), parse_constant=strict)\n"
        "assert d['formatVersion'] == 2 and d['built'] and d['outline']['rings']\n"
        "assert c['type'] == 'CityJSON' and c['version'] == '2.0'\n"
        "assert all(type(i) is int for v in c['vertices'] for i in v)\n"
        "print('read')\n";
    { std::ofstream(dir + "/check.py") << check; }
    for (const char *name : {"rectangle", "gables", "shed", "ell"}) {
        SCOPED_TRACE(name);
        std::string fixture = std::string(KALVEDO_TEST_DATA) + "/model/" + name + ".str";
        ToolRun r = runTool(KALVEDO_SOLVE_TOOL, "--json " + dir + "/r.json --cityjson " + dir + "/r.city.json --eave-height 3 " + fixture, dir + "/err.txt");
        EXPECT_EQ(r.status, std::string(name) == "shed" ? 4 : 0) << r.err; // a shed has no ridge: "not complete", yet exported
        ToolRun py = runTool(KALVEDO_PYTHON3, dir + "/check.py " + dir + "/r.json " + dir + "/r.city.json", dir + "/err.txt");
        EXPECT_EQ(py.status, 0) << py.err;
        EXPECT_EQ(py.out, "read\n");
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
