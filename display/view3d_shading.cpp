// view3d_shading.cpp: light on the roof faces and the colours that keep neighbours apart.
//
// Index
//   - Shades:      the ramp and the spare colours
//   - Light:       a fixed sun high in the lower left of the plan
//   - Neighbours:  faces that share an edge, found by their shared corner indices
//   - faceShades
//   - Walls
//
// The light is fixed to the world, not to the viewer, so turning the view keeps each face's
// colour: a face is recognised by its colour from every side.
#include "view3d_shading.h"

#include <algorithm> // Required for: std::sort()
#include <cmath>     // Required for: std::sin(), std::cos(), std::sqrt(), std::floor()

//----------------------------------------------------------------------------------
// Shades
//----------------------------------------------------------------------------------
// Warm colours for the roof, none of them the walls' greys, the footprint's or a line class's.
const uint8_t shadeColours[shadeCount] = {4, 6, 5, 13};
const uint8_t spareShadeColours[spareShadeCount] = {2, 3, 11};

//----------------------------------------------------------------------------------
// Light
//----------------------------------------------------------------------------------
// Towards the sun: left (x < 0), down the plan (y > 0, the side the view starts from) and
// high above; not along an axis, so that the four planes of a rectangle's hipped roof each
// see it at another angle, and the faces the first view shows are lit.
static const double lightX = -0.65, lightY = 0.45, lightZ = 1.0;

int faceShade(const RoofFace &face)
{
    double length = std::sqrt(lightX * lightX + lightY * lightY + lightZ * lightZ);
    double s = std::sin(face.slope), c = std::cos(face.slope);
    // The face's upward normal: tilted towards where its water runs.
    double lit = (face.drain.x * s * lightX + face.drain.y * s * lightY + c * lightZ) / length;
    if (!(lit > 0.0)) return 0;                        // NaN too: the darkest shade
    int shade = static_cast<int>(std::floor(lit * shadeCount));
    return shade >= shadeCount ? shadeCount - 1 : shade;
}

//----------------------------------------------------------------------------------
// Neighbours
//----------------------------------------------------------------------------------
struct EdgeOwner {
    uint64_t key;                                      // the two corner indices, smaller first
    int32_t face;
};

// Pairs of faces that share a whole edge (both list its two corners next to each other).
static void sharedEdges(const RoofModel &model, std::vector<std::pair<int32_t, int32_t>> &pairs)
{
    static std::vector<EdgeOwner> owners;
    owners.clear();
    for (size_t f = 0; f < model.faces.size(); ++f) {
        const RoofFace &face = model.faces[f];
        if (face.first < 0 || face.count < 2 || static_cast<size_t>(face.first) + face.count > model.faceVertices.size())
            continue;
        for (int32_t k = 0; k < face.count; ++k) {
            uint32_t a = static_cast<uint32_t>(model.faceVertices[static_cast<size_t>(face.first + k)]);
            uint32_t b = static_cast<uint32_t>(model.faceVertices[static_cast<size_t>(face.first + (k + 1) % face.count)]);
            if (a == b) continue;
            uint64_t key = a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
            owners.push_back({key, static_cast<int32_t>(f)});
        }
    }
    std::sort(owners.begin(), owners.end(), [](const EdgeOwner &x, const EdgeOwner &y) {
        return x.key < y.key || (x.key == y.key && x.face < y.face);
    });
    pairs.clear();
    for (size_t i = 0; i + 1 < owners.size(); ++i)
        for (size_t j = i + 1; j < owners.size() && owners[j].key == owners[i].key; ++j)
            if (owners[j].face != owners[i].face) pairs.push_back({owners[i].face, owners[j].face});
}

//----------------------------------------------------------------------------------
// faceShades
//----------------------------------------------------------------------------------
void faceShades(const RoofModel &model, std::vector<uint8_t> &colours)
{
    size_t n = model.faces.size();
    colours.assign(n, 0);
    static std::vector<std::pair<int32_t, int32_t>> pairs;
    sharedEdges(model, pairs);
    // Both directions of each pair, grouped by face.
    static std::vector<int32_t> start, neighbours;
    start.assign(n + 1, 0);
    for (const auto &p : pairs) {
        ++start[static_cast<size_t>(p.first) + 1];
        ++start[static_cast<size_t>(p.second) + 1];
    }
    for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    neighbours.assign(static_cast<size_t>(start[n]), 0);
    static std::vector<int32_t> fill;
    fill.assign(start.begin(), start.end() - 1);
    for (const auto &p : pairs) {
        neighbours[static_cast<size_t>(fill[static_cast<size_t>(p.first)]++)] = p.second;
        neighbours[static_cast<size_t>(fill[static_cast<size_t>(p.second)]++)] = p.first;
    }

    // In face order, each takes the shade the light gives it unless an earlier neighbour
    // holds it: then the nearest shade up or down that none holds, then a spare colour.
    static std::vector<bool> assigned;
    assigned.assign(n, false);
    for (size_t f = 0; f < n; ++f) {
        bool taken[16] = {};
        for (int32_t k = start[f]; k < start[f + 1]; ++k) {
            size_t g = static_cast<size_t>(neighbours[static_cast<size_t>(k)]);
            if (assigned[g]) taken[colours[g]] = true;
        }
        int own = faceShade(model.faces[f]);
        uint8_t chosen = shadeColours[own];
        bool found = false;
        for (int distance = 0; distance < shadeCount && !found; ++distance) {
            for (int side : {1, -1}) {             // the next lighter first, then the next darker
                int s = own + side * distance;
                if (found || s < 0 || s >= shadeCount || taken[shadeColours[s]]) continue;
                chosen = shadeColours[s];
                found = true;
            }
        }
        for (int s = 0; s < spareShadeCount && !found; ++s)
            if (!taken[spareShadeColours[s]]) {
                chosen = spareShadeColours[s];
                found = true;
            }
        colours[f] = chosen;
        assigned[f] = true;
    }
}

//----------------------------------------------------------------------------------
// Walls
//----------------------------------------------------------------------------------
uint8_t wallColour(const RoofWall &wall)
{
    double lit = wall.outward.x * lightX + wall.outward.y * lightY; // its normal is level: the sun's height adds nothing
    return lit > 0.0 ? litWallColour : shadedWallColour;
}
