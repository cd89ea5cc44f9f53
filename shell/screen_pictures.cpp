// screen_pictures.cpp: the pictures of each screen, from the lists beside each screen's layout, and
// the screens that can follow each one.
#include "shell/screen_pictures.h"

#include <algorithm>
#include <utility>

#include "app/globals.h"
#include "app/store_keys.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "play/game_layer.h"
#include "screens/complete_layer.h"
#include "screens/game_select_layer.h"
#include "screens/menu_layer.h"
#include "screens/page_layer.h"

namespace shell {

namespace {

using app::Picture;
using app::Screen;
void add(std::vector<std::string>& out, const std::vector<Picture>& group, int language) {
    for (const Picture& p : group) {
        std::string name = language == 1 && p.chinese != nullptr ? std::string(p.chinese)
                           : p.localized                         ? app::localized(p.name, language)
                                                                 : std::string(p.name);
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
}

}  // namespace

std::vector<std::string> firstScreenPictures() { return firstScreenPictures(gLanguage); }

std::vector<std::string> firstScreenPictures(int language) {
    std::vector<std::string> out;
    add(out, screens::MenuLayer::pictures(), language);
    return out;
}

std::vector<std::string> creditsPictures(int language) {
    std::vector<std::string> out;
    add(out, screens::MenuLayer::creditsPictures(), language);
    return out;
}

// The backgrounds of `level`, or of every level (0).
void addBackgrounds(std::vector<std::string>& out, const app::GameModule& game, int level, int language) {
    if (game.backgrounds == nullptr) return;
    const int first = level > 0 ? level : 1;
    const int last = level > 0 ? level : game.levels;
    for (int n = first; n <= last; ++n) add(out, game.backgrounds(n), language);
}

std::vector<std::string> screenPictures(Screen screen, const app::GameModule* game, int language, int level) {
    std::vector<std::string> out;
    switch (screen) {
    case Screen::MainMenu: return firstScreenPictures(language);
    case Screen::GameSelect: add(out, screens::GameSelectLayer::pictures(), language); break;
    case Screen::LevelSelect: add(out, screens::PageLayer::pictures(), language); break;
    case Screen::Game:
        add(out, play::GameLayer::framePictures(), language);
        if (game != nullptr) {
            add(out, game->pictures, language);
            addBackgrounds(out, *game, level, language);
        }
        break;
    case Screen::Results: add(out, screens::CompleteLayer::pictures(), language); break;
    }
    return out;
}

std::vector<std::string> resultsPictures(bool won, int language) {
    std::vector<std::string> out;
    add(out, screens::CompleteLayer::pictures(won), language);
    return out;
}

std::vector<std::pair<Screen, int>> nextScreens(Screen screen, int game, const Games& games) {
    switch (screen) {
    case Screen::MainMenu: return {{Screen::GameSelect, -1}};
    case Screen::GameSelect: {
        std::vector<std::pair<Screen, int>> out = {{Screen::MainMenu, -1}};
        for (const app::GameModule* g : games) out.emplace_back(Screen::LevelSelect, g->id);
        return out;
    }
    case Screen::LevelSelect: return {{Screen::GameSelect, -1}, {Screen::Game, game}};
    // The help screen is pushed over the game; its own few pictures load as it is built.
    case Screen::Game: return {{Screen::Results, game}, {Screen::LevelSelect, game}, {Screen::Game, game}};
    case Screen::Results: return {{Screen::Game, game}, {Screen::LevelSelect, game}};
    }
    return {};
}

std::vector<std::string> laterPictures(const Games& games) {
    std::vector<std::string> out = creditsPictures(gLanguage);
    add(out, screens::PageLayer::pictures(), gLanguage);
    add(out, screens::GameSelectLayer::pictures(), gLanguage);
    add(out, play::GameLayer::framePictures(), gLanguage);
    add(out, play::GameLayer::laterPictures(), gLanguage);
    for (const app::GameModule* g : games) {
        add(out, g->pictures, gLanguage);
        addBackgrounds(out, *g, 0, gLanguage);
        add(out, g->helpPictures, gLanguage);
    }
    add(out, screens::CompleteLayer::pictures(), gLanguage);
    return out;
}

PictureKeeper::PictureKeeper(Games games) : games_(std::move(games)) {
    // Every screen's pictures, in both languages: those no coming screen wants are let go.
    for (int language = 0; language < 2; ++language) {
        for (Screen s : {Screen::MainMenu, Screen::GameSelect, Screen::LevelSelect, Screen::Results}) {
            for (std::string& f : screenPictures(s, nullptr, language)) managed_.push_back(std::move(f));
        }
        for (std::string& f : creditsPictures(language)) managed_.push_back(std::move(f));
        for (const app::GameModule* g : games_) {
            add(managed_, g->helpPictures, language);
            for (std::string& f : screenPictures(Screen::Game, g, language)) managed_.push_back(std::move(f));
        }
        add(managed_, play::GameLayer::laterPictures(), language);
    }
}

const app::GameModule* PictureKeeper::module(int game) const {
    for (const app::GameModule* g : games_) {
        if (g->id == game) return g;
    }
    // As the store's keys do: a number no game has is the last game.
    return games_.empty() ? nullptr : games_.back();
}

std::vector<int> PictureKeeper::levelsAfter(Screen screen, const app::GameModule* game) const {
    if (game == nullptr) return {0};  // any of them
    const eng::Store& store = eng::Stage::current().store();
    if (screen == Screen::LevelSelect) {
        // A locked cell does not open: the levels up to the highest open one.
        const int open =
            std::min(app::readTakenAsOne(store, app::gameKeys(game->id).passedLevel), game->levels);
        std::vector<int> levels;
        for (int n = 1; n <= open; ++n) levels.push_back(n);
        return levels;
    }
    const int level = store.getInt(app::gameKeys(game->id).currLevel, 0);
    if (screen == Screen::Game) return {level};  // Reset
    // The results offer Next only after a win, and then it is the likely tap: only its level is
    // decoded ahead. Replay's pictures beyond those the two share (its backgrounds) decode as it
    // is built, a few milliseconds, rather than sit beside Next's.
    if (store.getInt(app::kSucceed, 0) == 0 || level >= game->levels) return {level};
    return {level + 1};
}

void PictureKeeper::keepFor(eng::TextureCache& cache, Screen screen, int game) {
    if (screen == Screen::LevelSelect || screen == Screen::Game) lastGame_ = game;
    if (screen == Screen::Results) game = lastGame_;
    const app::GameModule* shown = module(game);
    const int level = shown != nullptr && (screen == Screen::Game || screen == Screen::Results)
                          ? eng::Stage::current().store().getInt(app::gameKeys(shown->id).currLevel, 0)
                          : 0;
    // The results are built after the level has stored its outcome: only that panel loads.
    const std::vector<std::string> own =
        screen == Screen::Results
            ? resultsPictures(eng::Stage::current().store().getInt(app::kSucceed, 0) != 0, gLanguage)
            : screenPictures(screen, shown, gLanguage, level);
    std::vector<std::string> wanted = own;
    std::vector<std::string> coming;
    // Decoded after this screen's first frame, each once.
    auto decodeLater = [&](std::vector<std::string> files) {
        for (std::string& file : files) {
            if (std::find(wanted.begin(), wanted.end(), file) != wanted.end()) continue;
            wanted.push_back(file);
            coming.push_back(std::move(file));
        }
    };
    if (screen == Screen::Game) {
        // Shown only seconds in: with what can follow.
        std::vector<std::string> later;
        add(later, play::GameLayer::laterPictures(), gLanguage);
        decodeLater(std::move(later));
    }
    for (const auto& next : nextScreens(screen, game, games_)) {
        // Only a level is decoded ahead, so that entering one is instant; any other screen
        // decodes its pictures as it is built, and no screen holds another's it may never show.
        if (next.first != Screen::Game) continue;
        for (int nextLevel : levelsAfter(screen, module(next.second)))
            decodeLater(screenPictures(next.first, module(next.second), gLanguage, nextLevel));
    }
    eng::log("pictures: %zu for this screen, %zu more for the screens that can follow", own.size(),
             coming.size());
    cache.release(managed_, wanted);
    // The screen on show is replaced by this one and never drawn again: its pictures go before
    // this one's load. Not under a pushed screen, which the one below may come back to.
    if (eng::Stage::current().sceneCount() == 1) cache.releaseHeld();
    cache.preload(own);
    // The coming screens' pictures wait for this screen's first frame: neither start-up nor the
    // screen's build waits on them.
    cache.preloadAfterNextFrame(coming);
}

}  // namespace shell
