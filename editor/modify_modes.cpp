// modify_modes.cpp: moving a corner and setting an edge's slope, each change re-solving at once,
// and the slope of the edge under the pointer.
//
// Index
//   - State
//   - Corner move:   pickCorner, releaseCorner, moveCornerStep
//   - Edge lookup:   findEdgeUnderPointer, showSlopeStep
//   - Slope set:     pickSlopeEdge, leaveSlopeSet, slopeSetStep
//
// The selected edges are references into outline; they are followed only in the modes that
// the picks enter, so a clear or a load, which rebuild the outline, leave none in use.
#include "modify_modes.h"

#include <cmath>  // Required for: trunc()

#include "display/buttons.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "editor/solve_command.h"
#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
OutlineEdge *selectedEdge = nullptr;                   // edge whose start is the picked corner, or the picked edge
OutlineEdge *selectedPrevEdge = nullptr;               // its cyclic predecessor while a corner moves
OutlineEdge *selectedNextEdge = nullptr;               // its cyclic successor while a corner moves
OutlineEdge *selectedPrevPrevEdge = nullptr;           // the predecessor's predecessor
double shownSlope = 45.0;                              // degrees, shown by the panel

static constexpr double farAway = 1.7e308;             // start of the nearest-distance searches
static constexpr double slopeStepDegrees = 5.0;        // slope step in step mode
static constexpr double shownSlopeStep = 0.1;          // the panel's slope resolution while setting
static constexpr uint8_t edgeColour = 15;              // white outline edges

// A re-solve from inside a mode step: the panel's stack figure only follows in the modes that
// show the solver's work, and the step's own mode comes back afterwards.
static void resolveWithin(uint8_t mode)
{
    stackFieldLive = progressMode || debugMode;
    designerSolve();
    stackFieldLive = true;
    editMode = mode;
}

//----------------------------------------------------------------------------------
// Corner move
//----------------------------------------------------------------------------------
void pickCorner()
{
    if (!scrollLockOn() || listIsEmpty(outline)) return;
    double best = farAway;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        double d = vectorLength(e->line.start.x - pointerSnapped.x, e->line.start.y - pointerSnapped.y);
        if (d < best) {                                // strict: the first of equally near corners wins
            best = d;
            selectedEdge = e;
            selectedPrevEdge = listPrevAs(outline, e);
            selectedNextEdge = listNextAs(outline, e);
            selectedPrevPrevEdge = listPrevAs(outline, selectedPrevEdge);
        }
    }
    editMode = MovingCorner;
}

void releaseCorner()
{
    drawSegment(selectedEdge->line, edgeColour);
    drawSegment(selectedPrevEdge->line, edgeColour);
    showArrowPointer();
    editMode = Modify;
}

void moveCornerStep()
{
    if (listIsEmpty(outline) || pointsEqual(lastHandledPointer, pointerSnapped) || pointerOutsideView) return;

    const Point2 target = pointerSnapped;              // the solve below samples the input again
    LineSeg a = selectedEdge->line;                    // the edge leaving the corner
    a.start = target;
    LineSeg b = selectedPrevEdge->line;                // the edge arriving at it
    b.end = target;
    if (crossesOutlineExcept(a, selectedEdge, selectedPrevEdge, selectedNextEdge) ||
        crossesOutlineExcept(b, selectedEdge, selectedPrevEdge, selectedPrevPrevEdge)) {
        showCrossPointer();                            // lastHandledPointer stays: tested again next pass
        return;
    }
    selectedEdge->line = a;
    selectedPrevEdge->line = b;
    showArrowPointer();

    resolveWithin(MovingCorner);
    // The position the corner took, not wherever the pointer went during the solve: a pointer
    // that moved meanwhile counts as moved in the next pass, so the corner catches up with it.
    lastHandledPointer = target;
}

//----------------------------------------------------------------------------------
// Edge lookup
//----------------------------------------------------------------------------------
double findEdgeUnderPointer()
{
    bool keptSlopesEqual = allSlopesEqual;
    allSlopesEqual = true;                             // edgeRoofHeight gives the plain distance
    double best = farAway;
    selectedEdge = nullptr;
    const Point2 &p = pointerSnapped;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        // An edge of no length (a triangle's corner dragged onto its neighbour, or fields not
        // yet prepared by a solve) has no span to stand over, and its height would divide by zero.
        if (!(e->line.length > 0.0)) continue;
        double d = edgeRoofHeight(p, *e);
        if (!(d < best)) continue;
        // The foot of p must fall on the edge: past the start line (excluded), up to the end
        // line (included). Both lines stand square to the edge.
        const LineSeg &l = e->line;
        LineSeg acrossStart = {l.start, {l.start.x + l.dy, l.start.y - l.dx}, 0, 0, 0, 0};
        LineSeg acrossEnd = {l.end, {l.end.x + l.dy, l.end.y - l.dx}, 0, 0, 0, 0};
        if (pointOnPositiveSide(p, acrossStart) && !pointOnPositiveSide(p, acrossEnd)) {
            best = d;
            selectedEdge = e;
        }
    }
    allSlopesEqual = keptSlopesEqual;
    return best;
}

// Whole degrees of a slope. A slope stored from a whole number of degrees can come back from
// the radian round trip a hair below it (31 gives 30.999999999999996); that hair is not a degree.
static double wholeDegrees(double slope)
{
    double degrees = radToDeg(slope);
    double whole = std::trunc(degrees);
    if (nearlyEqual(degrees, whole + 1.0)) whole += 1.0;
    return whole;
}

void showSlopeStep()
{
    if (listIsEmpty(outline)) return;
    findEdgeUnderPointer();
    shownSlope = selectedEdge == nullptr ? 0.0 : wholeDegrees(selectedEdge->slope);
}

//----------------------------------------------------------------------------------
// Slope set
//----------------------------------------------------------------------------------
void pickSlopeEdge()
{
    if (!scrollLockOn() || listIsEmpty(outline)) return;
    findEdgeUnderPointer();
    if (selectedEdge == nullptr) return;
    selectedPrevEdge = nullptr;
    editMode = SettingSlope;
}

void leaveSlopeSet()
{
    drawSegment(selectedEdge->line, edgeColour);
    showArrowPointer();
    editMode = Modify;
}

void slopeSetStep()
{
    if (listIsEmpty(outline) || pointerOutsideView) return;

    bool keptSlopesEqual = allSlopesEqual;
    allSlopesEqual = true;
    double d = edgeRoofHeight(pointerWorld, *selectedEdge); // to the edge's infinite line, unsnapped
    allSlopesEqual = keptSlopesEqual;

    double s = 90.0 - d / 3.0;                         // degrees: on the edge 90, 270 away 0
    if (stepMode) s = roundToStep(s, slopeStepDegrees);
    if (!(s > 0.0 && s < 90.0)) return;
    double r = degToRad(s);
    if (selectedEdge->slope == r) return;

    selectedEdge->slope = r;
    shownSlope = roundToStep(radToDeg(r), shownSlopeStep);
    allSlopesEqual = false;
    // Only a change the panel can show is solved; a smaller one waits in the edge for the next solve.
    if (shownSlope != drawnSlope) {
        resolveWithin(SettingSlope);
    } else {
        editMode = SettingSlope;
    }
}
