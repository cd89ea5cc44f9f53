// layer.cpp: layers and scenes fill the logical screen and sit at its lower left corner.
#include "layer.h"

#include "stage.h"

namespace eng {

Ref<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Size(Stage::kLogicalWidth, Stage::kLogicalHeight));
}

Ref<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Size(Stage::kLogicalWidth, Stage::kLogicalHeight));
}

}  // namespace eng
