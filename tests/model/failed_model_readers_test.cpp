// failed_model_readers_test.cpp: a model that fails a self-check is written all the same,
// and each 3D and CAD file says which check failed where its readers keep it: the OBJ in a
// header comment (assimp still reads the file), the GLB in asset.extras.selfChecks (tinygltf
// reads it back), the DXF in its second comment and in a text on the layer labels (ezdxf
// finds both, its recover and audit finding nothing to fix). A sound model says "passed".
//
// Index
//   - The table:  CheckCase, the fixtures' models
//   - The runs:   each format read back by its reader
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dxf_facts.h"
#include "model/roof_export.h"
#include "model_harness.h"
#include "tests/support/tool_run.h"

using namespace model_harness;

namespace {

//----------------------------------------------------------------------------------
// The table
//----------------------------------------------------------------------------------
// The rectangle 200 x 100 at 45 degrees, its ridge where the hand puts it (at y 50, sound) or
// 10 units off (at y 40: the heights of the faces at its ends disagree by 20); the last case
// is the failed model with a message longer than one DXF group holds, with braces and
// backslashes that MTEXT would read as its codes.
struct CheckCase {
    const char *name;
    double ridgeY;                                     // the hand-drawn ridge's y
    size_t longMessage;                                // > 0: the message replaced by one this long
};
const CheckCase checkCases[] = {
    {"sound", 50, 0},
    {"ridgeOff", 40, 0},
    {"longMessage", 40, 600},
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class FailedModelReaders : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-failed-readers.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        const CheckCase &c = GetParam();
        setOutline({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
        addRidge({0, 0}, {50, c.ridgeY});
        addRidge({200, 0}, {150, c.ridgeY});
        addRidge({200, 100}, {150, c.ridgeY});
        addRidge({0, 100}, {50, c.ridgeY});
        addRidge({50, c.ridgeY}, {150, c.ridgeY});
        bool sound = buildModel();
        ASSERT_TRUE(roofModel.built) << roofModel.message;
        ASSERT_EQ(sound, c.ridgeY == 50) << roofModel.message;
        if (c.longMessage > 0) {
            std::string text = roofModel.message + ";";
            for (int i = 0; text.size() < c.longMessage; i++) text += " check {" + std::to_string(i) + "} \\";
            roofModel.message = text;
        }
        want = roofModel.checksPassed ? "passed" : "FAILED: " + roofModel.message;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string write(RoofExportFormat format, const ExportOptions &options = {})
    {
        std::string path = dir + "/roof." + exportExtension(format);
        EXPECT_EQ(exportRoofFile(roofModel, format, path.c_str(), options), "") << path;
        return path;
    }
    // assimp converts the file to an OBJ: its reader takes the file whole.
    void assimpReads(const std::string &path)
    {
        std::string out = path + ".assimp.obj";
        int st = std::system(("'" + std::string(KALVEDO_ASSIMP_TOOL) + "' export '" + path + "' '" + out + "' >/dev/null 2>&1").c_str());
        EXPECT_EQ(st, 0) << "assimp cannot read " << path;
        EXPECT_NE(readWholeFile(out).find("\nf "), std::string::npos) << "assimp found no faces in " << path;
    }
    std::string dir;
    std::string want;                                  // "passed" or "FAILED: " and the message
};

//----------------------------------------------------------------------------------
// The runs
//----------------------------------------------------------------------------------
// The header's comment line before the first vertex, in both layouts (the older one only
// when a check failed: a sound model's older bytes stay as they were).
TEST_P(FailedModelReaders, ObjHeaderNamesTheCheck)
{
    std::string line = std::string("# self-checks: ") + (roofModel.checksPassed ? "all passed" : want) + "\n";
    for (bool zUp : {false, true}) {
        SCOPED_TRACE(zUp ? "z up" : "y up");
        ExportOptions options;
        options.objZUp = zUp;
        std::string path = write(ExportObj, options);
        std::string bytes = readWholeFile(path);
        size_t at = bytes.find(line), vertices = bytes.find("\nv ");
        if (zUp && roofModel.checksPassed) {
            EXPECT_EQ(bytes.find("# self-checks"), std::string::npos);
        } else {
            ASSERT_NE(at, std::string::npos) << bytes.substr(0, 400);
            EXPECT_LT(at, vertices);
        }
        assimpReads(path);
    }
}

// tinygltf reads the GLB and finds the checks' outcome in the asset's extras.
TEST_P(FailedModelReaders, GlbAssetExtrasNameTheCheck)
{
    std::string path = write(ExportGltf);
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromFile(&g, &err, &warn, path)) << err;
    ASSERT_TRUE(g.asset.extras.IsObject());
    ASSERT_TRUE(g.asset.extras.Has("selfChecks"));
    const tinygltf::Value &checks = g.asset.extras.Get("selfChecks");
    ASSERT_TRUE(checks.IsString());
    EXPECT_EQ(checks.Get<std::string>(), want);
    EXPECT_FALSE(g.meshes.empty());
    assimpReads(path);
}

// ezdxf finds the outcome in the file's comments and, for a failed model, the text on the
// labels layer inside the extents; the file still needs no fix.
TEST_P(FailedModelReaders, DxfCommentAndLabelNameTheCheck)
{
    std::string path = write(ExportDxf);
    nlohmann::json facts = dxfFacts(path);
    ASSERT_FALSE(facts.is_discarded());
    EXPECT_EQ(facts["recoverMessages"].size(), 0u) << facts["recoverMessages"].dump();
    EXPECT_EQ(facts["auditMessages"].size(), 0u) << facts["auditMessages"].dump();
    std::string comment = "KALVEDO roof self-checks: " + (roofModel.checksPassed ? std::string("all passed") : want);
    bool commented = false;
    for (const nlohmann::json &c : facts["comments"]) commented = commented || c.get<std::string>() == comment;
    EXPECT_TRUE(commented) << facts["comments"].dump();
    int notes = 0, faceLabels = 0;
    for (const nlohmann::json &l : facts["labels"]) {
        std::string text = l["text"].get<std::string>();
        if (text.rfind("Face ", 0) == 0) {
            faceLabels++;
            continue;
        }
        notes++;
        EXPECT_EQ(l["layer"], "labels");
        EXPECT_EQ(text, "Self-checks FAILED:\n" + roofModel.message);
        ASSERT_TRUE(l.contains("at")) << l.dump();
        for (int k = 0; k < 2; k++) {
            EXPECT_GE(l["at"][k].get<double>(), facts["extmin"][k].get<double>()) << k;
            EXPECT_LE(l["at"][k].get<double>(), facts["extmax"][k].get<double>()) << k;
        }
    }
    EXPECT_EQ(notes, roofModel.checksPassed ? 0 : 1);
    EXPECT_EQ(faceLabels, static_cast<int>(roofModel.faces.size()));
}

INSTANTIATE_TEST_SUITE_P(Models, FailedModelReaders, ::testing::ValuesIn(checkCases), [](const auto &info) { return std::string(info.param.name); });

}  // namespace
