// export_gltf.cpp: the roof as a binary glTF 2.0 file (.glb) through tinygltf: the same closed
// solid as the OBJ, in metres, y up, one mesh per class (roof faces, gable walls, footprint)
// with a material each, shaded flat; asset.extras.selfChecks says "passed" or which check
// failed (a model that fails one is written all the same).
//
// Index
//   - Triangles of a class
//   - The glTF model
//   - writeRoofGltf
//
// glTF is y up and right-handed by definition, its front faces counter-clockwise: the OBJ's
// axes (x, height, y) times the unit and its turn (model/export_obj.cpp). Flat shading wants
// one normal per face, so every triangle has corners of its own with its face's normal.
#include <tiny_gltf.h>

#include <cerrno>   // Required for: errno
#include <cmath>    // Required for: sqrt()
#include <cstdio>   // Required for: fopen(), fwrite(), fclose()
#include <cstring>  // Required for: memcpy()
#include <sstream>  // Required for: ostringstream

#include "model/class_colours.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Triangles of a class
//----------------------------------------------------------------------------------
// A class's triangles as the file holds them: three corners after another, each with its
// face's unit normal.
struct ClassMesh {
    std::vector<float> positions;                      // x, y, z per corner, metres
    std::vector<float> normals;                        // x, y, z per corner, unit length
    double low[3] = {1e300, 1e300, 1e300};             // the corners' least coordinates
    double high[3] = {-1e300, -1e300, -1e300};         // their greatest
};

// A world corner in the file's axes: (x, height, y) in metres.
static void fileCorner(const Point3 &p, double unit, double out[3])
{
    out[0] = p.x * unit + 0.0;
    out[1] = p.z * unit + 0.0;
    out[2] = p.y * unit + 0.0;
}

// One face's triangles (model indices, three by three), turned round when flip, all with the
// normal of the face's summed cross products.
static void addFace(ClassMesh &mesh, const RoofModel &m, const std::vector<int32_t> &tri, bool flip, double unit)
{
    double n[3] = {0.0, 0.0, 0.0};
    std::vector<double> corners;
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
        double a[3], b[3], c[3];
        fileCorner(m.vertices[static_cast<size_t>(tri[t])], unit, a);
        fileCorner(m.vertices[static_cast<size_t>(tri[t + (flip ? 2 : 1)])], unit, b);
        fileCorner(m.vertices[static_cast<size_t>(tri[t + (flip ? 1 : 2)])], unit, c);
        double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        n[0] += u[1] * v[2] - u[2] * v[1];
        n[1] += u[2] * v[0] - u[0] * v[2];
        n[2] += u[0] * v[1] - u[1] * v[0];
        corners.insert(corners.end(), {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
    }
    double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(len > 0.0)) return;                          // a face of no area draws nothing
    for (size_t k = 0; k < corners.size(); k += 3) {
        for (int d = 0; d < 3; d++) {
            mesh.positions.push_back(static_cast<float>(corners[k + static_cast<size_t>(d)]));
            mesh.normals.push_back(static_cast<float>(n[d] / len));
            double stored = static_cast<float>(corners[k + static_cast<size_t>(d)]); // the bounds of what the file holds
            if (stored < mesh.low[d]) mesh.low[d] = stored;
            if (stored > mesh.high[d]) mesh.high[d] = stored;
        }
    }
}

// The three classes: the roof faces and the walls turned round (as the OBJ writes them), the
// footprint's triangles as clipped (they already turn away from the building: down).
static void classMeshes(const RoofModel &m, double unit, ClassMesh meshes[solidClassCount])
{
    std::vector<int32_t> tri;
    for (size_t i = 0; i < m.faces.size(); i++) {
        roofFaceTriangles(m, static_cast<int32_t>(i), tri);
        addFace(meshes[0], m, tri, true, unit);
    }
    for (size_t i = 0; i < m.walls.size(); i++) {
        roofWallTriangles(m, static_cast<int32_t>(i), tri);
        addFace(meshes[1], m, tri, true, unit);
    }
    roofFootprintTriangles(m, tri);
    addFace(meshes[2], m, tri, false, unit);
}

//----------------------------------------------------------------------------------
// The glTF model
//----------------------------------------------------------------------------------
// floats appended to the one buffer as a view and an accessor of VEC3; the accessor's index.
static int addVec3(tinygltf::Model &g, const std::vector<float> &values, const double *low, const double *high)
{
    tinygltf::Buffer &buffer = g.buffers[0];
    size_t at = buffer.data.size();
    buffer.data.resize(at + values.size() * sizeof(float));
    std::memcpy(buffer.data.data() + at, values.data(), values.size() * sizeof(float));
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = at;
    view.byteLength = values.size() * sizeof(float);
    view.target = TINYGLTF_TARGET_ARRAY_BUFFER;
    g.bufferViews.push_back(view);
    tinygltf::Accessor acc;
    acc.bufferView = static_cast<int>(g.bufferViews.size() - 1);
    acc.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    acc.count = values.size() / 3;
    acc.type = TINYGLTF_TYPE_VEC3;
    if (low != nullptr) {
        acc.minValues = {low[0], low[1], low[2]};      // required for positions
        acc.maxValues = {high[0], high[1], high[2]};
    }
    g.accessors.push_back(acc);
    return static_cast<int>(g.accessors.size() - 1);
}

constexpr char meshNames[solidClassCount][12] = {"roof", "walls", "footprint"}; // the meshes' and nodes' names

// The whole file: a material and, where the class has triangles, a mesh and a node per class.
static void gltfModel(const RoofModel &m, const ExportOptions &o, tinygltf::Model &g)
{
    ClassMesh meshes[solidClassCount];
    classMeshes(m, o.unit, meshes);
    g.asset.version = "2.0";
    g.asset.generator = "KALVEDO";
    g.asset.copyright = "";
    tinygltf::Value::Object extras;                    // whether the model held its self-checks, as the JSON and CityJSON say it
    extras["selfChecks"] = tinygltf::Value(m.checksPassed ? std::string("passed") : "FAILED: " + m.message);
    g.asset.extras = tinygltf::Value(extras);
    g.buffers.resize(1);
    g.scenes.resize(1);
    g.scenes[0].name = "roof";
    g.defaultScene = 0;
    for (int c = 0; c < solidClassCount; c++) {
        tinygltf::Material mat;
        mat.name = classColours[c].name;
        mat.pbrMetallicRoughness.baseColorFactor = {classColours[c].r, classColours[c].g, classColours[c].b, 1.0};
        mat.pbrMetallicRoughness.metallicFactor = 0.0;
        mat.pbrMetallicRoughness.roughnessFactor = 0.9;
        g.materials.push_back(mat);
        if (meshes[c].positions.empty()) continue;    // a roof without gables has no walls
        tinygltf::Primitive prim;
        prim.attributes["POSITION"] = addVec3(g, meshes[c].positions, meshes[c].low, meshes[c].high);
        prim.attributes["NORMAL"] = addVec3(g, meshes[c].normals, nullptr, nullptr);
        prim.material = c;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh mesh;
        mesh.name = meshNames[c];
        mesh.primitives.push_back(prim);
        g.meshes.push_back(mesh);
        tinygltf::Node node;
        node.name = meshNames[c];
        node.mesh = static_cast<int>(g.meshes.size() - 1);
        g.nodes.push_back(node);
        g.scenes[0].nodes.push_back(static_cast<int>(g.nodes.size() - 1));
    }
}

//----------------------------------------------------------------------------------
// writeRoofGltf
//----------------------------------------------------------------------------------
// tinygltf writes the bytes to a stream in memory; they go to the file as every export's do.
std::string writeRoofGltf(const RoofModel &m, const char *path, const ExportOptions &options)
{
    tinygltf::Model g;
    gltfModel(m, options, g);
    std::ostringstream bytes;
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&g, bytes, false, true)) return exportWriteFailure(path, 0) + ": the glTF writer failed";
    const std::string data = bytes.str();
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}
