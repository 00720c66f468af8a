// export_test.cpp: the exports read back by real readers: tinyobjloader for OBJ (a closed
// solid whose volume is the model's), dxflib's reader for DXF (the layers and the 3D faces),
// nlohmann-json for JSON, the SVG as well-formed XML with a group per line class and the PDF
// as one A4 page; files
// written whole or not at all.
#include <gtest/gtest.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "model/roof_export.h"
#include "model_harness.h"

using namespace model_harness;

namespace {

struct Outline {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;
};

const Outline outlines[] = {
    {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}},
    {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {}},
    {"notch", {{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}}, {}},
    {"weighted", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {30, 60, 30, 60}},
    {"collinear", {{0, 0}, {120, 0}, {200, 0}, {200, 100}, {0, 100}}, {}},
    {"gables", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}},
    {"shed", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 90, 90}},
    {"L_gables", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {45, 90, 45, 45, 90, 45}},
    {"L_step", stepEll, {45, 45, 90, 45, 45, 45}},                 // a step beside the gable at the reflex corner
};

// A file in a fresh folder of the test's own, removed afterwards.
class Exports : public ::testing::TestWithParam<Outline> {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-export-test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        const Outline &o = GetParam();
        ASSERT_TRUE(solve(o.pts, o.slopes));
        ASSERT_TRUE(buildModel()) << roofModel.message;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string file(const char *name) const { return dir + "/" + name; }
    std::string dir;
    ExportOptions options;                             // a metre to the unit
};

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

//----------------------------------------------------------------------------------
// OBJ
//----------------------------------------------------------------------------------
TEST_P(Exports, ObjIsAClosedSolidOfTheModelsVolume)
{
    std::string path = file("roof.obj");
    ASSERT_EQ(exportRoofFile(roofModel, ExportObj, path.c_str(), options), "");
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    ASSERT_TRUE(reader.ParseFromFile(path, config)) << reader.Error();
    const auto &v = reader.GetAttrib().vertices;
    ASSERT_EQ(reader.GetShapes().size(), roofModel.faces.size() + roofModel.walls.size() + 1); // a group per face and wall, the footprint
    std::map<std::pair<int, int>, int> directed;
    double volume = 0.0;
    size_t polygons = 0;
    for (const auto &shape : reader.GetShapes()) {
        size_t at = 0;
        for (unsigned char n : shape.mesh.num_face_vertices) {
            polygons++;
            std::vector<int> ids;
            for (unsigned k = 0; k < n; k++) ids.push_back(shape.mesh.indices[at + k].vertex_index);
            at += n;
            for (unsigned k = 0; k < n; k++) directed[{ids[k], ids[(k + 1) % n]}]++;
            // The divergence theorem over a fan of the polygon.
            auto p = [&](int i) { return std::array<double, 3>{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
            for (unsigned k = 1; k + 1 < n; k++) {
                auto a = p(ids[0]), b = p(ids[k]), c = p(ids[k + 1]);
                volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
            }
        }
    }
    EXPECT_EQ(polygons, roofModel.faces.size() + roofModel.walls.size() + 1);
    // Closed and consistently turned: every edge once each way.
    for (const auto &[edge, count] : directed) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        auto back = directed.find({edge.second, edge.first});
        EXPECT_TRUE(back != directed.end() && back->second == 1) << "edge " << edge.first << "-" << edge.second << " has no twin";
    }
    EXPECT_NEAR(volume, roofModel.figures.volume, 1e-6 * roofModel.figures.volume);
    EXPECT_GT(volume, 0.0);                            // normals out: up on the roof, down below
    // y up: the first vertex as the model has it, its height on y, its plan y on z.
    EXPECT_DOUBLE_EQ(v[0], roofModel.vertices[0].x);
    EXPECT_DOUBLE_EQ(v[1], roofModel.vertices[0].z);
    EXPECT_DOUBLE_EQ(v[2], roofModel.vertices[0].y);
}

//----------------------------------------------------------------------------------
// DXF
//----------------------------------------------------------------------------------
struct DxfCounts : DL_CreationAdapter {
    std::map<std::string, int> linesOn;                // lines per layer
    std::map<std::string, int> layers;                 // layers and their colours
    int faces = 0;                                     // 3D faces
    double faceArea = 0.0;                             // their plan area
    double minY = 1e300;                               // the lowest y of a line's end
    void addLayer(const DL_LayerData &d) override { layers[d.name] = getAttributes().getColor(); }
    void addLine(const DL_LineData &d) override
    {
        linesOn[getAttributes().getLayer()]++;
        if (getAttributes().getLayer() != "0") minY = std::min(minY, std::min(d.y1, d.y2)); // not the dimensions' blocks
    }
    void add3dFace(const DL_3dFaceData &d) override
    {
        faces++;
        faceArea += std::fabs((d.x[1] - d.x[0]) * (d.y[2] - d.y[0]) - (d.x[2] - d.x[0]) * (d.y[1] - d.y[0])) / 2.0;
    }
};

TEST_P(Exports, DxfHasTheLayersAndTheFaces)
{
    std::string path = file("roof.dxf");
    ASSERT_EQ(exportRoofFile(roofModel, ExportDxf, path.c_str(), options), "");
    DxfCounts counts;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(path, &counts));
    EXPECT_EQ(counts.layers["outline"], 7);
    EXPECT_EQ(counts.layers["ridges"], 1);
    EXPECT_EQ(counts.layers["hips"], 5);
    EXPECT_EQ(counts.layers["valleys"], 3);
    EXPECT_EQ(counts.linesOn["eaves"], countLines(LineEave)); // the outline itself a closed polyline
    EXPECT_EQ(counts.linesOn["ridges"], countLines(LineRidge));
    EXPECT_EQ(counts.linesOn["hips"], countLines(LineHip));
    EXPECT_EQ(counts.linesOn["valleys"], countLines(LineValley));
    EXPECT_EQ(counts.linesOn["verges"], countLines(LineVerge));
    EXPECT_EQ(counts.layers["verges"], 8);
    EXPECT_GE(counts.faces, static_cast<int>(roofModel.faces.size()));
    EXPECT_NEAR(counts.faceArea, roofModel.figures.planArea, 1e-6 * roofModel.figures.planArea);
    double maxY = 0.0;
    for (const Point3 &p : roofModel.vertices) maxY = std::max(maxY, p.y);
    EXPECT_NEAR(counts.minY, -maxY, 1e-9);             // y turned round
}

//----------------------------------------------------------------------------------
// JSON
//----------------------------------------------------------------------------------
TEST_P(Exports, JsonHoldsFacesLinesTotalsAndChecks)
{
    std::string path = file("roof.json");
    options.unit = 0.5;                                  // half a metre to the unit
    ASSERT_EQ(exportRoofFile(roofModel, ExportJson, path.c_str(), options), "");
    nlohmann::json doc = nlohmann::json::parse(readAll(path));
    const RoofModel &m = roofModel;
    ASSERT_EQ(doc["faces"].size(), m.faces.size());
    ASSERT_EQ(doc["lines"].size(), m.lines.size());
    // Rounded to a thousand length tolerances of the size (areas and volumes likewise).
    const double lengthSlack = 1e-9 * m.size * 0.5, areaSlack = 1e-9 * m.size * m.size * 0.25;
    const double volumeSlack = areaSlack * std::max(m.size, m.figures.height) * 0.5;
    EXPECT_NEAR(doc["totals"]["planAreaSquareMetres"].get<double>(), m.figures.planArea * 0.25, areaSlack);
    EXPECT_NEAR(doc["totals"]["eaveLengthMetres"].get<double>(), m.figures.eaveLength * 0.5, lengthSlack);
    EXPECT_NEAR(doc["totals"]["volumeCubicMetres"].get<double>(), m.figures.volume * 0.125, volumeSlack);
    EXPECT_TRUE(doc["checks"]["passed"].get<bool>());
    EXPECT_EQ(doc["coordinates"]["metresPerUnit"].get<double>(), 0.5);
    double planSum = 0.0;
    size_t edgesNamed = 0;
    for (size_t i = 0; i < m.faces.size(); i++) {
        const auto &f = doc["faces"][i];
        planSum += f["planAreaSquareMetres"].get<double>();
        edgesNamed += f["edges"].size();
        EXPECT_EQ(f["polygon"].size(), static_cast<size_t>(m.faces[i].count));
        const Point3 &p = m.vertices[m.faceVertices[m.faces[i].first + m.faces[i].count - 1]]; // written the other way round
        EXPECT_NEAR(f["polygon"][0][1].get<double>(), -p.y, 1e-6);
    }
    EXPECT_NEAR(planSum, m.checks.outlineArea * 0.25, areaSlack * static_cast<double>(m.faces.size()));
    EXPECT_EQ(edgesNamed + m.walls.size(), GetParam().pts.size()); // every eave under one face, the gables walls
    ASSERT_EQ(doc["walls"].size(), m.walls.size());
    double wallSum = 0.0;
    for (size_t i = 0; i < m.walls.size(); i++) {
        wallSum += doc["walls"][i]["areaSquareMetres"].get<double>();
        EXPECT_EQ(doc["walls"][i]["polygon"].size(), static_cast<size_t>(m.walls[i].count));
    }
    EXPECT_NEAR(wallSum, m.figures.wallArea * 0.25, areaSlack * static_cast<double>(m.walls.size() + 1));
    EXPECT_NEAR(doc["totals"]["wallAreaSquareMetres"].get<double>(), m.figures.wallArea * 0.25, areaSlack);
}

//----------------------------------------------------------------------------------
// SVG and PDF
//----------------------------------------------------------------------------------
// Well-formed XML: every element closed in order.
bool wellFormed(const std::string &xml, std::string &why)
{
    std::vector<std::string> open;
    size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos) {
        if (xml.compare(i, 4, "<!--") == 0) {
            i = xml.find("-->", i);
            if (i == std::string::npos) return (why = "open comment", false);
            continue;
        }
        size_t end = xml.find('>', i);
        if (end == std::string::npos) return (why = "open tag", false);
        std::string tag = xml.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            std::string name = tag.substr(1);
            if (open.empty() || open.back() != name) return (why = "unexpected </" + name + ">", false);
            open.pop_back();
            continue;
        }
        if (tag.back() == '/') continue;
        open.push_back(tag.substr(0, tag.find_first_of(" \t\r\n")));
    }
    if (!open.empty()) return (why = "<" + open.back() + "> not closed", false);
    return true;
}

// The lines of one class's group (<g class="NAME" ...> up to its </g>) in the SVG.
int linesInGroup(const std::string &svg, const std::string &name, std::string &attributes)
{
    size_t at = svg.find("<g class=\"" + name + "\"");
    if (at == std::string::npos) return -1;
    size_t open = svg.find('>', at), close = svg.find("</g>", at);
    attributes = svg.substr(at, open - at);
    int n = 0;
    for (size_t i = open; (i = svg.find("<line ", i)) != std::string::npos && i < close; i++) n++;
    return n;
}

TEST_P(Exports, SvgIsWellFormedWithTheLinesInTheirColours)
{
    std::string path = file("roof.svg");
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, path.c_str(), options), "");
    std::string svg = readAll(path);
    std::string why;
    EXPECT_TRUE(wellFormed(svg, why)) << why;
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // One line per roof line in its class's group, which carries the class colour, and one
    // more in the legend.
    const std::pair<const char *, RoofLineClass> classes[] = {{"ridge", LineRidge}, {"hip", LineHip}, {"valley", LineValley}, {"eave", LineEave}, {"verge", LineVerge}};
    const char *colours[] = {"stroke=\"#d90000\"", "stroke=\"#0033e6\"", "stroke=\"#008c00\"", "stroke=\"#000000\"", "stroke=\"#bf9900\""};
    for (int k = 0; k < 5; k++) {
        std::string attributes;
        EXPECT_EQ(linesInGroup(svg, classes[k].first, attributes), countLines(classes[k].second) + 1) << classes[k].first;
        EXPECT_NE(attributes.find(colours[k]), std::string::npos) << attributes;
    }
}

TEST_P(Exports, PdfIsOneA4Page)
{
    std::string path = file("roof.pdf");
    ASSERT_EQ(exportRoofFile(roofModel, ExportPdf, path.c_str(), options), "");
    std::string pdf = readAll(path);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);
    size_t pages = 0;
    for (size_t i = 0; (i = pdf.find("/Type /Page", i)) != std::string::npos; i++)
        if (pdf.compare(i, 12, "/Type /Pages") != 0) pages++;
    EXPECT_EQ(pages, 1u);
    // 210 x 297 mm, either way round.
    EXPECT_TRUE(pdf.find("/MediaBox [ 0 0 595.275591 841.889764 ]") != std::string::npos ||
                pdf.find("/MediaBox [ 0 0 841.889764 595.275591 ]") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Roofs, Exports, ::testing::ValuesIn(outlines), [](const auto &info) { return std::string(info.param.name); });

//----------------------------------------------------------------------------------
// Whole files or none
//----------------------------------------------------------------------------------
class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
        ASSERT_TRUE(buildModel());
    }
};

TEST_F(ExportFiles, AFolderThatDoesNotExistFailsCleanly)
{
    for (int f = 0; f < exportFormatCount; f++) {
        std::string path = std::string("/tmp/kalvedo-no-such-folder-") + std::to_string(getpid()) + "/roof." + exportExtension(static_cast<RoofExportFormat>(f));
        std::string why = exportRoofFile(roofModel, static_cast<RoofExportFormat>(f), path.c_str(), {});
        EXPECT_EQ(why.rfind("cannot create a file beside " + path + ": ", 0), 0u) << why; // and the system's reason
        struct stat st;
        EXPECT_NE(stat(path.c_str(), &st), 0);
    }
}

// A file that cannot be replaced keeps its old bytes, and no temporary file stays beside it.
TEST_F(ExportFiles, AFailedWriteLeavesTheOldFileAndNoOther)
{
    char tmpl[] = "/tmp/kalvedo-export-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, path = dir + "/roof.obj";
    { std::ofstream(path) << "old"; }
    ASSERT_EQ(mkdir((dir + "/roof.json").c_str(), 0755), 0); // a folder where the file should go
    EXPECT_EQ(exportRoofFile(roofModel, ExportJson, (dir + "/roof.json").c_str(), {}), "a folder stands where " + dir + "/roof.json should go");
    EXPECT_EQ(exportRoofFile(roofModel, ExportObj, path.c_str(), {}), "");
    EXPECT_NE(readAll(path), "old");
    std::string listing;
    std::FILE *ls = popen(("ls -A '" + dir + "'").c_str(), "r");
    char buf[256];
    while (std::fgets(buf, sizeof buf, ls)) listing += buf;
    pclose(ls);
    EXPECT_EQ(listing, "roof.json\nroof.mtl\nroof.obj\n"); // the OBJ with its materials
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A new file gets the mode any new file gets under the process's mask; a replaced one keeps its own.
TEST_F(ExportFiles, ModesOfNewAndReplacedFiles)
{
    char tmpl[] = "/tmp/kalvedo-export-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, fresh = dir + "/new.obj", kept = dir + "/old.obj";
    { std::ofstream(kept) << "old"; }
    ASSERT_EQ(chmod(kept.c_str(), 0604), 0);
    mode_t before = umask(027);
    std::string whyNew = exportRoofFile(roofModel, ExportObj, fresh.c_str(), {});
    std::string whyOld = exportRoofFile(roofModel, ExportObj, kept.c_str(), {});
    umask(before);                                     // the shared setting as every test finds it
    EXPECT_EQ(whyNew, "");
    EXPECT_EQ(whyOld, "");
    struct stat st;
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// The OBJ's materials take its name with the extension .mtl, in its own folder; an OBJ that
// would share its name with them is refused before anything is written.
TEST_F(ExportFiles, MaterialsBesideTheObj)
{
    const std::pair<const char *, const char *> names[] = {
        {"roof.obj", "roof.mtl"}, {"a/b.c/roof", "a/b.c/roof.mtl"}, {"a.b/.roof", "a.b/.roof.mtl"}, {"roof.v2.obj", "roof.v2.mtl"}, {"roof", "roof.mtl"}};
    for (const auto &[obj, mtl] : names) EXPECT_EQ(exportMtlPath(obj), mtl) << obj;
    char tmpl[] = "/tmp/kalvedo-export-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    EXPECT_NE(exportRoofFile(roofModel, ExportObj, (dir + "/roof.mtl").c_str(), {}), "");
    ExportOptions zUp;
    zUp.objZUp = true;                                 // no materials: any name will do
    EXPECT_EQ(exportRoofFile(roofModel, ExportObj, (dir + "/roof.mtl").c_str(), zUp), "");
    std::string listing;
    std::FILE *ls = popen(("ls -A '" + dir + "'").c_str(), "r");
    char buf[256];
    while (std::fgets(buf, sizeof buf, ls)) listing += buf;
    pclose(ls);
    EXPECT_EQ(listing, "roof.mtl\n");                 // the z-up OBJ alone, no temporary left
    EXPECT_EQ(readAll(dir + "/roof.mtl").compare(0, 14, "# KALVEDO roof"), 0);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// The library's single-file export follows the same rules as the batch tool: a link kept and
// its target replaced, a descriptor written through (appending), a FIFO written into as it
// is; no temporary left beside any of them.
TEST_F(ExportFiles, TargetsOfEachKind)
{
    char tmpl[] = "/tmp/kalvedo-export-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    { std::ofstream(dir + "/target.json") << "old"; }
    ASSERT_EQ(symlink("target.json", (dir + "/link.json").c_str()), 0);
    EXPECT_EQ(exportRoofFile(roofModel, ExportJson, (dir + "/link.json").c_str(), {}), "");
    struct stat st;
    ASSERT_EQ(lstat((dir + "/link.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NO_THROW(nlohmann::json::parse(readAll(dir + "/target.json")));

    { std::ofstream(dir + "/append.obj") << "head\n"; }
    int fd = open((dir + "/append.obj").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(exportRoofFile(roofModel, ExportObj, ("/dev/fd/" + std::to_string(fd)).c_str(), {}), "");
    close(fd);
    EXPECT_EQ(readAll(dir + "/append.obj").rfind("head\n# KALVEDO roof", 0), 0u);

    ASSERT_EQ(mkfifo((dir + "/pipe.obj").c_str(), 0600), 0);
    std::FILE *reader = popen(("cat '" + dir + "/pipe.obj'").c_str(), "r");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(exportRoofFile(roofModel, ExportObj, (dir + "/pipe.obj").c_str(), {}), "");
    std::string got;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, reader)) > 0) got.append(buf, n);
    pclose(reader);
    EXPECT_EQ(got.rfind("# KALVEDO roof", 0), 0u);
    ASSERT_EQ(lstat((dir + "/pipe.obj").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    std::string listing;
    std::FILE *ls = popen(("ls -A '" + dir + "'").c_str(), "r");
    while (std::fgets(buf, sizeof buf, ls)) listing += buf;
    pclose(ls);
    EXPECT_EQ(listing, "append.obj\nlink.json\npipe.obj\ntarget.json\n");
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(ExportFiles, NoModelNoExport)
{
    const RoofModel none;
    EXPECT_EQ(exportRoofFile(none, ExportObj, "/tmp/kalvedo-never.obj", {}), "there is no roof to export");
    struct stat st;
    EXPECT_NE(stat("/tmp/kalvedo-never.obj", &st), 0);
}

// The report names the unit and gives the figures in it.
TEST_F(ExportFiles, ReportTable)
{
    std::string text = roofReportText(roofModel, 0.01);
    EXPECT_NE(text.find("1 unit = 0.01 m"), std::string::npos) << text;
    EXPECT_NE(text.find("Plan area           2.000 m2"), std::string::npos) << text;
    EXPECT_NE(text.find("Ridges              1.000 m"), std::string::npos) << text;
    EXPECT_NE(text.find("Checks: all passed"), std::string::npos) << text;
}

}  // namespace
