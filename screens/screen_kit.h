// screen_kit.h: small helpers every screen uses: the two-step scene factory, adding a picture
// at a position, and buttons bound to member handlers.
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace app {
class Navigation;
}

namespace screens {

/// A new scene with one new `T` as its only child; a `T` whose set-up fails is discarded.
template <class T>
eng::Ref<eng::Scene> makeScene(app::Navigation& navigation) {
    auto scene = eng::Scene::create();
    auto layer = std::make_shared<T>(navigation);
    if (layer->init()) scene->addChild(layer);
    else eng::log("%s: set-up failed", layer->describe().c_str());
    return scene;
}

/// Adds the picture `file` to `parent` at (x, y) with `z`.
inline eng::Ref<eng::Sprite> addSprite(eng::Node* parent, const std::string& file, float x, float y, int z = 0) {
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
