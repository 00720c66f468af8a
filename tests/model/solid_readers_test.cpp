// solid_readers_test.cpp: the OBJ and glTF solids of kalvedo-solve read back by real readers:
// assimp (Debian's assimp-utils) converts every OBJ and GLB of a small table of roofs, whose
// heights and volumes are computed by hand, and the height stands on y, the plan's y on z, the
// solid closed around the hand's volume; tinygltf reads the GLB back with unit, outward normals
// and the OBJ's surface; --obj-z-up gives the bytes the OBJ had before it turned y up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiny_gltf.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/tool_run.h"

namespace {

//----------------------------------------------------------------------------------
// The table
//----------------------------------------------------------------------------------
// A fixture outline with what the hand gives: its bounding box is 200 wide (x), depth deep
// (the designer's y), the roof height high, the volume under the roof.
struct SolidCase {
    const char *name;                                  // tests/data/model/<name>.str
    double depth;                                      // plan extent along the designer's y
    double height;                                     // highest point above the eaves
    double volume;                                     // under the roof
    double highY;                                      // the designer's y of the highest corners, or -1 along a ridge
};
// rectangle 200 x 100, every slope 45°: a hipped ridge of 100 at height 50, a prism of
// 2 500 x 100 and a pyramid of 100 x 100 x 50 / 3. gables: the same with gables at both ends,
// a prism of 2 500 x 200. shed: one plane rising at 45° from the edge at y 0 to the far wall,
// 100 high there: a wedge of 200 x 100 x 100 / 2. ell: three 100 squares (0-200 x 0-100 and
// 0-100 x 100-200), all at 45°: the higher of the two hipped bars over it, each 416 666.67,
// less their common part over the corner square, a pyramid of 166 666.67.
const SolidCase solidCases[] = {
    {"rectangle", 100, 50, 250000.0 + 500000.0 / 3.0, -1},
    {"gables", 100, 50, 500000.0, -1},
    {"shed", 100, 100, 1000000.0, 100},
    {"ell", 200, 50, 2.0 * (250000.0 + 500000.0 / 3.0) - 500000.0 / 3.0, -1},
};

void PrintTo(const SolidCase &c, std::ostream *os) { *os << c.name; } // names, not bytes, in failures

std::string fixture(const std::string &name) { return std::string(KALVEDO_TEST_DATA) + "/model/" + name; }

//----------------------------------------------------------------------------------
// Triangles
//----------------------------------------------------------------------------------
using Vec = std::array<double, 3>;
struct Triangle {
    Vec a, b, c;                                       // in the file's turn
    Vec normal;                                        // the file's normal, zero when it has none
    int group;                                         // the OBJ's polygon it was cut from
};

Vec sub(const Vec &p, const Vec &q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
Vec cross(const Vec &u, const Vec &v) { return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}; }
double dot(const Vec &u, const Vec &v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// The divergence theorem: each triangle adds its signed tetrahedron with the origin.
double volumeOf(const std::vector<Triangle> &tris)
{
    double v = 0.0;
    for (const Triangle &t : tris) v += dot(t.a, cross(t.b, t.c)) / 6.0;
    return v;
}

// The triangles of an OBJ, read with tinyobjloader (which cuts its polygons), by group.
std::vector<Triangle> objTriangles(const std::string &path)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    tinyobj::ObjReader reader;
    EXPECT_TRUE(reader.ParseFromFile(path, config)) << path << ": " << reader.Error();
    const auto &v = reader.GetAttrib().vertices;
    auto p = [&](int i) { return Vec{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
    std::vector<Triangle> tris;
    int group = 0;                                     // our OBJ has one polygon per group
    for (const auto &shape : reader.GetShapes()) {
        for (size_t k = 0; k + 2 < shape.mesh.indices.size(); k += 3)
            tris.push_back({p(shape.mesh.indices[k].vertex_index), p(shape.mesh.indices[k + 1].vertex_index), p(shape.mesh.indices[k + 2].vertex_index), {0, 0, 0}, group});
        group++;
    }
    return tris;
}

// The corners' least and greatest coordinates.
void extent(const std::vector<Triangle> &tris, Vec &low, Vec &high)
{
    low = {1e300, 1e300, 1e300};
    high = {-1e300, -1e300, -1e300};
    for (const Triangle &t : tris)
        for (const Vec *p : {&t.a, &t.b, &t.c})
            for (int d = 0; d < 3; d++) {
                low[d] = std::min(low[d], (*p)[d]);
                high[d] = std::max(high[d], (*p)[d]);
            }
}

// p inside the closed surface: a ray in an odd direction crosses it an odd number of times.
bool inside(const std::vector<Triangle> &tris, const Vec &p)
{
    const Vec dir = {0.3141, 0.9273, 0.2047};
    int crossings = 0;
    for (const Triangle &t : tris) {                   // Möller and Trumbore
        Vec e1 = sub(t.b, t.a), e2 = sub(t.c, t.a), h = cross(dir, e2);
        double det = dot(e1, h);
        if (std::fabs(det) < 1e-12) continue;
        Vec s = sub(p, t.a);
        double u = dot(s, h) / det;
        if (u < 0.0 || u > 1.0) continue;
        Vec q = cross(s, e1);
        double w = dot(dir, q) / det;
        if (w < 0.0 || u + w > 1.0) continue;
        if (dot(e2, q) / det > 0.0) crossings++;
    }
    return crossings % 2 == 1;
}

// The triangles of a GLB read with tinygltf, each with its corners' normal.
std::vector<Triangle> glbTriangles(const std::string &bytes, std::vector<std::string> &meshNames)
{
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string err, warn;
    EXPECT_TRUE(loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<unsigned>(bytes.size())))
        << err;
    EXPECT_EQ(g.asset.version, "2.0");
    std::vector<Triangle> tris;
    auto floats = [&](int accessor) {
        const tinygltf::Accessor &a = g.accessors[static_cast<size_t>(accessor)];
        EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
        EXPECT_EQ(a.type, TINYGLTF_TYPE_VEC3);
        const tinygltf::BufferView &view = g.bufferViews[static_cast<size_t>(a.bufferView)];
        const unsigned char *at = g.buffers[static_cast<size_t>(view.buffer)].data.data() + view.byteOffset + a.byteOffset;
        std::vector<float> out(a.count * 3);
        std::memcpy(out.data(), at, out.size() * sizeof(float));
        return out;
    };
    for (const tinygltf::Mesh &mesh : g.meshes) {
        meshNames.push_back(mesh.name);
        for (const tinygltf::Primitive &prim : mesh.primitives) {
            EXPECT_EQ(prim.mode, TINYGLTF_MODE_TRIANGLES);
            EXPECT_EQ(prim.indices, -1);               // corners of its own per triangle: flat
            EXPECT_GE(prim.material, 0);
            std::vector<float> pos = floats(prim.attributes.at("POSITION")), nrm = floats(prim.attributes.at("NORMAL"));
            EXPECT_EQ(pos.size(), nrm.size());
            for (size_t k = 0; k + 8 < pos.size(); k += 9) {
                auto p = [&](size_t i) { return Vec{pos[i], pos[i + 1], pos[i + 2]}; };
                Triangle t{p(k), p(k + 3), p(k + 6), {nrm[k], nrm[k + 1], nrm[k + 2]}, static_cast<int>(tris.size())};
                for (size_t c = 3; c < 9; c += 3) EXPECT_EQ((Vec{nrm[k + c], nrm[k + c + 1], nrm[k + c + 2]}), t.normal) << "one normal per face";
                tris.push_back(t);
            }
        }
    }
    return tris;
}

// The surface's area: each polygon's triangles summed as vectors (a fan of a polygon that is
// not convex has triangles turning back, which take their part away again).
double areaOf(const std::vector<Triangle> &tris)
{
    std::map<int, Vec> polygons;
    for (const Triangle &t : tris) {
        Vec n = cross(sub(t.b, t.a), sub(t.c, t.a));
        Vec &sum = polygons[t.group];
        for (int d = 0; d < 3; d++) sum[d] += n[d];
    }
    double s = 0.0;
    for (const auto &[group, n] : polygons) s += std::sqrt(dot(n, n)) / 2.0;
    return s;
}

//----------------------------------------------------------------------------------
// The runs
//----------------------------------------------------------------------------------
class SolidReaders : public ::testing::TestWithParam<SolidCase> {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kalvedo-solid-readers.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    ToolRun run(const std::string &args) { return runTool(KALVEDO_SOLVE_TOOL, args, dir + "/stderr.txt"); }
    static bool exists(const std::string &path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    // The file converted to OBJ by assimp, read back.
    std::vector<Triangle> throughAssimp(const std::string &path)
    {
        std::string out = path + ".assimp.obj";
        int st = std::system(("'" + std::string(KALVEDO_ASSIMP_TOOL) + "' export '" + path + "' '" + out + "' >/dev/null 2>&1").c_str());
        EXPECT_EQ(st, 0) << "assimp (the Debian package assimp-utils) cannot convert " << path;
        return objTriangles(out);
    }
    std::string dir;
};

// Both files in metres (a unit of 2 cm doubles nothing but the scale), read by assimp: the
// height on y, the plan's x on x and its y on z as drawn (the shed's high wall, at the
// designer's y of 100, at z 100, not -100), the hand's volume, positive: normals out.
TEST_P(SolidReaders, AssimpFindsTheRoofStandingOnY)
{
    const SolidCase &c = GetParam();
    const double unit = 0.02;
    ToolRun r = run("--unit 0.02 --obj " + dir + "/roof.obj --gltf " + dir + "/roof.glb " + fixture(std::string(c.name) + ".str"));
    ASSERT_TRUE(exists(dir + "/roof.obj") && exists(dir + "/roof.glb")) << r.err;
    ASSERT_TRUE(exists(dir + "/roof.mtl"));
    EXPECT_NE(readWholeFile(dir + "/roof.obj").find("\nmtllib roof.mtl\n"), std::string::npos);
    for (const char *file : {"roof.obj", "roof.glb"}) {
        SCOPED_TRACE(file);
        std::vector<Triangle> tris = throughAssimp(dir + "/" + file);
        ASSERT_FALSE(tris.empty());
        Vec low, high;
        extent(tris, low, high);
        const double tol = 1e-4;                       // assimp's OBJ keeps about seven digits, the GLB floats
        EXPECT_NEAR(low[1], 0.0, tol);
        EXPECT_NEAR(high[1], c.height * unit, tol);
        EXPECT_NEAR(low[0], 0.0, tol);
        EXPECT_NEAR(high[0], 200 * unit, tol);
        EXPECT_NEAR(low[2], 0.0, tol);
        EXPECT_NEAR(high[2], c.depth * unit, tol);
        EXPECT_NEAR(volumeOf(tris), c.volume * unit * unit * unit, 1e-5 * c.volume * unit * unit * unit);
        if (c.highY >= 0)
            for (const Triangle &t : tris)
                for (const Vec *p : {&t.a, &t.b, &t.c})
                    if (std::fabs((*p)[1] - c.height * unit) < tol) {
                        EXPECT_NEAR((*p)[2], c.highY * unit, tol);
                    }
    }
}

// tinygltf reads the GLB: three named meshes (two without gables), unit normals that agree
// with the triangles' turn and point out of the solid, the OBJ's surface and volume.
TEST_P(SolidReaders, TinygltfReadsTheGlbBack)
{
    const SolidCase &c = GetParam();
    run("--obj " + dir + "/roof.obj --gltf " + dir + "/roof.glb " + fixture(std::string(c.name) + ".str"));
    std::vector<std::string> meshes;
    std::vector<Triangle> glb = glbTriangles(readWholeFile(dir + "/roof.glb"), meshes);
    std::vector<Triangle> obj = objTriangles(dir + "/roof.obj");
    const bool gables = std::string(c.name) == "gables" || std::string(c.name) == "shed";
    EXPECT_EQ(meshes, gables ? (std::vector<std::string>{"roof", "walls", "footprint"}) : (std::vector<std::string>{"roof", "footprint"}));
    EXPECT_NEAR(volumeOf(glb), c.volume, 1e-5 * c.volume);
    EXPECT_NEAR(volumeOf(glb), volumeOf(obj), 1e-5 * c.volume);
    EXPECT_NEAR(areaOf(glb), areaOf(obj), 1e-5 * areaOf(obj));
    for (const Triangle &t : glb) {
        EXPECT_NEAR(std::sqrt(dot(t.normal, t.normal)), 1.0, 1e-6);
        Vec turn = cross(sub(t.b, t.a), sub(t.c, t.a));
        double len = std::sqrt(dot(turn, turn));
        ASSERT_GT(len, 0.0);
        EXPECT_NEAR(dot(turn, t.normal) / len, 1.0, 1e-5);  // the normal is the turn's
        Vec mid = {(t.a[0] + t.b[0] + t.c[0]) / 3, (t.a[1] + t.b[1] + t.c[1]) / 3, (t.a[2] + t.b[2] + t.c[2]) / 3};
        const double step = 1e-3;
        Vec out = {mid[0] + step * t.normal[0], mid[1] + step * t.normal[1], mid[2] + step * t.normal[2]};
        Vec in = {mid[0] - step * t.normal[0], mid[1] - step * t.normal[1], mid[2] - step * t.normal[2]};
        EXPECT_FALSE(inside(glb, out)) << "a normal points into the solid";
        EXPECT_TRUE(inside(glb, in)) << "a normal points into the solid";
    }
}

// --obj-z-up gives the older layout byte for byte (recorded before the OBJ turned y up) and
// no materials file; an OBJ on standard output names none.
TEST_P(SolidReaders, ZUpKeepsTheOlderBytes)
{
    const SolidCase &c = GetParam();
    run("--obj-z-up --obj " + dir + "/roof.obj " + fixture(std::string(c.name) + ".str"));
    std::string want = readWholeFile(fixture(std::string(c.name) + ".z-up.obj"));
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(readWholeFile(dir + "/roof.obj"), want);
    EXPECT_FALSE(exists(dir + "/roof.mtl"));
    ToolRun out = run("--obj - " + fixture(std::string(c.name) + ".str"));
    EXPECT_EQ(out.out.find("mtllib"), std::string::npos);
    EXPECT_NE(out.out.find("# axes: y up"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Roofs, SolidReaders, ::testing::ValuesIn(solidCases), [](const auto &info) { return std::string(info.param.name); });

}  // namespace
