// export_files.cpp: where an export goes: temporary files beside the target, on the disk
// before they are renamed into place when complete; devices, FIFOs and descriptors written
// into directly; and the groups of files a slot export writes at once.
//
// Index
//   - Formats and failures
//   - Temporary files
//   - Slot groups
//   - writeRoofExport, exportRoofFile, exportRoofToDescriptor, exportRoofToStream
#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: stat(), fchmod()
#include <unistd.h>    // Required for: close(), unlink(), fsync(), fchown(), getpid()

#include <cerrno>    // Required for: errno
#include <cstdio>    // Required for: rename(), fopen(), fread(), fwrite(), fgets(), sscanf()
#include <cstdlib>   // Required for: getenv(), mkstemps()
#include <cstring>   // Required for: strerror_r()

#include "model/export_target.h"
#include "model/fp_hold.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Formats and failures
//----------------------------------------------------------------------------------
const char *exportExtension(RoofExportFormat format)
{
    static constexpr char names[exportFormatCount][10] = {"obj", "dxf", "svg", "pdf", "json", "glb", "city.json"};
    return names[format];
}

// What failed, and the system's reason when there is one.
static std::string failure(const std::string &what, int err)
{
    if (err == 0) return what;
    char reason[256];
    return what + ": " + strerror_r(err, reason, sizeof reason);  // the thread's own buffer, not strerror's
}

std::string exportWriteFailure(const char *path, int err) { return failure(std::string("cannot write ") + path, err); }

//----------------------------------------------------------------------------------
// Temporary files
//----------------------------------------------------------------------------------
// The process's file creation mask, read without setting it (umask() can only set it, and
// setting it, even back, would change it for every thread's files meanwhile). The kernel
// gives it in /proc/self/status; where that cannot be read, the usual 022.
static mode_t fileCreationMask()
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 022;
    char line[256];
    unsigned mask = 022;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(f);
    return static_cast<mode_t>(mask & 0777);
}

// A new empty file in finalPath's folder (so that the rename stays on one file system), named
// ".NAME.OWNER.PID.XXXXXX.tmp" so that whose it is shows and a later run of the owner can
// remove it once its process is gone. A new file gets the mode any new file gets under the
// process's mask; a replaced one keeps its permission bits (never a setuid or setgid bit)
// and, where the process may give them, its owner and group.
std::string startExportTemp(const std::string &finalPath, const char *owner, ExportTemp &temp)
{
    temp.finalPath = finalPath;
    temp.tempPath.clear();
    size_t slash = finalPath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    std::string pattern = folder + "." + name + "." + owner + "." + std::to_string(::getpid()) + ".XXXXXX.tmp";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkstemps(buffer.data(), 4);
    if (fd < 0) return failure("cannot create a file beside " + finalPath, errno);
    struct stat old;
    mode_t mode;
    if (::stat(finalPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            }                                          // not ours to give: the file becomes the writer's
        }
        mode = old.st_mode & 01777;                    // setuid and setgid never pass to a new file
    } else {
        mode = 0666 & ~fileCreationMask();
    }
    ::fchmod(fd, mode);
    ::close(fd);
    temp.tempPath = buffer.data();
    return "";
}

// The temporary's bytes on the disk before it takes the final name, as the outline saves.
static std::string syncToDisk(const ExportTemp &t)
{
    int fd = ::open(t.tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure("cannot write " + t.finalPath, errno);
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    return ok ? "" : failure("cannot write " + t.finalPath, err);
}

//----------------------------------------------------------------------------------
// Slot groups
//----------------------------------------------------------------------------------
// A folder in a file's place would stop its rename half-way through the group: that is
// found before any file moves.
std::string commitExportTemps(std::vector<ExportTemp> &temps)
{
    for (ExportTemp &t : temps) {
        struct stat st;
        if (::stat(t.finalPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            dropExportTemps(temps);
            return failure("a folder stands where " + t.finalPath + " should go", 0);
        }
    }
    for (ExportTemp &t : temps) {
        std::string why = syncToDisk(t);
        if (!why.empty()) {
            dropExportTemps(temps);
            return why;
        }
    }
    for (ExportTemp &t : temps) {
        if (std::rename(t.tempPath.c_str(), t.finalPath.c_str()) != 0) {
            int err = errno;
            std::string why = failure("cannot rename into " + t.finalPath, err);
            dropExportTemps(temps);
            return why;
        }
        t.tempPath.clear();
    }
    return "";
}

void dropExportTemps(std::vector<ExportTemp> &temps)
{
    for (ExportTemp &t : temps) {
        if (!t.tempPath.empty()) ::unlink(t.tempPath.c_str());
        t.tempPath.clear();
    }
}

//----------------------------------------------------------------------------------
// writeRoofExport, exportRoofFile, exportRoofToDescriptor, exportRoofToStream
//----------------------------------------------------------------------------------
// The libraries compute with faults of their own: they run with the calling thread's traps
// held (model/fp_hold.h). A model that could not be built is written as JSON alone (its
// outline and why); the other formats say why they cannot be.
std::string writeRoofExport(const RoofModel &model, RoofExportFormat format, const char *path, const ExportOptions &options)
{
    if (!model.built && format != ExportJson) return model.message.empty() ? "there is no roof to export" : "there is no roof to export: " + model.message;
    FpHold hold;
    switch (format) {
    case ExportObj: return writeRoofObj(model, path, options);
    case ExportDxf: return writeRoofDxf(model, path, options);
    case ExportSvg: return writeRoofDrawing(model, path, false, options);
    case ExportPdf: return writeRoofDrawing(model, path, true, options);
    case ExportJson: return writeRoofJson(model, path, options);
    case ExportGltf: return writeRoofGltf(model, path, options);
    case ExportCityJson: return writeRoofCityJson(model, path, options);
    }
    return exportWriteFailure(path, 0);
}

// Through the target the path names: a regular file through a temporary renamed over it, a
// device, FIFO or descriptor written into directly from a finished temporary.
std::string exportRoofFile(const RoofModel &model, RoofExportFormat format, const char *path, const ExportOptions &options)
{
    ExportTarget target = classifyExportTarget(path);
    if (target.kind == TargetRefused) return target.reason;
    if (target.kind != TargetFile) {
        if (target.kind == TargetDescriptor) return exportRoofToDescriptor(model, format, target.descriptor, options);
        int fd = ::open(target.finalPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); // never O_CREAT: a device or FIFO is not made
        if (fd < 0) return exportWriteFailure(path, errno);
        struct stat st;
        std::string why;
        if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) why = failure(std::string(path) + " changed while it was opened", 0);
        if (why.empty()) why = exportRoofToDescriptor(model, format, fd, options);
        if (::close(fd) != 0 && why.empty()) why = exportWriteFailure(path, errno);
        return why;
    }
    std::vector<ExportTemp> temps(1);
    std::string why = startExportTemp(target.finalPath, options.tempOwner, temps[0]);
    if (!why.empty()) return why;
    ExportOptions o = options;
    if (format == ExportObj && !options.objZUp) why = startObjMaterials(target.finalPath, temps, o); // y-up OBJs name their materials beside them
    if (why.empty()) why = writeRoofExport(model, format, temps[0].tempPath.c_str(), o);
    if (!why.empty()) {
        dropExportTemps(temps);
        return why;
    }
    return commitExportTemps(temps);
}

std::string exportTempFolder()
{
    const char *dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

std::string exportRoofToDescriptor(const RoofModel &model, RoofExportFormat format, int fd, const ExportOptions &options)
{
    std::vector<ExportTemp> temps(1);
    std::string why = startExportTemp(exportTempFolder() + "/kalvedo-export." + exportExtension(format), options.tempOwner, temps[0]);
    if (!why.empty()) return why;
    why = writeRoofExport(model, format, temps[0].tempPath.c_str(), options);
    if (why.empty()) why = copyExportToDescriptor(temps[0].tempPath.c_str(), fd);
    dropExportTemps(temps);
    return why;
}

// The writers want a file: one in the temporary folder, copied out through the stream (which
// may be one in memory, without a descriptor) and removed.
std::string exportRoofToStream(const RoofModel &model, RoofExportFormat format, std::FILE *out, const ExportOptions &options)
{
    std::vector<ExportTemp> temps(1);
    std::string why = startExportTemp(exportTempFolder() + "/kalvedo-export." + exportExtension(format), options.tempOwner, temps[0]);
    if (!why.empty()) return why;
    ExportOptions o = options;
    o.mtlName.clear();                                 // no materials file beside standard output
    why = writeRoofExport(model, format, temps[0].tempPath.c_str(), o);
    if (why.empty()) {
        std::FILE *in = std::fopen(temps[0].tempPath.c_str(), "rb");
        bool ok = in != nullptr;
        char buf[65536];
        size_t n;
        while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
        if (in != nullptr && std::ferror(in)) ok = false;
        if (in != nullptr) std::fclose(in);
        if (ok) ok = std::fflush(out) == 0;
        if (!ok) why = failure("cannot write to standard output", errno);
    }
    dropExportTemps(temps);
    return why;
}
