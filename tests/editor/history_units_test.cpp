// history_units_test.cpp: undo and redo of a load that changed the world unit. The outline's
// numbers mean nothing without the metres one world unit is: a house loaded in metres, then
// one in centimetres, then undone, must come back in metres, with its own figures in the
// title, the designer's unit spoken on it and a view that shows it; redo brings the
// centimetres back, and Clear keeps the unit of the drawing it clears.
//
// Index
//   - Houses and figures
//   - A load in another unit, back and forth
//   - Clear and the start, in the unit of their time
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/view.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "document/settings_file.h"
#include "editor/dispatch.h"
#include "platform/headless.h"
#include "tests/app/outline_files_temp_dir.h"
#include "tests/support/designer_harness.h"

namespace {

//----------------------------------------------------------------------------------
// Houses and figures
//----------------------------------------------------------------------------------
// A width x depth m house at 45 degrees as corner lines in world units of 1 / unitsPerMetre m.
std::string houseFile(double width, double depth, double unitsPerMetre, const std::string &tail)
{
    auto n = [&](double metres) { return std::to_string(metres * unitsPerMetre); };
    return "0 0 45\r\n" + n(width) + " 0 45\r\n" + n(width) + " " + n(depth) + " 45\r\n0 " + n(depth) + " 45\r\n" + tail;
}

const char *const centimetres = "\x1a\r\nKALVEDO-STR 2\r\nUNIT 0.01\r\n";

bool titleHas(const std::string &text) { return std::string(hlWindowTitle()).find(text) != std::string::npos; }

// The widest x of the outline, in world units.
double outlineRight()
{
    double right = -1e300;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        right = std::max(right, std::max(e->line.start.x, e->line.end.x));
    return right;
}

// Loaded, a house's wider side takes 90 % of the drawing area's 519 pixels: shown as loaded.
double shownWidth(double worldWidth) { return view.scale * worldWidth; }

class HistoryUnits : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        metresPerWorldUnit = 1.0;                      // as a fresh start has it
        designUnit = UnitMetre;
        saveDesignerSettings();                        // the start reads the unit another case's J left there
        startHeadlessDesigner(true);                   // English: U undoes, Y redoes, N clears
        writeFileBytes("save1.str", houseFile(12.0, 9.0, 1.0, ""));
        writeFileBytes("save2.str", houseFile(10.0, 8.0, 100.0, centimetres));
    }
    void TearDown() override
    {
        metresPerWorldUnit = 1.0;
        designUnit = UnitMetre;
        saveDesignerSettings();
        TempDirTest::TearDown();
    }
};

//----------------------------------------------------------------------------------
// A load in another unit, back and forth
//----------------------------------------------------------------------------------
// By hand: the 12 x 9 m house's plan is 108.0 m², the 10 x 8 m house's 80.0 m². Taken in the
// wrong unit the metre house would be 0.0108 m² (its numbers read as centimetres) and the
// centimetre house 800 000 m².
TEST_F(HistoryUnits, UndoAndRedoOfALoadGiveEachOutlineItsOwnUnit)
{
    typeKeys("l1");
    runPasses(4);
    ASSERT_EQ(outline.count, 4);
    ASSERT_TRUE(titleHas("plan 108.0 m\u00b2")) << hlWindowTitle();
    typeKeys("j");                                     // m -> cm -> mm, spoken on the metre house
    runPasses(1);
    typeKeys("j");
    runPasses(1);
    ASSERT_EQ(designUnit, UnitMillimetre);

    typeKeys("l2");
    runPasses(4);
    ASSERT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    ASSERT_EQ(designUnit, UnitCentimetre);
    ASSERT_TRUE(titleHas("plan 80.0 m\u00b2")) << hlWindowTitle();

    typeKeys("u");                                     // the load undone
    runPasses(4);
    EXPECT_DOUBLE_EQ(outlineRight(), 12.0);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 1.0);
    EXPECT_EQ(designUnit, UnitMillimetre);             // the unit chosen on it, not the file's
    EXPECT_TRUE(titleHas("plan 108.0 m\u00b2")) << hlWindowTitle();
    EXPECT_NEAR(shownWidth(12.0), 0.9 * 519.0, 1e-6);  // not 100 times too small where the cm view stood

    typeKeys("y");                                     // and done again
    runPasses(4);
    EXPECT_DOUBLE_EQ(outlineRight(), 1000.0);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    EXPECT_EQ(designUnit, UnitCentimetre);
    EXPECT_TRUE(titleHas("plan 80.0 m\u00b2")) << hlWindowTitle();
    EXPECT_NEAR(shownWidth(1000.0), 0.9 * 519.0, 1e-6);
}

// A unit key between two states of one unit is no change: undo within the unit leaves the
// designer's unit and the view as the user set them.
TEST_F(HistoryUnits, UndoWithinOneUnitLeavesTheDesignersUnitAndTheView)
{
    typeKeys("l2");
    runPasses(4);
    ASSERT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    typeKeys("+");                                     // zoomed in: the user's own view
    runPasses(1);
    typeKeys("j");                                     // cm -> mm
    runPasses(1);
    ASSERT_EQ(designUnit, UnitMillimetre);
    ViewTransform zoomed = view;
    ASSERT_NE(zoomed.scale, 0.9 * 519.0 / 1000.0);     // not the view the load fitted
    typeKeys("n");                                     // Clear
    runPasses(2);
    ASSERT_EQ(outline.count, 0);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);        // the cleared screen goes on in centimetres
    typeKeys("u");
    runPasses(4);
    EXPECT_EQ(outline.count, 4);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    EXPECT_EQ(designUnit, UnitMillimetre);
    EXPECT_EQ(view.scale, zoomed.scale);
    EXPECT_EQ(view.originX, zoomed.originX);
    EXPECT_TRUE(titleHas("plan 80.0 m\u00b2")) << hlWindowTitle();
}

//----------------------------------------------------------------------------------
// Clear and the start, in the unit of their time
//----------------------------------------------------------------------------------
// Clear after a load in centimetres, then undone back past the load to the empty start: the
// start was in metres, and a first corner typed there is in metres again.
TEST_F(HistoryUnits, UndoBackToTheStartGivesItsMetresBack)
{
    typeKeys("l2");
    runPasses(4);
    typeKeys("n");                                     // Clear: still centimetres
    runPasses(2);
    ASSERT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    typeKeys("u");                                     // the centimetre house
    runPasses(4);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    EXPECT_TRUE(titleHas("plan 80.0 m\u00b2")) << hlWindowTitle();
    typeKeys("u");                                     // the empty start
    runPasses(2);
    EXPECT_EQ(outline.count, 0);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 1.0);
    EXPECT_EQ(designUnit, UnitMetre);
    EXPECT_DOUBLE_EQ(view.scale, startUpView().scale); // the start-up view of a drawing in metres
    typeKeys("y");
    runPasses(4);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    EXPECT_TRUE(titleHas("plan 80.0 m\u00b2")) << hlWindowTitle();
}

} // namespace
