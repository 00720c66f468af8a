// export_obj.cpp: the roof as a Wavefront OBJ solid: the roof faces with their 3D corners,
// the gable walls and the footprint as the bottom face, which together close (every edge
// shared by two faces); and the materials file beside it.
//
// Index
//   - Axes
//   - The self-checks' line
//   - The older layout (z up, world units)
//   - writeRoofObj
//   - writeRoofMtl, exportMtlPath, startObjMaterials
//
// 3D programs read an OBJ as y up and right-handed (Blender's importer at its defaults,
// assimp, f3d). A corner (x, y, z) of the designer's world goes to (x, z, y) times the unit:
// x as drawn, the height up, the designer's y (downward on the screen) toward the viewer.
// Seen from above (looking down -y) x runs right and +z down the picture: the screen's plan,
// not mirrored. That map is the older layout's (x, -y, z) turned a quarter round x (a
// rotation, not a mirror), so the faces keep its turn: the model's faces run clockwise on the
// screen and are written the other way round, counter-clockwise seen from outside, normals out.
#include <cerrno>  // Required for: errno
#include <cmath>   // Required for: atan()
#include <cstdio>  // Required for: fopen(), fprintf(), fclose()

#include "model/class_colours.h"
#include "model/export_target.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Axes
//----------------------------------------------------------------------------------
static double clean(double v) { return v + 0.0; }     // + 0.0: no "-0"

static double degrees(double radians) { return radians * 180.0 / (4.0 * std::atan(1.0)); }

//----------------------------------------------------------------------------------
// The self-checks' line
//----------------------------------------------------------------------------------
// A model that fails a self-check is written all the same; its header says which check
// failed, on one comment line (a line break in the message would end the comment early).
static void writeChecksLine(std::FILE *f, const RoofModel &m)
{
    if (m.checksPassed) {
        std::fprintf(f, "# self-checks: all passed\n");
        return;
    }
    std::fprintf(f, "# self-checks: FAILED: ");
    for (char c : m.message) std::fputc(c == '\n' || c == '\r' ? ' ' : c, f);
    std::fprintf(f, "\n");
}

//----------------------------------------------------------------------------------
// The older layout (z up, world units)
//----------------------------------------------------------------------------------
// x as it is, y negated, z up, in world units, no materials: kept byte for byte for those
// whose pipelines take it (a model that fails its checks gets one more comment line).
static void writeZUp(std::FILE *f, const RoofModel &m)
{
    const RoofFigures &t = m.figures;
    std::fprintf(f, "# KALVEDO roof: %zu faces, plan area %.10g, roof area %.10g, height %.10g (world units)\n", m.faces.size(), t.planArea, t.roofArea,
                 t.height);
    std::fprintf(f, "# x as drawn, y turned round (the designer's y grows downward), z up\n");
    if (!m.checksPassed) writeChecksLine(f, m);
    std::fprintf(f, "o roof\n");
    for (const Point3 &v : m.vertices) std::fprintf(f, "v %.17g %.17g %.17g\n", clean(v.x), v.y == 0.0 ? 0.0 : -v.y, clean(v.z));
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &face = m.faces[i];
        std::fprintf(f, "g face%zu\nf", i);
        for (int32_t k = face.count - 1; k >= 0; k--) std::fprintf(f, " %d", m.faceVertices[face.first + k] + 1);
        std::fprintf(f, "\n");
    }
    for (size_t i = 0; i < m.walls.size(); i++) {
        const RoofWall &w = m.walls[i];
        std::fprintf(f, "g wall%zu\nf", i);
        for (int32_t k = w.count - 1; k >= 0; k--) std::fprintf(f, " %d", m.wallVertices[w.first + k] + 1);
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "g footprint\nf");
    for (size_t k = m.footprint.size(); k-- > 0;) std::fprintf(f, " %d", m.footprint[k] + 1);
    std::fprintf(f, "\n");
}

//----------------------------------------------------------------------------------
// writeRoofObj
//----------------------------------------------------------------------------------
// y up in metres, each group named for its face or wall, the outline edge it stands on and
// its slope, with its class's material.
static void writeYUp(std::FILE *f, const RoofModel &m, const ExportOptions &o)
{
    const RoofFigures &t = m.figures;
    const double u = o.unit;
    std::fprintf(f, "# KALVEDO roof: %zu faces, %zu walls, plan area %.10g m2, roof area %.10g m2, height %.10g m\n", m.faces.size(), m.walls.size(),
                 t.planArea * u * u, t.roofArea * u * u, t.height * u);
    std::fprintf(f, "# units: metres (1 world unit = %.10g m)\n", u);
    std::fprintf(f, "# axes: y up, right-handed; x as drawn, z the designer's y (down the screen), so the plan seen from above is as drawn\n");
    writeChecksLine(f, m);
    if (!o.mtlName.empty()) std::fprintf(f, "mtllib %s\n", o.mtlName.c_str());
    std::fprintf(f, "o roof\n");
    for (const Point3 &v : m.vertices) std::fprintf(f, "v %.17g %.17g %.17g\n", clean(v.x * u), clean(v.z * u), clean(v.y * u));
    std::fprintf(f, "usemtl %s\n", classColours[0].name);
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &face = m.faces[i];
        std::fprintf(f, "g face%zu_edge%d_slope%.4gdeg\nf", i, face.edge, degrees(face.slope));
        for (int32_t k = face.count - 1; k >= 0; k--) std::fprintf(f, " %d", m.faceVertices[face.first + k] + 1);
        std::fprintf(f, "\n");
    }
    if (!m.walls.empty()) std::fprintf(f, "usemtl %s\n", classColours[1].name);
    for (size_t i = 0; i < m.walls.size(); i++) {
        const RoofWall &w = m.walls[i];
        std::fprintf(f, "g wall%zu_edge%d_slope90deg\nf", i, w.edge);
        for (int32_t k = w.count - 1; k >= 0; k--) std::fprintf(f, " %d", m.wallVertices[w.first + k] + 1);
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "usemtl %s\n", classColours[2].name);
    std::fprintf(f, "g footprint\nf");
    for (size_t k = m.footprint.size(); k-- > 0;) std::fprintf(f, " %d", m.footprint[k] + 1);
    std::fprintf(f, "\n");
}

std::string writeRoofObj(const RoofModel &m, const char *path, const ExportOptions &options)
{
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    if (options.objZUp) writeZUp(f, m);
    else writeYUp(f, m, options);
    bool ok = !std::ferror(f);
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}

//----------------------------------------------------------------------------------
// writeRoofMtl, exportMtlPath, startObjMaterials
//----------------------------------------------------------------------------------
std::string writeRoofMtl(const char *path)
{
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    std::fprintf(f, "# KALVEDO roof materials: the roof faces, the gable walls, the footprint\n");
    for (const ClassColour &c : classColours) {
        std::fprintf(f, "newmtl %s\nKa %.2f %.2f %.2f\nKd %.2f %.2f %.2f\nKs 0.00 0.00 0.00\nd 1\nillum 1\n", c.name, c.r, c.g, c.b, c.r, c.g, c.b);
    }
    bool ok = !std::ferror(f);
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}

// The extension of the file's own name gives way to .mtl ("roof.obj" -> "roof.mtl"); a name
// without one, or only a leading dot, gets .mtl added.
std::string exportMtlPath(const std::string &objPath)
{
    size_t slash = objPath.rfind('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = objPath.rfind('.');
    if (dot == std::string::npos || dot <= nameAt) return objPath + ".mtl";
    return objPath.substr(0, dot) + ".mtl";
}

std::string startObjMaterials(const std::string &objPath, std::vector<ExportTemp> &temps, ExportOptions &options)
{
    std::string mtlPath = exportMtlPath(objPath);
    if (mtlPath == objPath) return "cannot write " + mtlPath + ": the OBJ's materials would take its own name";
    ExportTarget target = classifyExportTarget(mtlPath.c_str()); // a link kept, its target replaced, as for every file
    if (target.kind == TargetRefused) return "cannot write " + mtlPath + ": " + target.reason;
    if (target.kind != TargetFile) return "cannot write " + mtlPath + ": the OBJ's materials go to a regular file only";
    options.mtlName = mtlPath.substr(mtlPath.rfind('/') + 1); // npos + 1: the whole name
    temps.emplace_back();
    std::string why = startExportTemp(target.finalPath, options.tempOwner, temps.back());
    return why.empty() ? writeRoofMtl(temps.back().tempPath.c_str()) : why;
}
