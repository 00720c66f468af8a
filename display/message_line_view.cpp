// message_line_view.cpp: the message line drawn over the drawing area, and kept there.
//
// Index
//   - State
//   - Layout
//   - Drawing
#include "message_line_view.h"

#include <algorithm> // Required for: std::max()
#include <cstdint>

#include "display/czech_text.h"
#include "display/key_table.h"
#include "display/pointer.h"
#include "display/view.h"
#include "document/message_line.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static uint32_t serialShown = 0;                       // the message line's serial when last drawn or cleared
static bool lineOnScreen = false;                      // a line is on the screen
static uint32_t versionAfterDraw = 0;                  // the framebuffer's version right after drawing it
static const uint8_t barColour = 0;                    // the bar under the text: the background

//----------------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------------
std::vector<std::string> messageRows(const char *text)
{
    std::vector<std::string> rows;
    std::string row, word;
    std::string all = text != nullptr ? text : "";
    int width = messageRight - messageLeft;
    size_t at = 0;
    while (at <= all.size()) {
        size_t end = all.find(' ', at);
        if (end == std::string::npos) end = all.size();
        word = all.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        std::string longer = row.empty() ? word : row + " " + word;
        if (!row.empty() && czechTextWidth(longer.c_str()) > width) {
            rows.push_back(row);
            row = word;
        } else {
            row = longer;
        }
    }
    if (!row.empty()) rows.push_back(row);
    if (rows.size() > static_cast<size_t>(messageRowsMost)) rows.resize(messageRowsMost);
    return rows;
}

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
void drawMessageLine()
{
    serialShown = messageSerial();
    lineOnScreen = messageShown() && !keyTableShown;   // the key table's closing redraw brings it back
    if (!lineOnScreen) return;
    mouseHide();
    int colour = gfxGetColor();
    int fill = gfxGetFillColor();
    LineSettings line = gfxGetLineSettings();
    TextSettings text = gfxGetTextSettings();
    gfxSetTextStyle(textFont, 0, 1);
    gfxSetLineThickness(1);
    std::vector<std::string> rows = messageRows(messageText());
    int rowHeight = gfxTextHeight("M") + 4;            // room for the accents above a row
    int widest = 0;
    for (const std::string &r : rows) widest = std::max(widest, czechTextWidth(r.c_str()));
    gfxSetFillSolid(barColour);
    gfxBar(messageLeft - 3, messageTop - 3, messageLeft + widest + 3, messageTop + rowHeight * static_cast<int>(rows.size()));
    gfxSetColor(messageColour);
    for (size_t i = 0; i < rows.size(); ++i) drawCzechText(messageLeft, messageTop + rowHeight * static_cast<int>(i), rows[i].c_str());
    gfxSetTextStyle(text.font, text.direction, text.size);
    gfxSetLineSettings(line);
    gfxSetFillSolid(fill);
    gfxSetColor(colour);
    mouseShow();
    versionAfterDraw = gfxFrameVersion();
}

void keepMessageLineShown()
{
    if (messageSerial() != serialShown) {
        bool wasOnScreen = lineOnScreen;
        if (wasOnScreen) {                             // the next pass's full redraw shows what lay under it,
            redrawPending = true;                      // and the new line, if any, last of all
            serialShown = messageSerial();
            lineOnScreen = false;
            return;
        }
        drawMessageLine();
        return;
    }
    if (lineOnScreen && gfxFrameVersion() != versionAfterDraw) drawMessageLine(); // the plan drew over it
}
