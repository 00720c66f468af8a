// settings_file.h: the designer's settings kept between runs, in a small text file of the
// user's config folder ($XDG_CONFIG_HOME/kalvedo/settings, else ~/.config/kalvedo/settings).
//
// The file holds one "key = value" line per setting; blank lines and lines starting with #
// mean nothing. It is read strictly: a line that is not a known key with a good value is
// ignored with a message on stderr (the rest still counts), and a file that is not a regular
// file, or larger than settingsFileMaxBytes, is ignored whole. It is written through a
// temporary file renamed over it, so a failed write leaves the old one.
//
// Index
//   - Values:   DesignerSettings
//   - Path:     settingsFolder, settingsFilePath
//   - Reading:  parseSettings, readSettingsFile
//   - Writing:  settingsText, writeSettingsFile
//   - The designer: loadDesignerSettings, saveDesignerSettings
#pragma once
#include <cstdint>
#include <string>
#include <vector>

//----------------------------------------------------------------------------------
// Values
//----------------------------------------------------------------------------------
struct DesignerSettings {
    bool hasUnit = false;                              // the file named a unit
    uint8_t unit = 0;                                  // a DesignUnit
};

constexpr size_t settingsFileMaxBytes = 64 * 1024;     // a larger file is no settings file of ours

//----------------------------------------------------------------------------------
// Path
//----------------------------------------------------------------------------------
std::string settingsFolder();                          // "" when neither XDG_CONFIG_HOME nor HOME is set
std::string settingsFilePath();                        // the folder's "settings"; "" without a folder

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// The settings of the text; each line ignored gives a complaint ("line 3: unknown key 'colour'").
DesignerSettings parseSettings(const std::string &text, std::vector<std::string> &complaints);
// The file's settings; false, with the reason in complaints, when it exists but cannot be
// taken (no regular file, too large, unreadable). A missing file gives defaults and true.
bool readSettingsFile(const std::string &path, DesignerSettings &settings, std::vector<std::string> &complaints);

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
std::string settingsText(const DesignerSettings &settings); // the file's whole text
bool writeSettingsFile(const std::string &path, const DesignerSettings &settings); // makes the folder; temp + rename

//----------------------------------------------------------------------------------
// The designer
//----------------------------------------------------------------------------------
void loadDesignerSettings();                           // the file's unit becomes designUnit; complaints go to stderr
bool saveDesignerSettings();                           // designUnit into the file; a failure is said on stderr
