// load_question_caption_test.cpp: Load over unsaved changes asks on its button first; the
// question is drawn in code page 852 like every caption, so the Czech "Číst?" shows its Č and
// í (taken as UTF-8 bytes it came out as "st?"), and no text drawn meanwhile carries UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/czech_text.h"
#include "display/key_table.h"
#include "drawing_loop.h"

namespace {

// A UTF-8 sequence of a Czech letter (lead byte 0xC3 to 0xC5, then a continuation byte): in
// code page 852 these are box-drawing bytes no caption uses.
bool hasUtf8(const std::string &text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        if (a >= 0xC3 && a <= 0xC5 && b >= 0x80 && b <= 0xBF) return true;
    }
    return false;
}

TEST(LoadQuestion, TheButtonAsksInItsLanguagesCodePage)
{
    struct Case {
        bool english;
        const char *questionUtf8;
    };
    const Case cases[] = {{false, "Číst?"}, {true, "Load?"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.questionUtf8);
        std::vector<DrawnText> log;
        startDesigner();
        if (c.english) loopKey('e', 18);               // E: the captions in English
        loopLeft(100, 100);                            // a first corner: unsaved
        czechTextLog = &log;
        loopKey('l', 38);                              // Load: asked first
        czechTextLog = nullptr;
        std::string want = cp852FromUtf8(c.questionUtf8);
        bool asked = false;
        for (const DrawnText &t : log) {
            asked = asked || t.text == want;
            EXPECT_FALSE(hasUtf8(t.text)) << "drawn as UTF-8: " << t.text;
        }
        EXPECT_TRUE(asked) << "no button says " << c.questionUtf8;
        loopKey(27, 1);                                // Esc: the question goes, nothing loaded
        if (c.english) loopKey('e', 18);               // the next start in Czech again
        stopHeadlessDesigner();
    }
}

} // namespace
