// roof_export.h: the roof model written for other programs: OBJ and glTF for 3D programs, DXF for CAD,
// SVG and PDF drawings of the plan with the roof's figures, JSON for scripts, CityJSON for
// city models; and the figures as a text table.
//
// A public header of the model library.
//
// Index
//   - Formats:      RoofExportFormat, exportExtension, exportFormatNamed
//   - Options:      ExportOptions
//   - Writing:      writeRoofExport, exportRoofFile, exportRoofToDescriptor, exportRoofToStream
//   - Slot groups:  ExportTemp, startExportTemp, commitExportTemps, dropExportTemps
//   - Parts:        roofFaceTriangles, roofReportText, and the writers of each format
//
// Axes: the model keeps the designer's world (y down, as on the screen). OBJ and glTF write
// (x, height, y) in metres, y up and right-handed as 3D programs take them (the OBJ z up in
// world units with ExportOptions::objZUp); DXF and JSON write x as it is, y negated and z up
// (CityJSON the same in metres: x east, y north, z up from the ground).
// Every one of them shows the plan seen from above not mirrored; SVG and PDF keep the
// screen's orientation. Coordinates stay in world units;
// the figures (areas, lengths, heights, the volume) are given in metres, ExportOptions::unit
// metres to the world unit. Every writer reads only its model and options and gives back why
// it failed ("" when written): any number run at once.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Formats
//----------------------------------------------------------------------------------
enum RoofExportFormat : uint8_t { ExportObj, ExportDxf, ExportSvg, ExportPdf, ExportJson, ExportGltf, ExportCityJson };
constexpr int exportFormatCount = 7;                   // formats above

const char *exportExtension(RoofExportFormat format);  // "obj", "dxf", "svg", "pdf", "json", "glb", "city.json"
std::string exportMtlPath(const std::string &objPath); // the OBJ's materials beside it: its name with the extension .mtl

//----------------------------------------------------------------------------------
// Options
//----------------------------------------------------------------------------------
struct ExportOptions {
    double unit = 1.0;                                 // metres per world unit in the figures
    bool objZUp = false;                               // OBJ in world units, y negated and z up, no materials (the older layout)
    std::string mtlName;                               // the OBJ's mtllib name; empty: none (exportRoofFile sets it beside the file)
    const char *tempOwner = "kalvedo";                 // the program named in its temporaries' names
    const std::vector<RoofRing> *outline = nullptr;    // the rings the model was built from, for the JSON (none: left out)
    double eaveHeight = 0.0;                           // metres from the ground to the eaves: CityJSON's walls below them (0: none)
    int paper = 4;                                     // the drawings' paper: 4 (A4) or 3 (A3), turned as the plan fits best
    bool czech = false;                                // the drawings' captions in Czech
    std::string date;                                  // the drawings' date, YYYY-MM-DD; empty: SOURCE_DATE_EPOCH's day, else today's
    std::string sourceName;                            // the outline file the drawings are of, named in their title block
};

//----------------------------------------------------------------------------------
// Writing (from a built model; each gives "" when written, else why not)
//----------------------------------------------------------------------------------
// Straight into path.
std::string writeRoofExport(const RoofModel &model, RoofExportFormat format, const char *path, const ExportOptions &options);
// Into what path names (model/export_target.h): a regular file or a new one through a
// temporary in its folder (a link's target's), on the disk before it is renamed over it,
// so a failed write leaves no file of its own and the old file, if any, as it was; a
// character device, a FIFO or a descriptor of the process written into directly, never
// replaced or created; anything else refused.
std::string exportRoofFile(const RoofModel &model, RoofExportFormat format, const char *path, const ExportOptions &options);
// The bytes of one export onto the descriptor fd, through a finished temporary in the
// temporary folder, every write checked.
std::string exportRoofToDescriptor(const RoofModel &model, RoofExportFormat format, int fd, const ExportOptions &options);
// The bytes of one export onto out, every write and the final flush checked.
std::string exportRoofToStream(const RoofModel &model, RoofExportFormat format, std::FILE *out, const ExportOptions &options);
std::string exportTempFolder();                        // where a direct write's temporary goes: $TMPDIR, else /tmp

//----------------------------------------------------------------------------------
// Slot groups: several files written first, all renamed into place at the end
//----------------------------------------------------------------------------------
struct ExportTemp {
    std::string finalPath;                             // where the file goes
    std::string tempPath;                              // where it is written first
};
// An empty temporary file ".NAME.OWNER.PID.XXXXXX.tmp" in finalPath's folder, with the mode
// the file will have (a replaced file's permission bits without setuid or setgid); "" or why not.
std::string startExportTemp(const std::string &finalPath, const char *owner, ExportTemp &temp);
std::string commitExportTemps(std::vector<ExportTemp> &temps); // each on the disk, then each renamed into place; "" or why one failed (then none moved or all dropped)
void dropExportTemps(std::vector<ExportTemp> &temps);  // removes the temporary files
// The materials of an OBJ going to objPath, written to a temporary file beside it (appended to
// temps, to be renamed with them) and named in options.mtlName: "" or why not.
std::string startObjMaterials(const std::string &objPath, std::vector<ExportTemp> &temps, ExportOptions &options);

//----------------------------------------------------------------------------------
// Parts
//----------------------------------------------------------------------------------
// One figure of the roof's table: its name, its value in metres to the given power.
struct RoofFigureRow {
    const char *name;                                  // "Plan area"
    double value;                                      // in metres (power 1), square metres (2), cubic metres (3)
    int power;                                         // 0 for a plain count
};
std::vector<RoofFigureRow> roofFigureRows(const RoofModel &model, double metresPerUnit); // the table of the report and the drawings

// The face's plan cut into triangles (indices into model.vertices, in the face's turn).
void roofFaceTriangles(const RoofModel &model, int32_t face, std::vector<int32_t> &triangles);
// The wall's upright polygon cut into triangles (indices into model.vertices, in its turn).
void roofWallTriangles(const RoofModel &model, int32_t wall, std::vector<int32_t> &triangles);
// The footprint cut into triangles (indices into model.vertices, turning as the faces do).
void roofFootprintTriangles(const RoofModel &model, std::vector<int32_t> &triangles);
std::string roofReportText(const RoofModel &model, double metresPerUnit); // the figures as a table of text lines

// The writers of each format, straight into path: "" when written, else why not.
std::string writeRoofObj(const RoofModel &model, const char *path, const ExportOptions &options); // faces, gable walls, footprint, one group per face
std::string writeRoofMtl(const char *path);            // the OBJ's materials: roof, wall, footprint
std::string writeRoofGltf(const RoofModel &model, const char *path, const ExportOptions &options); // binary glTF: a mesh per class, in metres, y up
std::string writeRoofDxf(const RoofModel &model, const char *path, const ExportOptions &options); // the plan on layers with units, labels and dimensions; the faces as 3D faces
std::string writeRoofDrawing(const RoofModel &model, const char *path, bool pdf, const ExportOptions &options); // the plan at a stated scale with its figures, SVG or PDF
std::string writeRoofSvg(const RoofModel &model, const char *path, const ExportOptions &options); // SVG in millimetres, text as text, a group per class
std::string writeRoofPdf(const RoofModel &model, const char *path, const ExportOptions &options); // PDF through cairo: the plan's sheet, then the table's
std::string writeRoofJson(const RoofModel &model, const char *path, const ExportOptions &options); // the outline, faces, lines, totals and the checks (an unbuilt model: the outline and why)
std::string writeRoofCityJson(const RoofModel &model, const char *path, const ExportOptions &options); // CityJSON 2.0: one Building, its LoD 2 solid (model/export_cityjson.h for many)
std::string exportWriteFailure(const char *path, int err); // "cannot write path" and the system's reason for err (none when 0)
