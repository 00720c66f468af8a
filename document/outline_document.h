// outline_document.h: the designer's document: the outline edge and ridge segment records,
// their lists on the designer's item heap, and the small operations that create them.
//
// Index
//   - The heap:   designerHeap, designerAlloc
//   - Records:    OutlineEdge, RidgeSeg
//   - Lists:      outline, ridges and their tags
//   - Creation:   addEdge, addEdgeFromPoints, the chain builder, addRidge
//   - Queries:    crossesOutlineExcept, edgeRoofHeight
//   - Views:      documentRings, documentRingsInto, documentRidges, documentRidgesInto
#pragma once
#include "foundation/geometry.h"
#include "foundation/item_heap.h"
#include "foundation/item_list.h"
#include "solver/roof_solve.h"

#include <vector>

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
// Every item of the designer (outline, ridges, buttons, history, the debug display) comes from
// this one heap of 256 MiB. Its failure function ends the designer: at start the message and
// status 203; the running designer puts its crash save and report there (app/crash_handler).
extern ItemHeap designerHeap;
void *designerAlloc(size_t size);                      // itemAlloc on designerHeap; never gives nullptr (status 203)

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

struct OutlineEdge {
    ItemHeader header;                                 // list links
    LineSeg line;                                      // start corner to end corner
    double slope;                                      // roof pitch, radians
    double slopeTan;                                   // tangent(slope), set before each solve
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
void startChain();                                     // the next chain point starts a chain
void addChainPoint(double x, double y, double slope);  // the slope belongs to the edge that starts here
void closeChain();                                     // closing edge with the last point's slope
RidgeSeg *addRidge(const Point2 &p, const Point2 &q);  // a new ridge at the tail of ridges; in a solve's progress mode it is shown

//----------------------------------------------------------------------------------
// Queries
//----------------------------------------------------------------------------------
// seg meets an edge of outline other than the skipped ones (skip2 and skip3 may be null).
bool crossesOutlineExcept(const LineSeg &seg, const OutlineEdge *skip1, const OutlineEdge *skip2, const OutlineEdge *skip3);
double edgeRoofHeight(const Point2 &p, const OutlineEdge &edge); // height of the edge's roof plane above p

//----------------------------------------------------------------------------------
// Views for the engine and the model
//----------------------------------------------------------------------------------
std::vector<RoofRing> documentRings();                 // the outline as rings of corners and slopes (one ring)
void documentRingsInto(std::vector<RoofRing> &rings);  // the same into the caller's vectors, reusing their room
std::vector<RoofRidge> documentRidges();               // the ridges list as plain records, in list order
void documentRidgesInto(std::vector<RoofRidge> &out);  // the same into the caller's vector, reusing its room
