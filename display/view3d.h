// view3d.h: the 3D view in the designer: the drawing area's three states (plan, plan with a
// 3D inset, full 3D), the camera keys, and the redraws that keep the view on the current roof.
//
// Index
//   - States:   View3dState, view3dState, cycleView3d
//   - Camera:   camera3d, view3dKey
//   - Areas:    where the 3D view lies and what it hides
//   - Roof:     the roof the view and the title show
//   - Drawing:  drawView3d, keepView3dWhole
#pragma once
#include <cstdint>

#include "display/view3d_render.h"
#include "platform/key_codes.h"                       // keyW, keyF4 cycle the states

//----------------------------------------------------------------------------------
// States
//----------------------------------------------------------------------------------
enum View3dState : uint8_t { PlanOnly = 0, PlanWithInset = 1, Full3d = 2 };
extern uint8_t view3dState;                            // a View3dState; plan at start
void cycleView3d();                                    // plan -> plan with inset -> full 3D -> plan; asks for the redraw
extern void (*view3dStateChanged)();                   // called by cycleView3d when set (the app refreshes the title)

//----------------------------------------------------------------------------------
// Camera
//----------------------------------------------------------------------------------
extern View3dCamera camera3d;                          // the angles both 3D states use; zoom only in full 3D
// W and F4 in every state; in full 3D also the arrows (turn, tilt), + and - (zoom), R (reset).
// True when the key was taken; it is then no plan command.
bool view3dKey(uint8_t c);

//----------------------------------------------------------------------------------
// Areas (drawing-area pixels)
//----------------------------------------------------------------------------------
constexpr int insetLeft = 260, insetTop = 240;         // the inset's frame: the lower-right quarter
constexpr int insetRight = 519, insetBottom = 479;
constexpr uint8_t insetFrameColour = 7;                // light grey
bool planHidden();                                     // full 3D or the key table: plan drawing stays off the screen
bool pointOn3dView(int x, int y);                      // the 3D view (or the inset's frame) is there (editor/plan_input.h keeps the plan's input off it)

//----------------------------------------------------------------------------------
// Roof
//----------------------------------------------------------------------------------
// The model of the current complete roof; while a solve runs, the last one; nullptr when the
// outline has no complete roof (the view then shows the outline alone).
const RoofModel *currentRoof();

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
void drawView3d();                                     // renders and shows the 3D view of the state in force; nothing in plan
void drawView3dOf(const RoofModel *roof);              // the same for a given roof over the outline (nullptr: the outline alone)
// After every main-loop pass: a changed roof is drawn anew; anything the plan drew over the
// view is put right from the last picture.
void keepView3dWhole();
const View3dPicture &lastView3dPicture();              // what drawView3d last showed
uint32_t view3dRenders();                              // how many pictures were rendered
