// drawing_layout.h: the roof's plan laid out on paper once, as a list of what to draw, for the
// SVG and the PDF writers to put on their pages: the page and its scale, the plan with its
// lines by class, the dimension lines, the face labels (or leaders), the scale bar, the title
// block and the table of the faces.
//
// An inner header of the model: only the model's own sources include it.
//
// Index
//   - Groups:    DrawingGroup, drawingOrder, DrawingGroupStyle, drawingGroupStyle
//   - Contents:  DrawingPath, DrawingText, DrawingSheet
//   - Labels:    FaceLabelKind, FaceLabelPlace
//   - Drawing:   RoofDrawing, layOutRoofDrawing
//   - Pieces:    drawingScaleFor, scaleBarLength, placeFaceLabels, estimatedTextWidth, hundredthsAddingUp, drawingDate
//
// Every length on the page is in millimetres, x to the right and y down from the sheet's top
// left corner, as the screen and SVG have it. The world's y grows downward too, so the plan
// is the screen's picture. The layout reads only the model and the options: any number at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/roof_export.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Groups
//----------------------------------------------------------------------------------
// What each piece belongs to: a group of the SVG (its class name) and one style in both files.
enum DrawingGroup : uint8_t {
    GroupFaces,                                        // the faces' light fill
    GroupRidge, GroupHip, GroupValley, GroupEave, GroupVerge, // the lines by class (RoofLineClass + 1)
    GroupDimensions,                                   // dimension and extension lines
    GroupLeaders,                                      // lines from a small face to its number
    GroupScaleBar,                                     // the scale bar's boxes
    GroupFrame,                                        // the sheet's frame and the title block's rules
    GroupFaceLabels,                                   // number, slope and roof area inside a face
    GroupLeaderLabels,                                 // the numbers at the leaders' ends
    GroupDimensionText,                                // the edges' lengths
    GroupScaleText,                                    // the scale bar's figures and the scale
    GroupTitleText,                                    // the title block's text
    GroupTableText,                                    // the table of the faces
    drawingGroupCount                                  // groups above
};

// The order the groups are drawn in: the fill first, the eaves over the other lines, text on top.
constexpr DrawingGroup drawingOrder[drawingGroupCount] = {
    GroupFaces, GroupVerge, GroupValley, GroupHip, GroupRidge, GroupEave, GroupDimensions, GroupLeaders, GroupScaleBar, GroupFrame,
    GroupFaceLabels, GroupLeaderLabels, GroupDimensionText, GroupScaleText, GroupTitleText, GroupTableText};

// How one group is drawn, in both files.
struct DrawingGroupStyle {
    char name[20];                                     // the SVG group's class name
    bool stroked;                                      // paths drawn as lines
    double r, g, b;                                    // line colour (text: its fill)
    double width;                                      // line width, mm
    double dash[4];                                    // dash pattern, mm; all zero: solid
    bool filled;                                       // closed paths filled (the scale bar's boxes black or white, as each says)
    double fr, fg, fb;                                 // the fill's colour
    bool text;                                         // a group of text
};
DrawingGroupStyle drawingGroupStyle(DrawingGroup group); // the lines' from the class table, the rest fixed

//----------------------------------------------------------------------------------
// Contents
//----------------------------------------------------------------------------------
// A line, a polyline or a polygon of one group.
struct DrawingPath {
    DrawingGroup group;                                // its style and its SVG group
    std::vector<Point2> points;                        // mm on the sheet
    bool closed;                                       // a polygon (filled where its group fills)
    bool dark;                                         // in the scale bar: a black box, else a white one
};

enum TextAnchor : uint8_t { AnchorStart, AnchorMiddle, AnchorEnd }; // where a text's x is along it

// One line of text of one group.
struct DrawingText {
    DrawingGroup group;                                // its colour and its SVG group
    double x, y;                                       // the baseline's anchor point, mm
    double size;                                       // font size (the em), mm
    TextAnchor anchor;                                 // where x is along the text
    bool bold;                                         // the bold face (numbers, headings)
    double angle;                                      // degrees, turning clockwise on the sheet (y down)
    std::string text;                                  // UTF-8
};

// One sheet of paper: the first holds the plan; more follow when the faces' table is long.
struct DrawingSheet {
    std::vector<DrawingPath> paths;                    // drawn first, group by group in drawingOrder
    std::vector<DrawingText> texts;                    // over them
};

//----------------------------------------------------------------------------------
// Labels
//----------------------------------------------------------------------------------
// How a face is labelled on the plan; the table lists every face and says which.
enum FaceLabelKind : uint8_t {
    LabelFull,                                         // number, slope and roof area inside the face
    LabelNumber,                                       // the number alone inside; the figures in the table
    LabelLeader,                                       // the number beside the face, with a line to it
    LabelTableOnly,                                    // no room on the plan: the table alone, with a note
};

// Where one face's label went.
struct FaceLabelPlace {
    FaceLabelKind kind;                                // inside in full, its number alone, on a leader, or the table alone
    Point2 anchor;                                     // mm: a point inside the face
    Point2 at;                                         // mm: the label's centre (the leader's number's)
    double size;                                       // its font size, mm
};

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
// The drawing of one roof: its sheets and what the writers put in the files' headers.
struct RoofDrawing {
    double width, height;                              // the sheet, mm
    bool landscape;                                    // the paper turned
    long scale;                                        // 1 : scale
    double mmPerUnit;                                  // mm on paper per world unit
    double originX, originY;                           // the sheet's point of the world's (0, 0), mm
    std::string title;                                 // the PDF's title
    std::string date;                                  // YYYY-MM-DD
    std::vector<FaceLabelPlace> labels;                // one per face, in the model's order
    std::vector<DrawingSheet> sheets;                  // at least one
};

// The whole layout of the model's plan for options (paper, language, unit, date, name).
RoofDrawing layOutRoofDrawing(const RoofModel &model, const ExportOptions &options);

//----------------------------------------------------------------------------------
// Pieces
//----------------------------------------------------------------------------------
// The largest of 1:50, 1:100, 1:200, 1:500, 1:1000 ... at which extent metres take at most room mm.
long drawingScaleFor(double extentMetres, double roomMm);
// A round length (1, 2 or 5 times a power of ten, metres) about a fifth of widthMm at 1 : scale.
double scaleBarLength(long scale, double widthMm);
// Each face's label placed at mmPerUnit from the world's (0, 0) at (originX, originY).
// A leader's number stays inside the box boxMin..boxMax (the plan's room on the sheet) and off
// the boxes in taken (pairs of corners, low then high: the dimensions' lengths).
std::vector<FaceLabelPlace> placeFaceLabels(const RoofModel &model, double unit, double mmPerUnit, double originX, double originY,
                                            Point2 boxMin, Point2 boxMax, const std::vector<Point2> &taken);
double estimatedTextWidth(const std::string &text, double size); // mm, on the generous side for a sans-serif face
// The values (square metres) in hundredths, each within one of its own, adding up to the total's.
std::vector<long long> hundredthsAddingUp(const std::vector<double> &values, double total);
std::string drawingDate(const ExportOptions &options); // the option's, else SOURCE_DATE_EPOCH's day, else today's
std::string faceLabelSlope(const RoofFace &face);      // "35.3°"
std::string faceLabelArea(double squareMetres);        // "70.71 m²"
std::string faceNumber(size_t face);                   // the face's number, as the report's face rows give it
