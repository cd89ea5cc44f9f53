// The asset table: each row is one file with its natural size in points and the drawing
// (or writer) that makes it. Sizes the game's code divides by are noted beside their rows.
#include "art/asset_table.h"

#include "art/draw_balance.h"
#include "art/draw_light.h"
#include "art/draw_red.h"
#include "art/draw_shell.h"
#include "art/fonts.h"
#include "art/palette.h"
#include "art/particles.h"
#include "art/sounds.h"
#include "art/text_pictures.h"
#include "art/widgets.h"

#include <string>

namespace art {

const char* kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Png: return "png";
    case AssetKind::Wav: return "wav";
    case AssetKind::Mp3: return "mp3";
    case AssetKind::Plist: return "plist";
    case AssetKind::Ttf: return "ttf";
    }
    return "?";
}

namespace {

using Draw = std::function<void(Canvas&)>;
using DrawLang = std::function<void(Canvas&, Lang)>;
using DrawButton = std::function<void(Canvas&, Lang, bool pressed)>;

class Table {
public:
    void pic(const std::string& name, double w, double h, Draw d) {
        rows_.push_back(Asset{name, AssetKind::Png, w, h, std::move(d), nullptr, group_});
    }
    /// The picture listed last is held on its page without its clear margins.
    void cutMargins() { rows_.back().cutMargins = true; }
    /// The atlas group of the pictures listed from here on.
    void group(const std::string& name) { group_ = name; }
    /// Packs the `rows` pictures listed last into the pages of `name` as well.
    void alsoIn(const std::string& name, int rows = 1) {
        for (size_t i = rows_.size() - static_cast<size_t>(rows); i < rows_.size(); ++i)
            rows_[i].atlas += " " + name;
    }
    /// The `rows` pictures listed last are never drawn larger than `scale`.
    void drawnAtMost(double scale, int rows = 1) { drawnAtMostEachWay(scale, scale, rows); }
    /// The same, stretched: never wider than `across`, nor taller than `up`.
    void drawnAtMostEachWay(double across, double up, int rows = 1) {
        for (size_t i = rows_.size() - static_cast<size_t>(rows); i < rows_.size(); ++i) {
            rows_[i].drawnAcross = across;
            rows_[i].drawnUp = up;
        }
    }
    /// "base.png" and "base_CN.png".
    void localised(const std::string& base, double w, double h, const DrawLang& d) {
        pic(base + ".png", w, h, [d](Canvas& c) { d(c, Lang::En); });
        pic(base + "_CN.png", w, h, [d](Canvas& c) { d(c, Lang::Cn); });
    }
    /// "base.png", "base_focus.png" and, when localised, their "_CN" twins.
    void button(const std::string& base, double w, double h, bool isLocalised, const DrawButton& d) {
        pic(base + ".png", w, h, [d](Canvas& c) { d(c, Lang::En, false); });
        pic(base + "_focus.png", w, h, [d](Canvas& c) { d(c, Lang::En, true); });
        if (isLocalised) {
            pic(base + "_CN.png", w, h, [d](Canvas& c) { d(c, Lang::Cn, false); });
            pic(base + "_focus_CN.png", w, h, [d](Canvas& c) { d(c, Lang::Cn, true); });
        }
    }
    void file(const std::string& name, AssetKind kind, std::function<bool(const std::string&)> w) {
        rows_.push_back(Asset{name, kind, 0, 0, nullptr, std::move(w), ""});
    }
    std::vector<Asset> take() { return std::move(rows_); }

private:
    std::vector<Asset> rows_;
    std::string group_;
};

DrawButton textButton(Rgba colour, Icon icon, Words words) {
    return [=](Canvas& c, Lang l, bool pressed) { drawTextButton(c, colour, icon, words.pick(l), pressed); };
}

DrawButton roundButton(Rgba colour, Icon icon, bool off) {
    return [=](Canvas& c, Lang, bool pressed) { drawRoundButton(c, colour, icon, off, pressed); };
}

void shellRows(Table& t) {
    namespace p = palette;
    // The main menu's own page, so that the first screen loads little.
    t.group("menu");
    // Main menu.
    t.pic("menusky.png", 480, 320, drawMenuSky);
    t.pic("menufg.png", 480, 320, drawMenuForeground);
    t.pic("menutriangle.png", 110, 96, drawMenuTriangle);
    t.localised("setting", 200, 50, drawSettingsCaption);
    // The board floats at 0.4 and holds the logo at (255, 348).
    t.pic("logobg.png", 510, 560, drawLogoBoard);
    t.drawnAtMost(0.4);
    t.localised("logo_HD", 470, 260, drawLogo);
    t.drawnAtMost(0.4, 2);
    t.pic("musiceffectbg.png", 220, 80, drawSwitchPanel);
    for (int f = 0; f < 3; ++f) {
        t.pic("menucircle" + std::to_string(f + 1) + ".png", 120, 120,
              [f](Canvas& c) { drawMenuBall(c, f); });
    }
    t.pic("sun1.png", 120, 120, drawSun);
    t.button("play", 200, 76, true, textButton(p::kButtonOrange, Icon::Play, {"PLAY", "开始"}));
    // Switches sit 54 points apart on the control bar, so they stay under that size. The music
    // switch is on every game screen too: on the shared page.
    t.group("shared");
    t.button("musicon", 52, 52, false, roundButton(p::kButtonPurple, Icon::Note, false));
    t.button("musicoff", 52, 52, false, roundButton(p::kButtonPurple, Icon::Note, true));
    t.group("menu");
    t.button("effect", 52, 52, false, roundButton(p::kButtonTeal, Icon::Speaker, false));
    t.button("effectoff", 52, 52, false, roundButton(p::kButtonTeal, Icon::Speaker, true));
    t.button("info", 52, 52, false, roundButton(p::kButtonBlue, Icon::Info, false));

    // Credits panel: children up to (324, 510) and a title at (213, 691). Its own page: the
    // menu loads it when the panel is first shown.
    t.group("credits");
    // The panel shows at 0.5 x 0.42, and what it holds with it.
    t.pic("credit_bg.png", 440, 760, drawCreditPanel);
    t.drawnAtMost(0.5);
    t.pic("credit_icon1.png", 110, 130, [](Canvas& c) { drawCreditIcon(c, 1); });
    t.drawnAtMost(0.5);
    t.pic("credit_icon2.png", 110, 130, [](Canvas& c) { drawCreditIcon(c, 2); });
    t.drawnAtMost(0.5);
    t.localised("credit_title", 360, 80, drawCreditTitle);
    t.drawnAtMost(0.5, 2);
    // Shown at 1.1 x 1.25 (English) and 1.4 (Chinese) inside the panel's 440 points.
    t.pic("credits_producer.png", 340, 420, [](Canvas& c) { drawCreditText(c, Lang::En); });
    t.drawnAtMost(0.55);
    t.pic("credits_produer_CN.png", 250, 330, [](Canvas& c) { drawCreditText(c, Lang::Cn); });
    t.drawnAtMost(0.7);
    // Back is drawn by the credits, the level pages and every help screen: on the shared page,
    // none of those holds another screen's page for it.
    t.group("shared");
    t.button("back", 140, 64, true, textButton(p::kButtonBlue, Icon::Back, {"BACK", "返回"}));

    // Game selection: cards hold an icon at (140, 163) and labels down to (80, 36).
    t.group("shell");
    t.pic("gameselectbg.png", 480, 320, drawSelectBackground);
    // The cards and their icons only show there: a page of their own.
    t.group("cards");
    const char* cards[] = {"stackerbg", "removerbg", "lightupbg", "comingsoon"};
    const char* icons[] = {"stackericon", "removericon", "stackerandremovericon", "comingsoonicon"};
    for (int i = 0; i < 4; ++i) {
        t.localised(cards[i], 290, 380, [i](Canvas& c, Lang l) { drawGameCard(c, i, l); });
        t.drawnAtMost(0.65, 2);  // the cards' scale on the game selection
        t.pic(std::string(icons[i]) + ".png", 180, 140, [i](Canvas& c) { drawGameIcon(c, i); });
        t.drawnAtMost(0.65);
    }
    t.group("shell");
    // Small stars stand 25 points apart on the results panel. The cards and a win's page hold
    // them too, so that neither screen needs the level selection's page.
    t.pic("star.png", 24, 24, [](Canvas& c) { drawStarPicture(c, false); });
    t.alsoIn("results_won");
    t.pic("star_focus.png", 24, 24, [](Canvas& c) { drawStarPicture(c, true); });
    t.alsoIn("cards");
    t.alsoIn("results_won");

    // Level selection: the page is the screen; cells hold digits at (50, 85), stars at y 27.
    // Its panel, drawn at its own size, is held without the clear screen round it, on a page of
    // its own. Cells and their digits show at half size.
    t.group("panel");
    t.pic("transbg.png", 480, 320, drawPageBackground);
    t.cutMargins();
    t.group("shell");
    t.pic("lock.png", 106, 120, [](Canvas& c) { drawLevelCell(c, false); });
    t.pic("lockless.png", 106, 120, [](Canvas& c) { drawLevelCell(c, true); });
    t.drawnAtMost(0.5, 2);
    for (int d = 0; d < 10; ++d) {
        t.pic("num" + std::to_string(d) + ".png", 32, 44, [d](Canvas& c) { drawDigit(c, d); });
        t.drawnAtMost(0.5);
    }

    // Results: panels hold buttons at y 15 and labels up to (94, 289).
    t.pic("resultbg.png", 480, 320, drawResultBackground);
    // The panels show at 0.6 with their pictures on them. A result shows one panel: a page for
    // a win and one for a loss, each with everything else that result draws.
    t.group("results_won");
    t.localised("successbg", 440, 340, drawSuccessPanel);
    t.drawnAtMost(0.6, 2);
    t.group("results_lost");
    t.localised("failbg", 440, 340, drawFailPanel);
    t.drawnAtMost(0.6, 2);
    t.pic("failfg.png", 240, 120, drawFailPicture);
    t.drawnAtMost(0.6);
    t.pic("failicon.png", 90, 90, drawFailIcon);
    t.drawnAtMost(0.6);
    t.group("results_won");
    // These show on the panels, at their scale.
    t.localised("highscore", 120, 40, drawBestCaption);
    t.drawnAtMost(0.6, 2);
    t.pic("bigstar.png", 36, 36, [](Canvas& c) { drawStarPicture(c, false); });
    t.pic("bigstar_focus.png", 36, 36, [](Canvas& c) { drawStarPicture(c, true); });
    t.drawnAtMost(0.6, 2);
    // Digit strips: '.', '/', '0'..'9', then the '-' cell the labels draw minus signs from. The
    // gold one is the results' and the clock's: it goes with the clock's page, not a level's.
    t.group("clock");
    t.pic("num.png", 13 * 40, 55,
          [](Canvas& c) { drawDigitStrip(c, '.', 40, 55, p::kGold, hex(0x7A3E00), hex(0x7A3E00, 0.5)); });
    t.alsoIn("results_won");
    t.alsoIn("results_lost");
    t.group("results_won");
    t.pic("whitenum.png", 13 * 24, 44,
          [](Canvas& c) { drawDigitStrip(c, '.', 24, 44, p::kCream, p::kInk, hex(0x2B2440, 0.45)); });
    // A loss has Menu and Replay too.
    t.button("resultmenu", 124, 56, true, textButton(p::kButtonTeal, Icon::Menu, {"LEVELS", "选关"}));
    t.alsoIn("results_lost", 4);
    t.drawnAtMost(0.6, 4);
    t.button("resultreplay", 124, 56, true, textButton(p::kButtonOrange, Icon::Replay, {"REPLAY", "重玩"}));
    t.alsoIn("results_lost", 4);
    t.drawnAtMost(0.6, 4);
    t.button("resultnext", 124, 56, true, textButton(p::kButtonGreen, Icon::Next, {"NEXT", "下一关"}));
    t.drawnAtMost(0.6, 4);

    // In-game frame: the bar holds buttons up to (57, 556) in its own points.
    t.group("play");
    // The bar and what it holds are drawn at its scale, 0.55.
    t.pic("gamemenubg.png", 110, 620, drawControlBar);
    t.drawnAtMost(0.55);
    t.button("gamereset", 100, 62, true, textButton(p::kButtonOrange, Icon::Reset, {"RESET", "重来"}));
    t.drawnAtMost(0.55, 4);
    t.button("gamemenu", 100, 62, true, textButton(p::kButtonTeal, Icon::Menu, {"LEVELS", "选关"}));
    t.drawnAtMost(0.55, 4);
    t.button("gamehelp", 52, 52, false, roundButton(p::kButtonBlue, Icon::Question, false));
    t.drawnAtMost(0.55, 2);
    // Plates: the read-outs sit 12, 14 and 18 points below the captions' centres. The captions
    // stand at bar x 59, 58 and 63 and their read-outs at 65, 60 and 65; each plate is drawn so
    // that all three span bar x 14 to 104, inside the bar, with the window under its digits.
    struct Plate {
        const char* file;
        const char* en;
        const char* cn;
        double drop, captionX, readoutX;
    };
    const Plate plates[] = {{"gamescore", "SCORE", "分数", 12, 59, 65},
                            {"gamelevel", "LEVEL", "关卡", 14, 58, 60},
                            {"gamebestscore", "BEST", "最佳", 18, 63, 65}};
    for (const Plate& pl : plates) {
        const double left = 14 - (pl.captionX - 50);  // in a 100-point-wide picture
        const double readout = pl.readoutX - pl.captionX + 50;
        t.localised(pl.file, 100, 78, [pl, left, readout](Canvas& c, Lang l) {
            drawReadoutPlate(c, l == Lang::Cn ? pl.cn : pl.en, pl.drop, left, readout);
        });
        t.drawnAtMost(0.55, 2);
    }
    // The bar's digits: a long strip beside the tall bar would leave most of a page empty; the
    // bar draws from the shared page (its music switch) as well.
    t.group("shared");
    t.pic("yellownum.png", 12 * 22, 30, [](Canvas& c) {
        drawDigitStrip(c, '/', 22, 30, hex(0xFFE066), hex(0x5A3A00), hex(0x000000, 0.35));
    });
    t.group("play");
    // A page of its own: a level decodes the clock after its first frame, and the screens that
    // decode a level ahead leave it out.
    t.group("clock");
    t.pic("clock.png", 310, 246, drawClock);  // its digits sit at (155, 123)
    // Only the help screens point: the finger lies on their pages, at their larger scale (0.7).
    t.group("balance_help");
    t.pic("finger.png", 100, 170, drawFinger);
    t.alsoIn("light_help");
    t.drawnAtMost(0.7);
    t.group("play");
}

void balanceRows(Table& t) {
    // A game's pages hold its own pictures: a level keeps no other game's page in memory.
    t.group("balance");
    for (int v = 1; v <= 3; ++v) {
        t.pic("game3_" + std::to_string(v) + "fg.png", 480, 320,
              [v](Canvas& c) { drawBalanceBackground(c, v); });
    }
    t.pic("transbar.png", 920, 240, drawTrayShelf);
    t.drawnAtMost(0.5);  // in the game and its help
    auto shape = [&t](const char* name, double w, double h, BalanceShape s, double bar) {
        t.pic(name, w, h, [s, bar](Canvas& c) { drawBalanceShape(c, s, bar); });
    };
    // Base sizes are the divisors the game scales shapes by; bar-built kinds keep the
    // W:H:T of the levels that use them, scaled to the picture's width.
    shape("Rect.png", 64, 64, BalanceShape::Rect, 0);
    // Light's movable block too: a Light level draws all its pieces from its own page.
    t.alsoIn("light");
    shape("Circle.png", 64, 64, BalanceShape::Circle, 0);
    shape("Triangle.png", 106, 53, BalanceShape::Triangle, 0);  // 106.05 x 53.025 rounded to pixels
    shape("Triangle2.png", 60, 60, BalanceShape::Triangle2, 0);
    shape("Gunzi.png", 400, 40, BalanceShape::Gunzi, 0);
    shape("Xiepo.png", 200, 50, BalanceShape::Xiepo, 0);
    shape("Xiepo2.png", 200, 50, BalanceShape::Xiepo2, 0);
    shape("L.png", 100, 100, BalanceShape::L, 20);  // 70:70:14
    shape("L2.png", 100, 100, BalanceShape::L2, 20);
    shape("LL.png", 100, 150, BalanceShape::LL, 50);  // 50:75:25
    shape("U1.png", 100, 80, BalanceShape::U1, 20);
    shape("U2.png", 100, 80, BalanceShape::U2, 20);
    shape("T.png", 100, 100, BalanceShape::T, 25);
    shape("T2.png", 75, 125, BalanceShape::T2, 25);        // 75:125:25
    shape("gong.png", 75, 100, BalanceShape::Gong, 25);    // 75:100:25
    shape("Ugong.png", 75, 100, BalanceShape::Ugong, 25);  // 3T wide, 4T tall
    shape("7.png", 75, 100, BalanceShape::Seven, 25);      // 75:100:25
    shape("ao.png", 75, 75, BalanceShape::Ao, 0);
    shape("shi.png", 125, 125, BalanceShape::Shi, 25);
    // The help screen's own: loaded when it is shown.
    t.group("balance_help");
    for (int n = 1; n <= 4; ++n) {
        t.localised("wizardtext" + std::to_string(n), 250, 70,
                    [n](Canvas& c, Lang l) { drawWizardText(c, n, l); });
    }
    // Bottom right of the help screen, clear of the lesson.
    t.localised("controls_balance", 190, 70, [](Canvas& c, Lang l) { drawControlsCard(c, 0, l); });
}

// Draws a whole 480 x 320 screen with `draw` and keeps its bottom c.h() points, pixel for pixel.
void drawBottomOfScreen(Canvas& c, const std::function<void(Canvas&)>& draw) {
    Canvas full(480, 320, c.pixelsPerPoint());
    draw(full);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, full.surface(), 0, -(320 - c.h()) * c.pixelsPerPoint());
    cairo_paint(cr);
    cairo_restore(cr);
}

void redRows(Table& t) {
    t.group("red");
    t.pic("game1_1sky.png", 480, 320, [](Canvas& c) { drawRedBackground(c, 1, true); });
    // Only the meadows along the bottom are drawn: the picture is that strip, not a mostly clear
    // screen (four fifths of its memory went on clear pixels).
    t.pic("game1_1fg.png", 480, kRedMeadowsHeight,
          [](Canvas& c) { drawBottomOfScreen(c, [](Canvas& full) { drawRedBackground(full, 1, false); }); });
    t.pic("game1_2fg.png", 480, 320, [](Canvas& c) { drawRedBackground(c, 2, false); });
    t.pic("game1_3fg.png", 480, 320, [](Canvas& c) { drawRedBackground(c, 3, false); });
    // No screen shows the clouds: they stay off the page, which every Red level loads.
    t.group("");
    for (int v = 1; v <= 3; ++v) {
        t.pic("game1_" + std::to_string(v) + "cloud1.png", 120, 60, [v](Canvas& c) { drawRedCloud(c, v); });
    }
    t.group("red");
    struct Piece {
        const char* name;
        RedRole role;
        bool ball;
        bool fixed;
        double across = 1.0, up = 1.0;  ///< blocks: the widest and the tallest any level draws
    };
    // Block sizes in points over the picture's 200 (levels' units are 0.8 points): red blocks
    // are at most 40 x 40, dark red 64 x 64, green 64 x 40, blue 208 x 56, fixed blue 240 x 48,
    // fixed green 288 x 80, fixed red 192 x 48.
    const Piece pieces[] = {
        {"rect_red.png", RedRole::Leave, false, false, 0.2, 0.2},
        {"rect_darkred.png", RedRole::LeaveHard, false, false, 0.32, 0.32},
        {"rect_halfred.png", RedRole::Leave, false, true, 0.96, 0.24},
        {"rect_blue.png", RedRole::Free, false, false, 1.0, 0.28},
        {"rect_halfblue.png", RedRole::Free, false, true, 1.0, 0.24},
        {"rect_green.png", RedRole::Stay, false, false, 0.32, 0.2},
        {"rect_halfgreen.png", RedRole::Stay, false, true, 1.0, 0.4},
        {"circle_darkred.png", RedRole::LeaveHard, true, false},
        {"circle_blue.png", RedRole::Free, true, false},
        {"circle_halfblue.png", RedRole::Free, true, true},
        {"circle_green.png", RedRole::Stay, true, false},
        {"circle_halfgreen.png", RedRole::Stay, true, true},
        {"circle_halfred.png", RedRole::Leave, true, true},
    };
    // Element pictures are 200 x 200 and scaled to each piece's size. Blocks stretch along
    // one side past 200 points; balls stay under 40 points across (0.2).
    for (const Piece& pc : pieces) {
        t.pic(pc.name, 200, 200, [pc](Canvas& c) { drawRedPiece(c, pc.role, pc.ball, pc.fixed); });
        if (pc.ball)
            t.drawnAtMost(0.2);
        else
            t.drawnAtMostEachWay(pc.across, pc.up);
    }
    // A face takes its piece's shorter side: the families' largest pieces are 40, 40, 48 and
    // 56 points across, and every frame of a family is drawn at its piece's size.
    const int frames[] = {4, 7, 3, 5};
    const double faceScale[] = {0.2, 0.2, 0.24, 0.28};
    for (int fam = 1; fam <= 4; ++fam) {
        for (int f = 0; f < frames[fam - 1]; ++f) {
            t.pic("face" + std::to_string(fam) + "_" + std::to_string(f + 1) + ".png", 200, 200,
                  [fam, f](Canvas& c) { drawRedFace(c, fam, f); });
            t.drawnAtMost(faceScale[fam - 1]);
        }
    }
    // Hints are shown at 0.6 (1, 3), 0.45 (2) and, in English, 0.5 (4, 5): about 336 x 60 each.
    // At that size they fit on a page; one page each, as one level shows one hint.
    auto hint = [&t](int n, double w, double h, double scale, double wCn, double hCn, double scaleCn) {
        std::string base = "redhelp" + std::to_string(n);
        t.group("red_hint" + std::to_string(n));
        t.pic(base + ".png", w, h, [n](Canvas& c) { drawRedHint(c, n, Lang::En); });
        t.drawnAtMost(scale);
        t.pic(base + "_CN.png", wCn, hCn, [n](Canvas& c) { drawRedHint(c, n, Lang::Cn); });
        t.drawnAtMost(scaleCn);
    };
    hint(1, 560, 100, 0.6, 560, 100, 0.6);
    hint(2, 740, 130, 0.45, 740, 130, 0.45);
    hint(3, 560, 100, 0.6, 560, 100, 0.6);
    hint(4, 672, 120, 0.5, 560, 100, 0.6);
    hint(5, 672, 120, 0.5, 560, 100, 0.6);
    t.group("red");
    // Shown at 0.5 around (240, 150); its rows line up with the sample blocks at x 40.
    t.localised("redhelpwithbg", 880, 660, drawRedHelpPanel);
}

void lightRows(Table& t) {
    t.group("light");
    t.pic("game2_1fg.png", 480, 320, [](Canvas& c) { drawLightBackground(c, 0); });
    t.pic("game2_2fg.png", 480, 320, [](Canvas& c) { drawLightBackground(c, 1); });
    t.pic("game2_3sky.png", 480, 320, [](Canvas& c) { drawLightBackground(c, 2); });
    // The night's hills and moons: a page of their own, loaded with the levels that show them.
    t.group("light_night");
    // The hills in front of the night sky: a strip along the bottom, as Red's meadows.
    t.pic("game2_3fg.png", 480, kLightHillsHeight,
          [](Canvas& c) { drawBottomOfScreen(c, [](Canvas& full) { drawLightBackground(full, 3); }); });
    t.pic("game2_3moon1.png", 90, 90, [](Canvas& c) { drawMoon(c, 0); });
    t.pic("game2_3moon2.png", 90, 90, [](Canvas& c) { drawMoon(c, 1); });
    t.group("light");
    auto piece = [&t](const char* name, double w, double h, LightPiece lp) {
        t.pic(name, w, h, [lp](Canvas& c) { drawLightPiece(c, lp); });
    };
    // Natural sizes are the divisors the Light factories scale by. A piece no level draws at
    // its natural size is held at the largest each way any level or the help screen draws it
    // (the drawn-sizes test checks it); the small ones are held whole.
    piece("wood.png", 300, 30, LightPiece::Wood);
    t.drawnAtMostEachWay(1.0, 0.85);
    piece("wood2.png", 300, 20, LightPiece::Wood2);
    t.drawnAtMost(0.5);
    piece("rect2.png", 50, 50, LightPiece::Rect2);
    piece("brick.png", 400, 40, LightPiece::Brick);
    piece("energysource.png", 45, 45, LightPiece::Source);
    piece("transmitter.png", 45, 45, LightPiece::Transmitter);
    piece("transmitter2.png", 50, 50, LightPiece::Transmitter2);
    t.pic("bulb.png", 45, 45, [](Canvas& c) { drawBulb(c, false); });
    t.pic("bulb2.png", 45, 45, [](Canvas& c) { drawBulb(c, true); });
    piece("rect_woodjoint.png", 500, 20, LightPiece::WoodJoint);
    t.drawnAtMostEachWay(0.55, 0.6);
    piece("rect_halfwoodjoint.png", 300, 20, LightPiece::HalfWoodJoint);
    t.drawnAtMostEachWay(0.55, 0.65);
    piece("L1.png", 100, 100, LightPiece::L1);
    t.drawnAtMost(0.75);
    piece("shape_T.png", 150, 100, LightPiece::ShapeT);
    t.drawnAtMost(0.6);
    piece("shape_Ljoint.png", 100, 100, LightPiece::LJoint);
    t.drawnAtMost(0.65);
    piece("circle_dingzi.png", 20, 20, LightPiece::Pin);
    t.pic("circle_elec.png", 200, 200, drawRangeCircle);
    t.drawnAtMost(0.9);
    for (int f = 0; f < 3; ++f) {
        t.pic("lighting" + std::to_string(f + 1) + ".png", 200, 30, [f](Canvas& c) { drawLightning(c, f); });
    }
    // Notes are shown at half size; 3 stands near the right edge, so it is narrower. Levels 2
    // and 3 show 7 and 8, each on a small page of its own with its one level; the rest are the
    // help screen's own, loaded when it is shown.
    for (int n = 1; n <= 8; ++n) {
        if (n >= 7)
            t.group("light_hint" + std::to_string(n));
        else if (n == 1)
            t.group("light_help");
        double w = n == 3 ? 200 : 240, h = n == 3 ? 110 : 90;
        t.localised("helptext" + std::to_string(n), w, h, [n](Canvas& c, Lang l) { drawLightHint(c, n, l); });
        t.drawnAtMost(0.5, 2);
    }
    t.group("light_help");
    t.localised("controls_light", 170, 52, [](Canvas& c, Lang l) { drawControlsCard(c, 2, l); });
}

void otherRows(Table& t) {
    // The particles play over the game screens.
    t.group("play");
    t.pic("particle_star.png", 32, 32, drawParticleStar);
    t.pic("particle_puff.png", 32, 32, drawParticlePuff);
    t.file("particle.plist", AssetKind::Plist, writeCelebrationPlist);
    t.file("touchparticle.plist", AssetKind::Plist, writeTouchPlist);
    t.file("button.wav", AssetKind::Wav, [](const std::string& p) { return writeWav(p, synthClick()); });
    t.file("win.mp3", AssetKind::Mp3,
           [](const std::string& p) { return writeMp3(p, synthWinJingle(), 128); });
    t.file("fail.mp3", AssetKind::Mp3,
           [](const std::string& p) { return writeMp3(p, synthFailJingle(), 128); });
    t.file("bgmusic.mp3", AssetKind::Mp3,
           [](const std::string& p) { return writeMp3(p, synthMusicLoop(), 112); });
    t.file("Dom.ttf", AssetKind::Ttf, copyDomFont);
}

}  // namespace

std::vector<Asset> assetTable() {
    Table t;
    shellRows(t);
    balanceRows(t);
    redRows(t);
    lightRows(t);
    otherRows(t);
    return t.take();
}

}  // namespace art
