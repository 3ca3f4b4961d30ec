/*
 * Checks that a template builds a new object tree on each Instantiate and holds back the wake
 * hooks until its recipe is done. The recipe adds a Fruit, a child and two HookRecorders; the
 * recorders write to one shared journal, which shows the order of hooks across both objects. Fruit
 * records what it could see at wake time.
 */
#include "engine/ObjectTemplate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

using test::HookRecorder;
using ::testing::ElementsAre;

// Needs a link that the recipe sets after adding it.
class Fruit : public Component {
public:
    SceneObject* half = nullptr;
    // Stays false if OnWake runs as soon as the component is added, because the recipe sets half
    // only later.
    bool linkedAtWake = false;

protected:
    void OnWake() override { linkedAtWake = half != nullptr; }
};

class Templates : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Runtime runtime;
    SceneObject& spawner = runtime.CreateObject("spawner");
    // The recipe captures the fixture and writes to its journal through it, so copies must not
    // outlive the fixture. Runtime is declared after journal and is therefore destroyed before it.
    ObjectTemplate fruit{"Fruit", [this](SceneObject& copy) {
                             copy.SetTag("Fruit");
                             Fruit& f = copy.AddComponent<Fruit>();
                             copy.AddComponent<HookRecorder>(journal);
                             f.half = &copy.CreateChild("half");
                             f.half->AddComponent<HookRecorder>(journal);
                         }};
};

TEST_F(Templates, EachCopyIsBuiltAfreshAndWakesOnceComplete) {
    SceneObject* first = fruit.Instantiate(runtime, &spawner);
    SceneObject* second = fruit.Instantiate(runtime, &spawner);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Fruit");
    EXPECT_EQ(first->Tag(), "Fruit");
    EXPECT_EQ(spawner.ChildCount(), 2u);
    EXPECT_TRUE(first->GetComponent<Fruit>()->linkedAtWake);
    EXPECT_EQ(first->GetComponent<Fruit>()->half->Parent(), first);

    // Drops the wake and enable entries made by Instantiate, leaving just those of the step.
    journal.clear();
    runtime.Step();  // started before their first update
    // Both copies carry the same names, so each pair appears twice: four starts for the two trees,
    // then four updates.
    EXPECT_THAT(journal, ElementsAre("Fruit.start", "half.start", "Fruit.start", "half.start", "Fruit.update",
                                     "half.update", "Fruit.update", "half.update"));
}

TEST_F(Templates, ACopyUnderAnInactiveParentWakesWhenItIsShown) {
    spawner.SetActive(false);
    SceneObject* copy = fruit.Instantiate(runtime, &spawner);
    EXPECT_TRUE(journal.empty());
    spawner.SetActive(true);
    // Each object is woken and enabled before its child is.
    EXPECT_THAT(journal, ElementsAre("Fruit.wake", "Fruit.enable", "half.wake", "half.enable"));
    EXPECT_TRUE(copy->GetComponent<Fruit>()->linkedAtWake);
}

TEST_F(Templates, AnEmptyTemplateOrADestroyedParentCreatesNothing) {
    EXPECT_EQ(ObjectTemplate().Instantiate(runtime), nullptr);
    spawner.Destroy();
    EXPECT_EQ(fruit.Instantiate(runtime, &spawner), nullptr);
    // Destroy takes the spawner out of the scene at once, and the refused copy was not left behind
    // as a root.
    EXPECT_EQ(runtime.CurrentScene().RootCount(), 0u);
}

}  // namespace
}  // namespace engine
