/*
 * Owns a scene's root objects in order, which is also their update order, and resolves
 * slash-separated paths from them.
 */
#include "engine/Scene.h"

#include "engine/SceneObject.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*runtime_, *this, std::move(name));
    // A root has no parent to inherit from, and without components there are no hooks to run.
    object->activeInHierarchy_ = true;
    roots_.push_back(std::move(object));
    return *roots_.back();
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first || root->IsDestroyed())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // A miss goes on to the next root of the same name.
        if (SceneObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}  // namespace engine
