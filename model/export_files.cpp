// export_files.cpp: where an export goes: temporary files beside the target renamed into
// place when complete, standard output, and the groups of files a slot export writes at once.
//
// Index
//   - Formats and settings
//   - Temporary files
//   - Slot groups
//   - writeRoofExport, exportRoofFile, exportRoofToStream
#include <fcntl.h>     // Required for: open()
#include <sys/stat.h>  // Required for: stat(), fchmod(), umask()
#include <unistd.h>    // Required for: close(), unlink(), mkstemp()

#include <cerrno>    // Required for: errno
#include <cstdio>    // Required for: rename(), fopen(), fread(), fwrite()
#include <cstdlib>   // Required for: getenv()
#include <cstring>   // Required for: strerror()

#include "foundation/fp_env.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Formats and settings
//----------------------------------------------------------------------------------
double exportUnit = 1.0;                               // metres per world unit
std::string exportError;                               // why the last write failed

const char *exportExtension(RoofExportFormat format)
{
    static const char *const names[exportFormatCount] = {"obj", "dxf", "svg", "pdf", "json"};
    return names[format];
}

static void noteError(const std::string &what, int err)
{
    exportError = what;
    if (err != 0) exportError += std::string(": ") + std::strerror(err);
}

//----------------------------------------------------------------------------------
// Temporary files
//----------------------------------------------------------------------------------
// A new empty file named after finalPath with a unique ending, in the same folder (so that the
// rename stays on one file system), with the mode a new file gets, or the old file's mode.
bool startExportTemp(const std::string &finalPath, ExportTemp &temp)
{
    temp.finalPath = finalPath;
    std::string pattern = finalPath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        noteError("cannot create a file beside " + finalPath, errno);
        temp.tempPath.clear();
        return false;
    }
    struct stat old;
    mode_t mode;
    if (::stat(finalPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    temp.tempPath = name.data();
    return true;
}

//----------------------------------------------------------------------------------
// Slot groups
//----------------------------------------------------------------------------------
// A folder in a file's place would stop its rename half-way through the group: that is
// found before any file moves.
bool commitExportTemps(std::vector<ExportTemp> &temps)
{
    for (ExportTemp &t : temps) {
        struct stat st;
        if (::stat(t.finalPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            noteError("a folder stands where " + t.finalPath + " should go", 0);
            dropExportTemps(temps);
            return false;
        }
    }
    for (ExportTemp &t : temps) {
        if (std::rename(t.tempPath.c_str(), t.finalPath.c_str()) != 0) {
            noteError("cannot rename into " + t.finalPath, errno);
            dropExportTemps(temps);
            return false;
        }
        t.tempPath.clear();
    }
    return true;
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
// The libraries compute with faults of their own: they run with the traps suspended.
bool writeRoofExport(RoofExportFormat format, const char *path)
{
    if (!roofModel.built) {
        noteError("there is no roof to export", 0);
        return false;
    }
    exportError.clear();
    int traps = fpTrapsSuspend();
    bool ok = false;
    switch (format) {
    case ExportObj: ok = writeRoofObj(path); break;
    case ExportDxf: ok = writeRoofDxf(path); break;
    case ExportSvg: ok = writeRoofDrawing(path, false); break;
    case ExportPdf: ok = writeRoofDrawing(path, true); break;
    case ExportJson: ok = writeRoofJson(path); break;
    }
    fpTrapsResume(traps);
    if (!ok && exportError.empty()) noteError(std::string("cannot write ") + path, errno);
    return ok;
}

bool exportRoofFile(RoofExportFormat format, const char *path)
{
    std::vector<ExportTemp> temps(1);
    if (!startExportTemp(path, temps[0])) return false;
    if (!writeRoofExport(format, temps[0].tempPath.c_str())) {
        dropExportTemps(temps);
        return false;
    }
    return commitExportTemps(temps);
}

// The writers want a file: one in the temporary folder, copied out and removed.
bool exportRoofToStream(RoofExportFormat format, std::FILE *out)
{
    const char *dir = std::getenv("TMPDIR");
    std::string base = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/kalvedo-export." + exportExtension(format);
    std::vector<ExportTemp> temps(1);
    if (!startExportTemp(base, temps[0])) return false;
    bool ok = writeRoofExport(format, temps[0].tempPath.c_str());
    if (ok) {
        std::FILE *in = std::fopen(temps[0].tempPath.c_str(), "rb");
        ok = in != nullptr;
        char buf[65536];
        size_t n;
        while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
        if (in != nullptr && std::ferror(in)) ok = false;
        if (in != nullptr) std::fclose(in);
        if (ok) ok = std::fflush(out) == 0;
        if (!ok) noteError("cannot write to standard output", errno);
    }
    dropExportTemps(temps);
    return ok;
}
