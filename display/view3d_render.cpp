// view3d_render.cpp: the parallel projection, the scanline fill of faces through a depth
// buffer, and the roof's lines drawn over them where nothing nearer hides them.
//
// Index
//   - Projection:  exact turns for whole degrees, the fit, projectPoint
//   - Depth planes: the depth of a flat face as a function of picture position
//   - Filling:     polygons by scanlines over an active edge table, pixel centres inside
//   - Lines:       clipped to the picture, drawn where no nearer face covers them
//   - renderRoof
//
// A pixel belongs to a polygon when its centre lies inside it (crossings counted half-open,
// so two faces that share an edge share out its pixels without gaps or overlaps). A face is
// flat, so its depth is an affine function of the picture position: one multiply-add a pixel.
#include "view3d_render.h"
#include "display/view3d_shading.h"

#include <algorithm> // Required for: std::sort(), std::fill(), std::max(), std::min()
#include <cfloat>    // Required for: FLT_MAX
#include <cmath>     // Required for: std::sqrt(), std::cos(), std::sin(), std::pow(), std::ceil(), std::floor()

//----------------------------------------------------------------------------------
// Projection
//----------------------------------------------------------------------------------
static const double degree = 3.14159265358979323846 / 180.0;
static const double fillFraction = 0.94;               // of the picture's smaller side the roof may take
static const double zoomBase = 1.1;                    // one zoom step, as in plan

// Quarter turns are exact, so that the view from straight above is the plan itself.
static void turn(int degrees, double &c, double &s)
{
    int d = ((degrees % 360) + 360) % 360;
    switch (d) {
    case 0: c = 1.0; s = 0.0; return;
    case 90: c = 0.0; s = 1.0; return;
    case 180: c = -1.0; s = 0.0; return;
    case 270: c = 0.0; s = -1.0; return;
    default: c = std::cos(d * degree); s = std::sin(d * degree); return;
    }
}

Projection3d fitProjection(const View3dCamera &camera, const RoofModel *model, const std::vector<Point2> &footprint,
                           int width, int height)
{
    Projection3d p = {};
    turn(camera.azimuth, p.cosA, p.sinA);
    turn(camera.elevation, p.cosE, p.sinE);
    p.halfWidth = width / 2.0;
    p.halfHeight = height / 2.0;

    double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    bool first = true;
    auto take = [&](double x, double y, double z) {
        if (first || x < minX) minX = x;
        if (first || x > maxX) maxX = x;
        if (first || y < minY) minY = y;
        if (first || y > maxY) maxY = y;
        if (first || z < minZ) minZ = z;
        if (first || z > maxZ) maxZ = z;
        first = false;
    };
    if (model != nullptr)
        for (const Point3 &v : model->vertices) take(v.x, v.y, v.z);
    for (const Point2 &q : footprint) take(q.x, q.y, 0.0);
    p.centreX = (minX + maxX) / 2.0;
    p.centreY = (minY + maxY) / 2.0;
    p.centreZ = (minZ + maxZ) / 2.0;

    // The farthest point in plan from the centre, with half the height: a sphere round the
    // roof that every azimuth and elevation projects into the same circle.
    double planRadius2 = 0.0;
    auto reach = [&](double x, double y) {
        double dx = x - p.centreX, dy = y - p.centreY;
        planRadius2 = std::max(planRadius2, dx * dx + dy * dy);
    };
    if (model != nullptr)
        for (const Point3 &v : model->vertices) reach(v.x, v.y);
    for (const Point2 &q : footprint) reach(q.x, q.y);
    double halfRise = (maxZ - minZ) / 2.0;
    double radius = std::sqrt(planRadius2 + halfRise * halfRise);
    double side = std::min(width, height);
    p.scale = radius > 0.0 && std::isfinite(radius) ? fillFraction * side / (2.0 * radius) : 1.0;
    p.scale *= std::pow(zoomBase, camera.zoomSteps);
    return p;
}

Projected projectPoint(const Projection3d &p, double x, double y, double z)
{
    double dx = x - p.centreX, dy = y - p.centreY, dz = z - p.centreZ;
    double xr = dx * p.cosA - dy * p.sinA;             // the plan turned by the azimuth
    double yr = dx * p.sinA + dy * p.cosA;             // towards the viewer
    Projected r;
    r.u = p.halfWidth + p.scale * xr;
    r.v = p.halfHeight + p.scale * (yr * p.sinE - dz * p.cosE);
    r.depth = p.scale * (yr * p.cosE + dz * p.sinE);
    return r;
}

//----------------------------------------------------------------------------------
// Depth planes
//----------------------------------------------------------------------------------
struct DepthPlane {
    double a, b, c;                                    // depth = a u + b v + c
    double gradient;                                   // depth change per pixel at most
};

// Through three corners that span the polygon well: the first, the one farthest from it, and
// the one farthest from the line of those two. False for a polygon seen edge-on.
static bool planeThrough(const Projected *pts, int n, DepthPlane &plane)
{
    if (n < 3) return false;
    const Projected &p0 = pts[0];
    int i1 = 0;
    double far = 0.0;
    for (int i = 1; i < n; ++i) {
        double du = pts[i].u - p0.u, dv = pts[i].v - p0.v, d = du * du + dv * dv;
        if (d > far) { far = d; i1 = i; }
    }
    if (i1 == 0) return false;
    const Projected &p1 = pts[i1];
    int i2 = 0;
    double best = 0.0;
    for (int i = 1; i < n; ++i) {
        double cr = (p1.u - p0.u) * (pts[i].v - p0.v) - (pts[i].u - p0.u) * (p1.v - p0.v);
        if (std::fabs(cr) > std::fabs(best)) { best = cr; i2 = i; }
    }
    if (!(std::fabs(best) > 1e-9 * far) || std::fabs(best) < 1e-6) return false; // edge-on: no area to fill
    const Projected &p2 = pts[i2];
    double u1 = p1.u - p0.u, v1 = p1.v - p0.v, d1 = p1.depth - p0.depth;
    double u2 = p2.u - p0.u, v2 = p2.v - p0.v, d2 = p2.depth - p0.depth;
    plane.a = (d1 * v2 - d2 * v1) / best;
    plane.b = (u1 * d2 - u2 * d1) / best;
    plane.c = p0.depth - plane.a * p0.u - plane.b * p0.v;
    plane.gradient = std::fabs(plane.a) + std::fabs(plane.b);
    return true;
}

//----------------------------------------------------------------------------------
// Filling
//----------------------------------------------------------------------------------
static void fillPolygon(View3dRenderer &r, const Projected *pts, int n, const DepthPlane &plane, uint8_t colour, int32_t faceId,
                        View3dPicture &pic)
{
    std::vector<ScanEdge> &scanEdges = r.scanEdges;
    std::vector<const ScanEdge *> &activeEdges = r.activeEdges;
    std::vector<double> &crossings = r.crossings;
    scanEdges.clear();
    for (int i = 0; i < n; ++i) {
        const Projected &a = pts[i], &b = pts[i + 1 == n ? 0 : i + 1];
        if (a.v == b.v) continue;                      // a level edge crosses no centre line
        const Projected &top = a.v < b.v ? a : b, &bottom = a.v < b.v ? b : a;
        // Rows r with top <= r + 0.5 < bottom.
        double first = std::ceil(top.v - 0.5), last = std::ceil(bottom.v - 0.5) - 1.0;
        if (last < 0.0 || first > pic.height - 1) continue;
        ScanEdge e;
        e.firstRow = static_cast<int>(std::max(first, 0.0));
        e.lastRow = static_cast<int>(std::min(last, double(pic.height - 1)));
        if (e.firstRow > e.lastRow) continue;
        e.u0 = top.u;
        e.v0 = top.v;
        e.slope = (bottom.u - top.u) / (bottom.v - top.v);
        scanEdges.push_back(e);
    }
    if (scanEdges.size() < 2) return;
    std::sort(scanEdges.begin(), scanEdges.end(),
              [](const ScanEdge &x, const ScanEdge &y) { return x.firstRow < y.firstRow; });

    activeEdges.clear();
    size_t next = 0;
    int row = scanEdges.front().firstRow;
    const int width = pic.width;
    while (next < scanEdges.size() || !activeEdges.empty()) {
        if (activeEdges.empty() && scanEdges[next].firstRow > row) row = scanEdges[next].firstRow;
        while (next < scanEdges.size() && scanEdges[next].firstRow <= row) activeEdges.push_back(&scanEdges[next++]);
        double yc = row + 0.5;
        crossings.clear();
        for (size_t k = 0; k < activeEdges.size();) {
            const ScanEdge *e = activeEdges[k];
            if (e->lastRow < row) {                    // ended above this row
                activeEdges[k] = activeEdges.back();
                activeEdges.pop_back();
                continue;
            }
            crossings.push_back(e->u0 + (yc - e->v0) * e->slope);
            ++k;
        }
        if (crossings.size() > 2) std::sort(crossings.begin(), crossings.end());
        else if (crossings.size() == 2 && crossings[0] > crossings[1]) std::swap(crossings[0], crossings[1]);
        uint8_t *colours = pic.colour.data() + static_cast<size_t>(row) * width;
        float *depths = pic.depth.data() + static_cast<size_t>(row) * width;
        int32_t *faces = pic.face.data() + static_cast<size_t>(row) * width;
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centre x + 0.5 lies in [left, right).
            double first = std::ceil(crossings[k] - 0.5), end = std::ceil(crossings[k + 1] - 0.5);
            if (first < 0.0) first = 0.0;
            if (end > width) end = width;
            int x0 = static_cast<int>(first), x1 = static_cast<int>(end);
            double d = plane.a * (x0 + 0.5) + plane.b * yc + plane.c;
            for (int x = x0; x < x1; ++x, d += plane.a) {
                float fd = static_cast<float>(d);
                if (fd > depths[x]) {
                    depths[x] = fd;
                    colours[x] = colour;
                    faces[x] = faceId;
                }
            }
        }
        ++row;
        if (row >= pic.height) break;
    }
}

//----------------------------------------------------------------------------------
// Lines
//----------------------------------------------------------------------------------
// A line on a face's border lies at that face's depth; the face's plane is sampled at pixel
// centres, so the line may seem behind it by up to about a pixel's worth of its depth change.
static const double lineSlack = 1.5;                   // pixels of depth a line may lie behind and still show
static const double gradientCap = 40.0;                // faces seen nearly edge-on lend no more than this

// Liang-Barsky on the picture with a pixel's margin: what is left of the line, or false.
static bool clipToPicture(Projected &a, Projected &b, int width, int height)
{
    double t0 = 0.0, t1 = 1.0, du = b.u - a.u, dv = b.v - a.v, dd = b.depth - a.depth;
    const double p[4] = {-du, du, -dv, dv};
    const double q[4] = {a.u + 1.0, width + 1.0 - a.u, a.v + 1.0, height + 1.0 - a.v};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) { if (t > t0) t0 = t; }
        else if (t < t1) t1 = t;
    }
    if (t0 > t1) return false;
    Projected na = {a.u + t0 * du, a.v + t0 * dv, a.depth + t0 * dd};
    b = {a.u + t1 * du, a.v + t1 * dv, a.depth + t1 * dd};
    a = na;
    return true;
}

static void drawLine3d(const View3dRenderer &r, Projected a, Projected b, uint8_t colour, View3dPicture &pic)
{
    if (!clipToPicture(a, b, pic.width, pic.height)) return;
    double du = b.u - a.u, dv = b.v - a.v, dd = b.depth - a.depth;
    int steps = static_cast<int>(std::ceil(std::max(std::fabs(du), std::fabs(dv))));
    if (steps < 1) steps = 1;
    for (int i = 0; i <= steps; ++i) {
        double t = double(i) / steps;
        double u = a.u + t * du, v = a.v + t * dv;
        int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
        if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) continue;
        size_t at = static_cast<size_t>(y) * pic.width + x;
        int32_t f = pic.face[at];
        double slack = lineSlack;
        if (f >= 0) slack += std::min(r.faceGradients[f], gradientCap);
        else if (f == footprintFace) slack += std::min(r.footprintGradient, gradientCap);
        if (a.depth + t * dd + slack >= pic.depth[at]) pic.colour[at] = colour;
    }
}

static uint8_t lineColour(RoofLineClass kind)
{
    switch (kind) {
    case LineRidge: return ridgeColour3d;
    case LineHip: return hipColour3d;
    case LineValley: return valleyColour3d;
    case LineVerge: return vergeColour3d;
    default: return eaveColour3d;
    }
}

//----------------------------------------------------------------------------------
// renderRoof
//----------------------------------------------------------------------------------
// A face whose corners all lie in the model's tables (a model is never trusted to index).
static bool faceIndicesValid(const RoofModel &model, const RoofFace &face)
{
    if (face.first < 0 || face.count < 3 || static_cast<size_t>(face.first) + face.count > model.faceVertices.size())
        return false;
    for (int32_t k = 0; k < face.count; ++k) {
        int32_t vi = model.faceVertices[static_cast<size_t>(face.first + k)];
        if (vi < 0 || static_cast<size_t>(vi) >= model.vertices.size()) return false;
    }
    return true;
}

void renderRoof(View3dRenderer &r, const RoofModel *model, const std::vector<uint8_t> &faceColours, const std::vector<Point2> &footprint,
                const Projection3d &projection, int width, int height, View3dPicture &pic, bool footprintClosed)
{
    std::vector<Projected> &projected = r.projected, &corners = r.corners;
    size_t pixels = static_cast<size_t>(width) * height;
    pic.width = width;
    pic.height = height;
    pic.colour.assign(pixels, 0);
    pic.depth.assign(pixels, -FLT_MAX);
    pic.face.assign(pixels, noFace);

    // The footprint on the ground, under everything.
    projected.clear();
    for (const Point2 &q : footprint) projected.push_back(projectPoint(projection, q.x, q.y, 0.0));
    DepthPlane plane;
    r.footprintGradient = 0.0;
    if (footprintClosed && planeThrough(projected.data(), static_cast<int>(projected.size()), plane)) {
        r.footprintGradient = plane.gradient;
        fillPolygon(r, projected.data(), static_cast<int>(projected.size()), plane, footprintColour, footprintFace, pic);
    }

    if (model == nullptr) {                            // no complete roof: the outline alone
        size_t n = projected.size(), edges = footprintClosed ? n : n - (n > 0);
        for (size_t i = 0; i < edges; ++i) drawLine3d(r, projected[i], projected[(i + 1) % n], eaveColour3d, pic);
        return;
    }

    projected.clear();
    for (const Point3 &v : model->vertices) projected.push_back(projectPoint(projection, v.x, v.y, v.z));
    r.faceGradients.assign(model->faces.size(), 0.0);
    for (size_t f = 0; f < model->faces.size(); ++f) {
        const RoofFace &face = model->faces[f];
        if (!faceIndicesValid(*model, face)) continue;
        corners.clear();
        for (int32_t k = 0; k < face.count; ++k) {
            int32_t vi = model->faceVertices[static_cast<size_t>(face.first + k)];
            corners.push_back(projected[static_cast<size_t>(vi)]);
        }
        if (!planeThrough(corners.data(), face.count, plane)) continue;
        r.faceGradients[f] = plane.gradient;
        uint8_t colour = f < faceColours.size() ? faceColours[f] : 7;
        fillPolygon(r, corners.data(), face.count, plane, colour, static_cast<int32_t>(f), pic);
    }
    int32_t vertexCount = static_cast<int32_t>(model->vertices.size());
    // The gable walls, light or dark grey by their angle to the light.
    for (const RoofWall &wall : model->walls) {
        if (wall.first < 0 || wall.count < 3 || static_cast<size_t>(wall.first) + wall.count > model->wallVertices.size()) continue;
        corners.clear();
        bool valid = true;
        for (int32_t k = 0; k < wall.count && valid; ++k) {
            int32_t vi = model->wallVertices[static_cast<size_t>(wall.first + k)];
            valid = vi >= 0 && vi < vertexCount;
            if (valid) corners.push_back(projected[static_cast<size_t>(vi)]);
        }
        if (!valid || !planeThrough(corners.data(), wall.count, plane)) continue; // seen edge-on: no area
        fillPolygon(r, corners.data(), wall.count, plane, wallColour(wall), wallFace, pic);
    }
    for (const RoofLine &line : model->lines)
        if (line.a >= 0 && line.b >= 0 && line.a < vertexCount && line.b < vertexCount)
            drawLine3d(r, projected[static_cast<size_t>(line.a)], projected[static_cast<size_t>(line.b)],
                       lineColour(line.kind), pic);
}
