// view3d_title_test.cpp: the roof's figures in the window title: numbers grouped in each
// caption language, the Czech plural forms, the figures of a hand-built roof, and the title
// after a solve and a clear.
#include <gtest/gtest.h>

#include <string>

#include "display/title_figures.h"
#include "display/view3d.h"
#include "document/design_units.h"
#include "editor/dispatch.h"
#include "platform/headless.h"
#include "tests/app/outline_files_temp_dir.h"
#include "tests/display/view3d_fixtures.h"
#include "tests/support/designer_harness.h"

TEST(TitleFigures, NumbersHaveOneDecimalAndTheirThousandsGrouped)
{
    struct Case {
        double value;
        const char *english, *czech;
    };
    const Case cases[] = {
        {28284.2712, "28,284.3", "28 284,3"}, {20000.0, "20,000.0", "20 000,0"}, {50.0, "50.0", "50,0"},
        {0.04, "0.0", "0,0"},                 {999.96, "1,000.0", "1 000,0"},  {1234567.89, "1,234,567.9", "1 234 567,9"},
        {-1500.0, "-1,500.0", "-1 500,0"},    {-0.01, "0.0", "0,0"},           {999.94, "999.9", "999,9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(groupedNumber(c.value, true), c.english) << c.value;
        EXPECT_EQ(groupedNumber(c.value, false), c.czech) << c.value;
    }
    EXPECT_EQ(groupedNumber(1.0 / 0.0, true), "-");
}

TEST(TitleFigures, CzechCountsTakeTheirPluralForms)
{
    const char *czech[] = {"0 ploch", "1 plocha", "2 plochy", "3 plochy", "4 plochy", "5 ploch", "11 ploch", "22 ploch"};
    const size_t counts[] = {0, 1, 2, 3, 4, 5, 11, 22};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(faceCountText(counts[i], false), czech[i]);
    EXPECT_EQ(faceCountText(1, true), "1 face");
    EXPECT_EQ(faceCountText(4, true), "4 faces");
}

TEST(TitleFigures, TheRectanglesFiguresInBothLanguages)
{
    RoofModel m = rectangleRoof();
    m.figures.volume = 2500.0 * 100.0 + 100.0 * 100.0 * 50.0 / 3.0; // the fixture gives no volume: set by hand
    // By hand: a 200 x 100 hip roof at 45 degrees, 50 high, its ridge 100 long: a prism of
    // 2,500 x 100 and two half pyramids making one of 100 x 100 x 50 / 3: 416,666.7.
    EXPECT_EQ(roofFiguresText(&m, true), "4 faces, roof 28,284.3 m\u00b2, plan 20,000.0 m\u00b2, height 50.0 m, volume 416,666.67 m\u00b3");
    EXPECT_EQ(roofFiguresText(&m, false), "4 plochy, st\u0159echa 28 284,3 m\u00b2, p\u016fdorys 20 000,0 m\u00b2, "
                                          "v\u00fd\u0161ka 50,0 m, objem 416 666,67 m\u00b3");
    metresPerWorldUnit = 0.1;                          // a file in decimetres: the same roof is a tenth as long
    EXPECT_EQ(roofFiguresText(&m, true), "4 faces, roof 282.8 m\u00b2, plan 200.0 m\u00b2, height 5.0 m, volume 416.67 m\u00b3");
    metresPerWorldUnit = 1.0;
    m.built = false;                                   // no complete roof: no figures
    EXPECT_EQ(roofFiguresText(&m, true), "");
    EXPECT_EQ(roofFiguresText(nullptr, false), "");
}

TEST(TitleFigures, TheTitleAfterASolveAndAClearInBothLanguages)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    runPasses(1);
    // After the file's part (the outline has no file yet).
    std::string title = hlWindowTitle();
    // The pyramid over the 200 x 200 square, 100 high, holds 40,000 x 100 / 3 = 1,333,333.3.
    const std::string czech = ") \u2013 4 plochy, st\u0159echa 56 568,5 m\u00b2, p\u016fdorys 40 000,0 m\u00b2, "
                              "v\u00fd\u0161ka 100,0 m, objem 1 333 33";
    EXPECT_EQ(title.substr(title.find(")"), czech.size()), czech) << title;
    typeKeys("e");
    runPasses(1);
    title = hlWindowTitle();
    const std::string english = ") \u2013 4 faces, roof 56,568.5 m\u00b2, plan 40,000.0 m\u00b2, height 100.0 m, volume 1,333,33";
    EXPECT_EQ(title.substr(title.find(")"), english.size()), english) << title;
    typeKeys("n");
    runPasses(1);
    title = hlWindowTitle();
    EXPECT_EQ(title.find("faces"), std::string::npos) << title;
    EXPECT_EQ(titleFigures(), "");
    EXPECT_EQ(currentRoof(), nullptr);
}

class TitleWithFile : public TempDirTest {};       // Save writes into a directory of the case's own

TEST_F(TitleWithFile, TheFiguresFollowTheFileNameAndItsMark)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    runPasses(1);
    typeKeys("s4");                                    // saved: the title names the file
    runPasses(1);
    std::string title = hlWindowTitle();
    const std::string expected = "KALVEDO \u2013 save4.str \u2013 4 plochy, st\u0159echa 56 568,5 m\u00b2, "
                                 "p\u016fdorys 40 000,0 m\u00b2, v\u00fd\u0161ka 100,0 m, objem 1 333 33";
    EXPECT_EQ(title.substr(0, expected.size()), expected);
    typeKeys("w");
    runPasses(1);
    EXPECT_EQ(hlWindowTitle(), title + " \u2013 p\u016fdorys + 3D");
}
