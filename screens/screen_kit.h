// screen_kit.h: small helpers every screen uses: adding a picture at a position, and buttons bound
// to member handlers.
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace screens {

/// Adds the picture `file` to `parent` at (x, y) with `z`.
inline eng::Ref<eng::Sprite> addSprite(eng::Node* parent, const std::string& file, float x, float y,
                                       int z = 0) {
    auto s = eng::Sprite::create(file);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

template <class T>
eng::Ref<eng::MenuItemImage> imageButton(const std::string& normal, const std::string& pressed, T* owner,
                                         void (T::*fn)(eng::MenuItem*)) {
    auto item = eng::MenuItemImage::create(normal, pressed);
    item->bind(owner, fn);
    return item;
}

}  // namespace screens
