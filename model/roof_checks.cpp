// roof_checks.cpp: the self-checks every model runs. The model takes its heights from the
// planes of its faces, not from the solver, so what can fail is whether the solver's lines
// really are where those planes meet.
//
// Index
//   - Messages
//   - The faces tile the outline; each face is simple
//   - One height per shared corner
//   - Ridge ends on the planes of both sides (a step's on its gable's line)
//   - Steps: lower on the gable's outer side
//   - Ridge labels against the faces
//   - runRoofChecks
#include <algorithm>  // Required for: max()
#include <cmath>      // Required for: fabs()
#include <cstdio>     // Required for: snprintf()

#include "model/model_build.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Messages
//----------------------------------------------------------------------------------
template <class... Args> static void fail(const char *format, Args... args)
{
    char buf[200];
    std::snprintf(buf, sizeof buf, format, args...);
    noteModelFailure(buf);
}

//----------------------------------------------------------------------------------
// The faces tile the outline; each face is simple
//----------------------------------------------------------------------------------
static void checkTiling()
{
    RoofModel &m = roofModel;
    double sum = 0.0;
    for (const RoofFace &f : m.faces) sum += f.planArea;
    m.checks.areaGap = std::fabs(sum - m.checks.outlineArea);
    m.checks.facesTile = m.checks.areaGap <= modelBuild.areaTol;
    if (!m.checks.facesTile) fail("the faces cover %.10g of the outline's %.10g", sum, m.checks.outlineArea);
}

// The subdivision has no crossings left, so a face is simple when no point of the plan comes
// twice on its boundary.
static void checkSimple()
{
    RoofModel &m = roofModel;
    const ModelBuild &b = modelBuild;
    m.checks.facesSimple = true;
    static std::vector<int32_t> seenIn;                // per graph vertex: the last face that met it, + 1
    seenIn.assign(b.graph.points.size(), 0);
    for (size_t f = 0; f < m.faces.size(); f++) {
        const RoofFace &face = m.faces[f];
        for (int32_t i = 0; i < face.count; i++) {
            int32_t v = m.faceVertices[face.first + i], at = b.pointOfVertex[static_cast<size_t>(v)];
            if (seenIn[at] != static_cast<int32_t>(f) + 1) {
                seenIn[at] = static_cast<int32_t>(f) + 1;
                continue;
            }
            const Point3 &p = m.vertices[v];
            if (m.checks.facesSimple) fail("face %d meets itself at (%.6g, %.6g)", static_cast<int>(f), p.x, p.y);
            m.checks.facesSimple = false;
            break;
        }
    }
}

//----------------------------------------------------------------------------------
// One height per shared corner
//----------------------------------------------------------------------------------
static void checkHeights()
{
    RoofModel &m = roofModel;
    const ModelBuild &b = modelBuild;
    m.checks.heightsAgree = true;
    m.checks.heightGap = 0.0;
    size_t worst = 0;
    bool below = false;
    for (size_t v = 0; v < m.vertices.size(); v++) {
        double gap = b.heightHigh[v] - b.heightLow[v];
        if (gap > m.checks.heightGap) {
            m.checks.heightGap = gap;
            worst = v;
        }
        if (b.heightLow[v] < -b.heightTol && !below) {
            below = true;
            m.checks.heightsAgree = false;
            fail("the corner at (%.6g, %.6g) lies %.6g below the eaves", m.vertices[v].x, m.vertices[v].y, -b.heightLow[v]);
        }
    }
    if (m.checks.heightGap > b.heightTol) {
        m.checks.heightsAgree = false;
        fail("the faces at (%.6g, %.6g) give heights %.6g apart", m.vertices[worst].x, m.vertices[worst].y, m.checks.heightGap);
    }
}

//----------------------------------------------------------------------------------
// Ridge ends on the planes of both sides
//----------------------------------------------------------------------------------
// The planes a ridge piece lies between: the ones its ridge names, where it names them, else
// the faces on its two sides. left/right as seen on the screen along the ridge's own way.
static bool labelled(int32_t edge) { return edge >= 0 && edge < static_cast<int32_t>(modelBuild.edgePlanes.size()) && modelBuild.edgeKept[edge]; }

// A gable a step may name: an outline edge of some length at 90 degrees.
static bool gableEdge(int32_t edge) { return labelled(edge) && modelBuild.edgePlanes[static_cast<size_t>(edge)].wall; }

static void checkRidgeEnds()
{
    RoofModel &m = roofModel;
    const ModelBuild &b = modelBuild;
    const PlanGraph &g = b.graph;
    int32_t outlineCount = static_cast<int32_t>(b.edgePlanes.size());
    m.checks.ridgesOnPlanes = true;
    m.checks.ridgeGap = 0.0;
    Point2 worst = {0.0, 0.0};
    bool unnamed = false;                              // a step names no gable
    bool offLine = false;                              // a step's end lies off its gable's line
    for (size_t i = 0; i < g.edges.size(); i++) {
        const PlanEdge &e = g.edges[i];
        if (e.edge >= 0 || e.ridge < 0) continue;
        int32_t mathLeft = b.faceOfCycle[g.cycleOf[2 * i]], mathRight = b.faceOfCycle[g.cycleOf[2 * i + 1]];
        if (mathLeft < 0 || mathRight < 0) continue;
        const RidgeSeg *r = b.ridgeRecords[e.ridge];
        int32_t gable = stepGable(e);
        if (gable >= 0 && !gableEdge(gable)) {
            if (!unnamed) fail("the step from (%.6g, %.6g) to (%.6g, %.6g) names edge %d, which is no gable", r->line.start.x, r->line.start.y, r->line.end.x, r->line.end.y, static_cast<int>(gable));
            unnamed = true;
            m.checks.ridgesOnPlanes = false;
            continue;
        }
        // Along the ridge's own way the screen's right is the sums' left.
        int32_t rightHalf = static_cast<int32_t>(2 * i) + (e.ridgeForward ? 0 : 1), leftHalf = rightHalf ^ 1;
        const FacePlane *right = &b.facePlanes[b.faceOfCycle[g.cycleOf[rightHalf]]];
        const FacePlane *left = &b.facePlanes[b.faceOfCycle[g.cycleOf[leftHalf]]];
        if (labelled(r->leftEdge)) left = &b.edgePlanes[r->leftEdge];
        if (labelled(r->rightEdge)) right = &b.edgePlanes[r->rightEdge];
        int32_t seg = outlineCount + e.ridge;
        for (int end = 0; end < 2; end++) {
            int32_t v = g.segmentEnds[2 * seg + end];
            if (v != e.a && v != e.b) continue;        // this end lies on another piece of the ridge
            const Point2 &p = end == 0 ? r->line.start : r->line.end;
            double gap = std::fabs(planeHeight(*left, p) - planeHeight(*right, p));
            if (gable >= 0) {
                // A step's planes do not meet: each side's plane gives that side's own corner its
                // height, and the end lies on the gable's line (its wall's plane).
                const FacePlane &wall = b.edgePlanes[static_cast<size_t>(gable)];
                double off = std::fabs((p.x - wall.origin.x) * wall.inward.x + (p.y - wall.origin.y) * wall.inward.y);
                int32_t zl = cornerAt(leftHalf, v), zr = cornerAt(rightHalf, v);
                gap = std::max(std::fabs(planeHeight(*left, p) - m.vertices[static_cast<size_t>(zl)].z), std::fabs(planeHeight(*right, p) - m.vertices[static_cast<size_t>(zr)].z));
                if (off > b.lengthTol && !offLine) {
                    offLine = true;
                    m.checks.ridgesOnPlanes = false;
                    fail("the step end at (%.6g, %.6g) lies %.6g off the line of its gable %d", p.x, p.y, off, static_cast<int>(gable));
                }
            }
            if (gap > m.checks.ridgeGap) {
                m.checks.ridgeGap = gap;
                worst = p;
            }
        }
    }
    if (m.checks.ridgeGap > b.heightTol) {
        m.checks.ridgesOnPlanes = false;
        fail("the ridge end at (%.6g, %.6g) lies %.6g off one of its planes", worst.x, worst.y, m.checks.ridgeGap);
    }
}

//----------------------------------------------------------------------------------
// Steps: lower on the gable's outer side
//----------------------------------------------------------------------------------
// At each end of each step the roof on the gable's outer side lies no higher than the roof on
// its inner side: the wall stands between them, facing the lower one.
static void checkSteps()
{
    RoofModel &m = roofModel;
    const ModelBuild &b = modelBuild;
    const PlanGraph &g = b.graph;
    m.checks.stepsRise = true;
    for (size_t i = 0; i < g.edges.size() && m.checks.stepsRise; i++) {
        const PlanEdge &e = g.edges[i];
        int32_t gable = stepGable(e);
        if (gable < 0 || !gableEdge(gable)) continue;
        if (b.faceOfCycle[g.cycleOf[2 * i]] < 0 || b.faceOfCycle[g.cycleOf[2 * i + 1]] < 0) continue;
        const FacePlane &wall = b.edgePlanes[static_cast<size_t>(gable)];
        const Point2 &pa = g.points[e.a], &pb = g.points[e.b];
        bool leftInner = -(pb.y - pa.y) * wall.inward.x + (pb.x - pa.x) * wall.inward.y > 0.0;
        int32_t inner = static_cast<int32_t>(2 * i) + (leftInner ? 0 : 1), outer = inner ^ 1;
        for (int32_t p : {e.a, e.b}) {
            double drop = m.vertices[static_cast<size_t>(cornerAt(inner, p))].z - m.vertices[static_cast<size_t>(cornerAt(outer, p))].z;
            if (drop >= -b.heightTol) continue;
            m.checks.stepsRise = false;
            fail("the step at (%.6g, %.6g) on gable %d stands %.6g higher on the gable's outer side than on its inner side", g.points[p].x, g.points[p].y,
                 static_cast<int>(gable), -drop);
            break;
        }
    }
}

//----------------------------------------------------------------------------------
// Ridge labels against the faces
//----------------------------------------------------------------------------------
static void checkLabels()
{
    RoofModel &m = roofModel;
    const ModelBuild &b = modelBuild;
    const PlanGraph &g = b.graph;
    m.checks.labelsAgree = true;
    m.checks.labelledRidges = 0;
    for (const RidgeSeg *r : b.ridgeRecords)
        if (r->leftEdge >= 0 && r->rightEdge >= 0) m.checks.labelledRidges++;
    for (size_t i = 0; i < g.edges.size() && m.checks.labelsAgree; i++) {
        const PlanEdge &e = g.edges[i];
        if (e.edge >= 0 || e.ridge < 0) continue;
        const RidgeSeg *r = b.ridgeRecords[e.ridge];
        int32_t mathLeft = b.faceOfCycle[g.cycleOf[2 * i]], mathRight = b.faceOfCycle[g.cycleOf[2 * i + 1]];
        int32_t rightFace = e.ridgeForward ? mathLeft : mathRight, leftFace = e.ridgeForward ? mathRight : mathLeft;
        const int32_t names[2] = {r->leftEdge, r->rightEdge};
        const int32_t faces[2] = {leftFace, rightFace};
        for (int side = 0; side < 2; side++) {
            if (names[side] < 0) continue;
            bool agrees = labelled(names[side]) && faces[side] >= 0 &&
                          planesIdentical(b.edgePlanes[names[side]], b.facePlanes[faces[side]], b.lengthTol);
            if (agrees) continue;
            m.checks.labelsAgree = false;
            fail("the ridge from (%.6g, %.6g) to (%.6g, %.6g) names edge %d on its %s, but the face there rises from edge %d",
                 r->line.start.x, r->line.start.y, r->line.end.x, r->line.end.y, static_cast<int>(names[side]), side == 0 ? "left" : "right",
                 faces[side] >= 0 ? static_cast<int>(b.facePlanes[faces[side]].edge) : -1);
            break;
        }
    }
}

//----------------------------------------------------------------------------------
// runRoofChecks
//----------------------------------------------------------------------------------
void runRoofChecks()
{
    checkTiling();
    checkSimple();
    checkHeights();
    checkRidgeEnds();
    checkSteps();
    checkLabels();
}
