// hard_families.cpp: our roofs on the hard families (tests/solver/hard_outlines.h), judged by
// CGAL's straight skeleton and by the roof model's own checks. Every outline in both
// orientations, all slopes equal: a roof reported complete must match CGAL's skeleton (as
// point sets, within 1e-6 of the outline's size; CGAL with exact constructions referees a
// difference) and give a roof model that passes its checks; a roof not complete must say why.
// Lines between the faces of two edges on one line within a hair are left out on both sides:
// at equal slopes such faces are one plane, and where rounding breaks a tie between them the
// line between them may run anywhere without changing the roof.
// Never wrong and complete. The tally per family shows how many came out right and how many
// stuck or refused.
//
// Usage: solver-hard-families [--family NAME] [--verbose] [--dump K]
// (--dump K: the family's K-th outline and CGAL's skeleton of it with exact constructions, as
// a fixture of tests/data/solver)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fp_env.h"
#include "model/roof_model.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/engine_harness.h"
#include "tests/solver/hard_outlines.h"
#include "tests/solver/outline_gen.h"
#include "tests/solver/solver_harness.h"
#include "tests/support/child_process.h"

namespace og = outline_gen;
namespace ho = hard_outlines;

static double diagonal(const og::Pts &p)
{
    og::Box b = og::boundingBox(p);
    return std::hypot(b.maxX - b.minX, b.maxY - b.minY);
}

//----------------------------------------------------------------------------------
// CGAL's skeleton
//----------------------------------------------------------------------------------
// Two outline edges a->b and c->d run the same way on one line within a hair (the sine of
// their angle and the distance of c and d from a->b's line, relative to size, within 1e-9):
// one roof plane at equal slopes, so the line between their faces is no line of the roof.
// The roof model takes such edges as one plane too.
static bool nearlyOneLine(const Point2 &a, const Point2 &b, const Point2 &c, const Point2 &d, double size)
{
    double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu > 0.0) || !(lv > 0.0) || ux * vx + uy * vy <= 0.0) return false;
    if (std::fabs(ux * vy - uy * vx) > 1e-9 * lu * lv) return false;
    auto off = [&](const Point2 &p) { return std::fabs(ux * (p.y - a.y) - uy * (p.x - a.x)) / lu; };
    return off(c) <= 1e-9 * size && off(d) <= 1e-9 * size;
}

// A bisector of CGAL's skeleton: its ends, the contour edges of the faces on its two sides
// (their ends, and an identity for each), and the stretches of it still counted (parameters
// along it).
struct Bisector {
    Point2 a, b;
    const void *face[2];
    Point2 edge[2][2];
    std::vector<std::pair<double, double>> kept = {{0.0, 1.0}};
};

static double pointSegmentDistance(const Point2 &p, const Point2 &a, const Point2 &b)
{
    double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    double t = l > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The stretch [lo, hi] of x's parameters that runs within width of segment y, if x runs along
// y there (its ends and its middle within width of y).
static bool stretchAlong(const Bisector &x, const Bisector &y, double width, double &lo, double &hi)
{
    double dx = x.b.x - x.a.x, dy = x.b.y - x.a.y, l = dx * dx + dy * dy;
    if (!(l > 0.0)) return false;
    auto at = [&](const Point2 &p) { return ((p.x - x.a.x) * dx + (p.y - x.a.y) * dy) / l; };
    lo = std::clamp(std::fmin(at(y.a), at(y.b)), 0.0, 1.0);
    hi = std::clamp(std::fmax(at(y.a), at(y.b)), 0.0, 1.0);
    if (!(hi - lo > 0.0)) return false;
    for (double t : {lo, 0.5 * (lo + hi), hi})
        if (pointSegmentDistance({x.a.x + t * dx, x.a.y + t * dy}, y.a, y.b) > width) return false;
    return true;
}

// The stretch [lo, hi] no longer counted on x.
static void cut(Bisector &x, double lo, double hi)
{
    std::vector<std::pair<double, double>> rest;
    for (const auto &k : x.kept) {
        if (k.first < lo) rest.push_back({k.first, std::fmin(k.second, lo)});
        if (k.second > hi) rest.push_back({std::fmax(k.first, hi), k.second});
    }
    x.kept = rest;
}

// CGAL's interior skeleton edges without those between the faces of two edges on one line
// within a hair, and without a face's sliver of no width: where two bisectors of one face run
// along each other within 1e-7 of the size, the face has no width there, and the faces beyond
// the two meet across it; when those are of two edges on one line within a hair they are one
// plane, so the stretch is no line of the roof (the roof differs by less than that width
// whichever side the sliver is counted to). Exact constructions give such slivers where a gap
// closes at the height at which the planes of a straight wall arrive there, the run of short
// edges beside the gap bent a hair: which edge's plane is squeezed out first is decided by
// that hair.
template <class SS> static std::vector<cgal_skeleton::Segment> roofLines(const SS &ss, double size)
{
    auto pt = [](const auto &p) { return Point2{CGAL::to_double(p.x()), CGAL::to_double(p.y())}; };
    std::vector<Bisector> all;
    std::map<const void *, std::vector<size_t>> ofFace;
    for (auto h = ss.halfedges_begin(); h != ss.halfedges_end(); ++h) {
        if (!h->is_bisector() || &*h > &*h->opposite()) continue;
        auto e1 = h->defining_contour_edge(), e2 = h->opposite()->defining_contour_edge();
        Bisector x;
        x.a = pt(h->opposite()->vertex()->point());
        x.b = pt(h->vertex()->point());
        x.face[0] = &*e1;
        x.face[1] = &*e2;
        x.edge[0][0] = pt(e1->opposite()->vertex()->point());
        x.edge[0][1] = pt(e1->vertex()->point());
        x.edge[1][0] = pt(e2->opposite()->vertex()->point());
        x.edge[1][1] = pt(e2->vertex()->point());
        if (nearlyOneLine(x.edge[0][0], x.edge[0][1], x.edge[1][0], x.edge[1][1], size)) continue;
        for (int s = 0; s < 2; s++) ofFace[x.face[s]].push_back(all.size());
        all.push_back(x);
    }
    for (const auto &f : ofFace)
        for (size_t i = 0; i < f.second.size(); i++)
            for (size_t j = i + 1; j < f.second.size(); j++) {
                Bisector &x = all[f.second[i]], &y = all[f.second[j]];
                int sx = x.face[0] == f.first ? 1 : 0, sy = y.face[0] == f.first ? 1 : 0; // the faces beyond
                if (!nearlyOneLine(x.edge[sx][0], x.edge[sx][1], y.edge[sy][0], y.edge[sy][1], size)) continue;
                double xlo, xhi, ylo, yhi;
                if (!stretchAlong(x, y, 1e-7 * size, xlo, xhi) || !stretchAlong(y, x, 1e-7 * size, ylo, yhi)) continue;
                cut(x, xlo, xhi);
                cut(y, ylo, yhi);
            }
    std::vector<cgal_skeleton::Segment> out;
    for (const Bisector &x : all)
        for (const auto &k : x.kept) {
            Point2 p = {x.a.x + k.first * (x.b.x - x.a.x), x.a.y + k.first * (x.b.y - x.a.y)};
            Point2 q = {x.a.x + k.second * (x.b.x - x.a.x), x.a.y + k.second * (x.b.y - x.a.y)};
            out.push_back({p, q});
        }
    return out;
}

// Our ridges without those between the planes of two edges on one line within a hair.
static std::vector<Seg> ourRoofLines(const og::Pts &pts, const std::vector<RoofRidge> &ridges, double size)
{
    std::vector<Seg> out;
    size_t n = pts.size();
    for (const RoofRidge &r : ridges) {
        if (r.leftEdge >= 0 && r.rightEdge >= 0) {
            size_t i = static_cast<size_t>(r.leftEdge), j = static_cast<size_t>(r.rightEdge);
            if (nearlyOneLine(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n], size)) continue;
        }
        out.push_back({r.start, r.end});
    }
    return out;
}

// CGAL's roof lines, computed in a child process (CGAL 5.5 crashes or loops on some
// degenerate outlines: no skeleton then).
static bool cgalEdges(const og::Pts &pts, bool exact, std::vector<Seg> &out)
{
    child_process::ChildResult child = child_process::runInChild(
        [&](std::string &bytes) {
            std::vector<cgal_skeleton::Segment> segs;
            double size = diagonal(pts);
            if (exact) {
                auto ss = cgal_skeleton::build<cgal_skeleton::KE>(pts);
                if (!ss) return 3;
                segs = roofLines(*ss, size);
            } else {
                auto ss = cgal_skeleton::build<cgal_skeleton::K>(pts);
                if (!ss) return 3;
                segs = roofLines(*ss, size);
            }
            bytes = child_process::toBytes(segs);
            return 0;
        },
        120);
    if (!child.exited || child.status != 0) return false;
    out.clear();
    for (const cgal_skeleton::Segment &s : child_process::fromBytes<cgal_skeleton::Segment>(child.bytes)) out.push_back({s.a, s.b});
    return true;
}

//----------------------------------------------------------------------------------
// One outline
//----------------------------------------------------------------------------------
enum Verdict { Right, NotComplete, Wrong, NoOracle };

struct Tally {
    int right = 0, notComplete = 0, wrong = 0, noOracle = 0;
};

static Verdict judge(const og::Pts &pts, bool verbose, std::string &why)
{
    std::vector<RoofRing> rings = {ringOf(pts)};
    fpTrapsArm();                                      // the solver runs with traps as in the designer
    SolveOutcome outcome = SolveComplete;
    engineSolve(rings, FinderQueue, &outcome);
    const SolveResult &result = engineResult();
    fpTrapsDisarm();                                   // CGAL's interval arithmetic wants none
    if (outcome != SolveComplete) {
        why = result.reason;
        return result.reason.empty() ? Wrong : NotComplete; // an incomplete roof always says why
    }
    RoofModel model = buildRoofModel(rings, result.ridges);
    bool modelAgrees = model.built && model.checksPassed;
    if (!modelAgrees) why = "complete, but the roof model " + std::string(model.built ? "fails its checks: " : "is not built: ") + model.message;
#if defined(__SANITIZE_ADDRESS__)
    const size_t largest = 1100;                       // CGAL under the sanitizers: the smaller ones only
#else
    const size_t largest = 6000;                       // CGAL beyond this takes minutes
#endif
    if (pts.size() > largest) return modelAgrees ? NoOracle : Wrong;
    std::vector<Seg> ours = ourRoofLines(pts, result.ridges, diagonal(pts)), theirs;
    if (!cgalEdges(pts, false, theirs)) return modelAgrees ? NoOracle : Wrong;
    double size = diagonal(pts), d = segSetDistance(ours, theirs);
    if (d >= 1e-6 * size && pts.size() <= 1200) {      // the referee: exact constructions
        std::vector<Seg> exact;
        if (cgalEdges(pts, true, exact)) d = std::fmin(d, segSetDistance(ours, exact));
    }
    char text[160];
    std::snprintf(text, sizeof text, "%.3g of the size from CGAL's skeleton", d / size);
    if (!modelAgrees) {                                // told with how far the ridges are from CGAL's
        why += std::string(" (the ridges ") + text + ")";
        return Wrong;
    }
    if (d < 1e-6 * size) return Right;
    why = std::string("complete, but ") + text;
    if (verbose) std::printf(" ours:\n%s theirs:\n%s", describe(ours).c_str(), describe(theirs).c_str());
    return Wrong;
}

//----------------------------------------------------------------------------------
// The families
//----------------------------------------------------------------------------------
struct Family {
    const char *name;
    std::function<std::vector<og::Pts>()> make;        // its outlines, seeded
};

static std::vector<Family> families()
{
    std::vector<Family> f;
    f.push_back({"tapered wings", [] {
                     std::vector<og::Pts> out;
                     std::mt19937_64 rng(11);
                     std::uniform_real_distribution<double> turn(0.0, 2.0 * M_PI), width(16.0, 40.0);
                     for (double delta : {1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 3e-10, 1e-10, 1e-11, 1e-12})
                         for (int k = 0; k < 6; k++) {
                             bool toward = k % 3 != 2; // every third: both sides tilted the same way
                             out.push_back(ho::taperedWing(delta, k == 0 ? 30.0 : width(rng), toward, k < 2 ? 0.0 : turn(rng), k >= 3));
                         }
                     return out;
                 }});
    f.push_back({"wheels", [] {
                     std::vector<og::Pts> out;
                     std::mt19937_64 rng(12);
                     for (int spokes : {8, 16, 32, 64, 128, 256})
                         for (double jitter : {0.0, 1e-9, 1e-4}) out.push_back(ho::wheel(rng, spokes, 200.0, 2.0 + spokes * 0.02, 1.0, jitter));
                     return out;
                 }});
    f.push_back({"rippled footprints", [] {
                     std::vector<og::Pts> out;
                     std::mt19937_64 rng(13);
                     for (double wobble : {1e-3, 1e-6, 1e-9})
                         for (double nudge : {0.0, 1e-7})
                             for (int corners : {12, 24, 48}) {
                                 og::Pts p = ho::rippledFootprint(rng, corners, wobble, nudge);
                                 if (og::isSimple(p)) out.push_back(p);
                             }
                     return out;
                 }});
    f.push_back({"bent walls", [] {
                     std::vector<og::Pts> out;
                     for (double bend : {1e-9, -1e-9, 1e-8, 1e-7, -1e-7, 1e-6, 1.7e-6, -1.7e-6, 1e-5})
                         for (bool ell : {false, true}) out.push_back(ho::bentWall(bend, ell ? 73.0 : 100.0, ell));
                     return out;
                 }});
    f.push_back({"wide stars", [] {
                     std::vector<og::Pts> out;
                     std::mt19937_64 rng(14);
                     for (int n : {128, 128, 256, 256, 512, 1024}) out.push_back(ho::wideStar(rng, n));
                     return out;
                 }});
    f.push_back({"wavy outlines", [] {
                     std::vector<og::Pts> out;
                     std::mt19937_64 rng(15);
                     for (int n : {1024, 4096}) out.push_back(ho::wavyOutline(rng, n, 3.0));
                     return out;
                 }});
    return f;
}

//----------------------------------------------------------------------------------
// Entry
//----------------------------------------------------------------------------------
int main(int argc, char **argv)
{
    const char *only = nullptr;
    bool verbose = false;
    long dump = -1;                                    // --dump K: print the K-th outline of the family
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--family") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
        else if (!std::strcmp(argv[i], "--dump") && i + 1 < argc) dump = std::atol(argv[++i]);
    }
    if (dump >= 0) {                                   // a fixture: the outline, then CGAL's skeleton
        for (const Family &family : families()) {
            if (only != nullptr && std::strcmp(only, family.name) != 0) continue;
            std::vector<og::Pts> outlines = family.make();
            if (static_cast<size_t>(dump) >= outlines.size()) return 2;
            const og::Pts &p = outlines[static_cast<size_t>(dump)];
            std::vector<Seg> theirs;
            if (!cgalEdges(p, true, theirs)) return 3;
            std::printf("outline\n");
            for (const Point2 &v : p) std::printf("%.17g %.17g\n", v.x, v.y);
            std::printf("skeleton\n");
            for (const Seg &s : theirs) std::printf("%.17g %.17g %.17g %.17g\n", s.a.x, s.a.y, s.b.x, s.b.y);
            return 0;
        }
        return 2;
    }
    int wrong = 0;
    for (const Family &family : families()) {
        if (only != nullptr && std::strcmp(only, family.name) != 0) continue;
        Tally t;
        std::vector<og::Pts> outlines = family.make();
        for (size_t k = 0; k < outlines.size(); k++)
            for (bool flip : {false, true}) {
                og::Pts p = flip ? og::reversed(outlines[k]) : outlines[k];
                std::string why;
                Verdict v = judge(p, verbose, why);
                if (v == Right) t.right++;
                else if (v == NotComplete) t.notComplete++;
                else if (v == NoOracle) t.noOracle++;
                else t.wrong++;
                if (v == Wrong || (verbose && v == NotComplete))
                    std::printf("-- %s #%zu%s, %zu corners: %s: %s\n", family.name, k, flip ? " reversed" : "", p.size(), v == Wrong ? "WRONG" : "not complete",
                                why.c_str());
            }
        std::printf("%-20s %3d right, %3d stuck or refused (with a reason), %3d wrong, %3d without CGAL\n", family.name, t.right, t.notComplete, t.wrong,
                    t.noOracle);
        wrong += t.wrong;
    }
    return wrong == 0 ? 0 : 1;
}
