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
// Usage: solver-hard-families [--family NAME] [--verbose]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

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

// CGAL's interior skeleton edges without those between the faces of two edges on one line
// within a hair.
template <class SS> static std::vector<cgal_skeleton::Segment> roofLines(const SS &ss, double size)
{
    std::vector<cgal_skeleton::Segment> out;
    auto pt = [](const auto &p) { return Point2{CGAL::to_double(p.x()), CGAL::to_double(p.y())}; };
    for (auto h = ss.halfedges_begin(); h != ss.halfedges_end(); ++h) {
        if (!h->is_bisector() || &*h > &*h->opposite()) continue;
        auto e1 = h->defining_contour_edge(), e2 = h->opposite()->defining_contour_edge();
        if (nearlyOneLine(pt(e1->opposite()->vertex()->point()), pt(e1->vertex()->point()), pt(e2->opposite()->vertex()->point()), pt(e2->vertex()->point()), size))
            continue;
        out.push_back({pt(h->opposite()->vertex()->point()), pt(h->vertex()->point())});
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
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--family") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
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
