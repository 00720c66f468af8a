// units_files_test.cpp: the world unit through the files: a file's UNIT line sets the drawing's
// metres per world unit and the designer's unit, a save writes it back (and a file in metres is
// written as always, without it), the title's figures are metres whatever the file's unit, and
// a loaded outline that lies out of view is fitted into it.
#include <gtest/gtest.h>

#include <string>

#include "app/outline_files.h"
#include "display/view.h"
#include "display/view_fit.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "editor/dispatch.h"
#include "platform/headless.h"
#include "tests/app/outline_files_temp_dir.h"
#include "tests/support/designer_harness.h"

namespace {

class UnitFiles : public TempDirTest {};

// The 12 x 9 m house as corner lines in the given world units (a line of x, y, slope each).
std::string houseFile(double unitsPerMetre, const std::string &tail)
{
    auto n = [&](double metres) { return std::to_string(metres * unitsPerMetre); };
    return "0 0 45\r\n" + n(12) + " 0 45\r\n" + n(12) + " " + n(9) + " 45\r\n0 " + n(9) + " 45\r\n" + tail;
}

// A file in centimetres means the same house as one in metres: the same figures in the title,
// and the designer now speaks centimetres. Saved again, the file keeps its centimetres and
// says so; loaded once more it is the same outline in the same unit.
TEST_F(UnitFiles, AFileInCentimetresIsTheSameHouseAndKeepsItsUnitThroughASave)
{
    startHeadlessDesigner(true);                       // English figures
    writeFileBytes("save1.str", houseFile(100.0, "\x1a\r\nKALVEDO-STR 2\r\nUNIT 0.01\r\n"));
    typeKeys("l1");
    runPasses(4);                                      // load, then the solve
    ASSERT_EQ(outline.count, 4);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    EXPECT_EQ(designUnit, UnitCentimetre);
    // By hand: plan 12 x 9 = 108; at 45 degrees the roof is 108 x sqrt 2 = 152.7, the hip
    // roof's height half the width, 4.5; its volume a prism 9 x 4.5 / 2 x 3 long and a pyramid
    // 9 x 9 x 4.5 / 3: 60.75 + 121.5 = 182.25.
    std::string title = hlWindowTitle();
    EXPECT_NE(title.find("roof 152.7 m\u00b2, plan 108.0 m\u00b2, height 4.5 m, volume 182."), std::string::npos) << title;

    pressExtended(60);                                 // F2: Save (S is Step in English)
    typeKeys("2");
    runPasses(2);
    std::string saved = readFileBytes("save2.str");
    ASSERT_EQ(saved.size(), 4u * 73u + std::string("\x1a\r\nKALVEDO-STR 2\r\nUNIT 1.00000000000000E-0002\r\n").size());
    EXPECT_EQ(saved.substr(4 * 73), "\x1a\r\nKALVEDO-STR 2\r\nUNIT 1.00000000000000E-0002\r\n");
    EXPECT_EQ(saved.substr(73, 23), " 1.20000000000000E+0003"); // world units, as the file had them

    metresPerWorldUnit = 1.0;                          // as a fresh start would have it
    designUnit = UnitMetre;
    typeKeys("l2");
    runPasses(4);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    EXPECT_EQ(designUnit, UnitCentimetre);
    title = hlWindowTitle();
    EXPECT_NE(title.find("plan 108.0 m\u00b2"), std::string::npos) << title;
}

// A file without UNIT is in metres, as every file was: loading one after a file in
// millimetres gives metres back, and a closed outline in metres is written byte for byte as
// before, with no byte 26.
TEST_F(UnitFiles, AFileWithoutUnitIsInMetresAndIsWrittenWithoutTheKeywords)
{
    startHeadlessDesigner();
    writeFileBytes("save1.str", houseFile(1000.0, "\x1a\r\nKALVEDO-STR 2\r\nUNIT 0.001\r\n"));
    writeFileBytes("save2.str", houseFile(1.0, ""));
    typeKeys("l1");
    runPasses(3);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 0.001);
    EXPECT_EQ(designUnit, UnitMillimetre);
    typeKeys("l2");
    runPasses(3);
    EXPECT_DOUBLE_EQ(metresPerWorldUnit, 1.0);
    EXPECT_EQ(designUnit, UnitMillimetre);             // a file without UNIT names no unit: the designer's stays
    pressExtended(60);                                 // F2: Save
    typeKeys("3");
    runPasses(2);
    EXPECT_EQ(outline.count, 4);
    std::string saved = readFileBytes("save3.str");
    EXPECT_EQ(saved.size(), 4u * 73u);
    EXPECT_EQ(saved.find('\x1a'), std::string::npos);
}

// An outline at map coordinates (metres of a national grid, millions from the origin) lies
// far outside the start-up view: loaded, it is fitted into the drawing area; one already in
// view leaves the view alone.
TEST_F(UnitFiles, ALoadedOutlineOutOfViewIsFittedIntoIt)
{
    startHeadlessDesigner();
    resetView();
    writeFileBytes("save1.str", "-742310.5 -1043250.25 45\r\n-742298.5 -1043250.25 45\r\n"
                                "-742298.5 -1043241.25 45\r\n-742310.5 -1043241.25 45\r\n");
    typeKeys("l1");
    runPasses(3);
    ASSERT_EQ(outline.count, 4);
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        double sx, sy;
        worldToScreen(e->line.start.x, e->line.start.y, sx, sy);
        EXPECT_GE(sx, 0.0);
        EXPECT_LE(sx, 519.0);
        EXPECT_GE(sy, 0.0);
        EXPECT_LE(sy, 479.0);
    }
    EXPECT_NEAR(view.scale * 12.0, 0.9 * 519.0, 1e-6); // the wider side takes 90 % of the width
    EXPECT_GT(countColour(0, 0, 519, 479, 15), 800);   // and the outline is drawn there

    ViewTransform fitted = view;
    writeFileBytes("save2.str", "-742308 -1043248 45\r\n-742300 -1043248 45\r\n-742300 -1043244 45\r\n");
    typeKeys("l2");
    runPasses(3);
    EXPECT_EQ(view.originX, fitted.originX);           // within the view: it stays
    EXPECT_EQ(view.scale, fitted.scale);
}

// After a drawing in centimetres, a file in metres would show a hundred times too small where
// the view stood: a load that changes the world unit fits the outline whatever the view.
TEST_F(UnitFiles, ALoadInAnotherUnitIsFittedEvenWhereItLiesInView)
{
    startHeadlessDesigner();
    writeFileBytes("save1.str", houseFile(100.0, "\x1a\r\nKALVEDO-STR 2\r\nUNIT 0.01\r\n"));
    writeFileBytes("save2.str", houseFile(1.0, ""));
    typeKeys("l1");
    runPasses(3);
    ASSERT_DOUBLE_EQ(metresPerWorldUnit, 0.01);
    double cmScale = view.scale;
    EXPECT_NEAR(cmScale * 1200.0, 0.9 * 519.0, 1e-6);
    typeKeys("l2");
    runPasses(3);
    ASSERT_DOUBLE_EQ(metresPerWorldUnit, 1.0);
    EXPECT_NEAR(view.scale * 12.0, 0.9 * 519.0, 1e-6); // the house as large as before, not 2.3 pixels wide
}

} // namespace
