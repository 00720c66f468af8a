// kalvedo_solve.cpp: the batch solver. Reads an outline file, solves it with the designer's
// solver (the library alone, no hooks: a silent solve), and prints one line per ridge segment.
//
// Index
//   - Help and messages
//   - Reading the file
//   - Solving and printing
//   - Entry
//
// Standard output carries only the ridges ("sx sy ex ey", each number printed so that it
// reads back as the same double); the beep and every message go to standard error.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/fp_env.h"
#include "document/outline_io.h"
#include "document/outline_document.h"
#include "solver/skeleton_engine.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tools/solve_exports.h"

//----------------------------------------------------------------------------------
// Help and messages
//----------------------------------------------------------------------------------
enum ExitStatus { ExitComplete = 0, ExitUnreadable = 1, ExitUsage = 2, ExitTooFewEdges = 3, ExitNotComplete = 4 };

static const char helpText[] =
    "Usage: kalvedo-solve [--repeat N] [--full-search] [EXPORTS] FILE.str\n"
    "       kalvedo-solve --help | --version\n"
    "\n"
    "Reads the outline in FILE.str (the designer's outline file: one line per edge with the\n"
    "start corner and the slope in degrees), computes its roof with the designer's solver\n"
    "(progress display off) and writes one line per ridge segment to standard output, in the\n"
    "order the solver found them: start x, start y, end x, end y, separated by blanks, each\n"
    "number printed so that it reads back as the same double. Nothing else goes to standard\n"
    "output; the beep and all messages go to standard error.\n"
    "\n"
    "  --repeat N   solve N times (N >= 1) and print the last roof once, for timing\n"
    "  --full-search  find each event by trying every corner against every edge (the slow\n"
    "               reference the event queue is checked against) instead of the queue\n"
    "  --help       this text\n"
    "  --version    print the program's name and version\n"
    "\n"
    "Exit status:\n"
    "  0  the roof is complete\n"
    "  1  the file cannot be opened or read (with a message)\n"
    "  2  usage error\n"
    "  3  the outline has fewer than three edges\n"
    "  4  the roof is not complete: the solver got stuck, its roof failed its own check (a\n"
    "     ridge end off its two roof planes), or it refused the outline (a slope of 0 or\n"
    "     less or of more than 90 degrees, a coordinate that is not finite or out of range,\n"
    "     or gable walls (90 degrees) all round the outline or round a part of it that no\n"
    "     roof plane reaches);\n"
    "     the partial roof is printed and a message says why\n";

static int usageError(const char *what)
{
    std::fprintf(stderr, "kalvedo-solve: %s\nTry 'kalvedo-solve --help'.\n", what);
    return ExitUsage;
}

//----------------------------------------------------------------------------------
// Reading the file
//----------------------------------------------------------------------------------
// The reader reports nothing; the tool checks first that the whole file can be read.
static bool fileReadable(const char *path)
{
    std::FILE *f = std::fopen(path, "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "kalvedo-solve: cannot open %s: %s\n", path, std::strerror(errno));
        return false;
    }
    char buf[4096];
    while (std::fread(buf, 1, sizeof buf, f) == sizeof buf) {
    }
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) std::fprintf(stderr, "kalvedo-solve: cannot read %s: %s\n", path, std::strerror(err));
    return !failed;
}

//----------------------------------------------------------------------------------
// Solving and printing
//----------------------------------------------------------------------------------
static void solveOnce()
{
    fpTrapsArm();                                      // as in the designer
    solveRoof();
    fpTrapsDisarm();                                   // the C library's formatting follows
}

static void printRidges()
{
    for (const RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r))
        std::printf("%.17g %.17g %.17g %.17g\n", r->line.start.x, r->line.start.y, r->line.end.x, r->line.end.y);
    std::fflush(stdout);
}

//----------------------------------------------------------------------------------
// Entry
//----------------------------------------------------------------------------------
int main(int argc, char **argv)
{
    const char *path = nullptr;
    long repeat = 1;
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
        std::string exportProblem;
        if (takeExportOption(argc, argv, i, exportProblem)) {
            if (!exportProblem.empty()) return usageError(exportProblem.c_str());
            continue;
        }
        if (!std::strcmp(argv[i], "--full-search")) {
            engineFinder = FinderFullSearch;
            continue;
        }
        if (argv[i][0] == '-' && argv[i][1] != '\0') return usageError("unknown option");
        if (path != nullptr) return usageError("only one outline file");
        path = argv[i];
    }
    if (path == nullptr) return usageError("no outline file given");
    if (exportsOnStandardOutput() > 1) return usageError("only one of --report and the exports to - can use standard output");

    if (!fileReadable(path)) return ExitUnreadable;
    loadOutlineFile(path);                             // a file too large leaves no outline
    if (outline.count < 3) {
        std::fprintf(stderr, "kalvedo-solve: %s holds fewer than three edges\n", path);
        return ExitTooFewEdges;
    }

    progressMode = false;
    debugMode = false;
    for (long i = 0; i < repeat; i++) solveOnce();
    if (!exportsTakeStandardOutput()) printRidges();
    int exportStatus = runSolveExports(documentRings(), documentRidges(), lastSolveOutcome == SolveComplete);

    switch (lastSolveOutcome) {
    case SolveComplete: return exportStatus;
    case SolveRefused:
        std::fprintf(stderr, "kalvedo-solve: outline refused: a slope of 0 or less or of more than 90 degrees, a coordinate that is not finite or out of range, or gable walls all round the outline or round a part of it that no roof plane reaches\n");
        return ExitNotComplete;
    case SolveStuck:
        if (engineStats.checkFailed)
            std::fprintf(stderr, "kalvedo-solve: the roof failed its own check (a ridge end off its roof planes by %g); the roof is not complete\n",
                         engineStats.residual);
        else
            std::fprintf(stderr, "kalvedo-solve: the solver got stuck; the roof is not complete\n");
        return ExitNotComplete;
    case SolveCheckFailed:
    case SolveOutOfMemory:
    case SolveAborted:
        std::fprintf(stderr, "kalvedo-solve: the solve was aborted; the roof is not complete\n");
        return ExitNotComplete;
    }
    return ExitNotComplete;
}
