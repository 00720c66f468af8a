// drawing_mode.cpp: placing the corners of a new outline, the rubber band, closing and undo.
//
// Index
//   - State
//   - Placing an edge:  placeEdge
//   - Closing:          closeOutline
//   - The drawing step: drawingStep (first corner, ORTO, band, close, new corner, undo)
//
// While drawing, outline is an open chain: each edge starts where the one before it ends,
// and lastCorner is the end of the last edge (or the first corner before any edge exists).
#include "drawing_mode.h"

#include "display/buttons.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "foundation/geometry.h"
#include "solver/roof_records.h"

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

// The right button: one straight edge back to the first corner, or under ORTO first an edge
// in the band's direction to the first corner's level and then the closing edge.
static void closeByRightButton()
{
    mouseHide();
    eraseAndRedrawOutline(rubberBand, true);
    rubberBandStale = true;
    if (freeDirection) {
        closeOutline();
    } else {
        const Point2 &firstCorner = firstEdge()->line.start;
        if (pointerSnapped.x == lastCorner.x) rubberBand.end.y = firstCorner.y; // a vertical band
        else rubberBand.end.x = firstCorner.x;
        if (placeEdge(rubberBand, false)) {
            lastCorner = rubberBand.end;
            rubberBand.start = rubberBand.end;
            closeOutline();
        }
    }
    mouseShow();
}

// Takes the last edge back; with none left, the first corner goes too.
static void undoLastEdge()
{
    mouseHide();
    eraseAndRedrawOutline(drawnRubberBand, true);
    if (listIsEmpty(outline)) {
        awaitingFirstCorner = true;
    } else {
        OutlineEdge *t = lastEdge();
        eraseAndRedrawOutline(t->line, false);
        lastCorner = t->line.start;
        listRemoveLast(outline, true);
    }
    mouseShow();
    rubberBandStale = true;
}

void drawingStep()
{
    if (awaitingFirstCorner && !pointerOutsideView) {
        if (buttonPressed && leftPressed) {
            lastCorner = pointerSnapped;
            awaitingFirstCorner = false;
        }
        return;
    }

    if (!freeDirection) snapOrtho(pointerSnapped, lastCorner);
    rubberBand.start = lastCorner;
    rubberBand.end = pointerSnapped;

    bool moved = !pointsEqual(lastHandledPointer, pointerSnapped);
    if ((moved || rubberBandStale) && (!pointerOutsideView || pointerLeftView)) redrawBand();

    if (rightClickInView() && outline.count >= 2) closeByRightButton();

    // A closed outline takes no further corner and no undo, even from the pass that closed it.
    if (editMode == Drawing && leftClickInView() && placeEdge(rubberBand, false)) lastCorner = rubberBand.end;
    if (editMode == Drawing && keyAvailable && commandKey == 8) undoLastEdge();

    drawnRubberBand = rubberBand;
}
