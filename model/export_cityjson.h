// export_cityjson.h: buildings as a CityJSON 2.0 file (nlohmann-json): each roof model a
// CityObject of type Building with one LoD 2.2 Solid, a closed shell with outward faces: the
// roof faces, the gable walls, the walls from the ground to the eaves and the ground, each
// with its semantic surface (RoofSurface, WallSurface, GroundSurface); the figures as its
// attributes. One file takes any number of buildings, which share its vertices and transform.
//
// A public header of the model library.
//
// Index
//   - Buildings:  CityBuilding
//   - Writing:    writeCityJson
//
// Axes and units: metres, x east (the designer's x), y north (the designer's y, which grows
// downward on the screen, turned round), z up from the ground. The vertices are integers,
// real = scale * vertex + translate, the scale a power of ten of at most a hundred-millionth
// of the largest extent, so that every vertex fits in 32 bits.
#pragma once
#include <string>
#include <vector>

#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Buildings
//----------------------------------------------------------------------------------
// One building of the file: its roof and where and how high it stands.
struct CityBuilding {
    const RoofModel *model = nullptr;                  // its roof (a built model)
    std::string id;                                    // its key among the CityObjects, unique in the file
    double unit = 1.0;                                 // metres per world unit of its model
    double eaveHeight = 0.0;                           // metres from the ground to its eaves; 0: no walls below them
    double east = 0.0;                                 // metres east of the file's origin its world's origin stands
    double north = 0.0;                                // metres north of it
    double ground = 0.0;                               // height of its ground, metres
};

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// The buildings into path as one CityJSON file: "" when written, else why not (a building
// without a model among them, an id given twice, a unit not above 0, an eave height below 0,
// a figure not finite, the file not written).
std::string writeCityJson(const std::vector<CityBuilding> &buildings, const char *path);
