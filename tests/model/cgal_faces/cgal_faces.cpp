// cgal_faces.cpp: the roof model's faces against CGAL's straight-skeleton faces on star
// families. In a straight skeleton of equal slopes every edge's face is one region, and CGAL
// gives each edge one face: our model must give each edge one face too, of CGAL's plan area
// (within 1e-7 of the size squared), never several pieces of it touching at a point. The
// families: regular stars with their corners on the unit grid (drawn by hand: their symmetry
// puts many corners at one point at the centre at one height), the same off the grid, random
// star-shaped outlines on the grid and off it, spiky ones, and grid stars with every edge
// halved (two edges on one line: their faces one plane, compared as one).
//
// Usage: model-faces-cgal [--count N] [--verbose]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/fp_env.h"
#include "model/roof_model.h"
#include "solver/roof_solve.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/outline_gen.h"
#include "tests/support/child_process.h"

namespace og = outline_gen;

namespace {

// CGAL's face of one contour edge: the edge's ends (as CGAL has them) and the face's plan area.
struct CgalFace {
    Point2 a, b;                                       // the contour edge
    double area;                                       // the face's plan area
};

// CGAL's faces in a child process (CGAL 5.5 may crash on an outline; then there are none).
bool cgalFaces(const og::Pts &pts, std::vector<CgalFace> &out)
{
    child_process::ChildResult child = child_process::runInChild([&](std::string &bytes) {
        auto ss = cgal_skeleton::build<cgal_skeleton::K>(pts);
        if (ss == nullptr) return 3;
        std::vector<CgalFace> faces;
        for (auto f = ss->faces_begin(); f != ss->faces_end(); ++f) {
            auto h = f->halfedge(), start = h;
            CgalFace c = {};
            auto s = h->opposite()->vertex()->point(), t = h->vertex()->point();
            c.a = {CGAL::to_double(s.x()), CGAL::to_double(s.y())};
            c.b = {CGAL::to_double(t.x()), CGAL::to_double(t.y())};
            double area2 = 0.0;
            do {
                auto p = h->opposite()->vertex()->point(), q = h->vertex()->point();
                area2 += CGAL::to_double(p.x()) * CGAL::to_double(q.y()) - CGAL::to_double(q.x()) * CGAL::to_double(p.y());
                h = h->next();
            } while (h != start);
            c.area = std::fabs(area2) / 2.0;
            faces.push_back(c);
        }
        bytes = child_process::toBytes(faces);
        return 0;
    });
    if (!child.exited || child.status != 0) return false;
    out = child_process::fromBytes<CgalFace>(child.bytes);
    return true;
}

bool samePoint(const Point2 &p, const Point2 &q) { return p.x == q.x && p.y == q.y; }

// 0: every edge has one face of CGAL's area; 1: not; 2: ours not complete or not modelled;
// 3: no CGAL skeleton.
int checkOne(const og::Pts &pts, bool verbose, int &pieces)
{
    RoofRing ring;
    for (const Point2 &p : pts) ring.push_back({p, M_PI / 4});
    RoofSolver solver;
    fpTrapsArm();
    const SolveResult &r = solveRings(solver, {ring});
    fpTrapsDisarm();
    if (r.outcome != SolveComplete) return 2;
    RoofModel m = buildRoofModel({ring}, r.ridges);
    if (!m.built || !m.checksPassed) {
        if (verbose) std::printf("-- not modelled: %s\n", m.message.c_str());
        return 2;
    }
    std::vector<CgalFace> theirs;
    if (!cgalFaces(pts, theirs)) return 3;
    size_t n = pts.size();
    std::vector<int> count(n, 0);
    std::vector<double> area(n, 0.0);
    for (const RoofFace &f : m.faces) {
        if (f.edge < 0 || static_cast<size_t>(f.edge) >= n) return 1;
        count[static_cast<size_t>(f.edge)]++;
        area[static_cast<size_t>(f.edge)] += f.planArea;
    }
    // Edges on one line running one way carry one plane (the slopes are equal): our model may
    // give them one face where CGAL gives each its own. They are compared as one group, named
    // by its first edge; every other edge is a group of its own.
    std::vector<size_t> group(n);
    for (size_t k = 0; k < n; k++) {
        group[k] = k;
        const Point2 &a = pts[k], &b = pts[(k + 1) % n];
        for (size_t j = 0; j < k; j++) {
            const Point2 &c = pts[j], &d = pts[(j + 1) % n];
            double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
            if (ux * vy - uy * vx == 0.0 && ux * (c.y - a.y) - uy * (c.x - a.x) == 0.0 && ux * vx + uy * vy > 0.0) {
                group[k] = group[j];
                break;
            }
        }
    }
    std::vector<int> members(n, 0), groupCount(n, 0), cgalCount(n, 0);
    std::vector<double> groupArea(n, 0.0), cgalArea(n, 0.0);
    for (size_t k = 0; k < n; k++) {
        const Point2 &a = pts[k], &b = pts[(k + 1) % n];
        members[group[k]]++;
        groupCount[group[k]] += count[k];
        groupArea[group[k]] += area[k];
        for (const CgalFace &c : theirs)
            if ((samePoint(c.a, a) && samePoint(c.b, b)) || (samePoint(c.a, b) && samePoint(c.b, a))) {
                cgalCount[group[k]]++;
                cgalArea[group[k]] += c.area;
            }
    }
    double tol = 1e-7 * m.size * m.size;
    int bad = 0;
    pieces = 0;
    for (size_t k = 0; k < n; k++) {
        if (group[k] != k) continue;
        pieces += std::max(0, groupCount[k] - members[k]);
        bool countOk = members[k] == 1 ? groupCount[k] == cgalCount[k] : groupCount[k] >= 1 && groupCount[k] <= cgalCount[k];
        if (!countOk || std::fabs(groupArea[k] - cgalArea[k]) > tol) {
            if (verbose) std::printf("-- edge %zu (%d on its line): %d faces of %.9g against CGAL's %d of %.9g\n", k, members[k], groupCount[k], groupArea[k], cgalCount[k], cgalArea[k]);
            bad++;
        }
    }
    if (bad && verbose) {
        std::printf("   outline of %zu corners:\n", n);
        for (const Point2 &p : pts) std::printf("  %.17g %.17g\n", p.x, p.y);
    }
    return bad ? 1 : 0;
}

og::Pts onGrid(og::Pts p)
{
    for (Point2 &v : p) v = {std::round(v.x), std::round(v.y)};
    return p;
}

// Every edge split at its middle into two edges on one line: the corners doubled on the unit
// grid first, so each middle is a grid point exactly on its edge. The two halves carry one
// plane; the solver may leave the line between their faces out or label the faces beside
// it with either half.
og::Pts halved(const og::Pts &p)
{
    og::Pts out;
    for (size_t k = 0; k < p.size(); k++) {
        Point2 a = {2.0 * p[k].x, 2.0 * p[k].y}, b = {2.0 * p[(k + 1) % p.size()].x, 2.0 * p[(k + 1) % p.size()].y};
        out.push_back(a);
        out.push_back({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0});
    }
    return out;
}

}  // namespace

int main(int argc, char **argv)
{
    int count = 12;
    bool verbose = false;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--count") && i + 1 < argc) count = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    struct Family {
        const char *name;
        std::function<og::Pts(std::mt19937_64 &, int)> make;  // the i-th outline
    };
    auto regular = [](std::mt19937_64 &r, int i) {
        int n = 2 * (10 + static_cast<int>(r() % 100)) * (i % 2 ? 2 : 1); // 20 to 436 corners, often a multiple of 4
        std::uniform_real_distribution<double> inner(50.0, 170.0);
        return og::starPolygon(n, 200.0, inner(r));
    };
    const Family families[] = {
        {"regular stars on the unit grid", [&](std::mt19937_64 &r, int i) { return onGrid(regular(r, i)); }},
        {"regular stars", regular},
        {"star-shaped on the unit grid", [](std::mt19937_64 &r, int) { return onGrid(og::randomStar(r, 10 + static_cast<int>(r() % 190))); }},
        {"star-shaped", [](std::mt19937_64 &r, int) { return og::randomStar(r, 10 + static_cast<int>(r() % 190)); }},
        {"spiky star-shaped", [](std::mt19937_64 &r, int) { return og::randomSpikyStar(r, 10 + static_cast<int>(r() % 60)); }},
        {"halved star-shaped on the grid", [](std::mt19937_64 &r, int) { return halved(onGrid(og::randomStar(r, 10 + static_cast<int>(r() % 90)))); }},
        {"halved regular stars on the grid", [](std::mt19937_64 &r, int i) { // 20 to 116 corners before halving
             std::uniform_real_distribution<double> inner(50.0, 170.0);
             return halved(onGrid(og::starPolygon(2 * (10 + static_cast<int>(r() % 20)) * (i % 2 ? 2 : 1), 200.0, inner(r))));
         }},
    };
    int failures = 0;
    for (size_t f = 0; f < sizeof families / sizeof families[0]; f++) {
        std::mt19937_64 rng(4711 + f);
        int agree = 0, total = 0, incomplete = 0, noCgal = 0, pieces = 0, nonSimple = 0;
        for (int i = 0; i < count; i++) {
            og::Pts pts = families[f].make(rng, i);
            if (!og::isSimple(pts)) {
                nonSimple++;
                continue;
            }
            int extra = 0;
            int r = checkOne(pts, verbose, extra);
            total++;
            pieces += extra;
            if (r == 0) agree++;
            if (r == 2) incomplete++;
            if (r == 3) noCgal++;
        }
        std::printf("%-32s %3d of %3d with one face per edge of CGAL's area (not complete %d; no CGAL skeleton %d; extra pieces %d; "
                    "%d not simple, left out)\n",
                    families[f].name, agree, total, incomplete, noCgal, pieces, nonSimple);
        failures += total - agree - noCgal;
    }
    return failures == 0 ? 0 : 1;
}
