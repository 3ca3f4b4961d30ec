/*
 * Exercises the lifecycle, hierarchy and placement rules of scene objects. Each test builds its
 * own Runtime, creates objects in it, changes them and compares the outcome with exact expected
 * values. The hook tests let recorders append "object.hook" strings to a journal and clear it
 * after the set-up, so that the next comparison covers just the step under test. The order of
 * entries is part of the expectation, because ElementsAre compares position by position. The
 * remaining tests look at parent links, sibling order, path lookup and world coordinates instead.
 */
#include "engine/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

using test::HookRecorder;
using ::testing::ElementsAre;

TEST(SceneObject, DeactivatingAParentDisablesItsActiveChildrenOnly) {
    std::vector<std::string> journal;  // outlives the runtime, whose end runs destroy hooks
    Runtime runtime;
    SceneObject& parent = runtime.CreateObject("parent");
    SceneObject& shown = parent.CreateChild("shown");
    SceneObject& hidden = parent.CreateChild("hidden");
    hidden.SetActive(false);
    // The recorders come after hidden has been switched off, so hidden's recorder stays asleep
    // while the other two wake and enable inside AddComponent.
    parent.AddComponent<HookRecorder>(journal);
    shown.AddComponent<HookRecorder>(journal);
    hidden.AddComponent<HookRecorder>(journal);
    EXPECT_THAT(journal, ElementsAre("parent.wake", "parent.enable", "shown.wake", "shown.enable"));

    journal.clear();
    // This changes the effective state of shown but not its own flag, which is what lets the
    // parent bring it back later. hidden was inactive already and so gets no second disable.
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("parent.disable", "shown.disable"));
    EXPECT_FALSE(shown.ActiveInHierarchy());
    EXPECT_TRUE(shown.ActiveSelf());

    journal.clear();
    // Enable comes without wake here, since a component wakes once in its life. hidden stays off
    // because its own flag is still false.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("parent.enable", "shown.enable"));
    EXPECT_FALSE(hidden.ActiveInHierarchy());

    journal.clear();
    hidden.SetActive(true);  // first activation: it wakes now
    EXPECT_THAT(journal, ElementsAre("hidden.wake", "hidden.enable"));
}

TEST(SceneObject, DestroyRunsDisableThenDestroyHooksAndKeepsMemoryUntilTheFrameEnds) {
    std::vector<std::string> journal;
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    SceneObject& child = root.CreateChild("child");
    root.AddComponent<HookRecorder>(journal);
    child.AddComponent<HookRecorder>(journal);
    journal.clear();

    // The disable pass covers the whole subtree before the first destroy hook runs, parent before
    // child in both passes.
    root.Destroy();
    EXPECT_THAT(journal, ElementsAre("root.disable", "child.disable", "root.destroy", "child.destroy"));
    EXPECT_TRUE(child.IsDestroyed());  // still readable until the frame ends
    // Lookup and the scene's root list drop the object at once, although its memory stays until
    // the frame ends.
    EXPECT_EQ(runtime.FindObject("root"), nullptr);
    EXPECT_EQ(runtime.CurrentScene().RootCount(), 0u);

    journal.clear();
    root.Destroy();  // a second destroy is a no-op
    // The frame end releases both objects, so from here on root and child must not be touched; the
    // test reads just the journal.
    runtime.Step();
    EXPECT_TRUE(journal.empty());
}

TEST(SceneObject, ComponentsOfAnObjectThatWasNeverActiveAreNotWokenOrDestroyed) {
    std::vector<std::string> journal;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("never");
    // Switched off before the component arrives, so the recorder never wakes. A destroy hook is
    // paired with an earlier wake, hence the empty journal.
    object.SetActive(false);
    object.AddComponent<HookRecorder>(journal);
    object.Destroy();
    EXPECT_TRUE(journal.empty());
}

TEST(SceneObject, RemovingAComponentRunsItsHooksAndHidesIt) {
    std::vector<std::string> journal;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("o");
    HookRecorder& recorder = object.AddComponent<HookRecorder>(journal);
    journal.clear();
    object.RemoveComponent(recorder);
    EXPECT_THAT(journal, ElementsAre("o.disable", "o.destroy"));
    // The component is gone from lookup and count as soon as RemoveComponent returns, without
    // waiting for a frame.
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(object.ComponentCount(), 0u);
    runtime.Step();
}

TEST(SceneObject, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Runtime runtime;
    SceneObject& parent = runtime.CreateObject("p");
    SceneObject& a = parent.CreateChild("a");
    SceneObject& b = parent.CreateChild("b");
    SceneObject& c = parent.CreateChild("c");
    EXPECT_EQ(b.SiblingIndex(), 1u);

    // The order goes from a, b, c to c, a, b, then to c, b, a once a is last, and to c, a, b again
    // once b is moved to the end. That leaves a at index 1.
    c.SetAsFirstSibling();
    EXPECT_EQ(&parent.Child(0), &c);
    EXPECT_EQ(&parent.Child(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(&parent.Child(2), &a);
    b.SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(&parent.Child(2), &b);
    EXPECT_EQ(a.SiblingIndex(), 1u);
}

TEST(SceneObject, ReparentingMovesTheObjectAndFollowsTheNewParentsActiveState) {
    std::vector<std::string> journal;
    Runtime runtime;
    SceneObject& shelf = runtime.CreateObject("shelf");
    SceneObject& hiddenShelf = runtime.CreateObject("hidden");
    hiddenShelf.SetActive(false);
    SceneObject& box = shelf.CreateChild("box");
    box.AddComponent<HookRecorder>(journal);
    journal.clear();

    // box is awake and enabled under an active parent; the new parent is inactive, so the move
    // itself causes one disable, without a destroy or a new wake.
    box.SetParent(&hiddenShelf);
    EXPECT_EQ(shelf.ChildCount(), 0u);
    EXPECT_EQ(box.Parent(), &hiddenShelf);
    EXPECT_THAT(journal, ElementsAre("box.disable"));
    EXPECT_EQ(runtime.FindObject("hidden/box"), &box);

    // A null parent turns box into a root of the scene, so its effective state depends on its own
    // flag alone, which was never cleared.
    box.SetParent(nullptr);
    EXPECT_TRUE(box.ActiveInHierarchy());
    EXPECT_EQ(runtime.FindObject("box"), &box);
}

TEST(SceneObject, ReparentingKeepsTheWorldPlacementUnlessToldNotTo) {
    Runtime runtime;
    SceneObject& box = runtime.CreateObject("box");
    box.transform.localPosition = {100, 0, 0};
    box.transform.localScale = {2, 2, 1};
    box.transform.rotation = 90.0f;
    SceneObject& token = runtime.CreateObject("token");
    token.transform.localPosition = {100, 50, 0};

    // token lies (0, 50) away from box. Undoing the 90 degree turn gives (50, 0), and dividing by
    // the scale of 2 gives the local position (25, 0). Local scale and rotation have to become 0.5
    // and -90 degrees for the world values to stay at 1 and 0.
    token.SetParent(&box);
    EXPECT_NEAR(token.WorldPosition().x, 100.0f, 1e-4f);
    EXPECT_NEAR(token.WorldPosition().y, 50.0f, 1e-4f);
    EXPECT_NEAR(token.transform.localPosition.x, 25.0f, 1e-4f);  // 50 up is 25 along the turned, doubled x
    EXPECT_NEAR(token.transform.localPosition.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(token.WorldScale().x, 1.0f);
    EXPECT_FLOAT_EQ(token.WorldRotation(), 0.0f);

    SceneObject& slot = runtime.CreateObject("slot");
    slot.transform.localPosition = {-10, -10, 0};
    // With false the local values are kept and the world placement changes instead: 25 under a
    // parent at -10 lands at 15.
    token.SetParent(&slot, false);
    EXPECT_NEAR(token.transform.localPosition.x, 25.0f, 1e-4f);
    EXPECT_NEAR(token.WorldPosition().x, 15.0f, 1e-4f);
}

TEST(SceneObject, RefusesToBecomeItsOwnDescendant) {
    Runtime runtime;
    SceneObject& top = runtime.CreateObject("top");
    SceneObject& middle = top.CreateChild("middle");
    SceneObject& bottom = middle.CreateChild("bottom");
    // Accepting this would close a loop of parents, and a walk towards the root would never end.
    // The call leaves both links and the path as they were.
    top.SetParent(&bottom);
    EXPECT_EQ(top.Parent(), nullptr);
    EXPECT_EQ(bottom.Parent(), &middle);
    EXPECT_EQ(runtime.FindObject("top/middle/bottom"), &bottom);
}

TEST(SceneObject, WorldRectCombinesParentPositionAndScale) {
    Runtime runtime;
    SceneObject& canvas = runtime.CreateObject("canvas");
    canvas.transform.localPosition = {100, 50, 0};
    canvas.transform.localScale = {2, 2, 1};
    SceneObject& button = canvas.CreateChild("button");
    button.transform.SetAnchoredPosition({10, -5});
    button.transform.rectSize = {30, 20};

    // The centre is (100, 50) + 2 * (10, -5) = (120, 40) and the size is doubled to 60 by 40. The
    // rectangle therefore spans x from 90 to 150 and y from 20 to 60, which puts 149 just inside
    // and 151 just outside.
    const Rect rect = button.WorldRect();
    EXPECT_FLOAT_EQ(rect.center.x, 120.0f);
    EXPECT_FLOAT_EQ(rect.center.y, 40.0f);
    EXPECT_FLOAT_EQ(rect.size.x, 60.0f);
    EXPECT_FLOAT_EQ(rect.size.y, 40.0f);
    EXPECT_TRUE(rect.Contains({149, 59}));
    EXPECT_FALSE(rect.Contains({151, 40}));
}

TEST(SceneObject, WorldPositionTurnsWithTheParentsRotation) {
    Runtime runtime;
    SceneObject& arm = runtime.CreateObject("arm");
    arm.transform.rotation = 90.0f;
    SceneObject& hand = arm.CreateChild("hand");
    hand.transform.localPosition = {10, 0, 0};
    // Positive angles turn x towards y, so (10, 0) becomes (0, 10). The tolerance is needed
    // because the cosine of 90 degrees is not exactly zero in floating point.
    EXPECT_NEAR(hand.WorldPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(hand.WorldPosition().y, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
