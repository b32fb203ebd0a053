/*
 * Checks how Input turns raw events into per-frame pointer, back key and window state. Events are
 * queued first, by injection or through the SDL event queue, and take effect at the next
 * PollEvents. Edges such as down, up and back pressed last for one poll, while held lasts until a
 * release. The SDL tests also settle which device owns the pointer when fingers and mouse act
 * together.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Input.h"

namespace tw::test {
namespace {

// Groups the three pointer states so one comparison checks them together, and an unexpected extra
// flag fails the test as well.
struct Flags {
    bool down, held, up;
    bool operator==(const Flags&) const = default;
};
Flags Of(const Input& in) { return {in.PointerDown(), in.PointerHeld(), in.PointerUp()}; }

TEST(InputTest, InjectedPointerGivesPerFrameStates) {
    Input in;
    in.InjectPointer(PointerPhase::Down, {10, 20});
    in.PollEvents();
    EXPECT_EQ(Of(in), (Flags{true, true, false}));
    EXPECT_EQ(in.PointerPosition(), (Vec2{10, 20}));

    in.InjectPointer(PointerPhase::Move, {30, 60});
    in.PollEvents();
    EXPECT_EQ(Of(in), (Flags{false, true, false}));
    // The delta is the movement since the previous poll: 30 - 10 and 60 - 20.
    EXPECT_EQ(in.PointerDelta(), (Vec2{20, 40}));

    in.PollEvents();  // nothing happened: still held, no delta
    EXPECT_EQ(Of(in), (Flags{false, true, false}));
    EXPECT_EQ(in.PointerDelta(), (Vec2{0, 0}));

    in.InjectPointer(PointerPhase::Up, {30, 60});
    in.PollEvents();
    EXPECT_EQ(Of(in), (Flags{false, false, true}));
    in.PollEvents();
    EXPECT_EQ(Of(in), (Flags{false, false, false}));

    // A tap inside one frame shows both edges and leaves nothing held.
    in.InjectPointer(PointerPhase::Down, {5, 5});
    in.InjectPointer(PointerPhase::Up, {5, 5});
    in.PollEvents();
    // Both edges are reported although the press was over before the poll. Code that looks only at
    // held would miss this tap.
    EXPECT_EQ(Of(in), (Flags{true, false, true}));
    ASSERT_EQ(in.FrameEvents().size(), 2u);

    // A release without a press is nothing.
    in.InjectPointer(PointerPhase::Up, {1, 1});
    in.PollEvents();
    EXPECT_EQ(Of(in), (Flags{false, false, false}));

    in.InjectBack();
    in.PollEvents();
    EXPECT_TRUE(in.BackPressed());
    in.PollEvents();
    EXPECT_FALSE(in.BackPressed());
}

// Feeds Input through the real SDL queue. SDL must be initialised before a push, and the screen
// size is fixed because finger positions are fractions of it.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        in.SetScreenSize(1080, 1920);
    }
    void TearDown() override { SDL_Quit(); }

    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered and a negative
    // value on error. It copies the event, so passing a local is fine.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // x and y run from 0 to 1 across the screen, not in pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so motion and button events must each fill their own member,
        // including which.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        Push(e);
    }
    // For a size change a and b are the new width and height; the other window events here leave
    // them at 0.
    static void Window(Uint8 ev, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        e.window.data1 = a;
        e.window.data2 = b;
        Push(e);
    }
    Input in;
};

TEST_F(SdlInputTest, FirstFingerDrivesThePointerAndShutsTheMouseOut) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID);  // the same touch, synthesized
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);                    // a second finger
    in.PollEvents();
    EXPECT_TRUE(in.PointerDown());
    EXPECT_EQ(in.PointerPosition(), (Vec2{540, 480}));
    // The synthesized mouse press and the second finger added no events. Otherwise one touch would
    // count as two presses.
    EXPECT_EQ(in.FrameEvents().size(), 1u);

    Mouse(SDL_MOUSEMOTION, 10, 10);  // a real mouse while the finger holds
    Finger(SDL_FINGERMOTION, 2, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    in.PollEvents();
    // Only finger 1 moved the pointer: 0.5 * 1920 = 960. The mouse and finger 2 were ignored.
    EXPECT_EQ(in.PointerPosition(), (Vec2{540, 960}));

    Finger(SDL_FINGERUP, 2, 0.1f, 0.1f);
    in.PollEvents();
    EXPECT_TRUE(in.PointerHeld());
    Finger(SDL_FINGERUP, 1, 0.25f, 0.5f);
    in.PollEvents();
    EXPECT_TRUE(in.PointerUp());
    EXPECT_EQ(in.PointerPosition(), (Vec2{270, 960}));

    // With no finger down the mouse works; a finger then takes over.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    in.PollEvents();
    EXPECT_TRUE(in.PointerDown());
    Finger(SDL_FINGERDOWN, 3, 0.0f, 0.0f);
    Mouse(SDL_MOUSEBUTTONUP, 100, 200);
    in.PollEvents();
    // The finger took over the press that the mouse began, so the mouse release no longer ends it.
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Vec2{0, 0}));
}

TEST_F(SdlInputTest, BackKeyAndWindowEvents) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    WindowEvents w = in.PollEvents();
    EXPECT_TRUE(in.BackPressed());
    EXPECT_FALSE(w.quit);
    Key(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // key repeat: held, not pressed again
    in.PollEvents();
    EXPECT_FALSE(in.BackPressed());
    EXPECT_TRUE(in.BackHeld());
    // Escape is released first so that the other back key counts as a fresh press.
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    in.PollEvents();
    EXPECT_TRUE(in.BackPressed());

    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    w = in.PollEvents();
    EXPECT_TRUE(w.resized);
    EXPECT_TRUE(w.minimized);
    EXPECT_EQ(w.width, 720);
    // The resize event also updates the size Input itself uses, replacing the 1920 from SetUp.
    EXPECT_EQ(in.ScreenHeight(), 1280);

    // Losing focus ends a press, so no drag is left hanging.
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    in.PollEvents();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    w = in.PollEvents();
    EXPECT_TRUE(w.focusLost);
    // No finger-up event was pushed; Input produces the release itself when focus goes.
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    w = in.PollEvents();
    EXPECT_TRUE(w.focusGained && w.restored && w.quit);
    // Window events are reported for one poll only, so the earlier resize does not show up again.
    EXPECT_FALSE(w.resized);
}

}  // namespace
}  // namespace tw::test
