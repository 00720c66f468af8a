// child_process.h: work run in a forked child whose bytes come back through a pipe, so that a
// crash or an endless loop inside a library under test (CGAL in the cross-checks) ends only the
// child and the check goes on. Header-only and free of CGAL, for the cross-checks built against
// either CGAL.
//
// Index
//   - Child:    ChildResult, runInChild
//   - Records:  toBytes, fromBytes (plain records through the pipe)
#pragma once
#include <sys/wait.h>  // Required for: waitpid(), WIFEXITED(), WEXITSTATUS()
#include <unistd.h>    // Required for: fork(), pipe(), read(), write(), close(), alarm(), _exit()

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace child_process {

//----------------------------------------------------------------------------------
// Child
//----------------------------------------------------------------------------------

// How the child ended and what it sent.
struct ChildResult {
    bool exited;                                       // it ran and ended by exit, not by a signal
    int status;                                        // its exit status when exited, else -1
    std::string bytes;                                 // all it wrote
};

// Runs work in a child process: work fills bytes and gives the exit status. With alarmSeconds
// above 0 a child still running after that long is ended by the alarm. A pipe or fork that
// fails counts as a child that did not exit.
inline ChildResult runInChild(const std::function<int(std::string &)> &work, unsigned alarmSeconds = 0)
{
    ChildResult result{false, -1, {}};
    int fd[2];
    if (pipe(fd) != 0) return result;
    std::fflush(stdout);                               // nothing buffered twice
    pid_t pid = fork();
    if (pid < 0) {
        close(fd[0]);
        close(fd[1]);
        return result;
    }
    if (pid == 0) {
        close(fd[0]);
        if (alarmSeconds > 0) alarm(alarmSeconds);
        std::string out;
        int status = work(out);
        const char *p = out.data();
        size_t n = out.size();
        while (n > 0) {
            ssize_t w = write(fd[1], p, n);
            if (w <= 0) break;
            p += w;
            n -= static_cast<size_t>(w);
        }
        close(fd[1]);
        _exit(status);
    }
    close(fd[1]);
    char buf[65536];
    for (;;) {
        ssize_t r = read(fd[0], buf, sizeof buf);
        if (r <= 0) break;
        result.bytes.append(buf, static_cast<size_t>(r));
    }
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------

// The bytes of plain records, as the child sends them.
template <class T> std::string toBytes(const std::vector<T> &records)
{
    return std::string(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(T));
}

// The whole records in bytes (a cut-off tail is dropped).
template <class T> std::vector<T> fromBytes(const std::string &bytes)
{
    std::vector<T> records;
    for (size_t i = 0; i + sizeof(T) <= bytes.size(); i += sizeof(T)) {
        T r;
        std::memcpy(&r, bytes.data() + i, sizeof r);
        records.push_back(r);
    }
    return records;
}

}  // namespace child_process
