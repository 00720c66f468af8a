// export_dxf.cpp: the roof for CAD programs, as DXF (dxflib): the plan's lines on the layers
// outline, ridges, hips and valleys, and the roof faces on the layer faces as 3D faces
// (triangles, which is what a 3D face holds).
//
// Index
//   - Layers
//   - The file's tables and blocks
//   - writeRoofDxf
//
// x as it is, y negated, z up, as in OBJ: the plan is not mirrored in the CAD program.
#include <dxflib/dl_dxf.h>

#include <cerrno>   // Required for: errno
#include <cstdio>   // Required for: fopen(), fseek(), fread(), fclose()
#include <cstring>  // Required for: memcmp()

#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Layers
//----------------------------------------------------------------------------------
// AutoCAD colour numbers: 7 black on white paper (white on black), 1 red, 5 blue, 3 green, 8 dark grey, 9 light grey.
struct DxfLayer {
    const char *name;                                  // layer name
    int colour;                                        // its colour number
};
static constexpr DxfLayer layers[] = {{"outline", 7}, {"ridges", 1}, {"hips", 5}, {"valleys", 3}, {"faces", 8}, {"verges", 8}, {"walls", 9}};

static const char *layerOf(RoofLineClass kind)
{
    switch (kind) {
    case LineRidge: return "ridges";
    case LineHip: return "hips";
    case LineValley: return "valleys";
    case LineEave: return "outline";
    case LineVerge: return "verges";
    }
    return "outline";
}

//----------------------------------------------------------------------------------
// The file's tables and blocks
//----------------------------------------------------------------------------------
static void writeTables(DL_Dxf &dxf, DL_WriterA &dw)
{
    dxf.writeHeader(dw);
    dw.sectionEnd();
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(sizeof layers / sizeof layers[0]) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 100, "CONTINUOUS", 1.0));
    for (const DxfLayer &l : layers) dxf.writeLayer(dw, DL_LayerData(l.name, 0), DL_Attributes("", l.colour, 100, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();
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
std::string writeRoofDxf(const RoofModel &m, const char *path)
{
    DL_Dxf dxf;
    DL_WriterA *dw = dxf.out(path, DL_Codes::AC1015);
    if (dw == nullptr) return exportWriteFailure(path, errno);
    if (dw->openFailed()) {
        int err = errno;
        delete dw;
        return exportWriteFailure(path, err);
    }
    writeTables(dxf, *dw);
    dw->sectionEntities();
    for (const RoofLine &l : m.lines) {
        const Point3 &a = m.vertices[l.a], &b = m.vertices[l.b];
        dxf.writeLine(*dw, DL_LineData(a.x, -a.y, a.z, b.x, -b.y, b.z), DL_Attributes(layerOf(l.kind), 256, -1, "BYLAYER", 1.0));
    }
    std::vector<int32_t> triangles;
    for (size_t i = 0; i < m.faces.size(); i++) {
        roofFaceTriangles(m, static_cast<int32_t>(i), triangles);
        for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
            const Point3 &p = m.vertices[triangles[k]], &q = m.vertices[triangles[k + 1]], &r = m.vertices[triangles[k + 2]];
            // The other way round once y is turned (normal up); a triangle repeats its last corner.
            dxf.write3dFace(*dw, DL_3dFaceData(r.x, -r.y, r.z, q.x, -q.y, q.z, p.x, -p.y, p.z, p.x, -p.y, p.z),
                            DL_Attributes("faces", 256, -1, "BYLAYER", 1.0));
        }
    }
    for (size_t i = 0; i < m.walls.size(); i++) {
        roofWallTriangles(m, static_cast<int32_t>(i), triangles);
        for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
            const Point3 &p = m.vertices[triangles[k]], &q = m.vertices[triangles[k + 1]], &r = m.vertices[triangles[k + 2]];
            dxf.write3dFace(*dw, DL_3dFaceData(r.x, -r.y, r.z, q.x, -q.y, q.z, p.x, -p.y, p.z, p.x, -p.y, p.z),
                            DL_Attributes("walls", 256, -1, "BYLAYER", 1.0));
        }
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    delete dw;
    return endsComplete(path) ? "" : exportWriteFailure(path, errno);
}
