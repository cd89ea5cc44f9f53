// menu.cpp: menu items and the hit test; the stage routes touches to them.
#include "menu.h"

#include "stage.h"

namespace eng {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::activate() {
    if (!enabled_) return;
    Ref<Node> keep = shared_from_this();  // the handler may remove the menu
    if (handler_) {
        // The handler may call `setHandler` on this very item; running a copy keeps the function
        // and its captures alive until it returns.
        auto h = handler_;
        h(this);
    }
}

bool MenuItem::hitTest(Vec2 world) const {
    // Testing in the item's own space keeps the hit area right when the item or a parent is
    // rotated or scaled.
    Vec2 local = convertToNodeSpace(world);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).contains(local);
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& pressedFile,
                                         Handler handler) {
    auto item = std::make_shared<MenuItemImage>();
    item->normal_ = Sprite::create(normalFile);
    item->pressed_ = Sprite::create(pressedFile);
    for (Sprite* s : {item->normal_.get(), item->pressed_.get()}) {
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(0, 0);
    }
    // The touch area comes from the normal picture alone, so pressing does not change it.
    item->setContentSize(item->normal_->contentSize());
    item->addChild(item->normal_);
    item->addChild(item->pressed_);
    item->pressed_->setVisible(false);
    item->setHandler(std::move(handler));
    return item;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    normal_->setVisible(false);
    pressed_->setVisible(true);
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    pressed_->setVisible(false);
}

Ref<MenuItemToggle> MenuItemToggle::create(std::vector<Ref<MenuItem>> items, Handler handler) {
    auto t = std::make_shared<MenuItemToggle>();
    t->items_ = std::move(items);
    t->setHandler(std::move(handler));
    t->setSelectedIndex(0);
    return t;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (items_.empty()) return;
    // Wraps round: with two items, index 1 + 1 = 2 gives 0 again.
    index_ = index % items_.size();
    // Without cleanup the hidden item keeps its timers and actions for when it is shown again;
    // `items_` keeps it alive meanwhile.
    removeAllChildren(false);
    MenuItem* item = items_[index_].get();
    // The item's lower left corner goes to the toggle's origin, so its box and the toggle's
    // content rect coincide.
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(0, 0);
    setContentSize(item->contentSize());
    addChild(items_[index_]);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (auto* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (auto* item = selectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    Ref<Node> keep = shared_from_this();
    // Switches before the handler runs, so the handler reads the new `selectedIndex`. The shown
    // item's own handler is not called.
    setSelectedIndex(index_ + 1);
    MenuItem::activate();
}

Ref<Menu> Menu::create() { return std::make_shared<Menu>(); }

Menu::Menu() {
    setAnchorPoint(Vec2(0, 0));
    setPosition(0, 0);
    setContentSize(Size(Stage::kLogicalWidth, Stage::kLogicalHeight));
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Later children draw on top, so they are asked first.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // A hidden or disabled item is passed over, so an item beneath it can still be hit.
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

}  // namespace eng
