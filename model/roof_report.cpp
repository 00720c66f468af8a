// roof_report.cpp: the roof's figures as a table: the rows the drawings print, and the same
// as plain text lines for a terminal.
//
// Index
//   - roofFigureRows
//   - roofReportText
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
// roofReportText
//----------------------------------------------------------------------------------
// Plain ASCII: m2 and m3 for the powers. The faces follow the totals, one line each.
std::string roofReportText(const RoofModel &m, double u)
{
    static constexpr char units[4][4] = {"", "m", "m2", "m3"};
    std::string out;
    char line[200];
    std::snprintf(line, sizeof line, "Roof figures (1 unit = %g m)\n", u);
    out += line;
    for (const RoofFigureRow &r : roofFigureRows(m, u)) {
        if (r.power == 0) std::snprintf(line, sizeof line, "  %-10s %14.0f\n", r.name, r.value);
        else std::snprintf(line, sizeof line, "  %-10s %14.3f %s\n", r.name, r.value, units[r.power]);
        out += line;
    }
    out += "Faces (outline edge, slope, plan area, roof area)\n";
    for (size_t i = 0; i < m.faces.size(); i++) {
        const RoofFace &f = m.faces[i];
        std::snprintf(line, sizeof line, "  %4zu  edge %4d  %7.3f deg  %14.3f m2  %14.3f m2\n", i, f.edge, radToDeg(f.slope), f.planArea * u * u, f.roofArea * u * u);
        out += line;
    }
    out += m.checksPassed ? "Checks: all passed\n" : "Checks: FAILED: " + m.message + "\n";
    return out;
}
