// drawing_test.cpp: the SVG and PDF drawings as their readers see them: the SVG parsed by a
// strict XML parser (svg_facts.py) and rendered by rsvg-convert, the PDF read by poppler
// (pdfinfo, pdftotext, pdftoppm). The scale is checked against hand-computed sheets, an eave
// is measured in millimetres on the page (from the SVG's coordinates and in the PDF's rendered
// pixels), the labels are found as text and their roof areas add up to the model's, and on a
// roof of 500 corners every face is labelled, on a leader, or in the table saying so; the line
// classes keep dash patterns of their own for a greyscale print.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "model/drawing_layout.h"
#include "model/roof_export.h"
#include "model_harness.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;

namespace {

//----------------------------------------------------------------------------------
// Readers
//----------------------------------------------------------------------------------
// A command's standard output (and error) and its exit status.
std::string runCommand(const std::string &command, int &status)
{
    std::FILE *p = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    for (size_t n; p != nullptr && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    status = p != nullptr ? pclose(p) : -1;
    return out;
}

bool haveTool(const char *path) { return path[0] != '\0' && access(path, X_OK) == 0; }

nlohmann::json svgFacts(const std::string &path)
{
    int status = 0;
    std::string out = runCommand(std::string(KALVEDO_PYTHON3) + " " + KALVEDO_SVG_FACTS + " '" + path + "'", status);
    EXPECT_EQ(status, 0) << out;
    return nlohmann::json::parse(out, nullptr, false);
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The texts of one group.
std::vector<std::string> texts(const nlohmann::json &facts, const char *group)
{
    std::vector<std::string> out;
    if (!facts["groups"].contains(group)) return out;
    for (const auto &t : facts["groups"][group]["texts"]) out.push_back(t["text"]);
    return out;
}

bool allDigits(const std::string &s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The faces' table read back from its texts: a row is a number followed by a slope ("45.0°").
struct TableRow {
    int face;
    double roof, plan;
    std::string onPlan;
};
std::vector<TableRow> tableRows(const nlohmann::json &facts)
{
    std::vector<std::string> t = texts(facts, "face-table");
    std::vector<TableRow> rows;
    for (size_t k = 0; k + 4 < t.size(); k++) {
        if (!allDigits(t[k]) || t[k + 1].size() < 3 || t[k + 1].compare(t[k + 1].size() - 2, 2, "\xc2\xb0") != 0) continue;
        rows.push_back({std::stoi(t[k]), std::stod(t[k + 2]), std::stod(t[k + 3]), t[k + 4]});
        k += 4;
    }
    return rows;
}

//----------------------------------------------------------------------------------
// Fixtures: the sheet and the scale computed by hand
//----------------------------------------------------------------------------------
// The plan's room: the sheet less 2 x (10 mm margin + 4 mm padding + 12 mm for dimensions)
// across, and that and the 56 mm title block down: A4 landscape 245 x 102 mm, A4 portrait
// 158 x 189, A3 landscape 368 x 189, A3 portrait 245 x 312.
struct DrawingFixture {
    const char *name;
    std::vector<Point2> pts;
    std::vector<double> slopes;
    double unit;                                       // metres per world unit
    int paper;                                         // 4 or 3
    long scale;                                        // 1 : scale
    bool landscape;
    double longestEaveMm;                              // the longest eave on the sheet
    const char *longestRun;                            // its dimension, in metres
};

const std::vector<Point2> rect = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
const std::vector<Point2> ell = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
const std::vector<Point2> notch = {{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}};

const DrawingFixture fixtures[] = {
    {"house_20x10_A4", rect, {}, 0.1, 4, 100, true, 200.0, "20.00"},      // 200 x 100 mm fits 245 x 102
    {"house_30x15_A4", rect, {}, 0.15, 4, 200, true, 150.0, "30.00"},     // 1:100 is 300 mm wide; 1:200 fits both ways: as the plan lies
    {"house_30x15_A3", rect, {}, 0.15, 3, 100, true, 300.0, "30.00"},     // 300 x 150 mm fits 368 x 189
    {"ell_20x20_A4", ell, {}, 0.1, 4, 200, false, 100.0, "20.00"},        // 1:100 fits neither way; 1:200 both: as the plan stands
    {"shed_2x1_A4", rect, {45, 90, 90, 90}, 0.01, 4, 50, true, 40.0, "2.00"}, // never larger than 1:50
    {"notch_400x100_A4", notch, {}, 1.0, 4, 2000, true, 200.0, "400.00"}, // landscape 1:2000; portrait only 1:5000
    {"gables_10x5_A3", rect, {45, 90, 45, 90}, 0.05, 3, 50, true, 200.0, "10.00"}, // 200 x 100 mm at 1:50 fits 368 x 189
};

class Drawings : public ::testing::TestWithParam<DrawingFixture> {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        const DrawingFixture &f = GetParam();
        ASSERT_TRUE(solve(f.pts, f.slopes));
        ASSERT_TRUE(buildModel()) << roofModel.message;
        options.unit = f.unit;
        options.paper = f.paper;
        options.date = "2026-12-25";
        options.sourceName = "some/folder/house.str";
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string file(const char *name) const { return dir + "/" + name; }
    std::string dir;
    ExportOptions options;
};

}  // namespace

//----------------------------------------------------------------------------------
// SVG
//----------------------------------------------------------------------------------
TEST_P(Drawings, SvgIsInMillimetresAtItsStatedScale)
{
    const DrawingFixture &f = GetParam();
    std::string path = file("roof.svg");
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, path.c_str(), options), "");
    nlohmann::json facts = svgFacts(path);
    ASSERT_TRUE(facts.is_object());
    const double w = f.paper == 4 ? (f.landscape ? 297 : 210) : (f.landscape ? 420 : 297);
    const double h = f.paper == 4 ? (f.landscape ? 210 : 297) : (f.landscape ? 297 : 420);
    ASSERT_EQ(facts["sheets"], 1);
    EXPECT_EQ(facts["width"], std::to_string(static_cast<int>(w)) + "mm");
    EXPECT_EQ(facts["height"], std::to_string(static_cast<int>(h)) + "mm");
    EXPECT_EQ(facts["viewBox"], "0 0 " + std::to_string(static_cast<int>(w)) + " " + std::to_string(static_cast<int>(h)));
    // The scale said in words and in the title block.
    std::string said = "1:" + std::to_string(f.scale);
    std::vector<std::string> scaleTexts = texts(facts, "scale-text");
    EXPECT_NE(std::find(scaleTexts.begin(), scaleTexts.end(), said), scaleTexts.end()) << said;
    // Every eave on the plan (the legend's sample lies in the title block, below it) is as
    // long on the sheet as the model's eave in metres at that scale.
    std::vector<double> onSheet, inModel;
    for (const auto &l : facts["groups"]["eave"]["lines"]) {
        double x1 = l[0], y1 = l[1], x2 = l[2], y2 = l[3];
        if (y1 > h - 66.0 && y2 > h - 66.0) continue;
        onSheet.push_back(std::hypot(x2 - x1, y2 - y1));
    }
    for (const RoofLine &l : roofModel.lines) {
        if (l.kind != LineEave) continue;
        const Point3 &a = roofModel.vertices[l.a], &b = roofModel.vertices[l.b];
        inModel.push_back(std::hypot(b.x - a.x, b.y - a.y) * f.unit * 1000.0 / static_cast<double>(f.scale));
    }
    std::sort(onSheet.begin(), onSheet.end());
    std::sort(inModel.begin(), inModel.end());
    ASSERT_EQ(onSheet.size(), inModel.size());
    for (size_t i = 0; i < onSheet.size(); i++) EXPECT_NEAR(onSheet[i], inModel[i], 0.003) << i;
    EXPECT_NEAR(onSheet.back(), f.longestEaveMm, 0.003);
    // The outline's longest straight run carries its length as a dimension.
    std::vector<std::string> dims = texts(facts, "dimension-text");
    EXPECT_NE(std::find(dims.begin(), dims.end(), std::string(f.longestRun)), dims.end()) << f.longestRun;
    // The title block names the file, not its folder, and the date.
    std::vector<std::string> title = texts(facts, "title-block");
    EXPECT_NE(std::find(title.begin(), title.end(), "house.str"), title.end());
    EXPECT_NE(std::find(title.begin(), title.end(), "2026-12-25"), title.end());
}

TEST_P(Drawings, SvgRendersInRsvg)
{
    if (!haveTool(KALVEDO_RSVG_CONVERT)) GTEST_SKIP() << "rsvg-convert not found (Debian's librsvg2-bin)";
    std::string path = file("roof.svg"), png = file("roof.png");
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, path.c_str(), options), "");
    int status = 0;
    std::string out = runCommand(std::string(KALVEDO_RSVG_CONVERT) + " -d 96 -p 96 -o '" + png + "' '" + path + "'", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(out.empty()) << out;                   // no warning either
    std::string bytes = readAll(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.compare(1, 3, "PNG"), 0);
    // 96 dpi: the sheet's width in mm times 96 / 25.4 pixels.
    const DrawingFixture &f = GetParam();
    double w = f.paper == 4 ? (f.landscape ? 297 : 210) : (f.landscape ? 420 : 297);
    uint32_t pw = (uint8_t(bytes[16]) << 24) | (uint8_t(bytes[17]) << 16) | (uint8_t(bytes[18]) << 8) | uint8_t(bytes[19]);
    EXPECT_NEAR(pw, w * 96.0 / 25.4, 1.0);
}

// The labels are plan text, each face's number with its slope and roof area, and what the
// plan does not hold the table does: the roof areas add up to the model's.
TEST_P(Drawings, LabelsGiveRoofAreasThatAddUpToTheRoof)
{
    std::string path = file("roof.svg");
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, path.c_str(), options), "");
    nlohmann::json facts = svgFacts(path);
    const double u2 = GetParam().unit * GetParam().unit, roof = roofModel.figures.roofArea * u2;
    std::vector<std::string> labels = texts(facts, "face-labels");
    std::vector<TableRow> rows = tableRows(facts);
    ASSERT_EQ(rows.size(), roofModel.faces.size());
    double onPlan = 0.0, inTable = 0.0, planInTable = 0.0;
    size_t areaLabels = 0;
    for (const std::string &l : labels)
        if (l.size() > 4 && l.compare(l.size() - 4, 4, " m\xc2\xb2") == 0) {
            onPlan += std::stod(l);
            areaLabels++;
        }
    for (const TableRow &r : rows) {
        inTable += r.roof;
        planInTable += r.plan;
        if (r.onPlan != "label") onPlan += r.roof;
        EXPECT_LT(std::fabs(r.roof - roofModel.faces[r.face].roofArea * u2), 0.01);
        EXPECT_LT(std::fabs(r.plan - roofModel.faces[r.face].planArea * u2), 0.01);
    }
    // What the labels and the table's columns add up to is the total as printed, to the hundredth.
    EXPECT_NEAR(onPlan, std::round(roof * 100.0) / 100.0, 1e-6);
    EXPECT_NEAR(inTable, std::round(roof * 100.0) / 100.0, 1e-6);
    EXPECT_NEAR(planInTable, std::round(roofModel.figures.planArea * u2 * 100.0) / 100.0, 1e-6);
    std::vector<std::string> t = texts(facts, "face-table");
    auto total = std::find(t.begin(), t.end(), std::string("Total"));
    ASSERT_TRUE(total != t.end() && total + 2 < t.end());
    EXPECT_NEAR(std::stod(total[1]), inTable, 1e-6);
    EXPECT_NEAR(std::stod(total[2]), planInTable, 1e-6);
    // The small fixtures have room for every label in full.
    EXPECT_EQ(areaLabels, roofModel.faces.size());
    // The sum the roofer adds up to: 20 x 10 m at 45 degrees is 200 sqrt 2 square metres.
    if (std::string(GetParam().name) == "house_20x10_A4") {
        EXPECT_NEAR(onPlan, 282.84, 0.01);
    }
}

//----------------------------------------------------------------------------------
// PDF
//----------------------------------------------------------------------------------
TEST_P(Drawings, PdfAsPopplerReadsIt)
{
    if (!haveTool(KALVEDO_PDFINFO) || !haveTool(KALVEDO_PDFTOTEXT)) GTEST_SKIP() << "pdfinfo or pdftotext not found (Debian's poppler-utils)";
    const DrawingFixture &f = GetParam();
    std::string path = file("roof.pdf");
    ASSERT_EQ(exportRoofFile(roofModel, ExportPdf, path.c_str(), options), "");
    int status = 0;
    std::string info = runCommand(std::string(KALVEDO_PDFINFO) + " '" + path + "'", status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find(f.paper == 4 ? "(A4)" : "(A3)"), std::string::npos) << info;
    const char *size = f.paper == 4 ? (f.landscape ? "841.89 x 595.276 pts" : "595.276 x 841.89 pts")
                                    : (f.landscape ? "1190.55 x 841.89 pts" : "841.89 x 1190.55 pts");
    EXPECT_NE(info.find(size), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("house.str"), std::string::npos) << info;      // in the title
    EXPECT_NE(info.find("Dec 25 00:00:00 2026"), std::string::npos) << info;
    std::string text = runCommand(std::string(KALVEDO_PDFTOTEXT) + " '" + path + "' -", status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("1:" + std::to_string(f.scale)), std::string::npos);
    EXPECT_NE(text.find(f.longestRun), std::string::npos);
    // The labels the SVG holds, each face's number, slope and roof area, are the PDF's text too.
    std::string svg = file("roof.svg");
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, svg.c_str(), options), "");
    std::vector<std::string> labels = texts(svgFacts(svg), "face-labels");
    EXPECT_EQ(labels.size(), 3 * roofModel.faces.size());
    for (const std::string &l : labels) EXPECT_NE(text.find(l), std::string::npos) << l;
    for (const RoofFace &face : roofModel.faces) EXPECT_NE(text.find(faceLabelSlope(face)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sheets, Drawings, ::testing::ValuesIn(fixtures), [](const auto &info) { return std::string(info.param.name); });

//----------------------------------------------------------------------------------
// The PDF's page measured
//----------------------------------------------------------------------------------
// A binary PPM (P6) as pdftoppm writes it.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    bool dark(int x, int y) const
    {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(rgb.data()) + 3 * (static_cast<size_t>(y) * width + x);
        return p[0] < 90 && p[1] < 90 && p[2] < 90;
    }
};

Picture readPpm(const std::string &bytes)
{
    Picture pic;
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    in >> magic >> pic.width >> pic.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255) return {};
    pic.rgb = bytes.substr(static_cast<size_t>(in.tellg()));
    if (pic.rgb.size() < 3u * pic.width * pic.height) return {};
    return pic;
}

// 20 x 10 m at 1:100 on A4 rendered at 254 dpi, ten pixels to the millimetre: the eaves are
// the only dark lines 0.7 mm (7 pixels) thick, so a run of pixels dark from 3 rows above to 3
// below is an eave's; the longest such run across is the long eave, 200 mm and the width of
// the eaves it meets at its ends.
TEST(DrawingPage, AnEaveMeasuresItsLengthAtTheScaleOnThePdfsPage)
{
    if (!haveTool(KALVEDO_PDFTOPPM)) GTEST_SKIP() << "pdftoppm not found (Debian's poppler-utils)";
    ASSERT_TRUE(solve(rect));
    ASSERT_TRUE(buildModel());
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, pdf = dir + "/roof.pdf";
    ExportOptions options;
    options.unit = 0.1;
    options.date = "2026-12-25";
    ASSERT_EQ(exportRoofFile(roofModel, ExportPdf, pdf.c_str(), options), "");
    int status = 0;
    std::string ppm = runCommand(std::string(KALVEDO_PDFTOPPM) + " -r 254 -f 1 -l 1 '" + pdf + "' 2>/dev/null", status);
    std::system(("rm -rf '" + dir + "'").c_str());
    ASSERT_EQ(status, 0);
    Picture pic = readPpm(ppm);
    ASSERT_NEAR(pic.width, 2970, 1);                   // A4 landscape, 297 mm
    ASSERT_NEAR(pic.height, 2100, 1);
    int longest = 0;
    for (int y = 3; y + 3 < pic.height; y++) {
        int run = 0;
        for (int x = 0; x < pic.width; x++) {
            bool thick = true;
            for (int d = -3; d <= 3 && thick; d++) thick = pic.dark(x, y + d);
            run = thick ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_NEAR(longest / 10.0, 200.0 + 0.7, 0.4);     // mm
}

//----------------------------------------------------------------------------------
// The same input, the same bytes
//----------------------------------------------------------------------------------
TEST(DrawingBytes, OneInputOnOneDayGivesTheSameFiles)
{
    ASSERT_TRUE(solve(ell));
    ASSERT_TRUE(buildModel());
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    // The day from SOURCE_DATE_EPOCH when no date is given: 2026-12-25 12:00 UTC.
    const char *before = std::getenv("SOURCE_DATE_EPOCH");
    std::string saved = before != nullptr ? before : "";
    setenv("SOURCE_DATE_EPOCH", "1798200000", 1);
    ExportOptions options;
    EXPECT_EQ(drawingDate(options), "2026-12-25");
    for (RoofExportFormat format : {ExportSvg, ExportPdf}) {
        std::string a = dir + "/a." + exportExtension(format), b = dir + "/b." + exportExtension(format);
        ASSERT_EQ(exportRoofFile(roofModel, format, a.c_str(), options), "");
        ASSERT_EQ(exportRoofFile(roofModel, format, b.c_str(), options), "");
        EXPECT_EQ(readAll(a), readAll(b)) << exportExtension(format);
        EXPECT_NE(readAll(a).find(format == ExportSvg ? "2026-12-25" : "20261225000000"), std::string::npos);
    }
    if (before != nullptr) setenv("SOURCE_DATE_EPOCH", saved.c_str(), 1);
    else unsetenv("SOURCE_DATE_EPOCH");
    options.date = "2001-02-03";                       // the option over the environment
    EXPECT_EQ(drawingDate(options), "2001-02-03");
    std::system(("rm -rf '" + dir + "'").c_str());
}

//----------------------------------------------------------------------------------
// A roof of 500 corners: no face left out
//----------------------------------------------------------------------------------
// The label boxes as the layout sizes them: three lines, or the number alone.
struct LabelBox {
    double x0, y0, x1, y1;
};
LabelBox labelBox(const FaceLabelPlace &p, size_t face, const RoofModel &m, double unit)
{
    double w = estimatedTextWidth(faceNumber(face), p.size), h = 1.2 * p.size;
    if (p.kind == LabelFull) {
        w = std::max({w, estimatedTextWidth(faceLabelSlope(m.faces[face]), p.size), estimatedTextWidth(faceLabelArea(m.faces[face].roofArea * unit * unit), p.size)});
        h = 3.6 * p.size;
    }
    return {p.at.x - w / 2, p.at.y - h / 2, p.at.x + w / 2, p.at.y + h / 2};
}

bool insidePolygon(const std::vector<Point2> &poly, Point2 p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) && p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) in = !in;
    return in;
}

TEST(DrawingOf500Corners, EveryFaceIsLabelledOnALeaderOrInTheTable)
{
    std::vector<Point2> star = outline_gen::rectilinearFootprint(500);
    ASSERT_NEAR(static_cast<double>(star.size()), 500.0, 52.0);
    ASSERT_TRUE(solve(star));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    ExportOptions options;
    options.unit = 0.05;
    options.date = "2026-12-25";
    RoofDrawing d = layOutRoofDrawing(roofModel, options);
    const RoofModel &m = roofModel;
    ASSERT_EQ(d.labels.size(), m.faces.size());
    // Each label inside its face where it says so (its box's corners and centre), and no two
    // labels on top of one another.
    std::vector<LabelBox> boxes;
    int kinds[4] = {};
    for (size_t i = 0; i < m.faces.size(); i++) {
        const FaceLabelPlace &p = d.labels[i];
        kinds[p.kind]++;
        if (p.kind == LabelTableOnly) continue;
        LabelBox b = labelBox(p, i, m, options.unit);
        std::vector<Point2> poly;
        const RoofFace &f = m.faces[i];
        for (int32_t k = 0; k < f.count; k++) {
            const Point3 &v = m.vertices[m.faceVertices[f.first + k]];
            poly.push_back({d.originX + d.mmPerUnit * v.x, d.originY + d.mmPerUnit * v.y});
        }
        if (p.kind == LabelLeader) EXPECT_TRUE(insidePolygon(poly, p.anchor)) << "leader of face " << i << " starts outside it";
        else
            for (Point2 c : {Point2{b.x0, b.y0}, Point2{b.x1, b.y0}, Point2{b.x0, b.y1}, Point2{b.x1, b.y1}, p.at})
                EXPECT_TRUE(insidePolygon(poly, c)) << "label of face " << i << " reaches out of it";
        for (size_t k = 0; k < boxes.size(); k++)
            EXPECT_TRUE(b.x1 <= boxes[k].x0 || boxes[k].x1 <= b.x0 || b.y1 <= boxes[k].y0 || boxes[k].y1 <= b.y0) << "face " << i << " over another label";
        boxes.push_back(b);
    }
    EXPECT_GT(kinds[LabelLeader], 0);                 // at 1:2000 the faces of a comb are narrow

    // In the SVG: each face's number on the plan (inside or on a leader) unless its table row
    // says "table only"; the table holds every face once, and a note says how many it alone holds.
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, svg = dir + "/star.svg", pdf = dir + "/star.pdf";
    ASSERT_EQ(exportRoofFile(m, ExportSvg, svg.c_str(), options), "");
    ASSERT_EQ(exportRoofFile(m, ExportPdf, pdf.c_str(), options), "");
    nlohmann::json facts = svgFacts(svg);
    std::set<std::string> numbers;
    for (const char *g : {"face-labels", "leader-labels"})
        for (const std::string &t : texts(facts, g))
            if (allDigits(t)) numbers.insert(t);
    std::vector<TableRow> rows = tableRows(facts);
    ASSERT_EQ(rows.size(), m.faces.size());
    std::set<int> listed;
    int tableOnly = 0;
    double roof = 0.0;
    for (const TableRow &r : rows) {
        listed.insert(r.face);
        roof += r.roof;
        bool shown = numbers.count(std::to_string(r.face)) > 0;
        if (r.onPlan == "table only") tableOnly++;
        EXPECT_TRUE(shown != (r.onPlan == "table only")) << "face " << r.face << ": " << r.onPlan;
    }
    EXPECT_EQ(listed.size(), m.faces.size());
    EXPECT_NEAR(roof, m.figures.roofArea * options.unit * options.unit, 0.005 * static_cast<double>(rows.size()));
    EXPECT_EQ(tableOnly, kinds[LabelTableOnly]);
    if (tableOnly > 0) {
        std::vector<std::string> t = texts(facts, "face-table");
        std::string note = std::to_string(tableOnly) + " faces too small for the plan: in the table only";
        EXPECT_NE(std::find(t.begin(), t.end(), note), t.end()) << note;
    }
    // The table runs on over further sheets, as many in the PDF as in the SVG.
    EXPECT_EQ(facts["sheets"], static_cast<int>(d.sheets.size()));
    EXPECT_GT(d.sheets.size(), 1u);
    if (haveTool(KALVEDO_PDFINFO)) {
        int status = 0;
        std::string info = runCommand(std::string(KALVEDO_PDFINFO) + " '" + pdf + "'", status);
        EXPECT_NE(info.find("Pages:           " + std::to_string(d.sheets.size()) + "\n"), std::string::npos) << info;
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

//----------------------------------------------------------------------------------
// kalvedo-solve's drawing options
//----------------------------------------------------------------------------------
TEST(DrawingOptions, CzechCaptionsOnA3FromTheTool)
{
    if (!haveTool(KALVEDO_PDFINFO) || !haveTool(KALVEDO_PDFTOTEXT)) GTEST_SKIP() << "pdfinfo or pdftotext not found (Debian's poppler-utils)";
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    {
        std::ofstream str(dir + "/dum.str", std::ios::binary);
        str << "0 0 45\r\n200 0 45\r\n200 100 45\r\n0 100 45\r\n";
    }
    int status = 0;
    std::string tool = std::string(KALVEDO_SOLVE_TOOL) + " --czech --paper A3 --date 2026-12-24 --unit 0.1 --svg " + dir + "/d.svg --pdf " + dir + "/d.pdf " + dir + "/dum.str";
    std::string out = runCommand(tool + " > /dev/null", status);
    ASSERT_EQ(status, 0) << out;
    std::string info = runCommand(std::string(KALVEDO_PDFINFO) + " '" + dir + "/d.pdf'", status);
    EXPECT_NE(info.find("(A3)"), std::string::npos) << info;
    EXPECT_NE(info.find("P\xc5\xaf" "dorys st\xc5\x99" "echy dum.str"), std::string::npos) << info;
    EXPECT_NE(info.find("Dec 24 00:00:00 2026"), std::string::npos) << info;
    std::string text = runCommand(std::string(KALVEDO_PDFTOTEXT) + " '" + dir + "/d.pdf' -", status);
    for (const char *s : {"Plocha st\xc5\x99" "echy", "M\xc4\x9b\xc5\x99\xc3\xadtko 1:100", "282.84 m\xc2\xb2", "h\xc5\x99" "eben", "\xc3\xba\xc5\xbel" "ab\xc3\xad"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    nlohmann::json facts = svgFacts(dir + "/d.svg");
    EXPECT_EQ(facts["width"], "420mm");
    // A wrong paper or date is a usage error, before anything is written.
    for (const char *bad : {"--paper A5", "--paper", "--date 2026-13-01", "--date 25.12.2026"}) {
        runCommand(std::string(KALVEDO_SOLVE_TOOL) + " " + bad + " --svg " + dir + "/e.svg " + dir + "/dum.str", status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
        EXPECT_NE(access((dir + "/e.svg").c_str(), F_OK), 0) << bad;
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

//----------------------------------------------------------------------------------
// Greyscale: the classes told apart by their dashes
//----------------------------------------------------------------------------------
// An L with a gable at its foot has ridges, hips, a valley and a verge. Printed in grey, the
// colours are lost; each class's group keeps a dash pattern of its own (the ridges solid), and
// the eaves, solid too, are the widest lines.
TEST(DrawingClasses, RidgesHipsValleysAndVergesHaveDashPatternsOfTheirOwn)
{
    ASSERT_TRUE(solve(ell, {45, 45, 45, 45, 90, 45}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    for (RoofLineClass kind : {LineRidge, LineHip, LineValley, LineVerge}) ASSERT_GT(countLines(kind), 0) << int(kind);
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, svg = dir + "/ell.svg";
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, svg.c_str(), {}), "");
    nlohmann::json facts = svgFacts(svg);
    std::system(("rm -rf '" + dir + "'").c_str());
    std::set<std::string> patterns;
    for (const char *g : {"ridge", "hip", "valley", "verge"}) {
        ASSERT_TRUE(facts["groups"].contains(g)) << g;
        const auto &a = facts["groups"][g]["attributes"];
        std::string dash = a.contains("stroke-dasharray") ? std::string(a["stroke-dasharray"]) : "solid";
        EXPECT_TRUE(patterns.insert(dash).second) << g << " shares the pattern " << dash;
        EXPECT_EQ(dash == "solid", std::string(g) == "ridge") << g;
        EXPECT_GE(facts["groups"][g]["lines"].size(), 2u) << g; // the plan's and the legend's
    }
    const auto &eave = facts["groups"]["eave"]["attributes"];
    EXPECT_FALSE(eave.contains("stroke-dasharray"));
    for (const char *g : {"ridge", "hip", "valley", "verge"})
        EXPECT_GT(std::stod(std::string(eave["stroke-width"])), std::stod(std::string(facts["groups"][g]["attributes"]["stroke-width"]))) << g;
}

//----------------------------------------------------------------------------------
// A small face: its number alone on the plan, its figures in the table
//----------------------------------------------------------------------------------
// A 400 x 100 m hall with a notch 5 m deep in its long side, at 1:2000: the faces that rise
// from the notch's edges are too small for three lines, so each shows its number alone, and
// the table says so and gives its slope and area; the plan and the table still add up.
TEST(DrawingSmallFaces, ANumberAloneOnThePlanAndTheFiguresInTheTable)
{
    ASSERT_TRUE(solve({{0, 0}, {400, 0}, {400, 100}, {205, 100}, {200, 95}, {195, 100}, {0, 100}}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    ExportOptions options;
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, svg = dir + "/notch.svg";
    ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, svg.c_str(), options), "");
    nlohmann::json facts = svgFacts(svg);
    std::system(("rm -rf '" + dir + "'").c_str());
    std::vector<std::string> labels = texts(facts, "face-labels");
    std::vector<TableRow> rows = tableRows(facts);
    ASSERT_EQ(rows.size(), roofModel.faces.size());
    int alone = 0;
    double onPlan = 0.0;
    for (const std::string &l : labels)
        if (l.size() > 4 && l.compare(l.size() - 4, 4, " m\xc2\xb2") == 0) onPlan += std::stod(l);
    for (const TableRow &r : rows) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), std::to_string(r.face)), labels.end()) << r.face; // every number inside its face
        if (r.onPlan != "no. only") continue;
        alone++;
        onPlan += r.roof;
        int32_t edge = roofModel.faces[r.face].edge;
        EXPECT_TRUE(edge == 3 || edge == 4) << "face " << r.face << " of edge " << edge; // a notch's narrow face
    }
    EXPECT_GE(alone, 1);
    EXPECT_EQ(labels.size(), 3 * (rows.size() - alone) + alone);
    EXPECT_NEAR(onPlan, std::round(roofModel.figures.roofArea * 100.0) / 100.0, 1e-6);
}

//----------------------------------------------------------------------------------
// The labels as poppler sets them: inside their faces
//----------------------------------------------------------------------------------
// Every word pdftotext finds on the plan's page with its middle inside a face (the leaders'
// numbers aside, which stand where there is room) lies wholly inside that face: the glyphs
// as the PDF's font sets them, not as the layout guessed their width.
struct Word {
    double x0, y0, x1, y1;                             // mm on the sheet
    std::string text;
};

std::vector<Word> pdfWords(const std::string &pdf, int &status)
{
    std::string html = runCommand(std::string(KALVEDO_PDFTOTEXT) + " -bbox -f 1 -l 1 '" + pdf + "' -", status);
    std::vector<Word> words;
    const double mm = 25.4 / 72.0;
    for (size_t at = 0; (at = html.find("<word ", at)) != std::string::npos; at++) {
        Word w;
        if (std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &w.x0, &w.y0, &w.x1, &w.y1) != 4) continue;
        size_t open = html.find('>', at) + 1, close = html.find("</word>", open);
        w.text = html.substr(open, close - open);
        w.x0 *= mm, w.y0 *= mm, w.x1 *= mm, w.y1 *= mm;
        words.push_back(w);
    }
    return words;
}

void expectWordsInsideTheirFaces(const RoofModel &m, const ExportOptions &options, const std::string &dir, int &checked)
{
    std::string pdf = dir + "/labels.pdf";
    ASSERT_EQ(exportRoofFile(m, ExportPdf, pdf.c_str(), options), "");
    int status = 0;
    std::vector<Word> words = pdfWords(pdf, status);
    ASSERT_EQ(status, 0);
    RoofDrawing d = layOutRoofDrawing(m, options);
    std::vector<std::vector<Point2>> faces;
    for (const RoofFace &f : m.faces) {
        faces.emplace_back();
        for (int32_t k = 0; k < f.count; k++) {
            const Point3 &v = m.vertices[m.faceVertices[f.first + k]];
            faces.back().push_back({d.originX + d.mmPerUnit * v.x, d.originY + d.mmPerUnit * v.y});
        }
    }
    for (const Word &w : words) {
        Point2 mid = {(w.x0 + w.x1) / 2, (w.y0 + w.y1) / 2};
        bool leader = false;
        for (const FaceLabelPlace &p : d.labels) leader = leader || (p.kind == LabelLeader && std::hypot(p.at.x - mid.x, p.at.y - mid.y) < 1.5);
        if (leader) continue;
        for (size_t f = 0; f < faces.size(); f++) {
            if (!insidePolygon(faces[f], mid)) continue;
            checked++;
            for (Point2 c : {Point2{w.x0, w.y0}, Point2{w.x1, w.y0}, Point2{w.x0, w.y1}, Point2{w.x1, w.y1}})
                EXPECT_TRUE(insidePolygon(faces[f], c)) << "'" << w.text << "' reaches out of face " << f;
        }
    }
}

TEST(DrawingLabelsInPdf, EachLabelsGlyphsLieInsideItsFace)
{
    if (!haveTool(KALVEDO_PDFTOTEXT)) GTEST_SKIP() << "pdftotext not found (Debian's poppler-utils)";
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    int checked = 0;
    const std::vector<Point2> notched = {{0, 0}, {400, 0}, {400, 100}, {205, 100}, {200, 95}, {195, 100}, {0, 100}};
    for (const DrawingFixture &f : fixtures) {
        ASSERT_TRUE(solve(f.pts, f.slopes));
        ASSERT_TRUE(buildModel());
        ExportOptions options;
        options.unit = f.unit;
        options.paper = f.paper;
        expectWordsInsideTheirFaces(roofModel, options, dir, checked);
    }
    ASSERT_TRUE(solve(notched));                       // narrow faces, numbers alone
    ASSERT_TRUE(buildModel());
    expectWordsInsideTheirFaces(roofModel, {}, dir, checked);
    ASSERT_TRUE(solve(outline_gen::rectilinearFootprint(500))); // leaders all round
    ASSERT_TRUE(buildModel());
    expectWordsInsideTheirFaces(roofModel, {}, dir, checked);
    EXPECT_GT(checked, 100);
    std::system(("rm -rf '" + dir + "'").c_str());
}

//----------------------------------------------------------------------------------
// Dimension lines stay outside the building
//----------------------------------------------------------------------------------
bool cross(const nlohmann::json &p, const nlohmann::json &q)
{
    auto turn = [](double ax, double ay, double bx, double by, double cx, double cy) { return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax); };
    double a[4] = {p[0], p[1], p[2], p[3]}, b[4] = {q[0], q[1], q[2], q[3]};
    double t1 = turn(a[0], a[1], a[2], a[3], b[0], b[1]), t2 = turn(a[0], a[1], a[2], a[3], b[2], b[3]);
    double t3 = turn(b[0], b[1], b[2], b[3], a[0], a[1]), t4 = turn(b[0], b[1], b[2], b[3], a[2], a[3]);
    return t1 * t2 < -1e-9 && t3 * t4 < -1e-9;
}

// On the fixtures' sheets and on a star of 60 narrow spikes, where the spikes leave no room:
// no dimension or extension line crosses an eave or a verge; the star's edges that get no
// dimension are counted in the title block.
TEST(DrawingDimensions, NeverCrossTheBuildingAndThoseLeftOutAreCounted)
{
    char tmpl[] = "/tmp/kalvedo-drawing-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl, svg = dir + "/d.svg";
    std::vector<Point2> star;
    for (int i = 0; i < 60; i++) {
        double a = 2.0 * M_PI * i / 60.0, r = i % 2 == 0 ? 210.0 : 150.0;
        star.push_back({300.0 + r * std::cos(a), 240.0 + r * std::sin(a)});
    }
    std::vector<std::pair<std::vector<Point2>, std::vector<double>>> roofs = {{star, {}}};
    for (const DrawingFixture &f : fixtures) roofs.push_back({f.pts, f.slopes});
    for (size_t r = 0; r < roofs.size(); r++) {
        ASSERT_TRUE(solve(roofs[r].first, roofs[r].second));
        ASSERT_TRUE(buildModel());
        ExportOptions options;
        options.unit = 0.05;
        ASSERT_EQ(exportRoofFile(roofModel, ExportSvg, svg.c_str(), options), "");
        nlohmann::json facts = svgFacts(svg);
        int crossings = 0, dimensions = static_cast<int>(facts["groups"]["dimensions"]["lines"].size());
        for (const char *g : {"eave", "verge"}) {
            if (!facts["groups"].contains(g)) continue;
            for (const auto &l : facts["groups"][g]["lines"])
                for (const auto &dl : facts["groups"]["dimensions"]["lines"]) crossings += cross(l, dl);
        }
        EXPECT_EQ(crossings, 0) << "roof " << r;
        std::vector<std::string> title = texts(facts, "title-block");
        bool noted = false;
        for (const std::string &t : title) noted = noted || t.find("edges with no room for a dimension") != std::string::npos;
        if (r == 0) {
            EXPECT_TRUE(noted);                        // the spikes stand too close for any
        }
        if (r >= 1 && r <= 5) {                        // the rectangles and the L: every edge has its dimension
            EXPECT_FALSE(noted) << "roof " << r;
            EXPECT_GE(dimensions, static_cast<int>(roofs[r].first.size()) * 3) << "roof " << r; // two extension lines and the line each
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
