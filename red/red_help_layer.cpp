// red_help_layer.cpp: the Red help page.
#include "red/red_help_layer.h"

#include "app/globals.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {
// Shows a help page over the game: the level's background, the lesson picture, four sample blocks
// with animated faces and a Back button. init builds it all once from the level number in the
// store; afterwards only the faces move. The button and the Back key share leaving_, so whichever
// comes first pops the scene and the other does nothing.
constexpr float kSampleX = 40.0f;  ///< points
constexpr float kSampleScale = 0.17f;
constexpr float kPanelScale = 0.5f;
constexpr float kBackScale = 0.32f;
}  // namespace

const std::vector<app::Picture>& RedHelpLayer::pictures() {
    // Only the lesson picture is listed; the sample blocks, faces and backgrounds are in the lists
    // of RedGameLayer.
    static const std::vector<app::Picture> kPictures = {{"redhelpwithbg.png", true}};
    return kPictures;
}

// A picture lesson that leads nowhere: Back pops it.
Ref<Scene> RedHelpLayer::scene(app::Navigation&) { return sceneWith<RedHelpLayer>(); }

bool RedHelpLayer::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    Store& store = Stage::current().store();
    // The level is read from the store because scene() is not given one. With nothing stored it is
    // 0, and 0 % 3 selects the default background.
    current_level = store.getInt(app::gameKeys(app::kGameRed).currLevel, 0);
    current_level_score = 1000;

    // Returns the sprite so that a caller can still change its anchor or scale.
    auto add = [this](const std::string& file, float x, float y) {
        auto s = Sprite::create(file);
        s->setPosition(x, y);
        addChild(s, 0);
        return s;
    };
    switch (current_level % 3) {
    case 1:
        add("game1_1sky.png", 240, 160);
        add("game1_1fg.png", 240, 0)->setAnchorPoint(eng::Vec2(0.5f, 0.0f));  // a strip along the bottom
        break;
    case 2: add("game1_2fg.png", 240, 160); break;
    default: add("game1_3fg.png", 240, 160); break;
    }
    add(app::localized("redhelpwithbg.png"), 240, 150)->setScale(kPanelScale);

    // The samples stand 55 points apart, from y = 290 down to 125. Each count is the number of
    // face frames to play.
    addSample("rect_red.png", "face1", 4, 290);
    addSample("rect_darkred.png", "face3", 3, 235);
    addSample("rect_green.png", "face2", 7, 180);
    addSample("rect_blue.png", "face4", 4, 125);

    auto menu = Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 0);
    auto back = MenuItemImage::create(app::localized("back.png"), app::localized("back_focus.png"));
    back->setBackButton(true);
    back->bind(this, &RedHelpLayer::BackMain);
    back->setPosition(43, 25);
    back->setScale(kBackScale);
    menu->addChild(back, 0);
    return true;
}

// Frame files are numbered from 1: "face1" with 4 frames gives face1_1.png to face1_4.png. frames
// must be at least 1, since the face starts from the first file.
void RedHelpLayer::addSample(const char* picture, const char* faceFamily, int frames, float y) {
    auto block = Sprite::create(picture);
    block->setPosition(kSampleX, y);
    block->setScale(kSampleScale);
    addChild(block, 0);
    std::vector<std::string> files;
    for (int i = 1; i <= frames; ++i)
        files.push_back(std::string(faceFamily) + "_" + std::to_string(i) + ".png");
    auto face = Sprite::create(files.front());
    // The face is a child of the block, so this is the block's centre in its own unscaled space.
    // The block's scale is equal on both axes, so the face needs no correction for stretch.
    face->setPosition(kPictureSize / 2.0f, kPictureSize / 2.0f);
    block->addChild(face, 0);
    face->runAction(RepeatForever::create(Animate::create(files, kFaceFrameDelay)));
}

void RedHelpLayer::BackMain(MenuItem*) {
    // The test comes before the sound, so a second press is silent as well.
    if (leaving_) return;
    leaving_ = true;
    Stage::current().audio().playEffect(app::kButtonSound);
    Stage::current().popScene();
}

void RedHelpLayer::keyBackClicked() {
    if (leaving_) return;
    leaving_ = true;
    Stage::current().popScene();
}

}  // namespace red
