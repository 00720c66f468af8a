// export_svg.cpp: the laid-out drawing written as SVG by hand: sized in millimetres (one user
// unit is a millimetre on the paper), the text as text a reader can find and edit, and each
// class of line as a group named for it, which carries the class's colour, width and dashes.
// A long table's further sheets follow the first one down the same SVG.
//
// Index
//   - XML:      numbers, colours, text escaped
//   - Groups:   the opening tag of a group with its style
//   - Pieces:   paths and texts
//   - writeRoofSvg
#include <cerrno>   // Required for: errno
#include <cstdio>   // Required for: fopen(), fwrite(), snprintf()

#include "model/drawing_layout.h"

//----------------------------------------------------------------------------------
// XML
//----------------------------------------------------------------------------------
// A length or coordinate in mm to a thousandth, with no trailing zeros and never "-0".
static std::string num(double v)
{
    char text[48];
    // Rounds to three decimals. Adding 0.0 clears an exact negative zero, but a tiny negative such
    // as -0.0004 still prints as "-0.000" and is caught further down.
    std::snprintf(text, sizeof text, "%.3f", v + 0.0);
    std::string s = text;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // The decimal point stops the zero trimming, so 10.000 becomes "10." and then "10", not "1";
    // 12.500 ends as "12.5".
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Turns channels from 0 to 1 into "#rrggbb", rounded to the nearest step: 0.5 gives 127.5 + 0.5 =
// 128, so (0.5, 0, 1) is "#8000ff".
static std::string colour(double r, double g, double b)
{
    // Clamping before the cast keeps each channel to two hex digits, so the text is always seven
    // characters.
    auto byte = [](double c) { return static_cast<int>(c <= 0.0 ? 0.0 : c >= 1.0 ? 255.0 : c * 255.0 + 0.5); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    return text;
}

// Appends text to out, fit for both element content and double-quoted attributes.
static void escaped(std::string &out, const std::string &text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character
            // would be negative there and be dropped. Line breaks are dropped too.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c; // no control characters in XML 1.0
        }
    }
}

//----------------------------------------------------------------------------------
// Groups
//----------------------------------------------------------------------------------
static void openGroup(std::string &out, DrawingGroup group)
{
    // Leaves the <g> open for the caller to close. The paths and texts inside inherit its style,
    // so they write only what differs from it.
    const DrawingGroupStyle s = drawingGroupStyle(group);
    out += "<g class=\"";
    out += s.name;
    out += "\"";
    if (s.text) {
        out += " font-family=\"DejaVu Sans, Arial, sans-serif\" stroke=\"none\" fill=\"" + colour(s.r, s.g, s.b) + "\">\n";
        return;
    }
    if (s.stroked) {
        out += " stroke=\"" + colour(s.r, s.g, s.b) + "\" stroke-width=\"" + num(s.width) + "\" stroke-linecap=\"" + (s.dash[0] > 0.0 ? "butt" : "square") + "\" stroke-linejoin=\"round\"";
        if (s.dash[0] > 0.0) {
            out += " stroke-dasharray=\"";
            // The dash list ends at its first zero or after four entries: {4, 1, 0, 0} is written
            // as "4 1".
            for (int k = 0; k < 4 && s.dash[k] > 0.0; k++) {
                if (k > 0) out += ' ';
                out += num(s.dash[k]);
            }
            out += "\"";
        }
    } else {
        out += " stroke=\"none\"";
    }
    // An explicit "none" is needed because SVG fills shapes black by default, open polylines
    // included.
    out += s.filled ? " fill=\"" + colour(s.fr, s.fg, s.fb) + "\">\n" : " fill=\"none\">\n";
}

//----------------------------------------------------------------------------------
// Pieces
//----------------------------------------------------------------------------------
static void writePath(std::string &out, const DrawingPath &p, double dy)
{
    // dy is the sheet's offset down the page and is added to every y, here and in writeText.
    if (p.points.size() == 2 && !p.closed) {
        out += "<line x1=\"" + num(p.points[0].x) + "\" y1=\"" + num(p.points[0].y + dy) + "\" x2=\"" + num(p.points[1].x) + "\" y2=\"" +
               num(p.points[1].y + dy) + "\"/>\n";
        return;
    }
    out += p.closed ? "<polygon points=\"" : "<polyline points=\"";
    for (size_t k = 0; k < p.points.size(); k++) {
        if (k > 0) out += ' ';
        out += num(p.points[k].x);
        out += ',';
        out += num(p.points[k].y + dy);
    }
    out += "\"";
    // The pieces of the scale bar alternate in fill within one group, so each carries its own,
    // which overrides the inherited one.
    if (p.group == GroupScaleBar) out += p.dark ? " fill=\"#000000\"" : " fill=\"#ffffff\"";
    out += "/>\n";
}

static void writeText(std::string &out, const DrawingText &t, double dy)
{
    // Indexed by t.anchor, so the order must match the enum's values; a new anchor needs an entry
    // here.
    static constexpr char anchors[3][8] = {"start", "middle", "end"};
    out += "<text x=\"" + num(t.x) + "\" y=\"" + num(t.y + dy) + "\" font-size=\"" + num(t.size) + "\"";
    if (t.anchor != AnchorStart) out += std::string(" text-anchor=\"") + anchors[t.anchor] + "\"";
    if (t.bold) out += " font-weight=\"bold\"";
    // Turns the text about its own anchor point, dy included; without a centre SVG would rotate it
    // about the drawing's origin.
    if (t.angle != 0.0) out += " transform=\"rotate(" + num(t.angle) + " " + num(t.x) + " " + num(t.y + dy) + ")\"";
    out += ">";
    escaped(out, t.text);
    out += "</text>\n";
}

//----------------------------------------------------------------------------------
// writeRoofSvg
//----------------------------------------------------------------------------------
std::string writeRoofSvg(const RoofModel &m, const char *path, const ExportOptions &options)
{
    const RoofDrawing d = layOutRoofDrawing(m, options);
    // The sheets are stacked without gaps: two of 210 mm make a total of 420, and the second is
    // drawn with a dy of 210.
    const double total = d.height * static_cast<double>(d.sheets.size());
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(d.width) + "mm\" height=\"" + num(total) + "mm\" viewBox=\"0 0 " +
           num(d.width) + " " + num(total) + "\">\n<title>";
    escaped(out, d.title);
    out += "</title>\n<desc>";
    escaped(out, d.date + ", 1:" + std::to_string(d.scale) + ", " + (options.paper == 3 ? "A3" : "A4") + ", 1 user unit = 1 mm on the paper");
    out += "</desc>\n";
    // Comes first because SVG paints in document order; it lies behind all the sheets.
    out += "<rect x=\"0\" y=\"0\" width=\"" + num(d.width) + "\" height=\"" + num(total) + "\" fill=\"#ffffff\"/>\n";
    for (size_t sheet = 0; sheet < d.sheets.size(); sheet++) {
        const DrawingSheet &s = d.sheets[sheet];
        const double dy = d.height * static_cast<double>(sheet);
        out += "<g class=\"sheet\" id=\"sheet-" + std::to_string(sheet + 1) + "\">\n";
        for (DrawingGroup group : drawingOrder) {
            // A group with no path or text on this sheet is skipped, so no empty <g> is written.
            bool any = false;
            for (const DrawingPath &p : s.paths) any = any || p.group == group;
            for (const DrawingText &t : s.texts) any = any || t.group == group;
            if (!any) continue;
            openGroup(out, group);
            for (const DrawingPath &p : s.paths)
                if (p.group == group) writePath(out, p, dy);
            for (const DrawingText &t : s.texts)
                if (t.group == group) writeText(out, t, dy);
            out += "</g>\n";
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    // Opened only once the whole document is in memory; an existing file is emptied at this point.
    std::FILE *f = std::fopen(path, "wb");
    if (f == nullptr) return exportWriteFailure(path, errno);
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Saved before fclose, which may change errno. Closing flushes buffered data, so a full disk
    // may show only there; its error is taken only if the write succeeded, so the first failure is
    // the one reported.
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? "" : exportWriteFailure(path, err);
}
