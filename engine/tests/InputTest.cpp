/*
 * Checks how raw finger and mouse events become per-frame touches, and how a touch finds the
 * component that receives it. The Input tests feed events and call BeginFrame by hand, since
 * events show in the touch list only once a frame begins. The PointerDown tests go through a whole
 * Runtime instead: a Picture is placed under the canvas, TapAt steps the frames, and the counters
 * tell which pictures were hit.
 */
#include "engine/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/TouchTarget.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Runs one callback before each BeginFrame and then notes the finger's phase. A frame in which the
// finger is not found adds nothing, so the result can be shorter than the list of frames. Callers
// pass the same Input twice: the const reference is for reading, feed for advancing it.
std::vector<TouchPhase> PhasesOf(const Input& input, int finger, std::vector<std::function<void()>> frames,
                                 Input& feed) {
    std::vector<TouchPhase> phases;
    for (auto& between : frames) {
        between();
        feed.BeginFrame();
        if (const Touch* t = input.FindTouch(finger))
            phases.push_back(t->phase);
    }
    return phases;
}

TEST(Input, AFingerGoesThroughItsPhasesFrameByFrame) {
    Input input;
    const auto phases = PhasesOf(input, 3,
                                 {[&] {
                                      input.FingerDown(3, {1, 1});
                                  },
                                  [] {},
                                  [&] {
                                      input.FingerMove(3, {4, 5});
                                  },
                                  [&] {
                                      input.FingerUp(3, {4, 5});
                                  },
                                  [] {}},
                                 input);
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended));
    // Five frames gave four phases: the touch stays listed for the frame in which it ended and is
    // gone in the next.
    EXPECT_EQ(input.TouchCount(), 0u);
}

TEST(Input, MovesWithinAFrameAddUpToOneDelta) {
    Input input;
    input.FingerDown(1, {0, 0});
    input.BeginFrame();
    input.FingerMove(1, {2, 0});
    input.FingerMove(1, {5, 1});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1u);
    // The delta spans the whole frame, from {0, 0} to {5, 1}; the last move alone would be {3, 1}.
    EXPECT_EQ(input.Touches()[0].delta, (Vec2{5, 1}));
    EXPECT_EQ(input.Touches()[0].position, (Vec2{5, 1}));
}

TEST(Input, ATapShorterThanAFrameStillBeginsAndThenEnds) {
    Input input;
    const auto phases = PhasesOf(input, Input::kMouseFingerId,
                                 {[&] {
                                      // Down and up both arrive before the first BeginFrame, so
                                      // the end has to be held back for a frame or Began would be
                                      // lost.
                                      input.MouseDown({3, 3});
                                      input.MouseUp({3, 3});
                                  },
                                  [] {}},
                                 input);
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Ended));
}

TEST(Input, ACancelledFingerEndsAsCanceled) {
    Input input;
    input.FingerDown(2, {0, 0});
    input.BeginFrame();
    input.FingerCancel(2);
    input.BeginFrame();
    // A canceled touch is still listed for one frame; the assertion also guards the dereference
    // below.
    ASSERT_NE(input.FindTouch(2), nullptr);
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Canceled);
}

TEST(Input, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    Input input;
    input.SetMultiTouchEnabled(false);
    input.FingerDown(1, {0, 0});
    input.FingerDown(2, {9, 9});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    // Events of the finger that was turned away must be ignored too, and must not disturb finger
    // 1, which stays Stationary.
    input.FingerMove(2, {8, 8});
    input.FingerUp(2, {8, 8});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);

    input.SetMultiTouchEnabled(true);
    input.FingerDown(4, {1, 1});
    input.BeginFrame();
    // Finger 1 was never lifted, so it and finger 4 make two.
    EXPECT_EQ(input.TouchCount(), 2u);
}

// A touch-catching picture that records the pointer-downs it receives.
class Picture : public Component, public TouchTarget {
public:
    // The two flags are independent: accepts decides whether a touch can land on this picture,
    // handles whether the event stops here or goes on to the parent.
    explicit Picture(bool accepts, bool handles = true) : accepts_(accepts), handles_(handles) {}
    bool AcceptsTouches() const override { return accepts_; }
    int downs = 0;

protected:
    bool OnPointerDown(const PointerEvent&) override {
        ++downs;
        return handles_;
    }

private:
    bool accepts_;
    bool handles_;
};

class PointerDown : public ::testing::Test {
protected:
    Picture& AddPicture(SceneObject& parent, const char* name, Vec2 at, bool accepts, bool handles = true) {
        SceneObject& o = parent.CreateChild(name);
        // The 100 by 100 rect is centered on this position: a picture at {20, 0} spans -30 to 70
        // horizontally, so a tap at x = -40 misses it but hits one at {0, 0}.
        o.transform.SetAnchoredPosition(at);
        o.transform.rectSize = {100, 100};
        return o.AddComponent<Picture>(accepts, handles);
    }
    void TapAt(Vec2 p) {
        runtime.GetInput().FingerDown(0, p);
        // The press gets a frame of its own before the release, and the second step completes the
        // release so that the next tap can use finger 0 again.
        runtime.Step();
        runtime.GetInput().FingerUp(0, p);
        runtime.Step();
    }

    Runtime runtime;
    // Must stay below runtime, because members are initialized in order of declaration and this
    // one is created by it.
    SceneObject& canvas = runtime.CreateObject("canvas");
};

TEST_F(PointerDown, ReachesTheTopmostAcceptingObjectOnly) {
    Picture& board = AddPicture(canvas, "board", {0, 0}, true);
    Picture& token = AddPicture(canvas, "token", {20, 0}, true);
    Picture& glass = AddPicture(canvas, "glass", {0, 0}, false);  // drawn on top, lets touches through
    TapAt({30, 10});
    EXPECT_EQ(token.downs, 1);
    EXPECT_EQ(board.downs, 0);
    EXPECT_EQ(glass.downs, 0);

    TapAt({-40, 0});  // only the board is under this point
    EXPECT_EQ(board.downs, 1);
    TapAt({500, 500});
    // The sum is still 2, so the tap outside both rects reached neither.
    EXPECT_EQ(board.downs + token.downs, 2);
}

TEST_F(PointerDown, SkipsInactiveAndDisabledTargets) {
    Picture& board = AddPicture(canvas, "board", {0, 0}, true);
    Picture& hidden = AddPicture(canvas, "hidden", {0, 0}, true);
    Picture& off = AddPicture(canvas, "off", {0, 0}, true);
    hidden.Object().SetActive(false);
    off.SetEnabled(false);
    TapAt({0, 0});
    EXPECT_EQ(board.downs, 1);
    EXPECT_EQ(hidden.downs + off.downs, 0);
}

TEST_F(PointerDown, TheDrawingOrderHookDecidesWhatIsOnTop) {
    Picture& low = AddPicture(canvas, "low", {0, 0}, true);
    Picture& high = AddPicture(canvas, "high", {0, 0}, true);
    runtime.SetDrawingOrderHook([&](std::vector<SceneObject*>& order) {
        // Moves low to the end and keeps the others in their order: low, high becomes high, low.
        // The last object is drawn on top and so is hit first.
        std::stable_partition(order.begin(), order.end(), [&](SceneObject* o) { return o != &low.Object(); });
    });
    TapAt({0, 0});
    EXPECT_EQ(low.downs, 1);
    EXPECT_EQ(high.downs, 0);
}

TEST_F(PointerDown, AnUnhandledTouchTravelsToTheParent) {
    SceneObject& button = canvas.CreateChild("button");
    Picture& handler = button.AddComponent<Picture>(false);  // handles, does not catch touches
    Picture& label = AddPicture(button, "label", {0, 0}, true, false);
    TapAt({0, 0});
    // The label catches the touch but returns false, so the event goes on to the button. The
    // handler does not accept touches, so its one call can only have come that way.
    EXPECT_EQ(label.downs, 1);
    EXPECT_EQ(handler.downs, 1);
}

}  // namespace
}  // namespace engine
