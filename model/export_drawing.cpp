// export_drawing.cpp: the roof's plan drawn once through cairo, as SVG or as one printable A4
// PDF page: the outline, the lines in their class colours, each face's slope and area inside
// it, and a table of the roof's figures below the plan.
//
// Index
//   - Page layout
//   - The plan
//   - Face labels
//   - The table
//   - writeRoofDrawing
//
// The plan keeps the screen's orientation (y down), which is SVG's and cairo's own. Colours on
// white paper: ridges red, hips blue, valleys green, eaves and the outline black.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>  // Required for: min(), max()
#include <cerrno>     // Required for: errno
#include <cmath>      // Required for: fabs()
#include <cstdio>     // Required for: snprintf()

#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Page layout
//----------------------------------------------------------------------------------
constexpr double a4Width = 595.28, a4Height = 841.89; // points
constexpr double pageMargin = 36.0;                   // half an inch all round
constexpr double svgWidth = 800.0;                    // points across an SVG drawing
constexpr double tableHeight = 190.0;                 // room for the title and the figures
constexpr double labelSize = 7.5;                     // face labels, points

// World to page: p = origin + scale (world - min).
struct PlanPlacement {
    double minX, minY, scale, originX, originY;
};

static void planBounds(const RoofModel &m, double &minX, double &minY, double &maxX, double &maxY)
{
    minX = maxX = m.vertices.empty() ? 0.0 : m.vertices[0].x;
    minY = maxY = m.vertices.empty() ? 0.0 : m.vertices[0].y;
    for (const Point3 &v : m.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
}

// The plan fitted into the box (x, y, w, h), centred.
static PlanPlacement placePlan(const RoofModel &m, double x, double y, double w, double h)
{
    double minX, minY, maxX, maxY;
    planBounds(m, minX, minY, maxX, maxY);
    double pw = std::max(maxX - minX, 1e-300), ph = std::max(maxY - minY, 1e-300);
    double s = std::min(w / pw, h / ph);
    return {minX, minY, s, x + (w - s * pw) / 2.0, y + (h - s * ph) / 2.0};
}

static void toPage(const PlanPlacement &p, const Point3 &v, double &x, double &y)
{
    x = p.originX + p.scale * (v.x - p.minX);
    y = p.originY + p.scale * (v.y - p.minY);
}

//----------------------------------------------------------------------------------
// The plan
//----------------------------------------------------------------------------------
static void setClassColour(cairo_t *cr, RoofLineClass kind)
{
    switch (kind) {
    case LineRidge: cairo_set_source_rgb(cr, 0.85, 0.0, 0.0); break;
    case LineHip: cairo_set_source_rgb(cr, 0.0, 0.2, 0.9); break;
    case LineValley: cairo_set_source_rgb(cr, 0.0, 0.6, 0.0); break;
    case LineEave: cairo_set_source_rgb(cr, 0.0, 0.0, 0.0); break;
    case LineVerge: cairo_set_source_rgb(cr, 0.35, 0.35, 0.35); break;
    }
}

static void drawPlan(const RoofModel &m, cairo_t *cr, const PlanPlacement &p)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The faces lightly shaded, so that the plan reads as a roof.
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
    for (const RoofFace &f : m.faces) {
        for (int32_t k = 0; k < f.count; k++) {
            double x, y;
            toPage(p, m.vertices[m.faceVertices[f.first + k]], x, y);
            if (k == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    for (int pass = 0; pass < 2; pass++) {             // eaves last, on top
        for (const RoofLine &l : m.lines) {
            if ((l.kind == LineEave) != (pass == 1)) continue;
            double ax, ay, bx, by;
            toPage(p, m.vertices[l.a], ax, ay);
            toPage(p, m.vertices[l.b], bx, by);
            setClassColour(cr, l.kind);
            cairo_set_line_width(cr, l.kind == LineEave ? 1.4 : 0.9);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            cairo_stroke(cr);
        }
    }
}

//----------------------------------------------------------------------------------
// Face labels
//----------------------------------------------------------------------------------
// Inside a face: the centre of its largest triangle, and that triangle's area (on the page).
static void labelPlace(const RoofModel &m, int32_t face, const PlanPlacement &p, double &cx, double &cy, double &room, std::vector<int32_t> &tri)
{
    roofFaceTriangles(m, face, tri);
    room = -1.0;
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        double x[3], y[3];
        for (int j = 0; j < 3; j++) toPage(p, m.vertices[tri[k + j]], x[j], y[j]);
        double area = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2.0;
        if (area > room) {
            room = area;
            cx = (x[0] + x[1] + x[2]) / 3.0;
            cy = (y[0] + y[1] + y[2]) / 3.0;
        }
    }
}

static void centredText(cairo_t *cr, double x, double y, const char *text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, x - e.width / 2.0 - e.x_bearing, y);
    cairo_show_text(cr, text);
}

// Slope and plan area, where the face has room for both lines.
static void drawFaceLabels(const RoofModel &m, double unit, cairo_t *cr, const PlanPlacement &p)
{
    std::vector<int32_t> tri;
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, labelSize);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        double cx = 0, cy = 0, room = 0;
        labelPlace(m, static_cast<int32_t>(i), p, cx, cy, room, tri);
        char slope[32], area[48];
        std::snprintf(slope, sizeof slope, "%.4g\xc2\xb0", radToDeg(f.slope));
        std::snprintf(area, sizeof area, "%.2f m\xc2\xb2", f.planArea * unit * unit);
        cairo_text_extents_t e;
        cairo_text_extents(cr, area, &e);
        if (room < 2.0 * e.width * labelSize * 2.2) continue; // a triangle holds about half its box
        centredText(cr, cx, cy - 1.0, slope);
        centredText(cr, cx, cy + labelSize, area);
    }
}

//----------------------------------------------------------------------------------
// The table
//----------------------------------------------------------------------------------
static void drawTable(const RoofModel &m, double unit, cairo_t *cr, double x, double y)
{
    static constexpr char units[4][6] = {"", " m", " m\xc2\xb2", " m\xc2\xb3"};
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12.0);
    cairo_move_to(cr, x, y + 12.0);
    char title[96];
    std::snprintf(title, sizeof title, "KALVEDO roof (1 unit = %g m)", unit);
    cairo_show_text(cr, title);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9.0);
    double row = y + 30.0;
    for (const RoofFigureRow &r : roofFigureRows(m, unit)) {
        char value[64];
        if (r.power == 0) std::snprintf(value, sizeof value, "%.0f", r.value);
        else std::snprintf(value, sizeof value, "%.2f%s", r.value, units[r.power]);
        cairo_move_to(cr, x, row);
        cairo_show_text(cr, r.name);
        cairo_text_extents_t e;
        cairo_text_extents(cr, value, &e);
        cairo_move_to(cr, x + 200.0 - e.width - e.x_bearing, row);
        cairo_show_text(cr, value);
        row += 13.0;
    }
    // The line classes' colours, beside the figures.
    static constexpr RoofLineClass kinds[5] = {LineRidge, LineHip, LineValley, LineEave, LineVerge};
    static constexpr char names[5][8] = {"ridge", "hip", "valley", "eave", "verge"};
    for (int k = 0; k < 5; k++) {
        double ly = y + 30.0 + 13.0 * k - 3.0;
        setClassColour(cr, kinds[k]);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x + 240.0, ly);
        cairo_line_to(cr, x + 265.0, ly);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_move_to(cr, x + 272.0, ly + 3.0);
        cairo_show_text(cr, names[k]);
    }
    cairo_move_to(cr, x + 240.0, y + 30.0 + 13.0 * 6);
    cairo_show_text(cr, m.checksPassed ? "Self-checks: all passed" : "Self-checks: FAILED");
}

//----------------------------------------------------------------------------------
// writeRoofDrawing
//----------------------------------------------------------------------------------
std::string writeRoofDrawing(const RoofModel &m, const char *path, bool pdf, const ExportOptions &options)
{
    double minX, minY, maxX, maxY;
    planBounds(m, minX, minY, maxX, maxY);
    double width, height, planX, planY, planW, planH;
    if (pdf) {
        width = a4Width;
        height = a4Height;
        planX = pageMargin;
        planY = pageMargin;
        planW = width - 2.0 * pageMargin;
        planH = height - 2.0 * pageMargin - tableHeight;
    } else {
        width = svgWidth;
        planX = planY = 20.0;
        planW = width - 40.0;
        double aspect = (maxY - minY) / std::max(maxX - minX, 1e-300);
        planH = std::min(planW * aspect, planW);
        height = planH + 40.0 + tableHeight;
    }
    cairo_surface_t *surface = pdf ? cairo_pdf_surface_create(path, width, height) : cairo_svg_surface_create(path, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        int err = errno;
        cairo_surface_destroy(surface);
        return exportWriteFailure(path, err);
    }
    cairo_t *cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    PlanPlacement place = placePlan(m, planX, planY, planW, planH);
    drawPlan(m, cr, place);
    drawFaceLabels(m, options.unit, cr, place);
    drawTable(m, options.unit, cr, planX, planY + planH + 20.0);
    cairo_show_page(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) ok = false;
    cairo_surface_destroy(surface);
    return ok ? "" : exportWriteFailure(path, errno);
}
