// dimension_labels_area_test.cpp: the edges' length labels (M) stay whole inside the drawing
// area. An outline fitted to the area (by Home, a load, or the plan moved clear of the 3D
// inset) has edges along its border, whose labels on the outer side would be cut off or drawn
// off the screen, or beside the inset, whose labels would be drawn over it: they go to the
// inner side of their edge, clear of its line.
#include <gtest/gtest.h>

#include <vector>

#include "display/czech_text.h"
#include "display/dimension_labels.h"
#include "display/input_field.h"
#include "display/view3d.h"
#include "drawing_loop.h"
#include "document/typed_field.h"
#include "platform/screen.h"

namespace {

constexpr int areaRight = 519, areaBottom = 479;       // the drawing area, bounds inclusive

struct Case {
    const char *what;
    std::vector<Point2> corners;                       // screen pixels at the start-up view, clicked with Orto
    Point2 closeAt;
};

// Every label wholly inside the drawing area, none across an edge's line, and as many labels
// as edges (none was dropped for want of room).
TEST(DimensionLabels, LabelsOfEdgesAlongTheAreasBorderStayInsideIt)
{
    const Case cases[] = {
        {"top and right edges on the border", {{60, 2}, {516, 2}, {516, 300}, {60, 300}}, {70, 300}},
        {"left and bottom edges on the border", {{1, 100}, {400, 100}, {400, 477}, {1, 477}}, {11, 477}},
        {"all four on the border", {{1, 1}, {518, 1}, {518, 478}, {1, 478}}, {11, 478}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startDesigner();
        drawPolygon(c.corners, c.closeAt);
        loopMove(300, 200);                            // the pass that solves it
        ASSERT_EQ(outline.count, 4);
        loopKey('m', 50);
        ASSERT_TRUE(dimensionLabelsOn);
        loopMove(300, 201);
        std::vector<PlanText> labels = typedOverlayShown();
        EXPECT_EQ(labels.size(), 4u);
        gfxSetTextStyle(textFont, 0, 1);
        int height = gfxTextHeight("M");
        const std::vector<Point2> &p = c.corners;
        for (const PlanText &l : labels) {
            int width = gfxTextWidth(l.text.c_str());
            EXPECT_GE(l.x, 0) << l.text;
            EXPECT_GE(l.y, 0) << l.text;
            EXPECT_LE(l.x + width, areaRight) << l.text;
            EXPECT_LE(l.y + height, areaBottom) << l.text;
            // The rectangle's edges: the label's box meets none of their lines.
            bool crossesTopOrBottom = false, crossesLeftOrRight = false;
            for (double y : {p[0].y, p[2].y})
                if (l.y <= y && y <= l.y + height && l.x + width >= p[0].x && l.x <= p[1].x) crossesTopOrBottom = true;
            for (double x : {p[0].x, p[1].x})
                if (l.x <= x && x <= l.x + width && l.y + height >= p[0].y && l.y <= p[2].y) crossesLeftOrRight = true;
            EXPECT_FALSE(crossesTopOrBottom) << l.text << " at (" << l.x << ", " << l.y << ")";
            EXPECT_FALSE(crossesLeftOrRight) << l.text << " at (" << l.x << ", " << l.y << ")";
        }
        loopKey('m', 50);                              // the next start finds them off
        stopHeadlessDesigner();
    }
}

// With the 3D inset shown the plan moves clear of it (a square to the left half, a wide house to
// the top half), so the edge next to the inset has its outer side on the inset: no label is
// drawn over the inset, and none is left out.
TEST(DimensionLabels, NoLabelOverTheInset)
{
    const Case cases[] = {
        {"a square: the plan in the left half", {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, {110, 300}},
        {"a wide house: the plan in the top half", {{40, 100}, {440, 100}, {440, 360}, {40, 360}}, {50, 360}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startDesigner();
        drawPolygon(c.corners, c.closeAt);
        loopMove(300, 200);
        ASSERT_EQ(outline.count, 4);
        loopKey('w', 17);                              // W: the plan with the 3D inset
        ASSERT_EQ(view3dState, PlanWithInset);
        loopKey('m', 50);
        loopMove(10, 10);
        std::vector<PlanText> labels = typedOverlayShown();
        EXPECT_EQ(labels.size(), 4u);
        gfxSetTextStyle(textFont, 0, 1);
        int height = gfxTextHeight("M");
        for (const PlanText &l : labels) {
            int width = gfxTextWidth(l.text.c_str());
            EXPECT_FALSE(l.x + width >= insetLeft && l.y + height >= insetTop)
                << l.text << " at (" << l.x << ", " << l.y << ") is over the inset";
            EXPECT_GE(l.x, 0) << l.text;
            EXPECT_GE(l.y, 0) << l.text;
        }
        loopKey('m', 50);
        loopKey('w', 17);                              // full 3D, then the plan alone: the next start as ever
        loopKey('w', 17);
        stopHeadlessDesigner();
    }
}

} // namespace
