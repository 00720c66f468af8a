// solver_harness.h: building outlines and reading ridges in the solver tests.
#pragma once
#include <string>
#include <vector>

#include "foundation/geometry.h"

struct Seg {
    Point2 a, b;
};

// The designer's path (tests/document/document_solve.cpp, for the programs that link the
// designer): replaces outline by the closed chain through pts; slopes in degrees (empty: all
// 45, and allSlopesEqual set). Clears ridges.
void setOutline(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg = {});
std::vector<Seg> ridgeSegs();                          // ridges in list order
std::vector<Seg> solvedRidges(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg = {});
bool hasSeg(const std::vector<Seg> &segs, Point2 a, Point2 b, double tol = 1e-6); // either direction
// Symmetric distance between the point sets of two segment collections (sampled).
double segSetDistance(const std::vector<Seg> &x, const std::vector<Seg> &y);
double segSetDistanceFrom(const std::vector<Seg> &x, const std::vector<Seg> &y); // how far x strays from y
std::string describe(const std::vector<Seg> &segs);
// A fixture file of tests/data/solver as solver-crosscheck --dump writes it: "outline", then a
// corner (x y) a line, then "skeleton", then a segment of CGAL's interior skeleton (x1 y1 x2 y2)
// a line. False when the file cannot be opened.
bool readSkeletonFixture(const std::string &path, std::vector<Point2> &pts, std::vector<Seg> &skeleton);
