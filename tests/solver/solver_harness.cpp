// solver_harness.cpp: outline building and ridge reading for the solver tests.
#include "solver_harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

// Compares sets of segments as geometry and reads the outlines and skeletons that solves are
// judged against. The set distance samples points along each segment and measures each to the
// nearest segment of the other set. Order, direction and cuts into collinear pieces therefore do
// not count as differences.
static double dist(Point2 p, Point2 q) { return std::hypot(p.x - q.x, p.y - q.y); }

bool hasSeg(const std::vector<Seg> &segs, Point2 a, Point2 b, double tol)
{
    for (const Seg &s : segs) {
        if (dist(s.a, a) < tol && dist(s.b, b) < tol) return true;
        if (dist(s.a, b) < tol && dist(s.b, a) < tol) return true;
    }
    return false;
}

static double pointSegDist(Point2 p, const Seg &s)
{
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    double l2 = dx * dx + dy * dy;
    // A segment of zero length takes t = 0, which measures to its start and avoids dividing by
    // zero.
    double t = l2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return dist(p, {s.a.x + t * dx, s.a.y + t * dy});
}

double segSetDistanceFrom(const std::vector<Seg> &x, const std::vector<Seg> &y)
{
    double worst = 0;
    for (const Seg &s : x) {
        // Nine samples, both ends included; a stray between two samples shows only as far as they
        // feel it.
        for (int k = 0; k <= 8; k++) {
            double t = k / 8.0;
            Point2 p = {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            double best = 1e300;
            for (const Seg &r : y) best = std::min(best, pointSegDist(p, r));
            worst = std::max(worst, best);
        }
    }
    return worst;
}

double segSetDistance(const std::vector<Seg> &x, const std::vector<Seg> &y)
{
    // One empty set gives a huge distance, so a solve without ridges cannot pass an upper limit.
    if (x.empty() || y.empty()) return x.empty() && y.empty() ? 0.0 : 1e300;
    // Both directions are needed: with x (0,0)-(8,0) and y (0,0)-(4,0), x strays 4 from y, but y
    // strays 0 from x.
    return std::max(segSetDistanceFrom(x, y), segSetDistanceFrom(y, x));
}

std::string describe(const std::vector<Seg> &segs)
{
    std::string out;
    char buf[160];
    for (const Seg &s : segs) {
        std::snprintf(buf, sizeof buf, "(%.6f, %.6f)-(%.6f, %.6f)\n", s.a.x, s.a.y, s.b.x, s.b.y);
        out += buf;
    }
    return out;
}

// Appends to pts and skeleton without clearing them, so both should come in empty.
bool readSkeletonFixture(const std::string &path, std::vector<Point2> &pts, std::vector<Seg> &skeleton)
{
    std::ifstream in(path);
    if (!in.good()) return false;
    std::string line;
    bool inSkeleton = false;
    while (std::getline(in, line)) {
        if (line == "outline") continue;
        if (line == "skeleton") {
            inSkeleton = true;
            continue;
        }
        std::istringstream s(line);
        if (inSkeleton) {
            Seg g;
            s >> g.a.x >> g.a.y >> g.b.x >> g.b.y;
            skeleton.push_back(g);
        } else {
            Point2 p;
            s >> p.x >> p.y;
            pts.push_back(p);
        }
    }
    return true;
}
