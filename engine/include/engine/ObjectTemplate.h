#pragma once

#include <functional>
#include <string>

namespace engine {

class Runtime;
class SceneObject;

// A recipe for an object that a scene makes copies of while it runs (an
// emoji, a thrown fruit, a blade trail). Each copy is built afresh by the
// recipe; its components wake only once the whole copy is built, so links the
// recipe sets between them are in place, and start before their first update.
class ObjectTemplate {
public:
    using Recipe = std::function<void(SceneObject& copy)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Recipe recipe);

    const std::string& Name() const { return name_; }
    bool IsSet() const { return static_cast<bool>(recipe_); }

    // A new copy under `parent` (a root of the current scene when null); null,
    // with a log line, when there is no recipe or the parent is destroyed.
    SceneObject* Instantiate(Runtime& runtime, SceneObject* parent = nullptr) const;

private:
    std::string name_;
    Recipe recipe_;
};

}  // namespace engine
