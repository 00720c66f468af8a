// solve_exports.h: kalvedo-solve's export options: the roof model written as OBJ, glTF, DXF,
// SVG, PDF, JSON or CityJSON, and its figures as a report, after the solve. Kept apart from the tool's own
// options; the tool asks here first for each argument, then to look at the outputs before
// anything is written, and once more after the solve.
//
// Index
//   - Requests:  SolveExports, solveExports, exportHelpText
//   - Options:   takeExportOption
//   - Targets:   keepStandardDescriptorsOpen, checkExportTargets, exportsOnStandardOutput
//   - Output:    exportsTakeStandardOutput, runSolveExports
#pragma once
#include <fcntl.h>     // Required for: fcntl(), open()
#include <sys/stat.h>  // Required for: stat(), fstat()
#include <unistd.h>    // Required for: dup2(), close()

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/export_target.h"
#include "model/roof_export.h"
#include "model/roof_model.h"
#include "solver/roof_solve.h"
#include "tools/export_cleanup.h"

//----------------------------------------------------------------------------------
// Requests
//----------------------------------------------------------------------------------
struct SolveExports {
    const char *paths[exportFormatCount];              // file of each format, "-" for standard output, null when not asked
    bool report;                                       // the figures on standard output
    double unit;                                       // metres per unit
    bool objZUp;                                       // the OBJ in the older layout: world units, z up, no .mtl
    double eaveHeight;                                 // metres from the ground to the eaves, for the CityJSON
    bool checked;                                      // the targets below were looked at
    ExportTarget targets[exportFormatCount];           // what each path names, looked at before anything is written
    ExportTarget mtlTarget;                            // where the OBJ's materials go (kind TargetRefused with no reason: none)
    int paper = 4;                                     // the drawings' paper: A4 or A3
    bool czech = false;                                // the drawings' captions in Czech
    const char *date = nullptr;                        // the drawings' date (YYYY-MM-DD); null: SOURCE_DATE_EPOCH's or today's
    const char *source = nullptr;                      // the outline file, named in the drawings
};
static SolveExports solveExports = {{}, false, 1.0, false, 0.0, false, {}, {}}; // what the command line asked for

constexpr double exportUnitLeast = 1e-6;               // a micrometre to the unit: the figures stay finite and readable
constexpr double exportUnitMost = 1e6;                 // a thousand kilometres to the unit
constexpr double eaveHeightMost = 1e4;                 // metres: ten kilometres, above any building
constexpr const char *exportTempOwner = "kalvedo-solve"; // named in the temporaries' names

static const char exportHelpText[] =
    "\n"
    "Roof model (built only when one of these is given):\n"
    "  --obj FILE   the roof as an OBJ solid (faces, walls, footprint) for 3D programs, in\n"
    "               metres, y up, with its materials in FILE's name with .mtl beside it\n"
    "  --obj-z-up   the OBJ as before: world units, x as drawn, y negated, z up, no .mtl\n"
    "  --gltf FILE  the same solid as binary glTF 2.0 (.glb), in metres, y up\n"
    "  --dxf FILE   the plan on layers and the faces as 3D faces, for CAD programs\n"
    "  --svg FILE   the plan at a stated scale in millimetres: lines by class in colour and\n"
    "               dashes, dimensions, each face's number, slope and roof area, a title\n"
    "               block with the figures, and a table of the faces with their plan areas\n"
    "  --pdf FILE   the same as a PDF (one page, more when the faces' table is long)\n"
    "  --paper A3   the drawings on A3 instead of A4 (turned as the plan fits best), at the\n"
    "               largest of 1:50, 1:100, 1:200, 1:500, 1:1000 ... that fits the sheet\n"
    "  --czech      the drawings' captions in Czech\n"
    "  --date D     the drawings' date, YYYY-MM-DD (default: SOURCE_DATE_EPOCH's day if set,\n"
    "               else today)\n"
    "  --json FILE  the outline, faces, lines, walls, totals and the self-checks, for scripts\n"
    "  --cityjson FILE  the building as CityJSON 2.0: one Building, a LoD 2.2 solid with\n"
    "               roof, wall and ground surfaces, in metres, x east, y north, z up\n"
    "  --eave-height H  metres from the ground to the eaves in the CityJSON (default 0: no\n"
    "               walls below the eaves)\n"
    "  --report     the roof's figures and each face's slope, areas and drain as a table on\n"
    "               standard output, instead of the ridges\n"
    "  --unit M     metres per unit in the figures and the OBJ's, glTF's and CityJSON's corners\n"
    "               (the DXF and JSON keep world units and name it; default 1, 1e-6 to 1e6)\n"
    "A FILE of - or /dev/stdout sends that format to standard output instead of the ridges\n"
    "(one at most). A regular FILE, or one not there yet, is written whole or not at all: a\n"
    "temporary file in its folder, on the disk before it is renamed over it (a symbolic link\n"
    "is kept and its target replaced; a replaced file keeps its permission bits, never a\n"
    "setuid or setgid bit). A character device or a FIFO is written into as it is, never\n"
    "replaced or created; /dev/stdout, /dev/stderr and /dev/fd/N are written through that\n"
    "descriptor (so >> keeps appending); an OBJ written so has no .mtl. A folder, a socket or\n"
    "anything else is refused. Two outputs that are one file (the OBJ's .mtl among them), an\n"
    "option given twice, or an output that is the outline file are usage errors, found before\n"
    "anything is written. A signal during an export removes its temporary; one left by a run\n"
    "that was killed is removed by a later run. OBJ and glTF write (x, height, y) in metres,\n"
    "y up; DXF and JSON write x as it is, y negated and z up; SVG and PDF keep the screen's\n"
    "orientation; CityJSON writes metres, x east, y north (the designer's y negated), z up.\n"
    "Seen from above, none is mirrored. With these options the status is also 4 when the roof\n"
    "model fails its self-checks (every file is still written; the JSON, the CityJSON, the\n"
    "report, the OBJ's header, the glTF's asset extras and the DXF name the failed check) or\n"
    "cannot be built after a complete solve (the JSON and\n"
    "the report are written and say why; each other file is named as not written), and 1\n"
    "when an output is refused or cannot be written in full (a full disk, a closed output;\n"
    "with a message).\n";

//----------------------------------------------------------------------------------
// Options
//----------------------------------------------------------------------------------
// argv[i] is an export option: takes it (and its value), true. error is set when it is
// malformed; false for any other argument.
static const char *const exportOptionNames[exportFormatCount] = {"--obj", "--dxf", "--svg", "--pdf", "--json", "--gltf", "--cityjson"}; // by format

static bool takeExportOption(int argc, char **argv, int &i, std::string &error)
{
    const char *const *names = exportOptionNames;
    for (int f = 0; f < exportFormatCount; f++) {
        if (std::strcmp(argv[i], names[f]) != 0) continue;
        if (i + 1 >= argc) error = std::string(names[f]) + " needs a file name";
        else if (solveExports.paths[f] != nullptr) error = std::string(names[f]) + " is given twice (one file per format)";
        else solveExports.paths[f] = argv[++i];
        return true;
    }
    if (!std::strcmp(argv[i], "--obj-z-up")) {
        solveExports.objZUp = true;
        return true;
    }
    if (!std::strcmp(argv[i], "--report")) {
        if (solveExports.report) error = "--report is given twice";
        solveExports.report = true;
        return true;
    }
    if (!std::strcmp(argv[i], "--eave-height")) {
        char *end = nullptr;
        double h = -1.0;
        if (i + 1 < argc) {
            errno = 0;
            h = std::strtod(argv[++i], &end);
        }
        if (end == nullptr || end == argv[i] || *end != '\0' || errno != 0 || !(h >= 0.0 && h <= eaveHeightMost))
            error = "--eave-height needs a number of metres from 0 to 10000";
        else solveExports.eaveHeight = h + 0.0;        // + 0.0: -0 is 0
        return true;
    }
    if (!std::strcmp(argv[i], "--paper")) {
        const char *v = i + 1 < argc ? argv[++i] : "";
        if (!std::strcmp(v, "A4") || !std::strcmp(v, "a4")) solveExports.paper = 4;
        else if (!std::strcmp(v, "A3") || !std::strcmp(v, "a3")) solveExports.paper = 3;
        else error = "--paper needs A4 or A3";
        return true;
    }
    if (!std::strcmp(argv[i], "--czech")) {
        solveExports.czech = true;
        return true;
    }
    if (!std::strcmp(argv[i], "--date")) {
        const char *v = i + 1 < argc ? argv[++i] : "";
        int y = 0, mo = 0, d = 0, n = 0;
        if (std::strlen(v) != 10 || std::sscanf(v, "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3 || n != 10 || mo < 1 || mo > 12 || d < 1 || d > 31)
            error = "--date needs a date as YYYY-MM-DD";
        else solveExports.date = v;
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
        else if (u < exportUnitLeast || u > exportUnitMost) error = "--unit must lie between 1e-6 and 1e6 metres";
        else solveExports.unit = u;
        return true;
    }
    return false;
}

//----------------------------------------------------------------------------------
// Targets
//----------------------------------------------------------------------------------
// Standard input, output and error stay taken: a descriptor the tool opens never becomes one
// of them (a temporary as standard output would take the ridges). A closed one is held by a
// read-only /dev/null, on which every write fails as on the closed descriptor.
static void keepStandardDescriptorsOpen()
{
    for (int fd = 0; fd <= 2; fd++) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// Standard output as one of the outputs: descriptor 1.
static bool takesStandardOutput(const ExportTarget &t) { return t.kind == TargetDescriptor && t.descriptor == 1; }

static bool exportsAsked();
// Looks at every output before anything is written: 0 when all can be written, else the
// status, with a message: 2 for two outputs that are one file, an output that is the outline
// file being read (also through a link) or the file standard output already goes to under
// another name; 1 for an output refused (a folder, a socket, a descriptor not open).
static int checkExportTargets(const char *inputPath)
{
    keepStandardDescriptorsOpen();
    solveExports.checked = true;
    solveExports.source = inputPath;
    if (!exportsAsked()) return 0;
    struct Output {
        std::string what;                              // "--obj FILE"
        ExportTarget target;                           // what it names
    };
    std::vector<Output> outputs;
    for (int f = 0; f < exportFormatCount; f++) {
        if (solveExports.paths[f] == nullptr) continue;
        solveExports.targets[f] = classifyExportTarget(solveExports.paths[f]);
        outputs.push_back({std::string(exportOptionNames[f]) + " " + solveExports.paths[f], solveExports.targets[f]});
    }
    // The .mtl beside an OBJ file (a y-up OBJ going to a file) joins the outputs: named for
    // the OBJ, compared with every other output and the outline as they are. An OBJ written
    // through a descriptor, into a device or a FIFO has none.
    const ExportTarget &obj = solveExports.targets[ExportObj];
    if (solveExports.paths[ExportObj] != nullptr && !solveExports.objZUp && obj.kind == TargetFile) {
        std::string mtl = exportMtlPath(obj.finalPath);
        solveExports.mtlTarget = classifyExportTarget(mtl.c_str());
        if (solveExports.mtlTarget.kind != TargetFile && solveExports.mtlTarget.kind != TargetRefused) {
            solveExports.mtlTarget.kind = TargetRefused;
            solveExports.mtlTarget.reason = "the OBJ's materials go to a regular file only";
        }
        outputs.push_back({"the OBJ's materials " + mtl, solveExports.mtlTarget});
    }
    if (solveExports.report) outputs.push_back({"--report", classifyExportTarget("/dev/stdout")});
    for (size_t a = 0; a < outputs.size(); a++)
        for (size_t b = a + 1; b < outputs.size(); b++) {
            if (!sameExportFile(outputs[a].target, outputs[b].target)) continue;
            if (takesStandardOutput(outputs[a].target) && takesStandardOutput(outputs[b].target))
                std::fprintf(stderr, "kalvedo-solve: %s and %s both write to standard output (one at most)\nTry 'kalvedo-solve --help'.\n", outputs[a].what.c_str(), outputs[b].what.c_str());
            else
                std::fprintf(stderr, "kalvedo-solve: %s and %s are one file\nTry 'kalvedo-solve --help'.\n", outputs[a].what.c_str(), outputs[b].what.c_str());
            return 2;
        }
    ExportTarget input;
    struct stat in;
    if (inputPath != nullptr && ::stat(inputPath, &in) == 0) {
        input.known = true;
        input.device = in.st_dev;
        input.inode = in.st_ino;
    }
    ExportTarget standardOutput = classifyExportTarget("/dev/stdout");
    for (const Output &o : outputs) {
        if (o.target.kind == TargetRefused) continue;
        if (input.known && sameExportFile(o.target, input)) {
            std::fprintf(stderr, "kalvedo-solve: %s is the outline file being read\nTry 'kalvedo-solve --help'.\n", o.what.c_str());
            return 2;
        }
        if (o.target.kind != TargetDescriptor && standardOutput.known && sameExportFile(o.target, standardOutput)) {
            std::fprintf(stderr, "kalvedo-solve: %s is the file standard output goes to (name it /dev/stdout)\nTry 'kalvedo-solve --help'.\n", o.what.c_str());
            return 2;
        }
    }
    for (const Output &o : outputs)
        if (o.target.kind == TargetRefused) {
            std::fprintf(stderr, "kalvedo-solve: %s refused: %s\n", o.what.c_str(), o.target.reason.c_str());
            return 1;
        }
    return 0;
}

// How many of the requests write to standard output.
static int exportsOnStandardOutput()
{
    int n = solveExports.report ? 1 : 0;
    for (int f = 0; f < exportFormatCount; f++) {
        const char *p = solveExports.paths[f];
        if (p == nullptr) continue;
        n += solveExports.checked ? takesStandardOutput(solveExports.targets[f]) : takesStandardOutput(classifyExportTarget(p));
    }
    return n;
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

// The ridges stay off standard output: an export or the report has it.
static bool exportsTakeStandardOutput() { return exportsOnStandardOutput() > 0; }

// A temporary made and entered in the signal table, the signals held meanwhile.
static std::string startToolTemp(const std::string &finalPath, ExportTemp &temp, int &slot)
{
    ExportSignalHold hold = holdExportSignals();
    std::string why = startExportTemp(finalPath, exportTempOwner, temp);
    slot = why.empty() ? enterExportTemp(temp.tempPath) : -1;
    releaseExportSignals(hold);
    return why;
}

// The temporary moved into place (commit) or removed, and out of the signal table.
static std::string endToolTemp(std::vector<ExportTemp> &temps, int slot, bool commit)
{
    ExportSignalHold hold = holdExportSignals();
    std::string why;
    if (commit) why = commitExportTemps(temps);
    else dropExportTemps(temps);
    leaveExportTemp(slot);
    releaseExportSignals(hold);
    return why;
}

// The folder a file goes in.
static std::string folderOf(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// One format into its target: "" when written, else why not.
static std::string writeToolExport(const RoofModel &model, RoofExportFormat format, const ExportTarget &target, const ExportOptions &options)
{
    std::vector<ExportTemp> temps(1);
    int slot = -1;
    if (target.kind == TargetFile) {
        removeStaleExportTemps(folderOf(target.finalPath), exportTempOwner);
        std::string why = startToolTemp(target.finalPath, temps[0], slot);
        if (!why.empty()) return why;
        ExportOptions o = options;
        int mtlSlot = -1;
        if (format == ExportObj && !options.objZUp) {  // its materials beside it, in the same group
            ExportSignalHold hold = holdExportSignals();
            why = startObjMaterials(target.finalPath, temps, o);
            if (temps.size() > 1) mtlSlot = enterExportTemp(temps[1].tempPath);
            releaseExportSignals(hold);
        }
        if (why.empty()) why = writeRoofExport(model, format, temps[0].tempPath.c_str(), o);
        std::string moved = endToolTemp(temps, slot, why.empty());
        if (mtlSlot >= 0) {
            ExportSignalHold hold = holdExportSignals();
            leaveExportTemp(mtlSlot);
            releaseExportSignals(hold);
        }
        return why.empty() ? moved : why;
    }
    // A device, a FIFO or a descriptor: the export whole in a temporary first, then copied.
    std::string folder = exportTempFolder();
    removeStaleExportTemps(folder, exportTempOwner);
    std::string why = startToolTemp(folder + "/kalvedo-export." + exportExtension(format), temps[0], slot);
    if (!why.empty()) return why;
    why = writeRoofExport(model, format, temps[0].tempPath.c_str(), options);
    if (why.empty() && target.kind == TargetDescriptor) {
        if (target.descriptor == 1 && std::fflush(stdout) != 0) why = exportWriteFailure("to standard output", errno);
        if (why.empty()) why = copyExportToDescriptor(temps[0].tempPath.c_str(), target.descriptor);
    } else if (why.empty()) {
        int fd = ::open(target.finalPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); // never O_CREAT: a device or FIFO is not made
        struct stat st;
        if (fd < 0) why = exportWriteFailure(target.path.c_str(), errno);
        else if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) why = target.path + " changed while it was opened";
        if (why.empty()) why = copyExportToDescriptor(temps[0].tempPath.c_str(), fd);
        if (fd >= 0 && ::close(fd) != 0 && why.empty()) why = exportWriteFailure(target.path.c_str(), errno);
    }
    endToolTemp(temps, slot, false);
    return why;
}

// After the solve, the targets looked at (checkExportTargets): builds the model and writes
// what was asked. Gives the exit status it adds: 0 (nothing to add), 1 (a file could not be
// written), 4 (no model, or one that fails its checks: what can be written still is, and says
// which check failed). Messages go to standard error.
static int runSolveExports(const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &roofRidges, bool complete)
{
    if (!exportsAsked()) return 0;
    if (!complete) {
        std::fprintf(stderr, "kalvedo-solve: no complete roof: nothing exported\n");
        return 4;
    }
    const RoofModel model = buildRoofModel(rings, roofRidges);
    // A model that could not be built still gets its JSON (the outline and why) and its
    // report; every other format is named as not written, none left out in silence.
    if (!model.built) std::fprintf(stderr, "kalvedo-solve: no roof model: %s\n", model.message.c_str());
    installExportCleanup();
    ExportOptions options;
    options.unit = solveExports.unit;
    options.objZUp = solveExports.objZUp;
    options.tempOwner = exportTempOwner;
    options.outline = &rings;
    options.eaveHeight = solveExports.eaveHeight;
    options.paper = solveExports.paper;
    options.czech = solveExports.czech;
    if (solveExports.date != nullptr) options.date = solveExports.date;
    if (solveExports.source != nullptr) options.sourceName = solveExports.source;
    int status = 0;
    for (int pass = 0; pass < 2; pass++)               // the files first, then what goes straight out
        for (int f = 0; f < exportFormatCount; f++) {
            const char *path = solveExports.paths[f];
            const ExportTarget &target = solveExports.targets[f];
            if (path == nullptr || (target.kind == TargetFile) != (pass == 0)) continue;
            if (!model.built && f != ExportJson) {
                std::fprintf(stderr, "kalvedo-solve: %s %s not written: there is no roof model\n", exportOptionNames[f], path);
                continue;
            }
            std::string why = writeToolExport(model, static_cast<RoofExportFormat>(f), target, options);
            if (!why.empty()) {
                std::fprintf(stderr, "kalvedo-solve: cannot write %s: %s\n", path, why.c_str());
                status = 1;
            }
        }
    if (solveExports.report) {
        std::string text = roofReportText(model, solveExports.unit);
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "kalvedo-solve: cannot write the report: %s\n", std::strerror(errno));
            status = 1;
        }
    }
    if (!model.built) return status != 0 ? status : 4;
    if (!model.checksPassed) {
        std::fprintf(stderr, "kalvedo-solve: the roof model fails its self-checks: %s\n", model.message.c_str());
        if (status == 0) status = 4;
    }
    return status;
}
