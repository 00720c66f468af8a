// solve_exports_test.cpp: kalvedo-solve's export options on the built tool: files and
// standard output, the report, the unit, the usage errors, a failed write, and status 4 when
// the roof model fails its checks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "model_harness.h"
#include "solver/outline_file.h"
#include "tests/support/tool_run.h"

namespace {

std::string fixture(const char *name) { return std::string(KALVEDO_TEST_DATA) + "/solver/" + name; }

class SolveExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-solve-exports.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    ToolRun run(const std::string &args) { return runTool(KALVEDO_SOLVE_TOOL, args, dir + "/stderr.txt"); }
    static std::string read(const std::string &path) { return readWholeFile(path); }
    static bool exists(const std::string &path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    std::string dir;
};

TEST_F(SolveExports, FilesBesideTheRidges)
{
    ToolRun r = run("--obj " + dir + "/r.obj --dxf " + dir + "/r.dxf --svg " + dir + "/r.svg --pdf " + dir + "/r.pdf --json " + dir + "/r.json " +
                    fixture("square.str"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "100 0 50 50\n100 100 50 50\n0 100 50 50\n0 0 50 50\n"); // the ridges as ever
    for (const char *ext : {"obj", "dxf", "svg", "pdf", "json"}) EXPECT_GT(read(dir + "/r." + ext).size(), 100u) << ext;
    nlohmann::json doc = nlohmann::json::parse(read(dir + "/r.json"));
    EXPECT_EQ(doc["faces"].size(), 4u);
    EXPECT_EQ(r.err.find("kalvedo-solve"), std::string::npos) << r.err; // no message
}

TEST_F(SolveExports, OneFormatOnStandardOutput)
{
    ToolRun r = run("--json - " + fixture("rectangle.str"));
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json doc = nlohmann::json::parse(r.out);  // nothing but the JSON
    EXPECT_NEAR(doc["totals"]["ridgeLengthMetres"].get<double>(), 100.0, 1e-9);
    ToolRun obj = run("--obj - " + fixture("rectangle.str"));
    EXPECT_EQ(obj.status, 0);
    EXPECT_EQ(obj.out.compare(0, 14, "# KALVEDO roof"), 0);
}

TEST_F(SolveExports, ReportNamesTheUnit)
{
    ToolRun r = run("--report --unit 0.05 " + fixture("rectangle.str"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1 unit = 0.05 m"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Plan area          50.000 m2"), std::string::npos) << r.out; // 20 000 square units
    EXPECT_NE(r.out.find("Eaves              30.000 m"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("150 50"), std::string::npos);    // no ridge lines
}

TEST_F(SolveExports, UsageErrors)
{
    for (const char *args : {"--obj", "--gltf", "--unit 0", "--unit -1", "--unit x", "--unit inf", "--report --json -", "--obj - --svg -", "--gltf - --obj -"}) {
        SCOPED_TRACE(args);
        ToolRun r = run(std::string(args) + " " + fixture("square.str"));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A folder that does not exist: a message, status 1, no file; the other formats are written.
TEST_F(SolveExports, FailedWrite)
{
    std::string missing = dir + "/no/such/folder/r.obj";
    ToolRun r = run("--obj " + missing + " --json " + dir + "/r.json " + fixture("square.str"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_FALSE(exists(missing));
    EXPECT_TRUE(exists(dir + "/r.json"));
}

// Status 4 exactly when the model's checks fail, on roofs of every kind (collinear edges of
// different slopes among them, where the flatter plane continues).
TEST_F(SolveExports, StatusFollowsTheChecks)
{
    std::string path = dir + "/mixed.str";
    std::vector<OutlineRecord> corners = {{0, 0, 30}, {100, 0, 60}, {200, 0, 45}, {200, 100, 45}, {0, 100, 45}};
    size_t at = 0;
    auto next = [](void *context, OutlineRecord &record) {
        auto *c = static_cast<std::pair<std::vector<OutlineRecord> *, size_t *> *>(context);
        if (*c->second >= c->first->size()) return false;
        record = (*c->first)[(*c->second)++];
        return true;
    };
    std::pair<std::vector<OutlineRecord> *, size_t *> context = {&corners, &at};
    ASSERT_TRUE(writeOutlineFileFrom(path.c_str(), next, &context));
    for (const std::string &file : {fixture("notch.str"), fixture("weighted_rectangle.str"), path}) {
        SCOPED_TRACE(file);
        ToolRun r = run("--json - " + file);
        nlohmann::json doc = nlohmann::json::parse(r.out);
        bool passed = doc["checks"]["passed"].get<bool>();
        EXPECT_EQ(r.status, passed ? 0 : 4) << r.err;
        EXPECT_EQ(r.err.find("self-checks") != std::string::npos, !passed) << r.err;
    }
    ToolRun plain = run(path);                         // without a model, the status of the solve alone
    EXPECT_EQ(plain.status, 0);
}

// No complete roof: nothing is written, the status of an incomplete solve.
TEST_F(SolveExports, NoRoofNoExport)
{
    ToolRun r = run("--obj " + dir + "/r.obj " + fixture("bowtie.str"));
    EXPECT_EQ(r.status, 4);
    EXPECT_FALSE(exists(dir + "/r.obj"));
}

TEST_F(SolveExports, HelpNamesTheOptions)
{
    ToolRun r = run("--help");
    for (const char *s : {"--obj", "--obj-z-up", "--gltf", "--dxf", "--svg", "--pdf", "--json", "--report", "--unit", "--paper", "--czech", "--date", "y negated", "y up", "--cityjson", "--eave-height", "y north"}) EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

}  // namespace
