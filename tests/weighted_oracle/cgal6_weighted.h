// cgal6_weighted.h: CGAL 6's interior weighted straight skeleton of an outline, as segments.
// Built only against the CGAL 6 headers that scripts/fetch_cgal6.sh unpacks into the build
// tree; nothing that ships includes it.
//
// Index
//   - Kernels and segments
//   - Input:      ccwInput (counter-clockwise corners, one weight per edge), isSimple
//   - Skeleton:   weightedBisectors (with a check that every edge got its own weight)
#pragma once
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_weighted_straight_skeleton_2.h>
#include <CGAL/version.h>

#include <cmath>
#include <vector>

#include "foundation/geometry.h"
#include "tests/solver/solver_harness.h"
#include "tests/weighted_oracle/weighted_outlines.h"

static_assert(CGAL_VERSION_MAJOR >= 6, "the weighted cross-check needs CGAL 6's headers ahead of the system's CGAL");

namespace cgal6_weighted {

//----------------------------------------------------------------------------------
// Kernels and segments
//----------------------------------------------------------------------------------
using K = CGAL::Exact_predicates_inexact_constructions_kernel;  // the first try
using KE = CGAL::Exact_predicates_exact_constructions_kernel;   // the referee where K's result is in doubt

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------

// CGAL wants the outer contour counter-clockwise (x right, y up). Its weight for an edge is
// tan(slope): the edge's plane rises tan(slope) per unit of distance, as our roof planes do.
inline weighted_outlines::WeightedOutline ccwInput(const weighted_outlines::WeightedOutline &o)
{
    double area2 = 0;
    size_t n = o.pts.size();
    for (size_t i = 0; i < n; i++) {
        const Point2 &a = o.pts[i], &b = o.pts[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    return area2 > 0 ? o : weighted_outlines::reversedOutline(o);
}

// No two edges of the outline cross or touch but neighbours at their shared corner. Random
// star-shaped outlines with an angular gap above half a turn can fold onto themselves.
inline bool isSimple(const std::vector<Point2> &pts)
{
    CGAL::Polygon_2<K> poly;
    for (const Point2 &p : pts) poly.push_back(K::Point_2(p.x, p.y));
    return poly.is_simple();
}

//----------------------------------------------------------------------------------
// Skeleton
//----------------------------------------------------------------------------------

// How weightedBisectors ended.
enum Outcome { Built, NoSkeleton, WeightsMisplaced };

// Every bisector of CGAL's skeleton once (the segments between faces: our ridges, hips and
// valleys). WeightsMisplaced when a contour edge carries a weight that is not its own: the
// builder gives weight k to the face of the edge that ends at corner k, and a CGAL that does
// otherwise would make the whole comparison meaningless.
template <class Kern> Outcome weightedBisectors(const weighted_outlines::WeightedOutline &outline, std::vector<Seg> &out)
{
    weighted_outlines::WeightedOutline o = ccwInput(outline);
    size_t n = o.pts.size();
    std::vector<typename Kern::Point_2> pts;
    std::vector<typename Kern::FT> weights;
    for (size_t k = 0; k < n; k++) {
        pts.push_back(typename Kern::Point_2(o.pts[k].x, o.pts[k].y));
        weights.push_back(std::tan(degToRad(o.slopesDeg[(k + n - 1) % n])));
    }
    auto ss = CGAL::create_interior_weighted_straight_skeleton_2(pts.begin(), pts.end(), weights.begin(), weights.end(), Kern());
    if (!ss) return NoSkeleton;
    size_t contourEdges = 0;
    for (auto f = ss->faces_begin(); f != ss->faces_end(); ++f) {   // each face's contour edge has its own weight
        auto h = f->halfedge();
        auto s = h->opposite()->vertex()->point(), t = h->vertex()->point();
        bool found = false;
        for (size_t k = 0; k < n && !found; k++) {
            if (s != pts[(k + n - 1) % n] || t != pts[k]) continue;
            found = h->weight() == weights[k];
        }
        if (!found) return WeightsMisplaced;
        contourEdges++;
    }
    if (contourEdges != n) return WeightsMisplaced;
    out.clear();
    for (auto h = ss->halfedges_begin(); h != ss->halfedges_end(); ++h) {
        if (!h->is_bisector()) continue;
        if (&*h > &*h->opposite()) continue;           // each edge once
        auto s = h->opposite()->vertex()->point(), t = h->vertex()->point();
        out.push_back({{CGAL::to_double(s.x()), CGAL::to_double(s.y())}, {CGAL::to_double(t.x()), CGAL::to_double(t.y())}});
    }
    return Built;
}

}  // namespace cgal6_weighted
