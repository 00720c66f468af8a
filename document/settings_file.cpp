// settings_file.cpp: the settings file's place, its strict reading and its safe writing.
//
// Index
//   - Path
//   - Reading
//   - Writing
//   - The designer
#include "settings_file.h"

#include <fcntl.h>     // Required for: open(), O_RDONLY, O_NONBLOCK
#include <sys/stat.h>  // Required for: fstat(), mkdir()
#include <unistd.h>    // Required for: read(), close(), write(), fsync(), getpid()

#include <cerrno>      // Required for: errno
#include <cstdio>      // Required for: std::fprintf(), std::rename(), std::remove()
#include <cstdlib>     // Required for: std::getenv()
#include <cstring>     // Required for: std::strerror()

#include "document/design_units.h"

//----------------------------------------------------------------------------------
// Path
//----------------------------------------------------------------------------------
std::string settingsFolder()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME falls through to HOME.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/kalvedo"; // a relative one is to be ignored
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/kalvedo";
    return "";
}

// An empty folder stays an empty path, which the load and save below take as their sign to stop
// before touching the disk.
std::string settingsFilePath()
{
    std::string folder = settingsFolder();
    return folder.empty() ? "" : folder + "/settings";
}

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
static std::string trimmed(const std::string &s)
{
    // With '\r' in the set, a file with CRLF line ends reads like any other. For " cm\r", a is 1
    // and b is 2, so two characters from 1 give "cm"; a line of blanks alone has no a and gives
    // "".
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A line shown in a complaint: printable ASCII only, and not too long.
static std::string shown(const std::string &s)
{
    std::string out;
    for (char c : s) {
        // The length is tested before each character is added, so 40 characters are shown whole
        // and a 41st turns into "...".
        if (out.size() >= 40) return out + "...";
        out += c >= ' ' && c < 127 ? c : '?';
    }
    return out;
}

DesignerSettings parseSettings(const std::string &text, std::vector<std::string> &complaints)
{
    DesignerSettings settings;
    size_t at = 0;
    // The count advances in the loop header, so lines left by continue are still numbered.
    for (int lineNumber = 1; at < text.size(); ++lineNumber) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A last line without '\n' moves at to the end of the text, which ends the loop after that
        // line is handled.
        at = end == std::string::npos ? text.size() : end + 1;
        std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        // This must come before value.c_str() below, where the text would end at the NUL and hide
        // whatever follows it.
        if (t.find('\0') != std::string::npos) {
            complaints.push_back(where + "a NUL byte");
            continue;
        }
        // The first '=' splits the line, so "unit = cm = x" has the value "cm = x".
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            complaints.push_back(where + "no 'key = value': '" + shown(t) + "'");
            continue;
        }
        std::string key = trimmed(t.substr(0, eq)), value = trimmed(t.substr(eq + 1));
        if (key == "unit") {
            // A local takes the result, so a refused name leaves the unit of an earlier good line
            // standing; of several good lines the last one wins.
            uint8_t unit = 0;
            if (!designUnitFromName(value.c_str(), unit)) {
                complaints.push_back(where + "the unit must be m, cm or mm, not '" + shown(value) + "'");
                continue;
            }
            settings.hasUnit = true;
            settings.unit = unit;
        } else {
            complaints.push_back(where + "unknown key '" + shown(key) + "'");
        }
    }
    return settings;
}

bool readSettingsFile(const std::string &path, DesignerSettings &settings, std::vector<std::string> &complaints)
{
    settings = DesignerSettings();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); // a FIFO must not block the start
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true; // no settings yet: the defaults
        complaints.push_back(std::strerror(errno));
        return false;
    }
    // Asking the open descriptor, not the path, makes sure the file examined is the one read
    // below.
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        complaints.push_back("not a regular file");
        return false;
    }
    if (st.st_size > static_cast<off_t>(settingsFileMaxBytes)) {
        ::close(fd);
        complaints.push_back("larger than " + std::to_string(settingsFileMaxBytes) + " bytes");
        return false;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            complaints.push_back(std::strerror(errno));
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The check after each block bounds the text at the limit plus one buffer, 65536 + 4096
        // bytes.
        if (text.size() > settingsFileMaxBytes) {      // it grew while being read
            ::close(fd);
            complaints.push_back("larger than " + std::to_string(settingsFileMaxBytes) + " bytes");
            return false;
        }
    }
    ::close(fd);
    // Complaints about single lines still end in true; the caller tells an ignored line from an
    // ignored file by the result alone.
    settings = parseSettings(text, complaints);
    return true;
}

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
std::string settingsText(const DesignerSettings &settings)
{
    std::string text = "# KALVEDO settings\n";
    if (settings.hasUnit) text += std::string("unit = ") + designUnitName(settings.unit) + "\n";
    return text;
}

static bool makeFolder(const std::string &folder)
{
    // The search starts at 1 to pass over a leading '/'. For "/a/b" the parts are "/a" and then,
    // with no slash left, the whole "/a/b"; a folder that already exists is passed over through
    // EEXIST.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool writeSettingsFile(const std::string &path, const DesignerSettings &settings)
{
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash))) return false;
    // The temporary file sits beside the target because rename() cannot cross file systems; the
    // process id keeps two running designers off each other's file.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string text = settingsText(settings);
    size_t done = 0;
    while (done < text.size()) {
        // write() may take only part of the text, so done moves on by what was taken and the rest
        // is tried again.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The data is forced to disk before the rename, so the settings name does not come to stand
    // for unwritten contents.
    bool ok = done == text.size() && ::fsync(fd) == 0;
    // close() stands first in the condition so that it runs even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    // remove() may change errno, which saveDesignerSettings prints after this returns.
    int saved = errno;
    std::remove(temp.c_str());
    errno = saved;
    return false;
}

//----------------------------------------------------------------------------------
// The designer
//----------------------------------------------------------------------------------
void loadDesignerSettings()
{
    std::string path = settingsFilePath();
    if (path.empty()) return;
    DesignerSettings settings;
    std::vector<std::string> complaints;
    bool read = readSettingsFile(path, settings, complaints);
    for (const std::string &c : complaints)
        std::fprintf(stderr, "kalvedo: %s: %s%s\n", path.c_str(), c.c_str(), read ? " (ignored)" : " (the file is ignored)");
    // Without a unit in the file, designUnit keeps the value it had before the load.
    if (read && settings.hasUnit) designUnit = settings.unit;
}

bool saveDesignerSettings()
{
    std::string path = settingsFilePath();
    if (path.empty()) return false;
    // The file is made anew from designUnit alone, so comments and unknown lines of the old one
    // are not carried over.
    DesignerSettings settings;
    settings.hasUnit = true;
    settings.unit = designUnit;
    if (writeSettingsFile(path, settings)) return true;
    std::fprintf(stderr, "kalvedo: %s could not be written: %s\n", path.c_str(), std::strerror(errno));
    return false;
}
