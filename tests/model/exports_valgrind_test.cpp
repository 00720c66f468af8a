// exports_valgrind_test.cpp: kalvedo-solve's 3D, CAD and script exports run under valgrind,
// which finds no use of an uninitialised byte (a record's group once took whatever the stack
// held), and the files are the bytes of a run without it: what a file holds does not depend
// on where the program's memory lies.
//
// Index
//   - The table:  the fixtures and the formats
//   - The run:    under valgrind and without, compared
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/tool_run.h"

namespace {

//----------------------------------------------------------------------------------
// The table
//----------------------------------------------------------------------------------
// Roofs with and without gable walls (the DXF's walls layer, the glTF's walls mesh).
const char *const valgrindFixtures[] = {"rectangle", "gables", "ell"};
// The formats written by the model library alone (the drawings go through cairo and fonts,
// whose own reads valgrind judges apart).
const char *const valgrindFormats[][2] = {{"--obj", "obj"}, {"--gltf", "glb"}, {"--dxf", "dxf"}, {"--json", "json"}, {"--cityjson", "city.json"}};

[[maybe_unused]] std::string fixture(const std::string &name) { return std::string(KALVEDO_TEST_DATA) + "/model/" + name + ".str"; } // unused when skipped

//----------------------------------------------------------------------------------
// The run
//----------------------------------------------------------------------------------
TEST(ExportsUnderValgrind, NoUninitialisedByteAndTheSameBytes)
{
#ifndef KALVEDO_VALGRIND_TOOL
    GTEST_SKIP() << "valgrind (the Debian package valgrind) is missing, or the build runs a sanitizer, which valgrind cannot run beside";
#else
    char tmpl[] = "/tmp/kalvedo-valgrind.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    ASSERT_EQ(std::system(("mkdir '" + dir + "/v' '" + dir + "/p'").c_str()), 0); // the same names in each: the OBJ names its .mtl
    for (const char *name : valgrindFixtures) {
        SCOPED_TRACE(name);
        std::string under, plain;
        for (const auto &f : valgrindFormats) {
            under += std::string(" ") + f[0] + " '" + dir + "/v/roof." + f[1] + "'";
            plain += std::string(" ") + f[0] + " '" + dir + "/p/roof." + f[1] + "'";
        }
        ToolRun v = runTool(std::string(KALVEDO_VALGRIND_TOOL) + " --error-exitcode=99 --track-origins=yes -q " + KALVEDO_SOLVE_TOOL,
                            "--unit 0.01" + under + " '" + fixture(name) + "'", dir + "/valgrind.txt");
        EXPECT_EQ(v.status, 0) << v.err;
        EXPECT_EQ(v.err.find("uninitialised"), std::string::npos) << v.err;
        ToolRun p = runTool(KALVEDO_SOLVE_TOOL, "--unit 0.01" + plain + " '" + fixture(name) + "'", dir + "/plain.txt");
        ASSERT_EQ(p.status, 0) << p.err;
        for (const auto &f : valgrindFormats) {
            std::string a = readWholeFile(dir + "/v/roof." + f[1]), b = readWholeFile(dir + "/p/roof." + f[1]);
            EXPECT_FALSE(a.empty()) << f[1];
            EXPECT_TRUE(a == b) << f[1] << " differs under valgrind";
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
#endif
}

}  // namespace
