// settings_file_test.cpp: the settings file read strictly (junk and unknown keys ignored with
// a complaint, a FIFO, a folder or an oversized file never read, never a crash), written
// through a temporary file, and the unit it keeps: J switches and remembers it, the next start
// takes it, --unit overrides it for the run and a bad value ends the program.
#include <gtest/gtest.h>

#include <sys/stat.h>  // Required for: mkfifo(), mkdir()

#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell.h"
#include "document/settings_file.h"
#include "display/scale_bar.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "tests/app/outline_files_temp_dir.h"
#include "tests/support/designer_harness.h"

namespace {

TEST(SettingsText, EachLineIsAKnownKeyWithAGoodValueOrItIsIgnored)
{
    struct Case {
        const char *text;
        bool hasUnit;
        uint8_t unit;
        size_t complaints;
    };
    const Case cases[] = {
        {"unit = cm\n", true, UnitCentimetre, 0},
        {"# comment\n\n  unit=mm  \r\n", true, UnitMillimetre, 0}, // blanks, a CR LF, a comment
        {"unit = m", true, UnitMetre, 0},                // no final line end
        {"unit = km\n", false, 0, 1},                    // no unit of ours
        {"unit = CM\n", false, 0, 1},                    // names are exact
        {"unit cm\n", false, 0, 1},                      // no '='
        {"colour = red\nunit = mm\n", true, UnitMillimetre, 1}, // an unknown key, the rest still counts
        {"unit = mm\nunit = x\n", true, UnitMillimetre, 1}, // a bad later line leaves the good one
        {"\xff\xfe garbage \x01\n", false, 0, 1},
        {"", false, 0, 0},
    };
    for (const Case &c : cases) {
        std::vector<std::string> complaints;
        DesignerSettings s = parseSettings(c.text, complaints);
        EXPECT_EQ(s.hasUnit, c.hasUnit) << c.text;
        if (c.hasUnit) {
            EXPECT_EQ(s.unit, c.unit) << c.text;
        }
        EXPECT_EQ(complaints.size(), c.complaints) << c.text;
    }
    std::vector<std::string> complaints;               // a NUL inside a line: the text is longer than its C string
    DesignerSettings s = parseSettings(std::string("unit = c\0m\n", 11), complaints);
    EXPECT_FALSE(s.hasUnit);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_EQ(complaints[0], "line 1: a NUL byte");
}

class SettingsFile : public TempDirTest {};

TEST_F(SettingsFile, OnlyARegularFileOfSensibleSizeIsRead)
{
    DesignerSettings s;
    std::vector<std::string> complaints;
    EXPECT_TRUE(readSettingsFile(dir + "/missing", s, complaints)); // none yet: the defaults
    EXPECT_FALSE(s.hasUnit);
    EXPECT_TRUE(complaints.empty());

    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    EXPECT_FALSE(readSettingsFile(dir + "/fifo", s, complaints)); // returns at once: no writer is waited for
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    EXPECT_FALSE(readSettingsFile(dir + "/folder", s, complaints));
    writeFileBytes(dir + "/big", "unit = cm\n" + std::string(settingsFileMaxBytes, '#'));
    EXPECT_FALSE(readSettingsFile(dir + "/big", s, complaints));
    EXPECT_FALSE(s.hasUnit);
    EXPECT_EQ(complaints.size(), 3u);
}

TEST_F(SettingsFile, AWriteGoesThroughATemporaryFileAndReadsBack)
{
    DesignerSettings s;
    s.hasUnit = true;
    s.unit = UnitMillimetre;
    std::string path = dir + "/new/deeper/settings";   // the folders are made
    ASSERT_TRUE(writeSettingsFile(path, s));
    EXPECT_EQ(readFileBytes(path), "# KALVEDO settings\nunit = mm\n");
    EXPECT_EQ(filesIn(dir + "/new/deeper"), std::vector<std::string>{"settings"}); // no temporary file left
    DesignerSettings back;
    std::vector<std::string> complaints;
    ASSERT_TRUE(readSettingsFile(path, back, complaints));
    EXPECT_TRUE(back.hasUnit);
    EXPECT_EQ(back.unit, UnitMillimetre);

    writeFileBytes(dir + "/plain", "");                // a folder that cannot be made: refused, nothing left
    EXPECT_FALSE(writeSettingsFile(dir + "/plain/settings", s));
    EXPECT_EQ(readFileBytes(dir + "/plain"), "");
}

// The config folder: $XDG_CONFIG_HOME/kalvedo, else ~/.config/kalvedo.
TEST_F(SettingsFile, TheFolderFollowsXdgConfigHomeThenHome)
{
    setenv("XDG_CONFIG_HOME", (dir + "/cfg").c_str(), 1);
    EXPECT_EQ(settingsFilePath(), dir + "/cfg/kalvedo/settings");
    setenv("XDG_CONFIG_HOME", "relative/path", 1);     // not absolute: ignored, as the rule says
    setenv("HOME", dir.c_str(), 1);
    EXPECT_EQ(settingsFilePath(), dir + "/.config/kalvedo/settings");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFilePath(), dir + "/.config/kalvedo/settings");
}

// J runs through m, cm and mm and each switch is remembered: the next start speaks the last.
TEST(UnitKey, JSwitchesTheUnitAndTheNextStartTakesIt)
{
    std::string path = std::string(testConfigFolder()) + "/kalvedo/settings";
    startHeadlessDesigner();
    EXPECT_EQ(designUnit, UnitMetre);
    const uint8_t order[] = {UnitCentimetre, UnitMillimetre, UnitMetre, UnitCentimetre};
    for (uint8_t expected : order) {
        typeKeys("j");
        runPasses(1);
        EXPECT_EQ(designUnit, expected);
        EXPECT_EQ(readFileBytes(path), std::string("# KALVEDO settings\nunit = ") + designUnitName(expected) + "\n");
    }
    stopHeadlessDesigner();
    designUnit = UnitMetre;                            // as a new process would begin
    startHeadlessDesigner();
    EXPECT_EQ(designUnit, UnitCentimetre);
    EXPECT_EQ(gridStepCaption(false).substr(0, 5), "Krok ");
    EXPECT_EQ(gridStepCaption(false).substr(gridStepCaption(false).size() - 3), " cm");
}

TEST(UnitKey, AJunkSettingsFileIsIgnoredWithAMessage)
{
    std::string folder = std::string(testConfigFolder()) + "/kalvedo";
    mkdir(folder.c_str(), 0700);                       // there already when an earlier case of this process made it
    writeFileBytes(folder + "/settings", "unit = furlong\n\x01\x02\x03\n");
    designUnit = UnitMetre;
    testing::internal::CaptureStderr();
    startHeadlessDesigner();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(designUnit, UnitMetre);
    EXPECT_NE(said.find("line 1: the unit must be m, cm or mm, not 'furlong' (ignored)"), std::string::npos) << said;
    EXPECT_NE(said.find("line 2:"), std::string::npos) << said;
}

TEST(UnitOption, UnitOnTheCommandLineOverridesTheFileForThisRun)
{
    std::string folder = std::string(testConfigFolder()) + "/kalvedo";
    mkdir(folder.c_str(), 0700);                       // there already when an earlier case of this process made it
    writeFileBytes(folder + "/settings", "unit = cm\n");
    struct Case {
        std::vector<const char *> args;
        uint8_t unit;
        bool english;
    };
    const Case cases[] = {
        {{"kalvedo"}, UnitCentimetre, false},
        {{"kalvedo", "--unit", "mm"}, UnitMillimetre, false},
        {{"kalvedo", "--unit=m"}, UnitMetre, false},
        {{"kalvedo", "--unit", "m", "ENGLISH"}, UnitMetre, true}, // the first other argument still counts
        {{"kalvedo", "ENGLISH", "--unit", "mm"}, UnitMillimetre, true},
    };
    for (const Case &c : cases) {
        englishUi = false;
        startHeadlessDesignerWith(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(designUnit, c.unit) << c.args.size();
        EXPECT_EQ(englishUi, c.english) << c.args.size();
        stopHeadlessDesigner();
    }
    EXPECT_EQ(readFileBytes(folder + "/settings"), "unit = cm\n"); // the option is for the run: the file stays
}

TEST(UnitOption, ABadUnitEndsTheProgramWithAMessage)
{
    // The status the entry ends with before start-up: 2, with the message on stderr.
    for (const char *bad : {"km", "", "M"}) {
        const char *argv[] = {"kalvedo", "--unit", bad};
        testing::internal::CaptureStderr();
        EXPECT_EQ(applyArguments(3, const_cast<char **>(argv)), 2) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--unit takes m, cm or mm"), std::string::npos) << bad;
    }
    const char *argv[] = {"kalvedo", "--unit"};        // the value missing
    testing::internal::CaptureStderr();
    EXPECT_EQ(applyArguments(2, const_cast<char **>(argv)), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--unit takes m, cm or mm"), std::string::npos);
    const char *good[] = {"kalvedo", "--unit", "cm"};  // a good one goes on to start-up
    EXPECT_EQ(applyArguments(3, const_cast<char **>(good)), -1);
    EXPECT_EQ(designUnit, UnitCentimetre);
    designUnit = UnitMetre;
}

} // namespace
