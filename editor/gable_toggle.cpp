// gable_toggle.cpp: making the edge under the pointer a gable and back.
//
// Index
//   - State:      the slopes the gables had, by edge
//   - Toggling:   toggleGableUnderPointer
//
// The slope before a gable is kept by the edge's two corners, so it outlives an undo and a
// redo, which rebuild the outline's items; an edge whose corner moved has its memory no more
// and goes back to the default slope.
#include "editor/gable_toggle.h"

#include <vector>

#include "display/key_table.h"
#include "display/view.h"
#include "document/designer_state.h"
#include "document/message_line.h"
#include "document/outline_document.h"
#include "editor/drawing_mode.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "editor/refusals.h"
#include "editor/solve_command.h"
#include "solver/roof_solve.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
namespace {
struct KeptSlope {
    Point2 start, end;                                 // the edge's corners
    double slope;                                      // radians, before it became a gable
};
std::vector<KeptSlope> keptSlopes;                     // one per edge G made a gable

constexpr double pickReachPixels = 8.0;                // as the slope set: without Scroll Lock only this near
} // namespace

double slopeBeforeGable(const Point2 &start, const Point2 &end)
{
    for (const KeptSlope &k : keptSlopes)
        if (pointsEqual(k.start, start) && pointsEqual(k.end, end)) return k.slope;
    return defaultSlope;
}

static void keepSlope(const Point2 &start, const Point2 &end, double slope)
{
    for (KeptSlope &k : keptSlopes)
        if (pointsEqual(k.start, start) && pointsEqual(k.end, end)) {
            k.slope = slope;
            return;
        }
    keptSlopes.push_back({start, end, slope});
}

//----------------------------------------------------------------------------------
// Toggling
//----------------------------------------------------------------------------------
bool toggleGableUnderPointer()
{
    if (editMode != Modify || listIsEmpty(outline)) {
        ringBell();
        sayMessage(cp852FromUtf8("Štít (G) jde jen u hotové střechy").c_str(), "A gable (G) needs a finished roof");
        return false;
    }
    bool anywhere = scrollLockOn();
    double d = anywhere ? findEdgeUnderPointer() : findEdgeNear(pointerWorld);
    OutlineEdge *e = selectedEdge;
    if (e == nullptr || pointerOutsideView || (!anywhere && d * view.scale > pickReachPixels)) {
        ringBell();
        sayMessage(cp852FromUtf8("Pod ukazatelem není hrana").c_str(), "No edge under the pointer");
        return false;
    }
    if (slopeIsGable(e->slope)) {
        e->slope = slopeBeforeGable(e->line.start, e->line.end);
    } else {
        keepSlope(e->line.start, e->line.end, e->slope);
        e->slope = degToRad(90.0);
    }
    allSlopesEqual = false;
    clearMessage();
    historyCommit();                                   // one change, which Undo takes back
    designerSolve();
    return true;
}
