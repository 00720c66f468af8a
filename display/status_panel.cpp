// status_panel.cpp: placeholder until the frame lands.
#include "status_panel.h"

int rowHeight = 0;                                     // text height of "M" plus 1
int64_t drawnMem = 0;                                  // free memory last drawn
uint16_t drawnStack = 0;                               // stack figure last measured
uint16_t drawnEdges = 0;                               // edge count last drawn
uint16_t drawnRidges = 0;                              // ridge count last drawn
double drawnSlope = 0.0;                               // slope last drawn
bool drawnBusy = false;                                // busy marker last drawn
bool stackFieldLive = true;                            // the stack figure is drawn

int64_t freeMemoryFigure() { return 0; }
uint16_t freeStackFigure() { return 0; }
void drawPanelField(int, const char *, const char *, uint8_t, int) {}
void refreshPanel(bool) {}
