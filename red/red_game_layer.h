// red_game_layer.h: the Red game screen: tap blocks away until every red piece has left.
// Depends on play/game_layer.h and the Red records.
#pragma once

#include "engine/input.h"
#include "play/game_layer.h"
#include "red/red_records.h"

namespace red {

class RedGameLayer : public play::GameLayer {
public:
    RedGameLayer();
    static eng::Ref<eng::Scene> scene();

    /// Steps the world, syncs and pushes every element, then applies the win and loss rules.
    void tick(float dt) override;
    /// The success step, scheduled when a win is armed.
    void iscompleted(float dt);
    /// Removes the removable element under each ended touch.
    void touchesEnded(const eng::TouchSet& touches) override;
    std::string describe() const override { return "RedGameLayer"; }

    /// Element factories: `record` is a record of red_sprite_array already in screen points.
    void addStaticBody(__SPRITE_PROPERTY* record);
    void addDynamicBody(__SPRITE_PROPERTY* record);

    /// Fills the table with `level` (1..30; any other number gives level 1), mirrored and with
    /// the level's own offsets, still in level units.
    void initLevel(int level);
    /// Hint picture, scaling to points with the offsets, and the factories, in table order.
    void createlevel();

    /// The pushing force of an element in newtons (truncated), from its area in square points.
    static int pushForce(const __SPRITE_PROPERTY& record);

    /// The level's elements; a removed element keeps its record.
    __SPRITE_PROPERTY red_sprite_array[kRedTableSize];
    int red_sprite_array_length = 0;
    int red_offset_x = 0;  ///< points added after scaling
    int red_offset_y = 0;

protected:
    eng::Node* tappablePicture(b2Body* body) const override;
    void buildBackground() override;
    void buildLevel() override;

private:
    void addBody(__SPRITE_PROPERTY* record, bool movable);
    void addFace(eng::Sprite* picture, int kind);
    void removeElement(b2Body* body, __SPRITE_PROPERTY* record, eng::Vec2 touchPoint);
    /// The offset correction some levels get from the screen after the level function.
    void correctOffsets(int level);
};

}  // namespace red
