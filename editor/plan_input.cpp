// plan_input.cpp: the 3D view's area taken out of the plan's input, pass by pass.
#include "plan_input.h"

#include "display/view3d.h"
#include "document/designer_state.h"

void keepPlanInputOffThe3dView()
{
    static bool wasOnView = false;                     // the pointer was over the 3D view last time
    bool onView = pointOn3dView(pointerX, pointerY);
    if (buttonPressed && (onView || (leftPressed && pointOn3dView(leftPressX, leftPressY)))) {
        buttonPressed = false;
        leftPressed = false;
        rightPressed = false;
    }
    if (onView) {
        if (!wasOnView && !pointerOutsideView && !pointerEnteredView) pointerLeftView = true; // from the plan onto it
        pointerOutsideView = true;
        pointerEnteredView = false;
    }
    wasOnView = onView;
}
