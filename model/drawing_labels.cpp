// drawing_labels.cpp: where each face's label goes on the plan. A label (number, slope, roof
// area) sits inside its face where its box fits; a face too small for it shows its number
// alone; one too small for that gets its number beside it on a leader, in room that no other
// label takes; and where even that finds no room, the face is left to the table, which says
// so. No face is left out.
//
// Index
//   - Text:        estimatedTextWidth, faceNumber, faceLabelSlope, faceLabelArea
//   - Boxes:       a box inside a polygon, boxes apart
//   - Candidates:  points inside a face to centre a label on
//   - placeFaceLabels
#include <algorithm>  // Required for: sort(), min(), max()
#include <cmath>      // Required for: sqrt(), fabs(), cos(), sin()
#include <cstdio>     // Required for: snprintf()

#include "model/drawing_layout.h"

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
double estimatedTextWidth(const std::string &text, double size)
{
    size_t glyphs = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) glyphs++;              // UTF-8: one glyph per lead byte
    return 0.66 * size * static_cast<double>(glyphs);  // DejaVu Sans: a digit 0.64 em wide, a bold one 0.70
}

std::string faceNumber(size_t face) { return std::to_string(face); }

std::string faceLabelSlope(const RoofFace &face)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\xc2\xb0", radToDeg(face.slope) + 0.0);
    return text;
}

std::string faceLabelArea(double squareMetres)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f m\xc2\xb2", squareMetres + 0.0);
    return text;
}

//----------------------------------------------------------------------------------
// Boxes
//----------------------------------------------------------------------------------
struct Box {
    double x0, y0, x1, y1;                             // mm, x0 < x1, y0 < y1
};

static Box boxAround(Point2 c, double w, double h) { return {c.x - w / 2.0, c.y - h / 2.0, c.x + w / 2.0, c.y + h / 2.0}; }

static bool boxesApart(const Box &a, const Box &b, double gap)
{
    return a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0 || a.y1 + gap <= b.y0 || b.y1 + gap <= a.y0;
}

// Even-odd: p inside the polygon.
static bool inside(const std::vector<Point2> &poly, Point2 p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point2 &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The segment a-b meets the box's inside.
static bool segmentMeetsBox(Point2 a, Point2 b, const Box &box)
{
    double t0 = 0.0, t1 = 1.0;                         // Liang-Barsky clipping
    double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int k = 0; k < 4; k++) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        double t = q[k] / p[k];
        if (p[k] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// The box lies wholly inside the polygon: its centre inside and no edge of the polygon through it.
static bool boxInPolygon(const std::vector<Point2> &poly, const Box &box)
{
    if (!inside(poly, {(box.x0 + box.x1) / 2.0, (box.y0 + box.y1) / 2.0})) return false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if (segmentMeetsBox(poly[j], poly[i], box)) return false;
    return true;
}

//----------------------------------------------------------------------------------
// Candidates
//----------------------------------------------------------------------------------
struct Candidate {
    Point2 at;                                         // mm
    double room;                                       // the radius of the circle inside its triangle, mm
};

// The polygon's centroid first (where a convex face's label looks best), then the centres of
// its triangles' inscribed circles, roomiest first: the points where a box fits best.
static void candidates(const RoofModel &m, int32_t face, const std::vector<Point2> &poly, double mmPerUnit, double ox, double oy,
                       std::vector<int32_t> &tri, std::vector<Candidate> &out)
{
    out.clear();
    double a2 = 0.0, cx = 0.0, cy = 0.0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        double c = poly[j].x * poly[i].y - poly[i].x * poly[j].y;
        a2 += c;
        cx += (poly[j].x + poly[i].x) * c;
        cy += (poly[j].y + poly[i].y) * c;
    }
    if (std::fabs(a2) > 1e-12) out.push_back({{cx / (3.0 * a2), cy / (3.0 * a2)}, 1e300});
    roofFaceTriangles(m, face, tri);
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        Point2 p[3];
        for (int j = 0; j < 3; j++) p[j] = {ox + mmPerUnit * m.vertices[tri[k + j]].x, oy + mmPerUnit * m.vertices[tri[k + j]].y};
        double la = std::hypot(p[1].x - p[2].x, p[1].y - p[2].y);
        double lb = std::hypot(p[2].x - p[0].x, p[2].y - p[0].y);
        double lc = std::hypot(p[0].x - p[1].x, p[0].y - p[1].y);
        double per = la + lb + lc;
        double area = std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2.0;
        if (!(per > 0.0) || !(area > 0.0)) continue;
        out.push_back({{(la * p[0].x + lb * p[1].x + lc * p[2].x) / per, (la * p[0].y + lb * p[1].y + lc * p[2].y) / per}, 2.0 * area / per});
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate &a, const Candidate &b) { return a.room > b.room; });
    if (out.size() > 12) out.resize(12);               // the roomiest are where a label can fit at all
}

//----------------------------------------------------------------------------------
// placeFaceLabels
//----------------------------------------------------------------------------------
constexpr double fullSizes[2] = {2.5, 1.8};            // a full label's font sizes, mm, the larger tried first
constexpr double numberSize = 1.8;                     // a number alone, inside or on a leader, mm
constexpr double lineGap = 1.2;                        // baseline to baseline, in ems
constexpr double lineBox = 1.2;                        // a line's height, ascent (0.95 em) and descent (0.25), in ems; the layout sets each baseline 0.35 em below the line's middle
constexpr double leaderSteps[5] = {4.0, 7.0, 11.0, 16.0, 22.0}; // how far a leader's number is tried from its face, mm
constexpr int leaderDirections = 16;                   // around the face's point

std::vector<FaceLabelPlace> placeFaceLabels(const RoofModel &m, double unit, double mmPerUnit, double ox, double oy, Point2 boxMin, Point2 boxMax,
                                            const std::vector<Point2> &given)
{
    std::vector<FaceLabelPlace> places(m.faces.size(), FaceLabelPlace{LabelTableOnly, {0, 0}, {0, 0}, numberSize});
    std::vector<Box> taken;                            // the labels placed so far, and what the caller keeps free
    for (size_t k = 0; k + 1 < given.size(); k += 2) taken.push_back({given[k].x, given[k].y, given[k + 1].x, given[k + 1].y});
    std::vector<int32_t> tri;
    std::vector<Candidate> spots;
    std::vector<Point2> poly;
    std::vector<size_t> leaders;                       // faces that want a leader, placed after every label inside
    double planCx = 0.0, planCy = 0.0;
    for (const Point3 &v : m.vertices) {
        planCx += ox + mmPerUnit * v.x;
        planCy += oy + mmPerUnit * v.y;
    }
    if (!m.vertices.empty()) {
        planCx /= static_cast<double>(m.vertices.size());
        planCy /= static_cast<double>(m.vertices.size());
    }
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        poly.clear();
        for (int32_t k = 0; k < f.count; k++) {
            const Point3 &v = m.vertices[m.faceVertices[f.first + k]];
            poly.push_back({ox + mmPerUnit * v.x, oy + mmPerUnit * v.y});
        }
        if (poly.size() < 3) continue;                 // no area: the table alone
        candidates(m, static_cast<int32_t>(i), poly, mmPerUnit, ox, oy, tri, spots);
        if (spots.empty()) continue;
        FaceLabelPlace &place = places[i];
        place.anchor = spots.size() > 1 ? spots[1].at : spots[0].at; // the roomiest triangle's centre is surely inside
        if (!inside(poly, place.anchor)) place.anchor = spots[0].at;
        const std::string lines[3] = {faceNumber(i), faceLabelSlope(f), faceLabelArea(f.roofArea * unit * unit)};
        bool placed = false;
        for (double size : fullSizes) {
            double w = 0.0;
            for (const std::string &l : lines) w = std::max(w, estimatedTextWidth(l, size));
            double h = (2.0 * lineGap + lineBox) * size;
            for (const Candidate &c : spots) {
                if (placed || !boxInPolygon(poly, boxAround(c.at, w + 0.6, h + 0.6))) continue;
                place = {LabelFull, place.anchor, c.at, size};
                taken.push_back(boxAround(c.at, w, h));
                placed = true;
            }
        }
        double w = estimatedTextWidth(lines[0], numberSize), h = lineBox * numberSize;
        for (const Candidate &c : spots) {
            if (placed || !boxInPolygon(poly, boxAround(c.at, w + 0.6, h + 0.6))) continue;
            place = {LabelNumber, place.anchor, c.at, numberSize};
            taken.push_back(boxAround(c.at, w, h));
            placed = true;
        }
        if (!placed) leaders.push_back(i);
    }
    // The leaders' numbers: tried round the face's point, nearest first, starting away from the
    // plan's middle, in room no label takes, inside the plan's box.
    for (size_t i : leaders) {
        FaceLabelPlace &place = places[i];
        double w = estimatedTextWidth(faceNumber(i), numberSize), h = lineBox * numberSize;
        double away = std::atan2(place.anchor.y - planCy, place.anchor.x - planCx);
        bool placed = false;
        for (double d : leaderSteps)
            for (int k = 0; k < leaderDirections && !placed; k++) {
                int turn = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1); // 0, 1, -1, 2, -2 ...
                double a = away + turn * (2.0 * M_PI / leaderDirections);
                Point2 at = {place.anchor.x + d * std::cos(a), place.anchor.y + d * std::sin(a)};
                Box b = boxAround(at, w, h);
                if (b.x0 < boxMin.x || b.y0 < boxMin.y || b.x1 > boxMax.x || b.y1 > boxMax.y) continue;
                bool free = true;
                for (const Box &t : taken) free = free && boxesApart(b, t, 0.4);
                if (!free) continue;
                place = {LabelLeader, place.anchor, at, numberSize};
                taken.push_back(b);
                placed = true;
            }
    }
    return places;
}
