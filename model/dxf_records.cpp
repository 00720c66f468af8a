// dxf_records.cpp: the records of an AutoCAD 2000 DXF file group by group (model/dxf_records.h).
//
// Index
//   - Header
//   - Tables:    tableStart, recordStart, the view, line types, layers, styles, block records
//   - Blocks
//   - Entities and objects
//
// Each table record names its table as owner (group 330) and each entity its block record:
// that is what readers check, and what dxflib's own table calls leave out.
#include "model/dxf_records.h"

#include <algorithm>  // Required for: std::max()

//----------------------------------------------------------------------------------
// Header
//----------------------------------------------------------------------------------
// A header variable's name; its value follows.
static void variable(const DL_WriterA &w, const char *name) { w.dxfString(9, name); }

// A point of 2 or 3 coordinates in the groups code, code + 10 (and code + 20).
static void point(const DL_WriterA &w, int code, const double *p, int dims)
{
    w.dxfReal(code, p[0]);
    w.dxfReal(code + 10, p[1]);
    if (dims == 3) w.dxfReal(code + 20, p[2]);
}

void writeDxfHeader(const DL_WriterA &w, const DxfHeader &h)
{
    w.sectionHeader();
    variable(w, "$ACADVER");
    w.dxfString(1, "AC1015");
    variable(w, "$DWGCODEPAGE");
    w.dxfString(3, "ANSI_1252");
    variable(w, "$INSBASE");
    const double origin[3] = {0.0, 0.0, 0.0};
    point(w, 10, origin, 3);
    variable(w, "$EXTMIN");
    point(w, 10, h.extMin, 3);
    variable(w, "$EXTMAX");
    point(w, 10, h.extMax, 3);
    variable(w, "$LIMMIN");
    point(w, 10, h.extMin, 2);
    variable(w, "$LIMMAX");
    point(w, 10, h.extMax, 2);
    variable(w, "$CLAYER");
    w.dxfString(8, "0");
    variable(w, "$TEXTSTYLE");
    w.dxfString(7, "Standard");
    variable(w, "$DIMSTYLE");
    w.dxfString(2, "Standard");
    variable(w, "$DIMTXT");
    w.dxfReal(40, h.dimText);
    variable(w, "$LUNITS");
    w.dxfInt(70, 2);                                   // decimal
    variable(w, "$LUPREC");
    w.dxfInt(70, 3);
    variable(w, "$INSUNITS");
    w.dxfInt(70, h.insUnits);
    variable(w, "$MEASUREMENT");
    w.dxfInt(70, 1);                                   // metric
    variable(w, "$LWDISPLAY");
    w.dxfInt(290, 1);                                  // lineweights shown on screen too
    variable(w, "$HANDSEED");
    w.dxfHex(5, h.handSeed);
    w.sectionEnd();
}

//----------------------------------------------------------------------------------
// Tables
//----------------------------------------------------------------------------------
// A table's head: its name, handle, no owner, and how many records follow.
static void tableStart(const DL_WriterA &w, const char *name, int handle, int count)
{
    w.dxfString(0, "TABLE");
    w.dxfString(2, name);
    w.dxfHex(5, handle);
    w.dxfString(330, "0");
    w.dxfString(100, "AcDbSymbolTable");
    w.dxfInt(70, count);
}

static void tableEnd(const DL_WriterA &w) { w.dxfString(0, "ENDTAB"); } // closes a table

// A record's type, handle, owner and subclasses.
static void recordStart(const DL_WriterA &w, const char *type, int handle, int table, const char *subclass)
{
    w.dxfString(0, type);
    w.dxfHex(5, handle);
    w.dxfHex(330, table);
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, subclass);
}

// *Active, looking down on the drawing's extents with a margin.
static void writeViewport(const DL_WriterA &w, const DxfHeader &h)
{
    constexpr double aspect = 1.5;                     // width over height of the window assumed
    tableStart(w, "VPORT", DxfHandles::vportTable, 1);
    recordStart(w, "VPORT", DxfHandles::activeVport, DxfHandles::vportTable, "AcDbViewportTableRecord");
    w.dxfString(2, "*Active");
    w.dxfInt(70, 0);
    const double corner0[2] = {0.0, 0.0}, corner1[2] = {1.0, 1.0};
    point(w, 10, corner0, 2);
    point(w, 11, corner1, 2);
    const double centre[2] = {(h.extMin[0] + h.extMax[0]) / 2.0, (h.extMin[1] + h.extMax[1]) / 2.0};
    point(w, 12, centre, 2);
    point(w, 13, corner0, 2);                          // snap base
    point(w, 14, corner1, 2);                          // snap spacing
    point(w, 15, corner1, 2);                          // grid spacing
    const double up[3] = {0.0, 0.0, 1.0}, target[3] = {0.0, 0.0, 0.0};
    point(w, 16, up, 3);                               // seen from above
    point(w, 17, target, 3);
    double height = std::max(h.extMax[1] - h.extMin[1], (h.extMax[0] - h.extMin[0]) / aspect);
    w.dxfReal(40, height * 1.1);
    w.dxfReal(41, aspect);
    w.dxfReal(42, 50.0);
    w.dxfReal(43, 0.0);
    w.dxfReal(44, 0.0);
    w.dxfReal(50, 0.0);
    w.dxfReal(51, 0.0);
    w.dxfInt(71, 0);
    w.dxfInt(72, 100);
    w.dxfInt(73, 1);
    w.dxfInt(74, 3);
    w.dxfInt(75, 0);
    w.dxfInt(76, 0);
    w.dxfInt(77, 0);
    w.dxfInt(78, 0);
    tableEnd(w);
}

static constexpr char linetypeNames[][12] = {"ByBlock", "ByLayer", "Continuous"}; // the line types every file has

// The line types: all lines here are solid.
static void writeLinetypes(const DL_WriterA &w)
{
    tableStart(w, "LTYPE", DxfHandles::linetypeTable, 3);
    for (int i = 0; i < 3; i++) {
        recordStart(w, "LTYPE", DxfHandles::linetypeFirst + i, DxfHandles::linetypeTable, "AcDbLinetypeTableRecord");
        w.dxfString(2, linetypeNames[i]);
        w.dxfInt(70, 0);
        w.dxfString(3, i == 2 ? "Solid line" : "");
        w.dxfInt(72, 65);
        w.dxfInt(73, 0);
        w.dxfReal(40, 0.0);
    }
    tableEnd(w);
}

// The layers with their colours and lineweights (group 370).
static void writeLayers(const DL_WriterA &w, const DxfLayer *layers, int count)
{
    tableStart(w, "LAYER", DxfHandles::layerTable, count);
    for (int i = 0; i < count; i++) {
        recordStart(w, "LAYER", DxfHandles::layerFirst + i, DxfHandles::layerTable, "AcDbLayerTableRecord");
        w.dxfString(2, layers[i].name);
        w.dxfInt(70, 0);
        w.dxfInt(62, layers[i].colour);
        w.dxfString(6, "Continuous");
        w.dxfInt(370, layers[i].lineweight);
    }
    tableEnd(w);
}

// The text style Standard, and the dimension style Standard that refers to it (group 340).
static void writeStyles(const DL_WriterA &w, const DxfHeader &h)
{
    tableStart(w, "STYLE", DxfHandles::styleTable, 1);
    recordStart(w, "STYLE", DxfHandles::standardStyle, DxfHandles::styleTable, "AcDbTextStyleTableRecord");
    w.dxfString(2, "Standard");
    w.dxfInt(70, 0);
    w.dxfReal(40, 0.0);                                // no fixed height
    w.dxfReal(41, 1.0);
    w.dxfReal(50, 0.0);
    w.dxfInt(71, 0);
    w.dxfReal(42, h.dimText);
    w.dxfString(3, "txt");
    w.dxfString(4, "");
    tableEnd(w);
    tableStart(w, "VIEW", DxfHandles::viewTable, 0);
    tableEnd(w);
    tableStart(w, "UCS", DxfHandles::ucsTable, 0);
    tableEnd(w);
    tableStart(w, "APPID", DxfHandles::appidTable, 1);
    recordStart(w, "APPID", DxfHandles::acadAppid, DxfHandles::appidTable, "AcDbRegAppTableRecord");
    w.dxfString(2, "ACAD");
    w.dxfInt(70, 0);
    tableEnd(w);

    tableStart(w, "DIMSTYLE", DxfHandles::dimstyleTable, 1);
    w.dxfString(100, "AcDbDimStyleTable");
    w.dxfString(0, "DIMSTYLE");
    w.dxfHex(105, DxfHandles::standardDimstyle);       // a dimension style's handle goes in 105
    w.dxfHex(330, DxfHandles::dimstyleTable);
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, "AcDbDimStyleTableRecord");
    w.dxfString(2, "Standard");
    w.dxfInt(70, 0);
    w.dxfReal(40, 1.0);                                // DIMSCALE: sizes below are drawing units
    w.dxfReal(41, h.dimText);                          // DIMASZ
    w.dxfReal(42, h.dimText / 2.0);                    // DIMEXO: the extension lines' gap at the object
    w.dxfReal(44, h.dimText / 2.0);                    // DIMEXE: past the dimension line
    w.dxfInt(73, 0);                                   // DIMTIH: text along the line inside
    w.dxfInt(74, 0);                                   // DIMTOH: and outside
    w.dxfInt(77, 1);                                   // DIMTAD: text above the line
    w.dxfReal(140, h.dimText);                         // DIMTXT
    w.dxfReal(142, h.dimText / 2.0);                   // DIMTSZ: ticks, not arrows
    w.dxfReal(147, h.dimText / 4.0);                   // DIMGAP
    w.dxfInt(271, 2);                                  // DIMDEC
    w.dxfHex(340, DxfHandles::standardStyle);          // DIMTXSTY
    tableEnd(w);
}

// The block records: model space (every entity's owner), paper space, and one per dimension block.
static void writeBlockRecords(const DL_WriterA &w, int dimensions, int record0, int stride)
{
    tableStart(w, "BLOCK_RECORD", DxfHandles::blockRecordTable, 2 + dimensions);
    recordStart(w, "BLOCK_RECORD", DxfHandles::modelSpaceRecord, DxfHandles::blockRecordTable, "AcDbBlockTableRecord");
    w.dxfString(2, "*Model_Space");
    recordStart(w, "BLOCK_RECORD", DxfHandles::paperSpaceRecord, DxfHandles::blockRecordTable, "AcDbBlockTableRecord");
    w.dxfString(2, "*Paper_Space");
    for (int i = 0; i < dimensions; i++) {
        recordStart(w, "BLOCK_RECORD", record0 + stride * i, DxfHandles::blockRecordTable, "AcDbBlockTableRecord");
        w.dxfString(2, "*D" + std::to_string(i + 1));
    }
    tableEnd(w);
}

void writeDxfTables(const DL_WriterA &w, const DxfHeader &header, const DxfLayer *layers, int layerCount, int dimensions,
                    int dimensionRecord0, int stride)
{
    w.sectionTables();
    writeViewport(w, header);
    writeLinetypes(w);
    writeLayers(w, layers, layerCount);
    writeStyles(w, header);
    writeBlockRecords(w, dimensions, dimensionRecord0, stride);
    w.sectionEnd();
}

//----------------------------------------------------------------------------------
// Blocks
//----------------------------------------------------------------------------------
void writeDxfBlockStart(const DL_WriterA &w, int handle, int record, const std::string &name, bool anonymous)
{
    writeDxfEntityStart(w, "BLOCK", handle, record, "0");
    w.dxfString(100, "AcDbBlockBegin");
    w.dxfString(2, name);
    w.dxfInt(70, anonymous ? 1 : 0);
    const double origin[3] = {0.0, 0.0, 0.0};
    point(w, 10, origin, 3);
    w.dxfString(3, name);
    w.dxfString(1, "");
}

void writeDxfBlockEnd(const DL_WriterA &w, int handle, int record)
{
    writeDxfEntityStart(w, "ENDBLK", handle, record, "0");
    w.dxfString(100, "AcDbBlockEnd");
}

//----------------------------------------------------------------------------------
// Entities and objects
//----------------------------------------------------------------------------------
void writeDxfEntityStart(const DL_WriterA &w, const char *type, int handle, int owner, const char *layer)
{
    w.dxfString(0, type);
    w.dxfHex(5, handle);
    w.dxfHex(330, owner);
    w.dxfString(100, "AcDbEntity");
    w.dxfString(8, layer);
}

void writeDxfObjects(const DL_WriterA &w)
{
    w.sectionObjects();
    w.dxfString(0, "DICTIONARY");
    w.dxfHex(5, DxfHandles::rootDictionary);
    w.dxfString(330, "0");
    w.dxfString(100, "AcDbDictionary");
    w.dxfInt(281, 1);
    w.dxfString(3, "ACAD_GROUP");
    w.dxfHex(350, DxfHandles::groupDictionary);
    w.dxfString(0, "DICTIONARY");
    w.dxfHex(5, DxfHandles::groupDictionary);
    w.dxfHex(330, DxfHandles::rootDictionary);
    w.dxfString(100, "AcDbDictionary");
    w.dxfInt(281, 1);
    w.sectionEnd();
}
