// cgal_crosscheck.cpp: our roofs against CGAL's straight skeleton on seeded random outlines.
//
// For each family (star-shaped, convex, rectilinear on the 20-unit grid, outlines with
// straight corners, combs of thin teeth of random widths) and both orientations, all slopes equal, the union of our ridge segments
// and CGAL's interior skeleton edges must coincide as point sets: symmetric distance below
// 1e-6 of the outline's size. CGAL's lines between the faces of two collinear edges are left
// out (one plane; our solver merges such neighbours without a ridge).
//
// Usage: solver-crosscheck [--count N] [--seed S] [--verbose] [--dump] [--outline x1 y1 x2 y2 ...]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/fp_env.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/engine_harness.h"
#include "tests/solver/outline_gen.h"
#include "tests/solver/solver_harness.h"
#include "tests/support/child_process.h"

namespace og = outline_gen;

static int refereed = 0;                               // agreements found only with exact constructions

// The diagonal of the outline's bounding box.
static double outlineSize(const og::Pts &p)
{
    og::Box b = og::boundingBox(p);
    return std::hypot(b.maxX - b.minX, b.maxY - b.minY);
}

static void printOutline(const og::Pts &p)
{
    for (const Point2 &v : p) std::printf("  %.17g %.17g\n", v.x, v.y);
}

// Segments computed by `work` in a child process, so that a crash of CGAL counts as no skeleton.
static bool inChild(const std::function<bool(std::vector<cgal_skeleton::Segment> &)> &work, std::vector<Seg> &out)
{
    child_process::ChildResult child = child_process::runInChild([&](std::string &bytes) {
        std::vector<cgal_skeleton::Segment> segs;
        if (!work(segs)) return 3;
        bytes = child_process::toBytes(segs);
        return 0;
    });
    if (!child.exited || child.status != 0) return false;
    out.clear();
    for (const cgal_skeleton::Segment &s : child_process::fromBytes<cgal_skeleton::Segment>(child.bytes)) out.push_back({s.a, s.b});
    return true;
}

// CGAL's skeleton edges, computed in a child process: CGAL 5.5 crashes on some outlines with
// straight corners, and such an outline then counts as one without a CGAL skeleton.
static bool cgalEdges(const og::Pts &pts, bool dropCollinear, bool exact, std::vector<Seg> &out)
{
    return inChild([&](std::vector<cgal_skeleton::Segment> &segs) {
        bool ok;
        if (exact) {
            auto ss = cgal_skeleton::build<cgal_skeleton::KE>(pts);
            ok = ss != nullptr;
            if (ok) segs = cgal_skeleton::interiorEdges(*ss, dropCollinear);
        } else {
            auto ss = cgal_skeleton::build<cgal_skeleton::K>(pts);
            ok = ss != nullptr;
            if (ok) segs = cgal_skeleton::interiorEdges(*ss, dropCollinear);
        }
        return ok;
    }, out);
}

// 0: agree, 1: differ, 2: ours not complete, 3: CGAL gave no skeleton.
static int checkOne(const og::Pts &pts, bool dropCollinear, bool verbose, double &distance)
{
    fpTrapsArm();                                      // the solver runs with traps as in the designer
    SolveOutcome outcome = SolveComplete;
    std::vector<Seg> ours = engineSolve({ringOf(pts)}, FinderQueue, &outcome);
    fpTrapsDisarm();                                   // CGAL's interval arithmetic wants none
    bool complete = outcome == SolveComplete;
    std::vector<Seg> theirs;
    bool haveCgal = cgalEdges(pts, dropCollinear, false, theirs);
    distance = haveCgal ? segSetDistance(ours, theirs) : 1e300;
    bool agree = distance < 1e-6 * outlineSize(pts);
    if (!agree) {                                      // the referee: CGAL with exact constructions
        std::vector<Seg> exact;
        if (cgalEdges(pts, dropCollinear, true, exact)) {
            haveCgal = true;
            double d = segSetDistance(ours, exact);
            if (d < 1e-6 * outlineSize(pts)) refereed++;
            if (d < distance) {
                distance = d;
                theirs = exact;
            }
            agree = distance < 1e-6 * outlineSize(pts);
        }
    }
    if (!haveCgal) return 3;
    if (verbose && (!agree || !complete)) {
        std::printf("-- %s, distance %.3g (ours from CGAL's %.3g, CGAL's from ours %.3g), outline of %zu corners:\n",
                    complete ? "differs" : "not complete", distance, segSetDistanceFrom(ours, theirs), segSetDistanceFrom(theirs, ours),
                    pts.size());
        printOutline(pts);
        std::printf(" ours:\n%s theirs:\n%s", describe(ours).c_str(), describe(theirs).c_str());
    }
    if (!complete) return 2;
    return agree ? 0 : 1;
}

//----------------------------------------------------------------------------------
// Large outlines and rings
//----------------------------------------------------------------------------------
// Large unweighted outlines without collinear runs, 200 to 4000 corners: CGAL's skeleton
// within 1e-6 of the outline's size.
static int checkLarge(uint64_t seed, bool verbose)
{
    struct {
        const char *name;
        og::Pts (*make)(std::mt19937_64 &, int);
        std::vector<int> sizes;
    } families[] = {
        {"large star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, {200, 500, 1000, 2000, 4000}},
        {"large spiky star-shaped", [](std::mt19937_64 &r, int n) { return og::randomSpikyStar(r, n); }, {200, 700, 1500}},
        {"large convex", [](std::mt19937_64 &r, int n) { return og::randomConvex(r, n); }, {200, 1000, 4000}},
        {"large rectilinear", [](std::mt19937_64 &r, int n) { return og::rectilinearFootprint(n, r()); }, {200, 1000}},
    };
#if defined(__SANITIZE_ADDRESS__)
    const int largest = 1000;                          // CGAL under the sanitizers: the smaller ones only
#else
    const int largest = 4000;
#endif
    int failures = 0;
    for (auto &f : families) {
        std::mt19937_64 rng(seed);
        for (int n : f.sizes) {
            if (n > largest) continue;
            og::Pts p = f.make(rng, n);
            if (!og::isSimple(p)) continue;
            double d = 0;
            int r = checkOne(p, true, verbose, d);
            std::printf("%-26s %5zu corners: %s, relative distance %.2g\n", f.name, p.size(), r == 0 ? "agree" : r == 3 ? "no CGAL skeleton" : "DIFFER",
                        d / outlineSize(p));
            if (r == 1 || r == 2) failures++;
        }
    }
    return failures;
}

// The outline and its courtyards as CGAL's polygon with holes (outline counter-clockwise,
// courtyards clockwise).
static bool cgalRings(const std::vector<og::Pts> &rings, std::vector<Seg> &result)
{
  return inChild([&](std::vector<cgal_skeleton::Segment> &segs) {
    using K = cgal_skeleton::K;
    CGAL::Polygon_2<K> outer;
    for (const Point2 &v : rings[0]) outer.push_back({v.x, v.y});
    if (outer.is_clockwise_oriented()) outer.reverse_orientation();
    std::vector<CGAL::Polygon_2<K>> holes;
    for (size_t i = 1; i < rings.size(); i++) {
        CGAL::Polygon_2<K> h;
        for (const Point2 &v : rings[i]) h.push_back({v.x, v.y});
        if (h.is_counterclockwise_oriented()) h.reverse_orientation();
        holes.push_back(h);
    }
    auto ss = CGAL::create_interior_straight_skeleton_2(outer.vertices_begin(), outer.vertices_end(), holes.begin(), holes.end(), K());
    if (ss) segs = cgal_skeleton::interiorEdges(*ss, true);
    return ss != nullptr;
  }, result);
}

static int checkRings(uint64_t seed, bool verbose)
{
    std::vector<std::pair<const char *, std::vector<og::Pts>>> cases = {
        {"square with a square courtyard", {{{0, 0}, {300, 0}, {300, 300}, {0, 300}}, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}}},
        {"L with a rectangular courtyard",
         {{{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 500}, {0, 500}}, {{60, 60}, {300, 60}, {300, 130}, {60, 130}}}},
    };
    std::mt19937_64 rng(seed);
    for (int k = 0; k < 30; k++) {                     // random star-shaped with 1 to 3 small convex courtyards
        og::Pts outer = og::randomStar(rng, 8 + static_cast<int>(rng() % 40));
        for (Point2 &v : outer) v = {300 + 2.5 * (v.x - 300), 240 + 2.5 * (v.y - 240)}; // radii 100 to 550
        std::vector<og::Pts> rings = {outer};
        int holes = 1 + static_cast<int>(rng() % 3);
        for (int h = 0; h < holes; h++) {
            double a = 2 * M_PI * (h + 0.3) / holes;   // apart from each other, well inside
            Point2 c = {300 + 45 * std::cos(a), 240 + 45 * std::sin(a)};
            og::Pts hole;
            std::vector<double> angles = og::randomAngles(rng, 3 + static_cast<int>(rng() % 5));
            for (double t : angles) hole.push_back({c.x + 18 * std::cos(t), c.y + 18 * std::sin(t)});
            rings.push_back(hole);
        }
        cases.push_back({"star-shaped with courtyards", rings});
    }
    int failures = 0, agree = 0;
    for (auto &[name, rings] : cases) {
        std::vector<RoofRing> ours;
        int first = 0;
        for (const og::Pts &r : rings) {
            ours.push_back(ringOf(r, {}, first));
            first += static_cast<int>(r.size());
        }
        fpTrapsArm();
        SolveOutcome o;
        std::vector<Seg> mine = engineSolve(ours, FinderQueue, &o);
        fpTrapsDisarm();
        std::vector<Seg> theirs;
        if (!cgalRings(rings, theirs)) {               // CGAL 5.5 fails on some degenerate ones
            std::printf("-- %s: no CGAL skeleton\n", name);
            continue;
        }
        double size = ringsSizeOf(ours), d = segSetDistance(mine, theirs) / size;
        bool ok = o == SolveComplete && d < 1e-6;
        if (ok) agree++;
        else failures++;
        if (!ok || verbose) std::printf("-- %s: %s, relative distance %.3g\n", name, o == SolveComplete ? "complete" : "NOT complete", d);
    }
    std::printf("%-30s %4d of %4zu agree\n", "rings", agree, cases.size());
    return failures;
}

int main(int argc, char **argv)
{
    int count = 60;
    uint64_t seed = 20261223;
    bool verbose = false;
    bool dump = false;                                 // with --outline: print it and CGAL's skeleton
    bool large = false;                                // --large: 200 to 4000 corners only
    bool ringsOnly = false;                            // --rings: outlines with courtyards only
    og::Pts single;                                    // --outline x y x y ...: check just that one
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--outline")) {
            for (i++; i + 1 < argc; i += 2) single.push_back({std::atof(argv[i]), std::atof(argv[i + 1])});
            break;
        }
        if (!std::strcmp(argv[i], "--count") && i + 1 < argc) count = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
        else if (!std::strcmp(argv[i], "--dump")) dump = true;
        else if (!std::strcmp(argv[i], "--large")) large = true;
        else if (!std::strcmp(argv[i], "--rings")) ringsOnly = true;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (!single.empty() && dump) {                     // a fixture: the outline, then CGAL's skeleton
        std::vector<Seg> theirs;
        if (!cgalEdges(single, true, false, theirs)) return 3;
        std::printf("outline\n");
        for (const Point2 &v : single) std::printf("%.17g %.17g\n", v.x, v.y);
        std::printf("skeleton\n");
        for (const Seg &s : theirs) std::printf("%.17g %.17g %.17g %.17g\n", s.a.x, s.a.y, s.b.x, s.b.y);
        return 0;
    }
    if (!single.empty()) {
        double d = 0;
        int r = checkOne(single, true, true, d);
        std::printf("result %d, distance %.3g\n", r, d);
        if (r == 0) std::printf(" ours:\n%s", describe(segsOf(engineResult().ridges)).c_str());
        return r;
    }

    if (large) return checkLarge(seed, verbose) == 0 ? 0 : 1;
    if (ringsOnly) return checkRings(seed, verbose) == 0 ? 0 : 1;

    struct Family {
        const char *name;
        std::function<og::Pts(std::mt19937_64 &)> make;
        bool dropCollinear;
        bool counted;                                  // a disagreement fails the check
    };
    Family families[] = {
        {"star-shaped", [](std::mt19937_64 &r) { return og::randomStar(r, 4 + static_cast<int>(r() % 60)); }, false, true},
        {"convex", [](std::mt19937_64 &r) { return og::randomConvex(r, 3 + static_cast<int>(r() % 60)); }, false, true},
        {"rectilinear", [](std::mt19937_64 &r) { return og::randomRectilinear(r, 1 + static_cast<int>(r() % 40)); }, true, true},
        {"rectilinear, straight corners", [](std::mt19937_64 &r) { return og::randomRectilinear(r, 1 + static_cast<int>(r() % 40), true); }, true, true},
        {"collinear corners", [](std::mt19937_64 &r) { return og::randomCollinear(r, 4 + static_cast<int>(r() % 40), 1.0 / 64); }, true, true},
        {"combs of random widths", [](std::mt19937_64 &r) { return og::randomComb(r, 5 + static_cast<int>(r() % 44)); }, true, true},
        // Corners on a 4-unit grid: distinct edges on one line become neighbours at events where
        // three edges meet, and CGAL 5.5 then carries a line on inside the merged plane; counted
        // apart, and only an incomplete roof of ours fails the check.
        {"collinear corners, coarse grid", [](std::mt19937_64 &r) { return og::randomCollinear(r, 4 + static_cast<int>(r() % 40), 4.0); }, true, false},
    };
    int failures = 0;
    for (size_t f = 0; f < sizeof families / sizeof families[0]; f++) {
        std::mt19937_64 rng(seed + 1000003 * f);
        int nonSimple = 0;
        int agree = 0, total = 0, incomplete = 0, noCgal = 0, maxCorners = 0;
        double worst = 0;
        for (int i = 0; i < count; i++) {
            og::Pts pts = families[f].make(rng);
            if (pts.size() >= 200 || pts.size() < 3) continue;
            if (!cgal_skeleton::toPolygon<cgal_skeleton::K>(pts).is_simple()) {
                nonSimple++;                           // grid rounding can fold a star onto itself
                continue;
            }
            maxCorners = std::max(maxCorners, static_cast<int>(pts.size()));
            for (int orient = 0; orient < 2; orient++) {
                og::Pts p = orient == 0 ? pts : og::reversed(pts);
                double d = 0;
                int r = checkOne(p, families[f].dropCollinear, verbose, d);
                total++;
                if (r == 0) agree++;
                if (r == 2) incomplete++;
                if (r == 3) noCgal++;
                if (r != 3) worst = std::max(worst, d / outlineSize(p));
            }
        }
        std::printf("%-30s %4d of %4d agree (%d of them only with CGAL's exact constructions; not complete %d; no CGAL skeleton %d; "
                    "largest %d corners; worst relative distance %.2g; %d not simple, left out)\n",
                    families[f].name, agree, total, refereed, incomplete, noCgal, maxCorners, worst, nonSimple);
        refereed = 0;
        failures += families[f].counted ? total - agree - noCgal : incomplete;
    }
    return failures == 0 ? 0 : 1;
}
