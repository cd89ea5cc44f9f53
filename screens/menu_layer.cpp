// menu_layer.cpp: the main menu screen.
#include "menu_layer.h"

#include <cmath>

#include "app/audio_switches.h"
#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/screen_kit.h"

namespace screens {

using namespace eng;

namespace {
// Builds the main menu and answers its buttons and the Back and Menu keys. init reads the music
// and sound settings from the store and sets both the toggles and the audio from them, so picture,
// sound and store start in step; the switch handlers change them later. The credits panel is made
// by credits() on the first slide, then kept as a child and found again by its tag. InfoCallback
// and BackMain choose where the panel goes, and slidePanelTo moves it and fades the logo to match.
constexpr float kPanelHiddenX = -260.0f;
// slidePanelTo tests its argument against this value with ==, so a caller that opens the panel
// must pass this constant and not a computed x.
constexpr float kPanelShownX = 111.0f;
// Shared by the panel's slide and the logo's fade, so that both end together.
constexpr float kSlideSeconds = 0.2f;
}  // namespace

// Both states of the two switches are listed, since a tap can bring up either. The credits have a
// list of their own, because init draws none of them.
const std::vector<app::Picture>& MenuLayer::pictures() {
    static const std::vector<app::Picture> kPictures = {
        {"menusky.png", false},       {"menufg.png", false},         {"menutriangle.png", false},
        {"setting.png", true},        {"logobg.png", false},         {"logo_HD.png", true},
        {"musiceffectbg.png", false}, {"menucircle1.png", false},    {"menucircle2.png", false},
        {"menucircle3.png", false},   {"sun1.png", false},           {"play.png", true},
        {"play_focus.png", true},     {"musicon.png", false},        {"musicon_focus.png", false},
        {"musicoff.png", false},      {"musicoff_focus.png", false}, {"effect.png", false},
        {"effect_focus.png", false},  {"effectoff.png", false},      {"effectoff_focus.png", false},
        {"info.png", false},          {"info_focus.png", false},
    };
    return kPictures;
}

// The producer entry names its own second file instead of relying on the flag. That name must stay
// spelled as in credits(), which loads it when gLanguage is 1.
const std::vector<app::Picture>& MenuLayer::creditsPictures() {
    static const std::vector<app::Picture> kPictures = {
        {"credit_bg.png", false},
        {"credit_icon1.png", false},
        {"credit_icon2.png", false},
        {"credit_title.png", true},
        {"back.png", true},
        {"back_focus.png", true},
        {"credits_producer.png", false, "credits_produer_CN.png"},
    };
    return kPictures;
}

Ref<Scene> MenuLayer::scene(app::Navigation& navigation) { return sceneWith<MenuLayer>(navigation); }

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    Stage& stage = Stage::current();
    Store& store = stage.store();
    Audio& audio = stage.audio();
    // The layer gets keyBackClicked and keyMenuClicked only with the keypad enabled.
    setKeypadEnabled(true);

    addSprite(this, "menusky.png", 240, 160);
    addSprite(this, "menufg.png", 240, 160);
    addSprite(this, "menutriangle.png", 278, 260)->setScale(0.45f);
    addSprite(this, app::localized("setting.png"), 332, 176, 5)->setScale(0.5f);
    auto logo = addSprite(this, "logobg.png", 144, 201, 5);
    // slidePanelTo finds the sign by this tag when it has to fade it.
    logo->setTag(kLogoTag);
    logo->setScale(0.4f);
    // Must stay the first child of the sign: slidePanelTo fades the sign and its front child, and
    // no others.
    addSprite(logo.get(), app::localized("logo_HD.png"), 255, 348, 5);
    // The two moves cancel out, so the logo is back at its start every 2.8 seconds and does not
    // drift.
    logo->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1.4f, Vec2(10, 10)), MoveBy::create(1.4f, Vec2(-10, -10))})));
    addSprite(this, "musiceffectbg.png", 334, 120)->setScale(0.7f);
    auto circle = addSprite(this, "menucircle1.png", 440, 53);
    circle->setScale(0.4f);
    circle->runAction(RepeatForever::create(
        Animate::create({"menucircle1.png", "menucircle2.png", "menucircle3.png"}, 0.3f)));
    addSprite(this, "sun1.png", 220, Stage::kLogicalHeight - 80)->setRotation(90);

    auto menu = Menu::create();
    addChild(menu);
    auto play = imageButton(app::localized("play.png"), app::localized("play_focus.png"), this,
                            &MenuLayer::PlayCallback);
    play->setPosition(334, 230);
    play->setScale(0.5f);
    menu->addChild(play);

    // A setting that was never stored reads as false, so music starts switched off.
    const bool musicOn = store.getBool(app::kMusicOn, false);
    auto musicOnItem = MenuItemImage::create("musicon.png", "musicon_focus.png");
    auto musicOffItem = MenuItemImage::create("musicoff.png", "musicoff_focus.png");
    // A toggle shows its first item at the start and goes to the next on a tap. The item for the
    // current state therefore has to come first, or the picture would be the reverse of the
    // setting.
    auto music = musicOn ? MenuItemToggle::create({musicOnItem, musicOffItem})
                         : MenuItemToggle::create({musicOffItem, musicOnItem});
    if (musicOn)
        audio.resumeBackgroundMusic();
    else
        audio.pauseBackgroundMusic();
    music->bind(this, &MenuLayer::MusicSwitch);
    music->setPosition(286, 113);
    music->setScale(0.7f);
    menu->addChild(music);

    const bool soundOn = store.getBool(app::kSoundOn, false);
    auto soundOnItem = MenuItemImage::create("effect.png", "effect_focus.png");
    auto soundOffItem = MenuItemImage::create("effectoff.png", "effectoff_focus.png");
    auto sound = soundOn ? MenuItemToggle::create({soundOnItem, soundOffItem})
                         : MenuItemToggle::create({soundOffItem, soundOnItem});
    // Sound is switched off by volume 0, not by leaving out calls. That is why the button handlers
    // can call playEffect without looking at the setting.
    audio.setEffectsVolume(soundOn ? 1.0f : 0.0f);
    sound->bind(this, &MenuLayer::SoundSwitch);
    sound->setPosition(335, 114);
    sound->setScale(0.7f);
    menu->addChild(sound);

    auto info = imageButton("info.png", "info_focus.png", this, &MenuLayer::InfoCallback);
    info->setPosition(383, 116);
    info->setScale(0.7f);
    menu->addChild(info);

    // Coming back to the menu sends the card row and these level pages to page 1 again.
    store.setInt(app::kCurrPage, 1);
    store.setInt(app::gameKeys(app::kGameBalance).currPage, 1);
    store.setInt(app::gameKeys(app::kGameRed).currPage, 1);

    return true;
}

// The credits are built when first asked for: the menu shown without them holds none of
// their pictures.
Node* MenuLayer::credits() {
    // Keeps the panel single: later calls return the one already added, wherever it stands.
    if (Node* shown = getChildByTag(kCreditsTag)) return shown;
    auto panel = Sprite::create("credit_bg.png");
    // Starts in the hidden place, so the first slide comes in from the left like later ones.
    panel->setPosition(kPanelHiddenX, 160);
    panel->setScaleX(0.5f);
    panel->setScaleY(0.42f);
    addSprite(panel.get(), "credit_icon1.png", 324, 510);
    addSprite(panel.get(), "credit_icon2.png", 120, 310);
    auto panelMenu = Menu::create();
    panel->addChild(panelMenu);
    addSprite(panel.get(), app::localized("credit_title.png"), 213, 691);
    if (gLanguage == 1) {
        addSprite(panel.get(), "credits_produer_CN.png", 223, 378)->setScale(1.4f);
    } else {
        auto producer = addSprite(panel.get(), "credits_producer.png", 223, 378);
        producer->setScaleX(1.1f);
        producer->setScaleY(1.25f);
    }
    // Belongs to a menu inside the panel, so it slides along with it. Its BackMain closes the
    // panel and does not leave this screen.
    auto back =
        imageButton(app::localized("back.png"), app::localized("back_focus.png"), this, &MenuLayer::BackMain);
    back->setPosition(71, 70);
    panelMenu->addChild(back);
    // Order 20 puts the panel above everything init adds, which goes no higher than 5. The tag is
    // what the lookup at the top searches for.
    addChild(panel, 20, kCreditsTag);
    // The pointer outlives the local Ref because the layer now holds the panel as a child.
    return panel.get();
}

void MenuLayer::PlayCallback(MenuItem*) {
    log("Click Play");
    Stage::current().audio().playEffect(app::kButtonSound);
    navigation_.showScreen(app::Screen::GameSelect);
}

void MenuLayer::MusicSwitch(MenuItem*) { app::flipMusicSwitch(); }

// The stored setting decides the direction, not the toggle's picture. The two agree because init
// orders the toggle from the same key and each tap flips both.
void MenuLayer::SoundSwitch(MenuItem*) {
    Stage& stage = Stage::current();
    // Plays at the volume still in force: silent when sound is being switched on.
    stage.audio().playEffect(app::kButtonSound);
    Store& store = stage.store();
    if (store.getBool(app::kSoundOn, false)) {
        stage.audio().setEffectsVolume(0.0f);
        store.setBool(app::kSoundOn, false);
    } else {
        stage.audio().setEffectsVolume(1.0f);
        store.setBool(app::kSoundOn, true);
    }
    store.flush();
}

// A new slide replaces one still running, so quick taps cannot add two moves up: the panel
// always comes to rest shown or hidden.
void MenuLayer::slidePanelTo(float x) {
    Node* panel = credits();
    // Ends the old slide where the panel is now. The distance must be measured after this from
    // that position, not from the place the old slide was heading for.
    panel->stopAllActions();
    // Moves by what is left to x: from -260 to 111 that is 371. If Back is pressed when the panel
    // has got to -100, it moves by -160 and still ends at -260. The slide takes 0.2 seconds
    // however short the way.
    panel->runAction(MoveBy::create(kSlideSeconds, Vec2(x - panel->position().x, 0)));
    // The logo sign is wider than the panel: it fades while the panel covers it, so no edge
    // of it peeks out beside the credits.
    if (Node* logo = getChildByTag(kLogoTag)) {
        const bool shown = x == kPanelShownX;
        // The sign and the logo picture on it each get a fade of their own. The second entry is
        // null if the sign has no child, and the loop skips it.
        for (Node* n : {logo, logo->children().empty() ? nullptr : logo->children().front().get()}) {
            if (!n) continue;
            // Runs beside the logo's other actions. Calling stopAllActions here, as for the panel,
            // would also end its endless floating.
            n->runAction(FadeTo::create(kSlideSeconds, shown ? 0 : 255));
        }
    }
}

// A press while the panel is already open gives a move of 0, so it stays in place.
void MenuLayer::InfoCallback(MenuItem*) {
    log("Click Info");
    Stage::current().audio().playEffect(app::kButtonSound);
    slidePanelTo(kPanelShownX);
}

void MenuLayer::BackMain(MenuItem*) {
    Stage::current().audio().playEffect(app::kButtonSound);
    slidePanelTo(kPanelHiddenX);
}

// Ends the game at once, whether or not the credits are open.
void MenuLayer::keyBackClicked() {
    log("MenuLayer: Back key, ending the game");
    Stage::current().end();
}

void MenuLayer::keyMenuClicked() {
    log("MenuLayer: menu key, ending the game");
    Stage::current().end();
}

}  // namespace screens
