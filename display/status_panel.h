// status_panel.h: the rows of figures at the top right, redrawn only when a value changes.
#pragma once
#include <cstdint>
#include <string>

extern int rowHeight;                                  // text height of "M" plus 1
extern int64_t drawnMem;                               // free memory figure last drawn
extern uint16_t drawnStack;                            // stack figure last measured
extern uint16_t drawnEdges;                            // outline count last drawn
extern uint16_t drawnRidges;                           // ridge count last drawn
extern double drawnSlope;                              // slope last drawn, degrees
extern bool drawnBusy;                                 // busy marker last drawn
extern bool stackFieldLive;                            // false: the stack figure is not drawn

int64_t freeMemoryFigure();                            // what the Mem row shows
uint16_t freeStackFigure();                            // what the Stack row shows with Scroll Lock off
extern std::string drawnActivity;                      // the activity row's text last drawn
extern bool drawnScrollMark;                           // the Scroll Lock mark last drawn

std::string slopeFieldText(double degrees);            // one decimal, right-aligned in 4 characters
const char *activityCaption(uint8_t mode, bool busy, bool english); // ". . ." in a solve, else what a move or slope set does, else ""
void drawPanelField(int row, const char *czechText, const char *englishText, uint8_t colour, int indent);
void refreshPanel(bool full);                          // full: labels and every value; else changed values only
