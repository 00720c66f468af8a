// crash_save.cpp: the crash save's name and folder.
//
// Index
//   - Names (crashSaveName)
//   - The state folder
//   - Writing (writeCrashSave)
#include "crash_save.h"

#include <sys/stat.h>  // Required for: mkdir()
#include <unistd.h>    // Required for: access()

#include <cerrno>   // Required for: errno, ENOENT
#include <cstdlib>  // Required for: getenv()
#include <cstring>  // Required for: strlen(), memcpy()

#include "app/outline_files.h"

//----------------------------------------------------------------------------------
// Names
//----------------------------------------------------------------------------------
// text onto path at *used; false when it does not fit.
static bool append(char path[crashPathSize], size_t &used, const char *text)
{
    size_t n = std::strlen(text);
    if (used + n + 1 > crashPathSize) return false;
    std::memcpy(path + used, text, n + 1);
    used += n;
    return true;
}

bool crashSaveName(const char *folder, char path[crashPathSize])
{
    for (int k = 0; k < 10000; k++) {
        size_t used = 0;
        char number[8] = {0};                          // k in decimal, none for 0
        if (k > 0) {
            char digits[8];
            int d = 0;
            for (int v = k; v > 0; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
            for (int i = 0; i < d; i++) number[i] = digits[d - 1 - i];
        }
        if (!append(path, used, folder) || !append(path, used, "crash") || !append(path, used, number) ||
            !append(path, used, ".str"))
            return false;
        if (::access(path, F_OK) != 0 && errno == ENOENT) return true;
    }
    return false;
}

//----------------------------------------------------------------------------------
// The state folder
//----------------------------------------------------------------------------------
// The user's state folder for the designer, created, with its '/' at the end; false when there
// is none or it cannot be made.
static bool stateFolder(char folder[crashPathSize])
{
    size_t used = 0;
    const char *state = std::getenv("XDG_STATE_HOME");
    auto make = [&]() { return ::mkdir(folder, 0700) == 0 || errno == EEXIST; };
    if (state != nullptr && state[0] == '/') {
        if (!append(folder, used, state) || !make()) return false;
    } else {
        const char *home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return false;
        if (!append(folder, used, home) || !append(folder, used, "/.local") || !make()) return false;
        if (!append(folder, used, "/state") || !make()) return false;
    }
    if (!append(folder, used, "/kalvedo") || !make()) return false;
    return append(folder, used, "/");
}

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
int writeCrashSave(char path[crashPathSize])
{
    if (crashSaveName("", path) && saveOutline(path)) return 1;
    char here[crashPathSize];                          // the name tried here, for the report
    std::memcpy(here, path, crashPathSize);
    char folder[crashPathSize];
    if (stateFolder(folder) && crashSaveName(folder, path) && saveOutline(path)) return 2;
    std::memcpy(path, here, crashPathSize);
    return 0;
}
