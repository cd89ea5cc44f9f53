// Transforms and bounding boxes of nested, scaled, rotated and anchored nodes.
#include <gtest/gtest.h>

#include "engine/node.h"

using eng::Node;
using eng::Rect;
using eng::Size;
using eng::Vec2;

namespace {

// The tolerance takes up float rounding: the sine and cosine of a quarter turn do not come out as
// exactly 1 and 0.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST(NodeTransform, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        // A clockwise quarter turn maps an offset (x, y) to (y, -x). About the corner, 0..40 by
        // 0..20 becomes 0..20 by -40..0, which at (100, 50) gives Rect(100, 10, 20, 40). A
        // negative scale flips the node, but its box keeps a positive width.
        Rect expected;
    };
    // A 40 x 20 node placed at (100, 50).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, Rect(80, 40, 40, 20)},
        {"lower-left anchor", {0, 0}, 1, 1, 0, Rect(100, 50, 40, 20)},
        {"scaled by half", {0.5f, 0.5f}, 0.5f, 0.5f, 0, Rect(90, 45, 20, 10)},
        {"scaled per axis", {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 45, 80, 10)},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, Rect(90, 30, 20, 40)},
        {"quarter turn about corner", {0, 0}, 1, 1, 90, Rect(100, 10, 20, 40)},
        {"mirrored x", {0.5f, 0.5f}, -1, 1, 0, Rect(80, 40, 40, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node n;
        n.setContentSize(Size(40, 20));
        n.setPosition(100, 50);
        n.setAnchorPoint(c.anchor);
        n.setScaleX(c.scaleX);
        n.setScaleY(c.scaleY);
        n.setRotation(c.rotation);
        expectRect(n.boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(NodeTransform, RotationIsClockwise) {
    Node n;
    n.setContentSize(Size(10, 10));
    // With the anchor on the local origin and no position set, the rotation alone decides where
    // the point lands.
    n.setAnchorPoint(Vec2(0, 0));
    n.setRotation(90);
    // The node's local +x axis points down the screen after a clockwise quarter turn.
    expectNear(n.convertToWorldSpace(Vec2(10, 0)), Vec2(0, -10));
}

TEST(NodeTransform, ChildPositionsAreInTheParentsUnscaledSpace) {
    // A 200 x 100 parent at (240, 160), scale 0.5, turned 90 degrees; a child at (200, 100),
    // the parent's upper right corner.
    auto parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(240, 160);
    parent->setScale(0.5f);
    parent->setRotation(90);
    auto child = Node::create();
    child->setContentSize(Size(20, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(200, 100);
    child->setScale(2.0f);
    parent->addChild(child);

    // Corner offset from the centre is (+50, +25) after scaling; a clockwise turn maps it to (+25, -50).
    expectNear(child->convertToWorldSpace(Vec2(10, 10)), Vec2(265, 110));
    // The child's scale of 2 and the parent's 0.5 cancel, so 20 x 20 remains, and a quarter turn
    // leaves a square's box the same size. Centred on (265, 110), it starts at (255, 100).
    expectRect(child->worldBoundingBox(), 255, 100, 20, 20);
    // The way back through both transforms must undo the conversion above.
    expectNear(child->convertToNodeSpace(Vec2(265, 110)), Vec2(10, 10));
    // boundingBox is in the parent's space: unaffected by the parent's transform.
    expectRect(child->boundingBox(), 180, 80, 40, 40);
}

TEST(NodeTree, ChildrenKeepZThenOrderAdded) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    // Here a and c share z 1 and keep the order they were added, while d is added last but goes
    // first with z -1.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    ASSERT_EQ(parent->children().size(), 4u);
    EXPECT_EQ(parent->children()[0], d);
    EXPECT_EQ(parent->children()[1], b);
    EXPECT_EQ(parent->children()[2], a);
    EXPECT_EQ(parent->children()[3], c);
    // Moving b from z 0 to 5 takes it past a and c, which stay at 1.
    parent->reorderChild(b.get(), 5);
    EXPECT_EQ(parent->children().back(), b);
}

TEST(NodeTree, TagsFindChildrenAndRemovalDetaches) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child, 0, 20);
    EXPECT_EQ(parent->getChildByTag(20), child.get());
    EXPECT_EQ(child->parent(), parent.get());
    // The test's own reference keeps the child alive after the parent lets go, so its parent can
    // still be read.
    child->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(20), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
}
