// message_line_view.h: the message line on the screen: the words the editor or the app said
// (document/message_line.h) in the top-left corner of the drawing area, on a dark bar, in the
// caption language, wrapped onto a second or third row when wider than the area.
//
// Index
//   - Layout:   where the line stands, how its text is broken into rows
//   - Drawing:  drawMessageLine, keepMessageLineShown
#pragma once
#include <string>
#include <vector>

//----------------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------------
constexpr int messageLeft = 4, messageTop = 3;         // the first row's text, drawing-area pixels
constexpr int messageRight = 515;                      // no text beyond this column
constexpr int messageRowsMost = 3;                     // a longer text is cut after the third row
constexpr unsigned char messageColour = 14;            // yellow on the dark bar
// The rows the text takes, broken between words so that each fits between messageLeft and
// messageRight in the text style in force (a word too long for a row stands alone on it).
std::vector<std::string> messageRows(const char *text);

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
void drawMessageLine();                                // the line said, if any, over what lies there
// After every main-loop pass: a new line is drawn, a cleared or changed one is taken off the
// screen by the next pass's full redraw (redrawPending), and a line something else drew over
// is drawn again.
void keepMessageLineShown();
