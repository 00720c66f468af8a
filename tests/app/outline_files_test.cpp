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
