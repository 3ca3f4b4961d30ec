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
  parent.AddComponent<HookRecorder>(journal);
  shown.AddComponent<HookRecorder>(journal);
  hidden.AddComponent<HookRecorder>(journal);
  EXPECT_THAT(journal, ElementsAre("parent.wake", "parent.enable", "shown.wake", "shown.enable"));

  journal.clear();
  parent.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("parent.disable", "shown.disable"));
  EXPECT_FALSE(shown.ActiveInHierarchy());
  EXPECT_TRUE(shown.ActiveSelf());

  journal.clear();
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("parent.enable", "shown.enable"));
  EXPECT_FALSE(hidden.ActiveInHierarchy());

  journal.clear();
  hidden.SetActive(true);  // first activation: it wakes now
  EXPECT_THAT(journal, ElementsAre("hidden.wake", "hidden.enable"));
}

}  // namespace
}  // namespace engine
