// balance_factories.cpp: the two factories that turn a shape kind and size into a picture and a
// Box2D body: fixed scenery and the shapes the player drops.
#include <cstdint>

#include "balance/balance_board.h"
#include "balance/balance_levels.h"
#include "engine/log.h"

namespace balance {

using namespace eng;

// The level's offset is added once, and picture and body both use the result: level 1's block at
// (160, 90) with offset (80, -60) stands at (240, 30). level_ must already be the level being
// built.
void BalanceBoard::addStaticBodyWithType(__SPRITE_TYPE type, Vec2 position, int width, int height, int size,
                                         float angle) {
    log("current level=%d\n", level_);
    const Vec2 offset = sceneryOffset(level_);
    const Vec2 at(position.x + offset.x, position.y + offset.y);
    const ShapeInfo* info = shapeInfo(type);
    // Leaving here, before picture or body exists, keeps a refused kind from leaving one without
    // the other.
    if (!info || !info->sceneryAllowed) return;

    auto picture = Sprite::create(info->picture);
    picture->setCaps(info->capWidth, info->capWidth);
    picture->setCorners(info->cornerWidth);
    picture->setPosition(at);
    const Vec2 scale = pictureScale(type, width, height, size);
    picture->setScaleX(scale.x);
    picture->setScaleY(scale.y);
    picture->setRotation(angle * play::kRadiansToPictureDegrees);
    screen_.addChild(picture, kSceneryZ);

    b2BodyDef def;
    def.position = play::toMetres(at);
    def.angle = angle;
    // The body holds a bare address, so the picture must stay alive as long as the body's user
    // data is read. The body type stays at Box2D's default, static.
    def.userData.pointer = reinterpret_cast<uintptr_t>(picture.get());
    b2Body* body = world_.CreateBody(&def);
    addShapeFixtures(body, type, width, height, size, info->scenery, kSceneryDensity);
}

// Makes only the body, since the picture already exists as `sprite`. The point is on screen
// already, so no scenery offset is added; an unknown kind gets no body.
void BalanceBoard::addDynamicBodyWithType(__SPRITE_TYPE type, Sprite* sprite, Vec2 point, int width,
                                          int height, int size, float angle) {
    const ShapeInfo* info = shapeInfo(type);
    if (!info) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Matches the lifted position: a finger at x 400 gives a body at x 300.
    def.position = play::toMetres(Vec2(point.x - kLiftOffsetX, point.y));
    def.angle = angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world_.CreateBody(&def);
    addShapeFixtures(body, type, width, height, size, info->movable, kMovableDensity);
}

}  // namespace balance
