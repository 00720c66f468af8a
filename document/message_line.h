// message_line.h: the one line of words the designer says in the drawing area: a refusal, a
// failure or a wait, in both languages, until the next action clears it. The editor and the
// application say it; the display draws it.
//
// Index
//   - Saying:   sayMessage, clearMessage
//   - Reading:  messageText, messageShown, messageSerial
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// Saying
//----------------------------------------------------------------------------------
// The line in Czech (code page 852, as the captions) and in English, each cut to the line's
// length; the texts are copied, so formatted buffers may be passed.
void sayMessage(const char *czech, const char *english);
void clearMessage();                                   // the next action: the line goes

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
const char *messageText();                             // the line in the caption language; "" when none
bool messageShown();                                   // a line is said
uint32_t messageSerial();                              // changes whenever the line does, so a redraw knows
