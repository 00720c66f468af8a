// rings.h: the engine's input rings (the outline and courtyards inside it) as roof planes and
// the corners they make, each ring turned so that the roofed area lies left of every edge.
//
// Index
//   - engineRingsSize, addEngineRing
#pragma once
#include <cstdint>
#include <vector>

#include "solver/skeleton_engine.h"

double engineRingsSize(const std::vector<Ring> &rings); // larger side of the rings' bounding box
// Planes and corners of one ring (repeated corners dropped; fewer than three edges: none).
void addEngineRing(const Ring &in, bool outer, int32_t ringIndex, double maxSpeed);
