// export_files.cpp: where an export goes: temporary files beside the target renamed into
// place when complete, standard output, and the groups of files a slot export writes at once.
//
// Index
//   - Formats and failures
//   - Temporary files
//   - Slot groups
//   - writeRoofExport, exportRoofFile, exportRoofToStream
#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: stat(), fchmod()
#include <unistd.h>    // Required for: close(), unlink(), mkstemp()

#include <cerrno>    // Required for: errno
#include <cstdio>    // Required for: rename(), fopen(), fread(), fwrite(), fgets(), sscanf()
#include <cstdlib>   // Required for: getenv()
#include <cstring>   // Required for: strerror_r()

#include "model/fp_hold.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Formats and failures
//----------------------------------------------------------------------------------
const char *exportExtension(RoofExportFormat format)
{
    static constexpr const char *names[exportFormatCount] = {"obj", "dxf", "svg", "pdf", "json", "glb"};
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

// A new empty file named after finalPath with a unique ending, in the same folder (so that the
// rename stays on one file system), with the mode a new file gets, or the old file's mode.
std::string startExportTemp(const std::string &finalPath, ExportTemp &temp)
{
    temp.finalPath = finalPath;
    std::string pattern = finalPath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        int err = errno;
        temp.tempPath.clear();
        return failure("cannot create a file beside " + finalPath, err);
    }
    struct stat old;
    mode_t mode;
    if (::stat(finalPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~fileCreationMask();
    }
    ::fchmod(fd, mode);
    ::close(fd);
    temp.tempPath = name.data();
    return "";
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
// writeRoofExport, exportRoofFile, exportRoofToStream
//----------------------------------------------------------------------------------
// The libraries compute with faults of their own: they run with the calling thread's traps
// held (model/fp_hold.h).
std::string writeRoofExport(const RoofModel &model, RoofExportFormat format, const char *path, const ExportOptions &options)
{
    if (!model.built) return "there is no roof to export";
    FpHold hold;
    switch (format) {
    case ExportObj: return writeRoofObj(model, path, options);
    case ExportDxf: return writeRoofDxf(model, path, options);
    case ExportSvg: return writeRoofDrawing(model, path, false, options);
    case ExportPdf: return writeRoofDrawing(model, path, true, options);
    case ExportJson: return writeRoofJson(model, path, options);
    case ExportGltf: return writeRoofGltf(model, path, options);
    }
    return exportWriteFailure(path, 0);
}

std::string exportRoofFile(const RoofModel &model, RoofExportFormat format, const char *path, const ExportOptions &options)
{
    std::vector<ExportTemp> temps(1);
    std::string why = startExportTemp(path, temps[0]);
    if (!why.empty()) return why;
    ExportOptions o = options;
    if (format == ExportObj && !options.objZUp) why = startObjMaterials(path, temps, o); // y-up OBJs name their materials beside them
    if (why.empty()) why = writeRoofExport(model, format, temps[0].tempPath.c_str(), o);
    if (!why.empty()) {
        dropExportTemps(temps);
        return why;
    }
    return commitExportTemps(temps);
}

// The writers want a file: one in the temporary folder, copied out and removed.
std::string exportRoofToStream(const RoofModel &model, RoofExportFormat format, std::FILE *out, const ExportOptions &options)
{
    const char *dir = std::getenv("TMPDIR");
    std::string base = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/kalvedo-export." + exportExtension(format);
    std::vector<ExportTemp> temps(1);
    std::string why = startExportTemp(base, temps[0]);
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
