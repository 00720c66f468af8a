// roof_walls.cpp: the walls of the gable ends. A gable edge's wall rises from the edge to the
// roof planes beside it; where a reflex corner beside the gable slid along its line into the
// building, the wall continues over the step between the lower roof on the gable's outer side
// and the higher one on its inner side. The faces' corners along the gable's line give the
// wall's top and, over a step, its foot; copies of the corners at the eaves' height its foot
// over the edge, so that roof, walls and footprint close.
//
// Index
//   - Pieces along a gable's line
//   - Runs of pieces: one wall each
//   - makeRoofWalls
#include <algorithm>  // Required for: sort(), reverse(), remove_if()
#include <utility>    // Required for: pair
#include <cmath>      // Required for: sqrt(), fabs()

#include "model/model_build.h"

//----------------------------------------------------------------------------------
// Pieces along a gable's line
//----------------------------------------------------------------------------------
static double along(const FacePlane &f, const Point2 &p) { return (p.x - f.origin.x) * f.along.x + (p.y - f.origin.y) * f.along.y; }

// The pieces of gable i: its edge's pieces and its steps', the nearer end first.
static void piecesOf(ModelBuild &b, RoofModel &m, int32_t i, std::vector<WallPiece> &out)
{
    const PlanGraph &g = b.graph;
    const FacePlane &f = b.edgePlanes[static_cast<size_t>(i)];
    out.clear();
    for (size_t k = 0; k < g.edges.size(); k++) {
        const PlanEdge &e = g.edges[k];
        bool onEdge = e.edge == i;
        if (!onEdge && stepGable(b, e) != i) continue;
        // The half-edge whose cycle lies on the gable's inner side (the inside of the building
        // for its edge, the higher roof for a step): its left in the world's sums.
        const Point2 &pa = g.points[static_cast<size_t>(e.a)], &pb = g.points[static_cast<size_t>(e.b)];
        double dx = pb.x - pa.x, dy = pb.y - pa.y;
        bool leftInner = -dy * f.inward.x + dx * f.inward.y > 0.0;
        int32_t inner = static_cast<int32_t>(2 * k) + (leftInner ? 0 : 1), outer = inner ^ 1;
        WallPiece w = {};
        w.onEdge = onEdge;
        w.p0 = e.a;
        w.p1 = e.b;
        if (along(f, pb) < along(f, pa)) std::swap(w.p0, w.p1);
        w.from = along(f, g.points[static_cast<size_t>(w.p0)]);
        w.to = along(f, g.points[static_cast<size_t>(w.p1)]);
        w.top0 = cornerAt(b, inner, w.p0);
        w.top1 = cornerAt(b, inner, w.p1);
        w.topFace = b.faceOfCycle[static_cast<size_t>(g.cycleOf[static_cast<size_t>(inner)])];
        if (onEdge) {
            w.foot0 = groundVertex(b, m, w.p0);
            w.foot1 = groundVertex(b, m, w.p1);
            w.footFace = -1;
        } else {
            w.foot0 = cornerAt(b, outer, w.p0);
            w.foot1 = cornerAt(b, outer, w.p1);
            w.footFace = b.faceOfCycle[static_cast<size_t>(g.cycleOf[static_cast<size_t>(outer)])];
        }
        if (w.top0 < 0 || w.top1 < 0 || w.foot0 < 0 || w.foot1 < 0 || w.topFace < 0) continue;
        if (w.top0 == w.foot0 && w.top1 == w.foot1) continue; // a step of no height: no wall over it
        // Along the gable's way, the inward side is the screen's right of a counter-clockwise
        // outline's edges (the sums' left) and the screen's left of a clockwise one's.
        w.topLeft = !b.outlineCounterClockwise;
        out.push_back(w);
    }
    std::sort(out.begin(), out.end(), [](const WallPiece &p, const WallPiece &q) { return p.from < q.from; });
}

//----------------------------------------------------------------------------------
// Runs of pieces: one wall each
//----------------------------------------------------------------------------------
static void pushOnce(std::vector<int32_t> &chain, int32_t v)
{
    if (chain.empty() || chain.back() != v) chain.push_back(v);
}

// The wall over pieces[first, last): its foot from the nearer end to the farther one, then its
// top back. Its corners turn so that their normal, by the right hand in the model's own x, y,
// z, points away from the building (toward the lower side), as the faces' point up.
static RoofWall wallOf(ModelBuild &b, const RoofModel &m, size_t first, size_t last, int32_t gable)
{
    const std::vector<WallPiece> &pieces = b.pieces;
    std::vector<int32_t> &ring = b.ring, &foot = b.foot, &top = b.top;
    const FacePlane &f = b.edgePlanes[static_cast<size_t>(gable)];
    foot.clear();
    top.clear();
    for (size_t k = first; k < last; k++) {
        pushOnce(foot, pieces[k].foot0);
        pushOnce(foot, pieces[k].foot1);
        pushOnce(top, pieces[k].top0);
        pushOnce(top, pieces[k].top1);
    }
    ring.clear();
    for (int32_t v : foot) pushOnce(ring, v);
    for (size_t k = top.size(); k-- > 0;) pushOnce(ring, top[k]);
    while (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
    RoofWall w = {};
    w.edge = gable;
    w.outward = {-f.inward.x, -f.inward.y};
    // Its true area: the polygon in the plane of the wall, the place along it and the height.
    double area2 = 0.0, nx = 0.0, ny = 0.0;
    for (size_t k = 0; k < ring.size(); k++) {
        const Point3 &p = m.vertices[static_cast<size_t>(ring[k])], &q = m.vertices[static_cast<size_t>(ring[(k + 1) % ring.size()])];
        area2 += along(f, {p.x, p.y}) * q.z - along(f, {q.x, q.y}) * p.z;
        nx += (p.y - q.y) * (p.z + q.z);
        ny += (p.z - q.z) * (p.x + q.x);
    }
    w.area = std::fabs(area2) / 2.0;
    if (nx * w.outward.x + ny * w.outward.y < 0.0) std::reverse(ring.begin(), ring.end());
    w.count = static_cast<int32_t>(ring.size());
    return w;
}

static RoofLine vergeOf(const RoofModel &m, int32_t a, int32_t b, int32_t face, bool faceLeft, int32_t gable)
{
    const Point3 &p = m.vertices[static_cast<size_t>(a)], &q = m.vertices[static_cast<size_t>(b)];
    RoofLine l = {};
    l.kind = LineVerge;
    l.a = a;
    l.b = b;
    l.length = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
    l.edge = gable;
    l.leftFace = faceLeft ? face : -1;                 // the wall on the other side
    l.rightFace = faceLeft ? -1 : face;
    return l;
}

//----------------------------------------------------------------------------------
// makeRoofWalls
//----------------------------------------------------------------------------------
void makeRoofWalls(ModelBuild &b, RoofModel &m)
{
    std::vector<uint8_t> &walled = b.walled;
    std::vector<RoofLine> &verges = b.verges;
    const std::vector<int32_t> &ring = b.ring;
    const std::vector<WallPiece> &pieces = b.pieces;
    walled.assign(b.edgePlanes.size(), 0);
    verges.clear();
    for (size_t i = 0; i < b.edgePlanes.size(); i++) {
        if (!b.edgeKept[i] || !b.edgePlanes[i].wall) continue;
        piecesOf(b, m, static_cast<int32_t>(i), b.pieces);
        for (size_t first = 0; first < pieces.size();) {
            size_t last = first + 1;                   // a run: each piece starts where the last one ended
            while (last < pieces.size() && pieces[last].p0 == pieces[last - 1].p1) last++;
            RoofWall w = wallOf(b, m, first, last, static_cast<int32_t>(i));
            // A gable collinear with a sloped edge carries that edge's roof: no wall stands on it.
            // Otherwise it stands however low, when its top rises above its foot by more than
            // the top's own heights are judged by (its area alone, of a short low wall, may lie
            // below the area tolerance while the roof beside it is there).
            bool rises = false;
            for (size_t k = first; k < last; k++) {
                const WallPiece &p = pieces[k];
                for (const auto &[top, foot] : {std::pair{p.top0, p.foot0}, std::pair{p.top1, p.foot1}})
                    rises = rises || (top != foot && (!p.onEdge || !atEaves(b, top))); // a step's two corners stay apart only where they differ
            }
            if ((rises || w.area > b.areaTol) && w.count >= 3) {
                w.first = static_cast<int32_t>(m.wallVertices.size());
                m.wallVertices.insert(m.wallVertices.end(), ring.begin(), ring.end());
                m.walls.push_back(w);
                for (size_t k = first; k < last; k++) {
                    const WallPiece &p = pieces[k];
                    walled[i] |= p.onEdge ? 1 : 0;
                    bool grounded = atEaves(b, p.top0) && atEaves(b, p.top1); // at the eaves: no verge
                    if (!(p.onEdge && grounded)) verges.push_back(vergeOf(m, p.top0, p.top1, p.topFace, p.topLeft, static_cast<int32_t>(i)));
                    if (!p.onEdge) verges.push_back(vergeOf(m, p.foot0, p.foot1, p.footFace, !p.topLeft, static_cast<int32_t>(i)));
                }
            }
            first = last;
        }
    }
    // A walled gable is no eave; its verges take its place among the lines.
    m.lines.erase(std::remove_if(m.lines.begin(), m.lines.end(), [&](const RoofLine &l) { return l.kind == LineEave && walled[static_cast<size_t>(l.edge)]; }),
                  m.lines.end());
    m.lines.insert(m.lines.end(), verges.begin(), verges.end());
    m.footprint.clear();                               // the footprint lies at the eaves' height
    for (int32_t p : b.footprintPoints) m.footprint.push_back(groundVertex(b, m, p));
}
