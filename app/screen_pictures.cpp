// screen_pictures.cpp: the pictures of each screen, and the screens that can follow each one.
#include "app/screen_pictures.h"

#include <algorithm>
#include <initializer_list>

#include "app/globals.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace app {

namespace {

// Names with a Chinese variant go through localized(); the rest are shared.
struct Picture {
    // The English file name, and the base from which localized() derives the Chinese one. This
    // Picture hides app::Picture of game_module.h inside the unnamed namespace; below it the bare
    // name would be ambiguous.
    const char* name;
    // True turns "play.png" into "play_CN.png" for language 1; false gives the same file in both
    // languages.
    bool localized;
};

using Group = std::initializer_list<Picture>;

// Appends the group's names in order, skipping those already in out. The comparison uses the final
// name, after localisation, so calls for several groups can share one list without repeating a
// file.
void add(std::vector<std::string>& out, Group group, int language) {
    for (const Picture& p : group) {
        std::string name = p.localized ? localized(p.name, language) : std::string(p.name);
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
}

// The level pages' pieces; the game selection draws them too.
const Group kPages = {{"gameselectbg.png", false}, {"transbg.png", false}, {"lock.png", false}, {"lockless.png", false},
         {"num1.png", false}, {"star.png", false}, {"star_focus.png", false}, {"back.png", true}, {"back_focus.png", true}};
// The game cards, drawn by the game selection alone: a level or its results, which lead back to
// a level selection at most, do not hold them.
const Group kCards = {{"stackerbg.png", true}, {"removerbg.png", true}, {"lightupbg.png", true}, {"comingsoon.png", true},
         {"stackericon.png", false}, {"removericon.png", false}, {"stackerandremovericon.png", false},
         {"comingsoonicon.png", false}};
// The in-game frame every game shares.
const Group kFrame = {{"gamemenubg.png", false}, {"gamebestscore.png", true}, {"gamelevel.png", true}, {"gamescore.png", true},
         {"gamemenu.png", true}, {"gamemenu_focus.png", true}, {"gamereset.png", true}, {"gamereset_focus.png", true},
         {"gamehelp.png", false}, {"gamehelp_focus.png", false}, {"clock.png", false}, {"num.png", false},
         {"yellownum.png", false}, {"finger.png", false}};
// Each game's pieces, backgrounds and help.
const Group kBalance = {{"game3_1fg.png", false}, {"game3_2fg.png", false}, {"game3_3fg.png", false}, {"7.png", false},
         {"Circle.png", false}, {"Gunzi.png", false}, {"L.png", false}, {"LL.png", false}, {"Rect.png", false},
         {"T2.png", false}, {"Triangle.png", false}, {"Triangle2.png", false}, {"Ugong.png", false},
         {"Xiepo.png", false}, {"Xiepo2.png", false}, {"ao.png", false}, {"gong.png", false}, {"shi.png", false},
         {"transbar.png", false}, {"wizardtext1.png", true}, {"wizardtext2.png", true}, {"wizardtext3.png", true},
         {"wizardtext4.png", true}, {"controls_balance.png", true}};
// The help pictures sit in the same list as the pieces, so opening the help over a running level
// needs no further load.
const Group kRed = {{"game1_1sky.png", false}, {"game1_1fg.png", false}, {"game1_2fg.png", false}, {"game1_3fg.png", false},
         {"circle_blue.png", false}, {"circle_darkred.png", false}, {"circle_green.png", false},
         {"rect_blue.png", false}, {"rect_darkred.png", false}, {"rect_green.png", false},
         {"rect_halfblue.png", false}, {"rect_halfgreen.png", false}, {"rect_halfred.png", false},
         {"rect_red.png", false}, {"face1_1.png", false}, {"face1_2.png", false}, {"face1_3.png", false},
         {"face1_4.png", false}, {"face2_1.png", false}, {"face2_2.png", false}, {"face2_3.png", false},
         {"face2_4.png", false}, {"face2_5.png", false}, {"face2_6.png", false}, {"face2_7.png", false},
         {"face3_1.png", false}, {"face3_2.png", false}, {"face3_3.png", false}, {"face4_1.png", false},
         {"face4_2.png", false}, {"face4_3.png", false}, {"face4_4.png", false}, {"face4_5.png", false},
         {"redhelp1.png", true}, {"redhelp2.png", true}, {"redhelp3.png", true}, {"redhelp4.png", true},
         {"redhelp5.png", true}, {"redhelpwithbg.png", true}};
// Also the list screenPictures() gives for any game number other than 0 and 1, in line with
// gameKeys().
const Group kLight = {{"game2_1fg.png", false}, {"game2_2fg.png", false}, {"game2_3fg.png", false}, {"game2_3sky.png", false},
         {"game2_3moon1.png", false}, {"game2_3moon2.png", false}, {"L1.png", false}, {"brick.png", false},
         {"bulb.png", false}, {"bulb2.png", false}, {"circle_dingzi.png", false}, {"circle_elec.png", false},
         {"energysource.png", false}, {"lighting1.png", false}, {"lighting2.png", false}, {"lighting3.png", false},
         {"rect2.png", false}, {"rect_halfwoodjoint.png", false}, {"rect_woodjoint.png", false},
         {"shape_Ljoint.png", false}, {"shape_T.png", false}, {"transmitter.png", false},
         {"transmitter2.png", false}, {"wood.png", false}, {"wood2.png", false}, {"controls_light.png", true}, {"helptext1.png", true},
         {"helptext2.png", true}, {"helptext3.png", true}, {"helptext4.png", true}, {"helptext5.png", true},
         {"helptext6.png", true}, {"helptext7.png", true}, {"helptext8.png", true}};
// Holds the won and the lost variant together, because this list is requested while the level is
// still being played and its outcome is unknown.
const Group kResults = {{"resultbg.png", false}, {"successbg.png", true}, {"failbg.png", true}, {"failfg.png", false},
         {"failicon.png", false}, {"highscore.png", true}, {"whitenum.png", false}, {"bigstar.png", false},
         {"bigstar_focus.png", false}, {"resultmenu.png", true}, {"resultmenu_focus.png", true},
         {"resultnext.png", true}, {"resultnext_focus.png", true}, {"resultreplay.png", true},
         {"resultreplay_focus.png", true}};

// The game the last level selection or game screen was for: the results lead back to it.
int gLastGame = 0;

}  // namespace

// Needs gLanguage to be set already; before start-up chooses a language this gives the English
// names.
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
    // Added by hand because the two names do not follow the _CN rule of localized().
    out.push_back(language == 1 ? "credits_produer_CN.png" : "credits_producer.png");
    return out;
}

// The game number matters for Screen::Game alone: level selections draw the same pages for every
// game, so -1 will do for the other screens.
std::vector<std::string> screenPictures(Screen screen, int game, int language) {
    std::vector<std::string> out;
    switch (screen) {
    case Screen::MainMenu: return firstScreenPictures(language);
    case Screen::GameSelect:
        add(out, kPages, language);
        add(out, kCards, language);
        break;
    case Screen::LevelSelect: add(out, kPages, language); break;
    case Screen::Game:
        add(out, kFrame, language);
        add(out, game == 0 ? kBalance : game == 1 ? kRed : kLight, language);
        break;
    case Screen::Results: add(out, kResults, language); break;
    }
    return out;
}

// The graph keepPicturesFor() looks one step ahead in. A new way from one screen to another
// belongs here too, or the target's pictures are not fetched ahead and may be released just before
// they are needed.
std::vector<std::pair<Screen, int>> nextScreens(Screen screen, int game) {
    switch (screen) {
    case Screen::MainMenu: return {{Screen::GameSelect, -1}};
    case Screen::GameSelect:
        return {{Screen::MainMenu, -1}, {Screen::LevelSelect, 0}, {Screen::LevelSelect, 1}, {Screen::LevelSelect, 2}};
    case Screen::LevelSelect: return {{Screen::GameSelect, -1}, {Screen::Game, game}};
    // The help screen is pushed over the game and drawn from the game's own pictures.
    case Screen::Game: return {{Screen::Results, game}, {Screen::LevelSelect, game}, {Screen::Game, game}};
    case Screen::Results: return {{Screen::Game, game}, {Screen::LevelSelect, game}};
    }
    // Reached only by a value outside the enumerators, which then has no following screens.
    return {};
}

// Joins all groups through add(), so a file named in two groups appears once, at its first place.
// Main menu pictures are absent unless another group names them, as kPages does with "back.png".
std::vector<std::string> laterPictures() {
    std::vector<std::string> out;
    for (Group g : {kPages, kCards, kFrame, kBalance, kRed, kLight, kResults}) add(out, g, gLanguage);
    return out;
}

void keepPicturesFor(eng::TextureCache& cache, Screen screen, int game) {
    // Remembered for the results screen; the main menu and the game selection leave the last value
    // in place.
    if (screen == Screen::LevelSelect || screen == Screen::Game) gLastGame = game;
    // The results take the remembered game in place of the argument, so that nextScreens() leads
    // back to the level just played even when the caller passes -1.
    if (screen == Screen::Results) game = gLastGame;
    const std::vector<std::string> own = screenPictures(screen, game, gLanguage);
    // Starts as a copy of own and grows with each coming file, so it serves both as the duplicate
    // check and as the list of what must stay.
    std::vector<std::string> wanted = own;
    std::vector<std::string> coming;
    for (const auto& next : nextScreens(screen, game)) {
        for (std::string& file : screenPictures(next.first, next.second, gLanguage)) {
            // Drops files this screen or an earlier following screen already asked for. In
            // English, Red's game screen has 14 frame and 39 game pictures, 53 in all; its results
            // add 15 and its level selection 9, while the game screen following itself adds none,
            // so coming ends at 24.
            if (std::find(wanted.begin(), wanted.end(), file) != wanted.end()) continue;
            // Copied here first, since the next line moves the string away.
            wanted.push_back(file);
            coming.push_back(std::move(file));
        }
    }
    // Every screen's pictures, in both languages: those no coming screen wants are let go.
    static const std::vector<std::string> managed = [] {
        // Built once, on the first call, and independent of gLanguage because it covers both
        // languages. A picture group used by no screen listed here would never be offered for
        // release.
        std::vector<std::string> all;
        for (int language = 0; language < 2; ++language) {
            // LevelSelect can be left out: its pictures are kPages, which GameSelect includes.
            for (Screen s : {Screen::MainMenu, Screen::GameSelect, Screen::Results}) {
                for (std::string& f : screenPictures(s, -1, language)) all.push_back(std::move(f));
            }
            // One round per game, so a fourth game needs this bound raised as well as its own
            // group. The shared frame is listed again in each round, as this list is not checked
            // for duplicates.
            for (int g = 0; g < 3; ++g) {
                for (std::string& f : screenPictures(Screen::Game, g, language)) all.push_back(std::move(f));
            }
        }
        return all;
    }();
    eng::log("pictures: %zu for this screen, %zu more for the screens that can follow", own.size(), coming.size());
    // Passing wanted rather than own keeps pictures already loaded for a following screen, which
    // would otherwise be dropped and decoded again. Releasing comes before preloading, so the old
    // screen's leftovers are given up before new ones are added.
    cache.release(managed, wanted);
    cache.preload(own);
    // The coming screens' pictures wait for this screen's first frame: neither start-up nor the
    // screen's build waits on them.
    cache.preloadAfterNextFrame(coming);
}

}  // namespace app
