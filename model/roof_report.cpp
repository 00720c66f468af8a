// roof_report.cpp: the roof's figures as a table: the rows the drawings print, and the same
// as plain text lines for a terminal, with each face's slope, areas and the way it drains.
//
// Index
//   - roofFigureRows
//   - Drains
//   - roofReportText
#include <cmath>   // Required for: atan2(), round(), fmod()
#include <cstdio>  // Required for: snprintf()

#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// roofFigureRows
//----------------------------------------------------------------------------------
std::vector<RoofFigureRow> roofFigureRows(const RoofModel &m, double u)
{
    const RoofFigures &t = m.figures;
    std::vector<RoofFigureRow> rows = {
        {"Faces", static_cast<double>(m.faces.size()), 0},
        {"Plan area", t.planArea * u * u, 2},
        {"Roof area", t.roofArea * u * u, 2},
        {"Ridges", t.ridgeLength * u, 1},
        {"Hips", t.hipLength * u, 1},
        {"Valleys", t.valleyLength * u, 1},
        {"Eaves", t.eaveLength * u, 1},
        {"Height", t.height * u, 1},
        {"Volume", t.volume * u * u * u, 3},
    };
    if (!m.walls.empty()) {                    // gable walls: their area apart from the roof's
        rows.insert(rows.begin() + 3, {"Wall area", t.wallArea * u * u, 2});
        rows.insert(rows.begin() + 8, {"Verges", t.vergeLength * u, 1});
    }
    return rows;
}

//----------------------------------------------------------------------------------
// Drains
//----------------------------------------------------------------------------------
// The way water runs off a face as a bearing, whole degrees clockwise from the plan's up
// (north in the DXF, the JSON and the CityJSON; the designer's y grows downward), and the
// nearest of the eight points of the compass.
struct DrainBearing {
    int degrees;                                       // 0 to 359
    const char *point;                                 // "N", "NE", ... "NW"
};

static DrainBearing drainBearing(const Point2 &drain)
{
    static constexpr char points[8][3] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    double bearing = std::atan2(drain.x, -drain.y) * 180.0 / 3.141592653589793;
    int whole = static_cast<int>(std::round(bearing));
    whole = ((whole % 360) + 360) % 360;
    return {whole, points[((whole + 22) / 45) % 8]};
}

//----------------------------------------------------------------------------------
// roofReportText
//----------------------------------------------------------------------------------
// Plain ASCII: m2 and m3 for the powers. The faces follow the totals, one line each. A model
// that could not be built has no figures: the report says why.
std::string roofReportText(const RoofModel &m, double u)
{
    static constexpr char units[4][4] = {"", "m", "m2", "m3"};
    std::string out;
    char line[200];
    std::snprintf(line, sizeof line, "Roof figures (1 unit = %g m)\n", u);
    out += line;
    if (!m.built) return out + "  none: there is no roof model\nChecks: FAILED: " + (m.message.empty() ? std::string("no roof model") : m.message) + "\n";
    for (const RoofFigureRow &r : roofFigureRows(m, u)) {
        if (r.power == 0) std::snprintf(line, sizeof line, "  %-10s %14.0f\n", r.name, r.value);
        else std::snprintf(line, sizeof line, "  %-10s %14.3f %s\n", r.name, r.value, units[r.power]);
        out += line;
    }
    out += "Faces (outline edge, slope, plan area, roof area, drains to: bearing from the plan's up)\n";
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        const DrainBearing d = drainBearing(f.drain);
        std::snprintf(line, sizeof line, "  %4zu  edge %4d  %7.3f deg  %14.3f m2  %14.3f m2  drains %3d deg %s\n", i, f.edge, radToDeg(f.slope), f.planArea * u * u,
                      f.roofArea * u * u, d.degrees, d.point);
        out += line;
    }
    out += m.checksPassed ? "Checks: all passed\n" : "Checks: FAILED: " + m.message + "\n";
    return out;
}
