// drawing_layout.cpp: the roof's plan laid out on a sheet of A4 or A3 at a stated scale, with
// its dimension lines, scale bar, title block and the table of the faces; the SVG and the PDF
// writers draw what this lays out, so both show the same.
//
// Index
//   - Captions:     both languages
//   - Styles:       drawingGroupStyle
//   - Scale:        drawingScaleFor, scaleBarLength
//   - Rounding:     hundredthsAddingUp
//   - Date:         drawingDate
//   - The plan:     faces, lines, dimension lines, labels and leaders
//   - Title block:  title, figures, legend, scale bar
//   - The table:    every face, its number, slope, roof area, plan area, how it is labelled
//   - layOutRoofDrawing, writeRoofDrawing
#include <algorithm>  // Required for: min(), max()
#include <cmath>      // Required for: hypot(), floor(), log10(), pow()
#include <cstdio>     // Required for: snprintf()
#include <cstdlib>    // Required for: getenv(), strtoll()
#include <ctime>      // Required for: time(), gmtime_r(), localtime_r()

#include "model/class_colours.h"
#include "model/drawing_layout.h"

//----------------------------------------------------------------------------------
// Captions
//----------------------------------------------------------------------------------
enum Caption : uint8_t {
    CapTitle, CapFile, CapDate, CapUnit, CapScale, CapPaper, CapPlanArea, CapRoofArea, CapWallArea, CapVolume, CapHeight,
    CapChecksPassed, CapChecksFailed, CapLengths, CapFaceNo, CapSlope, CapRoofM2, CapPlanM2, CapOnPlan, CapTotal,
    CapLabelFull, CapLabelNumber, CapLabelLeader, CapLabelTable, CapTableNote, CapContinued, CapSheet, CapFacesTable,
    CapPdfTitle, CapUndimensioned, captionCount
};

struct CaptionText {
    char en[48];                                       // English
    char cs[56];                                       // Czech, UTF-8
};

constexpr CaptionText captions[captionCount] = {
    {"KALVEDO roof plan", "KALVEDO \xe2\x80\x93 p\xc5\xaf" "dorys st\xc5\x99" "echy"},
    {"File", "Soubor"},
    {"Date", "Datum"},
    {"Unit", "Jednotka"},
    {"Scale", "M\xc4\x9b\xc5\x99\xc3\xadtko"},
    {"Paper", "Pap\xc3\xadr"},
    {"Plan area", "P\xc5\xaf" "dorysn\xc3\xa1 plocha"},
    {"Roof area", "Plocha st\xc5\x99" "echy"},
    {"Gable wall area", "Plocha \xc5\xa1t\xc3\xadt\xc5\xaf"},
    {"Volume", "Objem"},
    {"Height", "V\xc3\xbd\xc5\xa1ka"},
    {"Self-checks: all passed", "Kontroly: v\xc5\xa1" "e v po\xc5\x99\xc3\xa1" "dku"},
    {"Self-checks: FAILED", "Kontroly: CHYBA"},
    {"Lines (length)", "\xc4\x8c\xc3\xa1ry (d\xc3\xa9lka)"},
    {"No.", "\xc4\x8c."},
    {"Slope", "Sklon"},
    {"Roof m\xc2\xb2", "St\xc5\x99" "echa m\xc2\xb2"},
    {"Plan m\xc2\xb2", "P\xc5\xaf" "dorys m\xc2\xb2"},
    {"On plan", "Na pl\xc3\xa1nu"},
    {"Total", "Celkem"},
    {"label", "popis"},
    {"no. only", "jen \xc4\x8d\xc3\xadslo"},
    {"leader", "odkaz"},
    {"table only", "jen tabulka"},
    {"faces too small for the plan: in the table only", "ploch p\xc5\x99\xc3\xadli\xc5\xa1 mal\xc3\xbd" "ch pro pl\xc3\xa1n: jen v tabulce"},
    {"continued on the next sheet", "pokra\xc4\x8" "dov\xc3\xa1n\xc3\xad na dal\xc5\xa1\xc3\xadm listu"},
    {"Sheet", "List"},
    {"Faces", "Plochy"},
    {"Roof plan", "P\xc5\xaf" "dorys st\xc5\x99" "echy"},
    {"edges with no room for a dimension", "hran bez m\xc3\xadsta pro k\xc3\xb3tu"},
};

constexpr CaptionText lineClassCaptions[lineClassCount] = {
    {"ridge", "h\xc5\x99" "eben"},
    {"hip", "n\xc3\xa1ro\xc5\xbe\xc3\xad"},
    {"valley", "\xc3\xba\xc5\xbel" "ab\xc3\xad"},
    {"eave", "okap"},
    {"verge", "\xc5\xa1t\xc3\xadtov\xc3\xa1 hrana"},
};

static const char *caption(Caption c, bool czech) { return czech ? captions[c].cs : captions[c].en; }

//----------------------------------------------------------------------------------
// Styles
//----------------------------------------------------------------------------------
DrawingGroupStyle drawingGroupStyle(DrawingGroup group)
{
    if (group >= GroupRidge && group <= GroupVerge) {
        const LineClassStyle &s = lineClassStyles[group - GroupRidge];
        DrawingGroupStyle g = {"", true, s.r, s.g, s.b, s.width, {s.dash[0], s.dash[1], s.dash[2], s.dash[3]}, false, 0, 0, 0, false};
        for (size_t k = 0; k < sizeof s.name; k++) g.name[k] = s.name[k];
        return g;
    }
    switch (group) {
    case GroupFaces: return {"faces", false, 0, 0, 0, 0.0, {0, 0, 0, 0}, true, 0.94, 0.94, 0.92, false};
    case GroupDimensions: return {"dimensions", true, 0, 0, 0, 0.18, {0, 0, 0, 0}, false, 0, 0, 0, false};
    case GroupLeaders: return {"leaders", true, 0.3, 0.3, 0.3, 0.15, {0, 0, 0, 0}, false, 0, 0, 0, false};
    case GroupScaleBar: return {"scale-bar", true, 0, 0, 0, 0.2, {0, 0, 0, 0}, true, 1, 1, 1, false};
    case GroupFrame: return {"frame", true, 0, 0, 0, 0.35, {0, 0, 0, 0}, false, 0, 0, 0, false};
    case GroupFaceLabels: return {"face-labels", false, 0.15, 0.15, 0.15, 0, {0, 0, 0, 0}, false, 0, 0, 0, true};
    case GroupLeaderLabels: return {"leader-labels", false, 0.15, 0.15, 0.15, 0, {0, 0, 0, 0}, false, 0, 0, 0, true};
    case GroupDimensionText: return {"dimension-text", false, 0, 0, 0, 0, {0, 0, 0, 0}, false, 0, 0, 0, true};
    case GroupScaleText: return {"scale-text", false, 0, 0, 0, 0, {0, 0, 0, 0}, false, 0, 0, 0, true};
    case GroupTitleText: return {"title-block", false, 0, 0, 0, 0, {0, 0, 0, 0}, false, 0, 0, 0, true};
    default: return {"face-table", false, 0, 0, 0, 0, {0, 0, 0, 0}, false, 0, 0, 0, true};
    }
}

//----------------------------------------------------------------------------------
// Scale
//----------------------------------------------------------------------------------
long drawingScaleFor(double extentMetres, double roomMm)
{
    static constexpr long steps[3] = {1, 2, 5};
    for (long power = 10; power < 1000000000000L; power *= 10)
        for (long s : steps) {
            long scale = s * power;
            if (scale < 50) continue;                  // 1:50 is the largest a roof plan needs
            if (extentMetres * 1000.0 / static_cast<double>(scale) <= roomMm) return scale;
        }
    return 1000000000000L;
}

double scaleBarLength(long scale, double widthMm)
{
    double want = widthMm / 5.0 * static_cast<double>(scale) / 1000.0; // metres
    double power = std::pow(10.0, std::floor(std::log10(want)));
    double best = power;
    for (double s : {1.0, 2.0, 5.0, 10.0})
        if (s * power <= want) best = s * power;
    return best;
}

//----------------------------------------------------------------------------------
// Rounding
//----------------------------------------------------------------------------------
// Each value down to its hundredth, then the hundredths the total still lacks to the ones
// with the largest remainders (the first of equal ones first): every value within a hundredth
// of its own, and the column adds up to the total as printed.
std::vector<long long> hundredthsAddingUp(const std::vector<double> &values, double total)
{
    std::vector<long long> out(values.size());
    std::vector<std::pair<double, size_t>> remainders;
    long long sum = 0;
    for (size_t i = 0; i < values.size(); i++) {
        double h = values[i] * 100.0;
        out[i] = static_cast<long long>(std::floor(h));
        sum += out[i];
        remainders.push_back({h - std::floor(h), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    long long lack = std::llround(total * 100.0) - sum;
    for (size_t k = 0; lack > 0 && k < remainders.size(); k++, lack--) out[remainders[k].second]++;
    return out;
}

//----------------------------------------------------------------------------------
// Date
//----------------------------------------------------------------------------------
std::string drawingDate(const ExportOptions &options)
{
    if (!options.date.empty()) return options.date;
    std::time_t t = std::time(nullptr);
    struct tm day = {};
    const char *epoch = std::getenv("SOURCE_DATE_EPOCH");  // a reproducible build's fixed moment, in UTC
    char *end = nullptr;
    long long fixed = epoch != nullptr ? std::strtoll(epoch, &end, 10) : 0;
    if (epoch != nullptr && end != epoch && *end == '\0' && fixed >= 0) {
        t = static_cast<std::time_t>(fixed);
        gmtime_r(&t, &day);
    } else {
        localtime_r(&t, &day);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

//----------------------------------------------------------------------------------
// The plan
//----------------------------------------------------------------------------------
constexpr double sheetMargin = 10.0;                   // the frame from the paper's edge, mm
constexpr double titleHeight = 56.0;                   // the title block's band at the foot of the sheet, mm
constexpr double planPadding = 4.0;                    // between the frame and the plan's room, mm
constexpr double dimensionRoom = 12.0;                 // each side of the plan kept for dimension lines, mm
constexpr double dimensionOffset = 6.0;                // the dimension line out from its edge, mm
constexpr double dimensionTextSize = 2.2;              // mm
constexpr double titleTextSize = 2.6;                  // mm
constexpr double tableTextSize = 2.2;                  // mm
constexpr double tableRow = 3.0;                       // mm
constexpr double titleColumn = 70.0;                   // the title block's first column: title and figures, mm
constexpr double legendColumn = 48.0;                  // its second: the line classes and the scale bar, mm

// Layout state of one drawing, passed down the steps below.
struct Layout {
    const RoofModel &m;
    const ExportOptions &o;
    bool czech;
    RoofDrawing d;
    std::vector<long long> roofCents, planCents;       // each face's areas in hundredths of m², adding up to the totals' hundredths
    int undimensioned = 0;                             // straight runs of the outline with no room for their dimension
};

static Point2 onSheet(const RoofDrawing &d, const Point3 &v) { return {d.originX + d.mmPerUnit * v.x, d.originY + d.mmPerUnit * v.y}; }

static void addText(DrawingSheet &s, DrawingGroup g, double x, double y, double size, TextAnchor a, const std::string &text, bool bold = false, double angle = 0.0)
{
    s.texts.push_back({g, x, y, size, a, bold, angle, text});
}

static void addLine(DrawingSheet &s, DrawingGroup g, Point2 a, Point2 b) { s.paths.push_back({g, {a, b}, false, false}); }

static void addBox(DrawingSheet &s, DrawingGroup g, double x0, double y0, double x1, double y1, bool dark = false)
{
    s.paths.push_back({g, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, dark});
}

static std::string fixed(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v + 0.0);
    std::string s = text;
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1); // never "-0.00"
    return s;
}

// The outline's straight runs, as sheet points: corners where it runs straight on are merged.
static std::vector<Point2> outlineRuns(const RoofModel &m, const RoofDrawing &d)
{
    std::vector<Point2> pts, runs;
    for (int32_t v : m.footprint) pts.push_back(onSheet(d, m.vertices[v]));
    size_t n = pts.size();
    for (size_t i = 0; i < n; i++) {
        Point2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        double scale = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
        if (std::fabs(cross) <= 1e-9 * scale && dot > 0.0) continue; // straight on: no corner
        runs.push_back(b);
    }
    return runs;
}

// Segments a-b and c-d cross (each one's ends strictly on both sides of the other's line).
static bool segmentsCross(Point2 a, Point2 b, Point2 c, Point2 d)
{
    auto turn = [](Point2 p, Point2 q, Point2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    double t1 = turn(a, b, c), t2 = turn(a, b, d), t3 = turn(c, d, a), t4 = turn(c, d, b);
    return ((t1 > 0.0 && t2 < 0.0) || (t1 < 0.0 && t2 > 0.0)) && ((t3 > 0.0 && t4 < 0.0) || (t3 < 0.0 && t4 > 0.0));
}

// Even-odd: p inside the polygon.
static bool insideRuns(const std::vector<Point2> &poly, Point2 p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point2 &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// A dimension line outside each straight run of the outline with its length in metres on it,
// 6 mm out, or 3.5 mm where that would cross the building (a narrow notch, a star's next
// spike); where neither keeps clear of it, or the length is longer than its line, the run
// goes without: the count of those, for the title block's note. The lengths' boxes go to boxes.
static int layOutDimensions(Layout &L, std::vector<Point2> &boxes)
{
    const RoofModel &m = L.m;
    RoofDrawing &d = L.d;
    DrawingSheet &s = d.sheets[0];
    std::vector<Point2> runs = outlineRuns(m, d);
    const size_t n = runs.size();
    if (n < 3) return 0;
    double area2 = 0.0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) area2 += runs[j].x * runs[i].y - runs[i].x * runs[j].y;
    const double side = area2 > 0.0 ? 1.0 : -1.0;     // the outward normal's turn
    int skipped = 0;
    for (size_t i = 0; i < n; i++) {
        Point2 a = runs[i], b = runs[(i + 1) % n];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        if (!(len > 0.0)) continue;
        double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        double nx = side * uy, ny = -side * ux;       // outward
        double angle = std::atan2(uy, ux) * 180.0 / M_PI;
        if (angle >= 90.0) angle -= 180.0;             // read from below or from the right
        else if (angle < -90.0) angle += 180.0;
        double ta = angle * M_PI / 180.0;
        double upx = std::sin(ta), upy = -std::cos(ta); // the text's "up" on the sheet
        std::string length = fixed(len / d.mmPerUnit * L.o.unit, 2);
        double half = estimatedTextWidth(length, dimensionTextSize) / 2.0;
        if (2.0 * half > len + 2.0) {                  // longer than its line: it would only cover its neighbours'
            skipped++;
            continue;
        }
        bool placed = false;
        for (double offset : {dimensionOffset, 3.5}) {
            auto at = [&](Point2 p, double off) { return Point2{p.x + nx * off, p.y + ny * off}; };
            // The baseline sits outside the line: moved out by the text's height where the
            // turned text would otherwise stand on the line's inner side.
            Point2 mid = at({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}, offset + 0.8);
            if (upx * nx + upy * ny < 0.0) mid = at(mid, dimensionTextSize);
            auto corner = [&](double along, double up) { return Point2{mid.x + ux * along + upx * up, mid.y + uy * along + upy * up}; };
            const Point2 box[4] = {corner(-half, -0.25 * dimensionTextSize), corner(half, -0.25 * dimensionTextSize),
                                   corner(half, 0.95 * dimensionTextSize), corner(-half, 0.95 * dimensionTextSize)};
            const Point2 pieces[8][2] = {{at(a, 1.0), at(a, offset + 1.5)}, {at(b, 1.0), at(b, offset + 1.5)}, {at(a, offset), at(b, offset)},
                                         {box[0], box[1]}, {box[1], box[2]}, {box[2], box[3]}, {box[3], box[0]}, {box[0], box[2]}};
            bool clear = !insideRuns(runs, at({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}, offset)) && !insideRuns(runs, mid);
            for (size_t k = 0; k < n && clear; k++)
                for (const auto &piece : pieces) clear = clear && !segmentsCross(piece[0], piece[1], runs[k], runs[(k + 1) % n]);
            if (!clear) continue;
            addLine(s, GroupDimensions, pieces[0][0], pieces[0][1]);
            addLine(s, GroupDimensions, pieces[1][0], pieces[1][1]);
            addLine(s, GroupDimensions, pieces[2][0], pieces[2][1]);
            for (Point2 p : {at(a, offset), at(b, offset)}) { // oblique ticks at the ends, but where a wall ends the line
                Point2 t0 = {p.x - 0.8 * (ux + nx), p.y - 0.8 * (uy + ny)}, t1 = {p.x + 0.8 * (ux + nx), p.y + 0.8 * (uy + ny)};
                bool wall = false;
                for (size_t k = 0; k < n && !wall; k++) wall = segmentsCross(t0, t1, runs[k], runs[(k + 1) % n]);
                if (!wall) addLine(s, GroupDimensions, t0, t1);
            }
            addText(s, GroupDimensionText, mid.x, mid.y, dimensionTextSize, AnchorMiddle, length, false, angle);
            Point2 lo = box[0], hi = box[0];
            for (const Point2 &c : box) {
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
            }
            boxes.push_back(lo);
            boxes.push_back(hi);
            placed = true;
            break;
        }
        skipped += !placed;
    }
    return skipped;
}

static void layOutPlan(Layout &L, Point2 boxMin, Point2 boxMax)
{
    const RoofModel &m = L.m;
    RoofDrawing &d = L.d;
    DrawingSheet &s = d.sheets[0];
    for (const RoofFace &f : m.faces) {
        DrawingPath p = {GroupFaces, {}, true, false};
        for (int32_t k = 0; k < f.count; k++) p.points.push_back(onSheet(d, m.vertices[m.faceVertices[f.first + k]]));
        s.paths.push_back(p);
    }
    for (RoofLineClass kind : {LineVerge, LineValley, LineHip, LineRidge, LineEave}) // the eaves last, on top
        for (const RoofLine &l : m.lines)
            if (l.kind == kind) addLine(s, static_cast<DrawingGroup>(int(GroupRidge) + int(kind)), onSheet(d, m.vertices[l.a]), onSheet(d, m.vertices[l.b]));

    std::vector<Point2> dimensionBoxes;                // the lengths' boxes (low and high corners), kept free of leaders' numbers
    L.undimensioned = layOutDimensions(L, dimensionBoxes);

    // The faces' labels, or their leaders.
    d.labels = placeFaceLabels(m, L.o.unit, d.mmPerUnit, d.originX, d.originY, boxMin, boxMax, dimensionBoxes);
    for (size_t i = 0; i < m.faces.size(); i++) {
        const FaceLabelPlace &p = d.labels[i];
        const RoofFace &f = m.faces[i];
        double gap = 1.2 * p.size;
        switch (p.kind) {
        case LabelFull:
            addText(s, GroupFaceLabels, p.at.x, p.at.y - gap + 0.35 * p.size, p.size, AnchorMiddle, faceNumber(i), true);
            addText(s, GroupFaceLabels, p.at.x, p.at.y + 0.35 * p.size, p.size, AnchorMiddle, faceLabelSlope(f));
            addText(s, GroupFaceLabels, p.at.x, p.at.y + gap + 0.35 * p.size, p.size, AnchorMiddle, faceLabelArea(L.roofCents[i] / 100.0));
            break;
        case LabelNumber: addText(s, GroupFaceLabels, p.at.x, p.at.y + 0.35 * p.size, p.size, AnchorMiddle, faceNumber(i), true); break;
        case LabelLeader: {
            double dx = p.at.x - p.anchor.x, dy = p.at.y - p.anchor.y, l = std::hypot(dx, dy);
            double stop = 0.5 * p.size + 0.3;          // the line ends short of the number
            addLine(s, GroupLeaders, p.anchor, {p.at.x - dx / l * stop, p.at.y - dy / l * stop});
            addText(s, GroupLeaderLabels, p.at.x, p.at.y + 0.35 * p.size, p.size, AnchorMiddle, faceNumber(i), true);
            break;
        }
        case LabelTableOnly: break;
        }
    }
}

//----------------------------------------------------------------------------------
// Title block
//----------------------------------------------------------------------------------
static std::string baseName(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static void layOutTitle(Layout &L, double x0, double y0, double x1, double y1)
{
    const RoofModel &m = L.m;
    RoofDrawing &d = L.d;
    DrawingSheet &s = d.sheets[0];
    const bool cz = L.czech;
    const double u = L.o.unit;
    addBox(s, GroupFrame, x0, y0, x1, y1);
    double colB = x0 + titleColumn, colC = colB + legendColumn;
    addLine(s, GroupFrame, {colB, y0}, {colB, y1});
    addLine(s, GroupFrame, {colC, y0}, {colC, y1});

    // The title, the file, the date, the unit, the scale and the figures.
    double x = x0 + 2.0, y = y0 + 5.5, row = 3.55, valueX = colB - 2.0;
    addText(s, GroupTitleText, x, y, 3.6, AnchorStart, caption(CapTitle, cz), true);
    y += 5.0;
    char text[160];
    std::snprintf(text, sizeof text, "1 = %g m", u);
    std::snprintf(text + 80, 80, "1:%ld", d.scale);
    std::string name = L.o.sourceName.empty() ? std::string("-") : baseName(L.o.sourceName);
    if (estimatedTextWidth(name, titleTextSize) > titleColumn - 16.0) name = "\xe2\x80\xa6" + name.substr(name.size() - 26); // its end, which says most
    const std::pair<Caption, std::string> rows[] = {
        {CapFile, name}, {CapDate, d.date}, {CapUnit, text}, {CapScale, text + 80},
        {CapPaper, std::string(L.o.paper == 3 ? "A3" : "A4") + (d.landscape ? (cz ? " na \xc5\xa1\xc3\xad\xc5\x99ku" : " landscape") : "")},
    };
    for (const auto &r : rows) {
        addText(s, GroupTitleText, x, y, titleTextSize, AnchorStart, caption(r.first, cz));
        addText(s, r.first == CapScale ? GroupScaleText : GroupTitleText, valueX, y, titleTextSize, AnchorEnd, r.second, r.first == CapScale);
        y += row;
    }
    y += 0.8;
    const RoofFigures &t = m.figures;
    std::vector<std::pair<Caption, std::string>> figures = {
        {CapPlanArea, fixed(t.planArea * u * u, 2) + " m\xc2\xb2"},
        {CapRoofArea, fixed(t.roofArea * u * u, 2) + " m\xc2\xb2"},
        {CapVolume, fixed(t.volume * u * u * u, 2) + " m\xc2\xb3"},
        {CapHeight, fixed(t.height * u, 2) + " m"},
    };
    if (!m.walls.empty()) figures.insert(figures.begin() + 2, {CapWallArea, fixed(t.wallArea * u * u, 2) + " m\xc2\xb2"});
    for (const auto &r : figures) {
        addText(s, GroupTitleText, x, y, titleTextSize, AnchorStart, caption(r.first, cz));
        addText(s, GroupTitleText, valueX, y, titleTextSize, AnchorEnd, r.second);
        y += row;
    }
    addText(s, GroupTitleText, x, y, m.checksPassed ? titleTextSize : 1.9, AnchorStart,
            m.checksPassed ? std::string(caption(CapChecksPassed, cz)) : std::string(caption(CapChecksFailed, cz)) + ": " + m.message.substr(0, 40));
    if (L.undimensioned > 0)
        addText(s, GroupTitleText, x, y + row, 1.9, AnchorStart, std::to_string(L.undimensioned) + " " + caption(CapUndimensioned, cz));

    // The legend: each line class's pattern, name and total length; then the scale bar.
    x = colB + 2.0;
    y = y0 + 5.5;
    addText(s, GroupTitleText, x, y, titleTextSize, AnchorStart, caption(CapLengths, cz), true);
    const double lengths[lineClassCount] = {t.ridgeLength, t.hipLength, t.valleyLength, t.eaveLength, t.vergeLength};
    for (int k = 0; k < lineClassCount; k++) {
        y += 4.2;
        addLine(s, static_cast<DrawingGroup>(int(GroupRidge) + k), {x, y - 0.9}, {x + 12.0, y - 0.9});
        addText(s, GroupTitleText, x + 14.0, y, tableTextSize, AnchorStart, cz ? lineClassCaptions[k].cs : lineClassCaptions[k].en);
        addText(s, GroupTitleText, colC - 2.0, y, tableTextSize, AnchorEnd, fixed(lengths[k] * u, 2) + " m");
    }
    // Four boxes, black and white in turn, over a round length of about a fifth of the sheet.
    double bar = scaleBarLength(d.scale, d.width), barMm = bar * 1000.0 / static_cast<double>(d.scale);
    double barY = y1 - 8.0;
    while (barMm > colC - colB - 8.0) {                // never wider than its column
        bar /= 2.0;
        barMm /= 2.0;
    }
    for (int k = 0; k < 4; k++) addBox(s, GroupScaleBar, x + k * barMm / 4.0, barY - 1.5, x + (k + 1) * barMm / 4.0, barY, k % 2 == 0);
    addText(s, GroupScaleText, x, barY + 3.2, titleTextSize, AnchorMiddle, "0");
    addText(s, GroupScaleText, x + barMm, barY + 3.2, titleTextSize, AnchorMiddle, fixed(bar, bar < 1.0 ? 2 : 0) + " m");
    addText(s, GroupScaleText, x, barY - 3.0, titleTextSize, AnchorStart, std::string(caption(CapScale, cz)) + " 1:" + std::to_string(d.scale));
}

//----------------------------------------------------------------------------------
// The table
//----------------------------------------------------------------------------------
constexpr double tableColumns[5] = {6.0, 17.0, 33.0, 49.0, 51.0}; // right ends of No., Slope, Roof, Plan; start of On plan (mm)
constexpr double tableWidth = 70.0;                    // one column of the table, mm
constexpr double tableHeadGap = 0.6;                   // the first row further below the heading's rule, mm

static Caption labelCaption(FaceLabelKind k)
{
    return k == LabelFull ? CapLabelFull : k == LabelNumber ? CapLabelNumber : k == LabelLeader ? CapLabelLeader : CapLabelTable;
}

static void tableHeader(Layout &L, DrawingSheet &s, double x, double y)
{
    const bool cz = L.czech;
    addText(s, GroupTableText, x + tableColumns[0], y, tableTextSize, AnchorEnd, caption(CapFaceNo, cz), true);
    addText(s, GroupTableText, x + tableColumns[1], y, tableTextSize, AnchorEnd, caption(CapSlope, cz), true);
    addText(s, GroupTableText, x + tableColumns[2], y, tableTextSize, AnchorEnd, caption(CapRoofM2, cz), true);
    addText(s, GroupTableText, x + tableColumns[3], y, tableTextSize, AnchorEnd, caption(CapPlanM2, cz), true);
    addText(s, GroupTableText, x + tableColumns[4], y, tableTextSize, AnchorStart, caption(CapOnPlan, cz), true);
    addLine(s, GroupFrame, {x, y + 0.9}, {x + tableWidth - 2.0, y + 0.9});
}

// Rows of the faces from first on, at (x, y) down to bottom: gives the next face not placed.
static size_t tableRows(Layout &L, DrawingSheet &s, size_t first, double x, double y, double bottom)
{
    const RoofModel &m = L.m;
    size_t i = first;
    y += tableHeadGap;
    for (; i < m.faces.size() && y + tableRow <= bottom; i++) {
        y += tableRow;
        const RoofFace &f = m.faces[i];
        addText(s, GroupTableText, x + tableColumns[0], y, tableTextSize, AnchorEnd, faceNumber(i));
        addText(s, GroupTableText, x + tableColumns[1], y, tableTextSize, AnchorEnd, faceLabelSlope(f));
        addText(s, GroupTableText, x + tableColumns[2], y, tableTextSize, AnchorEnd, fixed(L.roofCents[i] / 100.0, 2));
        addText(s, GroupTableText, x + tableColumns[3], y, tableTextSize, AnchorEnd, fixed(L.planCents[i] / 100.0, 2));
        addText(s, GroupTableText, x + tableColumns[4], y, tableTextSize, AnchorStart, caption(labelCaption(L.d.labels[i].kind), L.czech));
    }
    return i;
}

static void tableTotal(Layout &L, DrawingSheet &s, double x, double y)
{
    const double u2 = L.o.unit * L.o.unit;
    addLine(s, GroupFrame, {x, y - 2.6}, {x + tableWidth - 2.0, y - 2.6});
    addText(s, GroupTableText, x, y, tableTextSize, AnchorStart, caption(CapTotal, L.czech), true);
    addText(s, GroupTableText, x + tableColumns[2], y, tableTextSize, AnchorEnd, fixed(L.m.figures.roofArea * u2, 2), true);
    addText(s, GroupTableText, x + tableColumns[3], y, tableTextSize, AnchorEnd, fixed(L.m.figures.planArea * u2, 2), true);
}

// The table in the title block's last column, the rest on sheets of its own, in columns.
static void layOutTable(Layout &L, double x0, double y0, double y1)
{
    RoofDrawing &d = L.d;
    size_t tableOnly = 0;
    for (const FaceLabelPlace &p : d.labels) tableOnly += p.kind == LabelTableOnly;
    double x = x0 + 2.0, y = y0 + 4.0;
    tableHeader(L, d.sheets[0], x, y);
    const size_t faces = L.m.faces.size();
    double bottom = y1 - (tableOnly > 0 ? 3.5 : 0.0) - 4.5; // room kept for the total (and the note)
    size_t next = tableRows(L, d.sheets[0], 0, x, y, bottom);
    if (tableOnly > 0)
        addText(d.sheets[0], GroupTableText, x, y1 - 1.2, 1.9, AnchorStart, std::to_string(tableOnly) + " " + caption(CapTableNote, L.czech));
    if (next == faces) {
        tableTotal(L, d.sheets[0], x, y + tableHeadGap + tableRow * static_cast<double>(faces + 1) + 0.6);
        return;
    }
    addText(d.sheets[0], GroupTableText, x, y1 - (tableOnly > 0 ? 4.7 : 1.2), 1.9, AnchorStart, std::string("\xe2\x80\xa6 ") + caption(CapContinued, L.czech));
    const int columns = static_cast<int>((d.width - 2.0 * sheetMargin) / tableWidth);
    while (next < faces) {
        d.sheets.emplace_back();
        DrawingSheet &s = d.sheets.back();
        addBox(s, GroupFrame, sheetMargin, sheetMargin, d.width - sheetMargin, d.height - sheetMargin);
        addText(s, GroupTitleText, sheetMargin + 2.0, sheetMargin + 5.5, 3.6, AnchorStart,
                std::string(caption(CapFacesTable, L.czech)) + " \xe2\x80\x93 " + (L.o.sourceName.empty() ? "-" : baseName(L.o.sourceName)), true);
        addText(s, GroupTitleText, d.width - sheetMargin - 2.0, sheetMargin + 5.5, titleTextSize, AnchorEnd,
                std::string(caption(CapSheet, L.czech)) + " " + std::to_string(d.sheets.size()));
        double top = sheetMargin + 12.0, foot = d.height - sheetMargin - 8.0;
        for (int c = 0; c < columns && next < faces; c++) {
            double cx = sheetMargin + 2.0 + c * tableWidth;
            tableHeader(L, s, cx, top);
            size_t first = next;
            next = tableRows(L, s, next, cx, top, foot);
            if (next == faces) tableTotal(L, s, cx, top + tableHeadGap + tableRow * static_cast<double>(next - first + 1) + 0.6);
        }
    }
}

//----------------------------------------------------------------------------------
// layOutRoofDrawing, writeRoofDrawing
//----------------------------------------------------------------------------------
RoofDrawing layOutRoofDrawing(const RoofModel &m, const ExportOptions &options)
{
    Layout L = {m, options, options.czech, {}, {}, {}, 0};
    std::vector<double> roof, plan;
    for (const RoofFace &f : m.faces) {
        roof.push_back(f.roofArea * options.unit * options.unit);
        plan.push_back(f.planArea * options.unit * options.unit);
    }
    L.roofCents = hundredthsAddingUp(roof, m.figures.roofArea * options.unit * options.unit);
    L.planCents = hundredthsAddingUp(plan, m.figures.planArea * options.unit * options.unit);
    RoofDrawing &d = L.d;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < m.vertices.size(); i++) {
        const Point3 &v = m.vertices[i];
        minX = i == 0 ? v.x : std::min(minX, v.x);
        maxX = i == 0 ? v.x : std::max(maxX, v.x);
        minY = i == 0 ? v.y : std::min(minY, v.y);
        maxY = i == 0 ? v.y : std::max(maxY, v.y);
    }
    const double u = options.unit;
    const double shortSide = options.paper == 3 ? 297.0 : 210.0, longSide = options.paper == 3 ? 420.0 : 297.0;
    // The plan's room on a sheet w x h; the scale for it; the sheet turned where that gives a larger one.
    auto scaleOn = [&](double w, double h) {
        double rw = w - 2.0 * (sheetMargin + planPadding + dimensionRoom);
        double rh = h - 2.0 * (sheetMargin + planPadding + dimensionRoom) - titleHeight;
        return std::max(drawingScaleFor((maxX - minX) * u, rw), drawingScaleFor((maxY - minY) * u, rh));
    };
    long portrait = scaleOn(shortSide, longSide), landscape = scaleOn(longSide, shortSide);
    d.landscape = landscape < portrait || (landscape == portrait && maxX - minX > maxY - minY); // a tie: as the plan lies
    d.width = d.landscape ? longSide : shortSide;
    d.height = d.landscape ? shortSide : longSide;
    d.scale = d.landscape ? landscape : portrait;
    d.mmPerUnit = u * 1000.0 / static_cast<double>(d.scale);
    d.date = drawingDate(options);
    d.title = std::string(caption(CapPdfTitle, L.czech)) + " " + (options.sourceName.empty() ? std::string("-") : baseName(options.sourceName));
    Point2 boxMin = {sheetMargin + planPadding, sheetMargin + planPadding};
    Point2 boxMax = {d.width - sheetMargin - planPadding, d.height - sheetMargin - titleHeight - planPadding};
    d.originX = (boxMin.x + boxMax.x) / 2.0 - d.mmPerUnit * (minX + maxX) / 2.0; // the plan centred in its room
    d.originY = (boxMin.y + boxMax.y) / 2.0 - d.mmPerUnit * (minY + maxY) / 2.0;
    d.sheets.emplace_back();
    addBox(d.sheets[0], GroupFrame, sheetMargin, sheetMargin, d.width - sheetMargin, d.height - sheetMargin);
    layOutPlan(L, boxMin, boxMax);
    double ty0 = d.height - sheetMargin - titleHeight, ty1 = d.height - sheetMargin;
    layOutTitle(L, sheetMargin, ty0, d.width - sheetMargin, ty1);
    layOutTable(L, sheetMargin + titleColumn + legendColumn, ty0, ty1);
    return d;
}

std::string writeRoofDrawing(const RoofModel &model, const char *path, bool pdf, const ExportOptions &options)
{
    return pdf ? writeRoofPdf(model, path, options) : writeRoofSvg(model, path, options);
}
