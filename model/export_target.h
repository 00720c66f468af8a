// export_target.h: what an export's path names, looked at before anything is written: a file
// to replace through a temporary beside it, a device or FIFO to write into as it is, a
// descriptor of the process (/dev/stdout, /dev/fd/N, /proc/self/fd/N) to write through, or
// something refused; whether two paths are one file; the temporaries' names and their
// removal once their process is gone; a finished export copied onto a descriptor.
//
// A public header of the model library: the batch tool and the designer look at their outputs through it.
//
// Index
//   - Targets:     ExportTargetKind, ExportTarget, classifyExportTarget
//   - Same file:   sameExportFile
//   - Temporaries: exportTempOwnerPid, removeStaleExportTemps
//   - Copying:     copyExportToDescriptor
//
// Every function reads only its parameters and the file system: nothing of the process is
// kept, so several exports may look at their targets at once.
#pragma once
#include <sys/types.h>  // Required for: dev_t, ino_t, pid_t

#include <cstdint>
#include <string>

//----------------------------------------------------------------------------------
// Targets
//----------------------------------------------------------------------------------
enum ExportTargetKind : uint8_t {
    TargetFile,                                        // a regular file or none yet: a temporary renamed over finalPath
    TargetDevice,                                      // a character device or a FIFO: opened as it is, never replaced or created
    TargetDescriptor,                                  // one of the process's descriptors: written through it (>> keeps appending)
    TargetRefused,                                     // a folder, a socket or another kind: reason says which
};

// One output path, looked at with its links followed.
struct ExportTarget {
    ExportTargetKind kind = TargetRefused;             // what is written, and how
    std::string path;                                  // as given
    std::string finalPath;                             // TargetFile: the file renamed into place (links and folders resolved); TargetDevice: the node opened
    int descriptor = -1;                               // TargetDescriptor: the descriptor's number
    bool known = false;                                // the file exists: device and inode below name it
    dev_t device = 0;                                  // st_dev of the file the path leads to
    ino_t inode = 0;                                   // st_ino of the file the path leads to
    std::string reason;                                // TargetRefused: why ("a folder stands where ... should go")
};

// Looks at path with stat() after following its links one by one: a link or a folder leading
// into the process's descriptors (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N and
// what resolves to /proc/<this pid>/fd) makes a TargetDescriptor, whatever it leads to; "-"
// is descriptor 1. A regular file or a name not there yet is a TargetFile at the end of the
// links, its folder resolved (a link is kept, its target replaced).
ExportTarget classifyExportTarget(const char *path);

//----------------------------------------------------------------------------------
// Same file
//----------------------------------------------------------------------------------
// Two targets are one file: the same device and inode when both exist, else the same final
// path once resolved (two names of one file not yet there).
bool sameExportFile(const ExportTarget &a, const ExportTarget &b);

//----------------------------------------------------------------------------------
// Temporaries
//----------------------------------------------------------------------------------
// A temporary's name (".NAME.OWNER.PID.XXXXXX.tmp", without its folder) gives the pid of the
// process that made it when OWNER is owner; else 0.
pid_t exportTempOwnerPid(const char *name, const char *owner);
// Removes, from folder, the temporaries of owner whose process no longer runs and that belong
// to this user; gives how many went.
int removeStaleExportTemps(const std::string &folder, const char *owner);

//----------------------------------------------------------------------------------
// Copying
//----------------------------------------------------------------------------------
// The bytes of the file at path written onto fd, every write checked (a full disk, a closed
// or broken output): "" when all went, else why not ("the write failed: " and the reason).
std::string copyExportToDescriptor(const char *path, int fd);
