// export_pdf.cpp: the laid-out drawing as a PDF through cairo's PDF surface: one page per
// sheet at the paper's size (the plan's sheet first, then any sheets of the faces' table),
// drawn in millimetres, with the title, the file's name and the date in the document's
// information.
//
// Index
//   - Pieces:  a group's style, paths, text
//   - writeRoofPdf
#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>  // Required for: errno
#include <cmath>   // Required for: M_PI

#include "model/drawing_layout.h"

//----------------------------------------------------------------------------------
// Pieces
//----------------------------------------------------------------------------------
constexpr double pointsPerMm = 72.0 / 25.4;

static void drawPaths(cairo_t *cr, const DrawingSheet &s, DrawingGroup group)
{
    const DrawingGroupStyle st = drawingGroupStyle(group);
    cairo_set_line_width(cr, st.width);
    cairo_set_line_cap(cr, st.dash[0] > 0.0 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE); // solid lines close their corners; dashes keep their lengths
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    int dashes = 0;
    while (dashes < 4 && st.dash[dashes] > 0.0) dashes++;
    cairo_set_dash(cr, st.dash, dashes, 0.0);
    for (const DrawingPath &p : s.paths) {
        if (p.group != group || p.points.empty()) continue;
        cairo_new_path(cr);
        for (size_t k = 0; k < p.points.size(); k++) {
            if (k == 0) cairo_move_to(cr, p.points[k].x, p.points[k].y);
            else cairo_line_to(cr, p.points[k].x, p.points[k].y);
        }
        if (p.closed) cairo_close_path(cr);
        if (p.closed && st.filled) {
            if (group == GroupScaleBar) cairo_set_source_rgb(cr, p.dark ? 0.0 : 1.0, p.dark ? 0.0 : 1.0, p.dark ? 0.0 : 1.0);
            else cairo_set_source_rgb(cr, st.fr, st.fg, st.fb);
            if (st.stroked) cairo_fill_preserve(cr);
            else cairo_fill(cr);
        }
        if (st.stroked) {
            cairo_set_source_rgb(cr, st.r, st.g, st.b);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
}

static void drawTexts(cairo_t *cr, const DrawingSheet &s, DrawingGroup group)
{
    const DrawingGroupStyle st = drawingGroupStyle(group);
    cairo_set_source_rgb(cr, st.r, st.g, st.b);
    for (const DrawingText &t : s.texts) {
        if (t.group != group || t.text.empty()) continue;
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, t.size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.text.c_str(), &e);
        double shift = t.anchor == AnchorMiddle ? -e.x_advance / 2.0 : t.anchor == AnchorEnd ? -e.x_advance : 0.0;
        cairo_save(cr);
        cairo_translate(cr, t.x, t.y);
        if (t.angle != 0.0) cairo_rotate(cr, t.angle * M_PI / 180.0);
        cairo_move_to(cr, shift, 0.0);
        cairo_show_text(cr, t.text.c_str());
        cairo_restore(cr);
    }
}

//----------------------------------------------------------------------------------
// writeRoofPdf
//----------------------------------------------------------------------------------
std::string writeRoofPdf(const RoofModel &m, const char *path, const ExportOptions &options)
{
    const RoofDrawing d = layOutRoofDrawing(m, options);
    cairo_surface_t *surface = cairo_pdf_surface_create(path, d.width * pointsPerMm, d.height * pointsPerMm);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        int err = errno;
        cairo_surface_destroy(surface);
        return exportWriteFailure(path, err);
    }
    // The document's information: its title with the file's name, and the drawing's date as
    // its dates, so that one input on one day gives the same bytes.
    const std::string when = d.date + "T00:00:00Z";
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, d.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, (d.title + ", " + d.date + ", 1:" + std::to_string(d.scale)).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "KALVEDO");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, when.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, when.c_str());
    cairo_t *cr = cairo_create(surface);
    for (const DrawingSheet &s : d.sheets) {
        cairo_save(cr);
        cairo_scale(cr, pointsPerMm, pointsPerMm);     // millimetres from here on
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        for (DrawingGroup group : drawingOrder) {
            if (drawingGroupStyle(group).text) drawTexts(cr, s, group);
            else drawPaths(cr, s, group);
        }
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) ok = false;
    cairo_surface_destroy(surface);
    return ok ? "" : exportWriteFailure(path, errno);
}
