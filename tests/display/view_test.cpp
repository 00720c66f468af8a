// view_test.cpp: the world-to-screen mapping, zoom about (260, 240), the 16-bit rule and
// truncation of drawn segments, list drawing with highlighting, and the solver's hooks.
#include <gtest/gtest.h>

#include <cmath>

#include "app/shell.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/modify_modes.h"
#include "editor/pauses.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "tests/support/designer_harness.h"

static LineSeg seg(double ax, double ay, double bx, double by)
{
    LineSeg s = {};
    s.start = {ax, ay};
    s.end = {bx, by};
    return s;
}

static void mapped(double x, double y, double &sx, double &sy) { worldToScreen(x, y, sx, sy); }

//----------------------------------------------------------------------------------
// Mapping
//----------------------------------------------------------------------------------
TEST(ViewMapping, ResetMapsWorldUnitsOntoPixelsAndZoomKeepsTheCentre)
{
    startHeadlessDesigner();
    double sx, sy;
    mapped(10, 20, sx, sy);
    EXPECT_DOUBLE_EQ(sx, 10.0);
    EXPECT_DOUBLE_EQ(sy, 20.0);

    zoomIn(view);
    mapped(10, 20, sx, sy);
    EXPECT_NEAR(sx, -15.0, 1e-12);                     // 1.1 * 10 - 26
    EXPECT_NEAR(sy, -2.0, 1e-12);                      // 1.1 * 20 - 24
    mapped(260, 240, sx, sy);
    EXPECT_NEAR(sx, 260.0, 1e-9);
    EXPECT_NEAR(sy, 240.0, 1e-9);

    double wx, wy;
    screenToWorld(260, 240, wx, wy);
    EXPECT_NEAR(wx, 260.0, 1e-9);
    EXPECT_NEAR(wy, 240.0, 1e-9);
}

TEST(ViewMapping, ZoomOutUndoesZoomInAndTheCentreStaysThroughout)
{
    startHeadlessDesigner();
    panView(view, 37.0, -11.0);
    ViewTransform before = view;
    for (int i = 0; i < 5; ++i) zoomIn(view);
    double sx, sy;
    screenToWorld(260, 240, sx, sy);
    double cx0 = sx, cy0 = sy;
    for (int i = 0; i < 5; ++i) {
        zoomOut(view);
        screenToWorld(260, 240, sx, sy);
        EXPECT_NEAR(sx, cx0, 1e-9);
        EXPECT_NEAR(sy, cy0, 1e-9);
    }
    EXPECT_NEAR(view.scale, before.scale, 1e-12);
    EXPECT_NEAR(view.originX, before.originX, 1e-9);
    EXPECT_NEAR(view.originY, before.originY, 1e-9);
}

TEST(ViewMapping, PanAndZoomAskForARedrawResetDoesNot)
{
    startHeadlessDesigner();
    redrawPending = false;
    resetView();
    EXPECT_FALSE(redrawPending);
    ViewTransform v = view;
    panView(v, -20, 0);
    EXPECT_TRUE(redrawPending);
    EXPECT_DOUBLE_EQ(v.originX, -20.0);
    EXPECT_DOUBLE_EQ(view.originX, 0.0);               // only the copy handed in changes
    redrawPending = false;
    zoomOut(v);
    EXPECT_TRUE(redrawPending);
    redrawPending = false;
}

TEST(ViewMapping, EndlessZoomingStopsShortOfOverflowAndOfAZeroScale)
{
    startHeadlessDesigner();
    for (int i = 0; i < 5000; ++i) zoomIn(view);       // 1.1^5000 would overflow a double
    EXPECT_TRUE(std::isfinite(view.scale));
    EXPECT_TRUE(std::isfinite(view.originX));
    EXPECT_GE(view.scale, 1e150);
    redrawPending = false;
    double before = view.scale;
    zoomIn(view);                                      // refused: no change, no redraw
    EXPECT_EQ(view.scale, before);
    EXPECT_FALSE(redrawPending);
    double wx, wy;
    screenToWorld(300, 300, wx, wy);
    EXPECT_TRUE(std::isfinite(wx));

    for (int i = 0; i < 20000; ++i) zoomOut(view);     // 1.1^-10000 would be zero
    EXPECT_GT(view.scale, 0.0);
    EXPECT_LE(view.scale, 1e-150);
    screenToWorld(300, 300, wx, wy);
    EXPECT_TRUE(std::isfinite(wx));
    redrawPending = false;
}

//----------------------------------------------------------------------------------
// Segments
//----------------------------------------------------------------------------------
TEST(ViewSegments, CoordinatesAreTruncatedTowardZero)
{
    startHeadlessDesigner();
    redrawAll();                                       // a clean drawing area
    drawSegment(seg(3.7, 50, 3.7, 60), 15);            // x 3.7 is drawn in column 3, not 4
    EXPECT_EQ(pixelAt(3, 55), 15);
    EXPECT_EQ(pixelAt(4, 55), 0);
    drawSegment(seg(-3.7, 100, 10.0, 113.0), 12);      // from (-3, 100): a 45-degree line through (0, 103)
    EXPECT_EQ(pixelAt(0, 103), 12);
    EXPECT_EQ(pixelAt(0, 104), 0);
}

TEST(ViewSegments, OneCoordinateBeyond32767HidesTheWholeSegment)
{
    struct Case {
        LineSeg s;
        bool drawn;
    };
    const Case cases[] = {
        {seg(10, 200, 32767.4, 200), true},            // truncated to 32767: drawn, clipped by the surface
        {seg(10, 200, 32766.5, 200), true},            // the range test rounds halves to even: 32766
        {seg(10, 200, 32767.5, 200), false},           // the whole segment goes, also its visible part
        {seg(-32767.5, 200, 10, 200), false},
        {seg(10, 200, 10, 40000), false},
        {seg(10, 200, 300, 200), true},
    };
    startHeadlessDesigner();
    for (const Case &c : cases) {
        redrawAll();
        drawSegment(c.s, 15);
        EXPECT_EQ(pixelAt(10, 200) == 15, c.drawn) << c.s.start.x << "," << c.s.end.x << "," << c.s.end.y;
    }
}

TEST(ViewSegments, ThickLinesAreThreePixelsWide)
{
    startHeadlessDesigner();
    redrawAll();
    drawSegment(seg(100, 300, 200, 300), 15);
    EXPECT_EQ(countColour(150, 297, 150, 303, 15), 1);
    thickLines = true;
    drawSegment(seg(100, 320, 200, 320), 15);
    EXPECT_EQ(countColour(150, 317, 150, 323, 15), 3);
}

TEST(ViewSegments, NothingIsDrawnOutsideTheDrawingArea)
{
    startHeadlessDesigner();
    uint32_t panelPixels = countColour(520, 0, 639, 479, 15);
    drawSegment(seg(400, 60, 700, 60), 15);
    EXPECT_EQ(pixelAt(519, 60), 15);
    EXPECT_EQ(countColour(520, 0, 639, 479, 15), static_cast<int>(panelPixels)); // clipped at 519
}

//----------------------------------------------------------------------------------
// Lists and the full redraw
//----------------------------------------------------------------------------------
TEST(ViewLists, NilListDrawsNothingNotEvenThePanelEmptyListRefreshesThePanel)
{
    startHeadlessDesigner();
    addEdgeFromPoints(10, 10, 100, 10, 0.785);
    uint32_t v = frameVersion();
    drawList(nullptr, 15);
    EXPECT_EQ(frameVersion(), v);
    EXPECT_EQ(drawnEdges, 0);
    ItemList empty;
    listInit(empty, ridgeItemSize, 77, designerHeap);
    drawList(&empty, 9);
    EXPECT_EQ(drawnEdges, 1);                          // the panel took the new count
    EXPECT_NE(frameVersion(), v);
}

TEST(ViewLists, SelectedEdgesShowLightGreenOnlyWhileACornerOrSlopeIsSet)
{
    struct Case {
        uint8_t mode;
        uint8_t selectedColour;
    };
    const Case cases[] = {{MovingCorner, 10}, {SettingSlope, 10}, {Modify, 15}, {Drawing, 15}};
    startHeadlessDesigner();
    for (const Case &c : cases) {
        clearAll();
        OutlineEdge *a = addEdgeFromPoints(100, 100, 300, 100, 0.785);
        OutlineEdge *b = addEdgeFromPoints(300, 100, 300, 300, 0.785);
        addEdgeFromPoints(300, 300, 100, 100, 0.785);
        selectedEdge = b;
        selectedPrevEdge = a;
        editMode = c.mode;
        redrawAll();
        EXPECT_EQ(pixelAt(200, 100), c.selectedColour) << int(c.mode);
        EXPECT_EQ(pixelAt(300, 200), c.selectedColour) << int(c.mode);
        EXPECT_EQ(pixelAt(200, 200), 15) << int(c.mode); // the third edge stays white

        ItemList other;                                // another list with the same items is never highlighted
        listInit(other, ridgeItemSize, 77, designerHeap);
        RidgeSeg r = {};
        r.line = b->line;
        listAppend(other, asItem(&r), true);
        drawList(&other, 9);
        EXPECT_EQ(pixelAt(300, 200), 9) << int(c.mode);
        listClear(other);
        editMode = Drawing;
    }
}

TEST(ViewLists, RedrawAllClearsTheAreaAndDrawsOutlineRidgesDebugListAndPoint)
{
    startHeadlessDesigner();
    drawSegment(seg(0, 400, 500, 400), 13);            // stale picture
    addEdgeFromPoints(50, 50, 250, 50, 0.785);
    addRidge({50, 80}, {250, 80});
    ItemList dbg;
    listInit(dbg, ridgeItemSize, 130, designerHeap);
    RidgeSeg d = {};
    d.line = seg(50, 110, 250, 110);
    listAppend(dbg, asItem(&d), true);
    debugList = &dbg;
    debugListColour = 12;
    Point2 mark = {150, 200};
    debugPoint = &mark;
    redrawAll();
    EXPECT_EQ(pixelAt(100, 400), 0);
    EXPECT_EQ(pixelAt(100, 50), 15);
    EXPECT_EQ(pixelAt(100, 80), 9);
    EXPECT_EQ(pixelAt(100, 110), 12);
    EXPECT_EQ(pixelAt(152, 200), 14);                  // the circle of radius 2
    EXPECT_EQ(pixelAt(150, 200), 0);
    debugList = nullptr;
    debugPoint = nullptr;
    listClear(dbg);
}

TEST(ViewLists, CapsLockPausesAfterEverySegmentAndAKeyGoesOn)
{
    startHeadlessDesigner();
    for (int i = 0; i < 3; ++i) addEdgeFromPoints(50, 50 + 20 * i, 250, 50 + 20 * i, 0.785);
    setLocks(false, true);
    redrawAll();                                       // each pause ends at once: the script has no key left
    EXPECT_EQ(pixelAt(100, 90), 15);
    setLocks(false, false);
}

TEST(ViewLists, EraseAndRedrawOutlineRestoresTheOutlineBeneath)
{
    startHeadlessDesigner();
    addEdgeFromPoints(100, 100, 300, 100, 0.785);
    redrawAll();
    LineSeg band = seg(200, 50, 200, 150);              // crosses the edge at (200, 100)
    drawSegment(band, 10);
    eraseAndRedrawOutline(band, true);
    EXPECT_EQ(pixelAt(200, 100), 15);
    EXPECT_EQ(pixelAt(200, 70), 0);

    drawSegment(band, 10);                             // with includeLast false a one-edge outline is not redrawn
    eraseAndRedrawOutline(band, false);
    EXPECT_EQ(pixelAt(200, 100), 0);
    EXPECT_EQ(pixelAt(150, 100), 15);
}

//----------------------------------------------------------------------------------
// Solver hooks
//----------------------------------------------------------------------------------
TEST(ViewHooks, DebugShowListDoesNothingWithDebugModeOffOrAnEmptyList)
{
    startHeadlessDesigner();
    ItemList dbg;
    listInit(dbg, ridgeItemSize, 130, designerHeap);
    RidgeSeg d = {};
    d.line = seg(50, 110, 250, 110);
    listAppend(dbg, asItem(&d), true);
    uint32_t v = frameVersion();
    debugShowList(dbg, 12);                            // debug mode is off at start
    EXPECT_EQ(frameVersion(), v);
    EXPECT_EQ(debugList, nullptr);

    debugMode = true;
    ItemList none;
    listInit(none, ridgeItemSize, 130, designerHeap);
    debugShowList(none, 12);
    EXPECT_EQ(frameVersion(), v);

    debugShowList(dbg, 13);                            // the list stays for later redraws
    EXPECT_EQ(debugList, &dbg);
    EXPECT_EQ(pixelAt(100, 110), 13);
    debugList = nullptr;
    listClear(dbg);
}

TEST(ViewHooks, PauseRunsCommandsUntilAKeyThatIsNoCommand)
{
    startHeadlessDesigner();
    ItemList dbg;
    listInit(dbg, ridgeItemSize, 130, designerHeap);
    RidgeSeg d = {};
    d.line = seg(50, 110, 250, 110);
    listAppend(dbg, asItem(&d), true);
    debugMode = true;
    typeKeys("+OPx\r");                               // each re-sample swallows the key after a command
    debugShowAndPause(dbg, 12);
    EXPECT_NEAR(view.scale, 1.1, 1e-12);
    EXPECT_TRUE(orthoMode);
    EXPECT_FALSE(progressMode);
    EXPECT_EQ(commandKey, 13);
    EXPECT_EQ(debugList, nullptr);
    listClear(dbg);
}

TEST(ViewHooks, AppendRidgeDrawsAtOnceOnlyInProgressMode)
{
    startHeadlessDesigner();
    redrawAll();
    const SolveObserver *observer = solveObserverInUse();
    ASSERT_NE(observer, nullptr);
    addRidge({50, 80}, {250, 80});                     // as a solve appends it, then tells the observer
    observer->ridgeAdded(observer->context, {{50, 80}, {250, 80}, -1, -1, -1});
    EXPECT_EQ(ridges.count, 1);
    EXPECT_EQ(pixelAt(100, 80), 9);
    EXPECT_EQ(drawnRidges, 1);
    listClear(ridges);
    redrawAll();
    progressMode = false;                              // a solve draws nothing while it works
    chainSquare();
    solveRoof();
    EXPECT_EQ(ridges.count, 4);
    EXPECT_EQ(pixelAt(150, 150), 0);                   // on the hip from (100, 100) to (200, 200)
    progressMode = true;                               // and each ridge at once in progress mode
    solveRoof();
    EXPECT_EQ(pixelAt(150, 150), 9);
}

// A gable edge has a short tick across its middle in the outline's colour; a sloped edge has
// none, and a gable collinear with a sloped neighbour (which carries that roof) has none.
TEST(ViewLists, GableEdgesShowATickAcrossTheirMiddle)
{
    startHeadlessDesigner();
    clearAll();
    const double gable = degToRad(90);
    addEdgeFromPoints(100, 100, 300, 100, 0.785);
    addEdgeFromPoints(300, 100, 300, 300, gable);      // a wall
    addEdgeFromPoints(300, 300, 200, 300, 0.785);
    addEdgeFromPoints(200, 300, 100, 300, gable);      // collinear with the sloped edge before it
    addEdgeFromPoints(100, 300, 100, 100, 0.785);
    editMode = Modify;
    redrawAll();
    EXPECT_EQ(pixelAt(300, 200), 15);
    EXPECT_EQ(pixelAt(302, 200), 15);                  // the tick across the wall's middle
    EXPECT_EQ(pixelAt(298, 200), 15);
    EXPECT_EQ(pixelAt(302, 150), 0);                   // only at the middle
    EXPECT_EQ(pixelAt(150, 302), 0);                   // no tick on the collinear gable
    EXPECT_EQ(pixelAt(200, 102), 0);                   // nor on a sloped edge
    EXPECT_EQ(pixelAt(98, 200), 0);
    EXPECT_EQ(pixelAt(102, 200), 0);
}
