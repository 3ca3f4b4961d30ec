/*
 * Implements the object tree: activity, components, parenting, placement and destruction. A parent
 * owns its children and a scene its roots, so moving an object means detaching its owning pointer
 * and handing it to another list. Whether an object is active in the hierarchy is cached, and
 * RefreshActive must run after anything that affects it. Destruction marks the whole subtree, runs
 * disable hooks and then destroy hooks, and finally buries the object with the runtime, which
 * frees it later. World placement is not cached but worked out through the parents on each call.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/PointerEvent.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Hooks may add or remove components and children while we walk them, so
// walks go over a copy of the pointers (the objects stay in memory until the
// frame ends).
std::vector<Component*> Snapshot(const std::vector<std::unique_ptr<Component>>& components) {
    std::vector<Component*> out;
    out.reserve(components.size());
    for (const auto& c : components)
        out.push_back(c.get());
    return out;
}

// A zero parent scale cannot be undone; such an axis keeps its local value.
float DivideOrKeep(float value, float by, float keep) { return by != 0.0f ? value / by : keep; }

}  // namespace

SceneObject::SceneObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(&runtime), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// Only this object's own flag changes. Children keep theirs, so a child switched off by itself
// stays off when its parent comes back.
void SceneObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    // Reads the parent's cached state, which must already be up to date; that is why the walk goes
    // from parents to children.
    const bool now = activeSelf_ && !destroyed_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // An unchanged state ends the walk here, as nothing below can have changed either. Switching
    // off a parent thus never reaches the components of a child that was already off.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    const std::vector<Component*> components = Snapshot(components_);
    // Routines are stopped for all components before the first disable hook runs.
    if (!now) {
        for (Component* c : components)
            runtime_->GetRoutines().StopAllOf(*c);
    }
    for (Component* c : components) {
        if (activeInHierarchy_ != now)
            return;  // a hook flipped us back; that call did the rest
        c->Refresh();
    }
    std::vector<SceneObject*> kids;
    kids.reserve(children_.size());
    for (const auto& k : children_)
        kids.push_back(k.get());
    for (SceneObject* k : kids) {
        if (activeInHierarchy_ != now)
            return;
        // A child that a hook moved elsewhere was already refreshed by SetParent.
        if (k->parent_ == this)
            k->RefreshActive();
    }
}

// An object's own components come first, then each child's subtree; this is the order in which
// updates run.
void SceneObject::CollectLive(std::vector<Component*>& out) const {
    if (!activeInHierarchy_)
        return;  // nothing below an inactive object runs
    for (const auto& c : components_) {
        if (c->live_)
            out.push_back(c.get());
    }
    for (const auto& k : children_)
        k->CollectLive(out);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    // Listed before Refresh, because the hooks it may run can already look for this component or
    // remove it.
    components_.push_back(std::move(component));
    if (destroyed_) {
        // Still stored, so the caller's pointer stays usable, but it never wakes on a destroyed
        // object.
        c->MarkDestroyed();
        return;
    }
    c->Refresh();
}

void SceneObject::RemoveComponent(Component& component) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end() || component.IsDestroyed())
        return;
    runtime_->GetRoutines().StopAllOf(component);
    // Both flags are read before the component is marked, and decide which hooks are owed:
    // OnDisabled only if it was live, OnDestroyed only if it ever woke.
    const bool woken = component.woken_;
    const bool wasLive = component.live_;
    // Marked before the hooks run, so a hook that removes the same component again returns at the
    // check above.
    component.MarkDestroyed();
    if (wasLive)
        RunGuarded(name_, [&] { component.OnDisabled(); });
    if (woken)
        RunGuarded(name_, [&] { component.OnDestroyed(); });
    // Found again: the hooks may have changed the list.
    it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end())
        return;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    // Buried rather than deleted, since a walk over copied pointers, or one of the component's own
    // hooks, may still be running.
    runtime_->Bury(std::move(owned));
}

void SceneObject::Destroy() {
    if (destroyed_)
        return;
    // The whole subtree is marked before any hook runs, so a hook can no longer move a child out,
    // and destroying a child from a hook does nothing. The subtree is then buried in one piece
    // with its top object.
    MarkDestroyed();
    RefreshActive();  // disable hooks, parents before children; routines stop
    RunDestroyHooks();
    if (std::unique_ptr<SceneObject> self = Detach())
        runtime_->Bury(std::move(self));
}

void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    for (const auto& k : children_)
        k->MarkDestroyed();
}

void SceneObject::RunDestroyHooks() {
    for (Component* c : Snapshot(components_)) {
        if (c->IsDestroyed())
            continue;
        const bool woken = c->woken_;
        // RefreshActive does nothing for an object that was already inactive, so routines are
        // stopped here as well.
        runtime_->GetRoutines().StopAllOf(*c);
        c->MarkDestroyed();
        if (woken)
            RunGuarded(name_, [c] { c->OnDestroyed(); });
    }
    std::vector<SceneObject*> kids;
    for (const auto& k : children_)
        kids.push_back(k.get());
    for (SceneObject* k : kids)
        k->RunDestroyHooks();
}

// Found through parent_ or scene_, so an object must be detached before either of them changes;
// otherwise the wrong list would be searched.
SceneObject::Children& SceneObject::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    runtime_->MarkLiveSetChanged();  // the update order follows the hierarchy
    Children& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (it == siblings.end())
        return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

// Changes only the scene pointers of the subtree; the caller moves the owning pointer between the
// lists.
void SceneObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (const auto& k : children_)
        k->MoveToScene(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (destroyed_ || parent == parent_)
        return;
    // Walks up from the new parent. Meeting this object on the way would mean a ring of objects
    // owning each other, cut off from every scene.
    for (const SceneObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Error("SceneObject", "cannot put \"" + name_ + "\" under its own descendant");
            return;
        }
    }
    if (parent != nullptr && parent->destroyed_) {
        Log::Error("SceneObject", "cannot put \"" + name_ + "\" under a destroyed object");
        return;
    }
    // Taken while the old parent still applies; PlaceInWorld later turns these values into local
    // ones under the new parent.
    const Vec3 worldPosition = WorldPosition();
    const Vec3 worldScale = WorldScale();
    const float worldRotation = WorldRotation();
    std::unique_ptr<SceneObject> self = Detach();
    parent_ = parent;
    if (keepWorldPlacement)
        PlaceInWorld(worldPosition, worldScale, worldRotation);
    if (parent != nullptr) {
        // Joining a parent from another scene takes the whole subtree along. Without a parent, the
        // object becomes a root of the scene it is in.
        if (parent->scene_ != scene_)
            MoveToScene(*parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActive();
}

// Undoes WorldPosition step by step: subtract the parent's position, turn back by its rotation,
// divide by its scale. With a parent at (10, 0), turned 90 degrees and scaled by 2, the world
// point (10, 4) gives the offset (0, 4), turned back (4, 0), and the local position (2, 0).
void SceneObject::SetWorldPose(Vec3 position, float rotation) {
    if (parent_ == nullptr) {
        transform.localPosition = position;
        transform.rotation = rotation;
        return;
    }
    const Vec3 parentScale = parent_->WorldScale();
    const float parentRotation = parent_->WorldRotation();
    const Vec3 offset = position - parent_->WorldPosition();
    const float radians = -parentRotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec3 turned{offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z};
    const Vec3 keep = transform.localPosition;
    transform.localPosition = {DivideOrKeep(turned.x, parentScale.x, keep.x),
                               DivideOrKeep(turned.y, parentScale.y, keep.y),
                               DivideOrKeep(turned.z, parentScale.z, keep.z)};
    transform.rotation = rotation - parentRotation;
}

void SceneObject::PlaceInWorld(Vec3 position, Vec3 scale, float rotation) {
    SetWorldPose(position, rotation);
    if (parent_ == nullptr) {
        transform.localScale = scale;
        return;
    }
    const Vec3 parentScale = parent_->WorldScale();
    const Vec3 keepScale = transform.localScale;
    // Scales multiply down the tree, so a world scale of 6 under a parent scale of 2 becomes a
    // local 3.
    transform.localScale = {DivideOrKeep(scale.x, parentScale.x, keepScale.x),
                            DivideOrKeep(scale.y, parentScale.y, keepScale.y),
                            DivideOrKeep(scale.z, parentScale.z, keepScale.z)};
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*runtime_, *scene_, std::move(name));
    child->parent_ = this;
    // Set directly, since a new child has no components whose hooks would have to run.
    child->activeInHierarchy_ = activeInHierarchy_;
    // A child made under a destroyed object, for instance by a destroy hook, is born destroyed.
    if (destroyed_)
        child->destroyed_ = true;
    children_.push_back(std::move(child));
    return *children_.back();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& k : children_) {
        if (k->name_ != first || k->destroyed_)
            continue;
        if (slash == std::string_view::npos)
            return k.get();
        // Several children may share a name: for "HUD/Score", a first "HUD" without a "Score" does
        // not end the search.
        if (SceneObject* found = k->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
    const Children& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    runtime_->MarkLiveSetChanged();
    Children& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    // An index beyond the end means the last place: with four siblings, 9 becomes 3.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // Moves the object up and closes the gap: in A B C D, taking A from 0 to 2 gives B C A D.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        // The opposite direction: in A B C D, taking D from 3 to 1 gives A D B C.
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(Siblings().size() - 1); }

void SceneObject::SurviveSceneLoads() {
    if (destroyed_)
        return;
    // Only roots can be kept on their own, so the object first leaves its parent, which would be
    // destroyed with its scene.
    if (parent_ != nullptr)
        SetParent(nullptr);
    Scene& survivors = runtime_->SurvivorScene();
    if (scene_ == &survivors)
        return;
    // Detached while scene_ still names the old scene. Activity needs no refresh, as for a root it
    // does not depend on the scene.
    std::unique_ptr<SceneObject> self = Detach();
    MoveToScene(survivors);
    survivors.roots_.push_back(std::move(self));
}

float SceneObject::WorldRotation() const {
    return transform.rotation + (parent_ != nullptr ? parent_->WorldRotation() : 0.0f);
}

Vec3 SceneObject::WorldScale() const {
    return parent_ != nullptr ? Scaled(parent_->WorldScale(), transform.localScale) : transform.localScale;
}

Vec3 SceneObject::WorldPosition() const {
    if (parent_ == nullptr)
        return transform.localPosition;
    // The local position is scaled, then turned, then shifted by the parent; SetWorldPose relies
    // on exactly this order.
    const Vec3 p = Scaled(transform.localPosition, parent_->WorldScale());
    const float radians = parent_->WorldRotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return parent_->WorldPosition() + Vec3{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

Rect SceneObject::WorldRect() const {
    const Vec3 position = WorldPosition();
    const Vec3 scale = WorldScale();
    // Sizes are made positive for mirrored objects: 100 by 50 under a scale of (-2, 1) gives 200
    // by 50. Rotation does not enter into it.
    return {{position.x, position.y},
            {std::abs(transform.rectSize.x * scale.x), std::abs(transform.rectSize.y * scale.y)}};
}

void SceneObject::SendTriggerEnter(SceneObject& other) {
    for (Component* c : Snapshot(components_)) {
        // Asked anew for each component, as an earlier one's hook may have disabled or removed it.
        if (c->IsActiveAndEnabled())
            RunGuarded(name_, [&] { c->OnTriggerEnter(other); });
    }
}

bool SceneObject::SendPointerDown(const PointerEvent& event) {
    // The event climbs from the object that was hit towards the root and stops after the first
    // object on which a component handled it.
    for (SceneObject* o = this; o != nullptr; o = o->parent_) {
        bool handled = false;
        for (Component* c : Snapshot(o->components_)) {
            if (c->IsActiveAndEnabled())
                RunGuarded(o->name_, [&] { handled = c->OnPointerDown(event) || handled; });
        }
        if (handled)
            return true;
    }
    return false;
}

}  // namespace engine
