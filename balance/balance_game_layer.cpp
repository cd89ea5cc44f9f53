// balance_game_layer.cpp: the Balance game screen: its frame traits, background and level, which
// touch lifts, carries, turns and drops the waiting shape, and what a tick's findings do.
#include "balance/balance_game_layer.h"

#include "app/globals.h"
#include "app/store_keys.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace balance {

using namespace eng;

namespace {
play::GameTraits balanceTraits() {
    play::GameTraits t;
    t.game = app::kGameBalance;
    t.world.gravity = b2Vec2(0.0f, -10.0f);
    t.world.contactListener = false;
    t.levelBeforeBackground = true;
    t.logScore = true;
    t.successStopsCountscore = true;
    return t;
}
}  // namespace

BalanceGameLayer::BalanceGameLayer(app::Navigation& navigation) : GameLayer(balanceTraits(), navigation) {}

// The board goes before the world it built in.
BalanceGameLayer::~BalanceGameLayer() { board_.reset(); }

const std::vector<app::Picture>& BalanceGameLayer::pictures() {
    // Its pieces; the backgrounds go by level.
    static const std::vector<app::Picture> kPictures = {
        {"7.png", false},         {"Circle.png", false}, {"Gunzi.png", false}, {"L.png", false},
        {"LL.png", false},        {"Rect.png", false},   {"T2.png", false},    {"Triangle.png", false},
        {"Triangle2.png", false}, {"Ugong.png", false},  {"Xiepo.png", false}, {"Xiepo2.png", false},
        {"ao.png", false},        {"gong.png", false},   {"shi.png", false},   {"transbar.png", false},
    };
    return kPictures;
}

// As the game and help screens choose them.
std::vector<app::Picture> BalanceGameLayer::backgrounds(int level) {
    static const char* const kNames[] = {"game3_1fg.png", "game3_2fg.png", "game3_3fg.png"};
    return {{kNames[level % 3], false}};
}

Ref<Scene> BalanceGameLayer::scene(app::Navigation& navigation) {
    return sceneWith<BalanceGameLayer>(navigation);
}

void BalanceGameLayer::buildBackground() {
    const int variant = current_level % 3 + 1;
    auto bg = Sprite::create("game3_" + std::to_string(variant) + "fg.png");
    bg->setPosition(240, 160);
    addChild(bg, -3);
}

void BalanceGameLayer::buildLevel() {
    board_ = std::make_unique<BalanceBoard>(*this, *physics());
    board_->initwithlevel(current_level);
    auto bar = Sprite::create("transbar.png");
    bar->setPosition(328, 325);
    bar->setScale(0.5f);
    addChild(bar, 0);
}

void BalanceGameLayer::touchesBegan(const TouchSet& touches) {
    log("aaa");
    for (const Touch& touch : touches) {
        if (m_touch != kNoTouch) continue;
        // Left of the field is the control bar.
        if (touch.location.x < kLiftMinX) return;
        log("sprite touched\n");
        m_touch = touch.id;
        board_->lift(touch.location);
    }
}

void BalanceGameLayer::touchesMoved(const TouchSet& touches) {
    log("bbb");
    for (const Touch& touch : touches) {
        if (touch.id == m_touch) board_->carry(touch.location);
    }
}

// The lifting finger drops the shape; any other finger's tap while one is lifted turns it.
void BalanceGameLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        if (m_touch != kNoTouch && touch.id == m_touch) {
            board_->drop(touch.location);
            log("relase m_touch");
            m_touch = kNoTouch;
        } else if (m_touch != kNoTouch) {
            log("touchedaaaaa");
            board_->turn();
        }
    }
}

// A cancelled drag would otherwise leave the shape hanging lifted and block every later lift:
// the shape goes back to the tray, turned as it was, and can be lifted again.
void BalanceGameLayer::touchesCancelled(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        if (m_touch == kNoTouch || touch.id != m_touch) continue;
        m_touch = kNoTouch;
        board_->putBack();
    }
}

void BalanceGameLayer::tick(float dt) {
    const BalanceTick t = board_->tick(dt);
    if (completionPending && t.atRest) {
        log("all placed and sleeped");
        // Already scheduled: only the interval changes, the time counted since the last drop stays.
        schedule(&BalanceGameLayer::iscompleted, kRestWait);
        return;
    }
    if (over_) return;
    switch (t.state) {
    case BalanceState::Fallen:
        log("Poor Failed\n");
        loseLevel();
        break;
    case BalanceState::Waiting: break;
    case BalanceState::AllDropped:
        if (!completionPending) {
            completionPending = 1;
            completionCountdown = kCountdownStart;
            schedule(&BalanceGameLayer::iscompleted, kCompletionWait);
        }
        break;
    }
}

// A level ends once: the first fallen shape loses it, and neither a further fallen shape nor
// a success step that falls due in the same frame can hand over to the results again.
void BalanceGameLayer::loseLevel() {
    over_ = true;
    unschedule(kTickTimer);
    unschedule(&BalanceGameLayer::iscompleted);
    fail();
}

void BalanceGameLayer::iscompleted(float) {
    unschedule(&BalanceGameLayer::iscompleted);
    succeed();
}

}  // namespace balance
