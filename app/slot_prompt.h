// slot_prompt.h: the one slot prompt of Load, Save and X: the button shows "0-Z", the message
// line which slots hold a file; a key 0-9 or A-Z picks one, Esc none. Before Save or X
// writes over a slot whose file holds another outline than the screen's, it asks.
//
// Index
//   - Slots:      isSlotKey, slotInUse, slotsInUseText
//   - Prompt:     askSlot
//   - Overwrite:  slotHoldsAnotherOutline, confirmOverwrite
#pragma once
#include <cstdint>
#include <string>

struct Button;

//----------------------------------------------------------------------------------
// Slots
//----------------------------------------------------------------------------------
bool isSlotKey(uint8_t k);                             // 0-9, A-Z, or Esc
bool slotInUse(char slot);                             // save<slot>.str is a file in the current folder
std::string slotsInUseText();                          // "0 3 A" in slot order; "" for none

//----------------------------------------------------------------------------------
// Prompt
//----------------------------------------------------------------------------------
// The slot character (capitals), or keyEsc. The button shows "0-Z" while it waits; the
// message line names the slots in use, and is cleared again afterwards.
uint8_t askSlot(Button *button);

//----------------------------------------------------------------------------------
// Overwrite
//----------------------------------------------------------------------------------
// The slot's file exists, is not the file the screen's outline came from or went to last (the
// title's), and differs from what a save would write now.
bool slotHoldsAnotherOutline(char slot);
// When slotHoldsAnotherOutline: the message line asks (no bell: nothing was refused yet), Y (or
// A, "ano") writes, N or Esc does
// not, other keys are ignored. True when the slot may be written.
bool confirmOverwrite(char slot);
