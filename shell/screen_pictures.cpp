// screen_pictures.cpp: the pictures of each screen, and the screens that can follow each one.
#include "shell/screen_pictures.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/globals.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace shell {

namespace {

using app::Picture;
using app::Screen;
// Names with a Chinese variant go through localized(); the rest are shared.
using Group = std::initializer_list<Picture>;

void add(std::vector<std::string>& out, const Picture* first, const Picture* last, int language) {
    for (const Picture* p = first; p != last; ++p) {
        std::string name = p->localized ? app::localized(p->name, language) : std::string(p->name);
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
}
void add(std::vector<std::string>& out, Group group, int language) {
    add(out, group.begin(), group.end(), language);
}
void add(std::vector<std::string>& out, const std::vector<Picture>& group, int language) {
    add(out, group.data(), group.data() + group.size(), language);
}

// Game selection and the level pages (the two share their pieces).
const Group kSelection = {{"gameselectbg.png", false}, {"stackerbg.png", true}, {"removerbg.png", true}, {"lightupbg.png", true},
         {"comingsoon.png", true}, {"stackericon.png", false}, {"removericon.png", false},
         {"stackerandremovericon.png", false}, {"comingsoonicon.png", false}, {"star_focus.png", false},
         {"transbg.png", false}, {"lock.png", false}, {"lockless.png", false}, {"num1.png", false}, {"star.png", false}};
// The in-game frame every game shares.
const Group kFrame = {{"gamemenubg.png", false}, {"gamebestscore.png", true}, {"gamelevel.png", true}, {"gamescore.png", true},
         {"gamemenu.png", true}, {"gamemenu_focus.png", true}, {"gamereset.png", true}, {"gamereset_focus.png", true},
         {"gamehelp.png", false}, {"gamehelp_focus.png", false}, {"clock.png", false}, {"num.png", false},
         {"yellownum.png", false}, {"finger.png", false}};
const Group kResults = {{"resultbg.png", false}, {"successbg.png", true}, {"failbg.png", true}, {"failfg.png", false},
         {"failicon.png", false}, {"highscore.png", true}, {"whitenum.png", false}, {"bigstar.png", false},
         {"bigstar_focus.png", false}, {"resultmenu.png", true}, {"resultmenu_focus.png", true},
         {"resultnext.png", true}, {"resultnext_focus.png", true}, {"resultreplay.png", true},
         {"resultreplay_focus.png", true}};

}  // namespace

std::vector<std::string> firstScreenPictures() { return firstScreenPictures(gLanguage); }

std::vector<std::string> firstScreenPictures(int language) {
    std::vector<std::string> out;
    add(out, {
        {"menusky.png", false}, {"menufg.png", false}, {"menutriangle.png", false}, {"setting.png", true},
        {"logobg.png", false}, {"logo_HD.png", true}, {"musiceffectbg.png", false}, {"menucircle1.png", false},
        {"menucircle2.png", false}, {"menucircle3.png", false}, {"sun1.png", false}, {"play.png", true},
        {"play_focus.png", true}, {"musicon.png", false}, {"musicon_focus.png", false}, {"musicoff.png", false},
        {"musicoff_focus.png", false}, {"effect.png", false}, {"effect_focus.png", false}, {"effectoff.png", false},
        {"effectoff_focus.png", false}, {"info.png", false}, {"info_focus.png", false},
        // The credits panel waits off screen.
        {"credit_bg.png", false}, {"credit_icon1.png", false}, {"credit_icon2.png", false},
        {"credit_title.png", true}, {"back.png", true}, {"back_focus.png", true},
    }, language);
    out.push_back(language == 1 ? "credits_produer_CN.png" : "credits_producer.png");
    return out;
}

std::vector<std::string> screenPictures(Screen screen, const app::GameModule* game, int language) {
    std::vector<std::string> out;
    switch (screen) {
    case Screen::MainMenu: return firstScreenPictures(language);
    case Screen::GameSelect:
    case Screen::LevelSelect: add(out, kSelection, language); break;
    case Screen::Game:
        add(out, kFrame, language);
        if (game != nullptr) add(out, game->pictures, language);
        break;
    case Screen::Results: add(out, kResults, language); break;
    }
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
    // The help screen is pushed over the game and drawn from the game's own pictures.
    case Screen::Game: return {{Screen::Results, game}, {Screen::LevelSelect, game}, {Screen::Game, game}};
    case Screen::Results: return {{Screen::Game, game}, {Screen::LevelSelect, game}};
    }
    return {};
}

std::vector<std::string> laterPictures(const Games& games) {
    std::vector<std::string> out;
    for (Group g : {kSelection, kFrame}) add(out, g, gLanguage);
    for (const app::GameModule* g : games) add(out, g->pictures, gLanguage);
    add(out, kResults, gLanguage);
    return out;
}

PictureKeeper::PictureKeeper(Games games) : games_(std::move(games)) {
    // Every screen's pictures, in both languages: those no coming screen wants are let go.
    for (int language = 0; language < 2; ++language) {
        for (Screen s : {Screen::MainMenu, Screen::GameSelect, Screen::Results}) {
            for (std::string& f : screenPictures(s, nullptr, language)) managed_.push_back(std::move(f));
        }
        for (const app::GameModule* g : games_) {
            for (std::string& f : screenPictures(Screen::Game, g, language)) managed_.push_back(std::move(f));
        }
    }
}

const app::GameModule* PictureKeeper::module(int game) const {
    for (const app::GameModule* g : games_) {
        if (g->id == game) return g;
    }
    // As the store's keys do: a number no game has is the last game.
    return games_.empty() ? nullptr : games_.back();
}

void PictureKeeper::keepFor(eng::TextureCache& cache, Screen screen, int game) {
    if (screen == Screen::LevelSelect || screen == Screen::Game) lastGame_ = game;
    if (screen == Screen::Results) game = lastGame_;
    const std::vector<std::string> own = screenPictures(screen, module(game), gLanguage);
    std::vector<std::string> wanted = own;
    std::vector<std::string> coming;
    for (const auto& next : nextScreens(screen, game, games_)) {
        for (std::string& file : screenPictures(next.first, module(next.second), gLanguage)) {
            if (std::find(wanted.begin(), wanted.end(), file) != wanted.end()) continue;
            wanted.push_back(file);
            coming.push_back(std::move(file));
        }
    }
    eng::log("pictures: %zu for this screen, %zu more for the screens that can follow", own.size(), coming.size());
    cache.release(managed_, wanted);
    cache.preload(own);
    // The coming screens' pictures wait for this screen's first frame: neither start-up nor the
    // screen's build waits on them.
    cache.preloadAfterNextFrame(coming);
}

}  // namespace shell
