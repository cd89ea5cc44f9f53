// tree_walk.h: small walks over a node tree that the stage's touch routing and keyboard focus
// share: collecting nodes of a kind, and whether a node shows.
#pragma once

#include <memory>
#include <vector>

#include "node.h"

namespace eng {

/// Every node of type T under `node` (itself included) for which `pred` holds, in tree order.
template <class T, class Pred>
void collectNodes(Node* node, std::vector<Ref<T>>& out, Pred pred) {
    if (auto t = std::dynamic_pointer_cast<T>(node->shared_from_this())) {
        if (pred(t.get())) out.push_back(t);
    }
    for (const auto& child : node->children()) collectNodes(child.get(), out, pred);
}

/// True when `n` and every parent of it are visible.
inline bool visibleChain(const Node* n) {
    for (; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

}  // namespace eng
