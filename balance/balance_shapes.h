// balance_shapes.h: the Balance shape catalogue: the kinds, their pictures and how a picture is
// scaled to a shape's size, their collision geometry and their materials. Depends on Box2D.
#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "engine/geometry.h"

namespace balance {

/// Shape kind. NONE ends a tray list; PLACED marks a tray entry already dropped.
enum __SPRITE_TYPE : int32_t {
    SHAPE_NONE = 0,
    SHAPE_PLACED = 1,
    SHAPE_RECT = 2,
    SHAPE_CIRCLE = 3,
    SHAPE_TRIANGLE = 4,
    SHAPE_TRIANGLE2 = 5,
    SHAPE_GUNZI = 6,
    SHAPE_XIEPO = 7,
    SHAPE_XIEPO2 = 8,
    SHAPE_L = 9,
    SHAPE_L2 = 10,
    SHAPE_LL = 11,
    SHAPE_U1 = 12,
    SHAPE_U2 = 13,
    SHAPE_T = 14,
    SHAPE_T2 = 15,
    SHAPE_GONG = 16,
    SHAPE_UGONG = 17,
    SHAPE_7 = 18,
    SHAPE_AO = 19,
    SHAPE_SHI = 20,
};

constexpr int kFirstShapeKind = SHAPE_RECT;
constexpr int kLastShapeKind = SHAPE_SHI;

/// True for the kinds 2 to 20, the ones with a picture and a body.
inline bool isShapeKind(int kind) { return kind >= kFirstShapeKind && kind <= kLastShapeKind; }

/// How a kind's picture is stretched to the shape's size.
enum class ScaleRule {
    BySize,      ///< x by W, y by H
    ByDiameter,  ///< both axes by T
    ByWidth,     ///< both axes by W: the picture keeps its own proportions
};

struct Material {
    float friction = 0.0f;
    float restitution = 0.0f;
};

/// W:H:T a width-scaled kind keeps in every level, so its picture matches its body; t 0 means
/// the kind has no bar thickness.
struct Proportion {
    int w = 0;
    int h = 0;
    int t = 0;
};

/// One row of the catalogue.
struct ShapeInfo {
    const char* picture = "";  ///< file name
    ScaleRule rule = ScaleRule::BySize;
    float baseWidth = 1.0f;   ///< points: the size that draws at scale 1
    float baseHeight = 1.0f;  ///< points
    float trayScale = 1.0f;   ///< uniform scale while waiting in the tray
    Material movable;
    bool sceneryAllowed = false;
    Material scenery;          ///< only for kinds allowed as scenery
    Proportion proportion;     ///< only for ByWidth kinds
    float capWidth = 0.0f;     ///< points at each end of the picture kept in proportion (its nails)
    float cornerWidth = 0.0f;  ///< points of each corner kept in proportion (a crate's pegs), or 0
};

/// The catalogue row of a shape kind; null for NONE, PLACED and anything outside 2 to 20.
const ShapeInfo* shapeInfo(int kind);

/// Picture scales (x, y) that show `kind` at W x H (T for discs); (1, 1) for a non-shape kind.
eng::Vec2 pictureScale(int kind, int width, int height, int size);

/// True when W, H and T keep the kind's proportion (always true for kinds without one).
bool keepsProportion(int kind, int width, int height, int size);

/// Adds the kind's fixtures, in catalogue order, to `body`; sizes in points. Nothing for a
/// non-shape kind.
void addShapeFixtures(b2Body* body, int kind, int width, int height, int size, const Material& material,
                      float density);

}  // namespace balance
