// key_table.h: every key of the designer in one table, and the F1 overlay that shows it.
//
// Index
//   - Table:    KeyRow, keyTable
//   - Text:     UTF-8 to code page 852 for the screen
//   - Overlay:  showKeyTable, closeKeyTable, keyTableKey, keyTableShown
#pragma once
#include <cstdint>
#include <string>

#include "platform/key_codes.h"                       // keyF1 turns the table's pages

//----------------------------------------------------------------------------------
// Table (texts in UTF-8; the English key column is what the README's key table lists)
//----------------------------------------------------------------------------------
struct KeyRow {
    const char *keysEn;                                // the keys, as the README names them
    const char *keysCz;                                // the same in Czech
    const char *buttonEn;                              // the button that does the same, or ""
    const char *buttonCz;
    const char *whatEn;                                // what it does, short enough for the overlay
    const char *whatCz;
};
extern const KeyRow keyTable[];
extern const int keyTableRows;

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
std::string cp852FromUtf8(const char *text);           // Czech letters to their code page 852 bytes; others '?'

//----------------------------------------------------------------------------------
// Overlay
//----------------------------------------------------------------------------------
extern bool keyTableShown;                             // the overlay covers the drawing area
bool keyTableKey(uint8_t c);                           // F1 shows the table; true when taken
void showKeyTable();                                   // draws its first page over the drawing area
// The next key or click while it shows: F1 turns to the next page if there is one; anything
// else takes the overlay away and the drawing area is redrawn. Either way the key or click is
// used for nothing else (it is taken out of this pass).
void keyTableInput();
void closeKeyTable();                                  // the overlay goes, the drawing area is redrawn

// The overlay's layout, for the tests: lines, pages and the widest text of each column.
struct KeyTableLayout {
    int lines;                                         // text lines of the rows (wrapped descriptions count)
    int lineHeight;                                    // pixels from one line to the next
    int linesPerPage;                                  // under each page's heading
    int pages;                                         // 1 when the table fits the drawing area
    int longestPage;                                   // lines on the fullest page
    int keysRight, buttonRight, whatRight;             // the right ends of the widest texts
    int headingRight;
};
KeyTableLayout keyTableLayoutOf(const KeyRow *rows, int count); // in the current language and text style
KeyTableLayout keyTableLayout();                       // of keyTable
