// view3d_live_test.cpp: the 3D view in the headless designer: W and F4 cycle its states, the
// inset stays whole after redraws, pans and solves, full 3D takes no clicks and shows no
// progress drawing, and the camera keys act only in full 3D.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/title_figures.h"
#include "display/view.h"
#include "display/view3d.h"
#include "display/view3d_shading.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "tests/support/designer_harness.h"

static const uint8_t scanLeft = 75, scanRight = 77, scanUp = 72, scanDown = 80, scanF4 = 62;

static std::vector<uint8_t> screenNow()
{
    const uint8_t *f = gfxFramebuffer();
    return std::vector<uint8_t>(f, f + screenWidth * screenHeight);
}

// The pixels of the picture the 3D view last rendered differ from the screen there.
static int pictureMismatches()
{
    const View3dPicture &p = lastView3dPicture();
    int left = view3dState == PlanWithInset ? insetLeft + 1 : 0, top = view3dState == PlanWithInset ? insetTop + 1 : 0;
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            wrong += pixelAt(left + x, top + y) != p.colour[static_cast<size_t>(y * p.width + x)];
    return wrong;
}

static int frameMismatches()
{
    int wrong = 0;
    for (int x = insetLeft; x <= insetRight; ++x)
        wrong += (pixelAt(x, insetTop) != insetFrameColour) + (pixelAt(x, insetBottom) != insetFrameColour);
    for (int y = insetTop; y <= insetBottom; ++y)
        wrong += (pixelAt(insetLeft, y) != insetFrameColour) + (pixelAt(insetRight, y) != insetFrameColour);
    return wrong;
}

// Pixels in the box showing roof faces (any of the shades).
static int roofPixels(int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (uint8_t c : shadeColours) n += countColour(x1, y1, x2, y2, c);
    for (uint8_t c : spareShadeColours) n += countColour(x1, y1, x2, y2, c);
    return n;
}

static void solvedSquare()
{
    chainSquare();
    editMode = Closed;
    runPasses(1);
    ASSERT_EQ(editMode, Modify);
    ASSERT_GT(ridges.count, 0);
}

static void keys(const char *text, int passes)
{
    typeKeys(text);
    runPasses(passes);
}

static void extended(uint8_t scan, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        pressExtended(scan);
        runPasses(1);
    }
}

static std::string shownTitle() { return hlWindowTitle(); } // as the window has it

static bool endsWith(const std::string &s, const std::string &end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

//----------------------------------------------------------------------------------
// The three states
//----------------------------------------------------------------------------------
TEST(View3dStates, WAndF4CycleThePlanTheInsetAndFull3dAndTheTitleSaysWhich)
{
    startHeadlessDesigner();
    EXPECT_EQ(view3dState, PlanOnly);
    runPasses(1);
    EXPECT_EQ(shownTitle(), "KALVEDO \u2013 (nov\u00fd)");  // the file's part alone
    keys("w", 1);
    EXPECT_EQ(view3dState, PlanWithInset);
    EXPECT_TRUE(endsWith(shownTitle(), " \u2013 p\u016fdorys + 3D")) << shownTitle();
    extended(scanF4);
    EXPECT_EQ(view3dState, Full3d);
    EXPECT_TRUE(endsWith(shownTitle(), " \u2013 3D")) << shownTitle();
    keys("W", 1);
    EXPECT_EQ(view3dState, PlanOnly);
    EXPECT_EQ(shownTitle(), "KALVEDO \u2013 (nov\u00fd)");
    keys("e", 1);                                      // English: the state in English
    keys("w", 1);
    EXPECT_TRUE(endsWith(shownTitle(), " \u2013 plan + 3D")) << shownTitle();
}

TEST(View3dStates, TheInsetIsFramedInTheLowerRightQuarterAndThePlanStaysElsewhere)
{
    startHeadlessDesigner();
    solvedSquare();
    view = {-80.0, -80.0, 1.0};                        // the square at (20, 20)-(220, 220), clear of the inset
    keys("t", 1);                                      // a full redraw of the plan (thick lines on and off)
    keys("t", 1);
    std::vector<uint8_t> plan = screenNow();
    keys("w", 1);
    EXPECT_EQ(frameMismatches(), 0);
    EXPECT_EQ(pictureMismatches(), 0);
    std::vector<uint8_t> now = screenNow();
    int changedOutside = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (x < insetLeft || y < insetTop || x > insetRight)
                changedOutside += now[static_cast<size_t>(y * screenWidth + x)] != plan[static_cast<size_t>(y * screenWidth + x)];
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(roofPixels(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1), 5000); // the roof's faces
    EXPECT_GT(countColour(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1, hipColour3d), 50);
    keys("w", 1);                                      // full 3D: the whole drawing area
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_EQ(lastView3dPicture().width, 520);
    EXPECT_EQ(countColour(0, 0, 519, 479, 9), 0);      // no plan ridge line anywhere
    keys("w", 1);                                      // back to the plan, as it was
    EXPECT_EQ(screenNow(), plan);
}

TEST(View3dStates, TheInsetStaysWholeAfterARedrawAPanAndASolveWithProgress)
{
    startHeadlessDesigner();
    solvedSquare();                                    // (100, 100)-(300, 300): it crosses into the inset
    keys("w", 1);
    ASSERT_TRUE(progressMode);
    uint32_t before = view3dRenders();
    keys("t", 1);                                      // a full redraw (thick lines on and off)
    keys("t", 1);
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_EQ(frameMismatches(), 0);
    double x0 = view.originX;
    extended(scanRight);                               // the plan pans right, partly under the inset
    EXPECT_DOUBLE_EQ(view.originX, x0 + 20.0);
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_EQ(frameMismatches(), 0);
    extended(63);                                      // F5: a solve drawing each ridge as found
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_EQ(frameMismatches(), 0);
    EXPECT_GE(view3dRenders(), before + 2);
    // The plan outside the inset still shows the roof lines.
    EXPECT_GT(countColour(0, 0, 259, 479, 9), 50);
}

TEST(View3dStates, ASolveInFull3dDrawsNoProgressAndTheViewShowsTheNewRoofAtTheEnd)
{
    startHeadlessDesigner();
    chainSquare();
    keys("w", 1);
    keys("w", 1);
    ASSERT_EQ(view3dState, Full3d);
    ASSERT_TRUE(progressMode);
    editMode = Closed;
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
    EXPECT_EQ(countColour(0, 0, 519, 479, 9), 0);      // not one ridge drawn in plan
    EXPECT_EQ(pictureMismatches(), 0);
}

TEST(View3dStates, AClickOnTheThreeDViewDoesNothingAndInThePlanPartItDraws)
{
    startHeadlessDesigner();
    keys("w", 1);
    keys("w", 1);
    clickAt(100, 100);
    runPasses(2);
    EXPECT_TRUE(awaitingFirstCorner);
    EXPECT_EQ(outline.count, 0);
    keys("w", 1);                                      // plan
    keys("w", 1);                                      // the inset: a click on it does nothing
    clickAt(400, 400);
    runPasses(2);
    EXPECT_TRUE(awaitingFirstCorner);
    clickAt(100, 100);                                 // beside it the plan takes the corner
    runPasses(2);
    EXPECT_FALSE(awaitingFirstCorner);
}

//----------------------------------------------------------------------------------
// The camera
//----------------------------------------------------------------------------------
TEST(View3dCameraKeys, InFull3dTheArrowsTurnAndTiltWithinTheirLimitsAndRResets)
{
    startHeadlessDesigner();
    solvedSquare();
    keys("w", 1);
    keys("w", 1);
    ViewTransform plan = view;
    extended(scanLeft);
    EXPECT_EQ(camera3d.azimuth, 15);
    extended(scanRight, 3);
    EXPECT_EQ(camera3d.azimuth, 60);
    extended(scanUp, 10);
    EXPECT_EQ(camera3d.elevation, 90);
    extended(scanDown, 20);
    EXPECT_EQ(camera3d.elevation, 5);
    keys("+", 1);
    keys("+", 1);
    EXPECT_EQ(camera3d.zoomSteps, 2);
    keys("-", 1);
    EXPECT_EQ(camera3d.zoomSteps, 1);
    EXPECT_EQ(view.originX, plan.originX);             // the plan did not move
    EXPECT_EQ(view.scale, plan.scale);
    EXPECT_EQ(pictureMismatches(), 0);
    keys("r", 1);
    EXPECT_EQ(camera3d.azimuth, 30);
    EXPECT_EQ(camera3d.elevation, 35);
    EXPECT_EQ(camera3d.zoomSteps, 0);
}

TEST(View3dCameraKeys, InTheInsetTheKeysActOnThePlanAndTheInsetKeepsItsAngles)
{
    startHeadlessDesigner();
    solvedSquare();
    keys("w", 1);
    keys("w", 1);
    extended(scanRight, 2);
    keys("+", 1);
    keys("w", 1);
    keys("w", 1);                                     // plan, then the inset again
    ASSERT_EQ(view3dState, PlanWithInset);
    ViewTransform plan = view;
    extended(scanLeft);
    EXPECT_DOUBLE_EQ(view.originX, plan.originX - 20.0);
    keys("+", 1);
    EXPECT_GT(view.scale, plan.scale);
    EXPECT_EQ(camera3d.azimuth, 60);                   // kept
    EXPECT_EQ(pictureMismatches(), 0);
    keys("w", 1);                                      // full 3D again: fitted anew
    EXPECT_EQ(camera3d.zoomSteps, 0);
    EXPECT_EQ(camera3d.azimuth, 60);
}

TEST(View3dCameraKeys, TwentyFourTurnsInFull3dGiveTheSameScreenBack)
{
    startHeadlessDesigner();
    solvedSquare();
    keys("w", 1);
    keys("w", 1);
    std::vector<uint8_t> start = screenNow();
    extended(scanRight, 23);
    EXPECT_NE(screenNow(), start);
    extended(scanRight);
    EXPECT_EQ(screenNow(), start);
}

//----------------------------------------------------------------------------------
// Live
//----------------------------------------------------------------------------------
TEST(View3dLive, ClearingTheOutlineEmptiesTheViewAndDrawingANewOneShowsIt)
{
    startHeadlessDesigner();
    solvedSquare();
    keys("w", 1);
    EXPECT_GT(roofPixels(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1), 5000);
    keys("n", 1);
    EXPECT_EQ(countColour(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1, 0),
              (insetRight - insetLeft - 1) * (insetBottom - insetTop - 1));
    EXPECT_EQ(frameMismatches(), 0);
}

TEST(View3dLive, AnIdlePassRendersNothingAndWritesNothing)
{
    startHeadlessDesigner();
    solvedSquare();
    keys("w", 2);
    uint32_t renders = view3dRenders(), version = frameVersion();
    runPasses(5);
    EXPECT_EQ(view3dRenders(), renders);
    EXPECT_EQ(frameVersion(), version);
}

TEST(View3dLive, AnOutlineBeingDrawnShowsItsEdgesButNoFootprintAndNoClosingEdge)
{
    startHeadlessDesigner();
    for (int xy : {100, 300}) {                        // (100, 100), (300, 100), (300, 300)
        clickAt(xy, 100);
        runPasses(2);
    }
    clickAt(300, 300);
    runPasses(2);
    ASSERT_EQ(outline.count, 2);
    ASSERT_EQ(editMode, Drawing);
    keys("w", 1);
    keys("w", 1);
    ASSERT_EQ(view3dState, Full3d);
    EXPECT_EQ(countColour(0, 0, 519, 479, 8), 0);
    int white = countColour(0, 0, 519, 479, 15);
    EXPECT_GT(white, 100);
    // The two edges are equally long; a closing edge would add about 1.4 times one of them.
    const View3dPicture &p = lastView3dPicture();
    Projection3d fit = fitProjection(camera3d, nullptr, {{100, 100}, {300, 100}, {300, 300}}, p.width, p.height);
    EXPECT_LT(white, 2.5 * 200 * fit.scale + 10);
}

TEST(View3dLive, AnAbandonedSolveShowsTheOutlineAloneAndTheTitleLosesItsFigures)
{
    startHeadlessDesigner(true);
    solvedSquare();
    keys("w", 1);
    EXPECT_GT(roofPixels(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1), 5000);
    EXPECT_NE(shownTitle().find("4 faces"), std::string::npos) << shownTitle();
    keys("d", 1);                                      // debug: the solve pauses at its first level
    pressExtended(63);                                 // F5
    pressKey(27, 1);                                   // Esc in the pause abandons it
    runPasses(2);
    ASSERT_EQ(lastSolveOutcome, SolveAborted);
    EXPECT_EQ(roofPixels(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1), 0);
    EXPECT_GT(countColour(insetLeft + 1, insetTop + 1, insetRight - 1, insetBottom - 1, 8), 500); // the footprint
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_TRUE(endsWith(shownTitle(), ") \u2013 plan + 3D")) << shownTitle(); // the file's part, then the state
}

TEST(View3dLive, ACornerDragRedrawsTheInsetAtEveryMove)
{
    startHeadlessDesigner();
    solvedSquare();
    keys("w", 1);
    std::vector<uint8_t> before = screenNow();
    uint32_t renders = view3dRenders();
    setLocks(true, false);                             // Scroll Lock: the nearest corner is picked
    clickAt(100, 100);
    runPasses(2);
    ASSERT_EQ(editMode, MovingCorner);
    moveTo(60, 80);
    runPasses(2);
    EXPECT_GT(view3dRenders(), renders);
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_EQ(frameMismatches(), 0);
    std::vector<uint8_t> moved = screenNow();
    int changed = 0;
    for (int y = insetTop + 1; y < insetBottom; ++y)
        for (int x = insetLeft + 1; x < insetRight; ++x)
            changed += moved[static_cast<size_t>(y * screenWidth + x)] != before[static_cast<size_t>(y * screenWidth + x)];
    EXPECT_GT(changed, 100);                           // the roof over the moved corner
}

TEST(View3dLive, APickedCornerStopsFollowingThePointerOverTheThreeDView)
{
    startHeadlessDesigner();
    solvedSquare();
    setLocks(true, false);
    clickAt(100, 100);                                 // pick the corner (100, 100)
    runPasses(2);
    ASSERT_EQ(editMode, MovingCorner);
    moveTo(80, 90);
    runPasses(2);
    const OutlineEdge *first = listHeadAs<OutlineEdge>(outline);
    ASSERT_DOUBLE_EQ(first->line.start.x, 80.0);
    keys("w", 1);                                      // the inset: over it the corner stays
    moveTo(400, 400);
    runPasses(2);
    EXPECT_DOUBLE_EQ(first->line.start.x, 80.0);
    EXPECT_DOUBLE_EQ(first->line.start.y, 90.0);
    keys("w", 1);                                      // full 3D: nowhere does it follow
    moveTo(60, 70);
    runPasses(2);
    EXPECT_DOUBLE_EQ(first->line.start.x, 80.0);
    keys("w", 1);                                      // the plan: it follows again
    moveTo(70, 60);
    runPasses(2);
    double wx, wy;                                     // the inset moved the plan clear of itself
    screenToWorld(70, 60, wx, wy);
    EXPECT_DOUBLE_EQ(first->line.start.x, wx);
    EXPECT_DOUBLE_EQ(first->line.start.y, wy);
}

TEST(View3dLive, TheRubberBandGoesWhenThePointerMovesOntoTheInset)
{
    startHeadlessDesigner();
    keys("w", 1);
    clickAt(100, 100);
    runPasses(2);
    moveTo(200, 100);
    runPasses(2);
    EXPECT_GT(countColour(101, 95, 199, 105, 10), 50); // the light green band
    moveTo(400, 300);                                  // over the inset
    runPasses(2);
    EXPECT_EQ(countColour(0, 0, 519, 479, 10), 0);
    EXPECT_EQ(pictureMismatches(), 0);
    moveTo(200, 150);                                  // back: Orto makes it horizontal again
    runPasses(2);
    EXPECT_GT(countColour(101, 95, 199, 105, 10), 50);
}

TEST(View3dLive, InFull3dTheDebugDisplayNeitherDrawsNorPauses)
{
    startHeadlessDesigner();
    chainSquare();
    keys("d", 1);
    ASSERT_TRUE(debugMode);
    keys("w", 1);
    keys("w", 1);
    editMode = Closed;
    runPasses(1);                                      // no key queued: a pause would read Esc and abandon
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(countColour(0, 0, 519, 479, 9), 0);
    EXPECT_EQ(pictureMismatches(), 0);
    EXPECT_GT(roofPixels(0, 0, 519, 479), 20000);
}

//----------------------------------------------------------------------------------
// The plan's class colours (key B)
//----------------------------------------------------------------------------------
// A square with two opposite gables: one level ridge and two verges. The plan draws the ridge
// light blue; with B each line takes its class's colour, the 3D view's and the paper's: the
// ridge light red, the verges yellow, nothing light blue; B again, all as before.
TEST(PlanClassColours, KeyBDrawsThePlansRoofLinesInTheirClassesColoursAndBack)
{
    startHeadlessDesigner();
    chainSquare();
    int32_t i = 0;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e), i++)
        if (i % 2 == 1) e->slope = degToRad(90);
    allSlopesEqual = false;
    editMode = Closed;
    runPasses(1);
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    ASSERT_EQ(view3dState, PlanOnly);
    typeKeys("tt");                                    // a full redraw (thick lines on and off), the view kept
    runPasses(1);
    std::vector<uint8_t> lightBlue = screenNow();
    EXPECT_GT(countColour(0, 0, 519, 479, 9), 150);    // the ridge, 200 units across at one pixel each
    EXPECT_EQ(countColour(0, 0, 519, 479, ridgeColour3d), 0);
    typeKeys("b");
    runPasses(1);
    EXPECT_TRUE(planClassColours);
    EXPECT_EQ(countColour(0, 0, 519, 479, 9), 0);
    EXPECT_GT(countColour(0, 0, 519, 479, ridgeColour3d), 150);
    EXPECT_GT(countColour(0, 0, 519, 479, vergeColour3d), 150); // the two gable edges' verges over the outline
    progressMode = true;                               // each ridge drawn light blue as it is found,
    pressExtended(63);                                 // F5: solve again
    runPasses(1);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_EQ(countColour(0, 0, 519, 479, 9), 0);      // then the finished roof by class
    EXPECT_GT(countColour(0, 0, 519, 479, ridgeColour3d), 150);
    typeKeys("b");
    runPasses(1);
    EXPECT_FALSE(planClassColours);
    EXPECT_EQ(screenNow(), lightBlue);
}
