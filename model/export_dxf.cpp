// export_dxf.cpp: the roof for CAD programs, as an AutoCAD 2000 DXF written through dxflib's
// DL_WriterA (the records themselves in model/dxf_records.cpp): the footprint as a closed
// polyline on the layer outline, the plan's lines on the layers eaves, ridges, hips, valleys
// and verges, each face's number, slope and roof area on the layer labels, the outline's
// edges dimensioned on the layer dimensions, and the roof faces and gable walls as 3D faces
// with invisible edges on the layers faces and walls (the plan shows the lines, not the
// triangles). The units ($INSUNITS), the extents and the opening view are in the header.
// A model that fails a self-check is written all the same: the second comment and a text
// below the plan on the layer labels say which check failed.
//
// Index
//   - Layers
//   - The drawing's measures:  outlineCorners, DxfPlan, planOf
//   - Face labels:              labelPoint, writeLabels
//   - The self-checks:          oneLine, checksText, DxfNote, placeNote, writeChecksNote
//   - Dimensions:               DxfDimension, dimensionOf, writeDimensionBlock, writeDimension
//   - Entities:                 writeLines, writeFootprint, write3dFaces
//   - writeRoofDxf
//
// x as it is, y negated, z up, as in OBJ: the plan is not mirrored in the CAD program. The
// same model and options give the same bytes: every handle is counted, nothing is left unset.
#include <cerrno>   // Required for: errno
#include <cmath>    // Required for: std::hypot(), std::fabs(), std::atan2()
#include <cstdio>   // Required for: fopen(), fseek(), fread(), fclose(), snprintf()
#include <cstring>  // Required for: strstr()
#include <unordered_map>
#include <vector>

#include "model/dxf_records.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Layers
//----------------------------------------------------------------------------------
// Lineweights: the outline and eaves 0.50 mm, ridges, hips and valleys 0.35 mm, verges 0.25 mm.
static constexpr DxfLayer layers[] = {
    {"0", 7, -3},      {"outline", 7, 50}, {"eaves", 7, 50},  {"ridges", 1, 35},     {"hips", 5, 35},  {"valleys", 3, 35},
    {"verges", 8, 25}, {"faces", 8, 13},   {"walls", 9, 13},  {"labels", 7, 18},     {"dimensions", 7, 18},
};
static constexpr int layerCount = static_cast<int>(sizeof layers / sizeof layers[0]);
static constexpr double degreesPerRadian = 57.295779513082320876; // 180 / pi

// The layer of a plan line of the given class.
static const char *layerOf(RoofLineClass kind)
{
    switch (kind) {
    case LineRidge: return "ridges";
    case LineHip: return "hips";
    case LineValley: return "valleys";
    case LineEave: return "eaves";
    case LineVerge: return "verges";
    }
    return "eaves";
}

//----------------------------------------------------------------------------------
// The drawing's measures
//----------------------------------------------------------------------------------
struct DxfPoint {
    double x, y, z;                                    // drawing coordinates: y north (the world's y negated)
};

static DxfPoint toDxf(const Point3 &p) { return {p.x, 0.0 - p.y, p.z}; } // 0 - y: no -0 in the file

// What the header needs before any entity is written: text sizes, extents, handles.
struct DxfPlan {
    double dimText;                                    // the dimensions' text height
    double labelText;                                  // the largest face label's text height
    double dimOffset;                                  // the dimension lines' distance from the outline
    std::vector<int32_t> corners;                      // the outline's corners in the footprint's turn
    int dimensions;                                    // one per outline edge
    double outward;                                    // +1 when the footprint runs counter-clockwise in the drawing (outside on its right)
};

// The key of a side between two vertices, either way round.
static uint64_t pairKey(int32_t a, int32_t b)
{
    uint32_t lo = static_cast<uint32_t>(a < b ? a : b), hi = static_cast<uint32_t>(a < b ? b : a);
    return static_cast<uint64_t>(hi) << 32 | lo;
}

// The outline's corners: the footprint without the points where lines only meet an edge (a
// ridge's foot on a gable edge, say). A point stays where the outline edges of its two sides
// differ (an eave names its edge, a gable wall's foot its own); where one side is named by
// neither, where the footprint turns.
static std::vector<int32_t> outlineCorners(const RoofModel &m)
{
    std::unordered_map<uint64_t, int32_t> edgeOf;      // a footprint side's outline edge
    for (const RoofLine &l : m.lines)
        if (l.kind == LineEave) edgeOf[pairKey(l.a, l.b)] = l.edge;
    for (const RoofWall &w : m.walls)
        for (int32_t k = 0; k < w.count; k++)
            edgeOf.emplace(pairKey(m.wallVertices[w.first + k], m.wallVertices[w.first + (k + 1) % w.count]), w.edge);
    size_t n = m.footprint.size();
    std::vector<int32_t> corners;
    for (size_t i = 0; i < n; i++) {
        int32_t prev = m.footprint[(i + n - 1) % n], here = m.footprint[i], next = m.footprint[(i + 1) % n];
        auto before = edgeOf.find(pairKey(prev, here)), after = edgeOf.find(pairKey(here, next));
        bool corner;
        if (before != edgeOf.end() && after != edgeOf.end() && before->second >= 0 && after->second >= 0) corner = before->second != after->second;
        else {
            const Point3 &a = m.vertices[prev], &b = m.vertices[here], &c = m.vertices[next];
            double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
            corner = std::fabs(ux * vy - uy * vx) > 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy);
        }
        if (corner) corners.push_back(here);
    }
    return corners;
}

// Text sizes from the roof's size (about 1:100 text on an A3 sheet), the corners and their turn.
static DxfPlan planOf(const RoofModel &m)
{
    DxfPlan p;
    double size = m.size > 0.0 ? m.size : 1.0;
    p.dimText = size / 80.0;
    p.labelText = size / 60.0;
    p.dimOffset = 3.0 * p.dimText;
    p.corners = outlineCorners(m);
    p.dimensions = static_cast<int>(p.corners.size());
    double area = 0.0;
    for (size_t i = 0; i < p.corners.size(); i++) {
        DxfPoint a = toDxf(m.vertices[p.corners[i]]), b = toDxf(m.vertices[p.corners[(i + 1) % p.corners.size()]]);
        area += a.x * b.y - b.x * a.y;
    }
    p.outward = area >= 0.0 ? 1.0 : -1.0;
    return p;
}

// $INSUNITS of a unit in metres.
static int insUnitsOf(double unit)
{
    if (std::fabs(unit - 1.0) <= 1e-12) return 6;      // metres
    if (std::fabs(unit - 0.01) <= 1e-14) return 5;     // centimetres
    if (std::fabs(unit - 0.001) <= 1e-15) return 4;    // millimetres
    return 0;                                          // unitless: the comment says what a unit is
}

//----------------------------------------------------------------------------------
// Face labels
//----------------------------------------------------------------------------------
// The centre of the largest circle in one of the face's triangles (the one with the largest
// such circle): well inside the face even when it is concave, where its centroid may not be.
static DxfPoint labelPoint(const RoofModel &m, int32_t face, std::vector<int32_t> &tri, double &radius)
{
    roofFaceTriangles(m, face, tri);
    DxfPoint best = toDxf(m.vertices[m.faceVertices[m.faces[face].first]]);
    radius = 0.0;
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        DxfPoint a = toDxf(m.vertices[tri[k]]), b = toDxf(m.vertices[tri[k + 1]]), c = toDxf(m.vertices[tri[k + 2]]);
        double la = std::hypot(b.x - c.x, b.y - c.y), lb = std::hypot(a.x - c.x, a.y - c.y), lc = std::hypot(a.x - b.x, a.y - b.y);
        double perimeter = la + lb + lc;
        if (perimeter <= 0.0) continue;
        double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        double r = 2.0 * area / perimeter;
        if (r <= radius) continue;
        radius = r;
        best = {(la * a.x + lb * b.x + lc * c.x) / perimeter, (la * a.y + lb * b.y + lc * c.y) / perimeter,
                (la * a.z + lb * b.z + lc * c.z) / perimeter};
    }
    return best;
}

// One MTEXT per face: its number (the report's), slope and roof area, centred on labelPoint.
static void writeLabels(const DL_WriterA &w, const RoofModel &m, const DxfPlan &plan, double unit, int &handle)
{
    std::vector<int32_t> tri;
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        double radius = 0.0;
        DxfPoint at = labelPoint(m, static_cast<int32_t>(i), tri, radius);
        double height = std::fmin(plan.labelText, radius / 3.0);
        if (!(height > 0.0)) height = plan.labelText / 10.0;
        char text[128];
        // Lines apart (\P); the degree and the square in the file's code page, Windows-1252.
        std::snprintf(text, sizeof text, "Face %zu\\P%.4g\xb0\\P%.2f m\xb2", i, f.slope * degreesPerRadian, f.roofArea * unit * unit);
        writeDxfEntityStart(w, "MTEXT", handle++, DxfHandles::modelSpaceRecord, "labels");
        w.dxfString(100, "AcDbMText");
        w.dxfReal(10, at.x);
        w.dxfReal(20, at.y);
        w.dxfReal(30, at.z);
        w.dxfReal(40, height);
        w.dxfInt(71, 5);                               // attached at its middle centre
        w.dxfInt(72, 1);                               // left to right
        w.dxfString(1, text);
        w.dxfString(7, "Standard");
    }
}

//----------------------------------------------------------------------------------
// The self-checks
//----------------------------------------------------------------------------------
// The text with its line breaks made blanks: a group's value is one line.
static std::string oneLine(std::string text)
{
    for (char &c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// What the checks found: "all passed" or "FAILED: " and the model's message.
static std::string checksText(const RoofModel &m) { return m.checksPassed ? std::string("all passed") : "FAILED: " + oneLine(m.message); }

// The failed check's note: where it stands and how high its text is.
struct DxfNote {
    double x, y;                                       // its top left corner
    double height;                                     // its text height
};

// Below the plan and its dimensions, at the left of the extents, which grow to hold it (its
// width guessed from its length at the text's height).
static DxfNote placeNote(const std::string &text, double height, double extMin[3], double extMax[3])
{
    DxfNote note = {extMin[0], extMin[1] - height, height};
    extMin[1] -= 3.5 * height;                         // two lines, their spacing, a margin
    double width = 0.7 * height * static_cast<double>(text.size());
    if (extMin[0] + width > extMax[0]) extMax[0] = extMin[0] + width;
    return note;
}

// The MTEXT "Self-checks FAILED:" over the message (its backslashes and braces escaped, as
// MTEXT reads them as codes); a value longer than one group holds goes ahead in groups 3 of
// 250 characters, the rest in group 1.
static void writeChecksNote(const DL_WriterA &w, const std::string &message, const DxfNote &note, int &handle)
{
    std::string value = "Self-checks FAILED:\\P";
    for (char c : oneLine(message)) {
        if (c == '\\' || c == '{' || c == '}') value += '\\';
        value += c;
    }
    writeDxfEntityStart(w, "MTEXT", handle++, DxfHandles::modelSpaceRecord, "labels");
    w.dxfString(100, "AcDbMText");
    w.dxfReal(10, note.x);
    w.dxfReal(20, note.y);
    w.dxfReal(30, 0.0);
    w.dxfReal(40, note.height);
    w.dxfInt(71, 1);                                   // attached at its top left
    w.dxfInt(72, 1);                                   // left to right
    size_t at = 0;
    for (; value.size() - at > 250; at += 250) w.dxfString(3, value.substr(at, 250));
    w.dxfString(1, value.substr(at));
    w.dxfString(7, "Standard");
}

//----------------------------------------------------------------------------------
// Dimensions
//----------------------------------------------------------------------------------
// An aligned dimension of the footprint edge p -> q, drawn outside the building.
struct DxfDimension {
    DxfPoint p, q;                                     // the edge's ends (extension lines' origins)
    DxfPoint p1, q1;                                   // the dimension line's ends
    DxfPoint text;                                     // the text's middle
    double ux, uy;                                     // the edge's direction
    double nx, ny;                                     // outward
    double length;                                     // the edge's plan length
    double angle;                                      // the text's rotation, degrees, readable from below or the right
};

// Handles of dimension i: its block record, BLOCK, ENDBLK, six drawn entities, the DIMENSION.
static constexpr int dimensionStride = 16;
static int dimensionRecord(int i) { return DxfHandles::firstFree + dimensionStride * i; } // its first handle

// Dimension i: of the edge from corner i to the next.
static DxfDimension dimensionOf(const RoofModel &m, const DxfPlan &plan, int i)
{
    DxfDimension d;
    size_t n = plan.corners.size();
    DxfPoint a = toDxf(m.vertices[plan.corners[i]]), b = toDxf(m.vertices[plan.corners[(i + 1) % n]]);
    a.z = b.z = 0.0;
    d.p = a;
    d.q = b;
    d.length = std::hypot(b.x - a.x, b.y - a.y);
    double len = d.length > 0.0 ? d.length : 1.0;
    d.ux = (b.x - a.x) / len;
    d.uy = (b.y - a.y) / len;
    d.nx = d.uy * plan.outward;                        // right of the edge for a counter-clockwise run
    d.ny = -d.ux * plan.outward;
    d.p1 = {a.x + d.nx * plan.dimOffset, a.y + d.ny * plan.dimOffset, 0.0};
    d.q1 = {b.x + d.nx * plan.dimOffset, b.y + d.ny * plan.dimOffset, 0.0};
    double lift = plan.dimText / 4.0 + plan.dimText / 2.0; // the gap and half the text above the line
    d.text = {(d.p1.x + d.q1.x) / 2.0 + d.nx * lift, (d.p1.y + d.q1.y) / 2.0 + d.ny * lift, 0.0};
    d.angle = std::atan2(d.uy, d.ux) * degreesPerRadian;
    if (d.angle > 90.0 + 1e-9) d.angle -= 180.0;       // never upside down
    else if (d.angle <= -90.0 + 1e-9) d.angle += 180.0;
    return d;
}

// A LINE owned by the block record owner.
static void line(const DL_WriterA &w, int handle, int owner, const char *layer, DxfPoint a, DxfPoint b)
{
    writeDxfEntityStart(w, "LINE", handle, owner, layer);
    w.dxfString(100, "AcDbLine");
    w.dxfReal(10, a.x);
    w.dxfReal(20, a.y);
    w.dxfReal(30, a.z);
    w.dxfReal(11, b.x);
    w.dxfReal(21, b.y);
    w.dxfReal(31, b.z);
}

// The block *D<i+1> that shows dimension i: extension lines, the dimension line, two ticks, the length.
static void writeDimensionBlock(const DL_WriterA &w, const DxfPlan &plan, const DxfDimension &d, int i)
{
    int record = dimensionRecord(i), h = record + 1;
    writeDxfBlockStart(w, h++, record, "*D" + std::to_string(i + 1), true);
    double exo = plan.dimText / 2.0, exe = plan.dimText / 2.0, total = plan.dimOffset + exe;
    line(w, h++, record, "0", {d.p.x + d.nx * exo, d.p.y + d.ny * exo, 0.0}, {d.p.x + d.nx * total, d.p.y + d.ny * total, 0.0});
    line(w, h++, record, "0", {d.q.x + d.nx * exo, d.q.y + d.ny * exo, 0.0}, {d.q.x + d.nx * total, d.q.y + d.ny * total, 0.0});
    line(w, h++, record, "0", d.p1, d.q1);
    double t = plan.dimText / 2.0 / std::sqrt(2.0);    // a tick at 45 degrees, DIMTSZ long each way
    double tx = (d.ux + d.nx) * t, ty = (d.uy + d.ny) * t;
    line(w, h++, record, "0", {d.p1.x - tx, d.p1.y - ty, 0.0}, {d.p1.x + tx, d.p1.y + ty, 0.0});
    line(w, h++, record, "0", {d.q1.x - tx, d.q1.y - ty, 0.0}, {d.q1.x + tx, d.q1.y + ty, 0.0});
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", d.length);
    writeDxfEntityStart(w, "TEXT", h++, record, "0");
    w.dxfString(100, "AcDbText");
    w.dxfReal(10, d.text.x);
    w.dxfReal(20, d.text.y);
    w.dxfReal(30, 0.0);
    w.dxfReal(40, plan.dimText);
    w.dxfString(1, text);
    w.dxfReal(50, d.angle);
    w.dxfString(7, "Standard");
    w.dxfInt(72, 1);                                   // centred
    w.dxfReal(11, d.text.x);
    w.dxfReal(21, d.text.y);
    w.dxfReal(31, 0.0);
    w.dxfString(100, "AcDbText");
    w.dxfInt(73, 2);                                   // on its middle
    writeDxfBlockEnd(w, h, record);
}

// The DIMENSION entity of dimension i: its points, its measurement and its block.
static void writeDimension(const DL_WriterA &w, const DxfDimension &d, int i)
{
    writeDxfEntityStart(w, "DIMENSION", dimensionRecord(i) + 9, DxfHandles::modelSpaceRecord, "dimensions");
    w.dxfString(100, "AcDbDimension");
    w.dxfString(2, "*D" + std::to_string(i + 1));
    w.dxfReal(10, d.q1.x);                             // the definition point: the dimension line at the second end
    w.dxfReal(20, d.q1.y);
    w.dxfReal(30, 0.0);
    w.dxfReal(11, d.text.x);
    w.dxfReal(21, d.text.y);
    w.dxfReal(31, 0.0);
    w.dxfInt(70, 1 | 32);                              // aligned, its block its own
    w.dxfInt(71, 5);                                   // text attached at its middle
    w.dxfReal(42, d.length);
    w.dxfString(3, "Standard");
    w.dxfString(100, "AcDbAlignedDimension");
    w.dxfReal(13, d.p.x);
    w.dxfReal(23, d.p.y);
    w.dxfReal(33, 0.0);
    w.dxfReal(14, d.q.x);
    w.dxfReal(24, d.q.y);
    w.dxfReal(34, 0.0);
}

//----------------------------------------------------------------------------------
// Entities
//----------------------------------------------------------------------------------
// The model's lines, each on its class's layer.
static void writeLines(const DL_WriterA &w, const RoofModel &m, int &handle)
{
    for (const RoofLine &l : m.lines) line(w, handle++, DxfHandles::modelSpaceRecord, layerOf(l.kind), toDxf(m.vertices[l.a]), toDxf(m.vertices[l.b]));
}

// The footprint at the eaves' height, every corner (gable edges' too), closed.
static void writeFootprint(const DL_WriterA &w, const RoofModel &m, const DxfPlan &plan, int &handle)
{
    writeDxfEntityStart(w, "LWPOLYLINE", handle++, DxfHandles::modelSpaceRecord, "outline");
    w.dxfString(100, "AcDbPolyline");
    w.dxfInt(90, static_cast<int>(plan.corners.size()));
    w.dxfInt(70, 1);                                   // closed
    w.dxfReal(43, 0.0);
    for (int32_t v : plan.corners) {
        DxfPoint p = toDxf(m.vertices[v]);
        w.dxfReal(10, p.x);
        w.dxfReal(20, p.y);
    }
}

// Triangles (a repeated last corner), the other way round once y is turned: normals up or out.
static void write3dFaces(const DL_WriterA &w, const RoofModel &m, const std::vector<int32_t> &tri, const char *layer, int &handle)
{
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        DxfPoint c[4] = {toDxf(m.vertices[tri[k + 2]]), toDxf(m.vertices[tri[k + 1]]), toDxf(m.vertices[tri[k]]), toDxf(m.vertices[tri[k]])};
        writeDxfEntityStart(w, "3DFACE", handle++, DxfHandles::modelSpaceRecord, layer);
        w.dxfString(100, "AcDbFace");
        for (int i = 0; i < 4; i++) {
            w.dxfReal(10 + i, c[i].x);
            w.dxfReal(20 + i, c[i].y);
            w.dxfReal(30 + i, c[i].z);
        }
        w.dxfInt(70, 15);                              // every edge invisible
    }
}

// The writer reports no failed write: a complete file ends in the EOF marker.
static bool endsComplete(const char *path)
{
    std::FILE *f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    char tail[16] = {};
    bool ok = std::fseek(f, -8, SEEK_END) == 0;
    size_t n = ok ? std::fread(tail, 1, 8, f) : 0;
    std::fclose(f);
    return n == 8 && std::strstr(tail, "EOF") != nullptr;
}

//----------------------------------------------------------------------------------
// writeRoofDxf
//----------------------------------------------------------------------------------
std::string writeRoofDxf(const RoofModel &m, const char *path, const ExportOptions &options)
{
    DxfPlan plan = planOf(m);
    std::vector<int32_t> faceTri, wallTri, tri;
    for (size_t i = 0; i < m.faces.size(); i++) {
        roofFaceTriangles(m, static_cast<int32_t>(i), tri);
        faceTri.insert(faceTri.end(), tri.begin(), tri.end());
    }
    for (size_t i = 0; i < m.walls.size(); i++) {
        roofWallTriangles(m, static_cast<int32_t>(i), tri);
        wallTri.insert(wallTri.end(), tri.begin(), tri.end());
    }
    int firstEntity = dimensionRecord(plan.dimensions);
    int entities = static_cast<int>(m.lines.size() + 1 + m.faces.size() + faceTri.size() / 3 + wallTri.size() / 3) + (m.checksPassed ? 0 : 1);

    DxfHeader header;
    header.insUnits = insUnitsOf(options.unit);
    header.handSeed = firstEntity + entities;
    header.dimText = plan.dimText;
    double margin = plan.dimOffset + 3.0 * plan.dimText; // the dimensions outside the outline, their text
    for (int k = 0; k < 3; k++) {
        header.extMin[k] = 0.0;
        header.extMax[k] = 0.0;
    }
    for (size_t i = 0; i < m.vertices.size(); i++) {
        DxfPoint p = toDxf(m.vertices[i]);
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; k++) {
            if (i == 0 || c[k] < header.extMin[k]) header.extMin[k] = c[k];
            if (i == 0 || c[k] > header.extMax[k]) header.extMax[k] = c[k];
        }
    }
    for (int k = 0; k < 2; k++) {
        header.extMin[k] -= margin;
        header.extMax[k] += margin;
    }
    const std::string checks = checksText(m);
    DxfNote note = {};
    if (!m.checksPassed) note = placeNote(checks, plan.labelText, header.extMin, header.extMax);

    DL_WriterA w(path, DL_Codes::AC1015);
    if (w.openFailed()) return exportWriteFailure(path, errno);
    char comment[160];
    std::snprintf(comment, sizeof comment, "KALVEDO roof: 1 drawing unit = %.9g m; x east, y north (the designer's y negated), z up", options.unit);
    w.comment(comment);
    w.comment(("KALVEDO roof self-checks: " + checks).c_str());
    writeDxfHeader(w, header);
    writeDxfTables(w, header, layers, layerCount, plan.dimensions, dimensionRecord(0), dimensionStride);

    w.sectionBlocks();
    writeDxfBlockStart(w, DxfHandles::modelSpaceBlock, DxfHandles::modelSpaceRecord, "*Model_Space", false);
    writeDxfBlockEnd(w, DxfHandles::modelSpaceEnd, DxfHandles::modelSpaceRecord);
    writeDxfBlockStart(w, DxfHandles::paperSpaceBlock, DxfHandles::paperSpaceRecord, "*Paper_Space", false);
    writeDxfBlockEnd(w, DxfHandles::paperSpaceEnd, DxfHandles::paperSpaceRecord);
    for (int i = 0; i < plan.dimensions; i++) writeDimensionBlock(w, plan, dimensionOf(m, plan, i), i);
    w.sectionEnd();

    w.sectionEntities();
    int handle = firstEntity;
    writeFootprint(w, m, plan, handle);
    writeLines(w, m, handle);
    writeLabels(w, m, plan, options.unit, handle);
    if (!m.checksPassed) writeChecksNote(w, m.message, note, handle);
    for (int i = 0; i < plan.dimensions; i++) writeDimension(w, dimensionOf(m, plan, i), i);
    write3dFaces(w, m, faceTri, "faces", handle);
    write3dFaces(w, m, wallTri, "walls", handle);
    w.sectionEnd();
    writeDxfObjects(w);
    w.dxfEOF();
    w.close();
    return endsComplete(path) ? "" : exportWriteFailure(path, errno);
}
