// export_cleanup.h: the batch tool's temporaries removed when a signal ends it mid-export. The
// names live in a fixed table of character buffers the tool owns, so that the handler reads
// them without allocating; each is entered and taken out with the signals held off, so the
// handler never sees half a name or a file renamed into place.
//
// Index
//   - The table:   exportTempTable, exportTempSlots
//   - The handler: exportCleanupSignal, installExportCleanup
//   - Entries:     ExportSignalHold, holdExportSignals, releaseExportSignals, enterExportTemp, leaveExportTemp
#pragma once
#include <signal.h>    // Required for: sigaction(), sigprocmask(), raise()
#include <unistd.h>    // Required for: unlink()

#include <climits>   // Required for: PATH_MAX
#include <cstring>   // Required for: memcpy()
#include <string>

//----------------------------------------------------------------------------------
// The table
//----------------------------------------------------------------------------------
constexpr int exportTempSlots = 16;                    // more than the formats: each export has one temporary at a time
struct ExportTempTable {
    char names[exportTempSlots][PATH_MAX];             // the temporaries' paths
    volatile sig_atomic_t used[exportTempSlots];       // 1 while names[i] is a file of ours
};
static ExportTempTable exportTempTable = {};           // the process's temporaries

constexpr int exportCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE}; // the signals that end an export early

//----------------------------------------------------------------------------------
// The handler
//----------------------------------------------------------------------------------
// Async-signal-safe: unlink() on the names already there, then the signal's own action.
inline void exportCleanupSignal(int sig)
{
    for (int i = 0; i < exportTempSlots; i++)
        if (exportTempTable.used[i]) ::unlink(exportTempTable.names[i]);
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);                                      // delivered as the handler returns: the process ends as the signal says
}

// The handler for each of the signals, where they were not ignored when the tool started
// (nohup's SIGHUP stays ignored).
inline void installExportCleanup()
{
    for (int sig : exportCleanupSignals) {
        struct sigaction old;
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa = {};
        sa.sa_handler = exportCleanupSignal;
        sigemptyset(&sa.sa_mask);
        for (int other : exportCleanupSignals) sigaddset(&sa.sa_mask, other);
        ::sigaction(sig, &sa, nullptr);
    }
}

//----------------------------------------------------------------------------------
// Entries
//----------------------------------------------------------------------------------
// The signals held off while a temporary is made or moved, and given back after.
struct ExportSignalHold {
    sigset_t before;                                   // the mask to restore
};
inline ExportSignalHold holdExportSignals()
{
    ExportSignalHold hold;
    sigset_t set;
    sigemptyset(&set);
    for (int sig : exportCleanupSignals) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &hold.before);
    return hold;
}
inline void releaseExportSignals(const ExportSignalHold &hold) { ::sigprocmask(SIG_SETMASK, &hold.before, nullptr); }

// Enters a temporary's path (call with the signals held); its slot, or -1 when the table is
// full or the path too long (the file is then not removed by a signal).
inline int enterExportTemp(const std::string &path)
{
    if (path.empty() || path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < exportTempSlots; i++) {
        if (exportTempTable.used[i]) continue;
        std::memcpy(exportTempTable.names[i], path.c_str(), path.size() + 1);
        exportTempTable.used[i] = 1;
        return i;
    }
    return -1;
}
// Takes a slot out once its file is renamed or removed (call with the signals held).
inline void leaveExportTemp(int slot)
{
    if (slot >= 0) exportTempTable.used[slot] = 0;
}
