// kalvedo_solve.cpp: the batch solver. Reads an outline file, solves it with the roof engine
// (the library alone, no observer: a silent solve), and prints one line per ridge segment.
//
// Index
//   - Help and messages
//   - Reading the file
//   - Solving and printing
//   - Entry
//
// Standard output carries only the ridges ("sx sy ex ey", each number printed so that it
// reads back as the same double); the beep and every message go to standard error.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/fp_env.h"
#include "foundation/geometry.h"
#include "solver/outline_file.h"
#include "solver/roof_solve.h"
#include "tools/solve_exports.h"

//----------------------------------------------------------------------------------
// Help and messages
//----------------------------------------------------------------------------------
enum ExitStatus { ExitComplete = 0, ExitUnreadable = 1, ExitUsage = 2, ExitTooFewEdges = 3, ExitNotComplete = 4 };

static const char helpText[] =
    "Usage: kalvedo-solve [--repeat N] [--full-search] [--memory-budget MIB] [EXPORTS] FILE.str\n"
    "       kalvedo-solve --help | --version\n"
    "\n"
    "Reads the outline in FILE.str (the designer's outline file: one line per edge with the\n"
    "start corner and the slope in degrees), computes its roof with the roof engine\n"
    "(a silent solve) and writes one line per ridge segment to standard output, in the\n"
    "order the solver found them: start x, start y, end x, end y, separated by blanks, each\n"
    "number printed so that it reads back as the same double. Nothing else goes to standard\n"
    "output; the beep and all messages go to standard error.\n"
    "\n"
    "  --repeat N   solve N times (N >= 1) and print the last roof once, for timing\n"
    "  --full-search  find each event by trying every corner against every edge (the slow\n"
    "               reference the event queue is checked against) instead of the queue\n"
    "  --memory-budget MIB  the most memory the solve may hold, in MiB (1 or more); without\n"
    "               it 256 MiB, or 4 KiB a corner where that is more (the engine holds 1 to 2)\n"
    "  --help       this text\n"
    "  --version    print the program's name and version\n"
    "\n"
    "Exit status:\n"
    "  0  the roof is complete\n"
    "  1  the file cannot be opened or read, or standard output did not take every ridge (a\n"
    "     full disk, a closed output; with a message)\n"
    "  2  usage error\n"
    "  3  the outline has fewer than three edges\n"
    "  4  the roof is not complete: the solver got stuck, its roof failed its own check (a\n"
    "     ridge end off its two roof planes, or one that meets no other ridge and not the\n"
    "     outline), the roof model built from its ridges does not agree (no model, or one\n"
    "     that fails its self-checks), it ran out of memory, or it refused the outline (one\n"
    "     that crosses or touches itself, named by two of its edges, a slope of 0 or less or\n"
    "     of more than 90 degrees, a corner that is not a finite number, corners that are\n"
    "     not distinct at the outline's size, an outline with no area, or gable walls (90\n"
    "     degrees) all round the outline or round a part of it that no roof plane reaches);\n"
    "     the partial roof is printed and a message says why; a complete roof always has\n"
    "     at least one ridge\n";

static int usageError(const char *what)
{
    std::fprintf(stderr, "kalvedo-solve: %s\nTry 'kalvedo-solve --help'.\n", what);
    return ExitUsage;
}

//----------------------------------------------------------------------------------
// Solving and printing
//----------------------------------------------------------------------------------
// The file's records as one ring: each a corner and the slope, in degrees, of the edge that
// starts there.
static std::vector<RoofRing> ringsOf(const std::vector<OutlineRecord> &records)
{
    RoofRing ring;
    for (const OutlineRecord &r : records) ring.push_back({{r.x, r.y}, degToRad(r.degrees)});
    return {ring};
}

// The solve's memory budget: the one asked for (MiB), else a floor of 256 MiB that grows by
// 4 KiB a corner, room over the 1 to 2 KiB a corner the engine holds at its peak, so that a
// town's outline of a few hundred thousand corners is not refused for its size alone.
static uint64_t memoryBudgetFor(size_t corners, long askedMiB)
{
    if (askedMiB > 0) return static_cast<uint64_t>(askedMiB) << 20;
    constexpr uint64_t floorBytes = uint64_t{256} << 20, perCorner = uint64_t{4} << 10;
    return std::max(floorBytes, perCorner * static_cast<uint64_t>(corners));
}

// Every line and the final flush checked: false, with a message, when standard output did not
// take them all (a full disk, a closed output), so that a cut list never passes for the roof.
static bool printRidges(const std::vector<RoofRidge> &ridges)
{
    bool ok = true;
    for (const RoofRidge &r : ridges) ok = ok && std::printf("%.17g %.17g %.17g %.17g\n", r.start.x, r.start.y, r.end.x, r.end.y) > 0;
    if (std::fflush(stdout) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "kalvedo-solve: cannot write the ridges to standard output: %s\n", std::strerror(errno));
    return ok;
}

// Why the roof model of a complete solve is not the roof: no model, or one that fails its
// self-checks; empty when the model agrees.
static std::string modelDisagrees(const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &ridges)
{
    RoofModelBuilder builder;
    const RoofModel &model = buildRoofModel(builder, rings, ridges);
    if (!model.built) return "no roof model: " + model.message;
    if (!model.checksPassed) return "its self-checks fail: " + model.message;
    return std::string();
}

// The bell character: a solve that did not end complete.
static void beep()
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

//----------------------------------------------------------------------------------
// Entry
//----------------------------------------------------------------------------------
int main(int argc, char **argv)
{
    keepStandardDescriptorsOpen();                     // before any file is opened
    const char *path = nullptr;
    long repeat = 1;
    long budgetMiB = 0;                                // --memory-budget; 0: from the corners
    SolveOptions options;                              // a silent solve: no observer
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--help")) {
            std::fputs(helpText, stdout);
            std::fputs(exportHelpText, stdout);
            return ExitComplete;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::fputs("kalvedo-solve " KALVEDO_VERSION "\n", stdout);
            return ExitComplete;
        }
        if (!std::strcmp(argv[i], "--repeat")) {
            if (i + 1 >= argc) return usageError("--repeat needs a count");
            char *end = nullptr;
            errno = 0;
            repeat = std::strtol(argv[++i], &end, 10);
            if (errno != 0 || end == argv[i] || *end != '\0' || repeat < 1) return usageError("--repeat needs a whole number of at least 1");
            continue;
        }
        if (!std::strcmp(argv[i], "--memory-budget")) {
            if (i + 1 >= argc) return usageError("--memory-budget needs a size in MiB");
            char *end = nullptr;
            errno = 0;
            budgetMiB = std::strtol(argv[++i], &end, 10);
            if (errno != 0 || end == argv[i] || *end != '\0' || budgetMiB < 1 || budgetMiB > (long{1} << 30))
                return usageError("--memory-budget needs a whole number of MiB, 1 or more");
            continue;
        }
        std::string exportProblem;
        if (takeExportOption(argc, argv, i, exportProblem)) {
            if (!exportProblem.empty()) return usageError(exportProblem.c_str());
            continue;
        }
        if (!std::strcmp(argv[i], "--full-search")) {
            options.finder = FinderFullSearch;
            continue;
        }
        if (argv[i][0] == '-' && argv[i][1] != '\0') return usageError("unknown option");
        if (path != nullptr) return usageError("only one outline file");
        path = argv[i];
    }
    if (path == nullptr) return usageError("no outline file given");
    if (exportsOnStandardOutput() > 1) return usageError("only one of --report and the exports to - can use standard output");
    int targets = checkExportTargets(path);            // every output looked at before anything is written
    if (targets != 0) return targets;

    std::vector<OutlineRecord> records;
    OutlineKeywords keywords;
    OutlineReadError readError;
    if (!readOutlineFile(path, records, keywords, readError)) { // regular files only, read once, never blocking
        if (readError.line > 0) std::fprintf(stderr, "kalvedo-solve: cannot read %s: line %ld: %s\n", path, readError.line, readError.reason.c_str());
        else std::fprintf(stderr, "kalvedo-solve: cannot read %s: %s\n", path, readError.reason.c_str());
        return ExitUnreadable;
    }
    if (records.size() < 3) {
        std::fprintf(stderr, "kalvedo-solve: %s holds fewer than three edges\n", path);
        return ExitTooFewEdges;
    }

    const std::vector<RoofRing> rings = ringsOf(records);
    options.memoryBudget = memoryBudgetFor(records.size(), budgetMiB);
    RoofSolver solver;                                 // one object for every repeat: its scratch is reused
    for (long i = 0; i < repeat; i++) {
        fpTrapsArm();                                  // as in the designer
        solveRings(solver, rings, options);
        fpTrapsDisarm();                               // the C library's formatting follows
    }
    const SolveResult result = std::move(solver.result);
    solver = RoofSolver();                             // the solve's scratch given back before the model is built: their peaks do not add up
    // A roof reported complete is there: a complete solve without a single ridge is none.
    bool complete = result.outcome == SolveComplete && !result.ridges.empty();
    // Complete means the roof model agrees: without an export the model is built and checked
    // all the same (the exports build and check their own).
    std::string modelProblem;
    if (complete && !exportsAsked()) modelProblem = modelDisagrees(rings, result.ridges);
    bool printed = exportsTakeStandardOutput() || printRidges(result.ridges);
    int exportStatus = runSolveExports(rings, result.ridges, result.outcome == SolveComplete);
    if (complete && modelProblem.empty()) return exportStatus != 0 ? exportStatus : printed ? ExitComplete : ExitUnreadable;

    beep();
    if (!modelProblem.empty())
        std::fprintf(stderr, "kalvedo-solve: the roof model does not agree with the solve: %s; the roof is not complete\n", modelProblem.c_str());
    else if (result.outcome == SolveComplete)
        std::fprintf(stderr, "kalvedo-solve: the solve gave no ridge at all; the roof is not complete\n");
    else if (result.outcome == SolveRefused)
        std::fprintf(stderr, "kalvedo-solve: outline refused: %s\n", result.reason.c_str());
    else
        std::fprintf(stderr, "kalvedo-solve: %s; the roof is not complete\n", result.reason.c_str());
    return ExitNotComplete;
}
