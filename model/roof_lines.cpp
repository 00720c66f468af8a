// roof_lines.cpp: the roof's lines (each drawn ridge piece classed as a level ridge, a hip or
// a valley, each outline edge an eave) and the figures a roofer orders by.
//
// Index
//   - Lines
//   - Figures
#include <cmath>      // Required for: sqrt(), fabs()

#include "model/model_build.h"

//----------------------------------------------------------------------------------
// Lines
//----------------------------------------------------------------------------------
static double length3(const Point3 &p, const Point3 &q)
{
    double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Across a line between two planes: where the left one lies below the right one's extension
// just beside the line, the roof folds down on both sides (a hip, or a ridge when level);
// where it lies above, water runs into the fold (a valley).
static RoofLineClass classOf(const FacePlane &left, const FacePlane &right, const Point2 &a, const Point2 &b, double za, double zb, double heightTol)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    Point2 toLeft = {-dy / len, dx / len};             // toward the cycle on a->b's left in x-right, y-up sums
    Point2 gl = planeGradient(left), gr = planeGradient(right);
    double fold = (gl.x - gr.x) * toLeft.x + (gl.y - gr.y) * toLeft.y;
    if (fold > 0.0) return LineValley;
    return std::fabs(za - zb) <= heightTol ? LineRidge : LineHip;
}

void makeRoofLines(ModelBuild &b, RoofModel &m)
{
    const PlanGraph &g = b.graph;
    std::vector<int32_t> &edgeFace = b.edgeFace, &eaveStart = b.eaveStart, &eaveEnd = b.eaveEnd;
    edgeFace.assign(b.edgePlanes.size(), -1);
    eaveStart.assign(b.edgePlanes.size(), -1);
    eaveEnd.assign(b.edgePlanes.size(), -1);
    for (size_t i = 0; i < g.edges.size(); i++) {
        const PlanEdge &e = g.edges[i];
        int32_t forward = static_cast<int32_t>(2 * i), backward = forward + 1;
        int32_t mathLeft = b.faceOfCycle[g.cycleOf[forward]], mathRight = b.faceOfCycle[g.cycleOf[backward]];
        if (e.edge >= 0) {
            // A piece of the outline runs its edge's way: the roof lies on the side of the inside.
            int32_t inside = b.outlineCounterClockwise ? forward : backward;
            if (edgeFace[e.edge] < 0) edgeFace[e.edge] = b.outlineCounterClockwise ? mathLeft : mathRight;
            if (e.a == g.segmentEnds[2 * e.edge]) eaveStart[e.edge] = cornerAt(b, inside, e.a);
            if (e.b == g.segmentEnds[2 * e.edge + 1]) eaveEnd[e.edge] = cornerAt(b, inside, e.b);
            continue;
        }
        if (stepGable(b, e) >= 0) continue;               // a step: its tops are verges of the gable's wall
        RoofLine line = {};
        line.edge = -1;
        if (mathLeft < 0 || mathRight < 0) continue;
        line.a = cornerAt(b, forward, e.a);
        line.b = cornerAt(b, forward, e.b);
        if (line.a < 0 || line.b < 0) continue;
        const Point3 &pa = m.vertices[line.a], &pb = m.vertices[line.b];
        line.kind = classOf(b.facePlanes[mathLeft], b.facePlanes[mathRight], g.points[e.a], g.points[e.b], pa.z, pb.z, b.heightTol);
        line.length = length3(pa, pb);
        line.leftFace = mathRight;                     // the screen's y runs the other way
        line.rightFace = mathLeft;
        m.lines.push_back(line);
    }
    for (size_t i = 0; i < b.edgePlanes.size(); i++) {
        if (!b.edgeKept[i]) continue;
        RoofLine line = {};
        line.kind = LineEave;
        line.edge = static_cast<int32_t>(i);
        line.a = eaveStart[i];
        line.b = eaveEnd[i];
        if (line.a < 0 || line.b < 0) continue;
        line.length = length3(m.vertices[line.a], m.vertices[line.b]);
        line.leftFace = b.outlineCounterClockwise ? -1 : edgeFace[i];
        line.rightFace = b.outlineCounterClockwise ? edgeFace[i] : -1;
        m.lines.push_back(line);
    }
}

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------
// The volume under a face: its plan split into triangles from its first corner, each
// triangle's area times the mean height of its corners (the roof is linear over a face).
static double volumeUnder(const RoofModel &m, const RoofFace &f)
{
    const Point3 &o = m.vertices[m.faceVertices[f.first]];
    double sum = 0.0;
    for (int32_t i = 1; i + 1 < f.count; i++) {
        const Point3 &p = m.vertices[m.faceVertices[f.first + i]], &q = m.vertices[m.faceVertices[f.first + i + 1]];
        double area = ((p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y)) / 2.0;
        sum += area * (o.z + p.z + q.z) / 3.0;
    }
    return sum;
}

void sumRoofFigures(RoofModel &m)
{
    RoofFigures &t = m.figures;
    t = {};
    for (const RoofFace &f : m.faces) {
        t.planArea += f.planArea;
        t.roofArea += f.roofArea;
        t.volume += volumeUnder(m, f);
    }
    for (const RoofLine &l : m.lines) {
        if (l.kind == LineRidge) t.ridgeLength += l.length;
        if (l.kind == LineHip) t.hipLength += l.length;
        if (l.kind == LineValley) t.valleyLength += l.length;
        if (l.kind == LineEave) t.eaveLength += l.length;
        if (l.kind == LineVerge) t.vergeLength += l.length;
    }
    for (const RoofWall &w : m.walls) t.wallArea += w.area; // walls stand on their edges: no volume of their own
    for (const Point3 &v : m.vertices)
        if (v.z > t.height) {
            t.height = v.z;
            t.highest = v;
        }
}
