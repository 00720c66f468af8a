// roof_export.h: the roof model written for other programs: OBJ for 3D programs, DXF for CAD,
// SVG and PDF drawings of the plan with the roof's figures, JSON for scripts; and the figures
// as a text table.
//
// Index
//   - Formats:      RoofExportFormat, exportExtension, exportFormatNamed
//   - Settings:     exportUnit, exportError
//   - Writing:      writeRoofExport, exportRoofFile, exportRoofToStream
//   - Slot groups:  ExportTemp, startExportTemp, commitExportTemps, dropExportTemps
//   - Parts:        roofFaceTriangles, roofReportText, and the writers of each format
//
// Axes: the model keeps the designer's world (y down, as on the screen). OBJ, DXF and JSON
// write x as it is, y negated and z up, so that a plan seen from above in those programs is
// not mirrored; SVG and PDF keep the screen's orientation. Coordinates stay in world units;
// the figures (areas, lengths, heights, the volume) are given in metres, exportUnit metres to
// the world unit.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

//----------------------------------------------------------------------------------
// Formats
//----------------------------------------------------------------------------------
enum RoofExportFormat : uint8_t { ExportObj, ExportDxf, ExportSvg, ExportPdf, ExportJson };
constexpr int exportFormatCount = 5;                   // formats above

const char *exportExtension(RoofExportFormat format);  // "obj", "dxf", "svg", "pdf", "json"

//----------------------------------------------------------------------------------
// Settings
//----------------------------------------------------------------------------------
extern double exportUnit;                              // metres per world unit in the figures (1 to start)
extern std::string exportError;                        // why the last failed write failed

//----------------------------------------------------------------------------------
// Writing (all from roofModel, which must be built)
//----------------------------------------------------------------------------------
bool writeRoofExport(RoofExportFormat format, const char *path); // straight into path; false on any failure
// Through a temporary file beside path, renamed over it once complete: a failed write
// leaves no file of its own and the old file, if any, as it was.
bool exportRoofFile(RoofExportFormat format, const char *path);
bool exportRoofToStream(RoofExportFormat format, std::FILE *out); // the bytes of one export onto out

//----------------------------------------------------------------------------------
// Slot groups: several files written first, all renamed into place at the end
//----------------------------------------------------------------------------------
struct ExportTemp {
    std::string finalPath;                             // where the file goes
    std::string tempPath;                              // where it is written first
};
bool startExportTemp(const std::string &finalPath, ExportTemp &temp); // an empty temporary file beside finalPath
bool commitExportTemps(std::vector<ExportTemp> &temps); // renames each into place; false when one fails
void dropExportTemps(std::vector<ExportTemp> &temps);  // removes the temporary files

//----------------------------------------------------------------------------------
// Parts
//----------------------------------------------------------------------------------
// One figure of the roof's table: its name, its value in metres to the given power.
struct RoofFigureRow {
    const char *name;                                  // "Plan area"
    double value;                                      // in metres (power 1), square metres (2), cubic metres (3)
    int power;                                         // 0 for a plain count
};
std::vector<RoofFigureRow> roofFigureRows(double metresPerUnit); // the table of the report and the drawings

// The face's plan cut into triangles (indices into roofModel.vertices, in the face's turn).
void roofFaceTriangles(int32_t face, std::vector<int32_t> &triangles);
// The wall's upright polygon cut into triangles (indices into roofModel.vertices, in its turn).
void roofWallTriangles(int32_t wall, std::vector<int32_t> &triangles);
std::string roofReportText(double metresPerUnit);      // the figures as a table of text lines

bool writeRoofObj(const char *path);                   // faces, gable walls, footprint, one group per face
bool writeRoofDxf(const char *path);                   // the plan on layers, the faces as 3D faces
bool writeRoofDrawing(const char *path, bool pdf);     // the plan with its figures, SVG or one A4 PDF page
bool writeRoofJson(const char *path);                  // faces, lines, totals and the checks
