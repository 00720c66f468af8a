// plan_input.h: the pass's input as the plan sees it, with the 3D view's area taken out.
#pragma once

// The plan's input leaves the 3D view alone: a press on it does nothing (it is taken out of
// this pass), and the pointer over it counts as outside the plan's drawing area, as over the
// panel (a picked corner or slope stops following it, the rubber band goes).
void keepPlanInputOffThe3dView();
