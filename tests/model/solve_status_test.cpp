// solve_status_test.cpp: kalvedo-solve's status on the built tool for outlines that have no
// roof (crossing or touching themselves, no area, every corner one point, a refused slope),
// each refused with status 4 and its reason; and status 0 only where the roof model built from
// the solve agrees, with or without an export option. The solve's memory budget: the one
// --memory-budget asks for, in MiB, else one that no ordinary outline outgrows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "solver/outline_file.h"
#include "tests/support/tool_run.h"

namespace {

class SolveStatus : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-solve-status.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    ToolRun run(const std::string &args) { return runTool(KALVEDO_SOLVE_TOOL, args, dir + "/stderr.txt"); }
    // The corners (x, y, slope in degrees) as an outline file in the test's folder.
    std::string outline(const std::string &name, const std::vector<OutlineRecord> &corners)
    {
        std::string path = dir + "/" + name + ".str";
        struct Feed {
            const std::vector<OutlineRecord> *corners;
            size_t at;
        } feed = {&corners, 0};
        auto next = [](void *context, OutlineRecord &record) {
            auto *f = static_cast<Feed *>(context);
            if (f->at >= f->corners->size()) return false;
            record = (*f->corners)[f->at++];
            return true;
        };
        EXPECT_TRUE(writeOutlineFileFrom(path.c_str(), next, &feed));
        return path;
    }
    std::string dir;
};

// Each outline without a roof: status 4, the bell, no ridge printed, and its own reason.
TEST_F(SolveStatus, OutlinesWithoutARoofAreRefusedWithTheirReason)
{
    struct Case {
        const char *name;
        std::vector<OutlineRecord> corners;
        const char *reason;                            // part of the message
    } cases[] = {
        {"bow_tie", {{0, 0, 45}, {100, 100, 45}, {100, 0, 45}, {0, 100, 45}}, "crosses or touches itself: edges 0 and 2 meet"},
        // A hook whose edges 3 and 5 run down through edge 0, far from any corner: the crossing
        // met first (left to right) is told.
        {"crossing_hook", {{0, 0, 45}, {200, 0, 45}, {200, 100, 45}, {100, 100, 45}, {100, -50, 45}, {50, -50, 45}, {50, 50, 45}, {0, 50, 45}},
         "crosses or touches itself: edges 0 and 5 meet"},
        // Two lobes that touch at one corner (a figure of eight drawn through one point).
        {"touching_lobes", {{0, 0, 45}, {100, 0, 45}, {50, 50, 45}, {100, 100, 45}, {0, 100, 45}, {50, 50, 45}}, "crosses or touches itself"},
        // A corner on another edge, away from that edge's corners.
        {"corner_on_an_edge", {{0, 0, 45}, {100, 0, 45}, {100, 100, 45}, {60, 100, 45}, {60, 0, 45}, {30, 0, 45}, {30, 80, 45}, {0, 80, 45}},
         "crosses or touches itself"},
        {"all_collinear", {{0, 0, 45}, {100, 0, 45}, {200, 0, 45}, {50, 0, 45}}, "no area"},
        {"zero_area_there_and_back", {{0, 0, 45}, {100, 100, 45}, {0, 0, 45}, {100, 100, 45}}, "no area"},
        {"identical_corners", {{7, 7, 45}, {7, 7, 45}, {7, 7, 45}, {7, 7, 45}}, "not distinct"},
        {"flat_slope", {{0, 0, 45}, {100, 0, 45}, {100, 50, 0}, {0, 50, 45}}, "edge 2 has a slope of 0 degrees"},
        {"overhanging_slope", {{0, 0, 45}, {100, 0, 120}, {100, 50, 45}, {0, 50, 45}}, "edge 1 has a slope of 120 degrees"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun r = run(outline(c.name, c.corners));
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_EQ(r.out, "");                          // no partial roof of an outline refused
        EXPECT_NE(r.err.find("outline refused"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find('\a'), std::string::npos); // the bell
    }
}

// Status 0 means the solve and its roof model agree: run plain and with the JSON export, the
// status is the same, and 0 exactly when the model was built and passed its checks. The table
// holds plain roofs, roofs with gables, and walls with a corner bent a hair off their line,
// whose roofs the model has found fault with.
TEST_F(SolveStatus, CompleteMeansTheModelAgrees)
{
    struct Case {
        const char *name;
        std::vector<OutlineRecord> corners;
    } cases[] = {
        {"rectangle", {{0, 0, 45}, {200, 0, 45}, {200, 90, 45}, {0, 90, 45}}},
        {"gabled_l", {{0, 0, 45}, {200, 0, 90}, {200, 90, 45}, {120, 90, 45}, {120, 160, 90}, {0, 160, 45}}},
        {"bent_1e-9", {{0, 0, 45}, {100, 1e-9, 45}, {200, 0, 45}, {200, 90, 45}, {0, 90, 45}}},
        {"bent_1e-7_in", {{0, 0, 45}, {100, -1e-7, 45}, {200, 0, 45}, {200, 90, 45}, {0, 90, 45}}},
        {"bent_1.7e-6", {{0, 0, 45}, {100, 1.7e-6, 45}, {200, 0, 45}, {200, 90, 45}, {0, 90, 45}}},
        {"bent_l_1e-6", {{0, 0, 45}, {73, 1e-6, 45}, {200, 0, 45}, {200, 90, 45}, {120, 90, 45}, {120, 160, 45}, {0, 160, 45}}},
        {"bent_1e-3", {{0, 0, 45}, {100, 1e-3, 45}, {200, 0, 45}, {200, 90, 45}, {0, 90, 45}}},
    };
    int agreed = 0, disagreed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = outline(c.name, c.corners);
        ToolRun plain = run(path);
        ToolRun json = run("--json - " + path);
        EXPECT_EQ(plain.status, json.status) << plain.err << json.err;
        bool passed = false;
        if (!json.out.empty()) passed = nlohmann::json::parse(json.out)["checks"]["passed"].get<bool>();
        EXPECT_EQ(plain.status == 0, passed) << plain.err;
        if (plain.status == 0) {
            agreed++;
            EXPECT_EQ(plain.err, "");                  // no message, no bell
        } else {
            disagreed++;
            EXPECT_EQ(plain.status, 4) << plain.err;
            EXPECT_NE(plain.err.find("not complete"), std::string::npos) << plain.err;
        }
    }
    EXPECT_GE(agreed, 2);                              // the plain roofs at least
    std::printf("%d of the roofs agree with their model, %d do not (status 4)\n", agreed, disagreed);
}

// A star of 3 000 corners needs a few MiB: with a budget of 1 MiB the solve ends out of
// memory (status 4, the bell, the budget in the message), with 64 MiB or the default it is
// complete; a budget that is no whole number of MiB of at least 1 is a usage error.
TEST_F(SolveStatus, MemoryBudgetIsTheOneAskedFor)
{
    std::vector<OutlineRecord> corners;
    const int n = 3000;
    for (int i = 0; i < n; i++) {
        double a = 2.0 * M_PI * i / n, r = i % 2 == 0 ? 1000.0 : 960.0;
        corners.push_back({r * std::cos(a), r * std::sin(a), 45});
    }
    std::string path = outline("star3000", corners);
    ToolRun tight = run("--memory-budget 1 " + path);
    EXPECT_EQ(tight.status, 4) << tight.err;
    EXPECT_NE(tight.err.find("outgrew its memory budget"), std::string::npos) << tight.err;
    EXPECT_NE(tight.err.find("1048576 allowed"), std::string::npos) << tight.err;
    EXPECT_NE(tight.err.find('\a'), std::string::npos);
    ToolRun roomy = run("--memory-budget 64 " + path);
    EXPECT_EQ(roomy.status, 0) << roomy.err;
    ToolRun plain = run(path);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, roomy.out);                   // the budget changes nothing else
    for (const char *bad : {"0", "-3", "1.5", "many", ""}) {
        SCOPED_TRACE(bad);
        ToolRun r = run(std::string("--memory-budget ") + (*bad ? bad : "") + (*bad ? " " + path : std::string()));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("--memory-budget"), std::string::npos) << r.err;
    }
}

}  // namespace
