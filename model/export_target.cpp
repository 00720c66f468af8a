// export_target.cpp: an export's path looked at before writing (links followed one by one,
// the process's descriptors recognised), two targets compared as files, stale temporaries
// removed, and a finished export copied onto a descriptor.
//
// Index
//   - Paths
//   - classifyExportTarget
//   - sameExportFile
//   - Temporaries
//   - copyExportToDescriptor
#include "model/export_target.h"

#include <dirent.h>    // Required for: opendir(), readdir(), closedir()
#include <fcntl.h>     // Required for: open()
#include <signal.h>    // Required for: kill()
#include <sys/stat.h>  // Required for: stat(), lstat(), fstat()
#include <unistd.h>    // Required for: readlink(), getpid(), geteuid(), read(), write(), close()

#include <cerrno>   // Required for: errno
#include <climits>  // Required for: PATH_MAX
#include <cstdlib>  // Required for: realpath(), free(), strtol()
#include <cstring>  // Required for: strerror_r(), strncmp(), strlen()

//----------------------------------------------------------------------------------
// Paths
//----------------------------------------------------------------------------------
constexpr int linkHops = 40;                           // as the kernel's limit on links in one lookup

// The folder part of path ("." when it has none) and the name after it.
struct PathParts {
    std::string folder;                                // "." for a bare name, "/" at the root
    std::string name;                                  // after the last slash
};
static PathParts splitPath(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// The path with every link of it resolved, "" when it cannot be.
static std::string resolved(const std::string &path)
{
    char *r = ::realpath(path.c_str(), nullptr);
    if (r == nullptr) return "";
    std::string s = r;
    std::free(r);
    return s;
}

// A whole non-negative number made of the text's digits, else -1.
static long wholeNumber(const std::string &text)
{
    if (text.empty() || text.size() > 9) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

// The descriptor a path names when its folder is the process's descriptor folder
// (/proc/<pid>/fd or /proc/<pid>/task/<tid>/fd once resolved), or one of the names the C
// library gives the standard streams; else -1.
static int descriptorNamed(const std::string &path)
{
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    const PathParts parts = splitPath(path);
    const std::string &folder = parts.folder;
    long n = wholeNumber(parts.name);
    if (n < 0) return -1;
    if (folder == "/dev/fd" || folder == "/proc/self/fd" || folder == "/proc/thread-self/fd") return static_cast<int>(n);
    std::string real = resolved(folder);
    std::string own = "/proc/" + std::to_string(::getpid());
    if (real == own + "/fd") return static_cast<int>(n);
    if (real.compare(0, own.size() + 6, own + "/task/") == 0 && real.size() > 3 && real.compare(real.size() - 3, 3, "/fd") == 0) return static_cast<int>(n);
    return -1;
}

//----------------------------------------------------------------------------------
// classifyExportTarget
//----------------------------------------------------------------------------------
static ExportTarget refused(ExportTarget t, const std::string &reason)
{
    t.kind = TargetRefused;
    t.reason = reason;
    return t;
}

ExportTarget classifyExportTarget(const char *path)
{
    ExportTarget t;
    t.path = path;
    std::string p = path;
    if (p == "-") p = "/dev/stdout";
    for (int hop = 0;; hop++) {
        if (hop == linkHops) return refused(t, "too many links lead from " + t.path);
        int fd = descriptorNamed(p);
        if (fd >= 0) {
            t.kind = TargetDescriptor;
            t.descriptor = fd;
            struct stat st;
            if (::fstat(fd, &st) != 0) return refused(t, t.path + " names descriptor " + std::to_string(fd) + ", which is not open");
            if (S_ISDIR(st.st_mode)) return refused(t, t.path + " names descriptor " + std::to_string(fd) + ", a folder");
            t.known = true;
            t.device = st.st_dev;
            t.inode = st.st_ino;
            return t;
        }
        struct stat lst;
        if (::lstat(p.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) break;
        char target[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), target, sizeof target - 1);
        if (n < 0) break;
        target[n] = '\0';
        p = target[0] == '/' ? std::string(target) : splitPath(p).folder + "/" + target;
    }
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) {                 // not there yet (or not to be looked at: creating it says why)
        const PathParts parts = splitPath(p);
        std::string real = resolved(parts.folder);
        t.kind = TargetFile;
        t.finalPath = real.empty() ? p : (real == "/" ? "/" : real + "/") + parts.name; // a missing folder: creating the file says so
        return t;
    }
    t.known = true;
    t.device = st.st_dev;
    t.inode = st.st_ino;
    if (S_ISREG(st.st_mode)) {
        t.kind = TargetFile;
        std::string real = resolved(p);
        t.finalPath = real.empty() ? p : real;
        return t;
    }
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        t.kind = TargetDevice;
        t.finalPath = p;
        return t;
    }
    if (S_ISDIR(st.st_mode)) return refused(t, "a folder stands where " + t.path + " should go");
    if (S_ISSOCK(st.st_mode)) return refused(t, t.path + " is a socket");
    return refused(t, t.path + " is neither a regular file nor a character device nor a FIFO");
}

//----------------------------------------------------------------------------------
// sameExportFile
//----------------------------------------------------------------------------------
bool sameExportFile(const ExportTarget &a, const ExportTarget &b)
{
    if (a.known && b.known) return a.device == b.device && a.inode == b.inode;
    if (a.known != b.known) return false;              // one exists, the other not yet
    return a.kind == TargetFile && b.kind == TargetFile && a.finalPath == b.finalPath;
}

//----------------------------------------------------------------------------------
// Temporaries
//----------------------------------------------------------------------------------
pid_t exportTempOwnerPid(const char *name, const char *owner)
{
    size_t len = std::strlen(name), ownerLen = std::strlen(owner);
    const size_t tail = 6 + 4;                         // "XXXXXX" and ".tmp"
    if (len < 1 + ownerLen + 4 + tail || name[0] != '.') return 0;
    if (std::strcmp(name + len - 4, ".tmp") != 0) return 0;
    size_t end = len - tail - 1;                        // the dot before XXXXXX
    if (name[end] != '.') return 0;
    size_t start = end;                                // the pid's digits run back from there
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') start--;
    if (start == end || end - start > 9 || start < ownerLen + 2) return 0;
    if (name[start - 1] != '.' || std::strncmp(name + start - 1 - ownerLen, owner, ownerLen) != 0 || name[start - 2 - ownerLen] != '.') return 0;
    return static_cast<pid_t>(std::strtol(std::string(name + start, end - start).c_str(), nullptr, 10));
}

int removeStaleExportTemps(const std::string &folder, const char *owner)
{
    DIR *d = ::opendir(folder.c_str());
    if (d == nullptr) return 0;
    int removed = 0;
    while (const dirent *e = ::readdir(d)) {
        pid_t pid = exportTempOwnerPid(e->d_name, owner);
        if (pid <= 0) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue; // still running (or someone else's to say)
        std::string path = folder + "/" + e->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlink(path.c_str()) == 0) removed++;
    }
    ::closedir(d);
    return removed;
}

//----------------------------------------------------------------------------------
// copyExportToDescriptor
//----------------------------------------------------------------------------------
// What failed, and the system's reason.
static std::string failedWith(const std::string &what, int err)
{
    char reason[256];
    return what + ": " + strerror_r(err, reason, sizeof reason);
}

std::string copyExportToDescriptor(const char *path, int fd)
{
    int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) return failedWith("cannot read the export back", errno);
    char buf[65536];
    std::string why;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = failedWith("cannot read the export back", errno);
            break;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                why = failedWith("the write failed", w < 0 ? errno : EIO);
                break;
            }
            done += w;
        }
        if (!why.empty()) break;
    }
    ::close(in);
    return why;
}
