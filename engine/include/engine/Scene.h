#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;

// A set of root objects loaded together. The runtime keeps two: the scene
// loaded last, and the objects that survive scene loads.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return *runtime_; }

    SceneObject& CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    // Finds an object by a path of names from a root, e.g. "Canvas/Panel".
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Runtime;

    Runtime* runtime_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Builds a scene's objects and components; they wake once the whole scene is built.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
