// dxf_records.h: the records of an AutoCAD 2000 DXF file written group by group through
// dxflib's DL_WriterA: the header with its units and extents, the tables (the active view,
// line types, layers with their lineweights, the text and dimension styles "Standard", the
// block records), the blocks, each entity with its handle and owner, and the objects' root
// dictionary. Every record carries the handles a reader checks, so a strict reader (ezdxf's
// audit) finds nothing to fix.
//
// An inner header of the model: only the model's own sources include it.
//
// Index
//   - Handles:   DxfHandles
//   - Header:    DxfHeader, writeDxfHeader
//   - Tables:    DxfLayer, writeDxfTables
//   - Blocks:    writeDxfBlockStart, writeDxfBlockEnd
//   - Entities:  writeDxfEntityStart, writeDxfObjects
#pragma once
#include <dxflib/dl_writer_ascii.h>

#include <string>

//----------------------------------------------------------------------------------
// Handles
//----------------------------------------------------------------------------------
// Fixed handles of the tables and their records; entities and dimension blocks come after.
struct DxfHandles {
    static constexpr int rootDictionary = 0xC;         // the objects' root
    static constexpr int groupDictionary = 0xD;        // ACAD_GROUP, empty
    static constexpr int vportTable = 0x10;            // the tables, each followed by its records
    static constexpr int activeVport = 0x11;           // *Active: the view the file opens on
    static constexpr int linetypeTable = 0x12;         // line types
    static constexpr int linetypeFirst = 0x13;         // ByBlock, ByLayer, Continuous
    static constexpr int layerTable = 0x18;            // layers
    static constexpr int layerFirst = 0x20;            // one per layer, in the table's order
    static constexpr int styleTable = 0x40;            // text styles
    static constexpr int standardStyle = 0x41;         // text style Standard
    static constexpr int viewTable = 0x42;             // named views, none
    static constexpr int ucsTable = 0x43;              // user coordinate systems, none
    static constexpr int appidTable = 0x44;            // registered applications
    static constexpr int acadAppid = 0x45;             // ACAD, always there
    static constexpr int dimstyleTable = 0x46;         // dimension styles
    static constexpr int standardDimstyle = 0x47;      // dimension style Standard
    static constexpr int blockRecordTable = 0x48;      // block records: the spaces, the dimensions' blocks
    static constexpr int modelSpaceRecord = 0x49;      // owner of the drawing's entities
    static constexpr int paperSpaceRecord = 0x4A;      // the empty paper space
    static constexpr int modelSpaceBlock = 0x4B;       // BLOCK and ENDBLK of each space
    static constexpr int modelSpaceEnd = 0x4C;         // (the spaces' blocks hold nothing: entities follow in ENTITIES)
    static constexpr int paperSpaceBlock = 0x4D;       // paper space BLOCK
    static constexpr int paperSpaceEnd = 0x4E;         // and its ENDBLK
    static constexpr int firstFree = 0x100;            // dimension blocks, then the entities
};

//----------------------------------------------------------------------------------
// Header
//----------------------------------------------------------------------------------
struct DxfHeader {
    int insUnits;                                      // $INSUNITS: 6 metres, 5 centimetres, 4 millimetres, 0 unitless
    double extMin[3];                                  // $EXTMIN
    double extMax[3];                                  // $EXTMAX
    int handSeed;                                      // the next free handle
    double dimText;                                    // the dimensions' text height (drawing units)
};
void writeDxfHeader(const DL_WriterA &w, const DxfHeader &header); // the HEADER section

//----------------------------------------------------------------------------------
// Tables
//----------------------------------------------------------------------------------
// AutoCAD colour numbers: 7 black on white paper (white on black), 1 red, 5 blue, 3 green, 8 dark grey, 9 light grey.
struct DxfLayer {
    char name[16];                                     // layer name (an array: the table needs no relocation)
    int colour;                                        // its colour number
    int lineweight;                                    // hundredths of a millimetre
};
// The tables; dimension blocks *D1 ... *Dn get the block records dimensionRecord0 + stride * i.
void writeDxfTables(const DL_WriterA &w, const DxfHeader &header, const DxfLayer *layers, int layerCount, int dimensions,
                    int dimensionRecord0, int stride);

//----------------------------------------------------------------------------------
// Blocks
//----------------------------------------------------------------------------------
void writeDxfBlockStart(const DL_WriterA &w, int handle, int record, const std::string &name, bool anonymous); // BLOCK
void writeDxfBlockEnd(const DL_WriterA &w, int handle, int record); // ENDBLK

//----------------------------------------------------------------------------------
// Entities and objects
//----------------------------------------------------------------------------------
// The groups every entity starts with: its type, handle, owner (a block record) and layer.
void writeDxfEntityStart(const DL_WriterA &w, const char *type, int handle, int owner, const char *layer);
void writeDxfObjects(const DL_WriterA &w);             // the root dictionary and its empty group dictionary
