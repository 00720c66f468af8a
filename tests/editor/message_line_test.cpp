// message_line_test.cpp: every refusal and wait says its line on the screen. Each action of the
// table is scripted through the real main loop; the line must then read the case's words in
// the caption language, stand on the screen (its texts are logged as drawn), and go with the
// next action. Expected words are written here, not taken from the code's tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/czech_text.h"
#include "display/key_table.h"
#include "display/message_line_view.h"
#include "display/view.h"
#include "document/message_line.h"
#include "document/outline_document.h"
#include "editor/dispatch.h"
#include "editor/refusals.h"
#include "editor/solve_driver.h"
#include "tests/support/designer_harness.h"

namespace {

// The designer started in the caption language, one world unit to the pixel.
void start(bool english)
{
    startHeadlessDesigner(english);
    view = {0.0, 0.0, 1.0};
    runPasses(1);
}

void orthoOff()
{
    typeKeys("o");
    runPasses(1);
    ASSERT_FALSE(orthoMode);
}

void clicks(const std::vector<std::pair<int, int>> &points)
{
    for (const auto &p : points) {
        moveTo(p.first, p.second);
        runPasses(1);
        clickAt(p.first, p.second);
        runPasses(1);
    }
}

void slopesAll(double radians)
{
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) e->slope = radians;
}

// The texts the message line drew: every drawCzechText within its rows.
bool lineDrawn(const std::vector<DrawnText> &log, const std::string &text)
{
    std::string drawn;
    for (const DrawnText &t : log)
        if (t.x == messageLeft && t.y >= messageTop && t.y < messageTop + 60) drawn += (drawn.empty() ? "" : " ") + t.text;
    return drawn.find(text) != std::string::npos;
}

struct RefusalCase {
    const char *name;
    void (*act)();                                     // from a fresh designer
    const char *english;
    const char *czech;                                 // UTF-8
    void (*next)() = nullptr;                          // the next action, which takes the line away; null: T
};

const double gable = std::acos(0.0);                   // 90 degrees

const RefusalCase refusalCases[] = {
    {"FirstCorner", [] { clicks({{100, 100}}); },
     "First corner: left-click adds corners, right-click closes",
     "První roh: levé tlačítko přidává rohy, pravé obrys uzavře"},
    {"LeftClickOnTheFirstCorner",
     [] {
         orthoOff();
         clicks({{100, 100}, {300, 100}, {300, 300}, {100, 100}});
     },
     "A click on the first corner does not close: right-click closes",
     "Kliknutí na první roh obrys neuzavře: uzavírá pravé tlačítko"},
    {"CornerAcrossTheOutline",
     [] {
         orthoOff();
         clicks({{100, 100}, {300, 100}, {300, 300}, {200, 50}});
     },
     "Corner refused: the edge would cross the outline", "Roh odmítnut: hrana by křížila obrys"},
    {"CloseWithOneEdge",
     [] {
         clicks({{100, 100}, {300, 100}});
         moveTo(300, 200);
         runPasses(1);
         rightClickAt(300, 200);
         runPasses(1);
     },
     "Close refused: the outline needs two edges first", "Uzavření odmítnuto: obrys potřebuje aspoň dvě hrany"},
    {"CloseAcrossTheOutline",
     [] {
         orthoOff();                                   // a spiral: the straight close cuts its inner edge
         clicks({{100, 100}, {300, 100}, {300, 300}, {150, 300}, {150, 150}, {250, 150}, {250, 200}});
         moveTo(103, 100);
         runPasses(1);
         rightClickAt(103, 100);                       // beside the first corner: the close onto it
         runPasses(1);
     },
     "Close refused: the edge would cross the outline", "Uzavření odmítnuto: hrana by křížila obrys"},
    {"MoveAcrossTheOutline",
     [] {
         chainSquare();
         editMode = Closed;
         runPasses(1);                                 // solved: Modify
         clickAt(100, 100);                            // picks the corner
         runPasses(1);
         moveTo(400, 200);                             // its edge from (100, 300) would cut the right side
         runPasses(2);
     },
     "Move refused: the edges would cross the outline", "Posun odmítnut: hrany by křížily obrys",
     [] { clickAt(400, 200); }},                       // the corner dropped where it last stood: no more refusals
    {"WallsAllRound",
     [] {
         chainSquare();
         slopesAll(gable);
         editMode = Closed;
         runPasses(1);
     },
     "No roof: walls all round (every edge a gable)", "Bez střechy: samé štíty, ze zdí žádná střecha neroste"},
    {"SlopeOutOfRange",
     [] {
         chainSquare();
         slopesAll(0.0);
         editMode = Closed;
         runPasses(1);
     },
     "No roof: an edge's slope is out of range (above 0 up to 90 degrees)",
     "Bez střechy: sklon hrany mimo rozsah (nad 0 až 90 stupňů)"},
    {"SolveAbandoned",
     [] {
         typeKeys("d");                                // debug mode: the solve pauses at its first step
         runPasses(1);
         chainSquare();
         editMode = Closed;
         pressKey(13, 28);                             // the pass's own input takes Enter
         pressKey(27, 1);                              // Esc in the pause abandons the solve
         runPasses(1);
     },
     "Solve abandoned (Esc): the roof is partial", "Výpočet přerušen (Esc): střecha je jen zčásti"},
    {"NothingToUndo",
     [] {
         pressKey(8, 14);                              // Backspace on the empty start
         runPasses(1);
     },
     "Nothing to undo", "Zpět nejde: starší stav není"},
    {"NothingToRedo",
     [] {
         typeKeys("y");
         runPasses(1);
     },
     "Nothing to redo", "Vpřed nejde: nic nebylo vráceno"},
    {"ExitOverUnsavedChanges",
     [] {
         clicks({{100, 100}, {300, 100}});
         pressKey(27, 1);
         runPasses(1);
     },
     "Unsaved changes: Esc again exits, any other key goes on", "Neuložené změny: Esc znovu ukončí, jiná klávesa pokračuje"},
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<std::tuple<RefusalCase, bool>> {};

std::string caseName(const ::testing::TestParamInfo<std::tuple<RefusalCase, bool>> &info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "English" : "Czech");
}

} // namespace

TEST_P(Refusals, SayTheirLineUntilTheNextAction)
{
    const RefusalCase &c = std::get<0>(GetParam());
    bool english = std::get<1>(GetParam());
    start(english);
    std::vector<DrawnText> log;
    czechTextLog = &log;
    c.act();
    runPasses(1);                                      // the main loop draws what was said
    czechTextLog = nullptr;
    std::string expected = english ? c.english : cp852FromUtf8(c.czech);
    EXPECT_EQ(messageText(), expected);
    EXPECT_TRUE(lineDrawn(log, expected)) << "the line is not on the screen";
    EXPECT_GT(countColour(messageLeft, messageTop, messageRight, messageTop + 14, messageColour), 10);

    runPasses(3);                                      // passes with no action keep it
    EXPECT_EQ(messageText(), expected);
    if (c.next != nullptr) c.next();
    else typeKeys("t");                                // the next action: thick lines
    runPasses(1);
    EXPECT_FALSE(messageShown());
    runPasses(1);                                      // a pass later the screen shows it gone
    EXPECT_EQ(countColour(messageLeft, messageTop, messageRight, messageTop + 14, messageColour), 0) << "the line stays drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, ::testing::Combine(::testing::ValuesIn(refusalCases), ::testing::Bool()), caseName);

// A click is an action too; and the line said again in the same pass as the click stands.
TEST(MessageLine, AClickClearsItAndARefusedClickSaysItAgain)
{
    start(true);
    orthoOff();
    clicks({{100, 100}, {300, 100}, {300, 300}, {200, 50}});
    runPasses(1);
    ASSERT_TRUE(messageShown());
    clicks({{350, 350}});                              // an accepted corner: the line goes
    runPasses(1);
    EXPECT_FALSE(messageShown());
    clicks({{200, 50}});                               // refused again from there
    runPasses(1);
    EXPECT_STREQ(messageText(), "Corner refused: the edge would cross the outline");
}

// A complete solve takes back what an earlier solve said; other words it leaves.
TEST(MessageLine, ACompleteSolveTakesBackOnlyASolvesWords)
{
    start(true);
    chainSquare();
    slopesAll(gable);
    editMode = Closed;
    runPasses(1);
    ASSERT_TRUE(messageShown());
    slopesAll(std::atan(1.0));
    editMode = Closed;
    runPasses(2);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_FALSE(messageShown());

    sayMessage("x", "other words");
    editMode = Closed;
    runPasses(2);
    EXPECT_STREQ(messageText(), "other words");
}

// The debug pause and Caps Lock's wait say what they wait for while they wait.
TEST(MessageLine, TheDebugPauseSaysItWaitsForAKey)
{
    for (bool english : {false, true}) {
        start(english);
        debugMode = false;                             // the first round left it on
        typeKeys("d");
        runPasses(1);
        ASSERT_TRUE(debugMode);
        chainSquare();
        editMode = Closed;
        for (int i = 0; i < 12; ++i) pressKey(13, 28); // Enter ends each pause
        std::vector<DrawnText> log;
        czechTextLog = &log;
        runPasses(1);
        czechTextLog = nullptr;
        EXPECT_EQ(lastSolveOutcome, SolveComplete);
        std::string expected = english ? "Debug: a step of the roof's solve; a key goes on (commands still work)"
                                       : cp852FromUtf8("Ladění: krok výpočtu střechy, klávesa pokračuje (příkazy fungují)");
        EXPECT_TRUE(lineDrawn(log, expected)) << (english ? "English" : "Czech");
        stopHeadlessDesigner();
    }
}

TEST(MessageLine, CapsLockSaysItWaitsAfterEachLine)
{
    start(true);
    chainSquare();
    editMode = Closed;
    runPasses(1);
    std::vector<DrawnText> log;
    czechTextLog = &log;
    setLocks(false, true);
    typeKeys("t");                                     // a full redraw draws the lists line by line
    runPasses(1);
    czechTextLog = nullptr;
    setLocks(false, false);
    EXPECT_TRUE(lineDrawn(log, "Caps Lock: waits for a key after each line (turn Caps Lock off)"));
    log.clear();
    czechTextLog = &log;
    typeKeys("t");                                     // with Caps Lock off no wait, no words
    runPasses(2);
    czechTextLog = nullptr;
    EXPECT_FALSE(lineDrawn(log, "Caps Lock"));
}

// The rows are broken between words to fit the drawing area, the third the last.
TEST(MessageLine, LongWordsWrapIntoAtMostThreeRows)
{
    start(true);
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
    std::vector<std::string> rows = messageRows(longText.c_str());
    ASSERT_EQ(rows.size(), 3u);
    for (const std::string &r : rows) {
        EXPECT_LE(czechTextWidth(r.c_str()), messageRight - messageLeft) << r;
        EXPECT_NE(r.front(), ' ');
    }
    EXPECT_EQ(rows[0].substr(0, 12), "word0 word1 ");
    std::vector<std::string> one = messageRows("Corner refused");
    EXPECT_EQ(one, std::vector<std::string>{"Corner refused"});
}
