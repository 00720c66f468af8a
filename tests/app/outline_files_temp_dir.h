// outline_files_temp_dir.h: a test fixture that runs each case in a fresh directory of its
// own (the file tests write save<c>.str and crash.str into the current directory).
#pragma once
#include <dirent.h>    // Required for: opendir(), readdir()
#include <ftw.h>       // Required for: nftw()
#include <unistd.h>    // Required for: chdir(), getcwd()

#include <cstdio>      // Required for: remove()
#include <cstdlib>     // Required for: mkdtemp(), getenv()
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

inline std::string readFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool fileExists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// The names in a directory, "." and ".." left out, in the order the directory gives them.
inline std::vector<std::string> filesIn(const std::string &dir)
{
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    return names;
}

inline std::string fixturePath(const std::string &name) { return std::string(KALVEDO_TEST_DATA) + "/files/" + name; }

class TempDirTest : public testing::Test {
protected:
    std::string dir;                                   // the case's own directory, current while it runs
    std::string previous;                              // the directory to go back to

    void SetUp() override
    {
        char buf[4096];
        previous = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kalvedo-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    void TearDown() override
    {
        if (chdir(previous.c_str()) != 0) return;
        nftw(dir.c_str(), [](const char *p, const struct stat *, int, struct FTW *) { return std::remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
    }
};
