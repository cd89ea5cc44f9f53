// keyboard_focus.h: the focus frame of the keyboard player: which pressable thing of the shown
// scene is focused, whether the frame shows, how a focus key moves or presses it, and the frame
// itself. Depends on the node tree, menus and focus.h's geometry; the stage owns one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry.h"
#include "input.h"
#include "node.h"

namespace eng {

class DrawContext;

class KeyboardFocus {
public:
    /// The pressable things under `scene`: visible enabled items of running enabled menus and
    /// visible nodes marked focusable, whose centres lie on the screen; in tree order.
    static std::vector<Ref<Node>> targets(Node* scene);

    /// The focused node, or null.
    Node* focusedNode() const;
    bool isShown() const { return shown_; }
    /// Focuses `node` and shows the frame.
    void setFocus(Node* node);
    void hide() { shown_ = false; }
    /// A new scene is shown: a keyboard player lands on its first target, nobody else sees a frame.
    void sceneChanged(Node* scene);
    /// A focus key no layer took: the first one shows the frame, arrows and Tab move it, Enter
    /// asks `tap` for a tap on the focused target's centre.
    void handleKey(Node* scene, Key key, const std::function<void(Vec2)>& tap);
    /// The frame around the focused target (or the first one, when it went), if shown.
    void draw(DrawContext& ctx, Node* scene);

private:
    std::weak_ptr<Node> focused_;
    bool shown_ = false;
};

}  // namespace eng
