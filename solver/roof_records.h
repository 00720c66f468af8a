// roof_records.h: the outline edge and ridge segment records, their lists, and the small
// operations that create them.
//
// Index
//   - Records:    OutlineEdge, RidgeSeg (a bisector record has the RidgeSeg layout)
//   - Lists:      outline, ridges, and the tags of the solver's local lists
//   - Creation:   addEdge, addEdgeFromPoints, the chain builder, addRidge
//   - Queries:    crossesOutlineExcept, edgeRoofHeight
#pragma once
#include "foundation/geometry.h"
#include "foundation/item_list.h"
#include "solver/roof_solve.h"

#include <vector>

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------
// A ridge, hip or valley between the two roof planes named on its sides; or a step: a piece
// of a gable's line inside the building (beyond the gable edge, where a reflex corner beside
// the gable slid along it) where the gable's wall stands between a lower roof plane on the
// gable's outer side and a higher one on its inner side. The planes on the sides of a step
// are roof planes, never the gable; steps do not overlap one another.
struct RidgeSeg {
    ItemHeader header;                                 // list links
    LineSeg line;                                      // only start and end are used
    int32_t leftEdge;                                  // outline index of the plane left of start->end (screen view), -1 unknown
    int32_t rightEdge;                                 // outline index of the plane right of it, -1 unknown
    int32_t wallEdge;                                  // a step: outline index of the gable whose wall stands along it, else -1
};
typedef RidgeSeg BisectorRec;                          // a bisector record: start on the line, end = start + direction

struct OutlineEdge {
    ItemHeader header;                                 // list links
    LineSeg line;                                      // start corner to end corner
    double slope;                                      // roof pitch, radians
    double slopeTan;                                   // tangent(slope), set before each solve
    Point2 savedEnd;                                   // line.end before the last advance
    BisectorRec *startBisector;                        // weighted bisector at line.start, one event search long
    BisectorRec *endBisector;                          // weighted bisector at line.end, one event search long
    RidgeSeg *activeRidge;                             // ridge traced by the end corner; nullptr starts a new one
};

//----------------------------------------------------------------------------------
// Lists
//----------------------------------------------------------------------------------
constexpr uint8_t outlineTag = 1;                      // the user's outline
constexpr uint8_t ridgesTag = 3;                       // the last solve's ridge lines
constexpr uint8_t workListTag = 128;                   // the solve driver's copy of the outline
constexpr uint8_t splitListTag = 129;                  // the loop split off by a split event
constexpr uint8_t bisectorListTag = 130;               // one event search's corner bisectors
constexpr uint32_t outlineItemSize = sizeof(OutlineEdge); // bytes of an outline item, header included
constexpr uint32_t ridgeItemSize = sizeof(RidgeSeg);   // bytes of a ridge or bisector item

extern ItemList outline;                               // the user's outline, in drawing order
extern ItemList ridges;                                // ridge, hip and valley lines of the last solve
extern bool allSlopesEqual;                            // every edge has the default slope: heights are distances

//----------------------------------------------------------------------------------
// Creation
//----------------------------------------------------------------------------------
extern bool chainPending;                              // the next chain point is the first of a chain
extern Point2 chainLastPoint;                          // corner of the last chain point
extern double chainLastSlope;                          // slope of the last chain point

OutlineEdge *addEdge(const LineSeg &line, double slope); // append a new edge to outline
OutlineEdge *addEdgeFromPoints(double ax, double ay, double bx, double by, double slope);
void startChain();
void addChainPoint(double x, double y, double slope);  // the slope belongs to the edge that starts here
void closeChain();                                     // closing edge with the last point's slope
RidgeSeg *addRidge(const Point2 &p, const Point2 &q);  // a new ridge at the tail of ridges; progress mode shows it

//----------------------------------------------------------------------------------
// Queries
//----------------------------------------------------------------------------------
bool crossesOutlineExcept(const LineSeg &seg, const OutlineEdge *skip1, const OutlineEdge *skip2, const OutlineEdge *skip3);
double edgeRoofHeight(const Point2 &p, const OutlineEdge &edge); // height of the edge's roof plane above p

//----------------------------------------------------------------------------------
// Views for the engine and the model
//----------------------------------------------------------------------------------
std::vector<RoofRing> documentRings();                 // the outline as rings of corners and slopes (one ring)
std::vector<RoofRidge> documentRidges();               // the ridges list as plain records, in list order
