// drawing_order_test.cpp: a roof does not depend on how its outline was drawn. The same
// outline mirrored, with its corners in the opposite order, or started at another corner, is
// solved, its ridges mapped back, and compared with the roof of the outline as drawn: the same
// outcome, the same lines within 1e-9 of the size, each between the same two planes (and the
// same gable's wall for a step). Seeded random outlines on the 20-unit grid (where exact ties
// are common: several events at one height, edges reaching one point together) and off it,
// with gables and without.
//
// Index
//   - Drawings of one outline: Drawing, transforms, drawn
//   - Comparing roofs: Line, linesOf, compareRoofs
//   - Families and tests
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/fp_env.h"
#include "solver/roof_solve.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Drawings of one outline
//----------------------------------------------------------------------------------
// An outline as drawn: corners, the slope (degrees) of the edge from each corner to the next.
struct Drawing {
    og::Pts pts;                                       // corners
    std::vector<double> slopes;                        // degrees per edge
};

// One way of drawing the same outline again: how its corners map, and which edge of the
// original each of its edges is.
struct Transform {
    const char *name;                                  // for the messages
    bool mirror;                                       // x -> mirrorAxis2 - x (on the grid's lines: exact)
    bool reverse;                                      // corners in the opposite order
    int shift;                                         // starts this many corners later
};

constexpr double mirrorAxis2 = 1000.0;                 // twice the mirror's x: 500, a grid line

const Transform transforms[] = {
    {"mirrored", true, false, 0},
    {"reversed", false, true, 0},
    {"started later", false, false, 1},
    {"started three later", false, false, 3},
    {"mirrored and reversed", true, true, 0},
    {"mirrored, reversed, started two later", true, true, 2},
};

size_t wrap(long i, size_t n) { return static_cast<size_t>(((i % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n)); }

// The original corner the transformed outline's corner k stands on.
size_t cornerOf(const Transform &t, size_t n, size_t k)
{
    long i = static_cast<long>(k) + t.shift;
    return t.reverse ? wrap(static_cast<long>(n) - 1 - i, n) : wrap(i, n);
}

// The original edge that the transformed outline's edge k (from corner k to k + 1) lies on.
int32_t edgeOf(const Transform &t, size_t n, int32_t k)
{
    if (k < 0) return k;
    size_t a = cornerOf(t, n, static_cast<size_t>(k)), b = cornerOf(t, n, static_cast<size_t>(k) + 1);
    return static_cast<int32_t>(t.reverse ? b : a);    // reversed, the edge runs from b to a in the original
}

Point2 mapPoint(const Transform &t, const Point2 &p) { return t.mirror ? Point2{mirrorAxis2 - p.x, p.y} : p; }

Drawing drawn(const Transform &t, const Drawing &d)
{
    size_t n = d.pts.size();
    Drawing out;
    for (size_t k = 0; k < n; k++) {
        out.pts.push_back(mapPoint(t, d.pts[cornerOf(t, n, k)]));
        out.slopes.push_back(d.slopes[static_cast<size_t>(edgeOf(t, n, static_cast<int32_t>(k)))]);
    }
    return out;
}

//----------------------------------------------------------------------------------
// Comparing roofs
//----------------------------------------------------------------------------------
// A roof line in the original's frame and numbering; its two planes without regard to side.
struct Line {
    Point2 a, b;                                       // ends
    int32_t lo, hi;                                    // the two planes' edges, lo <= hi
    int32_t wall;                                      // a step's gable, else -1
};

struct Roof {
    SolveOutcome outcome;                              // how the solve ended
    std::vector<Line> lines;                           // its lines, mapped back
};

// Edges on one line, running one way, with one slope carry one roof plane, and either may name
// it: each edge is named by the first such edge of the original drawing.
std::vector<int32_t> planeNames(const Drawing &d)
{
    size_t n = d.pts.size();
    std::vector<int32_t> name(n);
    for (size_t i = 0; i < n; i++) {
        name[i] = static_cast<int32_t>(i);
        const Point2 &a = d.pts[i], &b = d.pts[(i + 1) % n];
        for (size_t j = 0; j < i; j++) {
            const Point2 &c = d.pts[j], &e = d.pts[(j + 1) % n];
            double ux = b.x - a.x, uy = b.y - a.y, vx = e.x - c.x, vy = e.y - c.y;
            if (d.slopes[i] == d.slopes[j] && ux * vy - uy * vx == 0.0 && ux * (c.y - a.y) - uy * (c.x - a.x) == 0.0 && ux * vx + uy * vy > 0.0) {
                name[i] = name[j];
                break;
            }
        }
    }
    return name;
}

Roof solveDrawing(const Drawing &d, const Transform *t, const std::vector<int32_t> &names)
{
    RoofRing ring;
    for (size_t i = 0; i < d.pts.size(); i++) ring.push_back({d.pts[i], d.slopes[i] * M_PI / 180.0});
    RoofSolver solver;
    fpTrapsArm();
    const SolveResult &r = solveRings(solver, {ring});
    fpTrapsDisarm();
    Roof roof = {r.outcome, {}};
    size_t n = d.pts.size();
    for (const RoofRidge &x : r.ridges) {
        int32_t l = x.leftEdge, rr = x.rightEdge, w = x.wallEdge;
        Point2 a = x.start, b = x.end;
        if (t != nullptr) {
            l = edgeOf(*t, n, l);
            rr = edgeOf(*t, n, rr);
            w = edgeOf(*t, n, w);
            a = mapPoint(*t, a);
            b = mapPoint(*t, b);
        }
        auto named = [&](int32_t e) { return e >= 0 && static_cast<size_t>(e) < names.size() ? names[static_cast<size_t>(e)] : e; };
        l = named(l);
        rr = named(rr);
        w = named(w);
        roof.lines.push_back({a, b, std::min(l, rr), std::max(l, rr), w});
    }
    return roof;
}

double pointLineDistance(const Point2 &p, const Line &s)
{
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l2 = dx * dx + dy * dy;
    double u = l2 > 0.0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - s.a.x - u * dx, p.y - s.a.y - u * dy);
}

// Every point of x's lines (sampled) lies within tol of a line of y between the same planes;
// an empty string when it does, else where it does not.
std::string strays(const std::vector<Line> &x, const std::vector<Line> &y, double tol)
{
    for (const Line &s : x)
        for (int k = 0; k <= 16; k++) {
            Point2 p = {s.a.x + (s.b.x - s.a.x) * k / 16.0, s.a.y + (s.b.y - s.a.y) * k / 16.0};
            double best = 1e300;
            for (const Line &r : y)
                if (r.lo == s.lo && r.hi == s.hi && r.wall == s.wall) best = std::min(best, pointLineDistance(p, r));
            if (best > tol) {
                char buf[200];
                std::snprintf(buf, sizeof buf, "the line of edges %d and %d (wall %d) at (%.9g, %.9g) lies %.3g from any such line", s.lo, s.hi, s.wall, p.x, p.y, best);
                return buf;
            }
        }
    return "";
}

double sizeOf(const og::Pts &p)
{
    og::Box b = og::boundingBox(p);
    return std::max(b.maxX - b.minX, b.maxY - b.minY);
}

// The drawing and every transform of it give one roof.
::testing::AssertionResult oneRoof(const Drawing &d)
{
    const double tol = 1e-9 * sizeOf(d.pts);
    const std::vector<int32_t> names = planeNames(d);
    Roof ref = solveDrawing(d, nullptr, names);
    for (const Transform &t : transforms) {
        Roof other = solveDrawing(drawn(t, d), &t, names);
        if (other.outcome != ref.outcome)
            return ::testing::AssertionFailure() << t.name << ": outcome " << int(other.outcome) << " against " << int(ref.outcome);
        if (ref.outcome != SolveComplete) continue;
        std::string a = strays(other.lines, ref.lines, tol), b = strays(ref.lines, other.lines, tol);
        if (!a.empty()) return ::testing::AssertionFailure() << t.name << ": " << a;
        if (!b.empty()) return ::testing::AssertionFailure() << t.name << ", as drawn: " << b;
    }
    return ::testing::AssertionSuccess();
}

//----------------------------------------------------------------------------------
// Families and tests
//----------------------------------------------------------------------------------
og::Pts onGrid(og::Pts p, double g)
{
    for (Point2 &v : p) v = {g * std::round(v.x / g), g * std::round(v.y / g)};
    og::Pts q;
    for (const Point2 &v : p)
        if (q.empty() || v.x != q.back().x || v.y != q.back().y) q.push_back(v);
    while (q.size() > 1 && q.front().x == q.back().x && q.front().y == q.back().y) q.pop_back();
    return og::dropStraightCorners(q);
}

struct Family {
    const char *name;                                  // for the messages
    std::function<og::Pts(std::mt19937_64 &)> make;    // one outline
    bool grid;                                         // on the 20-unit grid: equal slopes, so that ties are exact
};

const Family families[] = {
    {"rectilinear on the grid", [](std::mt19937_64 &r) { return og::randomRectilinear(r, 1 + static_cast<int>(r() % 5)); }, true},
    {"star on the grid", [](std::mt19937_64 &r) { return onGrid(og::randomStar(r, 5 + static_cast<int>(r() % 8)), 20.0); }, true},
    {"collinear runs on the grid", [](std::mt19937_64 &r) { return og::randomCollinear(r, 5 + static_cast<int>(r() % 6), 20.0); }, true},
    {"regular star on the unit grid",
     [](std::mt19937_64 &r) {
         std::uniform_real_distribution<double> inner(60.0, 160.0);
         return onGrid(og::starPolygon(4 * (5 + static_cast<int>(r() % 16)), 200.0, inner(r)), 1.0); // symmetric on the grid: corners meet at its centre
     },
     true},
    {"star off the grid", [](std::mt19937_64 &r) { return og::randomStar(r, 5 + static_cast<int>(r() % 10)); }, false},
    {"convex off the grid", [](std::mt19937_64 &r) { return og::randomConvex(r, 3 + static_cast<int>(r() % 10)); }, false},
};

// Slopes for an outline: on the grid one slope (or a gable) everywhere, so that heights tie
// exactly; off it random ones. A third of the edges gables when asked for.
std::vector<double> slopesFor(std::mt19937_64 &rng, size_t n, bool grid, bool gables)
{
    std::uniform_real_distribution<double> any(20.0, 70.0);
    std::vector<double> s;
    for (size_t i = 0; i < n; i++) s.push_back(gables && rng() % 3 == 0 ? 90.0 : grid ? 45.0 : any(rng));
    if (std::all_of(s.begin(), s.end(), [](double v) { return v == 90.0; })) s[0] = 45.0;
    return s;
}

// The drawing as text, for a failure's message.
std::string describe(const Drawing &d)
{
    std::string out;
    char buf[80];
    for (size_t i = 0; i < d.pts.size(); i++) {
        std::snprintf(buf, sizeof buf, "(%.17g, %.17g) %g; ", d.pts[i].x, d.pts[i].y, d.slopes[i]);
        out += buf;
    }
    return out;
}

void runFamilies(bool gables, uint64_t seed, int perFamily)
{
    for (const Family &f : families) {
        std::mt19937_64 rng(seed);
        int failed = 0;
        for (int i = 0; i < perFamily && failed < 3; i++) {
            Drawing d;
            do d.pts = f.make(rng);
            while (d.pts.size() < 3 || !og::isSimple(d.pts));
            d.slopes = slopesFor(rng, d.pts.size(), f.grid, gables);
            ::testing::AssertionResult r = oneRoof(d);
            if (!r) failed++;
            EXPECT_TRUE(r) << f.name << ", outline " << i << " of seed " << seed << ": " << describe(d);
        }
    }
}

// The lines of x (sampled) that lie farther than tol from every line of y and every gable edge:
// the first such point, or an empty string.
std::string straysFromRoof(const std::vector<Line> &x, const std::vector<Line> &y, const Drawing &d, double tol)
{
    size_t n = d.pts.size();
    std::vector<Line> near = y;
    for (size_t i = 0; i < n; i++)
        if (d.slopes[i] == 90.0) near.push_back({d.pts[i], d.pts[(i + 1) % n], -1, -1, -1});
    // Where two gables meet at a corner of angle beta, the steep planes' own line runs from it
    // for up to h cot(89.999) / sin(beta / 2), h the roof's height (at most the size here).
    std::vector<std::pair<Point2, double>> gableCorners;
    const double cot = 1.0 / std::tan(89.999 * M_PI / 180.0);
    for (size_t i = 0; i < n; i++) {
        const Point2 &a = d.pts[(i + n - 1) % n], &b = d.pts[i], &c = d.pts[(i + 1) % n];
        if (d.slopes[(i + n - 1) % n] != 90.0 || d.slopes[i] != 90.0) continue;
        double ux = a.x - b.x, uy = a.y - b.y, vx = c.x - b.x, vy = c.y - b.y;
        double beta = std::acos(std::clamp((ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy)), -1.0, 1.0));
        gableCorners.push_back({b, sizeOf(d.pts) * cot / std::sin(beta / 2.0)});
    }
    for (const Line &s : x)
        for (int k = 0; k <= 16; k++) {
            Point2 p = {s.a.x + (s.b.x - s.a.x) * k / 16.0, s.a.y + (s.b.y - s.a.y) * k / 16.0};
            double best = 1e300;
            for (const Line &r : near) best = std::min(best, pointLineDistance(p, r));
            for (const auto &[c, reach] : gableCorners)
                if (std::hypot(p.x - c.x, p.y - c.y) <= reach) best = 0.0;
            if (best > tol) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "(%.9g, %.9g) lies %.3g from every line", p.x, p.y, best);
                return buf;
            }
        }
    return "";
}

// Where the gable roof's ties are settled, the roof is the one of slopes just short of 90
// degrees: every gable at 89.999 degrees gives lines within 1e-4 of the size of ours (the
// steep planes' own lines beside the walls aside, which lie on the gable edges to that much,
// or run from a corner between two gables).
::testing::AssertionResult tiesAsTheLimit(const Drawing &d, bool &compared)
{
    compared = false;
    Drawing steep = d;
    for (double &s : steep.slopes)
        if (s == 90.0) s = 89.999;
    const std::vector<int32_t> names = planeNames(d);
    Roof ours = solveDrawing(d, nullptr, names), near = solveDrawing(steep, nullptr, names);
    if (ours.outcome != SolveComplete || near.outcome != SolveComplete) return ::testing::AssertionSuccess();
    compared = true;
    const double tol = 1e-4 * sizeOf(d.pts);
    std::string a = straysFromRoof(near.lines, ours.lines, d, tol), b = straysFromRoof(ours.lines, near.lines, d, tol);
    if (!a.empty()) return ::testing::AssertionFailure() << "the 89.999 degree roof's line at " << a << " of ours";
    if (!b.empty()) return ::testing::AssertionFailure() << "our line at " << b << " of the 89.999 degree roof";
    return ::testing::AssertionSuccess();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int outlinesPerFamily = 40;
#else
constexpr int outlinesPerFamily = 400;
#endif

}  // namespace

TEST(DrawingOrder, OutlinesWithoutGablesGiveOneRoofHoweverDrawn) { runFamilies(false, 11, outlinesPerFamily); }

TEST(DrawingOrder, OutlinesWithGablesGiveOneRoofHoweverDrawn) { runFamilies(true, 12, outlinesPerFamily); }

// On the grid, with one slope and gables, ties are everywhere; each settles as the roof of
// slopes just short of 90 degrees does.
TEST(DrawingOrder, TiesOnTheGridSettleAsSteepSlopesDo)
{
    int compared = 0, runs = 0;
    for (const Family &f : families) {
        if (!f.grid) continue;
        std::mt19937_64 rng(13);
        int failed = 0;
        for (int i = 0; i < outlinesPerFamily && failed < 3; i++) {
            Drawing d;
            do d.pts = f.make(rng);
            while (d.pts.size() < 3 || !og::isSimple(d.pts));
            d.slopes = slopesFor(rng, d.pts.size(), true, true);
            bool done = false;
            ::testing::AssertionResult r = tiesAsTheLimit(d, done);
            if (!r) failed++;
            EXPECT_TRUE(r) << f.name << ", outline " << i << ": " << describe(d);
            compared += done;
            runs++;
        }
    }
    EXPECT_GE(compared, runs * 9 / 10);                // both roofs complete on nearly all
}
