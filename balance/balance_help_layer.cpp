// balance_help_layer.cpp: the Balance help screen and its loop.
#include "balance/balance_help_layer.h"

#include "app/globals.h"
#include "app/sound_names.h"
#include "engine/actions.h"
#include "engine/stage.h"

namespace balance {

using namespace eng;

namespace {
const Vec2 kFingerOneStart(400, 170);
const Vec2 kFingerOneEnd(300, 170);
const Vec2 kFingerTwoStart(110, 140);
const Vec2 kFingerTwoTap(170, 140);
const Vec2 kShapeLifted(240, 180);
// Indexed from 0, so entry 0 places wizardtext1.png. Notes 1 and 3 can share a place because note
// 1 has faded out before note 3 appears; note 4 needs its own, as note 3 is still showing then.
const Vec2 kTextPositions[4] = {{370, 200}, {370, 100}, {370, 200}, {110, 200}};
}  // namespace

const std::vector<app::Picture>& BalanceHelpLayer::pictures() {
    // The flag is true for the files init() passes through app::localized(). The mock tray's
    // shapes and the bar are in BalanceGameLayer::pictures() instead.
    static const std::vector<app::Picture> kPictures = {
        {"wizardtext1.png", true}, {"wizardtext2.png", true},      {"wizardtext3.png", true},
        {"wizardtext4.png", true}, {"controls_balance.png", true}, {"finger.png", false},
    };
    return kPictures;
}

// A picture lesson that leads nowhere: Back pops it.
Ref<Scene> BalanceHelpLayer::scene(app::Navigation&) { return sceneWith<BalanceHelpLayer>(); }

Ref<Sprite> BalanceHelpLayer::picture(const std::string& file, float x, float y, float scale, int z) {
    auto s = Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    addChild(s, z);
    return s;
}

bool BalanceHelpLayer::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    // Same choice as the game's own background: level 4 gives 4 % 3 + 1 = 2, so game3_2fg.png.
    picture("game3_" + std::to_string(current_level % 3 + 1) + "fg.png", 240, 160, 1.0f, -3);
    picture("transbar.png", 328, 325, 0.5f);
    // A mock tray row, the demo shape first.
    shape_ = picture("T2.png", 130, 300, 0.2f);
    picture("Triangle.png", 180, 300, 0.4f);
    picture("Triangle2.png", 230, 300, 0.4f);
    picture("LL.png", 280, 300, 0.2f);
    picture("Rect.png", 240, 60, 1.1f);
    for (int n = 0; n < 4; ++n) {
        texts_[n] = picture(app::localized("wizardtext" + std::to_string(n + 1) + ".png"),
                            kTextPositions[n].x, kTextPositions[n].y, 0.8f);
        texts_[n]->setOpacity(0);
    }
    // How to play without touch, beside the crate and clear of the lesson's notes.
    picture(app::localized("controls_balance.png"), 378, 37, 1.0f);
    finger1_ = picture("finger.png", 612, 300, 0.5f);
    finger1_->setRotation(-45.0f);
    finger1_->setVisible(false);
    finger2_ = picture("finger.png", 612, 300, 0.5f);
    finger2_->setRotation(45.0f);
    finger2_->setVisible(false);

    auto menu = Menu::create();
    auto back = MenuItemImage::create(app::localized("back.png"), app::localized("back_focus.png"));
    back->setBackButton(true);
    back->bind(this, &BalanceHelpLayer::BackMain);
    back->setPosition(43, 25);
    back->setScale(0.32f);
    menu->addChild(back);
    addChild(menu);
    // Comes last because the first step uses the shape, both fingers and the four notes without
    // null checks.
    startAnimation();
    return true;
}

// The sender is unused, so the Back key can pass null. leaving_ is never cleared; without it a
// second press could also pop the screen underneath.
void BalanceHelpLayer::BackMain(MenuItem*) {
    // One pop per screen, however fast the button is pressed again.
    if (leaving_) return;
    leaving_ = true;
    Stage::current().audio().playEffect(app::kButtonSound);
    Stage::current().popScene();
}

// Clears what the previous pass left showing: the shape, notes 3 and 4 and the second finger. One
// pass lasts 0.3 + 1.8 + 2.3 + 1.8 + 0.5 + 2.3 = 9 seconds, counted along the sequences that end
// in a callback.
void BalanceHelpLayer::startAnimation() {
    shape_->setOpacity(0);
    for (auto& t : texts_) t->setOpacity(0);
    finger1_->setPosition(kFingerOneStart);
    finger1_->setVisible(true);
    finger2_->setVisible(false);
    finger1_->runAction(Sequence::create(
        {MoveTo::create(0.3f, kFingerOneEnd), callMember(this, &BalanceHelpLayer::showGetShapes)}));
}

void BalanceHelpLayer::showGetShapes() {
    // The previous pass left the shape turned by 60 degrees; without this reset each loop would
    // start from a different angle.
    shape_->setRotation(0.0f);
    shape_->setPosition(kShapeLifted);
    shape_->setScale(0.85f);
    shape_->setOpacity(120);
    texts_[0]->runAction(
        Sequence::create({FadeIn::create(1.0f), DelayTime::create(0.5f), FadeOut::create(0.3f),
                          callMember(this, &BalanceHelpLayer::showWizardText2)}));
}

void BalanceHelpLayer::showWizardText2() {
    texts_[1]->runAction(
        Sequence::create({FadeIn::create(1.0f), DelayTime::create(1.0f), FadeOut::create(0.3f),
                          callMember(this, &BalanceHelpLayer::showWizardText3)}));
}

// Has no fade-out, unlike the two notes before it: this note stays beside note 4 until
// startAnimation() hides both.
void BalanceHelpLayer::showWizardText3() {
    texts_[2]->runAction(Sequence::create({FadeIn::create(1.0f), DelayTime::create(0.8f),
                                           callMember(this, &BalanceHelpLayer::showWizardText4)}));
}

void BalanceHelpLayer::showWizardText4() {
    // Runs apart from the step chain: the finger's sequence takes 0.5 seconds, so rotateShape()
    // begins while this note is still fading in.
    texts_[3]->runAction(FadeIn::create(1.0f));
    finger2_->setPosition(kFingerTwoStart);
    finger2_->setVisible(true);
    finger2_->runAction(
        Sequence::create({MoveTo::create(0.3f, kFingerTwoTap), MoveTo::create(0.2f, kFingerTwoStart),
                          callMember(this, &BalanceHelpLayer::rotateShape)}));
}

void BalanceHelpLayer::rotateShape() {
    // The first turn answers the tap just made in showWizardText4(). The second starts at 0.7
    // seconds, just after the finger below reaches its tap point at 0.3 + 0.3 = 0.6.
    shape_->runAction(Sequence::create(
        {RotateBy::create(0.1f, 30.0f), DelayTime::create(0.6f), RotateBy::create(0.1f, 30.0f)}));
    finger2_->setPosition(kFingerTwoStart);
    finger2_->setVisible(true);
    // This sequence, not the shape's, restarts the loop. It lasts 2.3 seconds against the shape's
    // 0.8, so the turning is over before startAnimation() resets the pictures; keep it the longer
    // one when changing times.
    finger2_->runAction(Sequence::create({DelayTime::create(0.3f), MoveTo::create(0.3f, kFingerTwoTap),
                                          MoveTo::create(0.2f, kFingerTwoStart), DelayTime::create(1.5f),
                                          callMember(this, &BalanceHelpLayer::startAnimation)}));
}

}  // namespace balance
