// export_cityjson.cpp: buildings as CityJSON 2.0: each roof model's solid as one shell of
// surfaces with their semantics, gathered in metres for all the buildings, then one transform
// for the file and the corners as integers on its grid.
//
// Index
//   - Shells
//   - One building
//   - The grid
//   - writeCityJson, writeRoofCityJson
//
// The shell is the OBJ's solid in CityJSON's axes (x, y turned round, z up, as the OBJ's
// older layout), so its faces keep the OBJ's turn: counter-clockwise seen from outside. With
// an eave height the roof and the gable walls stand that much higher, the footprint's place
// is taken by one wall under each of its sides and by the ground below: the edges the
// footprint shared with the roof now lie on the walls' tops, each side's foot on the ground's
// edge, and each wall's sides on its neighbours'.
#include <algorithm>  // Required for: max(), min()
#include <array>
#include <cerrno>     // Required for: errno
#include <cmath>      // Required for: floor(), log10(), pow(), round()
#include <cstdio>     // Required for: fopen(), fwrite(), fclose()
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "foundation/geometry.h"
#include "model/export_cityjson.h"
#include "model/export_rounding.h"
#include "model/roof_export.h"
#include "model/roof_model.h"

using nlohmann::json;

//----------------------------------------------------------------------------------
// Shells
//----------------------------------------------------------------------------------
// One surface of a shell: a single ring (no holes) into the file's corners in metres.
struct CitySurface {
    std::vector<int32_t> ring;                         // corners, counter-clockwise seen from outside
    json semantic;                                     // its semantic object: {"type": "RoofSurface", ...}
};

// The corners of every building in metres and each building's shell, before the grid.
struct CityGather {
    std::vector<std::array<double, 3>> corners;        // x east, y north, z up
    json objects = json::object();                     // the CityObjects without their geometry's boundaries
    std::vector<std::string> ids;                      // per shell: its building's key
    std::vector<std::vector<CitySurface>> shells;      // per building
};

//----------------------------------------------------------------------------------
// One building
//----------------------------------------------------------------------------------
// The figures in metres, rounded to what the model vouches for.
static json buildingAttributes(const CityBuilding &b, double perimeter)
{
    const RoofModel &m = *b.model;
    const RoofFigures &t = m.figures;
    const double u = b.unit, h = b.eaveHeight, extent = std::max(m.size, t.height);
    const double len = lengthGrain(extent) * u, area = areaGrain(m.size) * u * u, vol = volumeGrain(m.size, extent) * u * u * u;
    return {{"measuredHeight", roundToGrain(h + t.height * u, len)},
            {"eaveHeight", roundToGrain(h, len)},
            {"roofHeight", roundToGrain(t.height * u, len)},
            {"planArea", roundToGrain(t.planArea * u * u, area)},
            {"roofArea", roundToGrain(t.roofArea * u * u, area)},
            {"wallArea", roundToGrain(t.wallArea * u * u + perimeter * u * h, area)},
            {"gableWallArea", roundToGrain(t.wallArea * u * u, area)},
            {"ridgeLength", roundToGrain(t.ridgeLength * u, len)},
            {"hipLength", roundToGrain(t.hipLength * u, len)},
            {"valleyLength", roundToGrain(t.valleyLength * u, len)},
            {"eaveLength", roundToGrain(t.eaveLength * u, len)},
            {"vergeLength", roundToGrain(t.vergeLength * u, len)},
            {"roofVolume", roundToGrain(t.volume * u * u * u, vol)},
            {"volume", roundToGrain(t.volume * u * u * u + t.planArea * u * u * h, vol)},
            {"roofFaces", m.faces.size()},
            {"selfChecks", m.checksPassed ? std::string("passed") : "FAILED: " + m.message},
            {"generator", "KALVEDO"}};
}

// The building's corners into the gather (the model's at their height, the footprint's again
// on the ground when the eaves stand above it) and its shell.
static void gatherBuilding(CityGather &out, const CityBuilding &b)
{
    const RoofModel &m = *b.model;
    const double u = b.unit, h = b.eaveHeight;
    const int32_t base = static_cast<int32_t>(out.corners.size());
    for (const Point3 &v : m.vertices) out.corners.push_back({v.x * u + b.east, -v.y * u + b.north, v.z * u + h + b.ground});
    std::vector<CitySurface> shell;
    for (const RoofFace &f : m.faces) {
        CitySurface s;
        for (int32_t k = f.count - 1; k >= 0; k--) s.ring.push_back(base + m.faceVertices[f.first + k]);
        s.semantic = {{"type", "RoofSurface"}, {"edge", f.edge}, {"slope", roundToGrain(radToDeg(f.slope), degreeGrain)}};
        shell.push_back(s);
    }
    for (const RoofWall &w : m.walls) {
        CitySurface s;
        for (int32_t k = w.count - 1; k >= 0; k--) s.ring.push_back(base + m.wallVertices[w.first + k]);
        s.semantic = {{"type", "WallSurface"}, {"edge", w.edge}, {"gable", true}};
        shell.push_back(s);
    }
    std::vector<int32_t> foot(m.footprint.rbegin(), m.footprint.rend()); // the OBJ's footprint face: outward, downward
    const size_t n = foot.size();
    double perimeter = 0.0;
    for (size_t j = 0; j < n; j++) {
        const Point3 &p = m.vertices[foot[j]], &q = m.vertices[foot[(j + 1) % n]];
        perimeter += std::hypot(q.x - p.x, q.y - p.y);
    }
    CitySurface ground;
    ground.semantic = {{"type", "GroundSurface"}};
    if (h > 0.0) {
        const int32_t groundBase = static_cast<int32_t>(out.corners.size());
        for (int32_t v : foot) out.corners.push_back({m.vertices[v].x * u + b.east, -m.vertices[v].y * u + b.north, b.ground});
        for (size_t j = 0; j < n; j++) {
            const size_t k = (j + 1) % n;
            CitySurface s;
            s.ring = {base + foot[j], base + foot[k], groundBase + static_cast<int32_t>(k), groundBase + static_cast<int32_t>(j)};
            s.semantic = {{"type", "WallSurface"}};
            shell.push_back(s);
            ground.ring.push_back(groundBase + static_cast<int32_t>(j));
        }
    } else {
        for (int32_t v : foot) ground.ring.push_back(base + v);
    }
    shell.push_back(ground);
    out.objects[b.id] = {{"type", "Building"}, {"attributes", buildingAttributes(b, perimeter)}};
    out.ids.push_back(b.id);
    out.shells.push_back(std::move(shell));
}

//----------------------------------------------------------------------------------
// The grid
//----------------------------------------------------------------------------------
// The scale: a power of ten at most a hundred-millionth of the largest extent, so that the
// integers stay below 10^9 and a corner moves by far less than any length a roofer reads.
static double gridScale(double extent)
{
    if (!(extent > 0.0) || !std::isfinite(extent)) return 1.0;
    return std::pow(10.0, std::floor(std::log10(extent)) - 8.0);
}

//----------------------------------------------------------------------------------
// writeCityJson, writeRoofCityJson
//----------------------------------------------------------------------------------
std::string writeCityJson(const std::vector<CityBuilding> &buildings, const char *path)
{
    CityGather gather;
    std::set<std::string> ids;
    for (const CityBuilding &b : buildings) {
        if (b.model == nullptr || !b.model->built) return "cannot write " + std::string(path) + ": a building without a roof model";
        if (!ids.insert(b.id).second) return "cannot write " + std::string(path) + ": the building " + b.id + " is given twice";
        if (!(b.unit > 0.0) || !std::isfinite(b.unit) || !(b.eaveHeight >= 0.0) || !std::isfinite(b.eaveHeight) || !std::isfinite(b.east) ||
            !std::isfinite(b.north) || !std::isfinite(b.ground))
            return "cannot write " + std::string(path) + ": the building " + b.id + " has a unit, an eave height or a place out of range";
        gatherBuilding(gather, b);
    }
    std::array<double, 3> low = {0.0, 0.0, 0.0}, high = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < gather.corners.size(); i++)
        for (int a = 0; a < 3; a++) {
            low[a] = i == 0 ? gather.corners[i][a] : std::min(low[a], gather.corners[i][a]);
            high[a] = i == 0 ? gather.corners[i][a] : std::max(high[a], gather.corners[i][a]);
        }
    const double scale = gridScale(std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]}));
    // Corners on one grid point are one vertex.
    std::map<std::array<long long, 3>, int32_t> vertexAt;
    std::vector<int32_t> vertexOf(gather.corners.size());
    json vertices = json::array();
    for (size_t i = 0; i < gather.corners.size(); i++) {
        std::array<long long, 3> key;
        for (int a = 0; a < 3; a++) key[a] = std::llround((gather.corners[i][a] - low[a]) / scale);
        auto found = vertexAt.emplace(key, static_cast<int32_t>(vertexAt.size()));
        if (found.second) vertices.push_back(json::array({key[0], key[1], key[2]}));
        vertexOf[i] = found.first->second;
    }
    for (size_t s = 0; s < gather.shells.size(); s++) {
        json boundaries = json::array(), surfaces = json::array(), values = json::array();
        for (const CitySurface &surface : gather.shells[s]) {
            json ring = json::array();                 // a corner repeated on the grid counts once
            std::vector<int32_t> kept;
            for (int32_t c : surface.ring)
                if (kept.empty() || kept.back() != vertexOf[c]) kept.push_back(vertexOf[c]);
            while (kept.size() > 1 && kept.front() == kept.back()) kept.pop_back();
            if (kept.size() < 3) continue;             // a sliver below the grid: no surface
            for (int32_t v : kept) ring.push_back(v);
            values.push_back(surfaces.size());
            surfaces.push_back(surface.semantic);
            boundaries.push_back(json::array({ring}));
        }
        gather.objects[gather.ids[s]]["geometry"] = json::array(
            {{{"type", "Solid"}, {"lod", "2.2"}, {"boundaries", json::array({boundaries})}, {"semantics", {{"surfaces", surfaces}, {"values", json::array({values})}}}}});
    }
    json extent = json::array();
    for (int a = 0; a < 3; a++) extent.push_back(roundToGrain(low[a], scale));
    for (int a = 0; a < 3; a++) extent.push_back(roundToGrain(high[a], scale));
    json doc = {{"type", "CityJSON"},
                {"version", "2.0"},
                {"transform", {{"scale", json::array({scale, scale, scale})}, {"translate", json::array({low[0], low[1], low[2]})}}},
                {"metadata", {{"title", "KALVEDO roofs"}, {"geographicalExtent", extent}}},
                {"CityObjects", gather.objects},
                {"vertices", vertices}};
    std::string text = doc.dump() + "\n";
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0) ok = false;
    return ok ? "" : exportWriteFailure(path, errno);
}

// One roof: the building "roof" at the file's origin.
std::string writeRoofCityJson(const RoofModel &model, const char *path, const ExportOptions &options)
{
    CityBuilding b;
    b.model = &model;
    b.id = "roof";
    b.unit = options.unit;
    b.eaveHeight = options.eaveHeight;
    return writeCityJson({b}, path);
}
