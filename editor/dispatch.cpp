// dispatch.cpp: the input pass and the command dispatch: button clicks become command
// characters, clicks in the drawing area start and end the corner and slope modes, keys run
// the command table (undo and redo walk the history), and a view change ends in one full redraw.
//
// Index
//   - State:        the edit mode, the command key, the working view, the settings
//   - Buttons:      id -> command character
//   - Commands:     the command table (Esc cancels a corner move or a slope set, else it is left for the exit);
//                   the typed input's field takes the keys before it while open
//   - Dispatch:     inputPass, dispatchCommand
//   - Idle:         the short sleep after a pass in which nothing happened
#include "dispatch.h"

#include "display/buttons.h"
#include "display/grid_dots.h"
#include "display/key_table.h"
#include "display/status_panel.h"
#include "display/view3d.h"
#include "document/message_line.h"
#include "editor/drawing_mode.h"
#include "editor/gable_toggle.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "editor/plan_input.h"
#include "editor/refusals.h"
#include "editor/solve_command.h"
#include "editor/typed_input.h"
#include "editor/view_input.h"
#include "document/typed_field.h"
#include "platform/input_services.h"
#include "platform/key_codes.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
ViewTransform workingView = {0.0, 0.0, 1.0};           // one dispatch's copy of the view
FileCommands fileCommands = {nullptr, nullptr, nullptr}; // the app's, from start-up
bool passHadInput = false;                             // the last dispatch saw a key or a press

static const int idleWaitMs = 5;                       // longest sleep of a quiet pass

static const double panStep = 20.0;                    // pixels per arrow key

//----------------------------------------------------------------------------------
// Buttons
//----------------------------------------------------------------------------------
int commandForButtonId(uint8_t id)
{
    switch (id) {
    case 0: return keyEsc;
    case 1: return '+';
    case 2: return '-';
    case 3: return 'O';
    case 4: return 'K';
    case 5: return 'N';
    case 6: return 'L';
    case 7: return 'S';
    case 8: return keyUndo;
    case 9: return 'P';
    case 11: return 'D';
    default: return -1;                                // id 10 and any other: no command
    }
}

//----------------------------------------------------------------------------------
// Commands
//----------------------------------------------------------------------------------
static void switchToggle(bool &setting, const Button *button)
{
    setting = !setting;
    if (button != nullptr) drawButton(button, "");
}

// Krok also shows or hides the grid dots, so the drawing area is drawn again.
static void switchStep()
{
    bool dotsBefore = gridDotsShown();
    switchToggle(stepMode, stepButton);
    if (dotsBefore || gridDotsShown()) redrawPending = true;
}

// Carries out the first row of the table that c matches; gives false when the code is left
// in commandKey for the mode step and the caller. fromButton: the Save button, not the letter.
static bool runCommand(uint8_t c, bool fromButton)
{
    switch (c) {
    case '+': zoomIn(workingView); return true;
    case '-': zoomOut(workingView); return true;
    case keyLeft: panView(workingView, -panStep, 0.0); return true;
    case keyRight: panView(workingView, panStep, 0.0); return true;
    case keyDown: panView(workingView, 0.0, panStep); return true;
    case keyUp: panView(workingView, 0.0, -panStep); return true;
    case 'N':
    case 'V':
    case 'C':
        if (editMode != Solving) {                     // the lists never change under the solver
            clearRefusedLines();
            clearAll();
            redrawPending = true;
            awaitingFirstCorner = true;
            editMode = Drawing;
            mouseSetShape(&arrowPointer, 0, 0);
            historyCommit();                           // Clear is a change that Undo takes back
        }
        return true;
    case 'R':
        resetView();
        workingView = view;
        redrawPending = true;
        return true;
    case keyHome: fitOutlineInto(workingView); return true;
    case 'J': switchDesignUnit(); return true;
    case 'O': switchToggle(orthoMode, orthoButton); return true;
    case 'K': switchStep(); return true;
    case 'D': switchToggle(debugMode, debugButton); return true;
    case 'P': switchToggle(progressMode, progressButton); return true;
    case 'T':
        thickLines = !thickLines;
        redrawPending = true;
        return true;
    case 'B':                                          // barvy: the plan's roof lines by class
        planClassColours = !planClassColours;
        redrawPending = true;
        return true;
    case 'E':
        englishUi = !englishUi;
        redrawButtons();
        refreshPanel(true);
        return true;
    case keyUndo:
    case 'U':
    case keyCtrlZ:
    case 'Z':
    case 'Y':
    case keyCtrlY: {
        // Z and Ctrl+Z with Shift held walk forward: the Shift state tells, not the letter's
        // case, since Caps Lock only turns letters into capitals here.
        bool forward = c == 'Y' || c == keyCtrlY || ((c == 'Z' || c == keyCtrlZ) && (leftShiftDown() || rightShiftDown()));
        bool solving = editMode == Solving;
        historyRequest(forward ? 1 : -1);              // during a solve it waits for the solve's end
        return !solving;                               // in a solve's pause the key still ends the pause
    }
    case 'L':
    case keyF3:
    case keyAltL:
        if (fileCommands.slot != nullptr) fileCommands.slot(loadButton);
        return true;
    case 'S':
    case keyF2:
        if (c == 'S' && !fromButton && englishUi) switchStep(); // S is Step in English
        else if (fileCommands.slot != nullptr) fileCommands.slot(saveButton);
        return true;
    case 'X':                                          // the roof into a slot, beside its outline
        if (fileCommands.exportSlot != nullptr) fileCommands.exportSlot();
        return true;
    case 'G': toggleGableUnderPointer(); return true;  // the edge under the pointer a gable, and back
    case 'M': dimensionLabelsOn = !dimensionLabelsOn; return true; // the overlay puts them on or takes them off
    case keyF5:
        if (editMode != Solving) {
            // Drawing ends with this solve: the band to the pointer will become no edge, and in
            // progress mode nothing else would take it off the screen.
            if (editMode == Drawing) eraseAndRedrawOutline(drawnRubberBand, true);
            showArrowPointer();                        // nor can a refused band or corner move stand
            designerSolve();
        }
        return true;
    case keyEsc:
        if (editMode == MovingCorner || editMode == SettingSlope) {
            historyUndo();                             // Esc cancels a move or a slope set as Undo does
            commandKey = 0;                            // and never reaches the exit question
            return true;
        }
        commandKey = keyEsc;
        return false;
    default: return false;                             // Enter and every key that is no command
    }
}

//----------------------------------------------------------------------------------
// Dispatch
//----------------------------------------------------------------------------------
bool inputPass()
{
    sampleInput();
    return dispatchCommand();
}

bool dispatchCommand()
{
    workingView = view;
    passHadInput = keyAvailable || buttonPressed;
    if (passHadInput) clearMessage();                  // the next action: what the line said goes
    bool fromButton = false;
    if (keyTableShown && (keyAvailable || buttonPressed)) keyTableInput(); // takes the key or click
    keepPlanInputOffThe3dView();                       // a click on the 3D view does nothing

    if (buttonPressed && leftPressed) {
        if (pointerOutsideView) {
            for (ItemHeader *item = buttons.head; item != nullptr; item = item->next) {
                const Button *b = itemAs<Button>(item);
                if (!pointInRect(leftPressX, leftPressY, b->x, b->y, b->x + b->width, b->y + b->height)) continue;
                int command = commandForButtonId(b->id);
                if (command >= 0) {
                    keyAvailable = true;               // replaces a key read in the same pass
                    commandKey = static_cast<uint8_t>(command);
                    fromButton = true;
                } else {
                    keyAvailable = false;
                    commandKey = 0;
                }
                break;
            }
        } else if (editMode == Closed || editMode == Modify) {
            pickCorner();
        } else if (editMode == MovingCorner) {
            releaseCorner();
        }
    }

    // With Scroll Lock off the picks take only what lies near the pointer (modify_modes.cpp),
    // so a slope set picked that way must end the same way.
    if (buttonPressed && rightPressed) {
        if (editMode == Closed || editMode == Modify) pickSlopeEdge();
        else if (editMode == SettingSlope) leaveSlopeSet();
    }

    bool resample = true;
    if (keyAvailable) {
        uint8_t c = commandKey;
        if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
        if (fileCommands.clearFailure != nullptr) fileCommands.clearFailure(); // the Save caption comes back after a failed save
        uint8_t stateBefore = view3dState;
        // An open input field takes every key; a digit, '.', '@' or '-' opens one where lengths
        // can be typed. The 3D view's keys come next.
        resample = (!fromButton && typedInputKey(commandKey)) || view3dKey(c) || keyTableKey(c) || runCommand(c, fromButton);
        if (view3dState == PlanWithInset && stateBefore != PlanWithInset) keepPlanClearOfInset(workingView);
        if (view3dState == PlanOnly && stateBefore != PlanOnly) restorePlanAfterInset(workingView);
    }
    viewPointerStep(workingView);                      // the wheel and the middle button's drag

    // Only a command's own input is consumed: a click in the drawing area with no command
    // stays in this pass for the drawing step, which places corners from it.
    if (resample && keyAvailable) {
        sampleInput();                                 // the mode step sees nothing of the command
        keepPlanInputOffThe3dView();
    }

    if (redrawPending) {
        mouseHide();
        gfxClearViewport();                            // the drawing area is the viewport in force
        view = workingView;
        stackFieldLive = false;
        redrawAll();
        stackFieldLive = true;
        mouseShow();
        redrawPending = false;
        rubberBandStale = true;                        // the cleared area took the drawing mode's band with it
    }
    return resample;
}

//----------------------------------------------------------------------------------
// Idle
//----------------------------------------------------------------------------------
void sleepIfIdle(uint32_t frameVersionBefore)
{
    if (passHadInput || keyAvailable || buttonPressed) return;
    if (gfxFrameVersion() != frameVersionBefore) return;
    pfIdleWait(idleWaitMs);                            // wakes at once when an event comes
}
