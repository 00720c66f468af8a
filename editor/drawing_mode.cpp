// drawing_mode.cpp: placing the corners of a new outline, the rubber band and closing.
//
// Index
//   - State
//   - Placing an edge:  placeEdge
//   - Closing:          closeOutline
//   - The drawing step: drawingStep (first corner, ORTO, band, the forms of the close, new corner;
//                       with Orto off a right click away from the first corner places the band's corner, then closes)
//   - Typed corners:    bandEnd, placeTypedCorner
//
// Every placed corner and the close go on the history (editor/history.h), which also takes
// them back; a refused corner or close rings the bell and shows the refused line.
//
// While drawing, outline is an open chain: each edge starts where the one before it ends,
// and lastCorner is the end of the last edge (or the first corner before any edge exists).
#include "drawing_mode.h"

#include <cmath>  // Required for: fabs()

#include "display/buttons.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "foundation/geometry.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
Point2 lastCorner = {0, 0};                            // where the next edge starts
LineSeg rubberBand = {};                               // the candidate next edge: lastCorner to the pointer
LineSeg drawnRubberBand = {};                          // the band as the previous step left it on the screen
Point2 lastHandledPointer = {0, 0};                    // pointerSnapped when the band was last drawn
bool awaitingFirstCorner = true;                       // no corner of the new outline yet
bool rubberBandStale = true;                           // draw the band next step even if the pointer stood still
const double defaultSlope = degToRad(45.0);            // slope of every new edge

static constexpr uint8_t edgeColour = 15;              // white outline edges
static constexpr uint8_t bandAllowedColour = 10;       // light green: the band could be placed
static constexpr uint8_t bandRefusedColour = 12;       // light red: the band would cross the outline
static constexpr double closeReachPixels = 8.0;        // a right click this near the first corner closes on it
static const char firstCornerCz[] = "První roh: levé tlačítko přidává rohy, pravé obrys uzavře";
static const char firstCornerEn[] = "First corner: left-click adds corners, right-click closes";

static OutlineEdge *firstEdge() { return listHeadAs<OutlineEdge>(outline); }
static OutlineEdge *lastEdge() { return listTailAs<OutlineEdge>(outline); }

static bool isVertical(const LineSeg &l) { return l.start.x == l.end.x; }     // exact, as the merge wants
static bool isHorizontal(const LineSeg &l) { return l.start.y == l.end.y; }

//----------------------------------------------------------------------------------
// Placing an edge
//----------------------------------------------------------------------------------
bool placeEdge(LineSeg &seg, bool closing)
{
    // The band always touches the last edge at lastCorner; a closing edge also touches the
    // first edge at the first corner. Any other contact refuses the edge.
    OutlineEdge *last = lastEdge();
    bool refused = closing ? crossesOutlineExcept(seg, last, firstEdge(), nullptr)
                           : crossesOutlineExcept(seg, last, nullptr, nullptr);
    if (refused) return false;

    mouseHide();
    if (last == nullptr || !pointOnLine(seg.end, last->line)) {
        OutlineEdge *added = addEdge(seg, defaultSlope);
        drawSegment(added->line, edgeColour);
        OutlineEdge *first = firstEdge();
        if (closing && first != added &&
            ((isVertical(added->line) && isVertical(first->line)) ||
             (isHorizontal(added->line) && isHorizontal(first->line)))) {
            // The closing edge runs on into the first edge: one edge from the last corner.
            first->line.start = added->line.start;
            listRemoveLast(outline, true);
        }
    } else {
        // The click lies on the last edge's line: that edge grows, shrinks or turns about its
        // fixed start instead of a new corner being made.
        eraseAndRedrawOutline(last->line, false);
        last->line.end = seg.end;
        drawSegment(last->line, edgeColour);
    }
    mouseShow();
    return true;
}

//----------------------------------------------------------------------------------
// Closing
//----------------------------------------------------------------------------------
void closeOutline()
{
    rubberBand.end = firstEdge()->line.start;
    if (placeEdge(rubberBand, true)) {
        lastCorner = rubberBand.end;
        editMode = Closed;
        allSlopesEqual = true;                         // every edge carries defaultSlope
        showArrowPointer();                            // no edge is drawn any more that could cross
    }
}

//----------------------------------------------------------------------------------
// The drawing step
//----------------------------------------------------------------------------------
static bool leftClickInView() { return buttonPressed && leftPressed && !pointerOutsideView; }
static bool rightClickInView() { return buttonPressed && rightPressed && !pointerOutsideView; }

// The band from lastCorner to the pointer, erased where it stood and drawn anew.
static void redrawBand()
{
    mouseHide();
    if (!pointerEnteredView) eraseAndRedrawOutline(drawnRubberBand, true); // leaving already erased it
    if (!pointerLeftView) {
        if (crossesOutlineExcept(rubberBand, lastEdge(), nullptr, nullptr)) {
            showCrossPointer();
            drawSegment(rubberBand, bandRefusedColour);
        } else {
            showArrowPointer();
            drawSegment(rubberBand, bandAllowedColour);
        }
    }
    mouseShow();
    rubberBandStale = false;
    lastHandledPointer = pointerSnapped;
}

// A leg whose end lies on the last edge's line and points back along it would shrink or turn
// that edge about its start instead of adding a corner: no close is made of it.
static bool runsBackAlongLast(const LineSeg &leg)
{
    const LineSeg &last = lastEdge()->line;
    if (!pointOnLine(leg.end, last)) return false;
    double along = (leg.end.x - leg.start.x) * (last.end.x - last.start.x) + (leg.end.y - leg.start.y) * (last.end.y - last.start.y);
    return along <= 0.0;
}

// A leg into the first corner that lies on the first edge's line and comes from beyond it
// would run back over that edge.
static bool runsBackAlongFirst(const LineSeg &leg)
{
    const LineSeg &first = firstEdge()->line;
    if (!pointOnLine(leg.start, first)) return false;
    double along = (leg.end.x - leg.start.x) * (first.end.x - first.start.x) + (leg.end.y - leg.start.y) * (first.end.y - first.start.y);
    return along <= 0.0;
}

// One form of the close: the straight edge to the first corner, or two legs through a corner.
struct CloseForm {
    bool twoLegs;                                      // through `corner`
    Point2 corner;                                     // the corner between the legs
};

// Whether the form can be placed as it stands. The second leg meets the outline as the first
// leg leaves it: the first leg itself (a new edge, or the last edge lengthened to the corner)
// touches it at the corner and is passed over, every other edge counts.
static bool closeFormPlaceable(const CloseForm &form)
{
    OutlineEdge *last = lastEdge(), *first = firstEdge();
    const Point2 firstCorner = first->line.start;
    if (!form.twoLegs) {
        LineSeg edge = {lastCorner, firstCorner, 0, 0, 0, 0};
        if (runsBackAlongLast(edge) && !pointsEqual(lastCorner, firstCorner)) return false;
        if (runsBackAlongFirst(edge)) return false;
        return !crossesOutlineExcept(edge, last, first, nullptr);
    }
    LineSeg leg1 = {lastCorner, form.corner, 0, 0, 0, 0};
    LineSeg leg2 = {form.corner, firstCorner, 0, 0, 0, 0};
    if (runsBackAlongLast(leg1) || runsBackAlongFirst(leg2)) return false;
    if (crossesOutlineExcept(leg1, last, nullptr, nullptr)) return false;
    bool lengthensLast = pointOnLine(form.corner, last->line);
    return !crossesOutlineExcept(leg2, lengthensLast ? last : nullptr, first, nullptr);
}

// The forms worth trying, the likeliest first. In free direction the close is the straight
// edge. Under ORTO it is one edge where the two corners stand in line (a leg of no length is
// dropped), else two legs: in the band's direction first, the other order next. A pointer
// within reach of the first corner stands for it, so the order follows the way to it.
static int closeForms(CloseForm forms[2])
{
    const Point2 firstCorner = firstEdge()->line.start;
    forms[0] = {false, firstCorner};
    if (freeDirection || lastCorner.x == firstCorner.x || lastCorner.y == firstCorner.y) return 1;
    Point2 verticalFirst = {lastCorner.x, firstCorner.y};
    Point2 horizontalFirst = {firstCorner.x, lastCorner.y};
    bool nearFirst = vectorLength(pointerWorld.x - firstCorner.x, pointerWorld.y - firstCorner.y) * view.scale <= closeReachPixels;
    bool vertical = nearFirst ? std::fabs(firstCorner.y - lastCorner.y) >= std::fabs(firstCorner.x - lastCorner.x)
                              : pointerSnapped.x == lastCorner.x;
    forms[0] = {true, vertical ? verticalFirst : horizontalFirst};
    forms[1] = {true, vertical ? horizontalFirst : verticalFirst};
    return 2;
}

static void placeCloseForm(const CloseForm &form)
{
    rubberBand.start = lastCorner;
    if (form.twoLegs) {
        rubberBand.end = form.corner;
        if (!placeEdge(rubberBand, false)) return;
        lastCorner = rubberBand.end;
        rubberBand.start = rubberBand.end;
    }
    closeOutline();
}

// The right button: the first form of the close that can be placed. When none can, the bell
// rings and the likeliest form stands in light red until the pointer moves.
static void closeByRightButton()
{
    mouseHide();
    eraseAndRedrawOutline(rubberBand, true);
    rubberBandStale = true;
    CloseForm forms[2];
    int n = closeForms(forms);
    bool closed = false;
    for (int i = 0; i < n && !closed; i++) {
        if (!closeFormPlaceable(forms[i])) continue;
        placeCloseForm(forms[i]);
        closed = editMode == Closed;
    }
    if (closed) {
        forgetRefusal();
        historyCommit();
    } else {
        const Point2 firstCorner = firstEdge()->line.start;
        LineSeg lines[2] = {{lastCorner, forms[0].corner, 0, 0, 0, 0}, {forms[0].corner, firstCorner, 0, 0, 0, 0}};
        if (!forms[0].twoLegs) lines[0].end = firstCorner;
        forgetRefusal();
        refuseAt(pointerSnapped);
        sayRefusal(CloseCrossesOutline);
        showRefusedLines(lines, forms[0].twoLegs ? 2 : 1);
    }
    mouseShow();
}

// The band ends on the outline's first corner (a click there means a close).
static bool bandEndsOnFirstCorner() { return !listIsEmpty(outline) && pointsEqual(rubberBand.end, firstEdge()->line.start); }

// The band's end as the next corner; a refused one rings and stands in light red.
static bool placeBandCorner()
{
    forgetRefusal();                                   // every refused click rings
    if (placeEdge(rubberBand, false)) {
        lastCorner = rubberBand.end;
        historyCommit();
        return true;
    }
    refuseAt(pointerSnapped);
    sayRefusal(bandEndsOnFirstCorner() ? CornerOnFirstCorner : CornerCrossesOutline);
    showRefusedLines(&rubberBand, 1);
    return false;
}

// The pointer within closeReachPixels of the outline's first corner on the screen.
static bool pointerNearFirstCorner()
{
    const Point2 first = listIsEmpty(outline) ? lastCorner : firstEdge()->line.start;
    return vectorLength(pointerWorld.x - first.x, pointerWorld.y - first.y) * view.scale <= closeReachPixels;
}

void drawingStep()
{
    if (awaitingFirstCorner && !pointerOutsideView) {
        if (buttonPressed && leftPressed) {
            lastCorner = pointerSnapped;
            awaitingFirstCorner = false;
            sayWords(firstCornerCz, firstCornerEn);    // how the outline is closed
            historyCommit();                           // the first corner can be taken back too
        }
        return;
    }

    if (!freeDirection) snapOrtho(pointerSnapped, lastCorner);
    rubberBand.start = lastCorner;
    rubberBand.end = pointerSnapped;

    bool moved = !pointsEqual(lastHandledPointer, pointerSnapped);
    if ((moved || rubberBandStale) && (!pointerOutsideView || pointerLeftView)) redrawBand();

    if (rightClickInView()) {
        // With Orto off the band shows the corner the user means: away from the first corner
        // it is placed first, as a left click would place it, and the close follows from it.
        bool placed = true;
        if (freeDirection && !pointerNearFirstCorner()) placed = placeBandCorner();
        if (placed && outline.count >= 2) closeByRightButton();
        else if (placed) {                             // a close needs two edges to close on; a refused corner rang already
            ringBell();
            sayRefusal(CloseNeedsTwoEdges);
        }
    }

    // A closed outline takes no further corner, even from the pass that closed it.
    if (editMode == Drawing && leftClickInView()) placeBandCorner();

    drawnRubberBand = rubberBand;
}

//----------------------------------------------------------------------------------
// Typed corners
//----------------------------------------------------------------------------------
Point2 bandEnd()
{
    Point2 end = pointerSnapped;
    if (!freeDirection) snapOrtho(end, lastCorner);
    return end;
}

// A typed corner stands in for a click there; one that lands on the first corner closes the
// outline with the straight edge to it, as a right click there does, and the roof follows.
TypedCornerOutcome placeTypedCorner(const Point2 &corner)
{
    mouseHide();
    eraseAndRedrawOutline(drawnRubberBand, true);      // the band to the pointer goes; the next step draws it anew
    rubberBandStale = true;
    forgetRefusal();
    rubberBand.start = lastCorner;
    rubberBand.end = corner;
    TypedCornerOutcome outcome = TypedCornerCrosses;
    if (!listIsEmpty(outline) && pointsEqual(corner, firstEdge()->line.start)) {
        if (outline.count < 2) {
            outcome = TypedCloseTooEarly;              // a close needs two edges to close on
        } else {
            closeOutline();
            if (editMode == Closed) outcome = TypedOutlineClosed;
        }
    } else if (placeEdge(rubberBand, false)) {
        lastCorner = rubberBand.end;
        outcome = TypedCornerPlaced;
    }
    if (outcome == TypedCornerPlaced || outcome == TypedOutlineClosed) historyCommit();
    else refuseAt(corner);                             // the bell, as for a refused click
    drawnRubberBand = {lastCorner, lastCorner, 0, 0, 0, 0};
    mouseShow();
    return outcome;
}
