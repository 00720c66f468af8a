// solve_exports_safety_test.cpp: kalvedo-solve's outputs on the built tool, run as the test's
// user and, where the test runs as root, once more as an ordinary user (setpriv): a link
// kept and its target replaced, modes kept without setuid, >> through /dev/stdout and
// /dev/fd/N, a FIFO and device nodes made in the test's folder written as they are, usage
// errors with nothing written, full and closed outputs, refused kinds, signals during an
// export, stale temporaries of a run that was killed.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tool_run.h"
#include "tools/export_cleanup.h"

namespace {

constexpr uid_t nobody = 65534;                        // the ordinary user the root runs are repeated as

std::string fixture(const char *name) { return std::string(KALVEDO_TEST_DATA) + "/solver/" + name; }

// Whether a JSON export is whole.
bool wholeJson(const std::string &text)
{
    try {
        return nlohmann::json::parse(text).contains("faces");
    } catch (const nlohmann::json::exception &) {
        return false;
    }
}

// The names in a folder, sorted, hidden ones too.
std::vector<std::string> listing(const std::string &dir)
{
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    while (d != nullptr) {
        const dirent *e = readdir(d);
        if (e == nullptr) break;
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    if (d != nullptr) closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// The temporaries (".....tmp") in a folder.
std::vector<std::string> temporaries(const std::string &dir)
{
    std::vector<std::string> t;
    for (const std::string &n : listing(dir))
        if (n[0] == '.' && n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0) t.push_back(n);
    return t;
}

//----------------------------------------------------------------------------------
// Fixture: a folder of the test's own with the outline in it; the tool run as the test's
// user, or as nobody
//----------------------------------------------------------------------------------
class SolveOutputs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        asNobody = GetParam();
        if (asNobody && geteuid() != 0) GTEST_SKIP() << "the ordinary user's run needs the test to run as root (setpriv changes the user)";
        if (asNobody && std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is missing";
        char tmpl[] = "/tmp/kalvedo-solve-outputs.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        char *real = realpath(tmpl, nullptr);
        dir = real;
        std::free(real);
        ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
        ASSERT_EQ(std::system(("cp '" + fixture("square.str") + "' '" + dir + "/in.str' && chmod 644 '" + dir + "/in.str'").c_str()), 0);
        if (asNobody && run("--version").status != 0) GTEST_SKIP() << "the tool cannot be run as an ordinary user from where it was built";
    }
    void TearDown() override
    {
        if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
    }

    // The tool's command up to its arguments: in the folder, after before, with the folder as
    // TMPDIR, as the user of the run; exec'd, so that its pid is the shell's.
    std::string prefix(const std::string &before = "") const
    {
        return "cd '" + dir + "' || exit 99; " + before + " exec env TMPDIR='" + dir + "' " +
               (asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") + KALVEDO_SOLVE_TOOL;
    }
    // args may end in redirections of the tool's standard output; before runs first (a reader).
    ToolRun run(const std::string &args, const std::string &before = "") { return runTool(prefix(before), args, errFile()); }
    std::string errFile() const { return "/tmp/kalvedo-solve-outputs-err." + std::to_string(getpid()); }
    std::string at(const std::string &name) const { return dir + "/" + name; }
    // A file the running user owns.
    void own(const std::string &name) const
    {
        if (asNobody) {
            ASSERT_EQ(chown(at(name).c_str(), nobody, nobody), 0);
        }
    }
    void make(const std::string &name, const std::string &bytes) const
    {
        FILE *f = std::fopen(at(name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(bytes.c_str(), f);
        std::fclose(f);
        own(name);
    }
    bool asNobody = false;
    std::string dir;
};

INSTANTIATE_TEST_SUITE_P(AsEachUser, SolveOutputs, ::testing::Values(false, true), [](const auto &info) { return info.param ? "AsNobody" : "AsTestUser"; });

//----------------------------------------------------------------------------------
// Files
//----------------------------------------------------------------------------------
// A link given as the output stays a link; its target takes the export and keeps its
// permission bits, without the setuid bit; a replaced file loses its setgid bit too (its
// other bits kept, the mask not applied to them); a new file gets the mask's mode.
TEST_P(SolveOutputs, LinkKeptTargetReplacedModesKept)
{
    make("target.json", "old");
    ASSERT_EQ(chmod(at("target.json").c_str(), 04754), 0);
    ASSERT_EQ(symlink("target.json", at("link.json").c_str()), 0);
    make("group.dxf", "old");
    ASSERT_EQ(chmod(at("group.dxf").c_str(), 02667), 0);
    ToolRun r = run("--json link.json --obj fresh.obj --dxf group.dxf in.str", "umask 027;");
    ASSERT_EQ(r.status, 0) << r.err;
    char buf[64] = {};
    ASSERT_GT(readlink(at("link.json").c_str(), buf, sizeof buf - 1), 0);
    EXPECT_STREQ(buf, "target.json");
    EXPECT_TRUE(wholeJson(readWholeFile(at("target.json"))));
    struct stat st;
    ASSERT_EQ(stat(at("target.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0754u);
    EXPECT_EQ(st.st_uid, asNobody ? nobody : geteuid());
    ASSERT_EQ(stat(at("group.dxf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0667u);
    EXPECT_GT(st.st_size, 1000);
    ASSERT_EQ(stat(at("fresh.obj").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

// >> through /dev/stdout and through a descriptor the shell opened keeps what was there; the
// ridges stay off an output an export has.
TEST_P(SolveOutputs, AppendThroughDescriptors)
{
    make("out.txt", "earlier\n");
    make("fd3.txt", "before\n");
    ToolRun r = run("--json /dev/stdout --obj /dev/fd/3 in.str >> out.txt 3>> fd3.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string out = readWholeFile(at("out.txt")), fd3 = readWholeFile(at("fd3.txt"));
    ASSERT_EQ(out.rfind("earlier\n", 0), 0u);
    EXPECT_TRUE(wholeJson(out.substr(8))) << out;
    ASSERT_EQ(fd3.rfind("before\n# KALVEDO roof", 0), 0u) << fd3;
    EXPECT_EQ(fd3.find("mtllib"), std::string::npos);  // an OBJ through a descriptor names no materials file
    struct stat st;
    ASSERT_EQ(lstat(at("out.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    ToolRun piped = run("--obj /dev/stdout in.str");   // through the test's pipe
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("# KALVEDO roof", 0), 0u);
    EXPECT_EQ(piped.out.find("100 0 50 50"), std::string::npos); // no ridge among the OBJ
}

// A FIFO is written into as it is, and stays a FIFO; an OBJ sent into one names no
// materials file and none is written beside it.
TEST_P(SolveOutputs, FifoWrittenAsItIs)
{
    ASSERT_EQ(mkfifo(at("pipe.json").c_str(), 0666), 0);
    ASSERT_EQ(chmod(at("pipe.json").c_str(), 0666), 0);
    ToolRun r = run("--json pipe.json in.str", "cat pipe.json > got.json &");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string got;
    for (int i = 0; i < 500 && !wholeJson(got); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        got = readWholeFile(at("got.json"));
    }
    EXPECT_TRUE(wholeJson(got));
    struct stat st;
    ASSERT_EQ(lstat(at("pipe.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{});

    ASSERT_EQ(mkfifo(at("pipe.obj").c_str(), 0666), 0);
    ASSERT_EQ(chmod(at("pipe.obj").c_str(), 0666), 0);
    ToolRun obj = run("--obj pipe.obj in.str", "cat pipe.obj > got.obj &");
    EXPECT_EQ(obj.status, 0) << obj.err;
    std::string objBytes;
    for (int i = 0; i < 500 && objBytes.find("g footprint\nf") == std::string::npos; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        objBytes = readWholeFile(at("got.obj"));
    }
    EXPECT_EQ(objBytes.rfind("# KALVEDO roof", 0), 0u) << objBytes;
    EXPECT_EQ(objBytes.find("mtllib"), std::string::npos);
    struct stat mtl;
    EXPECT_NE(lstat(at("pipe.mtl").c_str(), &mtl), 0);
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

// Device nodes made in the folder (a null and a full device): written into, never replaced;
// the full one gives status 1.
TEST_P(SolveOutputs, DeviceNodesWrittenNeverReplaced)
{
    if (geteuid() != 0) GTEST_SKIP() << "mknod of a character device needs root";
    if (mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 || mknod(at("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "mknod refused: " << std::strerror(errno);
    ASSERT_EQ(chmod(at("null").c_str(), 0666), 0);
    ASSERT_EQ(chmod(at("full").c_str(), 0666), 0);
    int probe = open(at("null").c_str(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "the folder's mount forbids device nodes: " << std::strerror(errno);
    close(probe);
    ToolRun ok = run("--obj null in.str");
    EXPECT_EQ(ok.status, 0) << ok.err;
    ToolRun full = run("--obj full in.str");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    for (const char *n : {"null", "full"}) {
        struct stat st;
        ASSERT_EQ(lstat(at(n).c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << n;
        EXPECT_NE(lstat(at(std::string(n) + ".mtl").c_str(), &st), 0) << n << ": no materials beside a device";
    }
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

//----------------------------------------------------------------------------------
// Usage errors: nothing written
//----------------------------------------------------------------------------------
TEST_P(SolveOutputs, CollisionsAreUsageErrorsWithNothingWritten)
{
    ASSERT_EQ(link(at("in.str").c_str(), at("hard.str").c_str()), 0);
    ASSERT_EQ(symlink("in.str", at("soft.str").c_str()), 0);
    ASSERT_EQ(symlink("later.obj", at("dangling.obj").c_str()), 0);
    ASSERT_EQ(mkdir(at("sub").c_str(), 0777), 0);
    ASSERT_EQ(symlink("sub", at("alias").c_str()), 0);
    const std::string input = readWholeFile(at("in.str"));
    const std::vector<std::string> before = listing(dir);
    for (const char *args : {"--obj x.obj --json x.obj", "--obj a.obj --obj b.obj", "--obj in.str", "--json hard.str", "--dxf soft.str",
                             "--obj dangling.obj --svg later.obj", "--obj sub/r.obj --json alias/r.obj", "--json - --obj /dev/stdout",
                             "--report --obj /dev/fd/1", "--report --report", "--obj r.obj --json r.mtl", "--obj r.mtl", "--obj in.obj --gltf in.mtl", "--unit 1e154 --report", "--unit 1e-7 --report", "--unit 2e6 --json r.json"}) {
        SCOPED_TRACE(args);
        ToolRun r = run(std::string(args) + " in.str");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Try 'kalvedo-solve --help'"), std::string::npos) << r.err;
        EXPECT_EQ(listing(dir), before);
        EXPECT_EQ(readWholeFile(at("in.str")), input);
    }
    ToolRun edge = run("--report --unit 1e6 in.str");   // the ends of the range are fine
    EXPECT_EQ(edge.status, 0) << edge.err;
    EXPECT_EQ(run("--report --unit 1e-6 in.str").status, 0);
}

// Standard output redirected to a file an export names: the export would replace it under
// the ridges; a usage error, the file as the shell left it.
TEST_P(SolveOutputs, AnOutputThatIsStandardOutputsFile)
{
    ToolRun r = run("--obj r.obj in.str > r.obj");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(readWholeFile(at("r.obj")), "");
}

//----------------------------------------------------------------------------------
// Full, closed and refused outputs: status 1
//----------------------------------------------------------------------------------
TEST_P(SolveOutputs, FullAndClosedOutputs)
{
    for (const char *args : {"in.str > /dev/full", "in.str >&-", "--json - in.str > /dev/full", "--json - in.str >&-", "--report in.str > /dev/full",
                             "--obj /dev/stdout in.str > /dev/full"}) {
        SCOPED_TRACE(args);
        ToolRun r = run(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("kalvedo-solve: "), std::string::npos);
    }
    ToolRun named = run("--json /dev/full in.str");     // by name: written into, never replaced
    EXPECT_EQ(named.status, 1) << named.err;
    struct stat st;
    ASSERT_EQ(lstat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 7));
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
}

TEST_P(SolveOutputs, FoldersSocketsAndClosedDescriptorsRefused)
{
    ASSERT_EQ(mkdir(at("folder").c_str(), 0777), 0);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", at("sock").c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    const std::vector<std::string> before = listing(dir);
    for (const char *args : {"--obj folder", "--json sock", "--dxf /dev/fd/9", "--obj ok.obj --svg folder"}) {
        SCOPED_TRACE(args);
        ToolRun r = run(std::string(args) + " in.str");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("refused"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");                          // found before the ridges were printed
        EXPECT_EQ(listing(dir), before);
    }
    close(s);
}

//----------------------------------------------------------------------------------
// Signals and stale temporaries
//----------------------------------------------------------------------------------
// The tool waits on a FIFO no one reads, its export whole in a temporary: each signal ends it
// by that signal, the temporary gone, the FIFO left as it was.
TEST_P(SolveOutputs, SignalDuringAnExportLeavesNoTemporary)
{
    ASSERT_EQ(mkfifo(at("pipe.obj").c_str(), 0666), 0);
    ASSERT_EQ(chmod(at("pipe.obj").c_str(), 0666), 0);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(sig));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string cmd = prefix() + " --obj pipe.obj in.str";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        bool waiting = false;
        for (int i = 0; i < 1000 && !waiting; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            waiting = !temporaries(dir).empty();
        }
        EXPECT_TRUE(waiting) << "no temporary appeared";
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // past its write, blocked on the FIFO
        ASSERT_EQ(kill(child, sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(temporaries(dir), std::vector<std::string>{});
        struct stat st;
        ASSERT_EQ(lstat(at("pipe.obj").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// A temporary of a run that was killed (its pid no longer runs) goes with the next run into
// that folder; one of a running process and another program's stay.
TEST_P(SolveOutputs, StaleTemporariesOfAKilledRunRemoved)
{
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string dead = ".r.json.kalvedo-solve." + std::to_string(gone) + ".Ab12Cd.tmp";
    std::string live = ".r.json.kalvedo-solve." + std::to_string(getpid()) + ".Ab12Cd.tmp";
    std::string other = ".r.json.kalvedo." + std::to_string(gone) + ".Ab12Cd.tmp";
    for (const std::string &n : {dead, live, other}) make(n, "partial");
    ToolRun r = run("--json r.json in.str");
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st;
    EXPECT_NE(stat(at(dead).c_str(), &st), 0);
    EXPECT_EQ(stat(at(live).c_str(), &st), 0);
    EXPECT_EQ(stat(at(other).c_str(), &st), 0);
}

// The handler itself: the table's files removed, the process ended by the signal.
TEST(ExportCleanup, HandlerRemovesTheTableAndEndsBySignal)
{
    for (int sig : exportCleanupSignals) {
        SCOPED_TRACE(strsignal(sig));
        char tmpl[] = "/tmp/kalvedo-cleanup.XXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            installExportCleanup();
            ExportSignalHold hold = holdExportSignals();
            enterExportTemp(tmpl);
            releaseExportSignals(hold);
            ::raise(sig);
            _exit(0);                                  // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        struct stat st;
        EXPECT_NE(stat(tmpl, &st), 0);
        unlink(tmpl);
    }
}

}  // namespace
