// SDL touch and mouse events travel through the event pump into the runtime's
// touches and reach the topmost object that accepts them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessScene.h"
#include "engine/PointerEvent.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/ui/Button.h"

namespace engine::sdl {
namespace {

using testing::HeadlessScene;

// Records the pointer-downs its object receives and, every frame, the phase of
// the finger that touched it.
class TouchRecorder : public Component {
public:
    std::vector<Vec2> downs;
    std::vector<TouchPhase> phases;

protected:
    bool OnPointerDown(const PointerEvent& event) override {
        downs.push_back(event.position);
        // Remembering the finger here lets OnUpdate follow it, and returning true accepts the
        // touch for this object.
        finger_ = event.fingerId;
        return true;
    }
    void OnUpdate() override {
        if (finger_ < 0)
            return;
        // The lookup gives null once the input no longer holds the finger, and such frames add no
        // phase.
        if (const Touch* touch = GetRuntime().GetInput().FindTouch(finger_))
            phases.push_back(touch->phase);
    }

private:
    // Negative means no finger has touched the object yet. It is not reset on release, so a later
    // touch simply replaces it.
    int finger_ = -1;
};

class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() : pump_(scene_.GetRuntime(), scene_.GetSceneRenderer()) {
        // Events are polled inside Step, so whatever a test pushes beforehand is handled in that
        // same frame.
        scene_.GetRuntime().SetPollHook([this] { pump_.Poll(); });
        // SDL's event queue is shared by the whole process; leftovers from window setup or an
        // earlier test would otherwise arrive in the first Step.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A finger event at a pixel of the 540 x 960 screen.
    static void PushFinger(Uint32 type, float px, float py) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 77;
        // SDL reports finger positions as fractions of the window, so pixels are divided by the
        // screen size: 320 of 540 becomes about 0.593.
        event.tfinger.x = px / HeadlessScene::kScreen.width;
        event.tfinger.y = py / HeadlessScene::kScreen.height;
        SDL_PushEvent(&event);
    }

    void Step() { scene_.GetRuntime().Step(); }

    // Must be declared before pump_, because members are built in this order and the pump is
    // constructed from the scene's runtime and renderer.
    HeadlessScene scene_;
    SdlEventPump pump_;
};

TEST_F(TouchInputTest, FingerDownMoveUpReachesTheTopObjectWithItsPhases) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    ui::Image& under = HeadlessScene::AddImage(canvas, "Under", {0.0f, 0.0f}, {400.0f, 400.0f}, render::kWhite);
    ui::Image& over = HeadlessScene::AddImage(canvas, "Over", {100.0f, 0.0f}, {200.0f, 200.0f}, render::kWhite);
    auto& underRecorder = under.Object().AddComponent<TouchRecorder>();
    auto& overRecorder = over.Object().AddComponent<TouchRecorder>();
    Step();  // one frame drawn, so the view knows the screen

    PushFinger(SDL_FINGERDOWN, 320.0f, 480.0f);  // canvas (100, 0): on both, "Over" on top
    Step();
    PushFinger(SDL_FINGERMOTION, 330.0f, 470.0f);
    Step();
    // A frame without a finger event is what turns the phase from Moved to Stationary.
    Step();
    PushFinger(SDL_FINGERUP, 330.0f, 470.0f);
    Step();

    ASSERT_EQ(overRecorder.downs.size(), 1u);
    EXPECT_FLOAT_EQ(overRecorder.downs[0].x, 100.0f);
    EXPECT_FLOAT_EQ(overRecorder.downs[0].y, 0.0f);
    EXPECT_TRUE(underRecorder.downs.empty());
    // Began is in the list because the pointer-down is delivered before OnUpdate runs in the same
    // frame.
    EXPECT_EQ(overRecorder.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                                            TouchPhase::Stationary, TouchPhase::Ended}));
    // The runtime numbers fingers itself, so SDL's finger 77 is found as 1, and it can still be
    // looked up after the frame in which it was lifted.
    const Touch* touch = scene_.GetRuntime().GetInput().FindTouch(1);
    ASSERT_NE(touch, nullptr);
    // A pixel is two canvas units, measured from the centre (270, 480) with y pointing up: (330 -
    // 270) * 2 = 120 and (480 - 470) * 2 = 20.
    EXPECT_FLOAT_EQ(touch->position.x, 120.0f);
    EXPECT_FLOAT_EQ(touch->position.y, 20.0f);
}

TEST_F(TouchInputTest, ImagesThatRefuseTouchesLetThemThroughToTheButtonBelow) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    ui::Image& buttonImage = HeadlessScene::AddImage(canvas, "Button", {0.0f, 0.0f}, {300.0f, 120.0f}, render::kWhite);
    auto& button = buttonImage.Object().AddComponent<ui::Button>();
    int clicks = 0;
    button.AddClickListener([&] { ++clicks; });
    // Added after the button with the same rectangle, so it lies on top and would take the press
    // if it accepted touches.
    ui::Image& glow = HeadlessScene::AddImage(canvas, "Glow", {0.0f, 0.0f}, {300.0f, 120.0f}, render::kWhite);
    glow.SetAcceptsTouches(false);
    Step();

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // The centre of the screen, which is the centre of both images.
    click.button.x = 270;
    click.button.y = 480;
    SDL_PushEvent(&click);
    Step();
    // The click counts on the press: no button-up has been sent yet.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(buttonImage.StateTint(), ui::Button::kPressedTint);

    // Disabled while still held down: the tint must change at once, without waiting for a frame.
    button.SetInteractable(false);
    EXPECT_EQ(buttonImage.StateTint(), ui::Button::kDisabledTint);
    // The release has to come first so that the next button-down is a new press, which the
    // disabled button must then ignore.
    click.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&click);
    Step();
    click.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&click);
    Step();
    EXPECT_EQ(clicks, 1);
}

// Recorded app-state hooks of one component.
class AppStateRecorder : public Component {
public:
    // Both hooks write to one list, tagged 'p' or 'f', so that their order relative to each other
    // can be checked.
    std::vector<std::pair<char, bool>> calls;

protected:
    void OnAppPause(bool paused) override { calls.emplace_back('p', paused); }
    void OnAppFocus(bool focused) override { calls.emplace_back('f', focused); }
};

TEST_F(TouchInputTest, WindowEventsBecomePauseAndFocusAndEscapeIsBack) {
    auto& recorder = scene_.GetRuntime().CreateObject("App").AddComponent<AppStateRecorder>();
    int backs = 0;
    pump_.SetBackHandler([&] { ++backs; });
    Step();
    for (Uint8 windowEvent : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                              SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        // Handle is called directly, bypassing the queue, so the hooks have run by the time it
        // returns and no Step is needed.
        pump_.Handle(event);
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    pump_.Handle(key);
    key.key.repeat = 1;  // a held key is one press
    pump_.Handle(key);
    // Losing focus comes before the pause and regaining it after the resume, in the order the
    // window events were sent.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::pair<char, bool>>{{'f', false}, {'p', true}, {'p', false}, {'f', true}}));
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace engine::sdl
