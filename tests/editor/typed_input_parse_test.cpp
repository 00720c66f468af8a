// typed_input_parse_test.cpp: what the input field reads: a table of good and bad texts, the
// slopes a number, a rise per run and a percentage give, the lengths in the designer's unit,
// and the refusal of what cannot be read said in the caption language.
//
// Index
//   - The forms: a table of texts
//   - Slopes from the forms
//   - Lengths in the designer's unit
//   - Refusals on the message line, in each language
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "display/key_table.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "document/message_line.h"
#include "editor/typed_input.h"
#include "foundation/geometry.h"

namespace {

//----------------------------------------------------------------------------------
// The forms
//----------------------------------------------------------------------------------
struct ParseCase {
    const char *text;                                  // as typed
    bool readable;                                     // parseTypedText's answer
    TypedKind kind;                                    // when readable
    double a, b;                                       // the numbers it gives
};
void PrintTo(const ParseCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ReadsTheFormOrRefusesTheWhole)
{
    const ParseCase &c = GetParam();
    TypedValue v = {TypedNumber, -7.0, -7.0};
    bool readable = parseTypedText(c.text, v);
    ASSERT_EQ(readable, c.readable);
    if (!readable) return;
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_DOUBLE_EQ(v.a, c.a);
    EXPECT_DOUBLE_EQ(v.b, c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTable,
    ::testing::Values(
        // lengths and slopes in degrees
        ParseCase{"12", true, TypedNumber, 12.0, 0.0}, ParseCase{"12.5", true, TypedNumber, 12.5, 0.0},
        ParseCase{".5", true, TypedNumber, 0.5, 0.0}, ParseCase{"7.", true, TypedNumber, 7.0, 0.0},
        ParseCase{"-3.25", true, TypedNumber, -3.25, 0.0}, ParseCase{"  4  ", true, TypedNumber, 4.0, 0.0},
        ParseCase{"0012.50", true, TypedNumber, 12.5, 0.0},
        // length<angle
        ParseCase{"10<90", true, TypedPolar, 10.0, 90.0}, ParseCase{"5.5<-30", true, TypedPolar, 5.5, -30.0},
        ParseCase{"3 < 45", true, TypedPolar, 3.0, 45.0},
        // points, absolute and relative: the comma separates, y as typed (upward)
        ParseCase{"3,4", true, TypedPoint, 3.0, 4.0}, ParseCase{"-1.5,2.25", true, TypedPoint, -1.5, 2.25},
        ParseCase{"@3,-4", true, TypedRelative, 3.0, -4.0}, ParseCase{"@ 0.5 , .5", true, TypedRelative, 0.5, 0.5},
        // rise per run and per cent
        ParseCase{"7:12", true, TypedRise, 7.0, 12.0}, ParseCase{"35%", true, TypedPercent, 35.0, 0.0},
        ParseCase{"12.5%", true, TypedPercent, 12.5, 0.0},
        // what cannot be read
        ParseCase{"", false, TypedNumber, 0, 0}, ParseCase{"   ", false, TypedNumber, 0, 0},
        ParseCase{"-", false, TypedNumber, 0, 0}, ParseCase{".", false, TypedNumber, 0, 0},
        ParseCase{"1.2.3", false, TypedNumber, 0, 0}, ParseCase{"12a", false, TypedNumber, 0, 0},
        ParseCase{"1e3", false, TypedNumber, 0, 0}, ParseCase{"--2", false, TypedNumber, 0, 0},
        ParseCase{"12,", false, TypedNumber, 0, 0}, ParseCase{",5", false, TypedNumber, 0, 0},
        ParseCase{"1,2,3", false, TypedNumber, 0, 0}, ParseCase{"@3", false, TypedNumber, 0, 0},
        ParseCase{"3@4,5", false, TypedNumber, 0, 0}, ParseCase{"@@1,2", false, TypedNumber, 0, 0},
        ParseCase{"10<", false, TypedNumber, 0, 0}, ParseCase{"<45", false, TypedNumber, 0, 0},
        ParseCase{"1<2<3", false, TypedNumber, 0, 0}, ParseCase{"7:", false, TypedNumber, 0, 0},
        ParseCase{"7:12%", false, TypedNumber, 0, 0}, ParseCase{"%", false, TypedNumber, 0, 0},
        ParseCase{"35%%", false, TypedNumber, 0, 0}, ParseCase{"3,4<5", false, TypedNumber, 0, 0},
        ParseCase{"1000001", false, TypedNumber, 0, 0}, ParseCase{"1 2", false, TypedNumber, 0, 0},
        ParseCase{"+-1", false, TypedNumber, 0, 0}));

// A Czech reader's decimal comma is no decimal: "12,5" is the point (12, 5), never 12.5.
TEST(ParseForms, ADecimalCommaIsAPointNotALength)
{
    TypedValue v = {};
    ASSERT_TRUE(parseTypedText("12,5", v));
    EXPECT_EQ(v.kind, TypedPoint);
    EXPECT_EQ(v.a, 12.0);
    EXPECT_EQ(v.b, 5.0);
}

// Hundreds of digits neither overflow nor wrap round to a small number.
TEST(ParseForms, AFigureOfManyDigitsIsRefusedNotWrapped)
{
    std::string many(400, '9');
    TypedValue v = {};
    EXPECT_FALSE(parseTypedText(many.c_str(), v));
    std::string zeros = "0." + std::string(300, '0') + "1";
    ASSERT_TRUE(parseTypedText(zeros.c_str(), v));     // a tiny figure is still a figure
    EXPECT_GE(v.a, 0.0);
    EXPECT_LT(v.a, 1e-100);
}

//----------------------------------------------------------------------------------
// Slopes from the forms
//----------------------------------------------------------------------------------
struct SlopeCase {
    const char *text;
    bool gives;                                        // slopeFromTyped's answer
    double degrees;                                    // hand-computed: atan(rise / run)
};
void PrintTo(const SlopeCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class SlopeTable : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeTable, DegreesRisePerRunAndPercent)
{
    const SlopeCase &c = GetParam();
    TypedValue v = {};
    ASSERT_TRUE(parseTypedText(c.text, v));
    double degrees = -1.0;
    ASSERT_EQ(slopeFromTyped(v, degrees), c.gives);
    if (c.gives) {
        EXPECT_NEAR(degrees, c.degrees, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SlopeTable,
                         ::testing::Values(SlopeCase{"35", true, 35.0}, SlopeCase{"12:12", true, 45.0},
                                           SlopeCase{"7:12", true, 30.256437163529263}, // atan(7/12)
                                           SlopeCase{"100%", true, 45.0}, SlopeCase{"35%", true, 19.290046219188735}, // atan(0.35)
                                           SlopeCase{"1:0", false, 0.0}, SlopeCase{"1:-2", false, 0.0},
                                           SlopeCase{"3,4", false, 0.0}, SlopeCase{"3<4", false, 0.0},
                                           SlopeCase{"@3,4", false, 0.0}));

//----------------------------------------------------------------------------------
// Lengths in the designer's unit
//----------------------------------------------------------------------------------
struct LengthTextCase {
    uint8_t unit;
    double metresPerWorld;
    double world;
    const char *text;
};

TEST(LengthText, TheReadoutIsInTheDesignersUnitToTheMillimetre)
{
    const LengthTextCase cases[] = {
        {UnitMetre, 1.0, 12.0, "12.000 m"},        {UnitCentimetre, 1.0, 12.0, "1200.0 cm"},
        {UnitMillimetre, 1.0, 12.0, "12000 mm"},   {UnitMetre, 0.01, 250.0, "2.500 m"},
        {UnitMetre, 1.0, -0.0001, "0.000 m"},      {UnitCentimetre, 0.001, 1234.0, "123.4 cm"},
    };
    for (const LengthTextCase &c : cases) {
        designUnit = c.unit;
        metresPerWorldUnit = c.metresPerWorld;
        EXPECT_EQ(typedLengthText(c.world), c.text) << c.world;
    }
    designUnit = UnitMetre;
    metresPerWorldUnit = 1.0;
}

//----------------------------------------------------------------------------------
// Refusals on the message line
//----------------------------------------------------------------------------------
// What cannot be read is said, with the text, in the caption language; the Czech is code
// page 852, as the captions are, with its accents on the right letters.
TEST(ParseRefusals, AnUnreadableTextIsSaidInEachLanguage)
{
    for (bool english : {false, true}) {
        englishUi = english;
        clearMessage();
        typedFieldContext = Drawing;
        EXPECT_FALSE(applyTypedText("12a"));
        std::string line = messageText();
        EXPECT_NE(line.find("\"12a\""), std::string::npos) << line;
        if (english) {
            EXPECT_NE(line.find("Cannot read"), std::string::npos) << line;
        } else {
            EXPECT_EQ(line, cp852FromUtf8("Nelze přečíst \"12a\": zadejte délku nebo délka<úhel"));
        }
    }
    englishUi = false;
    typedFieldContext = SettingSlope;
    EXPECT_FALSE(applyTypedText("7;12"));
    EXPECT_EQ(std::string(messageText()), cp852FromUtf8("Nelze přečíst \"7;12\": zadejte sklon ve stupních, 7:12 nebo 35%"));
}

} // namespace
