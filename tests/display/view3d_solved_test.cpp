// view3d_solved_test.cpp: the 3D view's picture of roofs the solver and the model built
// (rectilinear footprints, random stars, weighted slopes; non-convex faces, T-junctions),
// judged pixel by pixel by the ray-cast oracle.
#include <gtest/gtest.h>

#include <random>

#include "display/view3d_render.h"
#include "display/view3d_shading.h"
#include "tests/display/view3d_fixtures.h"
#include "tests/model/model_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

// Pixels the picture shows otherwise than the nearest face along their view ray says, among
// those whose ray passes no face border closely; and how many were judged.
static void judge(const View3dCamera &camera, int width, int height, int &wrong, int &judged)
{
    const RoofModel &roofModel = model_harness::roofModel;
    std::vector<Point2> foot;
    for (const RoofEdgeIn &e : model_harness::outlineRings[0]) foot.push_back(e.start);
    std::vector<uint8_t> colours;
    faceShades(roofModel, colours);
    Projection3d p = fitProjection(camera, &roofModel, foot, width, height);
    View3dPicture pic;
    View3dRenderer renderer;
    renderRoof(renderer, &roofModel, colours, foot, p, width, height, pic);
    double margin = 2.5 / (p.scale * p.sinE);
    wrong = judged = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            RayHit hit = castRay(roofModel, p, x, y, margin);
            if (hit.nearBorder) continue;
            ++judged;
            int32_t shown = pic.face[static_cast<size_t>(y * width + x)];
            if (hit.face >= 0 ? shown != hit.face : shown >= 0) ++wrong;
        }
}

TEST(View3dSolved, RoofsOfTheSolverShowNoHiddenFaceFromAnyAngle)
{
    struct Family {
        const char *name;
        int kind;                                      // 0 rectilinear, 1 star, 2 weighted star
    };
    const Family families[] = {{"rectilinear", 0}, {"star", 1}, {"weighted star", 2}};
    const View3dCamera cameras[] = {{30, 35, 0}, {210, 20, 0}, {120, 60, 0}, {300, 8, 0}};
    for (const Family &f : families) {
        std::mt19937_64 rng(1234 + f.kind);
        int roofs = 0;
        for (int attempt = 0; attempt < 12 && roofs < 3; ++attempt) {
            og::Pts pts = f.kind == 0 ? og::randomRectilinear(rng, 4) : og::randomStar(rng, 10);
            std::vector<double> slopes;
            if (f.kind == 2) {
                std::uniform_real_distribution<double> slope(25.0, 65.0);
                for (size_t i = 0; i < pts.size(); ++i) slopes.push_back(slope(rng));
            }
            if (!model_harness::solve(pts, slopes)) continue;
            if (!model_harness::buildModel()) continue;
            ++roofs;
            for (const View3dCamera &c : cameras) {
                int wrong = 0, judged = 0;
                judge(c, 130, 120, wrong, judged);
                EXPECT_EQ(wrong, 0) << f.name << " roof " << roofs << " azimuth " << c.azimuth << " elevation "
                                    << c.elevation;
                EXPECT_GT(judged, 130 * 120 / 2);
            }
        }
        EXPECT_EQ(roofs, 3) << f.name;
    }
}
