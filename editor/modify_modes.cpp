// modify_modes.cpp: moving a corner and setting an edge's slope, each change re-solving at once,
// and the slope of the edge under the pointer.
//
// Index
//   - State
//   - Corner move:   pickCorner, releaseCorner, moveCornerStep (a drag drops the corner at its release)
//   - Edge lookup:   findEdgeUnderPointer, findEdgeNear, showSlopeStep, shownSlopeOf
//   - Slope set:     pickSlopeEdge, leaveSlopeSet, slopeSetStep, slopeForPointer
//   - Typed values:  moveCornerTo, setPickedSlope
//
// A move or a slope set from its pick to its release is one change on the history; a refused
// corner position rings the bell once and shows the two edges it would give in light red.
//
// The selected edges are references into outline; they are followed only in the modes that
// the picks enter, so a clear or a load, which rebuild the outline, leave none in use.
#include "modify_modes.h"

#include <chrono>  // Required for: steady_clock

#include "display/buttons.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "editor/solve_command.h"
#include "foundation/geometry.h"
#include "platform/input_services.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
Point2 pickedCornerAt = {0, 0};                        // the picked corner before it moved: typed @dx,dy start there

static constexpr double farAway = 1.7e308;             // start of the nearest-distance searches
static constexpr double slopeStepDegrees = 5.0;        // slope step in step mode
static constexpr double shownSlopeStep = 0.1;          // the panel's slope resolution while setting
static constexpr uint8_t edgeColour = 15;              // white outline edges
static constexpr double pickReachPixels = 8.0;         // without Scroll Lock a pick takes only what is this near
static constexpr double slopeRatePixels = 8.0;         // screen pixels of pointer travel per degree of slope
static constexpr double dragReachPixels = 4.0;         // a release farther than this from the press ends a drag
static constexpr uint64_t dragTimeMs = 300;            // and so does one later than this after it
static constexpr double lowestSlope = 0.5;             // degrees: the flattest slope a set gives
static constexpr double steepestSlope = 90.0;          // and the steepest: a gable end, a wall
static constexpr double gableFrom = 89.5;              // degrees: a slope this steep or steeper becomes a gable
static constexpr double lowestStepSlope = 5.0;         // the same on the five-degree steps
static constexpr double steepestStepSlope = 90.0;

static double pickDistance = 0.0;                      // the pointer's signed distance from the picked edge's line at the pick
static double pickSlope = 0.0;                         // the edge's slope at the pick, radians
static double inwardSign = 1.0;                        // +1 when the outline's inside lies left of its edges
static int pressX = 0, pressY = 0;                     // screen position of the press that picked the corner
static uint64_t pressTimeMs = 0;                       // and its time
static bool dropPending = false;                       // the pick's own release was already a drag's end

static uint64_t steadyClockMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
uint64_t (*moveClockMs)() = steadyClockMs;             // the clock of press and release

// A re-solve from inside a mode step: the panel's stack figure only follows in the modes that
// show the solver's work, and the step's own mode comes back afterwards.
static void resolveWithin(uint8_t mode)
{
    stackFieldLive = progressMode || debugMode;
    designerSolve();
    stackFieldLive = true;
    editMode = mode;
}

// The outline's turning: twice its signed area, whose sign says on which side of every edge
// its inside lies, whatever way it was drawn.
static double outlineSignedArea()
{
    double twice = 0.0;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        twice += e->line.start.x * e->line.end.y - e->line.end.x * e->line.start.y;
    return twice;
}

// The unsnapped pointer's distance from the picked edge's infinite line, positive inside.
static double pointerDistanceToSelected()
{
    const LineSeg &l = selectedEdge->line;
    double len = vectorLength(l.end.x - l.start.x, l.end.y - l.start.y);
    if (!(len > 0.0)) return 0.0;
    double cross = (l.end.x - l.start.x) * (pointerWorld.y - l.start.y) - (l.end.y - l.start.y) * (pointerWorld.x - l.start.x);
    return inwardSign * cross / len;
}

// A release of the left button since the last look that ends a drag: far from the press, or late.
static bool dragReleased()
{
    int x = 0, y = 0;
    bool released = pfMouseReleases(0, x, y) > 0;
    bool far = vectorLength(x - pressX, y - pressY) > dragReachPixels;
    bool late = moveClockMs() - pressTimeMs > dragTimeMs;
    bool drop = dropPending || (released && (far || late));
    dropPending = false;
    return drop;
}

//----------------------------------------------------------------------------------
// Corner move
//----------------------------------------------------------------------------------
// With Scroll Lock on the nearest corner is taken wherever the pointer is; with it off only a
// corner within reach of the pointer (pickReachPixels on the screen), so that a click beside
// the roof does nothing.
void pickCorner()
{
    if (listIsEmpty(outline)) return;
    bool anywhere = scrollLockOn();
    if (!anywhere && pointerOutsideView) return;
    const Point2 p = anywhere ? pointerSnapped : pointerWorld;
    double best = farAway;
    OutlineEdge *nearest = nullptr;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        double d = vectorLength(e->line.start.x - p.x, e->line.start.y - p.y);
        if (d < best) {                                // strict: the first of equally near corners wins
            best = d;
            nearest = e;
        }
    }
    if (nearest == nullptr || (!anywhere && best * view.scale > pickReachPixels)) return;
    selectedEdge = nearest;
    pickedCornerAt = nearest->line.start;
    selectedPrevEdge = listPrevAs(outline, nearest);
    selectedNextEdge = listNextAs(outline, nearest);
    selectedPrevPrevEdge = listPrevAs(outline, selectedPrevEdge);
    forgetRefusal();
    historyChangePending = false;                      // what the pick found is the state Undo goes back to
    editMode = MovingCorner;

    // The press is remembered for its release: a drag drops the corner where it ends, a quick
    // click leaves it following the pointer until the next click. Releases from before the
    // press are dropped; the press's own release may be among them when the pass came late.
    pressX = leftPressX;
    pressY = leftPressY;
    pressTimeMs = moveClockMs();
    int rx = 0, ry = 0;
    bool released = pfMouseReleases(0, rx, ry) > 0 && !pfMouseButtonDown(0);
    dropPending = released && vectorLength(rx - pressX, ry - pressY) > dragReachPixels;
}

void releaseCorner()
{
    clearRefusedLines();
    drawSegment(selectedEdge->line, edgeColour);
    drawSegment(selectedPrevEdge->line, edgeColour);
    showArrowPointer();
    editMode = Modify;
    historyCommit();                                   // the move from pick to release is one change
}

// The corner follows the pointer; a refused position leaves it where it last stood.
// The picked corner's two edges with the corner at target: a leaves it, b arrives at it; true
// when either would cross the rest of the outline.
static bool movedEdgesCross(const Point2 &target, LineSeg &a, LineSeg &b)
{
    a = selectedEdge->line;
    a.start = target;
    b = selectedPrevEdge->line;
    b.end = target;
    return crossesOutlineExcept(a, selectedEdge, selectedPrevEdge, selectedNextEdge) ||
           crossesOutlineExcept(b, selectedEdge, selectedPrevEdge, selectedPrevPrevEdge);
}

static void followPointer()
{
    if (listIsEmpty(outline) || pointsEqual(lastHandledPointer, pointerSnapped) || pointerOutsideView) return;

    const Point2 target = pointerSnapped;              // the solve below samples the input again
    LineSeg a, b;
    if (movedEdgesCross(target, a, b)) {
        // lastHandledPointer stays: tested again next pass, but the bell rings once for the position.
        refuseAt(target);
        sayRefusal(MoveCrossesOutline);
        LineSeg refused[2] = {b, a};
        showRefusedLines(refused, 2);
        return;
    }
    clearRefusedLines();
    forgetRefusal();
    selectedEdge->line = a;
    selectedPrevEdge->line = b;
    showArrowPointer();
    historyNoteChange();

    resolveWithin(MovingCorner);
    // The position the corner took, not wherever the pointer went during the solve: a pointer
    // that moved meanwhile counts as moved in the next pass, so the corner catches up with it.
    lastHandledPointer = target;
}

void moveCornerStep()
{
    followPointer();
    if (editMode == MovingCorner && dragReleased()) releaseCorner(); // the drag's end drops the corner there
}

//----------------------------------------------------------------------------------
// Edge lookup
//----------------------------------------------------------------------------------
double findEdgeUnderPointer() { return findEdgeNear(pointerSnapped); }

double findEdgeNear(const Point2 &p)
{
    bool keptSlopesEqual = allSlopesEqual;
    allSlopesEqual = true;                             // edgeRoofHeight gives the plain distance
    double best = farAway;
    selectedEdge = nullptr;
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

// A slope as the Slope row shows it: rounded to the nearest tenth of a degree, never cut, so
// 35.33 shows 35.3 and 0.5 shows 0.5 (and a whole slope's radian round trip is no tenth off).
double shownSlopeOf(double slope) { return roundToStep(radToDeg(slope), shownSlopeStep); }

void showSlopeStep()
{
    if (listIsEmpty(outline)) return;
    findEdgeUnderPointer();
    shownSlope = selectedEdge == nullptr ? noSlopeShown : shownSlopeOf(selectedEdge->slope);
}

//----------------------------------------------------------------------------------
// Slope set
//----------------------------------------------------------------------------------
// With Scroll Lock on the edge under the pointer is taken wherever it is; with it off only an
// edge within reach of the pointer. The pick remembers the pointer's distance and the slope,
// so that the slope follows the pointer from there on and does not jump.
void pickSlopeEdge()
{
    if (listIsEmpty(outline)) return;
    bool anywhere = scrollLockOn();
    if (!anywhere && pointerOutsideView) return;
    double d = anywhere ? findEdgeUnderPointer() : findEdgeNear(pointerWorld);
    if (selectedEdge == nullptr) return;
    if (!anywhere && d * view.scale > pickReachPixels) {
        selectedEdge = nullptr;
        return;
    }
    selectedPrevEdge = nullptr;
    inwardSign = outlineSignedArea() < 0.0 ? -1.0 : 1.0;
    pickDistance = pointerDistanceToSelected();
    pickSlope = selectedEdge->slope;
    forgetRefusal();
    historyChangePending = false;
    editMode = SettingSlope;
}

void leaveSlopeSet()
{
    drawSegment(selectedEdge->line, edgeColour);
    showArrowPointer();
    editMode = Modify;
    historyCommit();                                   // the slope set from pick to release is one change
}

// The slope rises by one degree for every slopeRatePixels screen pixels the pointer moves
// inwards across the edge's line, and falls as it moves outwards, at any zoom; in step mode to
// whole multiples of five degrees. It stays within the slopes the roof can take; 89.5 degrees
// or more is a gable end (90).
double slopeForPointer(double pickDegrees, double movedPixels, bool steps)
{
    double s = pickDegrees + movedPixels / slopeRatePixels;
    if (steps) {
        s = roundToStep(s, slopeStepDegrees);
        if (s < lowestStepSlope) s = lowestStepSlope;
        if (s > steepestStepSlope) s = steepestStepSlope;
    } else {
        if (s < lowestSlope) s = lowestSlope;
        if (s >= gableFrom) s = steepestSlope;
    }
    return s;
}

void slopeSetStep()
{
    if (listIsEmpty(outline) || pointerOutsideView) return;

    double d = pointerDistanceToSelected();
    double r = pickSlope;                              // back at the pick's distance: the slope it found
    if (d != pickDistance) r = degToRad(slopeForPointer(radToDeg(pickSlope), (d - pickDistance) * view.scale, stepMode));
    if (selectedEdge->slope == r) return;

    selectedEdge->slope = r;
    shownSlope = shownSlopeOf(r);
    allSlopesEqual = false;
    historyNoteChange();
    // Only a change the panel can show is solved; a smaller one waits in the edge for the next solve.
    if (shownSlope != drawnSlope) {
        resolveWithin(SettingSlope);
    } else {
        editMode = SettingSlope;
    }
}


//----------------------------------------------------------------------------------
// Typed values
//----------------------------------------------------------------------------------
// A typed position is a drop there: the move from the pick ends with it, as one change.
bool moveCornerTo(const Point2 &target)
{
    LineSeg a, b;
    if (movedEdgesCross(target, a, b)) {
        refuseAt(target);
        return false;
    }
    clearRefusedLines();
    forgetRefusal();
    selectedEdge->line = a;
    selectedPrevEdge->line = b;
    historyNoteChange();
    resolveWithin(MovingCorner);
    releaseCorner();
    lastHandledPointer = pointerSnapped;               // the pointer has not moved the corner since
    return true;
}

void setPickedSlope(double slope)
{
    selectedEdge->slope = slope;
    shownSlope = shownSlopeOf(slope);
    allSlopesEqual = false;
    historyNoteChange();
    resolveWithin(SettingSlope);
    leaveSlopeSet();
}
