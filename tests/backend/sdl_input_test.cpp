// sdl_input_test.cpp: SDL events become the stage's touches and keys, and window commands;
// window coordinates reach stage points through the pixel ratio and the stage's letterbox.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace {

using eng::InputEvent;
using eng::SdlInputTranslator;
using eng::TouchPhase;
using eng::TranslatedInput;
using eng::Vec2;
using eng::WindowCommand;

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e;
    // SDL_Event is a union, so it is zeroed before the fields of one member are filled in. The
    // default `which` of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL
    // made from a touch.
    SDL_zero(e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The event's button state stays zero even when a test has pressed a button, so the translator has
// to know from earlier button events whether this motion is a drag.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Position is a fraction of the window from 0 to 1, as SDL reports touches, not a count of pixels.
// The id is SDL's own and may be large.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Fills both the layout-dependent key and the physical scancode, as a real event would. A nonzero
// `repeat` marks the keyboard's auto-repeat of a held key.
SDL_Event keyDown(SDL_Keycode sym, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 which) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    // `which` is one of the SDL_WINDOWEVENT_ codes, not a window id; the id stays zero.
    e.window.event = which;
    return e;
}

/// Window coordinates pass through unchanged: the tests see the pixel ratio alone.
SdlInputTranslator identityTranslator() {
    SdlInputTranslator t([](Vec2 pixel) { return pixel; });
    // Window size comes first, then the drawing surface in pixels. Equal sizes give a ratio of 1.
    t.setViewSize(960, 640, 960, 640);
    return t;
}

// Callers assert the event count first, because indexing past the end of the list would be
// undefined. `fingerId` is the translator's small id, not SDL's.
void expectTouch(const InputEvent& e, TouchPhase phase, int fingerId, Vec2 at) {
    EXPECT_EQ(e.kind, InputEvent::Kind::Touch);
    EXPECT_EQ(e.phase, phase);
    EXPECT_EQ(e.finger, fingerId);
    EXPECT_FLOAT_EQ(e.location.x, at.x);
    EXPECT_FLOAT_EQ(e.location.y, at.y);
}

/// A stage over a headless surface of the given pixel size, for its real letterbox.
struct StageRig {
    explicit StageRig(int w, int h) : backend(w, h), store(std::string()) {
        eng::StageServices services;
        // The stage is given pointers into this rig, so the rig must stay put and outlive any use
        // of the stage.
        services.device = &backend.device();
        services.audio = &audio;
        services.store = &store;
        stage = std::make_unique<eng::Stage>(services);
    }
    // Order matters: members are destroyed in reverse, so the stage goes first, while the device,
    // audio and store it points to still exist.
    eng::HeadlessBackend backend;
    eng::RecordedAudio audio;
    eng::Store store;
    std::unique_ptr<eng::Stage> stage;
};

}  // namespace

// Five events go in and three touches come out: the motions before the press and after the release
// leave no trace, which shows that the held state is both set and cleared.
TEST(SdlInput, LeftButtonIsFingerOneWhileHeld) {
    auto t = identityTranslator();
    TranslatedInput out;
    t.translate(mouseMotion(5, 5), out);  // hovering is not a touch
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), out);
    t.translate(mouseMotion(110, 205), out);
    t.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 210), out);
    t.translate(mouseMotion(130, 215), out);
    ASSERT_EQ(out.events.size(), 3u);
    expectTouch(out.events[0], TouchPhase::Began, 1, Vec2(100, 200));
    expectTouch(out.events[1], TouchPhase::Moved, 1, Vec2(110, 205));
    expectTouch(out.events[2], TouchPhase::Ended, 1, Vec2(120, 210));
    EXPECT_TRUE(out.commands.empty());
}

// SDL can send a mouse copy of each touch. The finger event already yields the touch, so
// translating the copy too would count one press twice.
TEST(SdlInput, MouseEventsMadeFromTouchesAreIgnored) {
    auto t = identityTranslator();
    TranslatedInput out;
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), out);
    t.translate(mouseMotion(20, 20, SDL_TOUCH_MOUSEID), out);
    t.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID), out);
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 20, SDL_TOUCH_MOUSEID), out);
    EXPECT_TRUE(out.events.empty());
}

TEST(SdlInput, RightClickTapsFingerTwoWhileFingerOneStaysDown) {
    auto t = identityTranslator();
    TranslatedInput out;
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 100), out);
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 310, 104), out);
    t.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 310, 104), out);
    // Sent after the right button is up, with the left still held: it must move finger 1 and leave
    // finger 2 alone.
    t.translate(mouseMotion(320, 108), out);
    ASSERT_EQ(out.events.size(), 4u);
    expectTouch(out.events[0], TouchPhase::Began, 1, Vec2(300, 100));
    expectTouch(out.events[1], TouchPhase::Began, 2, Vec2(310, 104));
    expectTouch(out.events[2], TouchPhase::Ended, 2, Vec2(310, 104));
    expectTouch(out.events[3], TouchPhase::Moved, 1, Vec2(320, 108));
}

TEST(SdlInput, TouchFingersMapOneToOneToSmallIds) {
    SdlInputTranslator t([](Vec2 pixel) { return pixel; });
    // Width and height differ, so swapped axes would show. The finger at (0.25, 0.5) lands on 0.25
    // * 800 = 200 and 0.5 * 400 = 200; the one at (0.5, 0.25) lands on (400, 100).
    t.setViewSize(800, 400, 800, 400);
    TranslatedInput out;
    t.translate(finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f), out);
    t.translate(finger(SDL_FINGERDOWN, 9002, 0.5f, 0.25f), out);
    t.translate(finger(SDL_FINGERMOTION, 7001, 0.3f, 0.5f), out);
    t.translate(finger(SDL_FINGERUP, 7001, 0.3f, 0.5f), out);
    t.translate(finger(SDL_FINGERDOWN, 5003, 0.75f, 0.75f), out);  // takes the freed id 1
    t.translate(finger(SDL_FINGERMOTION, 4444, 0.1f, 0.1f), out);  // never went down
    // Six events give five touches: the motion of finger 4444 is dropped, since no id was handed
    // out for it.
    ASSERT_EQ(out.events.size(), 5u);
    expectTouch(out.events[0], TouchPhase::Began, 1, Vec2(200, 200));
    expectTouch(out.events[1], TouchPhase::Began, 2, Vec2(400, 100));
    expectTouch(out.events[2], TouchPhase::Moved, 1, Vec2(240, 200));
    expectTouch(out.events[3], TouchPhase::Ended, 1, Vec2(240, 200));
    expectTouch(out.events[4], TouchPhase::Began, 1, Vec2(600, 300));
}

TEST(SdlInput, KeysBecomeBackEscapeMenuOrFullScreen) {
    struct Case {
        const char* name;
        SDL_Event event;
        int back, escape, menu, toggles;
    };
    // The numbers in each row are the expected counts of back, escape, menu and full-screen
    // toggles. Plain Enter has four zeros although it does give a key: that key is Activate, which
    // is not counted here and is checked with the focus keys.
    const Case cases[] = {
        {"Escape", keyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), 0, 1, 0, 0},
        {"Backspace", keyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), 0, 1, 0, 0},
        {"AC Back, the phone's key", keyDown(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), 1, 0, 0, 0},
        {"Menu", keyDown(SDLK_MENU, SDL_SCANCODE_MENU), 0, 0, 1, 0},
        {"Application", keyDown(SDLK_APPLICATION, SDL_SCANCODE_APPLICATION), 0, 0, 1, 0},
        {"F11", keyDown(SDLK_F11, SDL_SCANCODE_F11), 0, 0, 0, 1},
        {"Alt+Enter", keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), 0, 0, 0, 1},
        {"Alt+keypad Enter", keyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT), 0, 0, 0, 1},
        {"Enter", keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), 0, 0, 0, 0},
        {"A", keyDown(SDLK_a, SDL_SCANCODE_A), 0, 0, 0, 0},
        {"held Escape repeating", keyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh translator for each case, so no key or button held in one row can affect the
        // next.
        auto t = identityTranslator();
        TranslatedInput out;
        t.translate(c.event, out);
        int back = 0;
        int escape = 0;
        int menu = 0;
        for (const InputEvent& e : out.events) {
            ASSERT_EQ(e.kind, InputEvent::Kind::Key);
            back += e.key == eng::Key::Back ? 1 : 0;
            escape += e.key == eng::Key::Escape ? 1 : 0;
            menu += e.key == eng::Key::Menu ? 1 : 0;
        }
        int toggles = 0;
        for (WindowCommand command : out.commands)
            toggles += command == WindowCommand::ToggleFullscreen ? 1 : 0;
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(escape, c.escape);
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(toggles, c.toggles);
        // The total must equal the toggles, so a stray command of another kind fails the case too.
        EXPECT_EQ(out.commands.size(), static_cast<size_t>(c.toggles));
    }
}

// One departure can arrive as several SDL events, and so can one return. The translator keeps a
// background flag and gives a command only when it flips, so three events out and two back make
// two commands.
TEST(SdlInput, WindowStateChangesGiveOneBackgroundAndOneForeground) {
    auto t = identityTranslator();
    TranslatedInput out;
    // Held across the loss of focus. Its release may never reach the window, so the translator
    // must end the touch itself, at the last place it knew: (50, 60).
    t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60), out);
    t.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), out);
    t.translate(windowEvent(SDL_WINDOWEVENT_MINIMIZED), out);
    t.translate(windowEvent(SDL_WINDOWEVENT_HIDDEN), out);
    EXPECT_TRUE(t.inBackground());
    t.translate(windowEvent(SDL_WINDOWEVENT_RESTORED), out);
    t.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), out);
    EXPECT_FALSE(t.inBackground());
    ASSERT_EQ(out.commands.size(), 2u);
    EXPECT_EQ(out.commands[0], WindowCommand::EnterBackground);
    EXPECT_EQ(out.commands[1], WindowCommand::EnterForeground);
    // The finger held when the window went away is cancelled, not left dangling.
    ASSERT_EQ(out.events.size(), 2u);
    expectTouch(out.events[1], TouchPhase::Cancelled, 1, Vec2(50, 60));
}

// Both ways of closing give Quit and the second is not suppressed, so whoever reads the commands
// must accept Quit more than once.
TEST(SdlInput, ClosingTheWindowQuits) {
    auto t = identityTranslator();
    TranslatedInput out;
    t.translate(windowEvent(SDL_WINDOWEVENT_CLOSE), out);
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    t.translate(quit, out);
    ASSERT_EQ(out.commands.size(), 2u);
    EXPECT_EQ(out.commands[0], WindowCommand::Quit);
    EXPECT_EQ(out.commands[1], WindowCommand::Quit);
}

TEST(SdlInput, RendererResetAsksForTheSurfaceToBeRebuilt) {
    auto t = identityTranslator();
    TranslatedInput out;
    SDL_Event reset;
    SDL_zero(reset);
    // SDL sends this when the graphics device was lost and its textures must be made again. It is
    // passed on as a command and makes no touch.
    reset.type = SDL_RENDER_DEVICE_RESET;
    t.translate(reset, out);
    ASSERT_EQ(out.commands.size(), 1u);
    EXPECT_EQ(out.commands[0], WindowCommand::SurfaceRecreated);
    EXPECT_TRUE(out.events.empty());
}

TEST(SdlInput, WindowCoordinatesReachStagePointsThroughLetterbox) {
    struct Case {
        const char* name;
        int windowW, windowH;  // window coordinates
        int pixelW, pixelH;    // drawing surface
        Vec2 mouse;            // window coordinates
        Vec2 expected;         // stage points, origin lower left
    };
    // The stage is 480 by 320 points. At 1920x640 the scale is the smaller of 1920/480 = 4 and
    // 640/320 = 2, so the picture is 960 pixels wide with a 480-pixel bar on each side: window x
    // 480 is point 0. In the last row (240, 480) doubles to pixel (480, 960); at scale 4 that is
    // 120 across and 240 down, or 320 - 240 = 80 up.
    const Case cases[] = {
        {"exact 960x640, centre", 960, 640, 960, 640, Vec2(480, 320), Vec2(240, 160)},
        {"exact 960x640, top left", 960, 640, 960, 640, Vec2(0, 0), Vec2(0, 320)},
        {"pillarbox 1920x640, left edge of the picture", 1920, 640, 1920, 640, Vec2(480, 640), Vec2(0, 0)},
        {"pillarbox 1920x640, right edge of the picture", 1920, 640, 1920, 640, Vec2(1440, 0),
         Vec2(480, 320)},
        {"pillarbox 1920x640, centre", 1920, 640, 1920, 640, Vec2(960, 320), Vec2(240, 160)},
        {"high DPI ratio 2, centre", 960, 640, 1920, 1280, Vec2(480, 320), Vec2(240, 160)},
        {"high DPI ratio 2, a quarter in", 960, 640, 1920, 1280, Vec2(240, 480), Vec2(120, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage knows the pixel size alone. The translator gets both sizes and must turn
        // window coordinates into pixels before it calls the stage.
        StageRig rig(c.pixelW, c.pixelH);
        eng::Stage& stage = *rig.stage;
        // The function keeps a reference to the stage, so the rig is declared first and outlives
        // the translator.
        SdlInputTranslator t([&stage](Vec2 pixel) { return stage.viewToLogical(pixel); });
        t.setViewSize(c.windowW, c.windowH, c.pixelW, c.pixelH);
        TranslatedInput out;
        t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, static_cast<int>(c.mouse.x),
                                static_cast<int>(c.mouse.y)),
                    out);
        ASSERT_EQ(out.events.size(), 1u);
        EXPECT_NEAR(out.events[0].location.x, c.expected.x, 1e-3);
        EXPECT_NEAR(out.events[0].location.y, c.expected.y, 1e-3);
    }
}

TEST(SdlInput, TouchCoordinatesUseTheWindowSizeAndPixelRatio) {
    StageRig rig(1920, 1280);
    eng::Stage& stage = *rig.stage;
    SdlInputTranslator t([&stage](Vec2 pixel) { return stage.viewToLogical(pixel); });
    t.setViewSize(960, 640, 1920, 1280);
    TranslatedInput out;
    t.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), out);
    // The far corner of the window: (1, 1) is pixel (1920, 1280), the lower right, which is point
    // (480, 0) because stage y grows upwards while window y grows downwards.
    t.translate(finger(SDL_FINGERUP, 1, 1.0f, 1.0f), out);
    ASSERT_EQ(out.events.size(), 2u);
    expectTouch(out.events[0], TouchPhase::Began, 1, Vec2(240, 160));
    expectTouch(out.events[1], TouchPhase::Ended, 1, Vec2(480, 0));
}

TEST(SdlInput, ArrowsTabAndEnterBecomeFocusKeys) {
    struct Case {
        const char* name;
        SDL_Event event;
        eng::Key key;
    };
    // The keypad rows carry no modifiers, so Num Lock is off and the digits act as arrows. Shift
    // turns Tab from Next to Previous rather than marking a fine step.
    const Case cases[] = {
        {"Up", keyDown(SDLK_UP, SDL_SCANCODE_UP), eng::Key::Up},
        {"Down", keyDown(SDLK_DOWN, SDL_SCANCODE_DOWN), eng::Key::Down},
        {"Left", keyDown(SDLK_LEFT, SDL_SCANCODE_LEFT), eng::Key::Left},
        {"Right", keyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT), eng::Key::Right},
        {"keypad 8", keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8), eng::Key::Up},
        {"keypad 6", keyDown(SDLK_KP_6, SDL_SCANCODE_KP_6), eng::Key::Right},
        {"Tab", keyDown(SDLK_TAB, SDL_SCANCODE_TAB), eng::Key::Next},
        {"Shift+Tab", keyDown(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT), eng::Key::Previous},
        {"Enter", keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), eng::Key::Activate},
        {"keypad Enter", keyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), eng::Key::Activate},
        {"Space", keyDown(SDLK_SPACE, SDL_SCANCODE_SPACE), eng::Key::Activate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = identityTranslator();
        TranslatedInput out;
        t.translate(c.event, out);
        ASSERT_EQ(out.events.size(), 1u);
        EXPECT_EQ(out.events[0].kind, InputEvent::Kind::Key);
        EXPECT_EQ(out.events[0].key, c.key);
        // Enter without Alt must not toggle full screen as well as activating.
        EXPECT_TRUE(out.commands.empty());
    }
    auto t = identityTranslator();
    TranslatedInput out;
    // The last argument marks a repeat. A new translator is used, so the event is dropped for its
    // repeat flag and not because an earlier press was seen.
    t.translate(keyDown(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, 1), out);
    EXPECT_TRUE(out.events.empty()) << "a held key's repeats move nothing";
}

TEST(SdlInput, ThePointerIsFollowedWithoutAButtonHeld) {
    // The pointer is kept apart from the touches: it follows motion with no button down and adds
    // nothing to the event list.
    auto t = identityTranslator();
    EXPECT_FALSE(t.hasPointer());
    TranslatedInput out;
    t.translate(mouseMotion(120, 80), out);
    EXPECT_TRUE(out.events.empty()) << "moving without a button is no touch";
    EXPECT_TRUE(t.hasPointer());
    EXPECT_EQ(t.pointerLocation(), Vec2(120, 80));
    // A motion made from a touch must not move the pointer, or a finger on the screen would seem
    // to be a hovering mouse.
    t.translate(mouseMotion(5, 5, SDL_TOUCH_MOUSEID), out);
    EXPECT_EQ(t.pointerLocation(), Vec2(120, 80)) << "a finger is not the pointer";
    // Once the mouse leaves the window its last place means nothing, so hasPointer turns false;
    // check it before using pointerLocation.
    t.translate(windowEvent(SDL_WINDOWEVENT_LEAVE), out);
    EXPECT_FALSE(t.hasPointer());
}

TEST(SdlInput, TheLetterboxKeepsThePictureCentredAtAnySize) {
    struct Case {
        int w, h;     // drawing surface, pixels
        float scale;  // pixels per point
    };
    // The scale is the smaller of w / 480 and h / 320. For 1366x768 that is min(2.85, 2.4) = 2.4:
    // the picture is 1152 wide and leaves 107 pixels on each side. For 800x900 the width decides,
    // and the bars lie above and below. At 241x161 the two ratios nearly tie and the scale falls
    // below one.
    const Case cases[] = {{960, 640, 2.0f},    {1920, 1280, 4.0f},
                          {1366, 768, 2.4f},   {800, 900, 800.0f / 480.0f},
                          {3840, 2160, 6.75f}, {241, 161, 241.0f / 480.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        StageRig rig(c.w, c.h);
        const eng::Affine view = rig.stage->logicalToView();
        const Vec2 lowLeft = view.apply(Vec2(0, 0));
        const Vec2 topRight = view.apply(Vec2(480, 320));
        EXPECT_NEAR(topRight.x - lowLeft.x, 480.0f * c.scale, 1e-2);
        // The subtraction is turned round because the view's y grows downwards: the stage's lower
        // edge has the larger view y.
        EXPECT_NEAR(lowLeft.y - topRight.y, 320.0f * c.scale, 1e-2);
        // Equal bars on both sides of the picture.
        EXPECT_NEAR(lowLeft.x, c.w - topRight.x, 1e-2);
        EXPECT_NEAR(topRight.y, c.h - lowLeft.y, 1e-2);
        const Vec2 middle = view.apply(Vec2(240, 160));
        EXPECT_NEAR(middle.x, c.w * 0.5f, 1e-2);
        EXPECT_NEAR(middle.y, c.h * 0.5f, 1e-2);
    }
}

namespace {

SDL_Event keyUp(SDL_Keycode sym, SDL_Scancode code) {
    // Built from a key press with no modifiers and no repeat, with the type changed.
    SDL_Event e = keyDown(sym, code);
    e.type = SDL_KEYUP;
    return e;
}

SDL_Event controllerButton(Uint32 type, Uint8 button) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    // Both controller helpers use the same id, so their events seem to come from one device.
    e.cbutton.which = 3;
    e.cbutton.button = button;
    return e;
}

// SDL's range is -32768 to 32767 with 0 at rest; negative is left on the x axis and up on the y
// axis.
SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

/// "right", "-right" for a release, "shift+right" for a fine press: what `events` came to.
std::string keysOf(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += ' ';
        // A touch is written as a word instead of being skipped, so an unwanted one makes the
        // comparison fail.
        if (e.kind != InputEvent::Kind::Key) {
            out += "touch";
            continue;
        }
        // The release sign comes before the fine mark, so a fine release would read "-shift+left".
        out += std::string(e.released ? "-" : "") + (e.fine ? "shift+" : "") + eng::keyName(e.key);
    }
    return out;
}

}  // namespace

TEST(SdlInput, ShortcutKeysHeldArrowsAndShift) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        const char* keys;
    };
    // The text lists the keys in the order they came out. Arrows report their release, so a held
    // one can be followed, while R and Tab report the press alone. The last row expects an empty
    // list.
    const Case cases[] = {
        {"R, H, M",
         {keyDown(SDLK_r, SDL_SCANCODE_R), keyDown(SDLK_h, SDL_SCANCODE_H), keyDown(SDLK_m, SDL_SCANCODE_M)},
         "reset help music"},
        {"Q, E, Page Up, Page Down turn",
         {keyDown(SDLK_q, SDL_SCANCODE_Q), keyDown(SDLK_e, SDL_SCANCODE_E),
          keyDown(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), keyDown(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN)},
         "turn turn turn turn"},
        {"an arrow held and let go",
         {keyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT), keyUp(SDLK_RIGHT, SDL_SCANCODE_RIGHT)},
         "right -right"},
        {"Shift makes a fine step", {keyDown(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RSHIFT)}, "shift+left"},
        {"letting go of other keys says nothing",
         {keyUp(SDLK_r, SDL_SCANCODE_R), keyUp(SDLK_TAB, SDL_SCANCODE_TAB)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = identityTranslator();
        TranslatedInput out;
        // One translator takes the whole sequence, since a release has meaning only after the
        // press before it.
        for (const SDL_Event& e : c.events) t.translate(e, out);
        EXPECT_EQ(keysOf(out.events), c.keys);
    }
}

TEST(SdlInput, ControllerButtonsAndStickBecomeKeys) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        const char* keys;
    };
    const Uint32 down = SDL_CONTROLLERBUTTONDOWN;
    const Uint32 up = SDL_CONTROLLERBUTTONUP;
    // The stick rows bound the levels at which it acts: 9000 is too little to press, 17000
    // presses, 15000 keeps a held direction, and 2000 lets it go. The second 17000 in the wobbling
    // row gives no new press because the direction is still held. When the stick swings from 30000
    // to -30000 in one event, the old direction is released before the new one is pressed.
    const Case cases[] = {
        {"d-pad",
         {controllerButton(down, SDL_CONTROLLER_BUTTON_DPAD_UP),
          controllerButton(up, SDL_CONTROLLER_BUTTON_DPAD_UP),
          controllerButton(down, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         "up -up left"},
        {"A, B, Start",
         {controllerButton(down, SDL_CONTROLLER_BUTTON_A), controllerButton(down, SDL_CONTROLLER_BUTTON_B),
          controllerButton(down, SDL_CONTROLLER_BUTTON_START)},
         "enter escape menu"},
        {"shoulders",
         {controllerButton(down, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
          controllerButton(down, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
         "previous next"},
        {"an unmapped button", {controllerButton(down, SDL_CONTROLLER_BUTTON_X)}, ""},
        {"the stick pushed right and back",
         {stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), stick(SDL_CONTROLLER_AXIS_LEFTX, 0)},
         "right -right"},
        {"a stick wobbling near the edge presses once",
         {stick(SDL_CONTROLLER_AXIS_LEFTX, 17000), stick(SDL_CONTROLLER_AXIS_LEFTX, 15000),
          stick(SDL_CONTROLLER_AXIS_LEFTX, 17000), stick(SDL_CONTROLLER_AXIS_LEFTX, 2000)},
         "right -right"},
        {"up is negative y", {stick(SDL_CONTROLLER_AXIS_LEFTY, -30000)}, "up"},
        {"a stick swung across",
         {stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), stick(SDL_CONTROLLER_AXIS_LEFTY, -30000)},
         "down -down up"},
        {"a light touch does nothing", {stick(SDL_CONTROLLER_AXIS_LEFTX, 9000)}, ""},
        {"the right stick does nothing", {stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = identityTranslator();
        TranslatedInput out;
        for (const SDL_Event& e : c.events) t.translate(e, out);
        EXPECT_EQ(keysOf(out.events), c.keys);
        // Start gives the Menu key and B gives Escape, both as events; no button or stick movement
        // here may produce a window command.
        EXPECT_TRUE(out.commands.empty());
    }
}
