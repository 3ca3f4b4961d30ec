/*
 * Creates a named scene object, under a parent if one is given, and passes it with the stored
 * recipe to the runtime to be built. Both checks come before the creation, so a null result means
 * that no object was added.
 */
#include "engine/ObjectTemplate.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

SceneObject* ObjectTemplate::Instantiate(Runtime& runtime, SceneObject* parent) const {
    if (!recipe_) {
        Log::Error("ObjectTemplate", "no recipe for \"" + name_ + "\"; nothing created");
        return nullptr;
    }
    if (parent != nullptr && parent->IsDestroyed()) {
        Log::Error("ObjectTemplate", "parent of \"" + name_ + "\" is destroyed; nothing created");
        return nullptr;
    }
    SceneObject& copy = parent != nullptr ? parent->CreateChild(name_) : runtime.CreateObject(name_);
    runtime.BuildThenWake(copy, recipe_);
    return &copy;
}

}  // namespace engine
