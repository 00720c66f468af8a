// export_json.cpp: the roof model for scripts, as JSON (nlohmann-json): the outline with its
// corners and slopes, the faces with their edges, slopes, areas and 3D polygons, the lines
// with their class, ends and length, the gable walls, the totals, and what the self-checks
// found. A model that could not be built still gets its file: the outline and why.
//
// Index
//   - Layout
//   - Numbers
//   - Outline
//   - Model
//   - writeRoofJson
//
// The layout is a contract, its version in "formatVersion" (2; the files before it had
// none). Coordinates are in world units, x as drawn, y turned round, z up (the height above
// the eaves), as in the DXF. Every figure is in metres, square or cubic metres or degrees
// (world units times the options' unit) and says so in its name: "planAreaSquareMetres",
// "heightMetres", "slopeDegrees". Every polygon in the plan (the outline's rings, the
// faces) runs counter-clockwise seen from above, as the OBJ's faces; a wall's runs
// counter-clockwise seen from outside the building. Numbers are rounded to what the solver's
// tolerance vouches for (model/export_rounding.h): no -0, no 49.99999999999999.
#include <algorithm>  // Required for: max(), min()
#include <cerrno>   // Required for: errno
#include <cmath>    // Required for: hypot(), isfinite()
#include <cstdio>   // Required for: fopen(), fwrite(), fclose()
#include <nlohmann/json.hpp>

#include "foundation/geometry.h"
#include "model/export_rounding.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

using nlohmann::json;

//----------------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------------
constexpr int jsonFormatVersion = 2;                   // 2: units in the names, the outline, polygons counter-clockwise, rounded numbers

//----------------------------------------------------------------------------------
// Numbers
//----------------------------------------------------------------------------------
// The grains of one file: coordinates, heights and figures rounded each to its own.
struct JsonGrains {
    double plan;                                       // x and y, world units
    double height;                                     // z, world units
    double length, area, volume;                       // figures in metres, square and cubic metres
};

// From the outline's size (and the roof's height, which a steep roof makes larger), the unit
// turning them into metres.
static JsonGrains grainsOf(double size, double height, double u)
{
    const double extent = std::max(size, height);
    return {lengthGrain(size), lengthGrain(extent), lengthGrain(extent) * u, areaGrain(size) * u * u, volumeGrain(size, extent) * u * u * u};
}

// A corner of the world as the file writes it: x, y turned round, z.
static json point3(const Point3 &p, const JsonGrains &g)
{
    return json::array({roundToGrain(p.x, g.plan), roundToGrain(-p.y, g.plan), roundToGrain(p.z, g.height)});
}
// A corner of the plan: x, y turned round.
static json point2(const Point2 &p, const JsonGrains &g) { return json::array({roundToGrain(p.x, g.plan), roundToGrain(-p.y, g.plan)}); }
// A unit direction in the plan, y turned round.
static json direction(const Point2 &d) { return json::array({roundToGrain(d.x, directionGrain), roundToGrain(-d.y, directionGrain)}); }
// A slope in degrees.
static double degrees(double radians) { return roundToGrain(radToDeg(radians), degreeGrain); }

// The class's name in the file.
static const char *className(RoofLineClass kind)
{
    switch (kind) {
    case LineRidge: return "ridge";
    case LineHip: return "hip";
    case LineValley: return "valley";
    case LineEave: return "eave";
    case LineVerge: return "verge";
    }
    return "line";
}

//----------------------------------------------------------------------------------
// Outline
//----------------------------------------------------------------------------------
// The larger side of the rings' bounding box: the model's size, known without a model.
static double ringsSize(const std::vector<RoofRing> &rings)
{
    bool any = false;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (const RoofRing &ring : rings)
        for (const RoofEdgeIn &e : ring) {
            if (!std::isfinite(e.start.x) || !std::isfinite(e.start.y)) continue;
            if (!any) minX = maxX = e.start.x, minY = maxY = e.start.y;
            any = true;
            minX = std::min(minX, e.start.x), maxX = std::max(maxX, e.start.x);
            minY = std::min(minY, e.start.y), maxY = std::max(maxY, e.start.y);
        }
    return any ? std::max(maxX - minX, maxY - minY) : 0.0;
}

// Each ring as its edges, counter-clockwise seen from above: edge i runs from corner i to
// corner i + 1 as the designer drew it, and keeps its number (the faces' "edge") when the
// ring is listed the other way round.
static json outlineRings(const std::vector<RoofRing> &rings, const JsonGrains &g, double u)
{
    json out = json::array();
    int32_t numbered = 0;                              // edges are numbered through the rings in order
    for (const RoofRing &ring : rings) {
        const size_t n = ring.size();
        double twiceArea = 0.0;                        // in the file's axes (y turned round)
        for (size_t i = 0; i < n; i++) {
            const Point2 &p = ring[i].start, &q = ring[(i + 1) % n].start;
            twiceArea += p.x * -q.y - q.x * -p.y;
        }
        const bool reversed = twiceArea < 0.0;         // drawn clockwise seen from above
        json corners = json::array(), edges = json::array();
        for (size_t k = 0; k < n; k++) {
            const size_t i = reversed ? n - 1 - k : k; // the edge listed k-th
            const Point2 &a = ring[i].start, &b = ring[(i + 1) % n].start;
            const Point2 &from = reversed ? b : a, &to = reversed ? a : b;
            corners.push_back(point2(from, g));
            edges.push_back({{"edge", numbered + static_cast<int32_t>(i)},
                             {"from", point2(from, g)},
                             {"to", point2(to, g)},
                             {"slopeDegrees", degrees(ring[i].slope)},
                             {"gable", slopeIsGable(ring[i].slope)},
                             {"lengthMetres", roundToGrain(std::hypot(b.x - a.x, b.y - a.y) * u, g.length)}});
        }
        out.push_back({{"corners", corners}, {"edges", edges}});
        numbered += static_cast<int32_t>(n);
    }
    return out;
}

//----------------------------------------------------------------------------------
// Model
//----------------------------------------------------------------------------------
// The model's faces turn clockwise on the screen; with y turned round that is clockwise seen
// from above, so they are written the other way round, as the OBJ writes them.
static json modelFaces(const RoofModel &m, const JsonGrains &g, double u)
{
    json faces = json::array();
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        json edges = json::array();
        for (const RoofLine &l : m.lines)
            if (l.kind == LineEave && (l.leftFace == static_cast<int32_t>(i) || l.rightFace == static_cast<int32_t>(i))) edges.push_back(l.edge);
        json polygon = json::array();
        for (int32_t k = f.count - 1; k >= 0; k--) polygon.push_back(point3(m.vertices[m.faceVertices[f.first + k]], g));
        faces.push_back({{"edge", f.edge},
                         {"edges", edges},
                         {"slopeDegrees", degrees(f.slope)},
                         {"planAreaSquareMetres", roundToGrain(f.planArea * u * u, g.area)},
                         {"roofAreaSquareMetres", roundToGrain(f.roofArea * u * u, g.area)},
                         {"drain", direction(f.drain)},
                         {"polygon", polygon}});
    }
    return faces;
}

// Each line with its class, ends and length; eaves and verges name their edge.
static json modelLines(const RoofModel &m, const JsonGrains &g, double u)
{
    json lines = json::array();
    for (const RoofLine &l : m.lines) {
        json line = {{"class", className(l.kind)}, {"from", point3(m.vertices[l.a], g)}, {"to", point3(m.vertices[l.b], g)}, {"lengthMetres", roundToGrain(l.length * u, g.length)}};
        if (l.kind == LineEave || l.kind == LineVerge) line["edge"] = l.edge;
        lines.push_back(line);
    }
    return lines;
}

// A wall's corners are written backwards too, as the OBJ writes them: counter-clockwise seen
// from outside the building.
static json modelWalls(const RoofModel &m, const JsonGrains &g, double u)
{
    json walls = json::array();
    for (const RoofWall &w : m.walls) {
        json polygon = json::array();
        for (int32_t k = w.count - 1; k >= 0; k--) polygon.push_back(point3(m.vertices[m.wallVertices[w.first + k]], g));
        walls.push_back({{"edge", w.edge}, {"areaSquareMetres", roundToGrain(w.area * u * u, g.area)}, {"outward", direction(w.outward)}, {"polygon", polygon}});
    }
    return walls;
}

// The roof's figures; its highest point a corner like any other.
static json modelTotals(const RoofModel &m, const JsonGrains &g, double u)
{
    const RoofFigures &t = m.figures;
    return {{"faces", m.faces.size()},
            {"planAreaSquareMetres", roundToGrain(t.planArea * u * u, g.area)},
            {"roofAreaSquareMetres", roundToGrain(t.roofArea * u * u, g.area)},
            {"wallAreaSquareMetres", roundToGrain(t.wallArea * u * u, g.area)},
            {"ridgeLengthMetres", roundToGrain(t.ridgeLength * u, g.length)},
            {"hipLengthMetres", roundToGrain(t.hipLength * u, g.length)},
            {"valleyLengthMetres", roundToGrain(t.valleyLength * u, g.length)},
            {"eaveLengthMetres", roundToGrain(t.eaveLength * u, g.length)},
            {"vergeLengthMetres", roundToGrain(t.vergeLength * u, g.length)},
            {"heightMetres", roundToGrain(t.height * u, g.length)},
            {"highestPoint", point3(t.highest, g)},
            {"volumeCubicMetres", roundToGrain(t.volume * u * u * u, g.volume)}};
}

// Each check on its own; the gaps are the largest deviations met (0: within the rounding).
static json modelChecks(const RoofModel &m, const JsonGrains &g, double u)
{
    const RoofChecks &c = m.checks;
    if (!m.built) return {{"passed", false}, {"message", m.message.empty() ? std::string("no roof model") : m.message}};
    return {{"passed", m.checksPassed},
            {"message", m.message},
            {"facesTile", c.facesTile},
            {"facesSimple", c.facesSimple},
            {"heightsAgree", c.heightsAgree},
            {"ridgesOnPlanes", c.ridgesOnPlanes},
            {"stepsRise", c.stepsRise},
            {"labelsAgree", c.labelsAgree},
            {"labelledRidges", c.labelledRidges},
            {"crossings", c.crossings},
            {"outlineAreaSquareMetres", roundToGrain(c.outlineArea * u * u, g.area)},
            {"areaGapSquareMetres", roundToGrain(c.areaGap * u * u, g.area)},
            {"heightGapMetres", roundToGrain(c.heightGap * u, g.length)},
            {"ridgeGapMetres", roundToGrain(c.ridgeGap * u, g.length)}};
}

//----------------------------------------------------------------------------------
// writeRoofJson
//----------------------------------------------------------------------------------
// An unbuilt model has no faces, lines, walls or totals (null), its checks not passed and
// the reason in their message; the outline is there whenever the options name it.
std::string writeRoofJson(const RoofModel &m, const char *path, const ExportOptions &options)
{
    const double u = options.unit;
    const double size = m.built ? m.size : options.outline != nullptr ? ringsSize(*options.outline) : 0.0;
    const JsonGrains g = grainsOf(size, m.built ? m.figures.height : 0.0, u);
    json doc = {{"generator", "KALVEDO"},
                {"formatVersion", jsonFormatVersion},
                {"coordinates",
                 {{"unit", "world unit"},
                  {"metresPerUnit", u},
                  {"axes", "x as drawn, y turned round (the designer's y grows downward), z up: the height above the eaves"}}},
                {"figures", "named with their unit: Metres, SquareMetres, CubicMetres, Degrees (world units times metresPerUnit)"},
                {"polygons", "counter-clockwise seen from above (outline, faces); walls counter-clockwise seen from outside"},
                {"built", m.built}};
    doc["outline"] = options.outline != nullptr ? json{{"rings", outlineRings(*options.outline, g, u)}} : json(nullptr);
    doc["faces"] = m.built ? modelFaces(m, g, u) : json(nullptr);
    doc["lines"] = m.built ? modelLines(m, g, u) : json(nullptr);
    doc["walls"] = m.built ? modelWalls(m, g, u) : json(nullptr);
    doc["totals"] = m.built ? modelTotals(m, g, u) : json(nullptr);
    doc["checks"] = modelChecks(m, g, u);
    std::string text = doc.dump(1) + "\n";
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}
