// window_title.h: the window's title, which names the outline's file and tells whether it has
// changes not yet saved: "KALVEDO – save1.str", with "*" after the name while modified, and
// "KALVEDO – (nový)" / "KALVEDO – (new)" for an outline that has no file yet.
//
// Index
//   - The file:   setTitleFile, titleFile
//   - Parts:      TitlePart, addWindowTitlePart (what other views append after the roof's figures)
//   - The title:  composeWindowTitle, refreshWindowTitle
#pragma once
#include <string>

//----------------------------------------------------------------------------------
// The file
//----------------------------------------------------------------------------------
void setTitleFile(const std::string &fileName);        // the slot file last saved or loaded; "" for none
const std::string &titleFile();

//----------------------------------------------------------------------------------
// Parts
//----------------------------------------------------------------------------------
// A part appends its own text to the title composed so far (" – 3 roof figures", say); the
// parts run in the order they were added, after the file's name, its "*" and the roof's
// figures with the 3D state (display/title_figures.h).
typedef void (*TitlePart)(std::string &title);
bool addWindowTitlePart(TitlePart part);               // false when no room is left (eight parts at most)

//----------------------------------------------------------------------------------
// The title
//----------------------------------------------------------------------------------
std::string composeWindowTitle();                      // UTF-8
void refreshWindowTitle();                             // the window gets it when it changed (every pass)
