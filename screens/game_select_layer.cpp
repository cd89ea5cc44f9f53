// game_select_layer.cpp: the game selection screen.
#include "game_select_layer.h"

#include <algorithm>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/actions.h"
#include "engine/labels.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/screen_kit.h"

namespace screens {

using namespace eng;

namespace {

struct CardArt {
    const char* picture;
    const char* pictureCN;
    const char* icon;
    int game;  ///< -1 for the coming-soon card
    const char* starFormat;
};

const CardArt kCards[GameSelectLayer::kCardCount] = {
    {"stackerbg.png", "stackerbg_CN.png", "stackericon.png", app::kGameBalance, "%d/90"},
    {"removerbg.png", "removerbg_CN.png", "removericon.png", app::kGameRed, "%d/90"},
    {"lightupbg.png", "lightupbg_CN.png", "stackerandremovericon.png", app::kGameLight, "%d/60"},
    {"comingsoon.png", "comingsoon_CN.png", "comingsoonicon.png", -1, nullptr},
};

struct Totals {
    int score = 0;
    int stars = 0;
};

// Sums up to the highest open level, which adds 0 until it is won.
Totals gameTotals(const Store& store, int game) {
    const app::GameKeys& keys = app::gameKeys(game);
    const int open = std::min(app::readTakenAsOne(store, keys.passedLevel), keys.levels);
    Totals t;
    for (int n = 1; n <= open; ++n) {
        const int best = store.getInt(app::bestScoreKey(game, n), 0);
        t.score += best;
        t.stars += app::starsForScore(best);
    }
    return t;
}

}  // namespace

Ref<Scene> GameSelectLayer::scene() { return makeScene<GameSelectLayer>(); }

bool GameSelectLayer::init() {
    if (!Layer::init()) return false;
    log("GameSelectLayer init");
    Stage& stage = Stage::current();
    Store& store = stage.store();
    stage.audio().pauseBackgroundMusic();
    setTouchEnabled(true);
    trackedTouch_ = -1;

    addSprite(this, "gameselectbg.png", 240, 160);
    auto menu = Menu::create();
    addChild(menu);

    pageCount_ = kCardCount;
    row_ = SwipeRow{240.0f, 240.0f, pageCount_};
    currentPage_ = store.getInt(app::kCurrPage, 0);
    if (currentPage_ < 1) {
        currentPage_ = 1;
        store.setInt(app::kCurrPage, 1);
        store.flush();
    }
    // A value stored by a later version (or damaged) must still show a card.
    currentPage_ = std::min(currentPage_, pageCount_);

    for (int i = 0; i < kCardCount; ++i) {
        const CardArt& art = kCards[i];
        auto card = Sprite::create(gLanguage == 1 ? art.pictureCN : art.picture);
        card->setPosition(static_cast<float>(i + 2 - currentPage_) * 240.0f, kCardY);
        card->setScale(0.65f);
        addChild(card, 1, i + 1);
        addSprite(card.get(), art.icon, 140, 163);
        addSprite(card.get(), "star_focus.png", 217, 68);
        auto caption = LabelTTF::create("SCORE", "Dom", 25);
        caption->setPosition(80, 68);
        card->addChild(caption);
        if (art.game >= 0) {
            Totals t = gameTotals(store, art.game);
            auto score = LabelTTF::create(std::to_string(t.score > 0 ? t.score : 0), "Dom", 30);
            score->setPosition(80, 36);
            card->addChild(score);
            char stars[32];
            std::snprintf(stars, sizeof stars, art.starFormat, t.stars);
            auto starLabel = LabelTTF::create(stars, "Dom", 30);
            starLabel->setPosition(218, 36);
            card->addChild(starLabel);
        }
        pages_.push_back(card);
    }

    auto back = imageButton(app::localized("back.png"), app::localized("back_focus.png"), this,
                            &GameSelectLayer::BackMain);
    back->setPosition(60, 37);
    back->setScale(0.5f);
    menu->addChild(back);
    return true;
}

void GameSelectLayer::BackMain(MenuItem*) {
    Stage& stage = Stage::current();
    stage.store().setInt(app::kCurrPage, 1);
    stage.store().flush();
    stage.audio().playEffect("button.wav");
    app::showScreen(app::Screen::MainMenu);
}

void GameSelectLayer::touchesBegan(const TouchSet& touches) {
    if (trackedTouch_ >= 0 || touches.empty()) return;
    trackedTouch_ = touches[0].id;
    touchStart_ = touches[0].location;
    firstPageStartX_ = pages_[0]->position().x;
}

void GameSelectLayer::placeCards(float dx) {
    for (int i = 0; i < pageCount_; ++i) {
        pages_[static_cast<size_t>(i)]->setPosition(firstPageStartX_ + 240.0f * static_cast<float>(i) + dx, kCardY);
    }
}

void GameSelectLayer::touchesMoved(const TouchSet& touches) {
    for (const Touch& t : touches) {
        if (t.id != trackedTouch_) continue;
        float dx = t.location.x - touchStart_.x;
        if (truncatedDistance(dx) > 9) {
            if (row_.pastEnd(pages_[0]->position().x)) dx /= 2;
            placeCards(dx);
        }
    }
}

void GameSelectLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& t : touches) {
        if (t.id != trackedTouch_) continue;
        trackedTouch_ = -1;
        const float dx = t.location.x - touchStart_.x;
        Stage& stage = Stage::current();
        if (truncatedDistance(dx) <= 10) {
            Sprite* centred = pages_[static_cast<size_t>(currentPage_ - 1)].get();
            if (currentPage_ == 0 || !centred->boundingBox().contains(t.location)) return;
            stage.store().setInt(app::kCurrPage, currentPage_);
            stage.audio().playEffect("button.wav");
            const int game = kCards[currentPage_ - 1].game;
            if (game >= 0) app::showScreen(app::Screen::LevelSelect, game);
            return;
        }
        SwipeRow::Snap snap = row_.snap(pages_[0]->position().x, dx);
        Ref<Action> move = MoveBy::create(0.2f, Vec2(snap.moveBy, 0));
        pages_[0]->runAction(move);
        for (size_t i = 1; i < pages_.size(); ++i) pages_[i]->runAction(move->clone());
        currentPage_ = snap.page;
        stage.store().setInt(app::kCurrPage, currentPage_);
        stage.store().flush();
        return;
    }
}

}  // namespace screens
