// view3d_fixtures.h: roofs built by hand for the 3D view's tests (hand-computed straight
// skeletons at 45 degrees), and a ray-cast oracle that says which face a pixel must show.
//
// Index
//   - Roofs:   the 200x100 rectangle, an L and a U with arms 100 wide
//   - Oracle:  the nearest face along a pixel's view ray, found in plan, not in the picture
#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>

#include "display/view3d_render.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Roofs
//----------------------------------------------------------------------------------
// A roof line by its fields, whatever else the record carries.
inline RoofLine handLine(RoofLineClass kind, int32_t a, int32_t b, double length)
{
    RoofLine l = {};
    l.kind = kind;
    l.a = a;
    l.b = b;
    l.length = length;
    return l;
}

struct HandFace {
    std::vector<int32_t> corners;                      // indices into the vertices
    double drainX, drainY;                             // where its water runs, in plan
};

// Faces at 45 degrees; heights are the vertices' own (hand-computed).
inline RoofModel handRoof(const std::vector<Point3> &vertices, const std::vector<HandFace> &faces,
                          const std::vector<RoofLine> &lines)
{
    RoofModel m = {};
    m.vertices = vertices;
    for (size_t f = 0; f < faces.size(); ++f) {
        RoofFace face = {};
        face.first = static_cast<int32_t>(m.faceVertices.size());
        face.count = static_cast<int32_t>(faces[f].corners.size());
        face.edge = static_cast<int32_t>(f);
        face.edgeCount = 1;
        face.slope = 0.7853981633974483;
        face.drain = {faces[f].drainX, faces[f].drainY};
        double area = 0.0;                             // shoelace in plan
        for (size_t k = 0; k < faces[f].corners.size(); ++k) {
            const Point3 &a = vertices[static_cast<size_t>(faces[f].corners[k])];
            const Point3 &b = vertices[static_cast<size_t>(faces[f].corners[(k + 1) % faces[f].corners.size()])];
            area += a.x * b.y - b.x * a.y;
        }
        face.planArea = std::fabs(area) / 2.0;
        face.roofArea = face.planArea * std::sqrt(2.0);
        for (int32_t c : faces[f].corners) m.faceVertices.push_back(c);
        m.faces.push_back(face);
        m.figures.planArea += face.planArea;
        m.figures.roofArea += face.roofArea;
    }
    for (const Point3 &v : vertices) m.figures.height = std::max(m.figures.height, v.z);
    m.lines = lines;
    m.built = true;
    m.checksPassed = true;
    return m;
}

// The rectangle (0, 0)-(200, 100): two trapezoids (top, bottom) and two triangles, the ridge
// (50, 50)-(150, 50) at height 50. Face 0 drains up the plan (-y), 1 right, 2 down (+y), 3 left.
inline RoofModel rectangleRoof()
{
    std::vector<Point3> v = {{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}, {50, 50, 50}, {150, 50, 50}};
    std::vector<HandFace> f = {{{0, 1, 5, 4}, 0, -1}, {{1, 2, 5}, 1, 0}, {{2, 3, 4, 5}, 0, 1}, {{3, 0, 4}, -1, 0}};
    std::vector<RoofLine> l = {handLine(LineRidge, 4, 5, 100.0), handLine(LineHip, 0, 4, 86.6),
                               handLine(LineHip, 1, 5, 86.6),    handLine(LineHip, 2, 5, 86.6),
                               handLine(LineHip, 3, 4, 86.6)};
    for (int32_t i = 0; i < 4; ++i) l.push_back(handLine(LineEave, i, (i + 1) % 4, i % 2 == 0 ? 200.0 : 100.0));
    return handRoof(v, f, l);
}

// The L (0,0)-(200,0)-(200,100)-(100,100)-(100,200)-(0,200): ridges meet at (50, 50), where
// the valley from the inner corner (100, 100) ends.
inline RoofModel lRoof()
{
    std::vector<Point3> v = {{0, 0, 0},     {200, 0, 0},   {200, 100, 0}, {100, 100, 0}, {100, 200, 0},
                             {0, 200, 0},   {50, 50, 50},  {150, 50, 50}, {50, 150, 50}};
    std::vector<HandFace> f = {{{0, 1, 7, 6}, 0, -1}, {{1, 2, 7}, 1, 0},    {{2, 3, 6, 7}, 0, 1},
                               {{3, 4, 8, 6}, 1, 0},  {{4, 5, 8}, 0, 1},    {{5, 0, 6, 8}, -1, 0}};
    std::vector<RoofLine> l = {handLine(LineRidge, 6, 7, 100), handLine(LineRidge, 6, 8, 100),
                               handLine(LineValley, 3, 6, 86.6)};
    for (int32_t corner : {0, 1, 2, 4, 5})             // each hip to its ridge's end
        l.push_back(handLine(LineHip, corner, corner == 0 ? 6 : corner <= 2 ? 7 : 8, 86.6));
    for (int32_t i = 0; i < 6; ++i) l.push_back(handLine(LineEave, i, (i + 1) % 6, 100));
    return handRoof(v, f, l);
}

// The U (0,0)-(300,0)-(300,200)-(200,200)-(200,100)-(100,100)-(100,200)-(0,200).
inline RoofModel uRoof()
{
    std::vector<Point3> v = {{0, 0, 0},     {300, 0, 0},    {300, 200, 0},  {200, 200, 0},
                             {200, 100, 0}, {100, 100, 0},  {100, 200, 0},  {0, 200, 0},
                             {50, 50, 50},  {250, 50, 50},  {250, 150, 50}, {50, 150, 50}};
    std::vector<HandFace> f = {{{0, 1, 9, 8}, 0, -1}, {{1, 2, 10, 9}, 1, 0}, {{2, 3, 10}, 0, 1},
                               {{3, 4, 9, 10}, -1, 0}, {{4, 5, 8, 9}, 0, 1}, {{5, 6, 11, 8}, 1, 0},
                               {{6, 7, 11}, 0, 1},    {{7, 0, 8, 11}, -1, 0}};
    std::vector<RoofLine> l = {handLine(LineRidge, 8, 9, 200),    handLine(LineRidge, 9, 10, 100),
                               handLine(LineRidge, 8, 11, 100),   handLine(LineValley, 4, 9, 86.6),
                               handLine(LineValley, 5, 8, 86.6)};
    for (int32_t i = 0; i < 8; ++i) l.push_back(handLine(LineEave, i, (i + 1) % 8, 100));
    return handRoof(v, f, l);
}

inline std::vector<Point2> footprintOf(const RoofModel &m, int corners)
{
    std::vector<Point2> p;
    for (int i = 0; i < corners; ++i) {
        const Point3 &v = m.vertices[static_cast<size_t>(i)];
        p.push_back({v.x, v.y});
    }
    return p;
}

//----------------------------------------------------------------------------------
// Oracle
//----------------------------------------------------------------------------------
inline bool insidePlan(const std::vector<Point2> &poly, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

inline double distanceToBorder(const std::vector<Point2> &poly, double x, double y)
{
    double best = 1e300;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        double ax = poly[j].x, ay = poly[j].y, bx = poly[i].x, by = poly[i].y;
        double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0;
        t = std::fmax(0.0, std::fmin(1.0, t));
        double ex = ax + t * dx - x, ey = ay + t * dy - y;
        best = std::fmin(best, std::sqrt(ex * ex + ey * ey));
    }
    return best;
}

struct RayHit {
    int32_t face;                                      // nearest face, noFace for none
    bool nearBorder;                                   // the ray passes close to some face's border
};

// The view ray through the centre of pixel (px, py), undone from the projection by hand:
// the world point at depth D is linear in D. Each face's plane z = ax + by + c (from three of
// its corners) meets it once; the face counts when that point lies inside its plan polygon.
inline RayHit castRay(const RoofModel &m, const Projection3d &p, int px, int py, double borderMargin)
{
    double U = (px + 0.5 - p.halfWidth) / p.scale, V = (py + 0.5 - p.halfHeight) / p.scale;
    // Depth D/scale = yr cosE + dz sinE and V = yr sinE - dz cosE give yr and dz.
    auto at = [&](double D, double &x, double &y, double &z) {
        double yr = V * p.sinE + D * p.cosE, dz = -V * p.cosE + D * p.sinE;
        x = p.centreX + U * p.cosA + yr * p.sinA;
        y = p.centreY - U * p.sinA + yr * p.cosA;
        z = p.centreZ + dz;
    };
    RayHit hit = {noFace, false};
    double bestD = -1e300;
    for (size_t f = 0; f < m.faces.size(); ++f) {
        const RoofFace &face = m.faces[f];
        std::vector<Point2> plan;
        std::vector<Point3> c;
        for (int32_t k = 0; k < face.count; ++k) {
            const Point3 &q = m.vertices[static_cast<size_t>(m.faceVertices[static_cast<size_t>(face.first + k)])];
            plan.push_back({q.x, q.y});
            c.push_back(q);
        }
        // Plane through corners 0, 1 and the one farthest from their line.
        size_t k2 = 2;
        double best = 0;
        for (size_t k = 2; k < c.size(); ++k) {
            double cr = std::fabs((c[1].x - c[0].x) * (c[k].y - c[0].y) - (c[k].x - c[0].x) * (c[1].y - c[0].y));
            if (cr > best) { best = cr; k2 = k; }
        }
        double x1 = c[1].x - c[0].x, y1 = c[1].y - c[0].y, z1 = c[1].z - c[0].z;
        double x2 = c[k2].x - c[0].x, y2 = c[k2].y - c[0].y, z2 = c[k2].z - c[0].z;
        double det = x1 * y2 - x2 * y1;
        double a = (z1 * y2 - z2 * y1) / det, b = (x1 * z2 - x2 * z1) / det;
        double cc = c[0].z - a * c[0].x - b * c[0].y;
        // f(D) = z(D) - (a x(D) + b y(D) + cc) is linear in D.
        double xa, ya, za, xb, yb, zb;
        at(0.0, xa, ya, za);
        at(1.0, xb, yb, zb);
        double f0 = za - (a * xa + b * ya + cc), f1 = zb - (a * xb + b * yb + cc);
        if (f1 == f0) continue;
        double D = f0 / (f0 - f1);
        double x, y, z;
        at(D, x, y, z);
        if (distanceToBorder(plan, x, y) < borderMargin) {
            hit.nearBorder = true;
            continue;
        }
        if (insidePlan(plan, x, y) && D > bestD) {
            bestD = D;
            hit.face = static_cast<int32_t>(f);
        }
    }
    return hit;
}
