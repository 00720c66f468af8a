// model_compare.h: two roof models field by field, to the last bit: what a reused or
// concurrent build gives against a fresh one-off build of the same roof.
//
// Index
//   - sameModel
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "model/roof_model.h"

namespace model_compare {

//----------------------------------------------------------------------------------
// sameModel
//----------------------------------------------------------------------------------
// Records of plain numbers compare by their bytes (padding aside, by each field): equal
// doubles to the bit, so that a build which rounded differently shows.
template <class T> bool sameBits(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

inline bool samePoint(const Point3 &a, const Point3 &b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

inline bool sameFace(const RoofFace &a, const RoofFace &b)
{
    return a.first == b.first && a.count == b.count && a.edge == b.edge && a.edgeCount == b.edgeCount && sameBits(a.slope, b.slope) &&
           sameBits(a.planArea, b.planArea) && sameBits(a.roofArea, b.roofArea) && sameBits(a.drain.x, b.drain.x) && sameBits(a.drain.y, b.drain.y);
}

inline bool sameLine(const RoofLine &a, const RoofLine &b)
{
    return a.kind == b.kind && a.a == b.a && a.b == b.b && sameBits(a.length, b.length) && a.leftFace == b.leftFace && a.rightFace == b.rightFace && a.edge == b.edge;
}

inline bool sameWall(const RoofWall &a, const RoofWall &b)
{
    return a.first == b.first && a.count == b.count && a.edge == b.edge && sameBits(a.area, b.area) && sameBits(a.outward.x, b.outward.x) &&
           sameBits(a.outward.y, b.outward.y);
}

template <class T, class Same> bool sameList(const std::vector<T> &a, const std::vector<T> &b, Same same)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (!same(a[i], b[i])) return false;
    return true;
}

// "" when a and b are the same model, else the first part that differs.
inline std::string modelDifference(const RoofModel &a, const RoofModel &b)
{
    if (a.built != b.built || a.checksPassed != b.checksPassed || a.message != b.message) return "outcome";
    if (!sameList(a.vertices, b.vertices, samePoint)) return "vertices";
    if (a.faceVertices != b.faceVertices) return "face corners";
    if (!sameList(a.faces, b.faces, sameFace)) return "faces";
    if (!sameList(a.lines, b.lines, sameLine)) return "lines";
    if (a.wallVertices != b.wallVertices) return "wall corners";
    if (!sameList(a.walls, b.walls, sameWall)) return "walls";
    if (a.footprint != b.footprint) return "footprint";
    const RoofFigures &f = a.figures, &g = b.figures;
    if (!sameBits(f.planArea, g.planArea) || !sameBits(f.roofArea, g.roofArea) || !sameBits(f.ridgeLength, g.ridgeLength) ||
        !sameBits(f.hipLength, g.hipLength) || !sameBits(f.valleyLength, g.valleyLength) || !sameBits(f.eaveLength, g.eaveLength) ||
        !sameBits(f.vergeLength, g.vergeLength) || !sameBits(f.wallArea, g.wallArea) || !sameBits(f.height, g.height) ||
        !samePoint(f.highest, g.highest) || !sameBits(f.volume, g.volume))
        return "figures";
    const RoofChecks &c = a.checks, &d = b.checks;
    if (c.facesTile != d.facesTile || c.facesSimple != d.facesSimple || c.heightsAgree != d.heightsAgree || c.ridgesOnPlanes != d.ridgesOnPlanes ||
        c.stepsRise != d.stepsRise || c.labelsAgree != d.labelsAgree || !sameBits(c.outlineArea, d.outlineArea) || !sameBits(c.areaGap, d.areaGap) ||
        !sameBits(c.heightGap, d.heightGap) || !sameBits(c.ridgeGap, d.ridgeGap) || c.labelledRidges != d.labelledRidges || c.crossings != d.crossings)
        return "checks";
    if (!sameBits(a.size, b.size)) return "size";
    return "";
}

}  // namespace model_compare
