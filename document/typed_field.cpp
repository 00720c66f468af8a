// typed_field.cpp: the typed input's shown state and its values at start.
//
// Index
//   - State
//   - Reading
#include "document/typed_field.h"

#include "document/designer_state.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
bool typedFieldOpen = false;
char typedFieldText[typedFieldLength + 1] = "";
char typedReadoutCzech[typedReadoutLength + 1] = "";
char typedReadoutEnglish[typedReadoutLength + 1] = "";
int16_t typedAnchorX = 0, typedAnchorY = 0;
bool dimensionLabelsOn = false;                        // M turns them on; the plan starts as clean as before

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
const char *typedReadoutText() { return englishUi ? typedReadoutEnglish : typedReadoutCzech; }
