// typed_field.h: what the typed input shows beside the pointer: the input field while one is
// open, the live readout of the band, the picked corner or the edge's slope, and whether the
// plan carries its dimension labels. The editor keeps them; the display only draws them.
//
// Index
//   - The field:    typedFieldOpen, typedFieldText, typedFieldLength
//   - The readout:  typedReadoutCzech, typedReadoutEnglish, typedReadoutText
//   - The anchor:   typedAnchorX, typedAnchorY
//   - Labels:       dimensionLabelsOn
#pragma once
#include <cstddef>
#include <cstdint>

//----------------------------------------------------------------------------------
// The field
//----------------------------------------------------------------------------------
constexpr size_t typedFieldLength = 40;                // characters the field takes; more are refused
extern bool typedFieldOpen;                            // keys go to the field, not to the commands
extern char typedFieldText[typedFieldLength + 1];      // what was typed so far, plain ASCII

//----------------------------------------------------------------------------------
// The readout
//----------------------------------------------------------------------------------
constexpr size_t typedReadoutLength = 60;              // longer than any readout
extern char typedReadoutCzech[typedReadoutLength + 1]; // code page 852; "" when there is nothing to read out
extern char typedReadoutEnglish[typedReadoutLength + 1];
const char *typedReadoutText();                        // the readout in the caption language

//----------------------------------------------------------------------------------
// The anchor
//----------------------------------------------------------------------------------
extern int16_t typedAnchorX, typedAnchorY;             // the pointer's screen pixel, which the field and readout stand beside

//----------------------------------------------------------------------------------
// Labels
//----------------------------------------------------------------------------------
extern bool dimensionLabelsOn;                         // M: every outline edge shows its length in the plan
