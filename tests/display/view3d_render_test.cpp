// view3d_render_test.cpp: the 3D view's picture on hand-built roofs: from straight above it is
// the plan, hidden faces stay hidden at every angle (a ray-cast oracle decides), the face
// towards the viewer shows larger than the one away from it, and neighbours never share a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "display/view3d_render.h"
#include "display/view3d_shading.h"
#include "platform/screen.h"
#include "tests/display/view3d_fixtures.h"
#include "tests/model/model_harness.h"

static const int pictureWidth = 258, pictureHeight = 238;  // the inset's picture

struct Rendered {
    Projection3d projection;
    View3dPicture picture;
    std::vector<uint8_t> colours;
};

static Rendered render(const RoofModel &m, const std::vector<Point2> &foot, View3dCamera camera,
                       int w = pictureWidth, int h = pictureHeight)
{
    Rendered r;
    View3dRenderer renderer;
    faceShades(m, r.colours);
    r.projection = fitProjection(camera, &m, foot, w, h);
    renderRoof(renderer, &m, r.colours, foot, r.projection, w, h, r.picture);
    return r;
}

static int countFace(const View3dPicture &p, int32_t face)
{
    int n = 0;
    for (int32_t f : p.face) n += f == face;
    return n;
}

static int countColour(const View3dPicture &p, uint8_t colour)
{
    int n = 0;
    for (uint8_t c : p.colour) n += c == colour;
    return n;
}

//----------------------------------------------------------------------------------
// From straight above: the plan
//----------------------------------------------------------------------------------
TEST(View3dPicture, FromStraightAboveEachFaceCoversItsPlanShapeToAPixel)
{
    RoofModel m = rectangleRoof();
    std::vector<Point2> foot = footprintOf(m, 4);
    Rendered r = render(m, foot, {0, 90, 0});
    const Projection3d &p = r.projection;
    // The plan mapped by hand: x right, y down, about the roof's centre (100, 50).
    auto toPixels = [&](const Point3 &q) { return Point2{p.halfWidth + p.scale * (q.x - 100.0), p.halfHeight + p.scale * (q.y - 50.0)}; };
    int covered = 0;
    for (size_t f = 0; f < m.faces.size(); ++f) {
        std::vector<Point2> poly;
        for (int32_t k = 0; k < m.faces[f].count; ++k)
            poly.push_back(toPixels(m.vertices[static_cast<size_t>(m.faceVertices[static_cast<size_t>(m.faces[f].first + k)])]));
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                double cx = x + 0.5, cy = y + 0.5;
                bool inside = insidePlan(poly, cx, cy);
                bool shown = r.picture.face[static_cast<size_t>(y * pictureWidth + x)] == static_cast<int32_t>(f);
                if (inside == shown) {
                    covered += inside;
                    continue;
                }
                EXPECT_LE(distanceToBorder(poly, cx, cy), 1.0) << "face " << f << " pixel " << x << "," << y;
            }
    }
    EXPECT_GT(covered, 0.8 * 200 * 100 * p.scale * p.scale);
    // Trapezoids three times the triangles, as in plan (7 500 against 2 500).
    EXPECT_NEAR(double(countFace(r.picture, 0)) / countFace(r.picture, 1), 3.0, 0.1);
    EXPECT_NEAR(double(countFace(r.picture, 2)) / countFace(r.picture, 3), 3.0, 0.1);
    EXPECT_EQ(countFace(r.picture, footprintFace), 0); // the faces tile the footprint
}

//----------------------------------------------------------------------------------
// From the side
//----------------------------------------------------------------------------------
TEST(View3dPicture, TheFaceTowardsTheViewerShowsLargerAndTheRidgeIsVisible)
{
    RoofModel m = rectangleRoof();
    // Elevation 35 is below the 45-degree planes: the face turned away is behind the roof.
    Rendered low = render(m, footprintOf(m, 4), {0, 35, 0});
    int towards = countFace(low.picture, 2), away = countFace(low.picture, 0); // drains +y / -y
    EXPECT_GT(towards, 1000);
    EXPECT_LT(away, towards);
    EXPECT_EQ(away, 0);
    EXPECT_GT(countColour(low.picture, ridgeColour3d), 50); // the ridge, 100 units long
    EXPECT_GT(countColour(low.picture, hipColour3d), 20);
    EXPECT_GT(countColour(low.picture, eaveColour3d), 100);

    // From 60 degrees both show, in the ratio of their projected heights: sin(60 + 45) to
    // sin(60 - 45).
    Rendered high = render(m, footprintOf(m, 4), {0, 60, 0});
    towards = countFace(high.picture, 2);
    away = countFace(high.picture, 0);
    EXPECT_GT(away, 0);
    EXPECT_NEAR(double(towards) / away, std::sin(105 * M_PI / 180) / std::sin(15 * M_PI / 180), 0.25);
    EXPECT_GT(countColour(high.picture, ridgeColour3d), 50);
}

TEST(View3dPicture, SeenFromBeyondTheRidgeTheHiddenEaveStaysHidden)
{
    // From elevation 5 the far eave (y = 0) lies behind the roof: no white pixel on its line.
    RoofModel m = rectangleRoof();
    Rendered r = render(m, footprintOf(m, 4), {0, 5, 0});
    Projected a = projectPoint(r.projection, 60, 0, 0), b = projectPoint(r.projection, 140, 0, 0);
    int shown = 0;
    for (int i = 0; i <= 20; ++i) {
        double u = a.u + (b.u - a.u) * i / 20, v = a.v + (b.v - a.v) * i / 20;
        int x = int(u), y = int(v);
        if (x >= 0 && y >= 0 && x < pictureWidth && y < pictureHeight)
            shown += r.picture.colour[static_cast<size_t>(y * pictureWidth + x)] == eaveColour3d;
    }
    EXPECT_EQ(shown, 0);
}

//----------------------------------------------------------------------------------
// Turning
//----------------------------------------------------------------------------------
TEST(View3dPicture, TwentyFourTurnsOfFifteenDegreesGiveTheStartingPictureBack)
{
    RoofModel m = lRoof();
    std::vector<Point2> foot = footprintOf(m, 6);
    View3dCamera camera = {30, 35, 0};
    Rendered start = render(m, foot, camera);
    std::set<std::string> seen;
    for (int i = 0; i < 24; ++i) {
        camera.azimuth = (camera.azimuth + azimuthStep) % 360;
        Rendered r = render(m, foot, camera);
        seen.insert(std::string(r.picture.colour.begin(), r.picture.colour.end()));
        if (i < 23) {
            EXPECT_NE(r.picture.colour, start.picture.colour) << "turn " << i + 1;
        }
    }
    EXPECT_EQ(render(m, foot, camera).picture.colour, start.picture.colour);
    EXPECT_GE(seen.size(), 20u);                       // the turns really turned it
}

TEST(View3dPicture, TheFitKeepsTheRoofInsideThePictureAtEveryAngle)
{
    RoofModel m = uRoof();
    std::vector<Point2> foot = footprintOf(m, 8);
    for (int az = 0; az < 360; az += 15)
        for (int el : {5, 35, 90}) {
            Rendered r = render(m, foot, {az, el, 0});
            for (const Point3 &v : m.vertices) {
                Projected q = projectPoint(r.projection, v.x, v.y, v.z);
                EXPECT_GE(q.u, 0.0);
                EXPECT_LE(q.u, pictureWidth);
                EXPECT_GE(q.v, 0.0);
                EXPECT_LE(q.v, pictureHeight);
            }
        }
}

//----------------------------------------------------------------------------------
// Hidden faces: the depth buffer against a ray cast
//----------------------------------------------------------------------------------
struct DepthCase {
    const char *name;
    RoofModel (*roof)();
    int corners;
};

TEST(View3dPicture, NoPixelShowsAFaceThatAnotherFaceHides)
{
    const DepthCase cases[] = {{"L", lRoof, 6}, {"U", uRoof, 8}, {"rectangle", rectangleRoof, 4}};
    for (const DepthCase &c : cases) {
        RoofModel m = c.roof();
        std::vector<Point2> foot = footprintOf(m, c.corners);
        for (int az : {0, 30, 75, 135, 200, 290})
            for (int el : {5, 25, 35, 60, 90}) {
                Rendered r = render(m, foot, {az, el, 0});
                double margin = 2.5 / (r.projection.scale * r.projection.sinE);
                int compared = 0, wrong = 0;
                for (int y = 0; y < pictureHeight; ++y)
                    for (int x = 0; x < pictureWidth; ++x) {
                        RayHit hit = castRay(m, r.projection, x, y, margin);
                        if (hit.nearBorder) continue;
                        ++compared;
                        int32_t shown = r.picture.face[static_cast<size_t>(y * pictureWidth + x)];
                        int32_t want = hit.face == noFace ? shown == footprintFace ? footprintFace : noFace : hit.face;
                        if (shown != want) ++wrong;
                    }
                EXPECT_EQ(wrong, 0) << c.name << " azimuth " << az << " elevation " << el;
                EXPECT_GT(compared, pictureWidth * pictureHeight / 2) << c.name << " " << az << " " << el;
            }
    }
}

//----------------------------------------------------------------------------------
// Colours
//----------------------------------------------------------------------------------
TEST(View3dShading, NeighboursNeverShareAColourAndTheLightGivesSeveralShades)
{
    for (RoofModel m : {rectangleRoof(), lRoof(), uRoof()}) {
        std::vector<uint8_t> colours;
        faceShades(m, colours);
        ASSERT_EQ(colours.size(), m.faces.size());
        // Faces that share two consecutive corners share an edge.
        for (size_t f = 0; f < m.faces.size(); ++f)
            for (size_t g = f + 1; g < m.faces.size(); ++g) {
                bool neighbours = false;
                auto corner = [&](size_t face, int32_t k) {
                    const RoofFace &x = m.faces[face];
                    return m.faceVertices[static_cast<size_t>(x.first + (k % x.count))];
                };
                for (int32_t i = 0; i < m.faces[f].count; ++i)
                    for (int32_t j = 0; j < m.faces[g].count; ++j)
                        neighbours |= corner(f, i) == corner(g, j + 1) && corner(f, i + 1) == corner(g, j);
                if (neighbours) {
                    EXPECT_NE(colours[f], colours[g]) << "faces " << f << " and " << g;
                }
            }
        std::set<uint8_t> distinct(colours.begin(), colours.end());
        EXPECT_GE(distinct.size(), 3u);
        for (uint8_t c : colours) {                    // never a line class colour, a wall's grey, the footprint or black
            EXPECT_NE(c, 0);
            EXPECT_NE(c, footprintColour);
            EXPECT_NE(c, litWallColour);
            EXPECT_NE(c, shadedWallColour);
            EXPECT_NE(c, vergeColour3d);
            EXPECT_NE(c, ridgeColour3d);
            EXPECT_NE(c, hipColour3d);
            EXPECT_NE(c, valleyColour3d);
            EXPECT_NE(c, eaveColour3d);
        }
    }
}

TEST(View3dShading, AFaceTurnedToTheLightIsLighterThanOneTurnedAway)
{
    RoofFace up = {}, down = {};
    up.slope = down.slope = 0.7853981633974483;
    up.drain = {-0.82, 0.57};                          // towards the light, high in the lower left
    down.drain = {0.82, -0.57};
    EXPECT_GT(faceShade(up), faceShade(down));
    RoofFace flat = {};
    flat.slope = 0.0;
    flat.drain = {1, 0};
    EXPECT_GE(faceShade(flat), 2);                     // a flat roof in full light
}

//----------------------------------------------------------------------------------
// No roof: the footprint alone
//----------------------------------------------------------------------------------
TEST(View3dPicture, WithoutARoofTheFootprintShowsInDarkGreyWithWhiteEdges)
{
    std::vector<Point2> foot = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    Projection3d p = fitProjection(defaultCamera, nullptr, foot, pictureWidth, pictureHeight);
    View3dPicture pic;
    View3dRenderer renderer;
    renderRoof(renderer, nullptr, {}, foot, p, pictureWidth, pictureHeight, pic);
    EXPECT_GT(countColour(pic, footprintColour), 1000);
    EXPECT_GT(countColour(pic, eaveColour3d), 200);
    EXPECT_EQ(countColour(pic, 0) + countColour(pic, footprintColour) + countColour(pic, eaveColour3d),
              pictureWidth * pictureHeight);
    // Nothing at all: an empty picture, and no failure.
    renderRoof(renderer, nullptr, {}, {}, fitProjection(defaultCamera, nullptr, {}, 10, 10), 10, 10, pic);
    EXPECT_EQ(countColour(pic, 0), 100);
}

TEST(View3dPicture, AModelThatIndexesOutsideItsTablesDrawsWhatIsSound)
{
    RoofModel m = rectangleRoof();
    m.faceVertices[1] = 99;                            // face 0 broken
    m.lines.push_back(handLine(LineRidge, 0, 77, 1.0));
    Rendered r = render(m, footprintOf(m, 4), {0, 90, 0});
    EXPECT_EQ(countFace(r.picture, 0), 0);
    EXPECT_GT(countFace(r.picture, 2), 0);
    EXPECT_GT(countFace(r.picture, footprintFace), 0); // where face 0 would be
}

TEST(View3dPicture, ZoomedFarInTheLinesAreCutToThePicture)
{
    RoofModel m = rectangleRoof();
    Rendered r = render(m, footprintOf(m, 4), {30, 35, 50});
    EXPECT_GT(r.projection.scale, 100.0);
    std::set<uint8_t> colours(r.picture.colour.begin(), r.picture.colour.end());
    EXPECT_FALSE(colours.empty());
}

//----------------------------------------------------------------------------------
// Gable walls
//----------------------------------------------------------------------------------
// The rectangle with gables at its short ends: from low down on each side its walls show, in
// light grey on the side the sun comes from (x < 0) and dark grey on the other, with their verges.
TEST(View3dPicture, GableWallsShowInLightAndDarkGreyByTheirAngleToTheLight)
{
    ASSERT_TRUE(model_harness::solve({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {45, 90, 45, 90}));
    ASSERT_TRUE(model_harness::buildModel()) << model_harness::roofModel.message;
    const RoofModel &m = model_harness::roofModel;
    ASSERT_EQ(m.walls.size(), 2u);
    for (const RoofWall &w : m.walls) EXPECT_EQ(wallColour(w), w.outward.x < 0.0 ? litWallColour : shadedWallColour);
    std::vector<Point2> foot;
    for (int32_t v : m.footprint) foot.push_back({m.vertices[v].x, m.vertices[v].y});
    int lit = 0, shaded = 0, verges = 0;
    for (int azimuth : {0, 90, 180, 270}) {
        Rendered r = render(m, foot, {azimuth, 20, 0});
        if (azimuth % 180 != 0) {                      // else the walls are seen edge-on
            EXPECT_GT(countFace(r.picture, wallFace), 1000) << azimuth;
        }
        lit += countColour(r.picture, litWallColour);
        shaded += countColour(r.picture, shadedWallColour);
        verges += countColour(r.picture, vergeColour3d);
    }
    EXPECT_GT(lit, 500);
    EXPECT_GT(shaded, 500);
    EXPECT_GT(verges, 0);
}

//----------------------------------------------------------------------------------
// Colours of the classes
//----------------------------------------------------------------------------------
// Hue in degrees of a 0xRRGGBB colour (or of r, g, b in 0..1); -1 for a grey.
static double hueOf(double r, double g, double b)
{
    double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 1e-9) return -1.0;
    double h = hi == r ? 60.0 * (g - b) / (hi - lo) : hi == g ? 120.0 + 60.0 * (b - r) / (hi - lo) : 240.0 + 60.0 * (r - g) / (hi - lo);
    return h < 0.0 ? h + 360.0 : h;
}

// The 3D view's lines are the paper's colours on the black screen: each (but the eaves, black
// on paper and white on the screen) of the paper's hue within 15 degrees, all five apart, and
// no roof shade (the spare ones too), wall or footprint takes one of them or a wall's grey.
TEST(View3dColours, TheLinesTakeThePapersColoursAndTheRoofNeitherThoseNorTheWallsGreys)
{
    const uint8_t lines[5] = {ridgeColour3d, hipColour3d, valleyColour3d, eaveColour3d, vergeColour3d};
    const RoofLineClass kinds[5] = {LineRidge, LineHip, LineValley, LineEave, LineVerge};
    for (int k = 0; k < 5; ++k) {
        const LineClassStyle &paper = lineClassStyle(kinds[k]);
        uint32_t rgb = egaPalette[lines[k]];
        double screenHue = hueOf(((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
        if (kinds[k] == LineEave) {
            EXPECT_EQ(rgb, 0xFFFFFFu);                 // white on black for the paper's black on white
            continue;
        }
        double paperHue = hueOf(paper.r, paper.g, paper.b);
        double d = std::fabs(screenHue - paperHue);
        EXPECT_LE(std::min(d, 360.0 - d), 15.0) << paper.name << ": paper " << paperHue << ", screen " << screenHue;
        for (int j = 0; j < k; ++j) EXPECT_NE(lines[j], lines[k]) << paper.name;
    }
    std::vector<uint8_t> roof(shadeColours, shadeColours + shadeCount);
    roof.insert(roof.end(), spareShadeColours, spareShadeColours + spareShadeCount);
    for (uint8_t c : roof) {
        for (uint8_t l : lines) EXPECT_NE(c, l);
        for (uint8_t g : {litWallColour, shadedWallColour, footprintColour, uint8_t(0)}) EXPECT_NE(c, g);
        uint32_t rgb = egaPalette[c];
        EXPECT_GE(hueOf(((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0), 0.0) << int(c) << " is a grey";
    }
}
