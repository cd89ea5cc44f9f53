// node_query.h: finding nodes in a screen's tree by type, tag or picture, for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"

namespace testing_support {

/// Every node of type T under (and including) `root`, in tree order.
template <class T>
std::vector<T*> findAll(eng::Node* root) {
    std::vector<T*> out;
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (const auto& child : root->children()) {
        auto more = findAll<T>(child.get());
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

/// The first node of type T, or null.
template <class T>
T* findFirst(eng::Node* root) {
    auto all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
}

/// Visible sprites under `root` (ancestors included) that show `file`.
std::vector<eng::Sprite*> spritesShowing(eng::Node* root, const std::string& file);
/// True when `n` and all its ancestors are visible.
bool shown(const eng::Node* n);
/// The centre of `n` in stage points.
eng::Vec2 centreOf(const eng::Node* n);

}  // namespace testing_support
