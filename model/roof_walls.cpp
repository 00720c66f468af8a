// roof_walls.cpp: the walls of the gable ends. A gable edge's wall rises from the edge to the
// roof planes beside it; the corners of the faces along the edge give its top (the verges),
// copies of them at the eaves' height its foot, so that roof, walls and footprint close.
//
// Index
//   - The points along a gable edge
//   - Ground copies
//   - makeRoofWalls
#include <algorithm>  // Required for: sort(), reverse()
#include <cmath>      // Required for: sqrt(), fabs()

#include "model/model_build.h"

//----------------------------------------------------------------------------------
// The points along a gable edge
//----------------------------------------------------------------------------------
// The graph vertices on outline edge i from its start to its end (the ends of its pieces).
static std::vector<int32_t> pointsAlong(int32_t i)
{
    const ModelBuild &b = modelBuild;
    const PlanGraph &g = b.graph;
    const Point2 &o = b.edgeStart[static_cast<size_t>(i)], &u = b.edgePlanes[static_cast<size_t>(i)].along;
    std::vector<int32_t> pts;
    for (const PlanEdge &e : g.edges)
        if (e.edge == i) {
            pts.push_back(e.a);
            pts.push_back(e.b);
        }
    auto at = [&](int32_t v) { return (g.points[v].x - o.x) * u.x + (g.points[v].y - o.y) * u.y; };
    std::sort(pts.begin(), pts.end(), [&](int32_t p, int32_t q) { return at(p) < at(q); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    return pts;
}

//----------------------------------------------------------------------------------
// Ground copies
//----------------------------------------------------------------------------------
static std::vector<int32_t> groundOf;                  // per model vertex: its copy at the eaves' height, -1 none yet

// Model vertex v itself when it lies at the eaves' height, else its copy there.
static int32_t ground(int32_t v)
{
    RoofModel &m = roofModel;
    if (std::fabs(m.vertices[static_cast<size_t>(v)].z) <= modelBuild.heightTol) return v;
    if (groundOf[static_cast<size_t>(v)] < 0) {
        Point3 p = m.vertices[static_cast<size_t>(v)];
        p.z = 0.0;
        groundOf[static_cast<size_t>(v)] = static_cast<int32_t>(m.vertices.size());
        m.vertices.push_back(p);
        modelBuild.heightLow.push_back(0.0);           // on no face: the checks find it at the eaves
        modelBuild.heightHigh.push_back(0.0);
        groundOf.push_back(-1);
    }
    return groundOf[static_cast<size_t>(v)];
}

//----------------------------------------------------------------------------------
// makeRoofWalls
//----------------------------------------------------------------------------------
void makeRoofWalls()
{
    const ModelBuild &b = modelBuild;
    RoofModel &m = roofModel;
    groundOf.assign(m.vertices.size(), -1);
    std::vector<uint8_t> walled(b.edgePlanes.size(), 0);
    std::vector<RoofLine> verges;
    for (size_t i = 0; i < b.edgePlanes.size(); i++) {
        const FacePlane &f = b.edgePlanes[i];
        if (!b.edgeKept[i] || !f.wall) continue;
        std::vector<int32_t> pts = pointsAlong(static_cast<int32_t>(i));
        std::vector<int32_t> top;
        for (int32_t p : pts)
            if (b.vertexOfPoint[static_cast<size_t>(p)] >= 0) top.push_back(b.vertexOfPoint[static_cast<size_t>(p)]);
        if (top.size() < 2) continue;
        double area = 0.0;
        for (size_t k = 0; k + 1 < top.size(); k++) {
            const Point3 &p = m.vertices[static_cast<size_t>(top[k])], &q = m.vertices[static_cast<size_t>(top[k + 1])];
            double len = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
            area += len * (p.z + q.z) / 2.0;
        }
        // A gable collinear with a sloped edge carries that edge's roof: no wall stands on it.
        if (!(area > b.areaTol)) continue;
        walled[i] = 1;
        RoofWall w = {};
        w.first = static_cast<int32_t>(m.wallVertices.size());
        w.edge = static_cast<int32_t>(i);
        w.area = area;
        w.outward = {-f.inward.x, -f.inward.y};
        std::vector<int32_t> ring;                     // the foot from start to end, then the top back
        for (int32_t v : top) ring.push_back(ground(v));
        for (size_t k = top.size(); k-- > 0;) ring.push_back(top[k]);
        std::vector<int32_t> wall;
        for (int32_t v : ring)
            if (wall.empty() || wall.back() != v) wall.push_back(v);
        while (wall.size() > 1 && wall.back() == wall.front()) wall.pop_back();
        // Corners in the faces' turn: the normal, by the right hand in the model's own x, y, z,
        // points away from the building, as the faces' point up.
        double nx = 0.0, ny = 0.0;
        for (size_t k = 0; k < wall.size(); k++) {
            const Point3 &p = m.vertices[static_cast<size_t>(wall[k])], &q = m.vertices[static_cast<size_t>(wall[(k + 1) % wall.size()])];
            nx += (p.y - q.y) * (p.z + q.z);
            ny += (p.z - q.z) * (p.x + q.x);
        }
        if (nx * w.outward.x + ny * w.outward.y < 0.0) std::reverse(wall.begin(), wall.end());
        w.count = static_cast<int32_t>(wall.size());
        m.wallVertices.insert(m.wallVertices.end(), wall.begin(), wall.end());
        m.walls.push_back(w);
        for (size_t k = 0; k + 1 < top.size(); k++) {
            const Point3 &p = m.vertices[static_cast<size_t>(top[k])], &q = m.vertices[static_cast<size_t>(top[k + 1])];
            if (std::fabs(p.z) <= b.heightTol && std::fabs(q.z) <= b.heightTol) continue; // at the eaves: no verge
            RoofLine l = {};
            l.kind = LineVerge;
            l.a = top[k];
            l.b = top[k + 1];
            l.length = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
            l.edge = static_cast<int32_t>(i);
            l.leftFace = l.rightFace = -1;
            verges.push_back(l);
        }
    }
    // A walled gable is no eave; its verges take its place among the lines.
    std::vector<RoofLine> lines;
    for (const RoofLine &l : m.lines)
        if (!(l.kind == LineEave && walled[static_cast<size_t>(l.edge)])) lines.push_back(l);
    lines.insert(lines.end(), verges.begin(), verges.end());
    m.lines.swap(lines);
    for (int32_t &v : m.footprint) v = ground(v);      // the footprint lies at the eaves' height
}
