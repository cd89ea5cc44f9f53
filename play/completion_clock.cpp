// completion_clock.cpp: the pending win's countdown clock.
#include "play/completion_clock.h"

#include <string>

#include "engine/labels.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace play {

using namespace eng;

namespace {

// Set by hand because the clock is built without a texture to take a size from.
const Size kClockSize(310, 246);  // points: the picture's own size

}  // namespace

void addCompletionClock(Node& screen, int tag, int labelTag) {
    auto clock = Sprite::createWithTexture(nullptr);
    clock->setContentSize(kClockSize);
    clock->setPosition(240, 160);
    // Faint, so the play under it stays readable.
    clock->setOpacity(64);
    clock->setVisible(false);
    screen.addChild(clock, 10, tag);
}

void showCompletionClock(Node& screen, int tag, int labelTag, int value) {
    Node* clock = screen.getChildByTag(tag);
    if (clock == nullptr) return;
    auto* picture = dynamic_cast<Sprite*>(clock);
    // A missing texture marks the first showing. The picture and the label are then added once,
    // and later calls change only the number.
    if (picture != nullptr && !picture->texture()) {
        picture->setTexture(Stage::current().textures().get(kClockPicture));
        auto label = LabelAtlas::create("10", kClockDigits, 40, 55, '.');
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The middle of the picture: half of 310 by 246 is 155 by 123. Change it together with
        // kClockSize.
        label->setPosition(155, 123);
        clock->addChild(label, 4, labelTag);
    }
    clock->setVisible(true);
    // Runs on the first showing too, so the "10" the label was created with is replaced at once by
    // `value`.
    if (auto* label = dynamic_cast<LabelAtlas*>(clock->getChildByTag(labelTag)))
        label->setString(std::to_string(value));
}

}  // namespace play
