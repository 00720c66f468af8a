// start_up_screen_test.cpp: the first screen of a new start is the empty plan as every later
// redraw shows it, its scale bar in the lower-left corner included (it was missing until the
// first redraw, so a new user saw no scale at all). Started the way the program starts, with
// no redraw of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/shell.h"
#include "display/scale_bar.h"
#include "display/view.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "tests/support/designer_harness.h"

namespace {

std::vector<uint8_t> drawingArea()
{
    std::vector<uint8_t> area;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 520; ++x) area.push_back(pixelAt(x, y));
    return area;
}

TEST(StartUpScreen, TheFirstScreenShowsTheScaleBarAsEveryRedraw)
{
    for (const char *argument : {static_cast<const char *>(nullptr), "--unit=cm"}) {
        SCOPED_TRACE(argument != nullptr ? argument : "no argument");
        testConfigFolder();                            // no settings of the user's own
        hlReset();
        prepareProgram();
        const char *argv[] = {"kalvedo", argument};
        applyArguments(argument != nullptr ? 2 : 1, const_cast<char **>(argv));
        ASSERT_TRUE(startUp());
        beginEditing();
        std::vector<uint8_t> first = drawingArea();
        EXPECT_GT(countColour(scaleBarLeft, scaleBarRow - 4, scaleBarLeft + 120, scaleBarRow, scaleBarColour), 20)
            << "no scale bar on the first screen";
        redrawAll();
        EXPECT_TRUE(first == drawingArea()) << "the first screen differs from the same plan redrawn";
        shutDown();
    }
}

} // namespace
