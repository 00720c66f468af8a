// face_triangles.cpp: a face's plan cut into triangles by clipping ears, for the formats that
// take only triangles or quadrilaterals (DXF's 3D faces) and for finding room for a label.
//
// Index
//   - Ears
//   - roofFaceTriangles, roofWallTriangles, roofFootprintTriangles
#include <cmath>  // Required for: fabs()

#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Ears
//----------------------------------------------------------------------------------
static double turn(const Point3 &a, const Point3 &b, const Point3 &c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// p inside or on the triangle a b c (which turns positive).
static bool inTriangle(const Point3 &p, const Point3 &a, const Point3 &b, const Point3 &c)
{
    return turn(a, b, p) >= 0.0 && turn(b, c, p) >= 0.0 && turn(c, a, p) >= 0.0;
}

//----------------------------------------------------------------------------------
// roofFaceTriangles
//----------------------------------------------------------------------------------
// A face's corners turn positive in the world's own sums, so an ear is a corner that turns
// positive with no other corner inside its triangle. Corners where the boundary runs straight
// on (T-junctions) are ears of no area and go first. A face the clipping cannot finish (it
// would not be simple) ends in a fan over what is left.
// Clips the ring of indices into pts (turning positive in x, y) into triangles.
static void clipEars(const std::vector<Point3> &pts, std::vector<int32_t> ring, std::vector<int32_t> &triangles)
{
    triangles.clear();
    size_t guard = ring.size() * ring.size() + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        size_t n = ring.size();
        size_t a = (i + n - 1) % n, c = (i + 1) % n;
        const Point3 &pa = pts[ring[a]], &pb = pts[ring[i]], &pc = pts[ring[c]];
        double t = turn(pa, pb, pc);
        bool ear = t > 0.0;
        for (size_t k = 0; ear && k < n; k++) {
            if (k == a || k == i || k == c) continue;
            const Point3 &p = pts[ring[k]];
            if (ring[k] != ring[a] && ring[k] != ring[i] && ring[k] != ring[c] && inTriangle(p, pa, pb, pc)) ear = false;
        }
        if (t == 0.0 || ear) {
            if (ear) triangles.insert(triangles.end(), {ring[a], ring[i], ring[c]});
            ring.erase(ring.begin() + static_cast<long>(i));
            i = i % ring.size();
            continue;
        }
        i = (i + 1) % n;
    }
    if (ring.size() >= 3)
        for (size_t k = 1; k + 1 < ring.size(); k++) triangles.insert(triangles.end(), {ring[0], ring[k], ring[k + 1]});
}

void roofFaceTriangles(const RoofModel &m, int32_t face, std::vector<int32_t> &triangles)
{
    const RoofFace &f = m.faces[face];
    clipEars(m.vertices, std::vector<int32_t>(m.faceVertices.begin() + f.first, m.faceVertices.begin() + f.first + f.count), triangles);
}

// A wall stands upright: its corners are clipped as seen from outside the building, the
// distance along the wall and the height as the two axes (the faces' turn, as stored).
void roofWallTriangles(const RoofModel &m, int32_t wall, std::vector<int32_t> &triangles)
{
    const RoofWall &w = m.walls[static_cast<size_t>(wall)];
    std::vector<Point3> pts(m.vertices.size(), Point3{0.0, 0.0, 0.0});
    std::vector<int32_t> ring(m.wallVertices.begin() + w.first, m.wallVertices.begin() + w.first + w.count);
    // Seen from outside, with the right hand's rule in x, y, z: along = up x outward.
    Point2 along = {-w.outward.y, w.outward.x};
    for (int32_t v : ring) {
        const Point3 &p = m.vertices[static_cast<size_t>(v)];
        pts[static_cast<size_t>(v)] = {p.x * along.x + p.y * along.y, p.z, 0.0};
    }
    double area = 0.0;
    for (size_t k = 0; k < ring.size(); k++) area += turn({0, 0, 0}, pts[ring[k]], pts[ring[(k + 1) % ring.size()]]);
    if (area < 0.0)                                    // the axes the other way round: mirror the first
        for (int32_t v : ring) pts[static_cast<size_t>(v)].x = -pts[static_cast<size_t>(v)].x;
    clipEars(pts, ring, triangles);
}

// The footprint runs counter-clockwise on the screen, the other way round from the faces:
// clipped from its last corner back to its first, its triangles turn as the faces' do.
void roofFootprintTriangles(const RoofModel &m, std::vector<int32_t> &triangles)
{
    clipEars(m.vertices, std::vector<int32_t>(m.footprint.rbegin(), m.footprint.rend()), triangles);
}
