// typed_input.h: lengths, coordinates and slopes typed on the keyboard: the input field that a
// digit, '.', '@' or '-' opens while drawing or while a corner or an edge is picked, what it
// reads, and how what it read is applied; the live readout beside the pointer.
//
// Index
//   - Reading:   TypedKind, TypedValue, parseTypedText, slopeFromTyped
//   - The field: typedInputKey, closeTypedField, typedFieldContext
//   - Applying:  applyTypedText
//   - The pass:  typedInputStep (the readout, the field's anchor, the drawing of both)
//   - Text:      typedLengthText
#pragma once
#include <cstdint>
#include <string>

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// The forms a typed text can take. Numbers have a decimal point in both languages; a comma
// only separates the two numbers of a point.
enum TypedKind : uint8_t {
    TypedNumber = 0,                                   // "12.5": a length, or a slope in degrees
    TypedPolar = 1,                                    // "12<30": a length and its angle, degrees counter-clockwise from east
    TypedPoint = 2,                                    // "3,4": x and y, y growing upward
    TypedRelative = 3,                                 // "@3,-4": the same from where the corner was picked
    TypedRise = 4,                                     // "7:12": a rise per run
    TypedPercent = 5,                                  // "35%": a rise per hundred of run
};
struct TypedValue {
    TypedKind kind;                                    // which form
    double a;                                          // the first number (the length, x, the rise, the percentage)
    double b;                                          // the second (the angle, y, the run); 0 for one-number forms
};
// False when the text is none of the forms: junk, a number with a comma or an exponent, a
// missing number, or one beyond a million.
bool parseTypedText(const char *text, TypedValue &value);
// The slope a number, rise or percentage gives, in degrees; false for the other forms and for
// a run of no length. Whether the slope is in range is the caller's question.
bool slopeFromTyped(const TypedValue &value, double &degrees);

//----------------------------------------------------------------------------------
// The field
//----------------------------------------------------------------------------------
// What the open field applies to: the edit mode it was opened in.
extern uint8_t typedFieldContext;
// The pass's key, before every command: true when the field took it (it was open, or the key
// opened it). Esc closes the field with no change, Enter applies it, Backspace deletes the
// last character.
bool typedInputKey(uint8_t key);
void closeTypedField();                                // the field goes, with what was typed in it

//----------------------------------------------------------------------------------
// Applying
//----------------------------------------------------------------------------------
// What was typed, applied in the field's context: a corner placed (or the outline closed), a
// corner moved, an edge's slope set. False, with the reason on the message line, when it
// could not be read or applied; the field then stays open.
bool applyTypedText(const char *text);

//----------------------------------------------------------------------------------
// The pass
//----------------------------------------------------------------------------------
// After the mode step: the field closes when its mode is over, the readout follows the band,
// the moved corner or the slope, and both are drawn beside the pointer.
void typedInputStep();

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
std::string typedLengthText(double worldLength);       // in the designer's unit with its name: "12.000 m", "1200.0 cm", "12000 mm"
