// menu.h: buttons. An image item shows a normal and a pressed picture and calls its handler
// when a touch that began on it ends on it; a toggle shows one of its items and switches to
// the next before calling its handler. A touch that begins on a visible item belongs to that
// menu: the screen's own touch handlers never see it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "node.h"
#include "sprite.h"

namespace eng {

class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem* sender)>;
    MenuItem();
    void setHandler(Handler h) { handler_ = std::move(h); }
    /// Calls `(owner->*fn)(item)` on activation. The owner (a node, usually the screen whose tree
    /// holds this item) is held weakly, so the item never keeps it alive nor calls it once gone.
    template <class T>
    void bind(T* owner, void (T::*fn)(MenuItem*)) {
        std::weak_ptr<Node> weak = owner->shared_from_this();
        handler_ = [weak, owner, fn](MenuItem* sender) {
            if (auto alive = weak.lock()) (owner->*fn)(sender);
        };
    }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    /// Marks the screen's own Back button: Escape presses it on screens that give the Back
    /// key no meaning of their own.
    void setBackButton(bool back) { backButton_ = back; }
    bool isBackButton() const { return backButton_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    /// Fires the handler (the menu calls this when a touch ends on the item).
    virtual void activate();
    /// True when `world` (stage points) falls in the item's content rect.
    bool hitTest(Vec2 world) const;

protected:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
    bool backButton_ = false;
};

class MenuItemImage : public MenuItem {
public:
    static Ref<MenuItemImage> create(const std::string& normalFile, const std::string& pressedFile,
                                     Handler handler = nullptr);
    void selected() override;
    void unselected() override;
    Sprite* normalImage() const { return normal_.get(); }
    Sprite* pressedImage() const { return pressed_.get(); }
    /// The picture shown now.
    Sprite* shownImage() const { return selected_ ? pressed_.get() : normal_.get(); }
    std::string describe() const override { return "MenuItemImage(" + normal_->fileName() + ")"; }

private:
    Ref<Sprite> normal_;
    Ref<Sprite> pressed_;
};

/// Two (or more) items, one shown at a time.
class MenuItemToggle : public MenuItem {
public:
    static Ref<MenuItemToggle> create(std::vector<Ref<MenuItem>> items, Handler handler = nullptr);
    void setSelectedIndex(size_t index);
    size_t selectedIndex() const { return index_; }
    MenuItem* selectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }
    void selected() override;
    void unselected() override;
    void activate() override;
    std::string describe() const override { return "MenuItemToggle"; }

private:
    std::vector<Ref<MenuItem>> items_;
    size_t index_ = 0;
};

class Menu : public Node {
public:
    /// A menu at (0, 0) of its parent so item positions are in the parent's coordinates.
    static Ref<Menu> create();
    Menu();
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    /// The topmost visible, enabled item under `world` (stage points), or null.
    MenuItem* itemAt(Vec2 world) const;
    std::string describe() const override { return "Menu"; }

private:
    bool enabled_ = true;
};

}  // namespace eng
