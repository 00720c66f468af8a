// export_obj.cpp: the roof as a Wavefront OBJ solid: the roof faces with their 3D corners and
// the footprint as the bottom face, which together close (every edge shared by two faces).
//
// Index
//   - writeRoofObj
//
// x as it is, y negated, z up: seen from above the plan is the designer's, not mirrored. The
// model's faces run clockwise in that picture: they are written the other way round, so that
// every face turns counter-clockwise seen from outside and its normal points out of the solid.
#include <cerrno>  // Required for: errno
#include <cstdio>  // Required for: fopen(), fprintf(), fclose()

#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// writeRoofObj
//----------------------------------------------------------------------------------
std::string writeRoofObj(const RoofModel &m, const char *path)
{
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    const RoofFigures &t = m.figures;
    std::fprintf(f, "# KALVEDO roof: %zu faces, plan area %.10g, roof area %.10g, height %.10g (world units)\n", m.faces.size(), t.planArea, t.roofArea,
                 t.height);
    std::fprintf(f, "# x as drawn, y turned round (the designer's y grows downward), z up\n");
    std::fprintf(f, "o roof\n");
    for (const Point3 &v : m.vertices) std::fprintf(f, "v %.17g %.17g %.17g\n", v.x + 0.0, v.y == 0.0 ? 0.0 : -v.y, v.z + 0.0); // + 0.0: no "-0"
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
    bool ok = !std::ferror(f);
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}
