// shell_navigation.cpp: screens built by kind, games by their modules.
#include "shell/shell_navigation.h"

#include <cstdio>
#include <cstdlib>

#include "engine/stage.h"
#include "play/help_stand_in_layer.h"
#include "screens/complete_layer.h"
#include "screens/game_select_layer.h"
#include "screens/menu_layer.h"
#include "screens/page_layer.h"

namespace shell {

// The parameter is copied into games_ before it is moved into pictures_, an order set by the
// members' declaration order in the class; declared the other way round, games_ would copy an
// emptied list.
ShellNavigation::ShellNavigation(Games games) : games_(games), pictures_(std::move(games)) {
    if (games_.empty()) {
        std::fprintf(stderr, "a navigation needs at least one game\n");
        std::abort();
    }
}

const app::GameModule* ShellNavigation::find(int game) const {
    for (const app::GameModule* g : games_) {
        if (g->id == game) return g;
    }
    return nullptr;
}

// An id without a module falls back to the last module in the list, so callers get a valid
// reference; the constructor's check for an empty list is what makes back() legal.
const app::GameModule& ShellNavigation::game(int game) const {
    const app::GameModule* g = find(game);
    return g != nullptr ? *g : *games_.back();
}

eng::Ref<eng::Scene> ShellNavigation::build(app::Screen screen, int game) {
    // Runs before the switch so that the screen's own pictures are decoded by the time its scene
    // is constructed.
    pictures_.keepFor(eng::Stage::current().textures(), screen, game);
    switch (screen) {
    case app::Screen::MainMenu: return screens::MenuLayer::scene(*this);
    case app::Screen::GameSelect: return screens::GameSelectLayer::scene(*this);
    case app::Screen::LevelSelect: return screens::PageLayer::sceneFor(*this, game);
    case app::Screen::Game: return this->game(game).gameScene(*this);
    case app::Screen::Results: return screens::CompleteLayer::scene(*this);
    }
    return eng::Scene::create();
}

void ShellNavigation::pushHelp(int game) {
    // Uses find, not game(), because game() would answer an unknown id with another game's help.
    const app::GameModule* g = find(game);
    const bool hasHelp = g != nullptr && g->helpScene != nullptr;
    eng::Stage::current().pushScene(hasHelp ? g->helpScene(*this) : play::HelpStandInLayer::scene(game));
}

}  // namespace shell
