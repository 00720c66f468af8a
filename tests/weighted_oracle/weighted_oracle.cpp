// weighted_oracle.cpp: our roofs with a slope of its own on every edge against CGAL 6's
// weighted straight skeleton, on seeded random outlines.
//
// For each family (star-shaped and convex outlines, slopes drawn from a range or from a few
// values) and both orientations, the union of our ridge segments and CGAL's skeleton bisectors
// must coincide as point sets: symmetric distance below 1e-6 of the outline's size. CGAL runs
// with exact predicates first, and with exact constructions as the referee where that first
// answer differs from ours. Outlines with parallel edges of different slopes are left out (there
// the two rules for which plane goes on differ).
//
// Usage: weighted-oracle [--count N] [--min-corners N] [--max-corners N] [--seed S]
//                        [--family NAME] [--verbose] [--case FAMILY CORNERS SEED]
//   --count N        outlines per family, each solved in both orientations (40; 4 under the
//                    sanitizers)
//   --min-corners N  smallest outlines (8)
//   --max-corners N  largest outlines (200)
//   --family NAME    only that family (star, convex, star-few, convex-few)
//   --verbose        each disagreement with its outline and both ridge sets
//   --case F N S     just the one outline of family F with N corners from seed S, in detail
//   --known-hard     the outlines of up to 500 corners where the solver of 2026-12-24 was
//                    found wrong (a corner between different slopes that turns by a fraction of
//                    a degree, near-simultaneous events), each in both orientations
// Each disagreement prints the --case that repeats it. An outline where CGAL gives no skeleton
// is listed and counted, but fails nothing.
// Exit status: 0 every outline agrees, 1 some differ or are not complete, 2 bad usage.
//
// Index
//   - Our side:       ourRidges
//   - CGAL's side:    cgalRidges (in a child process)
//   - One outline:    Verdict, checkOne, report
//   - Families:       Family, families, makeCase
//   - One case:       CaseResult, checkCase (both orientations, with the tie-breakers)
//   - Known hard cases: knownHard
//   - Main
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/fp_env.h"
#include "foundation/geometry.h"
#include "solver/roof_solve.h"
#include "tests/solver/outline_gen.h"
#include "tests/solver/solver_harness.h"
#include "tests/support/child_process.h"
#include "tests/weighted_oracle/cgal6_weighted.h"
#include "tests/weighted_oracle/weighted_outlines.h"

namespace og = outline_gen;
namespace wo = weighted_outlines;

//----------------------------------------------------------------------------------
// Our side
//----------------------------------------------------------------------------------

// Solves the outline with the engine's entry (one solver for the whole check) and reads the
// ridges; complete tells whether the solve reported a complete roof.
static std::vector<Seg> ourRidges(const wo::WeightedOutline &o, bool &complete)
{
    static RoofSolver solver;                          // reused from outline to outline
    RoofRing ring;
    for (size_t i = 0; i < o.pts.size(); i++) ring.push_back({o.pts[i], degToRad(o.slopesDeg.empty() ? 45.0 : o.slopesDeg[i])});
    fpTrapsArm();                                      // the solver runs with traps as in the designer
    const SolveResult &r = solveRings(solver, {ring});
    fpTrapsDisarm();                                   // CGAL's interval arithmetic wants none
    complete = r.outcome == SolveComplete;
    std::vector<Seg> out;
    for (const RoofRidge &g : r.ridges) out.push_back({g.start, g.end});
    return out;
}

//----------------------------------------------------------------------------------
// CGAL's side
//----------------------------------------------------------------------------------

// CGAL's bisectors, computed in a child process so that a crash or an endless loop inside CGAL
// counts as an outline without a CGAL skeleton rather than ending the check. Misplaced weights
// end the program: the oracle itself would be wrong.
static bool cgalRidges(const wo::WeightedOutline &o, bool exact, std::vector<Seg> &out)
{
    child_process::ChildResult child = child_process::runInChild([&](std::string &bytes) {
        std::vector<Seg> segs;
        cgal6_weighted::Outcome got = cgal6_weighted::NoSkeleton;
        try {
            got = exact ? cgal6_weighted::weightedBisectors<cgal6_weighted::KE>(o, segs)
                        : cgal6_weighted::weightedBisectors<cgal6_weighted::K>(o, segs);
        } catch (...) {
            got = cgal6_weighted::NoSkeleton;          // a failed precondition
        }
        if (got == cgal6_weighted::Built) bytes = child_process::toBytes(segs);
        return got == cgal6_weighted::Built ? 0 : got == cgal6_weighted::WeightsMisplaced ? 4 : 3;
    }, 120);                                           // a hang inside CGAL ends the child
    if (child.exited && child.status == 4) {
        std::printf("weighted cross-check: CGAL put a weight on another edge than the one it was given for; the oracle is void\n");
        std::exit(1);
    }
    if (!child.exited || child.status != 0) return false;
    out = child_process::fromBytes<Seg>(child.bytes);
    return true;
}

//----------------------------------------------------------------------------------
// One outline
//----------------------------------------------------------------------------------

// What the comparison found for one outline in one orientation.
struct Verdict {
    enum Kind { Agree, Differ, NotComplete, NoCgal } kind;
    double relDistance;                                // symmetric distance / outline size
    double oursFromTheirs, theirsFromOurs;             // the two one-way distances, absolute
    bool refereed;                                     // agreement found only with exact constructions
    std::vector<Seg> ours, theirs;                     // the two ridge sets compared
};

constexpr double relativeThreshold = 1e-6;             // of the outline's size

// Our roof against CGAL's for the outline as given.
static Verdict checkOne(const wo::WeightedOutline &o)
{
    Verdict v{Verdict::Agree, 0, 0, 0, false, {}, {}};
    bool complete = false;
    v.ours = ourRidges(o, complete);
    double size = wo::outlineSize(o.pts);
    bool haveCgal = cgalRidges(o, false, v.theirs);
    double d = haveCgal ? segSetDistance(v.ours, v.theirs) : 1e300;
    if (d >= relativeThreshold * size) {               // the referee: exact constructions
        std::vector<Seg> exact;
        if (cgalRidges(o, true, exact)) {
            double e = segSetDistance(v.ours, exact);
            if (!haveCgal || e < d) {
                v.refereed = e < relativeThreshold * size;
                d = e;
                v.theirs = exact;
            }
            haveCgal = true;
        }
    }
    if (!haveCgal) {
        v.kind = Verdict::NoCgal;
        return v;
    }
    v.relDistance = d / size;
    v.oursFromTheirs = segSetDistanceFrom(v.ours, v.theirs);
    v.theirsFromOurs = segSetDistanceFrom(v.theirs, v.ours);
    if (!complete) v.kind = Verdict::NotComplete;
    else v.kind = v.relDistance < relativeThreshold ? Verdict::Agree : Verdict::Differ;
    return v;
}

// The outline, its slopes and both ridge sets.
static void report(const wo::WeightedOutline &o, const Verdict &v)
{
    std::printf("   corners (x y slope of the edge that starts there):\n");
    for (size_t i = 0; i < o.pts.size(); i++) std::printf("    %.17g %.17g %.17g\n", o.pts[i].x, o.pts[i].y, o.slopesDeg[i]);
    std::printf("   ours (%zu):\n", v.ours.size());
    for (const Seg &s : v.ours) std::printf("    (%.9f, %.9f)-(%.9f, %.9f)\n", s.a.x, s.a.y, s.b.x, s.b.y);
    std::printf("   CGAL's (%zu):\n", v.theirs.size());
    for (const Seg &s : v.theirs) std::printf("    (%.9f, %.9f)-(%.9f, %.9f)\n", s.a.x, s.a.y, s.b.x, s.b.y);
}

//----------------------------------------------------------------------------------
// Families
//----------------------------------------------------------------------------------

// A family of outlines: corners from a generator, slopes from 20 to 70 degrees.
struct Family {
    const char *name;                                  // for --family and the summary
    std::function<std::vector<Point2>(std::mt19937_64 &, int)> corners;
    bool fewSlopes;                                    // slopes from five values, else from the range
    bool convex;                                       // the lower envelope of the planes is a second referee
};

static const Family families[] = {
    {"star", og::randomStar, false, false},
    {"convex", og::randomConvex, false, true},
    {"star-few", og::randomStar, true, false},
    {"convex-few", og::randomConvex, true, true},
};

// The outline of a family with n corners from one seed (so that one case can be run alone).
static wo::WeightedOutline makeCase(const Family &f, int n, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    wo::WeightedOutline o;
    o.pts = f.corners(rng, n);
    o.slopesDeg = wo::randomSlopes(rng, n, 20.0, 70.0, f.fewSlopes);
    return o;
}

static const Family *findFamily(const char *name)
{
    for (const Family &f : families)
        if (!std::strcmp(f.name, name)) return &f;
    return nullptr;
}

//----------------------------------------------------------------------------------
// One case
//----------------------------------------------------------------------------------

// One outline in both orientations.
struct CaseResult {
    Verdict verdicts[2];                               // as drawn, reversed
};

// Checks both orientations and prints a line for each that does not agree (every one with
// all), with what tells the two sides apart: CGAL is given the same counter-clockwise input
// either way, so our two roofs should coincide; over a convex outline the lower envelope of the
// planes tells which ridges are right.
static CaseResult checkCase(const Family &f, int n, uint64_t seed, const wo::WeightedOutline &o, bool all, bool verbose)
{
    CaseResult r;
    wo::WeightedOutline p[2] = {o, wo::reversedOutline(o)};
    for (int k = 0; k < 2; k++) r.verdicts[k] = checkOne(p[k]);
    double size = wo::outlineSize(o.pts);
    double ownApart = segSetDistance(r.verdicts[0].ours, r.verdicts[1].ours) / size;
    const char *what[] = {"agrees", "differs", "not complete", "no CGAL skeleton"};
    for (int k = 0; k < 2; k++) {
        const Verdict &v = r.verdicts[k];
        if (!all && v.kind == Verdict::Agree) continue;
        std::printf("-- %s: --case %s %d %" PRIu64 " (%s), relative distance %.3g (ours from CGAL's %.3g, CGAL's from ours %.3g)%s; "
                    "our two orientations %.3g apart; flattest corner between different slopes %.3g deg",
                    what[v.kind], f.name, n, seed, k == 0 ? "as drawn" : "reversed", v.relDistance, v.oursFromTheirs,
                    v.theirsFromOurs, v.refereed ? ", with exact constructions" : "", ownApart, wo::flattestMixedCorner(o));
        if (f.convex) std::printf("; off the planes' lower envelope: ours %.3g, CGAL's %.3g", wo::envelopeGap(p[k], v.ours), wo::envelopeGap(p[k], v.theirs));
        std::printf("\n");
        if (verbose) report(p[k], v);
    }
    if (r.verdicts[0].kind == Verdict::Differ || r.verdicts[0].kind == Verdict::NotComplete || r.verdicts[1].kind == Verdict::Differ ||
        r.verdicts[1].kind == Verdict::NotComplete) {
        // Our roof should not depend on which corner comes first; where it does, and one of
        // them is CGAL's, the others are ours at fault.
        const Verdict &ref = r.verdicts[0].kind == Verdict::NoCgal ? r.verdicts[1] : r.verdicts[0];
        std::printf("   ours from other first corners, relative distance to CGAL's:");
        for (int k = 0; k < 2; k++)
            for (size_t first : {o.pts.size() / 3, 2 * o.pts.size() / 3}) {
                bool complete = false;
                std::vector<Seg> ours = ourRidges(wo::rotatedOutline(p[k], first), complete);
                std::printf(" %s from %zu %.3g%s;", k == 0 ? "as drawn" : "reversed", first, segSetDistance(ours, ref.theirs) / size,
                            complete ? "" : " (not complete)");
            }
        std::printf("\n");
    }
    return r;
}

//----------------------------------------------------------------------------------
// Known hard cases
//----------------------------------------------------------------------------------

// One outline by family, corner count and seed.
struct KnownCase {
    const char *family;
    int corners;
    uint64_t seed;
};

// Outlines where our roof was found off CGAL's (each repeats with --case). CGAL's exact and
// inexact constructions agree on each; the lower envelope of the planes (convex ones), or our
// own roof from another first corner or orientation, sides with CGAL in all but three
// star-shaped ones, and there the roofs part at a corner between very different slopes that
// turns by a few hundredths of a degree.
static const KnownCase knownHard[] = {
    {"star", 49, 255420856},      {"star", 49, 291335748},      {"star", 150, 733935217},     {"star", 216, 801454392},
    {"star", 302, 389790614},     {"star", 483, 82063630},      {"star-few", 60, 653204996},  {"star-few", 67, 899511259},
    {"star-few", 96, 20100049},   {"star-few", 133, 578537020}, {"star-few", 148, 491962733}, {"star-few", 173, 156341236},
    {"star-few", 175, 981215428}, {"star-few", 249, 232621799}, {"star-few", 347, 462641123}, {"star-few", 361, 611986545},
    {"star-few", 386, 84376208},  {"star-few", 393, 330461511}, {"convex", 316, 146113544},   {"convex", 322, 677347540},
    {"convex", 346, 849463532},   {"convex-few", 321, 538532799}, {"convex-few", 452, 420337294},
};

//----------------------------------------------------------------------------------
// Main
//----------------------------------------------------------------------------------

#ifdef KALVEDO_SANITIZE
constexpr int defaultCount = 4;                        // a tenth of the run under the sanitizers
#else
constexpr int defaultCount = 40;                       // outlines per family in the test run
#endif

int main(int argc, char **argv)
{
    int count = defaultCount, minCorners = 8, maxCorners = 200;
    uint64_t seed = 20261224;
    bool verbose = false;
    bool hard = false;                                 // --known-hard
    const char *only = nullptr;                        // --family
    const Family *caseFamily = nullptr;                // --case
    int caseCorners = 0;
    uint64_t caseSeed = 0;
    for (int i = 1; i < argc; i++) {
        bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--count") && more) count = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--min-corners") && more) minCorners = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--max-corners") && more) maxCorners = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--family") && more) only = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
        else if (!std::strcmp(argv[i], "--known-hard")) hard = true;
        else if (!std::strcmp(argv[i], "--case") && i + 3 < argc) {
            caseFamily = findFamily(argv[i + 1]);
            caseCorners = std::atoi(argv[i + 2]);
            caseSeed = std::strtoull(argv[i + 3], nullptr, 10);
            i += 3;
            if (caseFamily == nullptr) {
                std::fprintf(stderr, "weighted-oracle: no family %s\n", argv[i - 2]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "weighted-oracle: unknown or incomplete option %s (see the head of weighted_oracle.cpp)\n", argv[i]);
            return 2;
        }
    }
    if (minCorners < 3 || maxCorners < minCorners || count < 0 || (only != nullptr && findFamily(only) == nullptr)) {
        std::fprintf(stderr, "weighted-oracle: bad --count, --min-corners, --max-corners or --family\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("CGAL %s, weighted interior skeleton; threshold %.0e of the outline's size\n", CGAL_VERSION_STR, relativeThreshold);

    if (hard) {                                        // the known hard outlines
        int agree = 0, total = 0;
        for (const KnownCase &c : knownHard) {
            const Family &f = *findFamily(c.family);
            CaseResult r = checkCase(f, c.corners, c.seed, makeCase(f, c.corners, c.seed), false, verbose);
            for (const Verdict &v : r.verdicts) {
                total++;
                if (v.kind == Verdict::Agree) agree++;
            }
        }
        std::printf("known hard outlines: %d of %d agree\n", agree, total);
        return agree == total ? 0 : 1;
    }
    if (caseFamily != nullptr) {                       // one outline, both orientations, in detail
        wo::WeightedOutline o = makeCase(*caseFamily, caseCorners, caseSeed);
        if (!cgal6_weighted::isSimple(o.pts)) std::printf("(this outline is not simple: the test run leaves it out)\n");
        if (wo::hasParallelEdgesOfDifferentSlopes(o)) std::printf("(this outline has parallel edges of different slopes: the test run leaves it out)\n");
        CaseResult r = checkCase(*caseFamily, caseCorners, caseSeed, o, true, verbose);
        std::vector<Seg> inexact, exact;               // does CGAL's answer hang on its kernel?
        if (cgalRidges(o, false, inexact) && cgalRidges(o, true, exact))
            std::printf("CGAL's answers with exact and with inexact constructions: %.3g apart (relative)\n",
                        segSetDistance(inexact, exact) / wo::outlineSize(o.pts));
        return r.verdicts[0].kind == Verdict::Agree && r.verdicts[1].kind == Verdict::Agree ? 0 : 1;
    }

    int failures = 0;
    for (size_t fi = 0; fi < sizeof families / sizeof families[0]; fi++) {
        const Family &f = families[fi];
        if (only != nullptr && std::strcmp(only, f.name) != 0) continue;
        std::mt19937_64 master(seed + 1000003 * fi);
        int maxN = maxCorners;
        int agree = 0, total = 0, differ = 0, incomplete = 0, noCgal = 0, refereed = 0, leftOut = 0, nonSimple = 0, largest = 0;
        double worst = 0;
        for (int i = 0; i < count; i++) {
            int n = minCorners + static_cast<int>(master() % static_cast<uint64_t>(maxN - minCorners + 1));
            uint64_t s = master() % 1000000000;
            wo::WeightedOutline o = makeCase(f, n, s);
            if (!cgal6_weighted::isSimple(o.pts)) {
                nonSimple++;
                continue;
            }
            if (wo::hasParallelEdgesOfDifferentSlopes(o)) {
                leftOut++;
                continue;
            }
            largest = std::max(largest, n);
            CaseResult r = checkCase(f, n, s, o, false, verbose);
            for (const Verdict &v : r.verdicts) {
                total++;
                if (v.kind == Verdict::Agree) agree++;
                if (v.kind == Verdict::Differ) differ++;
                if (v.kind == Verdict::NotComplete) incomplete++;
                if (v.kind == Verdict::NoCgal) noCgal++;
                if (v.refereed) refereed++;
                if (v.kind != Verdict::NoCgal) worst = std::max(worst, v.relDistance);
            }
        }
        std::printf("%-11s %4d of %4d agree (%d only with exact constructions; differ %d; not complete %d; no CGAL skeleton %d; "
                    "%d-%d corners, largest %d; worst relative distance %.2g; left out: %d with parallel edges of different slopes, %d not simple)\n",
                    f.name, agree, total, refereed, differ, incomplete, noCgal, minCorners, maxN, largest, worst, leftOut, nonSimple);
        failures += differ + incomplete;             // CGAL's own failures are counted, not failed
    }
    std::printf("%s\n", failures == 0 ? "weighted cross-check: every outline agrees" : "weighted cross-check: FAILED");
    return failures == 0 ? 0 : 1;
}
