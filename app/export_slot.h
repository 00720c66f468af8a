// export_slot.h: the designer's X command: the roof of the last complete solve exported into
// a slot beside its outline file: save<c>.str with save<c>.obj, .dxf, .svg and .pdf.
#pragma once

void exportSlotCommand();                              // the whole command: slot prompt, five files or none
