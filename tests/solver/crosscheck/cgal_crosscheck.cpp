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
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/fp_env.h"
#include "solver/roof_records.h"
#include "solver/solve_driver.h"
#include "solver/solver_hooks.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/outline_gen.h"
#include "tests/solver/solver_harness.h"

namespace og = outline_gen;

static int refereed = 0;                               // agreements found only with exact constructions

static double outlineSize(const og::Pts &p)
{
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point2 &v : p) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return std::hypot(maxX - minX, maxY - minY);
}

static void printOutline(const og::Pts &p)
{
    for (const Point2 &v : p) std::printf("  %.17g %.17g\n", v.x, v.y);
}

// CGAL's skeleton edges, computed in a child process: CGAL 5.5 crashes on some outlines with
// straight corners, and such an outline then counts as one without a CGAL skeleton.
static bool cgalEdges(const og::Pts &pts, bool dropCollinear, bool exact, std::vector<Seg> &out)
{
    int fd[2];
    if (pipe(fd) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        std::vector<cgal_skeleton::Segment> segs;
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
        if (ok) {
            const char *p = reinterpret_cast<const char *>(segs.data());
            size_t n = segs.size() * sizeof(cgal_skeleton::Segment);
            while (n > 0) {
                ssize_t w = write(fd[1], p, n);
                if (w <= 0) break;
                p += w;
                n -= static_cast<size_t>(w);
            }
        }
        close(fd[1]);
        _exit(ok ? 0 : 3);
    }
    close(fd[1]);
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t r = read(fd[0], buf, sizeof buf);
        if (r <= 0) break;
        bytes.append(buf, static_cast<size_t>(r));
    }
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    out.clear();
    for (size_t i = 0; i + sizeof(cgal_skeleton::Segment) <= bytes.size(); i += sizeof(cgal_skeleton::Segment)) {
        cgal_skeleton::Segment s;
        std::memcpy(&s, bytes.data() + i, sizeof s);
        out.push_back({s.a, s.b});
    }
    return true;
}

// 0: agree, 1: differ, 2: ours not complete, 3: CGAL gave no skeleton.
static int checkOne(const og::Pts &pts, bool dropCollinear, bool verbose, double &distance)
{
    fpTrapsArm();                                      // the solver runs with traps as in the designer
    std::vector<Seg> ours = solvedRidges(pts);
    fpTrapsDisarm();                                   // CGAL's interval arithmetic wants none
    bool complete = lastSolveOutcome == SolveComplete;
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

int main(int argc, char **argv)
{
    int count = 60;
    uint64_t seed = 20261223;
    bool verbose = false;
    bool dump = false;                                 // with --outline: print it and CGAL's skeleton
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
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    progressMode = false;
    debugMode = false;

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
        if (r == 0) std::printf(" ours:\n%s", describe(ridgeSegs()).c_str());
        return r;
    }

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
