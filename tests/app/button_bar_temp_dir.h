// button_bar_temp_dir.h: a test fixture for the slot commands through scripted keys: each case
// in a fresh directory of its own (outline_files_temp_dir.h), with the headless input reset, the
// screen open, the text font registered and the button bar created.
#pragma once
#include "app/shell.h"
#include "display/buttons.h"
#include "display/czech_text.h"
#include "outline_files_temp_dir.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"

class ButtonBarTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        hlReset();
        gfxOpen(false);
        registerTextFont();
        createAllButtons();                            // the bar's own Load, Save and Export buttons
        installFileCommands();                         // the keys L, S and X reach them
    }
    void TearDown() override
    {
        listClear(buttons);
        gfxClose();
        TempDirTest::TearDown();
    }
};
