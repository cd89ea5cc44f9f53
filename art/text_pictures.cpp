// Text pictures: the wording of every lesson note and hint, and the three card styles
// (warm paper for Balance, white with a red edge for Red, night glass for Light).
#include "art/text_pictures.h"

#include "art/palette.h"
#include "art/scenery.h"

namespace art {

namespace {

// Balance lesson, shown in this order beside the moving fingers.
const Words kWizard[4] = {
    {"Touch the screen to\nlift the next shape", "按住屏幕，\n拿起下一个形状"},
    {"Drag it to where\nit should go", "拖到想放的位置"},
    {"Let go to drop it.\nStack them all!", "松手放下。\n把形状都搭上去！"},
    {"Tap with a second finger\n(or right-click) to turn 30°", "另一根手指轻点\n（或右键）旋转30°"},
};

// Light lesson on level 1, then the level 2 and level 3 hints.
const Words kLight[8] = {
    {"Power starts\nat the source", "电从电源出发"},
    {"Current jumps where\nthe circles touch", "光圈相碰，\n电流就能跳过去"},
    {"Reach the\nbulb!", "接通\n灯泡！"},
    {"This one is\ntoo far away...", "这个离得\n太远了……"},
    {"Tap the plank\nto drop it!", "点掉木板，\n让它落下！"},
    {"Keep the bulb lit\nfor 4 seconds to win", "让灯泡亮4秒\n就过关"},
    {"Only wood can\nbe tapped away", "只有木头\n可以点掉"},
    {"Every transmitter\nmust carry current", "每个发射器\n都要通上电"},
};

// Red hints for levels 1, 2, 3, 6 and 12.
const Words kRed[5] = {
    {"Tap the striped red blocks\nto send them off the screen", "点击红色条纹块，\n让它们离开屏幕"},
    {"Striped reds must leave.\nDotted greens must stay!", "条纹红块要离开，\n圆点绿块要留下！"},
    {"Bolted dark red can't be tapped:\nclear its way out", "钉住的深红块不能点，\n给它让出路来"},
    {"Plain blue doesn't matter:\ntap it or leave it", "蓝色素块无所谓：\n点掉或留着都行"},
    {"Each block drifts the way\nits face looks down", "每个方块都朝着\n脸的下方漂移"},
};

// How to play each game without touch, on the help screens.
const Words kControls[3] = {
    {"Mouse: drag; right button turns\nKeys: Enter lifts, drops; arrows\nmove; Q or E turns\nPad: A, d-pad, "
     "shoulders turn",
     "鼠标：拖动，右键旋转\n键盘：回车拿起放下，\n方向键移动，Q/E 旋转\n手柄：A、十字键、肩键旋转"},
    {"Mouse: click a striped piece.  Keys: Tab picks, Enter taps.  Pad: shoulders pick, A taps.",
     "鼠标：点击条纹块。键盘：Tab 选块，回车点击。手柄：肩键选块，A 点击。"},
    {"Mouse: click wood away\nKeys: Tab picks, Enter taps\nPad: shoulders pick, A taps",
     "鼠标：点掉木块\n键盘：Tab 选块，回车点击\n手柄：肩键选块，A 点击"},
};

// The shadow, the fill and the border share one path, and the order matters: the shadow goes down
// first and the paper covers its middle. The path is still current after strokeLine, so it is
// cleared before the inner line.
void balanceCard(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 3, 3, c.w() - 6, c.h() - 7, 14);
    softShadow(cr, 0, 2, 3, 0.3);
    fillVertical(cr, hex(0xFFFBF0), hex(0xFBE9C8), 0, c.h());
    strokeLine(cr, palette::kWoodDark, 2.4);
    cairo_new_path(cr);
    // The inner line runs 4 units inside the border on each side (3 to 7 at the left, h - 4 to h -
    // 8 at the bottom), and its radius is 4 smaller so the corners stay concentric.
    roundRect(cr, 7, 7, c.w() - 14, c.h() - 15, 10);
    strokeLine(cr, withAlpha(palette::kWood, 0.6), 1.2);
    cairo_new_path(cr);
}

void redCard(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, c.w() - 8, c.h() - 10, 18);
    softShadow(cr, 0, 3, 4, 0.25);
    fillVertical(cr, hex(0xFFFFFF, 0.96), hex(0xFFF4EC, 0.96), 0, c.h());
    strokeLine(cr, palette::kRed, 3.5);
    cairo_new_path(cr);
    // Stripe tab at the left, the red pieces' own pattern.
    cairo_save(cr);
    // This shape serves as a clip, so the flat red and the slanted stripes can overrun the tab and
    // still be cut to its outline. The restore below lifts the clip.
    roundRect(cr, 4, 4, 26, c.h() - 10, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 30, c.h());
    fillFlat(cr, palette::kRed);
    cairo_new_path(cr);
    setColour(cr, Rgba{1, 1, 1, 0.45});
    // A band is 8 high and climbs 30 over the 30 units of width, a 45 degree slant. The first, at
    // y = -30, meets the left edge from 0 to 8 and the next from 16 to 24.
    for (double y = -30; y < c.h(); y += 16) {
        polygon(cr, {{0, y + 30}, {0, y + 38}, {30, y + 8}, {30, y}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void lightCard(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, c.w() - 8, c.h() - 8, 16);
    fillVertical(cr, hex(0x1B2554, 0.94), hex(0x0E1434, 0.94), 0, c.h());
    strokeLine(cr, withAlpha(palette::kSpark, 0.35), 6);
    strokeLine(cr, palette::kSpark, 2.0);
    cairo_new_path(cr);
}

TextStyle cardText(double size, Rgba fill) {
    TextStyle st = inkStyle(size);
    st.fill = fill;
    st.lineSpacing = 1.05;
    return st;
}

}  // namespace

// n counts from 1, so note 1 is kWizard[0]; callers must stay within 1 to 4.
void drawWizardText(Canvas& c, int n, Lang lang) {
    balanceCard(c);
    TextStyle st = cardText(22, palette::kWoodDark);
    text(c.cr(), kWizard[n - 1].pick(lang), c.w() / 2, c.h() / 2 - 1, c.w() - 28, c.h() - 20, st);
}

// Unlike the note numbers, game indexes its table from 0. Card and ink both hang on game == 2 and
// must change together: pale words belong on the night card, brown ones on paper.
void drawControlsCard(Canvas& c, int game, Lang lang) {
    if (game == 2)
        lightCard(c);
    else
        balanceCard(c);
    TextStyle st = cardText(11, game == 2 ? hex(0xFFF3C4) : palette::kWoodDark);
    text(c.cr(), kControls[game].pick(lang), c.w() / 2, c.h() / 2, c.w() - 18, c.h() - 12, st);
}

const char* controlsWords(int game, Lang lang) { return kControls[game].pick(lang); }

void drawLightHint(Canvas& c, int n, Lang lang) {
    lightCard(c);
    // Hint 3 has the shortest wording, so it gets the larger size.
    TextStyle st = cardText(n == 3 ? 34 : 30, hex(0xFFF3C4));
    st.shadow = true;
    text(c.cr(), kLight[n - 1].pick(lang), c.w() / 2, c.h() / 2, c.w() - 30, c.h() - 22, st);
}

void drawRedHint(Canvas& c, int n, Lang lang) {
    redCard(c);
    TextStyle st = cardText(c.h() * 0.3, palette::kInk);
    // The words are centred in the part right of the 30 unit tab. With w = 330 the centre is 30 +
    // 150 = 180 and the box is 260 wide, from 50 to 310, which leaves 20 on either side.
    text(c.cr(), kRed[n - 1].pick(lang), 30 + (c.w() - 30) / 2, c.h() / 2 - 2, c.w() - 70, c.h() - 28, st);
}

}  // namespace art
