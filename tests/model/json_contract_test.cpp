// json_contract_test.cpp: the JSON file as a contract for scripts, and the report beside it:
// the format's version, the units in the names, the outline with its corners and slopes,
// every plan polygon counter-clockwise seen from above and every wall outward, numbers
// rounded to what the tolerance vouches for (no -0, no 49.99999999999999), and a model that
// failed: what can be written is, and says which check failed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sstream>
#include <string>

#include "model/export_rounding.h"
#include "model/roof_export.h"
#include "model_harness.h"

using namespace model_harness;
using nlohmann::json;

namespace {

std::string readText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the test's own, removed afterwards.
class JsonFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-json-test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    // The model in hand as JSON, with its outline, parsed back; text gets the bytes.
    json written(double unit, std::string *text = nullptr)
    {
        ExportOptions options;
        options.unit = unit;
        options.outline = &outlineRings;
        std::string path = dir + "/roof.json";
        EXPECT_EQ(exportRoofFile(roofModel, ExportJson, path.c_str(), options), "");
        std::string bytes = readText(path);
        if (text != nullptr) *text = bytes;
        return json::parse(bytes);
    }
    std::string dir;
};

// Twice the signed area of a polygon's plan in the file's axes: positive counter-clockwise
// seen from above.
double twiceArea(const json &polygon)
{
    double a = 0.0;
    for (size_t i = 0; i < polygon.size(); i++) {
        const json &p = polygon[i], &q = polygon[(i + 1) % polygon.size()];
        a += p[0].get<double>() * q[1].get<double>() - q[0].get<double>() * p[1].get<double>();
    }
    return a;
}

//----------------------------------------------------------------------------------
// Turns
//----------------------------------------------------------------------------------
struct TurnCase {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;                        // degrees; empty: all 45
};

const TurnCase turnCases[] = {
    {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}},
    {"rectangle_drawn_the_other_way", {{0, 0}, {0, 100}, {200, 100}, {200, 0}}, {}},
    {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {}},
    {"gables", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}},
    {"shed_drawn_the_other_way", {{0, 0}, {0, 100}, {200, 100}, {200, 0}}, {90, 90, 90, 45}},
    {"L_step", stepEll, {45, 45, 90, 45, 45, 45}},
};

class JsonTurns : public JsonFile, public ::testing::WithParamInterface<TurnCase> {};

// Faces and outline rings counter-clockwise seen from above; each wall's corners turn
// counter-clockwise seen from outside, so its normal points the way the file says it faces.
TEST_P(JsonTurns, PlanPolygonsCounterClockwiseWallsOutward)
{
    const TurnCase &c = GetParam();
    ASSERT_TRUE(solve(c.pts, c.slopes));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    json doc = written(1.0);
    ASSERT_EQ(doc["faces"].size(), roofModel.faces.size());
    for (const json &f : doc["faces"]) EXPECT_GT(twiceArea(f["polygon"]), 0.0) << f.dump();
    ASSERT_EQ(doc["outline"]["rings"].size(), 1u);
    EXPECT_GT(twiceArea(doc["outline"]["rings"][0]["corners"]), 0.0);
    ASSERT_EQ(doc["walls"].size(), roofModel.walls.size());
    for (const json &w : doc["walls"]) {
        const json &poly = w["polygon"];
        double nx = 0.0, ny = 0.0;                     // Newell's normal, its x and y
        for (size_t i = 0; i < poly.size(); i++) {
            const json &p = poly[i], &q = poly[(i + 1) % poly.size()];
            nx += (p[1].get<double>() - q[1].get<double>()) * (p[2].get<double>() + q[2].get<double>());
            ny += (p[2].get<double>() - q[2].get<double>()) * (p[0].get<double>() + q[0].get<double>());
        }
        EXPECT_GT(nx * w["outward"][0].get<double>() + ny * w["outward"][1].get<double>(), 0.0) << w.dump();
    }
}

// The outline as drawn: each edge once, under its own number, between its own corners (y
// turned round), with its slope; the edges chained corner to corner.
TEST_P(JsonTurns, OutlineHoldsEveryEdgeWithItsCornersAndSlope)
{
    const TurnCase &c = GetParam();
    ASSERT_TRUE(solve(c.pts, c.slopes));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    json doc = written(0.5);
    const json &edges = doc["outline"]["rings"][0]["edges"];
    const size_t n = c.pts.size();
    ASSERT_EQ(edges.size(), n);
    std::vector<int> seen(n, 0);
    for (size_t k = 0; k < n; k++) {
        const json &e = edges[k];
        const size_t i = e["edge"].get<size_t>();
        ASSERT_LT(i, n);
        seen[i]++;
        const Point2 &a = c.pts[i], &b = c.pts[(i + 1) % n];
        json ends = {e["from"], e["to"]};
        json drawn = {{a.x, -a.y}, {b.x, -b.y}}, back = {{b.x, -b.y}, {a.x, -a.y}};
        EXPECT_TRUE(ends == drawn || ends == back) << e.dump();
        EXPECT_EQ(e["from"], doc["outline"]["rings"][0]["corners"][k]);
        EXPECT_EQ(e["to"], edges[(k + 1) % n]["from"]) << k;
        EXPECT_EQ(e["slopeDegrees"].get<double>(), c.slopes.empty() ? 45.0 : c.slopes[i]);
        EXPECT_EQ(e["gable"].get<bool>(), !c.slopes.empty() && c.slopes[i] == 90.0);
        EXPECT_NEAR(e["lengthMetres"].get<double>(), 0.5 * std::hypot(b.x - a.x, b.y - a.y), 1e-9);
    }
    for (size_t i = 0; i < n; i++) EXPECT_EQ(seen[i], 1) << i;
}

INSTANTIATE_TEST_SUITE_P(Outlines, JsonTurns, ::testing::ValuesIn(turnCases), [](const auto &info) { return std::string(info.param.name); });

//----------------------------------------------------------------------------------
// Units and version
//----------------------------------------------------------------------------------
// Every figure names its unit; what is not a figure is a coordinate, a direction, a number
// or a count. A figure added without its unit fails here.
void expectUnitsNamed(const json &object, const std::string &where)
{
    static const std::set<std::string> unitless = {
        "edge", "edges", "polygon", "from", "to", "highestPoint", "drain", "outward", "faces", "crossings", "labelledRidges",
        "class", "message", "passed", "facesTile", "facesSimple", "heightsAgree", "ridgesOnPlanes", "stepsRise", "labelsAgree",
        "gable", "corners"};
    auto unitNamed = [](const std::string &key) {
        for (const std::string suffix : {"Metres", "Degrees"}) // SquareMetres and CubicMetres end in Metres
            if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
        return false;
    };
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().is_number()) continue;
        EXPECT_TRUE(unitless.count(it.key()) > 0 || unitNamed(it.key())) << where << "." << it.key();
    }
}

TEST_F(JsonFile, VersionUnitsAndAxesStated)
{
    ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {45, 90, 45, 45, 90, 45}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    json doc = written(0.01);
    EXPECT_EQ(doc["formatVersion"].get<int>(), 2);
    EXPECT_EQ(doc["coordinates"]["unit"], "world unit");
    EXPECT_EQ(doc["coordinates"]["metresPerUnit"].get<double>(), 0.01);
    EXPECT_NE(doc["coordinates"]["axes"].get<std::string>().find("z up"), std::string::npos);
    // The height is a figure in metres; the highest point a corner in world units.
    EXPECT_NEAR(doc["totals"]["heightMetres"].get<double>(), roofModel.figures.height * 0.01, 1e-12);
    EXPECT_NEAR(doc["totals"]["highestPoint"][2].get<double>(), roofModel.figures.height, 1e-9);
    expectUnitsNamed(doc["totals"], "totals");
    expectUnitsNamed(doc["checks"], "checks");
    for (const json &f : doc["faces"]) expectUnitsNamed(f, "faces");
    for (const json &l : doc["lines"]) expectUnitsNamed(l, "lines");
    for (const json &w : doc["walls"]) expectUnitsNamed(w, "walls");
    for (const json &e : doc["outline"]["rings"][0]["edges"]) expectUnitsNamed(e, "outline");
}

//----------------------------------------------------------------------------------
// Rounding
//----------------------------------------------------------------------------------
struct GrainCase {
    double value, grain, rounded;
};

// The decimal grid of the grain's power of ten: rounding noise gone, the sign of zero too;
// a value whose double has no digit that fine is left alone.
TEST(JsonRounding, ToTheGrainsPowerOfTen)
{
    const GrainCase cases[] = {
        {49.99999999999999, 2e-7, 50.0},               // the rectangle's ridge height
        {4999.999999999999, 4e-5, 5000.0},
        {0.1 + 0.2, 1e-9, 0.3},                        // 0.30000000000000004
        {-1e-17, 2e-7, 0.0},                           // -0 never
        {10606.601717798212, 4e-5, 10606.60172},
        {123456.789, 25.0, 123460.0},                  // a grain above one
        {1e300, 2e-7, 1e300},                          // no digits that fine: as it is
        {3.25, 0.0, 3.25},                             // no grain: as it is
    };
    for (const GrainCase &c : cases) {
        double r = roundToGrain(c.value, c.grain);
        EXPECT_EQ(r, c.rounded) << c.value << " at " << c.grain;
        EXPECT_FALSE(std::signbit(r)) << c.value;
    }
    EXPECT_FALSE(std::signbit(roundToGrain(-0.0, 0.0)));
}

// The rectangle wrote 49.99999999999999 for its ridge's height and the gables -0.0 for a
// corner on the axis; now every number reads as the decimal it stands for.
TEST_F(JsonFile, NoNegativeZeroNoRoundingNoise)
{
    // A decimal's digits after the point with a run of six nines, or six zeros then a digit.
    auto noise = [](const std::string &text) {
        for (size_t i = text.find('.'); i != std::string::npos; i = text.find('.', i + 1)) {
            size_t end = text.find_first_not_of("0123456789", i + 1);
            std::string digits = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            if (digits.find("999999") != std::string::npos) return digits;
            for (size_t z = digits.find("000000"); z != std::string::npos; z = digits.find("000000", z + 1))
                if (z + 6 < digits.size() && digits[z + 6] != '0') return digits;
        }
        return std::string();
    };
    for (std::vector<double> slopes : {std::vector<double>{}, std::vector<double>{45, 90, 45, 90}}) {
        ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, slopes));
        ASSERT_TRUE(buildModel()) << roofModel.message;
        std::string text;
        json doc = written(1.0, &text);
        EXPECT_EQ(text.find("-0.0"), std::string::npos);
        EXPECT_EQ(text.find("-0,"), std::string::npos);
        EXPECT_EQ(noise(text), "");
        EXPECT_EQ(doc["totals"]["heightMetres"].get<double>(), 50.0); // half the width at 45 degrees
        EXPECT_EQ(doc["totals"]["highestPoint"][2].get<double>(), 50.0);
        for (const json &l : doc["lines"]) {
            if (l["class"] != "ridge") continue;
            EXPECT_EQ(l["from"][1].get<double>(), -50.0);
        }
    }
}

//----------------------------------------------------------------------------------
// A failed model
//----------------------------------------------------------------------------------
// A missing ridge leaves a region rising from two edges: no model. The JSON still holds the
// outline and says why; the formats that need faces refuse with the reason; the report too.
TEST_F(JsonFile, UnbuiltModelWritesTheOutlineAndWhy)
{
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addRidge({0, 0}, {50, 50});
    addRidge({200, 0}, {150, 50});
    addRidge({200, 100}, {150, 50});
    addRidge({0, 100}, {50, 50});
    EXPECT_FALSE(buildModel());
    ASSERT_FALSE(roofModel.built);
    ASSERT_FALSE(roofModel.message.empty());
    json doc = written(1.0);
    EXPECT_FALSE(doc["built"].get<bool>());
    EXPECT_FALSE(doc["checks"]["passed"].get<bool>());
    EXPECT_EQ(doc["checks"]["message"], roofModel.message);
    EXPECT_TRUE(doc["faces"].is_null());
    EXPECT_TRUE(doc["totals"].is_null());
    EXPECT_EQ(doc["outline"]["rings"][0]["edges"].size(), 4u);
    for (RoofExportFormat f : {ExportObj, ExportGltf, ExportDxf, ExportSvg, ExportPdf, ExportCityJson}) {
        std::string path = dir + "/roof." + exportExtension(f);
        std::string why = exportRoofFile(roofModel, f, path.c_str(), {});
        EXPECT_NE(why.find(roofModel.message), std::string::npos) << why;
        struct stat st;
        EXPECT_NE(stat(path.c_str(), &st), 0) << path;
    }
    std::string report = roofReportText(roofModel, 1.0);
    EXPECT_NE(report.find("Checks: FAILED: " + roofModel.message), std::string::npos) << report;
}

// A ridge 10 units off its place: the model is built but its heights disagree. Every format
// is written, and those that carry text name the failed check.
TEST_F(JsonFile, FailedChecksNamedInWhatIsWritten)
{
    setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    addRidge({0, 0}, {50, 40});
    addRidge({200, 0}, {150, 40});
    addRidge({200, 100}, {150, 40});
    addRidge({0, 100}, {50, 40});
    addRidge({50, 40}, {150, 40});
    EXPECT_FALSE(buildModel());
    ASSERT_TRUE(roofModel.built);
    ASSERT_FALSE(roofModel.message.empty());
    for (int f = 0; f < exportFormatCount; f++) {
        std::string path = dir + "/roof." + exportExtension(static_cast<RoofExportFormat>(f));
        EXPECT_EQ(exportRoofFile(roofModel, static_cast<RoofExportFormat>(f), path.c_str(), {}), "") << path;
    }
    json doc = json::parse(readText(dir + "/roof.json"));
    EXPECT_FALSE(doc["checks"]["passed"].get<bool>());
    EXPECT_FALSE(doc["checks"]["heightsAgree"].get<bool>());
    EXPECT_EQ(doc["checks"]["message"], roofModel.message);
    EXPECT_NEAR(doc["checks"]["heightGapMetres"].get<double>(), 20.0, 1e-6);
    json city = json::parse(readText(dir + "/roof.city.json"));
    EXPECT_EQ(city["CityObjects"]["roof"]["attributes"]["selfChecks"], "FAILED: " + roofModel.message);
    std::string report = roofReportText(roofModel, 1.0);
    EXPECT_NE(report.find("Checks: FAILED: " + roofModel.message), std::string::npos) << report;
}

//----------------------------------------------------------------------------------
// The report's drains
//----------------------------------------------------------------------------------
struct DrainCase {
    const char *name;
    std::vector<Point2> pts;
    const char *drains[4];                             // per outline edge: " 0 deg N", ...
};

// Water runs off each face square to its eave: the rectangle's faces to the four sides, the
// diamond's to the four diagonals; bearings clockwise from the plan's up (the screen's up,
// its y growing downward).
TEST(ReportDrains, EachFaceNamesWhereItsWaterGoes)
{
    const DrainCase cases[] = {
        {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {"  0 deg N", " 90 deg E", "180 deg S", "270 deg W"}},
        {"diamond", {{0, -100}, {100, 0}, {0, 100}, {-100, 0}}, {" 45 deg NE", "135 deg SE", "225 deg SW", "315 deg NW"}},
    };
    for (const DrainCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(solve(c.pts));
        ASSERT_TRUE(buildModel()) << roofModel.message;
        std::string text = roofReportText(roofModel, 1.0);
        for (int e = 0; e < 4; e++) {
            // The row "edge <e> ... drains <bearing>" of the face table.
            bool found = false;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                std::istringstream words(line);
                std::string face, first, number;               // "<face>  edge <e> ..."
                words >> face >> first >> number;
                std::string tail = std::string("drains ") + c.drains[e];
                found |= first == "edge" && number == std::to_string(e) && line.size() >= tail.size() &&
                         line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
            }
            EXPECT_TRUE(found) << e << "\n" << text;
        }
    }
}

}  // namespace
