#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Transform.h"

namespace engine {

class Runtime;
class Scene;
struct PointerEvent;

// A node of a scene: a name, a tag, an active flag, a place in the hierarchy,
// a transform and the components that give it behaviour.
//
// Objects are made by a Scene, by Runtime::CreateObject or by CreateChild, and
// owned by their parent (or their scene when they are a root). Destroying one
// runs its hooks at once; its memory is released at the end of the frame, so a
// pointer held during the frame stays valid (check IsDestroyed()).
class SceneObject {
public:
    SceneObject(Runtime& runtime, Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Transform transform;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Moves the object under `parent` as its last child; null makes it a root of
    // its scene. By default it stays where it is on screen (its local values are
    // recomputed against the new parent); with keepWorldPlacement false its local
    // values are kept instead.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    SceneObject& CreateChild(std::string name);
    // Finds a descendant by a path of names separated by '/', e.g. "Panel/Close".
    SceneObject* FindChild(std::string_view path) const;

    // Position among the siblings (or among the scene's roots); later ones draw on top.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed())
                out.push_back(t);
        }
        return out;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }
    // Runs the component's disable and destroy hooks and detaches it.
    void RemoveComponent(Component& component);

    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Keeps this object (made a root if it is not) when another scene is loaded.
    void SurviveSceneLoads();

    Runtime& GetRuntime() const { return *runtime_; }
    Scene& GetScene() const { return *scene_; }

    // World placement, combining the parents' positions, scales and rotations.
    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;
    float WorldRotation() const;  // degrees
    // Sets the local position and rotation that put the object at this world
    // position and rotation under its parent; the scale stays (the physics
    // layer places its bodies' objects so).
    void SetWorldPose(Vec3 position, float rotation);
    // The object's rectangle in world units (axis-aligned; rotation is not applied to it).
    Rect WorldRect() const;

    // Delivered by the physics layer.
    void SendTriggerEnter(SceneObject& other);
    // Offers a touch to this object's components, then to its parents', until one handles it.
    bool SendPointerDown(const PointerEvent& event);

private:
    friend class Runtime;
    friend class Scene;

    using Children = std::vector<std::unique_ptr<SceneObject>>;

    void Attach(std::unique_ptr<Component> component);
    // Appends the active, enabled components of this subtree in hierarchy order.
    void CollectLive(std::vector<Component*>& out) const;
    // Recomputes the hierarchy-active flag and runs the hooks that its change calls for.
    void RefreshActive();
    void RunDestroyHooks();
    void MarkDestroyed();
    void MoveToScene(Scene& scene);
    // Sets the local values that put the object at this world placement under its parent.
    void PlaceInWorld(Vec3 position, Vec3 scale, float rotation);
    Children& Siblings() const;
    std::unique_ptr<SceneObject> Detach();

    Runtime* runtime_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Children children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
