// outline_files_test.cpp: the designer's side of the outline files: slot names, and the edit
// mode a load leaves (the format itself is tested with the solver).
#include <vector>

#include "app/outline_files.h"
#include "editor/dispatch.h"
#include "foundation/geometry.h"
#include "foundation/item_heap.h"
#include "outline_files_temp_dir.h"
#include "document/outline_document.h"

namespace {

void threeEdges()
{
    listClear(outline);
    addEdgeFromPoints(1, 1, 2, 1, degToRad(30));
    addEdgeFromPoints(2, 1, 2, 2, degToRad(30));
    addEdgeFromPoints(2, 2, 1, 1, degToRad(30));
}

std::string records(int n)
{
    std::string text;
    for (int i = 0; i < n; i++) text += std::to_string(i) + " " + std::to_string(i * i) + " 45\r\n";
    return text;
}

} // namespace

TEST(SlotFileName, DigitsAndLetters)
{
    EXPECT_EQ(slotFileName('0'), "save0.str");
    EXPECT_EQ(slotFileName('A'), "saveA.str");
    EXPECT_EQ(slotFileName('Z'), "saveZ.str");
}

class OutlineLoadMode : public TempDirTest {};

// An outline of three edges or more is solved on the next pass; a load that gives fewer, a
// missing file and a file too large for the item heap leave the mode.
// The Czech message line speaks Czech to the end: each of the reader's reasons in Czech words,
// the number or word that follows kept; a system error's text as the system gives it.
TEST(CzechReason, EachReasonOfTheReaderInCzech)
{
    const std::pair<const char *, const char *> cases[] = {
        {"not a number: \"free\"", "není číslo: \"free\""},
        {"a corner has no slope", "roh nemá sklon"},
        {"a corner has no y and no slope", "roh nemá y ani sklon"},
        {"an unknown keyword \"ROOF\"", "neznámé klíčové slovo \"ROOF\""},
        {"the outline crosses itself: the edges from corners 2 and 5", "půdorys se kříží: hrany z rohů 2 a 5"},
        {"an outline of fewer than three corners", "půdorys má méně než tři rohy"},
        {"more than 1000000 lines", "víc než 1000000 řádků"},
        {"No such file or directory", "No such file or directory"},
    };
    for (const auto &c : cases) EXPECT_EQ(czechReason(c.first), c.second) << c.first;
}

TEST_F(OutlineLoadMode, LoadClosesTheOutlineOrLeavesTheMode)
{
    writeFileBytes("fits.str", records(8));
    writeFileBytes("toolarge.str", records(9));
    writeFileBytes("two.str", records(2));
    struct Case {
        const char *file;
        int edges;                                     // outline count after the load
        uint8_t mode;                                  // editMode after the load
    } cases[] = {
        {"fits.str", 8, Closed},
        {"two.str", 3, Modify},                        // refused whole: the outline stays
        {"missing.str", 3, Modify},
        {"toolarge.str", 3, Modify},
    };
    const uint64_t budget = designerHeap.budget;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        threeEdges();
        designerHeap.budget = designerHeap.inUse + 5 * outlineItemSize; // the three edges in use and five more
        editMode = Modify;
        loadOutline(c.file);
        EXPECT_EQ(outline.count, c.edges);
        EXPECT_EQ(editMode, c.mode);
        designerHeap.budget = budget;
    }
}
