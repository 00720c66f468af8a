// roof_model.cpp: building the roof model from the outline and the ridges of a solve: the
// subdivision of the plan, one face per roof plane, and each corner's height from the planes
// of the faces around it.
//
// Index
//   - The builder
//   - Failures and messages
//   - The outline: edges, planes, tolerances
//   - Faces from the cycles (with the merge of faces that lie in one plane)
//   - Corners, vertices and heights
//   - buildRoofModel
#include "model/roof_model.h"

#include <algorithm>  // Required for: min(), max()
#include <cmath>      // Required for: sqrt(), fabs(), tan(), isfinite()
#include <cstdio>     // Required for: snprintf()
#include <new>        // Required for: bad_alloc

#include "model/fp_hold.h"
#include "model/model_build.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// The builder
//----------------------------------------------------------------------------------
RoofModelBuilder::RoofModelBuilder() = default;
RoofModelBuilder::~RoofModelBuilder() = default;
RoofModelBuilder::RoofModelBuilder(RoofModelBuilder &&) noexcept = default;
RoofModelBuilder &RoofModelBuilder::operator=(RoofModelBuilder &&) noexcept = default;

// No model: built false, everything empty, the vectors' memory kept.
static void clearModel(RoofModel &m)
{
    m.vertices.clear();
    m.faceVertices.clear();
    m.faces.clear();
    m.lines.clear();
    m.figures = {};
    m.built = false;
    m.checksPassed = false;
    m.message.clear();
    m.checks = {};
    m.size = 0.0;
    m.footprint.clear();
    m.walls.clear();
    m.wallVertices.clear();
}

//----------------------------------------------------------------------------------
// Failures and messages
//----------------------------------------------------------------------------------
void noteModelFailure(RoofModel &m, const char *what)
{
    if (m.message.empty()) m.message = what;
    m.checksPassed = false;
}

// No roof can be traced: the model stays empty, with the reason.
static bool refuseModel(RoofModel &m, const std::string &what)
{
    clearModel(m);
    m.message = what;
    return false;
}

static std::string pointText(const Point2 &p)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.6g, %.6g)", p.x, p.y);
    return buf;
}

bool planesIdentical(const FacePlane &p, const FacePlane &q, double tol)
{
    if (p.along.x * q.along.x + p.along.y * q.along.y <= 0.0) return false;
    double off = (q.origin.x - p.origin.x) * p.inward.x + (q.origin.y - p.origin.y) * p.inward.y;
    double turn = std::fabs(p.along.x * q.along.y - p.along.y * q.along.x);
    return std::fabs(off) <= tol && turn <= planeTurnTolerance && std::fabs(p.slope - q.slope) <= planeSlopeTolerance;
}

// One line and one side, whatever the slopes.
static bool planesOnOneLine(const FacePlane &p, const FacePlane &q, double tol)
{
    FacePlane r = q;
    r.slope = p.slope;
    return planesIdentical(p, r, tol);
}

//----------------------------------------------------------------------------------
// The outline: edges, planes, tolerances
//----------------------------------------------------------------------------------
// A slope strictly between flat and upright, or a gable's 90 degrees, and a corner of finite
// coordinates: planes (or walls) exist.
static bool edgeUsable(const RoofEdgeIn &e, const RoofEdgeIn &next)
{
    return std::isfinite(e.start.x) && std::isfinite(e.start.y) && std::isfinite(next.start.x) && std::isfinite(next.start.y) &&
           ((e.slope > 0.0 && e.slope < static_cast<double>(halfPiL)) || slopeIsGable(e.slope));
}

// The outline's edges, planes and tolerances; its edges as the first segments. An edge whose
// ends the plan graph would join (within the model's join tolerance in x and in y) is a
// repeated corner: it has no plane and no line.
static bool readOutline(ModelBuild &b, RoofModel &m, const RoofRing &ring, std::vector<PlanSegment> &segments)
{
    b.edgePlanes.clear();
    b.edgeKept.clear();
    b.edgeStart.clear();
    b.edgeEnd.clear();
    double minX = 0, maxX = 0, minY = 0, maxY = 0, maxTan = 1.0;
    size_t n = ring.size();
    for (size_t i = 0; i < n; i++) {
        const RoofEdgeIn &e = ring[i];
        if (!edgeUsable(e, ring[(i + 1) % n])) return refuseModel(m, "the outline has no defined roof (a slope or a corner out of range)");
        b.edgeStart.push_back(e.start);
        b.edgeEnd.push_back(ring[(i + 1) % n].start);
        const Point2 &p = e.start;
        minX = i == 0 ? p.x : std::min(minX, p.x);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
        FacePlane f = {};
        f.origin = e.start;
        f.edge = static_cast<int32_t>(b.edgePlanes.size());
        f.slope = e.slope;
        f.wall = slopeIsGable(e.slope);
        f.tanSlope = f.wall ? 0.0 : std::tan(e.slope);
        maxTan = std::max(maxTan, f.tanSlope);
        b.edgePlanes.push_back(f);
    }
    double size = std::max(maxX - minX, maxY - minY);
    b.lengthTol = modelJoinFactor * lengthTolerance(size);
    b.heightPerTan = modelHeightFactor * lengthTolerance(size);
    b.heightTol = b.heightPerTan * maxTan;
    b.areaTol = modelJoinFactor * areaTolerance(size);
    int32_t kept = 0;
    for (size_t i = 0; i < n; i++) {
        bool k = !(std::fabs(b.edgeEnd[i].x - b.edgeStart[i].x) <= b.lengthTol && std::fabs(b.edgeEnd[i].y - b.edgeStart[i].y) <= b.lengthTol);
        b.edgeKept.push_back(k ? 1 : 0);
        kept += k ? 1 : 0;
    }
    if (kept < 3) return refuseModel(m, "the outline has fewer than three edges");
    m.size = size;

    const Point2 o = b.edgeStart[0];
    double area2 = 0.0;
    for (size_t i = 0; i < b.edgeStart.size(); i++) {
        if (!b.edgeKept[i]) continue;
        const Point2 &p = b.edgeStart[i], &q = b.edgeEnd[i];
        area2 += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    m.checks.outlineArea = std::fabs(area2 / 2.0);
    if (!(m.checks.outlineArea > b.areaTol)) return refuseModel(m, "the outline encloses no area");
    b.outlineCounterClockwise = area2 > 0.0;

    for (size_t i = 0; i < b.edgePlanes.size(); i++) {
        FacePlane &f = b.edgePlanes[i];
        if (b.edgeKept[i]) {
            double dx = b.edgeEnd[i].x - b.edgeStart[i].x, dy = b.edgeEnd[i].y - b.edgeStart[i].y;
            double len = std::sqrt(dx * dx + dy * dy);
            f.along = {dx / len, dy / len};
            f.inward = b.outlineCounterClockwise ? Point2{-f.along.y, f.along.x} : Point2{f.along.y, -f.along.x};
        } else {
            f.tanSlope = 0.0;                          // a repeated corner: no plane
        }
        segments.push_back({b.edgeStart[i], b.edgeEnd[i], static_cast<int32_t>(i), -1, !b.edgeKept[i]});
    }
    return true;
}

//----------------------------------------------------------------------------------
// Faces from the cycles
//----------------------------------------------------------------------------------
// A point well inside the cycle's first half-edge, for messages.
static Point2 cyclePlace(const PlanGraph &g, int32_t c)
{
    int32_t h = g.cycleHalves[g.cycleFirst[c]];
    const Point2 &p = g.points[halfOrigin(g, h)], &q = g.points[halfTarget(g, h)];
    return {(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
}

// A region that touches no eave is a part of a face cut off from its edge: pinched at a corner
// where one of its ridges touches another, or left apart where the edge's wavefront split and
// a piece of it swept on alone (weighted roofs). It takes the plane that gives its corners the
// heights its neighbours give them: first among the faces it meets at a corner, else among
// all the outline's planes. False when none does. The neighbours at a corner are the faces
// reached round it without crossing the outline or a step (across a step the roof has
// another height).
static void facesAtCorner(const ModelBuild &b, int32_t h, std::vector<int32_t> &out)
{
    const PlanGraph &g = b.graph;
    int32_t v = halfOrigin(g, h), first = g.outFirst[v], deg = g.outFirst[v + 1] - first, k0 = g.outPos[h];
    auto blocked = [&](int32_t k) {                    // the line of out-half k parts wedges k - 1 and k
        const PlanEdge &e = g.edges[static_cast<size_t>(g.outHalves[first + k] >> 1)];
        return e.edge >= 0 || stepGable(b, e) >= 0;
    };
    auto faceOfWedge = [&](int32_t k) { return b.faceOfCycle[g.cycleOf[g.outHalves[first + k]]]; };
    out.clear();
    int32_t reached = 0;                               // wedges passed counter-clockwise
    for (int32_t s = 1; s < deg; s++, reached++) {
        int32_t k = (k0 + s) % deg;
        if (blocked(k)) break;
        if (faceOfWedge(k) >= 0) out.push_back(faceOfWedge(k));
    }
    for (int32_t s = 0; s + 1 < deg - reached; s++) {  // then clockwise, up to the wedges already met
        int32_t k = ((k0 - s) % deg + deg) % deg;
        if (blocked(k)) break;
        int32_t w = (k - 1 + deg) % deg;
        if (faceOfWedge(w) >= 0) out.push_back(faceOfWedge(w));
    }
}

// The outline edge that the ridge along half-edge h names on h's left (the sums' left: the
// cycle's side), -1 when it names none or no sloped edge.
static int32_t namedPlane(const ModelBuild &b, int32_t h)
{
    const PlanEdge &e = b.graph.edges[static_cast<size_t>(h >> 1)];
    if (e.edge >= 0 || e.ridge < 0) return -1;
    const RoofRidge *r = b.ridgeRecords[static_cast<size_t>(e.ridge)];
    bool alongRidge = ((h & 1) == 0) == e.ridgeForward;   // along the ridge's way the sums' left is the screen's right
    int32_t name = alongRidge ? r->rightEdge : r->leftEdge;
    if (name < 0 || static_cast<size_t>(name) >= b.edgePlanes.size() || !b.edgeKept[static_cast<size_t>(name)] || b.edgePlanes[static_cast<size_t>(name)].wall) return -1;
    return name;
}

static double planeGap(const ModelBuild &b, const FacePlane &p, int32_t c, std::vector<int32_t> &faces)
{
    const PlanGraph &g = b.graph;
    double gap = 0.0;
    for (int32_t j = g.cycleFirst[c]; j < g.cycleFirst[c + 1]; j++) {
        int32_t v = halfOrigin(g, g.cycleHalves[j]);
        facesAtCorner(b, g.cycleHalves[j], faces);
        for (int32_t f : faces) gap = std::max(gap, std::fabs(planeHeight(p, g.points[v]) - planeHeight(b.facePlanes[f], g.points[v])));
    }
    return gap;
}

static bool placePinchedRegions(ModelBuild &b, RoofModel &m, std::vector<int32_t> &pending)
{
    const PlanGraph &g = b.graph;
    std::vector<int32_t> &near = b.nearFaces, &faces = b.gapFaces;
    while (!pending.empty()) {
        bool placed = false;
        for (size_t k = 0; k < pending.size() && !placed; k++) {
            int32_t c = pending[k];
            FacePlane best = {};
            double bestGap = -1.0;
            bool judged = false;                       // some corner has a face to judge by
            // The planes its ridges name on its side come first: where two planes give its
            // corners the same heights (a region met only at the ends of the ridge between
            // them), the names tell them apart.
            for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
                int32_t name = namedPlane(b, g.cycleHalves[i]);
                if (name < 0) continue;
                double gap = planeGap(b, b.edgePlanes[static_cast<size_t>(name)], c, faces);
                if (bestGap < 0.0 || gap < bestGap) {
                    best = b.edgePlanes[static_cast<size_t>(name)];
                    bestGap = gap;
                }
            }
            if (bestGap >= 0.0 && bestGap <= b.heightTol) judged = true;
            else bestGap = -1.0;
            for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1] && !judged; i++) {
                facesAtCorner(b, g.cycleHalves[i], near);
                for (int32_t candidate : near) {
                    judged = true;
                    double gap = planeGap(b, b.facePlanes[candidate], c, faces);
                    if (bestGap < 0.0 || gap < bestGap) {
                        best = b.facePlanes[candidate];
                        bestGap = gap;
                    }
                }
            }
            if (!judged) continue;
            if (bestGap > b.heightTol) {
                for (size_t e = 0; e < b.edgePlanes.size(); e++) {
                    if (!b.edgeKept[e] || b.edgePlanes[e].wall) continue;
                    double gap = planeGap(b, b.edgePlanes[e], c, faces);
                    if (gap < bestGap) {
                        best = b.edgePlanes[e];
                        bestGap = gap;
                    }
                }
            }
            if (bestGap > b.heightTol) continue;
            b.faceOfCycle[c] = static_cast<int32_t>(b.faceCycle.size());
            b.faceCycle.push_back(c);
            b.facePlanes.push_back(best);
            pending.erase(pending.begin() + static_cast<long>(k));
            placed = true;
        }
        if (!placed) return refuseModel(m, "a region enclosed by ridges near " + pointText(cyclePlace(g, pending[0])) + " rises from no outline edge");
    }
    return true;
}

// Of the outline edges on cycle c that are not on one line with edge first, where some are:
// the one the ridges round the cycle name on its side, when they name exactly one plane of the
// cycle's edges (and those on one line with it); -1 otherwise.
static int32_t namedPlane(const ModelBuild &b, int32_t c, int32_t first)
{
    const PlanGraph &g = b.graph;
    bool apart = false;
    for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
        const PlanEdge &e = g.edges[g.cycleHalves[i] >> 1];
        if (e.edge >= 0 && !b.edgePlanes[e.edge].wall && !planesOnOneLine(b.edgePlanes[first], b.edgePlanes[e.edge], b.lengthTol)) apart = true;
    }
    if (!apart) return -1;
    int32_t name = -1;
    for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
        int32_t h = g.cycleHalves[i];
        const PlanEdge &e = g.edges[h >> 1];
        // A ridge joined with an outline edge's piece (it runs along that edge within the
        // tolerance, its face between them too thin for the plan) names its planes still.
        if (e.ridge < 0 || static_cast<size_t>(e.ridge) >= b.ridgeRecords.size()) continue;
        const RoofRidge &r = *b.ridgeRecords[static_cast<size_t>(e.ridge)];
        if (r.wallEdge >= 0) continue;                 // a step names the planes beside a wall
        bool along = ((h & 1) == 0) == e.ridgeForward; // along the ridge's own way the cycle is on its screen right
        int32_t k = along ? r.rightEdge : r.leftEdge;
        if (k < 0 || static_cast<size_t>(k) >= b.edgePlanes.size() || b.edgePlanes[k].wall) return -1;
        if (name < 0) name = k;
        else if (k != name && !planesOnOneLine(b.edgePlanes[name], b.edgePlanes[k], b.lengthTol)) return -1;
    }
    if (name < 0) return -1;
    int32_t found = -1;                                // the lowest-numbered cycle edge of the plane named
    for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
        const PlanEdge &e = g.edges[g.cycleHalves[i] >> 1];
        if (e.edge < 0 || b.edgePlanes[e.edge].wall) continue;
        if (e.edge == name || planesOnOneLine(b.edgePlanes[name], b.edgePlanes[e.edge], b.lengthTol)) found = found < 0 ? e.edge : std::min(found, e.edge);
    }
    return found;                                      // -1: the plane named is none of the cycle's edges
}

// Each bounded cycle becomes a face with the plane of its lowest-numbered outline edge. False
// (with the model refused) when a cycle cannot be a roof plane.
static bool facesFromCycles(ModelBuild &b, RoofModel &m)
{
    const PlanGraph &g = b.graph;
    size_t cycles = g.cycleArea.size();
    b.faceOfCycle.assign(cycles, -1);
    b.faceCycle.clear();
    b.facePlanes.clear();
    int32_t outside = 0;
    std::vector<int32_t> &pending = b.pending;
    pending.clear();
    for (size_t c = 0; c < cycles; c++) {
        if (!(g.cycleArea[c] > 0.0)) {
            if (++outside > 1) return refuseModel(m, "a line stands apart from the rest of the roof near " + pointText(cyclePlace(g, static_cast<int32_t>(c))));
            // The outside runs along the outline only, against its way.
            for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
                int32_t h = g.cycleHalves[i];
                const PlanEdge &e = g.edges[h >> 1];
                bool inside = ((h & 1) == 0) == b.outlineCounterClockwise;
                if (e.edge < 0 || inside) {
                    const Point2 &p = g.points[halfOrigin(g, h)], &q = g.points[halfTarget(g, h)];
                    return refuseModel(m, "a line runs outside the outline near " + pointText({(p.x + q.x) / 2.0, (p.y + q.y) / 2.0}));
                }
            }
            continue;
        }
        int32_t edge = -1;
        for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
            int32_t h = g.cycleHalves[i];
            const PlanEdge &e = g.edges[h >> 1];
            if (e.edge < 0) continue;
            bool inside = ((h & 1) == 0) == b.outlineCounterClockwise;
            if (!inside) return refuseModel(m, "a line runs outside the outline near " + pointText(cyclePlace(g, static_cast<int32_t>(c))));
            if (b.edgePlanes[e.edge].wall) continue;   // a gable's wall stands beside the face, no plane of it
            if (edge < 0 || e.edge < edge) edge = e.edge;
        }
        if (edge < 0) {
            pending.push_back(static_cast<int32_t>(c));
            continue;
        }
        // Edges not on one line with the first: where the ridges round the region name one
        // plane on its side, and that plane's edge is among them, the region is that plane's
        // and the others' faces are slivers too thin for the plan to keep.
        int32_t named = namedPlane(b, static_cast<int32_t>(c), edge);
        bool sliversBeside = named >= 0;
        if (sliversBeside) edge = named;
        // Collinear edges of different slopes carry one face: the flatter plane continues over
        // the steeper edge (it is the lower roof, the plane that reaches those points first).
        int32_t planeEdge = edge;
        for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
            const PlanEdge &e = g.edges[g.cycleHalves[i] >> 1];
            if (e.edge < 0 || e.edge == edge || b.edgePlanes[e.edge].wall) continue;
            bool oneLine = planesOnOneLine(b.edgePlanes[edge], b.edgePlanes[e.edge], b.lengthTol);
            if (!oneLine && sliversBeside) continue;
            if (!oneLine) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "one region rises from edges %d and %d, which are not on one line (a ridge is missing)", edge, e.edge);
                return refuseModel(m, buf);
            }
            if (b.edgePlanes[e.edge].tanSlope < b.edgePlanes[planeEdge].tanSlope) planeEdge = e.edge;
        }
        b.faceOfCycle[c] = static_cast<int32_t>(b.faceCycle.size());
        b.faceCycle.push_back(static_cast<int32_t>(c));
        b.facePlanes.push_back(b.edgePlanes[planeEdge]);
    }
    if (outside == 0) return refuseModel(m, "the lines enclose no roof");
    return placePinchedRegions(b, m, pending);
}

// A ridge line between two faces of one plane is no roof line: such faces are one.
static bool mergeFacesOfOnePlane(ModelBuild &b)
{
    PlanGraph &g = b.graph;
    auto onePlane = [&](size_t i) {
        int32_t f1 = b.faceOfCycle[g.cycleOf[2 * i]], f2 = b.faceOfCycle[g.cycleOf[2 * i + 1]];
        return g.edges[i].edge < 0 && f1 >= 0 && f2 >= 0 && f1 != f2 && planesIdentical(b.facePlanes[f1], b.facePlanes[f2], b.lengthTol);
    };
    size_t first = 0;
    while (first < g.edges.size() && !onePlane(first)) first++;
    if (first == g.edges.size()) return false;
    std::vector<PlanEdge> &keep = b.keptEdges;
    keep.clear();
    for (size_t i = 0; i < g.edges.size(); i++) {
        const PlanEdge &e = g.edges[i];
        int32_t f1 = b.faceOfCycle[g.cycleOf[2 * i]], f2 = b.faceOfCycle[g.cycleOf[2 * i + 1]];
        if (e.edge < 0 && f1 >= 0 && f2 >= 0 && f1 != f2 && planesIdentical(b.facePlanes[f1], b.facePlanes[f2], b.lengthTol)) continue;
        keep.push_back(e);
    }
    if (keep.size() == g.edges.size()) return false;
    g.edges.swap(keep);
    tracePlanCycles(g, b.plan);
    return true;
}

//----------------------------------------------------------------------------------
// Corners, vertices and heights
//----------------------------------------------------------------------------------
int32_t stepGable(const ModelBuild &b, const PlanEdge &e)
{
    if (e.edge >= 0 || e.ridge < 0 || static_cast<size_t>(e.ridge) >= b.ridgeRecords.size()) return -1;
    int32_t w = b.ridgeRecords[static_cast<size_t>(e.ridge)]->wallEdge;
    return w >= 0 ? w : -1;
}

int32_t cornerAt(const ModelBuild &b, int32_t h, int32_t p)
{
    if (halfOrigin(b.graph, h) == p) return b.cornerVertex[static_cast<size_t>(h)];
    return b.cornerVertex[static_cast<size_t>(halfNext(b.graph, h))];
}

int32_t groundVertex(ModelBuild &b, RoofModel &m, int32_t p)
{
    int32_t &v = b.groundAt[static_cast<size_t>(p)];
    if (v < 0) {
        v = static_cast<int32_t>(m.vertices.size());
        m.vertices.push_back({b.graph.points[static_cast<size_t>(p)].x, b.graph.points[static_cast<size_t>(p)].y, 0.0});
        b.heightLow.push_back(0.0);                    // on no face: the checks find it at the eaves
        b.heightHigh.push_back(0.0);
        b.flatZ.push_back(0.0);
        b.flatTan.push_back(1.0);
        b.pointOfVertex.push_back(p);
    }
    return v;
}

bool atEaves(const ModelBuild &b, int32_t v)
{
    size_t i = static_cast<size_t>(v);
    return std::fabs(b.flatZ[i]) <= b.heightPerTan * std::max(1.0, b.flatTan[i]);
}

static int32_t cornerRoot(std::vector<int32_t> &parent, int32_t i)
{
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

// The faces' corners around each graph vertex, taken in turn: neighbours across a ridge, hip or
// valley are one corner of the roof; across a step they are two (the lower and the higher roof),
// unless their heights agree (where the step closes). Each such group becomes one model vertex,
// at the mean of the heights its faces' planes give it.
static void makeFacesAndVertices(ModelBuild &b, RoofModel &m)
{
    const PlanGraph &g = b.graph;
    size_t nh = g.edges.size() * 2;
    std::vector<int32_t> &parent = b.cornerParent, &vertexOfRoot = b.vertexOfRoot;
    std::vector<double> &cornerZ = b.cornerZ;
    parent.resize(nh);
    cornerZ.assign(nh, 0.0);
    for (size_t h = 0; h < nh; h++) {
        parent[h] = static_cast<int32_t>(h);
        int32_t f = b.faceOfCycle[static_cast<size_t>(g.cycleOf[h])];
        if (f >= 0) cornerZ[h] = planeHeight(b.facePlanes[static_cast<size_t>(f)], g.points[static_cast<size_t>(halfOrigin(g, static_cast<int32_t>(h)))]);
    }
    for (size_t v = 0; v + 1 < g.outFirst.size(); v++) {
        int32_t first = g.outFirst[v], deg = g.outFirst[v + 1] - first;
        if (deg < 2) continue;
        for (int32_t k = 0; k < deg; k++) {
            // The corner of out-half k's cycle lies between out-halves k and k + 1: the line of
            // k + 1 parts it from the next corner round.
            int32_t h = g.outHalves[static_cast<size_t>(first + k)], n = g.outHalves[static_cast<size_t>(first + (k + 1) % deg)];
            if (b.faceOfCycle[static_cast<size_t>(g.cycleOf[static_cast<size_t>(h)])] < 0 || b.faceOfCycle[static_cast<size_t>(g.cycleOf[static_cast<size_t>(n)])] < 0) continue;
            const PlanEdge &e = g.edges[static_cast<size_t>(n >> 1)];
            if (e.edge >= 0) continue;
            // Across a step the two roofs' corners are judged by their own planes' tangents:
            // the steepest plane elsewhere would join the corners of a low step's two flat roofs.
            if (stepGable(b, e) >= 0) {
                const FacePlane &fh = b.facePlanes[static_cast<size_t>(b.faceOfCycle[static_cast<size_t>(g.cycleOf[static_cast<size_t>(h)])])];
                const FacePlane &fn = b.facePlanes[static_cast<size_t>(b.faceOfCycle[static_cast<size_t>(g.cycleOf[static_cast<size_t>(n)])])];
                double tol = b.heightPerTan * std::max({1.0, fh.tanSlope, fn.tanSlope});
                if (std::fabs(cornerZ[static_cast<size_t>(h)] - cornerZ[static_cast<size_t>(n)]) > tol) continue;
            }
            int32_t ra = cornerRoot(parent, h), rb = cornerRoot(parent, n);
            if (ra != rb) parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
        }
    }
    b.cornerVertex.assign(nh, -1);
    b.pointOfVertex.clear();
    b.heightLow.clear();
    b.heightHigh.clear();
    b.flatZ.clear();
    b.flatTan.clear();
    vertexOfRoot.assign(nh, -1);
    for (size_t f = 0; f < b.faceCycle.size(); f++) {
        int32_t c = b.faceCycle[f];
        const FacePlane &plane = b.facePlanes[f];
        RoofFace face = {};
        face.first = static_cast<int32_t>(m.faceVertices.size());
        face.count = g.cycleFirst[c + 1] - g.cycleFirst[c];
        face.edge = plane.edge;
        face.slope = plane.slope;
        face.planArea = g.cycleArea[c];
        face.roofArea = face.planArea * std::sqrt(1.0 + plane.tanSlope * plane.tanSlope);
        face.drain = {-plane.inward.x, -plane.inward.y};
        int32_t edgesSeen = 0, lastEdge = -1;          // edges of one face follow one another on its boundary
        for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) {
            int32_t h = g.cycleHalves[i];
            int32_t p = halfOrigin(g, h);
            int32_t root = cornerRoot(parent, h);
            if (vertexOfRoot[static_cast<size_t>(root)] < 0) {
                vertexOfRoot[static_cast<size_t>(root)] = static_cast<int32_t>(m.vertices.size());
                m.vertices.push_back({g.points[p].x, g.points[p].y, 0.0});
                b.pointOfVertex.push_back(p);
                b.heightLow.push_back(0.0);
                b.heightHigh.push_back(-1.0);      // none yet
                b.flatZ.push_back(0.0);
                b.flatTan.push_back(INFINITY);
            }
            int32_t v = vertexOfRoot[static_cast<size_t>(root)];
            if (plane.tanSlope < b.flatTan[v]) {
                b.flatTan[v] = plane.tanSlope;
                b.flatZ[v] = cornerZ[static_cast<size_t>(h)];
            }
            b.cornerVertex[static_cast<size_t>(h)] = v;
            double z = cornerZ[static_cast<size_t>(h)];
            if (b.heightHigh[v] < b.heightLow[v]) b.heightLow[v] = b.heightHigh[v] = z;
            b.heightLow[v] = std::min(b.heightLow[v], z);
            b.heightHigh[v] = std::max(b.heightHigh[v], z);
            m.faceVertices.push_back(v);
            int32_t e = g.edges[h >> 1].edge;
            if (e >= 0 && b.edgePlanes[e].wall) e = -1;  // walls stand beside faces
            if (e >= 0 && e != lastEdge) edgesSeen++;
            if (e >= 0) lastEdge = e;
        }
        // An edge split by a corner on it comes in pieces; one cut across the cycle's start twice.
        int32_t firstEdge = g.edges[g.cycleHalves[g.cycleFirst[c]] >> 1].edge;
        if (firstEdge >= 0 && b.edgePlanes[firstEdge].wall) firstEdge = -1;
        if (edgesSeen > 1 && firstEdge >= 0 && firstEdge == lastEdge) edgesSeen--;
        face.edgeCount = edgesSeen;
        m.faces.push_back(face);
    }
    b.groundAt.assign(g.points.size(), -1);
    for (size_t v = 0; v < m.vertices.size(); v++) m.vertices[v].z = (b.heightLow[v] + b.heightHigh[v]) / 2.0;
    for (size_t v = 0; v < m.vertices.size(); v++) {
        int32_t &at = b.groundAt[static_cast<size_t>(b.pointOfVertex[v])];
        if (at < 0 && atEaves(b, static_cast<int32_t>(v))) at = static_cast<int32_t>(v);
    }
    // The outside cycle runs along the outline against the faces: the footprint, seen from below.
    b.footprintPoints.clear();
    for (size_t c = 0; c < g.cycleArea.size(); c++) {
        if (g.cycleArea[c] > 0.0) continue;
        for (int32_t i = g.cycleFirst[c]; i < g.cycleFirst[c + 1]; i++) b.footprintPoints.push_back(halfOrigin(g, g.cycleHalves[i]));
    }
}

//----------------------------------------------------------------------------------
// buildRoofModel
//----------------------------------------------------------------------------------
static bool buildModel(ModelBuild &b, RoofModel &m, const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &ridges)
{
    clearModel(m);
    if (rings.empty()) return refuseModel(m, "the outline has fewer than three edges");
    if (rings.size() > 1) return refuseModel(m, "courtyards are not modelled yet");
    std::vector<PlanSegment> &segments = b.segments;
    segments.clear();
    if (!readOutline(b, m, rings[0], segments)) return false;
    int32_t ordinal = 0;
    b.ridgeRecords.clear();
    for (const RoofRidge &r : ridges) {
        if (!std::isfinite(r.start.x) || !std::isfinite(r.start.y) || !std::isfinite(r.end.x) || !std::isfinite(r.end.y))
            return refuseModel(m, "a ridge has a corner that is not a finite number");
        segments.push_back({r.start, r.end, -1, ordinal++, false});
        b.ridgeRecords.push_back(&r);
    }

    m.checksPassed = true;
    buildPlanGraph(b.graph, b.plan, segments, b.lengthTol);
    m.checks.crossings = b.graph.crossings;
    if (b.graph.outlineCrossed) return refuseModel(m, "the outline crosses or touches itself");
    for (int round = 0;; round++) {
        if (!facesFromCycles(b, m)) return false;
        if (round >= 8 || !mergeFacesOfOnePlane(b)) break;
    }
    makeFacesAndVertices(b, m);
    makeRoofLines(b, m);
    makeRoofWalls(b, m);
    sumRoofFigures(m);
    runRoofChecks(b, m);
    m.built = true;
    return m.checksPassed;
}

// The model judges what the solver gave it, however odd: a degenerate input may make a sum
// overflow or a quotient undefined, which the checks then catch, never a trap handler. The
// calling thread's traps are held for the length of the build and restored exactly.
// Exhausted memory leaves no model, with the reason.
const RoofModel &buildRoofModel(RoofModelBuilder &builder, const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &ridges)
{
    RoofModel &m = builder.model;
    FpHold hold;
    try {
        if (!builder.work) builder.work = std::make_unique<ModelBuild>();
        buildModel(*builder.work, m, rings, ridges);
    } catch (const std::bad_alloc &) {
        clearModel(m);
        std::string().swap(m.message);                 // a short text fits the string itself: no memory needed
        m.message = "out of memory";
        try {
            m.message = "the roof model ran out of memory";
        } catch (const std::bad_alloc &) {
        }
    }
    return m;
}

RoofModel buildRoofModel(const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &ridges)
{
    RoofModelBuilder builder;
    buildRoofModel(builder, rings, ridges);
    return std::move(builder.model);
}
