// view3d.cpp: the 3D view's states, its camera keys, the roof it shows, and the redraws that
// keep it whole beside a plan that draws wherever it likes.
//
// Index
//   - State
//   - The roof shown:  the solved model, or the outline alone
//   - States and keys
//   - Areas
//   - Drawing:         render, put on the screen, frame
//   - Keeping it whole
#include "view3d.h"

#include <algorithm> // Required for: std::min(), std::max()
#include <cstring>   // Required for: std::memcpy()
#include <vector>   // Required for: std::vector

#include "display/key_table.h"
#include "display/roof_view_model.h"
#include "display/title_figures.h"
#include "display/view.h"
#include "display/view3d_shading.h"
#include "display/message_line_view.h"
#include "display/pointer.h"
#include "document/designer_state.h"
#include "document/outline_document.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
uint8_t view3dState = PlanOnly;                        // plan at start
void (*view3dStateChanged)() = nullptr;                // the app's: the window title follows the state
View3dCamera camera3d = defaultCamera;                 // the angles of both 3D states

static View3dPicture picture;                          // the picture last shown
static int pictureLeft = 0, pictureTop = 0;            // where it stands in the drawing area
static bool pictureShown = false;                      // a picture of the state in force is on the screen
static uint8_t pictureState = PlanOnly;                // the state it was drawn for
static uint64_t pictureSignature = 0;                  // the outline and roof it shows
static uint32_t versionAfterPut = 0;                   // the framebuffer's version right after it was put
static uint32_t renders = 0;                           // pictures rendered so far
static const RoofModel *shownRoof = nullptr;           // the roof of the last picture; kept while a solve runs
static View3dRenderer renderer;                        // the renderer's scratch, kept from picture to picture

static const int zoomStepsMost = 50;                   // 1.1^50: about 117 times the fitted size
static const int zoomStepsLeast = -30;                 // and about a seventeenth of it

//----------------------------------------------------------------------------------
// The roof shown
//----------------------------------------------------------------------------------
// A hash of everything the picture is made from: the outline, the ridges, the outcome of the
// last solve, whether an outline is being drawn. A drag changes corners without changing
// counts, so the coordinates themselves go in.
static uint64_t roofSignature()
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](double v) {                        // a word at a time: idle passes hash big outlines too
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
        h ^= h >> 29;
    };
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        mix(e->line.start.x);
        mix(e->line.start.y);
        mix(e->line.end.x);
        mix(e->line.end.y);
        mix(e->slope);
    }
    for (const RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) {
        mix(r->line.start.x);
        mix(r->line.start.y);
        mix(r->line.end.x);
        mix(r->line.end.y);
    }
    mix(outline.count);
    mix(ridges.count);
    mix(static_cast<double>(lastSolveOutcome));
    mix(editMode == Drawing ? 1.0 : 0.0);
    return h;
}

// The model of the solved roof, built once for each new roof (outline or ridges changed);
// none when no roof could be traced from them.
static const RoofModel *solvedRoofModel()
{
    static uint64_t builtFrom = 0;                     // the signature the model was built from
    static bool everBuilt = false;
    uint64_t signature = roofSignature();
    if (!everBuilt || signature != builtFrom) {
        buildDesignerRoofModel();
        builtFrom = signature;
        everBuilt = true;
    }
    const RoofModel &model = designerRoofModel();
    return model.built ? &model : nullptr;
}

// The roof to show: while a solve runs, the last one; then the model of a complete roof, or
// none for an unfinished, abandoned or stuck one (the outline alone shows).
const RoofModel *currentRoof()
{
    if (editMode == Solving) return shownRoof;
    bool complete = lastSolveOutcome == SolveComplete && editMode != Drawing && outline.count >= 3; // a shed has no ridge
    shownRoof = complete ? solvedRoofModel() : nullptr;
    return shownRoof;
}

// The outline's corners in order; while it is being drawn, the last edge's end too (an open
// chain). Gives whether it is closed.
static bool footprintOf(std::vector<Point2> &corners)
{
    corners.clear();
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        corners.push_back(e->line.start);
    bool closed = editMode != Drawing && !(editMode == Solving && solveCallerMode == Drawing);
    if (!closed && outline.tail != nullptr) corners.push_back(itemAs<OutlineEdge>(outline.tail)->line.end);
    return closed;
}

//----------------------------------------------------------------------------------
// States and keys
//----------------------------------------------------------------------------------
void cycleView3d()
{
    view3dState = static_cast<uint8_t>((view3dState + 1) % 3);
    if (view3dState == Full3d) camera3d.zoomSteps = 0; // entering full 3D fits the whole roof
    pictureShown = false;
    redrawPending = true;                              // the dispatch clears and redraws the drawing area
    if (view3dStateChanged != nullptr) view3dStateChanged(); // the title shows it at once, even during a solve
}

bool view3dKey(uint8_t c)
{
    if (c == keyW || c == keyF4) {
        cycleView3d();
        return true;
    }
    if (view3dState != Full3d) return false;           // in plan and inset the keys act on the plan
    View3dCamera before = camera3d;
    switch (c) {
    case keyLeft: camera3d.azimuth = (camera3d.azimuth + 360 - azimuthStep) % 360; break;
    case keyRight: camera3d.azimuth = (camera3d.azimuth + azimuthStep) % 360; break;
    case keyUp: camera3d.elevation = std::min(camera3d.elevation + elevationStep, highestElevation); break;
    case keyDown: camera3d.elevation = std::max(camera3d.elevation - elevationStep, lowestElevation); break;
    case '+': camera3d.zoomSteps = std::min(camera3d.zoomSteps + 1, zoomStepsMost); break;
    case '-': camera3d.zoomSteps = std::max(camera3d.zoomSteps - 1, zoomStepsLeast); break;
    case 'R': camera3d = defaultCamera; break;
    default: return false;
    }
    if (before.azimuth != camera3d.azimuth || before.elevation != camera3d.elevation ||
        before.zoomSteps != camera3d.zoomSteps)
        redrawPending = true;
    return true;
}

//----------------------------------------------------------------------------------
// Areas
//----------------------------------------------------------------------------------
bool planHidden() { return view3dState == Full3d || keyTableShown; }

bool pointOn3dView(int x, int y)
{
    if (x < 0 || y < 0 || x > insetRight || y > insetBottom) return false;
    if (view3dState == Full3d) return true;
    return view3dState == PlanWithInset && x >= insetLeft && y >= insetTop;
}

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
static void putPicture()
{
    mouseHide();
    int colour = gfxGetColor();
    LineSettings line = gfxGetLineSettings();
    gfxPutImage(pictureLeft, pictureTop, picture.width, picture.height, picture.colour.data());
    if (pictureState == PlanWithInset) {
        gfxSetColor(insetFrameColour);
        gfxSetLineThickness(1);
        gfxRectangle(insetLeft, insetTop, insetRight, insetBottom);
    }
    gfxSetColor(colour);
    gfxSetLineSettings(line);
    drawMessageLine();                                 // the line stays over the picture
    mouseShow();
    versionAfterPut = gfxFrameVersion();
}

void drawView3d() { drawView3dOf(currentRoof()); }

void drawView3dOf(const RoofModel *roof)
{
    if (view3dState == PlanOnly || keyTableShown) return;
    static std::vector<Point2> corners;
    static std::vector<uint8_t> colours;
    bool closed = footprintOf(corners);
    if (roof != nullptr) faceShades(*roof, colours);
    else colours.clear();

    View3dCamera camera = camera3d;
    int width = 520, height = 480;
    pictureLeft = pictureTop = 0;
    if (view3dState == PlanWithInset) {
        camera.zoomSteps = 0;                          // the inset always shows the whole roof
        pictureLeft = insetLeft + 1;
        pictureTop = insetTop + 1;
        width = insetRight - insetLeft - 1;
        height = insetBottom - insetTop - 1;
    }
    Projection3d projection = fitProjection(camera, roof, corners, width, height);
    renderRoof(renderer, roof, colours, corners, projection, width, height, picture, closed);
    ++renders;
    pictureState = view3dState;
    pictureSignature = roofSignature();
    pictureShown = true;
    putPicture();
}

const View3dPicture &lastView3dPicture() { return picture; }
uint32_t view3dRenders() { return renders; }

//----------------------------------------------------------------------------------
// Keeping it whole
//----------------------------------------------------------------------------------
void keepView3dWhole()
{
    if (editMode == Solving) return;
    if (view3dState == PlanOnly || keyTableShown) return;
    if (!pictureShown || pictureState != view3dState || roofSignature() != pictureSignature) {
        drawView3d();
        return;
    }
    if (gfxFrameVersion() != versionAfterPut) putPicture(); // only rows that differ are written
}
