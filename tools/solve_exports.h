// solve_exports.h: kalvedo-solve's export options: the roof model written as OBJ, glTF, DXF,
// SVG, PDF or JSON, and its figures as a report, after the solve. Kept apart from the tool's own
// options; the tool asks here first for each argument and once more after the solve.
//
// Index
//   - Requests:  SolveExports, solveExports, exportHelpText
//   - Options:   takeExportOption
//   - Output:    exportsTakeStandardOutput, runSolveExports
#pragma once
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/roof_export.h"
#include "model/roof_model.h"
#include "solver/roof_solve.h"

//----------------------------------------------------------------------------------
// Requests
//----------------------------------------------------------------------------------
struct SolveExports {
    const char *paths[exportFormatCount];              // file of each format, "-" for standard output, null when not asked
    bool report;                                       // the figures on standard output
    double unit;                                       // metres per unit
    bool objZUp;                                       // the OBJ in the older layout: world units, z up, no .mtl
};
static SolveExports solveExports = {{}, false, 1.0, false}; // what the command line asked for

static const char exportHelpText[] =
    "\n"
    "Roof model (built only when one of these is given):\n"
    "  --obj FILE   the roof as an OBJ solid (faces, walls, footprint) for 3D programs, in\n"
    "               metres, y up, with its materials in FILE's name with .mtl beside it\n"
    "  --obj-z-up   the OBJ as before: world units, x as drawn, y negated, z up, no .mtl\n"
    "  --gltf FILE  the same solid as binary glTF 2.0 (.glb), in metres, y up\n"
    "  --dxf FILE   the plan on layers and the faces as 3D faces, for CAD programs\n"
    "  --svg FILE   the plan with the lines in colour, each face's slope and area, the figures\n"
    "  --pdf FILE   the same on one A4 page\n"
    "  --json FILE  faces, lines, totals and the self-checks, for scripts\n"
    "  --report     the roof's figures as a table on standard output, instead of the ridges\n"
    "  --unit M     metres per unit in the figures and the OBJ's and glTF's corners (default 1)\n"
    "A FILE of - sends that format to standard output instead of the ridges (one at most).\n"
    "Files are written whole or not at all (a temporary file renamed into place). OBJ and glTF\n"
    "write (x, height, y) in metres, y up; DXF and JSON write x as it is, y negated and z up;\n"
    "SVG and PDF keep the screen's orientation. Seen from above, none is mirrored.\n"
    "With these options the status is also 4 when the roof model fails its self-checks, and\n"
    "1 when a file cannot be written (with a message).\n";

//----------------------------------------------------------------------------------
// Options
//----------------------------------------------------------------------------------
// argv[i] is an export option: takes it (and its value), true. error is set when it is
// malformed; false for any other argument.
static bool takeExportOption(int argc, char **argv, int &i, std::string &error)
{
    static const char *const names[exportFormatCount] = {"--obj", "--dxf", "--svg", "--pdf", "--json", "--gltf"};
    for (int f = 0; f < exportFormatCount; f++) {
        if (std::strcmp(argv[i], names[f]) != 0) continue;
        if (i + 1 >= argc) error = std::string(names[f]) + " needs a file name";
        else solveExports.paths[f] = argv[++i];
        return true;
    }
    if (!std::strcmp(argv[i], "--obj-z-up")) {
        solveExports.objZUp = true;
        return true;
    }
    if (!std::strcmp(argv[i], "--report")) {
        solveExports.report = true;
        return true;
    }
    if (!std::strcmp(argv[i], "--unit")) {
        char *end = nullptr;
        double u = 0.0;
        if (i + 1 < argc) {
            errno = 0;
            u = std::strtod(argv[++i], &end);
        }
        if (end == nullptr || end == argv[i] || *end != '\0' || errno != 0 || !std::isfinite(u) || !(u > 0.0)) error = "--unit needs a positive number of metres";
        else solveExports.unit = u;
        return true;
    }
    return false;
}

//----------------------------------------------------------------------------------
// Output
//----------------------------------------------------------------------------------
static bool exportsAsked()
{
    for (const char *p : solveExports.paths)
        if (p != nullptr) return true;
    return solveExports.report;
}

// How many of the requests write to standard output.
static int exportsOnStandardOutput()
{
    int n = solveExports.report ? 1 : 0;
    for (const char *p : solveExports.paths) n += p != nullptr && !std::strcmp(p, "-");
    return n;
}

// The ridges stay off standard output: an export or the report has it.
static bool exportsTakeStandardOutput() { return exportsOnStandardOutput() > 0; }

// After the solve: builds the model and writes what was asked. Gives the exit status it
// adds: 0 (nothing to add), 1 (a file could not be written), 4 (no model, or one that fails
// its checks). Messages go to standard error.
static int runSolveExports(const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &roofRidges, bool complete)
{
    if (!exportsAsked()) return 0;
    if (!complete) {
        std::fprintf(stderr, "kalvedo-solve: no complete roof: nothing exported\n");
        return 4;
    }
    const RoofModel model = buildRoofModel(rings, roofRidges);
    if (!model.built) {
        std::fprintf(stderr, "kalvedo-solve: no roof model: %s\n", model.message.c_str());
        return 4;
    }
    ExportOptions options;
    options.unit = solveExports.unit;
    options.objZUp = solveExports.objZUp;
    int status = 0;
    for (int f = 0; f < exportFormatCount; f++) {
        const char *path = solveExports.paths[f];
        if (path == nullptr || !std::strcmp(path, "-")) continue;
        std::string why = exportRoofFile(model, static_cast<RoofExportFormat>(f), path, options);
        if (!why.empty()) {
            std::fprintf(stderr, "kalvedo-solve: cannot write %s: %s\n", path, why.c_str());
            status = 1;
        }
    }
    for (int f = 0; f < exportFormatCount; f++) {
        const char *path = solveExports.paths[f];
        if (path == nullptr || std::strcmp(path, "-") != 0) continue;
        std::string why = exportRoofToStream(model, static_cast<RoofExportFormat>(f), stdout, options);
        if (!why.empty()) {
            std::fprintf(stderr, "kalvedo-solve: cannot write the %s export: %s\n", exportExtension(static_cast<RoofExportFormat>(f)), why.c_str());
            status = 1;
        }
    }
    if (solveExports.report) {
        std::string text = roofReportText(model, solveExports.unit);
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "kalvedo-solve: cannot write the report\n");
            status = 1;
        }
    }
    if (!model.checksPassed) {
        std::fprintf(stderr, "kalvedo-solve: the roof model fails its self-checks: %s\n", model.message.c_str());
        if (status == 0) status = 4;
    }
    return status;
}
