// node_query.cpp: tree searches for tests.
#include "node_query.h"

namespace testing_support {

// Searches a node tree for tests: spritesShowing keeps the sprites that show a file and pass
// shown(), which climbs the parents until one is hidden or none is left; centreOf converts a
// node's middle to stage points.
bool shown(const eng::Node* n) {
    for (; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::vector<eng::Sprite*> spritesShowing(eng::Node* root, const std::string& file) {
    std::vector<eng::Sprite*> out;
    for (eng::Sprite* s : findAll<eng::Sprite>(root)) {
        if (s->shownFile() == file && shown(s)) out.push_back(s);
    }
    return out;
}

eng::Vec2 centreOf(const eng::Node* n) {
    eng::Size s = n->contentSize();
    return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

}  // namespace testing_support
