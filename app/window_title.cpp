// window_title.cpp: composing the window's title from the file, the unsaved mark and the
// parts other views add.
//
// Index
//   - State
//   - The file
//   - Parts
//   - The title
#include "window_title.h"

#include "display/title_figures.h"
#include "document/designer_state.h"
#include "editor/history.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static std::string fileShown;                          // the slot file last saved or loaded
static const int maxTitleParts = 8;                    // parts other views may add
static TitlePart titleParts[maxTitleParts];            // in the order added
static int titlePartCount = 0;

// The title is UTF-8 for the window system, unlike the screen's texts in code page 852.
static const char titleStart[] = "KALVEDO \xE2\x80\x93 ";  // "KALVEDO – "
static const char newOutlineCz[] = "(nov\xC3\xBD)";         // "(nový)"
static const char newOutlineEn[] = "(new)";

//----------------------------------------------------------------------------------
// The file
//----------------------------------------------------------------------------------
void setTitleFile(const std::string &fileName) { fileShown = fileName; }
const std::string &titleFile() { return fileShown; }

//----------------------------------------------------------------------------------
// Parts
//----------------------------------------------------------------------------------
bool addWindowTitlePart(TitlePart part)
{
    if (part == nullptr || titlePartCount == maxTitleParts) return false;
    titleParts[titlePartCount++] = part;
    return true;
}

//----------------------------------------------------------------------------------
// The title
//----------------------------------------------------------------------------------
std::string composeWindowTitle()
{
    std::string title = titleStart;
    if (fileShown.empty()) title += englishUi ? newOutlineEn : newOutlineCz;
    else title += fileShown;
    if (historyUnsaved()) title += "*";
    title += titleFigures();                           // the roof's figures and the 3D state, as display words them
    for (int i = 0; i < titlePartCount; i++) titleParts[i](title);
    return title;
}

void refreshWindowTitle() { gfxSetWindowTitle(composeWindowTitle().c_str()); }
