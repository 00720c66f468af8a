// concurrent_models.cpp: roof models built on two threads at once are the models that the same
// builds give one after the other. Each thread owns its RoofModelBuilder and reuses it; the
// threads go through the same roofs in opposite orders. The models are compared by their
// corners and faces and by the bytes of their JSON and OBJ exports, written on the threads too.
//
// Index
//   - The models one after the other
//   - Two threads
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/roof_export.h"
#include "model/roof_model.h"
#include "solver/roof_solve.h"
#include "tests/threads/threads_cases.h"

namespace tc = threads_cases;

namespace {

//----------------------------------------------------------------------------------
// The models one after the other
//----------------------------------------------------------------------------------
constexpr int roofCount = 200;                         // outlines solved; the complete ones are modelled

// What a model is compared by: its own fields and its exports.
struct ModelPrint {
    bool built = false;                                // a model of a complete roof is there
    bool checksPassed = false;                         // its self-checks held
    std::string message;                               // what failed
    std::vector<Point3> vertices;                      // its corners
    std::vector<int32_t> faceVertices;                 // its faces' boundaries
    std::string json, obj;                             // the bytes of two exports
    std::string exportErrors;                          // what the exports said, "" when both were written
};

// The bytes one export of the model writes onto a stream, and its error into errors.
std::string exported(const RoofModel &model, RoofExportFormat format, std::string &errors)
{
    char *bytes = nullptr;
    size_t size = 0;
    std::FILE *out = open_memstream(&bytes, &size);
    if (out == nullptr) {
        errors += "no memory stream; ";
        return "";
    }
    errors += exportRoofToStream(model, format, out, ExportOptions{});
    std::fclose(out);
    std::string text(bytes, size);
    std::free(bytes);
    return text;
}

ModelPrint printOf(const RoofModel &model)
{
    ModelPrint p;
    p.built = model.built;
    p.checksPassed = model.checksPassed;
    p.message = model.message;
    p.vertices = model.vertices;
    p.faceVertices = model.faceVertices;
    p.json = exported(model, ExportJson, p.exportErrors);
    p.obj = exported(model, ExportObj, p.exportErrors);
    return p;
}

// "" when the two prints are the same to the bit, else the first difference.
std::string modelDifference(const ModelPrint &want, const ModelPrint &got)
{
    if (want.built != got.built || want.checksPassed != got.checksPassed) return "built or checks differ";
    if (want.message != got.message) return "message \"" + got.message + "\", want \"" + want.message + "\"";
    if (want.vertices.size() != got.vertices.size()) return "vertex count differs";
    for (size_t i = 0; i < want.vertices.size(); i++) {
        const Point3 &a = want.vertices[i], &b = got.vertices[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z) return "vertex " + std::to_string(i) + " differs";
    }
    if (want.faceVertices != got.faceVertices) return "faces differ";
    if (want.exportErrors != got.exportErrors) return "export errors \"" + got.exportErrors + "\"";
    if (want.json != got.json) return "JSON export differs";
    if (want.obj != got.obj) return "OBJ export differs";
    return "";
}

// The complete roofs of the shared outlines, and the print of each one's model built alone.
struct Reference {
    std::vector<std::vector<RoofRing>> rings;          // the outlines of complete roofs
    std::vector<std::vector<RoofRidge>> ridges;        // their roofs' ridges
    std::vector<std::string> names;                    // for the messages
    std::vector<ModelPrint> prints;                    // each model, built by a fresh builder
};

const Reference &reference()
{
    static const Reference ref = [] {
        Reference r;
        RoofSolver solver;
        for (const tc::Case &c : tc::outlines(roofCount)) {
            const SolveResult &result = solveRings(solver, c.rings);
            if (result.outcome != SolveComplete) continue;
            r.rings.push_back(c.rings);
            r.ridges.push_back(result.ridges);
            r.names.push_back(c.name);
            RoofModelBuilder builder;
            r.prints.push_back(printOf(buildRoofModel(builder, c.rings, result.ridges)));
        }
        return r;
    }();
    return ref;
}

// Most roofs give a model that passed its checks, so there is something to compare.
TEST(ConcurrentModels, OneThreadReferenceHasModelsToCompare)
{
    const Reference &ref = reference();
    int good = 0;
    for (const ModelPrint &p : ref.prints)
        if (p.built && p.checksPassed && !p.vertices.empty() && p.exportErrors.empty()) good++;
    EXPECT_GE(good, roofCount * 8 / 10) << "of " << ref.prints.size() << " models";
}

// One builder reused from roof to roof, last to first: its kept scratch changes nothing.
TEST(ConcurrentModels, OneThreadReusingItsBuilderGivesTheSameModels)
{
    const Reference &ref = reference();
    RoofModelBuilder builder;
    for (size_t k = ref.prints.size(); k-- > 0;)
        EXPECT_EQ(modelDifference(ref.prints[k], printOf(buildRoofModel(builder, ref.rings[k], ref.ridges[k]))), "") << ref.names[k];
}

//----------------------------------------------------------------------------------
// Two threads
//----------------------------------------------------------------------------------
// Two threads at once, each with its own builder, in opposite orders; and the solve and the
// model on one thread while the other does the same, so that solver and model overlap too.
TEST(ConcurrentModels, TwoThreadsGiveTheModelsOfOneAfterTheOther)
{
    SKIP_WHILE_THE_SOLVER_KEEPS_PROCESS_STATE();
    const Reference &ref = reference();
    size_t n = ref.prints.size();
    std::vector<std::vector<std::string>> differences(2, std::vector<std::string>(n));
    tc::onThreads(2, [&](int t) {
        RoofSolver solver;
        RoofModelBuilder builder;
        for (size_t step = 0; step < n; step++) {
            size_t k = t == 0 ? step : n - 1 - step;
            const SolveResult &result = solveRings(solver, ref.rings[k]);
            std::string why = result.ridges.size() == ref.ridges[k].size() ? "" : "the solve differs";
            if (why.empty()) why = modelDifference(ref.prints[k], printOf(buildRoofModel(builder, ref.rings[k], result.ridges)));
            differences[static_cast<size_t>(t)][k] = why;
        }
    });
    for (int t = 0; t < 2; t++)
        for (size_t k = 0; k < n; k++) EXPECT_EQ(differences[static_cast<size_t>(t)][k], "") << "thread " << t << ": " << ref.names[k];
}

}  // namespace
