// tool_run.h: a built command-line tool run from a test, its standard output and error caught
// and its exit status read. Header-only: the library test programs use it without the designer.
//
// Index
//   - Run:   ToolRun, runTool
//   - Files: readWholeFile
#pragma once
#include <sys/wait.h>  // Required for: WIFEXITED(), WEXITSTATUS()

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

//----------------------------------------------------------------------------------
// Files
//----------------------------------------------------------------------------------
// The file's bytes; empty when it cannot be read.
inline std::string readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

//----------------------------------------------------------------------------------
// Run
//----------------------------------------------------------------------------------
// What one run of the tool gave.
struct ToolRun {
    int status;                                        // exit status, -1 when it did not exit
    std::string out, err;                              // standard output and error
};

// Runs `tool args` through the shell; standard error goes through errFile, which is removed
// afterwards.
inline ToolRun runTool(const std::string &tool, const std::string &args, const std::string &errFile)
{
    std::string cmd = tool + " " + args + " 2>'" + errFile + "'";
    ToolRun r;
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = readWholeFile(errFile);
    std::remove(errFile.c_str());
    return r;
}
