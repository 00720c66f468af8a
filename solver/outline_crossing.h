// outline_crossing.h: whether an outline read from a file crosses itself, before anything is
// built from it: a sweep over the edges sorted by their leftmost x.
//
// A public header of the solver library.
//
// Index
//   - outlineRecordsCross
#pragma once
#include <cstddef>
#include <vector>

#include "solver/outline_file.h"

// Whether the outline through the records crosses itself: two edges that are not neighbours
// touch, or two neighbours overlap along a line. closed: the last corner joins the first.
// first and second are the records (from 0) that start the first such pair found. Corners
// repeated one after the other count once.
bool outlineRecordsCross(const std::vector<OutlineRecord> &records, bool closed, size_t &first, size_t &second);
