// rings.h: the engine's input rings (the outline and courtyards inside it) as roof planes and
// the corners they make, each ring turned so that the roofed area lies left of every edge.
// Inner header of the engine: the entry (roof_solve.cpp) makes these rings from the caller's,
// in coordinates relative to the rings' bounding box minimum.
//
// Index
//   - Input:  RingEdge, Ring
//   - Rings:  addEngineRing
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------
struct RingEdge {
    Point2 start;                                      // the edge runs from here to the next edge's start
    double slopeTan;                                   // tan(slope) of its roof plane, > 0; INFINITY for a gable (a wall)
    int32_t edge;                                      // edge number through the caller's rings (ridge labels)
};
typedef std::vector<RingEdge> Ring;                    // a closed ring; the first is the outline, the rest courtyards

//----------------------------------------------------------------------------------
// Rings
//----------------------------------------------------------------------------------
// Planes and corners of one ring (repeated corners dropped; fewer than three edges: none).
void addEngineRing(EngineState &eng, const Ring &in, bool outer, int32_t ringIndex, double maxSpeed);
