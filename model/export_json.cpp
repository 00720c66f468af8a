// export_json.cpp: the roof model for scripts, as JSON (nlohmann-json): the faces with their
// edges, slopes, areas and 3D polygons, the lines with their class, ends and length, the
// totals, and what the self-checks found.
//
// Index
//   - Pieces
//   - writeRoofJson
//
// Coordinates in world units, x as drawn, y turned round, z up (as in OBJ and DXF); the
// figures in metres, square metres and cubic metres, the options' unit metres to the world unit.
#include <cerrno>   // Required for: errno
#include <cmath>    // Required for: atan2()
#include <cstdio>   // Required for: fopen(), fwrite(), fclose()
#include <nlohmann/json.hpp>

#include "foundation/geometry.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

using nlohmann::json;

//----------------------------------------------------------------------------------
// Pieces
//----------------------------------------------------------------------------------
static json point3(const Point3 &p) { return json::array({p.x, p.y == 0.0 ? 0.0 : -p.y, p.z}); }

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
// writeRoofJson
//----------------------------------------------------------------------------------
std::string writeRoofJson(const RoofModel &m, const char *path, const ExportOptions &options)
{
    const double u = options.unit, u2 = u * u, u3 = u2 * u;
    json faces = json::array();
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        json edges = json::array();
        for (const RoofLine &l : m.lines)
            if (l.kind == LineEave && (l.leftFace == static_cast<int32_t>(i) || l.rightFace == static_cast<int32_t>(i))) edges.push_back(l.edge);
        json polygon = json::array();
        for (int32_t k = 0; k < f.count; k++) polygon.push_back(point3(m.vertices[m.faceVertices[f.first + k]]));
        faces.push_back({{"edge", f.edge},
                         {"edges", edges},
                         {"slopeDegrees", radToDeg(f.slope)},
                         {"planArea", f.planArea * u2},
                         {"roofArea", f.roofArea * u2},
                         {"drain", json::array({f.drain.x, f.drain.y == 0.0 ? 0.0 : -f.drain.y})},
                         {"polygon", polygon}});
    }
    json lines = json::array();
    for (const RoofLine &l : m.lines) {
        json line = {{"class", className(l.kind)}, {"from", point3(m.vertices[l.a])}, {"to", point3(m.vertices[l.b])}, {"length", l.length * u}};
        if (l.kind == LineEave || l.kind == LineVerge) line["edge"] = l.edge;
        lines.push_back(line);
    }
    json walls = json::array();
    for (const RoofWall &w : m.walls) {
        json polygon = json::array();
        for (int32_t k = 0; k < w.count; k++) polygon.push_back(point3(m.vertices[m.wallVertices[w.first + k]]));
        walls.push_back({{"edge", w.edge}, {"area", w.area * u2}, {"outward", json::array({w.outward.x, w.outward.y == 0.0 ? 0.0 : -w.outward.y})}, {"polygon", polygon}});
    }
    const RoofFigures &t = m.figures;
    json totals = {{"planArea", t.planArea * u2},     {"roofArea", t.roofArea * u2},   {"ridgeLength", t.ridgeLength * u},
                   {"hipLength", t.hipLength * u},   {"valleyLength", t.valleyLength * u}, {"eaveLength", t.eaveLength * u}, {"vergeLength", t.vergeLength * u}, {"wallArea", t.wallArea * u2},
                   {"height", t.height * u},         {"highestPoint", point3(t.highest)}, {"volume", t.volume * u3}};
    const RoofChecks &c = m.checks;
    json checks = {{"passed", m.checksPassed},
                   {"message", m.message},
                   {"facesTile", c.facesTile},
                   {"facesSimple", c.facesSimple},
                   {"heightsAgree", c.heightsAgree},
                   {"ridgesOnPlanes", c.ridgesOnPlanes},
                   {"stepsRise", c.stepsRise},
                   {"labelsAgree", c.labelsAgree},
                   {"labelledRidges", c.labelledRidges},
                   {"crossings", c.crossings},
                   {"outlineArea", c.outlineArea * u2},
                   {"areaGap", c.areaGap * u2},
                   {"heightGap", c.heightGap * u},
                   {"ridgeGap", c.ridgeGap * u}};
    json doc = {{"generator", "KALVEDO"},
                {"axes", "x as drawn, y turned round (the designer's y grows downward), z up"},
                {"coordinates", "world units"},
                {"metresPerUnit", u},
                {"figures", "metres, square metres, cubic metres"},
                {"faces", faces},
                {"lines", lines},
                {"walls", walls},
                {"totals", totals},
                {"checks", checks}};
    std::string text = doc.dump(1) + "\n";
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}
