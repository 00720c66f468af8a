// hard_outlines.h: seeded outlines at the edge of what floating point decides, for the
// cross-check of hard families: wings whose long sides are nearly but not exactly parallel,
// wheels of thin spokes meeting at a hub, footprints with runs of short, nearly collinear
// edges, walls with one corner bent a hair off their line, random star-shaped outlines with
// radii 100 to 250, and smooth wavy outlines with a small random ripple. Header-only and free
// of CGAL.
//
// Index
//   - Placing:   turned
//   - Families:  taperedWing, wheel, rippledFootprint, bentWall, wideStar, wavyOutline
#pragma once
#include <cmath>
#include <random>
#include <vector>

#include "tests/solver/outline_gen.h"

namespace hard_outlines {

using Pts = outline_gen::Pts;

//----------------------------------------------------------------------------------
// Placing
//----------------------------------------------------------------------------------
// The corners turned by angle a about (cx, cy), then moved by (dx, dy).
inline Pts turned(const Pts &p, double a, double cx, double cy, double dx, double dy)
{
    Pts q;
    double c = std::cos(a), s = std::sin(a);
    for (const Point2 &v : p) q.push_back({cx + dx + c * (v.x - cx) - s * (v.y - cy), cy + dy + s * (v.x - cx) + c * (v.y - cy)});
    return q;
}

//----------------------------------------------------------------------------------
// Families
//----------------------------------------------------------------------------------
// An L: a block 60 by 60 with a wing 105 long and `width` wide along its bottom side (one
// reflex corner), or with `plain` the wing alone (a long rectangle). The wing's two long sides
// are tilted toward each other by delta (of the outline's size) at the wing's end when
// `toward`, else both the same way (parallel, the wing tilted). Turned by `angle`.
inline Pts taperedWing(double delta, double width, bool toward, double angle, bool plain = false)
{
    const double size = 165.0;                         // the block 60 wide, the wing 105 beyond it
    double lift = delta * size, top = width + (toward ? -lift : lift);
    Pts p = plain ? Pts{{60, 0}, {165, lift}, {165, top}, {60, width}} : Pts{{0, 0}, {165, lift}, {165, top}, {60, width}, {60, 60}, {0, 60}};
    return turned(p, angle, 82.5, 30.0, 0.0, 0.0);
}

// A wheel: `spokes` thin spokes of the given width, radius r, from a hub of radius hub at
// (300, 240). jitter moves each corner by up to that much (0: the exact wheel, every spoke's
// ridge ending at the centre).
inline Pts wheel(std::mt19937_64 &rng, int spokes, double r, double hub, double width, double jitter)
{
    std::uniform_real_distribution<double> j(-jitter, jitter);
    Pts p;
    for (int k = 0; k < spokes; k++) {
        double a = 2.0 * M_PI * k / spokes, half = std::asin(width / 2 / r), between = a + M_PI / spokes;
        p.push_back({300.0 + r * std::cos(a - half) + j(rng), 240.0 + r * std::sin(a - half) + j(rng)});
        p.push_back({300.0 + r * std::cos(a + half) + j(rng), 240.0 + r * std::sin(a + half) + j(rng)});
        p.push_back({300.0 + hub * std::cos(between) + j(rng), 240.0 + hub * std::sin(between) + j(rng)});
    }
    return p;
}

// A rectilinear footprint of about `corners` corners at a building's scale (its grid of 20
// units), some of its edges cut into runs of short edges (0.5 to 3 units) whose corners lie
// up to `wobble` off the line, and some corners nudged by up to `nudge` (nearly parallel
// wings). Turned by a random angle.
inline Pts rippledFootprint(std::mt19937_64 &rng, int corners, double wobble, double nudge)
{
    Pts base = outline_gen::rectilinearFootprint(corners, rng());
    std::uniform_real_distribution<double> off(-wobble, wobble), push(-nudge, nudge), piece(0.5, 3.0), turn(0.0, 2.0 * M_PI);
    for (Point2 &v : base) v = {v.x + push(rng), v.y + push(rng)};
    Pts out;
    for (size_t i = 0; i < base.size(); i++) {
        const Point2 &a = base[i], &b = base[(i + 1) % base.size()];
        out.push_back(a);
        if (rng() % 3 != 0) continue;                  // a third of the edges as runs
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        for (double t = piece(rng); t < len - 0.5; t += piece(rng)) {
            double o = off(rng), f = t / len;
            out.push_back({a.x + f * dx - dy / len * o, a.y + f * dy + dx / len * o});
        }
    }
    return turned(out, turn(rng), 300.0, 240.0, 0.0, 0.0);
}

// A 200 by 90 building (an L when `ell`) whose long wall has one corner at `at` along it bent
// by `bend` off its line (inward when negative).
inline Pts bentWall(double bend, double at, bool ell)
{
    if (ell) return {{0, 0}, {at, bend}, {200, 0}, {200, 90}, {120, 90}, {120, 160}, {0, 160}};
    return {{0, 0}, {at, bend}, {200, 0}, {200, 90}, {0, 90}};
}

// Star-shaped: sorted random angles, radii 100 to 250.
inline Pts wideStar(std::mt19937_64 &rng, int n)
{
    std::uniform_real_distribution<double> rad(100.0, 250.0);
    Pts p;
    for (double a : outline_gen::randomAngles(rng, n)) {
        double r = rad(rng);
        p.push_back({300.0 + r * std::cos(a), 240.0 + r * std::sin(a)});
    }
    return p;
}

// Smooth and wavy: r = 180 + 60 sin 7a with a random ripple of up to `ripple` units.
inline Pts wavyOutline(std::mt19937_64 &rng, int n, double ripple)
{
    std::uniform_real_distribution<double> rip(-ripple, ripple);
    Pts p;
    for (int i = 0; i < n; i++) {
        double a = 2.0 * M_PI * i / n, r = 180.0 + 60.0 * std::sin(7.0 * a) + rip(rng);
        p.push_back({300.0 + r * std::cos(a), 240.0 + r * std::sin(a)});
    }
    return p;
}

}  // namespace hard_outlines
