// export_target_test.cpp: what an export's path names, on files, links, folders, a FIFO, a
// socket and the process's own descriptors made in the test's folder; two names of one file;
// the temporaries' names, their modes, and the removal of those whose process is gone; a copy
// onto a descriptor that fails.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "model/export_target.h"
#include "model/roof_export.h"

namespace {

//----------------------------------------------------------------------------------
// Fixture: a fresh folder, resolved (so final paths compare as text)
//----------------------------------------------------------------------------------
class ExportTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-export-target.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        char *real = realpath(tmpl, nullptr);
        dir = real;
        std::free(real);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string file(const char *name, const char *bytes = "old")
    {
        std::string p = dir + "/" + name;
        std::ofstream(p) << bytes;
        return p;
    }
    std::string dir;
};

// A path, how it is made in the folder, and what it must be taken for.
struct TargetCase {
    const char *name;                                  // the path in the folder
    const char *make;                                  // shell commands run in the folder first
    ExportTargetKind kind;                             // what it is taken for
    const char *finalName;                             // TargetFile / TargetDevice: the final path in the folder
};

const TargetCase targetCases[] = {
    {"plain.obj", "echo x > plain.obj", TargetFile, "plain.obj"},
    {"new.obj", "", TargetFile, "new.obj"},
    {"link.obj", "echo x > real.obj; ln -s real.obj link.obj", TargetFile, "real.obj"},                 // the link is kept, its target replaced
    {"chain.obj", "mkdir sub; echo x > sub/t.obj; ln -s sub/t.obj mid.obj; ln -s mid.obj chain.obj", TargetFile, "sub/t.obj"},
    {"dangling.obj", "ln -s later.obj dangling.obj", TargetFile, "later.obj"},                           // made where the link points
    {"in/deep.obj", "mkdir real; ln -s real in", TargetFile, "real/deep.obj"},                            // the folder resolved
    {"fifo", "mkfifo fifo", TargetDevice, "fifo"},
    {"fifolink", "mkfifo f2; ln -s f2 fifolink", TargetDevice, "f2"},
    {"folder", "mkdir folder", TargetRefused, nullptr},
    {"folderlink", "mkdir f3; ln -s f3 folderlink", TargetRefused, nullptr},
    {"loop", "ln -s loop loop", TargetRefused, nullptr},
    {"out", "ln -s /dev/stdout out", TargetDescriptor, nullptr},                                         // through a link to the descriptor
    {"proc", "ln -s /proc/self/fd/1 proc", TargetDescriptor, nullptr},
    {"fds/1", "ln -s /dev/fd fds", TargetDescriptor, nullptr},                                           // a folder that resolves to /proc/<pid>/fd
};

TEST_F(ExportTargets, EachKindOfPath)
{
    for (const TargetCase &c : targetCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(std::system(("cd '" + dir + "' && { " + c.make + "\n true; }").c_str()), 0);
        std::string path = dir + "/" + c.name;
        ExportTarget t = classifyExportTarget(path.c_str());
        EXPECT_EQ(t.kind, c.kind) << t.reason;
        if (c.finalName != nullptr) {
            EXPECT_EQ(t.finalPath, dir + "/" + c.finalName);
        }
        if (c.kind == TargetDescriptor) {
            EXPECT_EQ(t.descriptor, 1);
        }
        if (c.kind == TargetRefused) {
            EXPECT_FALSE(t.reason.empty());
        }
    }
    struct stat st;
    EXPECT_NE(stat((dir + "/new.obj").c_str(), &st), 0);       // looking creates nothing
    EXPECT_NE(stat((dir + "/later.obj").c_str(), &st), 0);
}

TEST_F(ExportTargets, ASocketIsRefused)
{
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    std::string path = dir + "/sock";
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ExportTarget t = classifyExportTarget(path.c_str());
    close(s);
    EXPECT_EQ(t.kind, TargetRefused);
    EXPECT_EQ(t.reason, path + " is a socket");
}

// The process's descriptors by each of their names, even when one leads to a regular file;
// one that is not open is refused.
TEST_F(ExportTargets, DescriptorsByEveryName)
{
    int fd = open(file("append.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    std::string n = std::to_string(fd);
    for (const std::string &p : {"/dev/fd/" + n, "/proc/self/fd/" + n, "/proc/" + std::to_string(getpid()) + "/fd/" + n}) {
        SCOPED_TRACE(p);
        ExportTarget t = classifyExportTarget(p.c_str());
        EXPECT_EQ(t.kind, TargetDescriptor);
        EXPECT_EQ(t.descriptor, fd);
        EXPECT_TRUE(sameExportFile(t, classifyExportTarget((dir + "/append.txt").c_str()))); // the file it leads to
    }
    close(fd);
    ExportTarget closed = classifyExportTarget(("/dev/fd/" + n).c_str());
    EXPECT_EQ(closed.kind, TargetRefused);
    EXPECT_NE(closed.reason.find("not open"), std::string::npos) << closed.reason;
    for (const char *p : {"-", "/dev/stdout", "/dev/stderr"}) {
        ExportTarget t = classifyExportTarget(p);
        EXPECT_EQ(t.kind, TargetDescriptor) << p;
        EXPECT_EQ(t.descriptor, std::string(p) == "/dev/stderr" ? 2 : 1) << p;
    }
}

// One file by two names (a hard link, a symbolic link, a folder link to a file not there yet)
// is one; two files or two new names are not.
TEST_F(ExportTargets, SameFileBehindOtherNames)
{
    std::string a = file("a.obj"), b = file("b.obj");
    ASSERT_EQ(link(a.c_str(), (dir + "/hard.obj").c_str()), 0);
    ASSERT_EQ(symlink(a.c_str(), (dir + "/soft.obj").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/real").c_str(), 0755), 0);
    ASSERT_EQ(symlink((dir + "/real").c_str(), (dir + "/alias").c_str()), 0);
    auto same = [&](const std::string &x, const std::string &y) { return sameExportFile(classifyExportTarget(x.c_str()), classifyExportTarget(y.c_str())); };
    EXPECT_TRUE(same(a, dir + "/hard.obj"));
    EXPECT_TRUE(same(a, dir + "/soft.obj"));
    EXPECT_TRUE(same(dir + "/real/n.obj", dir + "/alias/n.obj"));
    EXPECT_TRUE(same(dir + "/real/n.obj", dir + "/./real//n.obj"));
    EXPECT_FALSE(same(a, b));
    EXPECT_FALSE(same(dir + "/real/n.obj", dir + "/real/m.obj"));
    EXPECT_FALSE(same(a, dir + "/real/n.obj"));
}

//----------------------------------------------------------------------------------
// Temporaries
//----------------------------------------------------------------------------------
TEST(ExportTempNames, OwnerAndPidRead)
{
    struct Case {
        const char *name;
        pid_t pid;                                     // for the owner "kalvedo-solve"
    } cases[] = {
        {".roof.obj.kalvedo-solve.1234.a1B2c3.tmp", 1234},
        {".r.kalvedo-solve.7.XXXXXX.tmp", 7},
        {".roof.obj.kalvedo.1234.a1B2c3.tmp", 0},       // another program's
        {"roof.obj.kalvedo-solve.1234.a1B2c3.tmp", 0},  // not hidden: not ours
        {".roof.obj.kalvedo-solve.1234.a1B2c3.tmpx", 0},
        {".roof.obj.kalvedo-solve..a1B2c3.tmp", 0},     // no pid
        {".roof.obj.kalvedo-solve.12a4.a1B2c3.tmp", 0},
        {".roof.obj.xkalvedo-solve.1234.a1B2c3.tmp", 0},
        {".kalvedo-solve.1.abcdef.tmp", 0},              // no name before the owner
        {".tmp", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(exportTempOwnerPid(c.name, "kalvedo-solve"), c.pid) << c.name;
}

// Of the owner's temporaries only those of a process that is gone are removed; another
// program's and a running process's stay, as do files that only look alike.
TEST_F(ExportTargets, StaleTemporariesOfTheOwnerRemoved)
{
    pid_t gone = fork();                               // a pid that surely ran and ended
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string dead = ".r.obj.kalvedo-solve." + std::to_string(gone) + ".abcdef.tmp";
    std::string live = ".r.obj.kalvedo-solve." + std::to_string(getpid()) + ".abcdef.tmp";
    std::string other = ".r.obj.kalvedo." + std::to_string(gone) + ".abcdef.tmp";
    for (const std::string &n : {dead, live, other}) file(n.c_str());
    ASSERT_EQ(mkdir((dir + "/.d.kalvedo-solve." + std::to_string(gone) + ".abcdef.tmp").c_str(), 0755), 0); // a folder is never removed
    EXPECT_EQ(removeStaleExportTemps(dir, "kalvedo-solve"), 1);
    struct stat st;
    EXPECT_NE(stat((dir + "/" + dead).c_str(), &st), 0);
    EXPECT_EQ(stat((dir + "/" + live).c_str(), &st), 0);
    EXPECT_EQ(stat((dir + "/" + other).c_str(), &st), 0);
}

// A temporary says whose it is; replacing a file keeps its permission bits, never setuid or setgid.
TEST_F(ExportTargets, TemporaryNameAndModes)
{
    std::string kept = file("kept.obj");
    for (mode_t mode : {06755u, 04700u, 02640u, 0604u, 01644u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(kept.c_str(), mode), 0);
        std::vector<ExportTemp> temps(1);
        ASSERT_EQ(startExportTemp(kept, "kalvedo-solve", temps[0]), "");
        std::string name = temps[0].tempPath.substr(dir.size() + 1);
        EXPECT_EQ(exportTempOwnerPid(name.c_str(), "kalvedo-solve"), getpid()) << name;
        EXPECT_EQ(commitExportTemps(temps), "");
        struct stat st;
        ASSERT_EQ(stat(kept.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode & 01777);
    }
}

//----------------------------------------------------------------------------------
// Copying
//----------------------------------------------------------------------------------
// A reader gone and a full device: the copy says so, never a silent success.
TEST_F(ExportTargets, CopyOntoABrokenOutputFails)
{
    std::string src = file("src.txt", std::string(200000, 'x').c_str());
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[0]);
    struct sigaction ignore = {}, old;
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    std::string why = copyExportToDescriptor(src.c_str(), p[1]);
    sigaction(SIGPIPE, &old, nullptr);
    close(p[1]);
    EXPECT_EQ(why.rfind("the write failed: ", 0), 0u) << why;
    int full = open("/dev/full", O_WRONLY);            // opened by name, never replaced
    if (full >= 0) {
        EXPECT_NE(copyExportToDescriptor(src.c_str(), full), "");
        close(full);
    }
    int out = open((dir + "/dst.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(out, 0);
    ASSERT_EQ(write(out, "head", 4), 4);
    EXPECT_EQ(copyExportToDescriptor(src.c_str(), out), "");
    close(out);
    std::ifstream in(dir + "/dst.txt");
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "head" + std::string(200000, 'x'));  // appended after what was there
}

}  // namespace
