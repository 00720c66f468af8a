// cgal_skeleton.h: CGAL's interior straight skeleton of an outline, as segments, for the
// cross-check and the benchmark. Header-only; only those two programs link CGAL.
#pragma once
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include <vector>

#include "foundation/geometry.h"

namespace cgal_skeleton {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using KE = CGAL::Exact_predicates_exact_constructions_kernel; // the referee where K's result is in doubt
using Polygon = CGAL::Polygon_2<K>;
using Skeleton = CGAL::Straight_skeleton_2<K>;

struct Segment {
    Point2 a, b;
};

template <class Kern> CGAL::Polygon_2<Kern> toPolygon(const std::vector<Point2> &pts)
{
    CGAL::Polygon_2<Kern> poly;
    for (const Point2 &p : pts) poly.push_back(typename Kern::Point_2(p.x, p.y));
    if (poly.is_clockwise_oriented()) poly.reverse_orientation();
    return poly;
}

// The skeleton (nullptr when CGAL gives none).
template <class Kern = K> boost::shared_ptr<CGAL::Straight_skeleton_2<Kern>> build(const std::vector<Point2> &pts)
{
    return CGAL::create_interior_straight_skeleton_2(toPolygon<Kern>(pts), Kern());
}

// Exactly collinear contour halfedges running the same way.
template <class H> bool sameLine(H e1, H e2)
{
    auto a = e1->opposite()->vertex()->point(), b = e1->vertex()->point();
    auto c = e2->opposite()->vertex()->point(), d = e2->vertex()->point();
    auto ux = b.x() - a.x(), uy = b.y() - a.y(), vx = d.x() - c.x(), vy = d.y() - c.y();
    if (ux * vy - uy * vx != 0) return false;
    if (ux * (c.y() - a.y()) - uy * (c.x() - a.x()) != 0) return false;
    return ux * vx + uy * vy > 0;
}

// Every bisector once; without those that only part the faces of two collinear edges (one
// roof plane when their slopes are equal).
template <class SS> std::vector<Segment> interiorEdges(const SS &ss, bool dropCollinear)
{
    std::vector<Segment> out;
    for (auto h = ss.halfedges_begin(); h != ss.halfedges_end(); ++h) {
        if (!h->is_bisector()) continue;
        if (&*h > &*h->opposite()) continue;           // each edge once
        if (dropCollinear && sameLine(h->defining_contour_edge(), h->opposite()->defining_contour_edge())) continue;
        auto s = h->opposite()->vertex()->point(), t = h->vertex()->point();
        out.push_back({{CGAL::to_double(s.x()), CGAL::to_double(s.y())}, {CGAL::to_double(t.x()), CGAL::to_double(t.y())}});
    }
    return out;
}

}  // namespace cgal_skeleton
