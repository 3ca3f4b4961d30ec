#pragma once
// The Box2D side of a PhysicsWorld: the b2World, one BodyRecord per body,
// which body each collider's shape belongs to, and the trigger enters of a
// step, held until the step is over (Box2D forbids changing the world from
// inside its callbacks, and a trigger hook may destroy objects).

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "BodyRecord.h"
#include "engine/Vec2.h"

namespace engine::physics {

class Collider;
class PhysicsBody;

class Box2dWorld : public b2ContactListener {
public:
    explicit Box2dWorld(Vec2 gravity);
    ~Box2dWorld() override;
    Box2dWorld(const Box2dWorld&) = delete;
    Box2dWorld& operator=(const Box2dWorld&) = delete;

    b2World& World() { return world_; }
    std::size_t BodyCount() const { return records_.size(); }

    BodyRecord& AddBody(PhysicsBody& body, float unitsPerMetre);
    void RemoveBody(PhysicsBody& body);
    void AddCollider(Collider& collider, float unitsPerMetre);
    void RemoveCollider(Collider& collider);
    // The collider's shape is made again before the next step.
    void MarkChanged(Collider& collider);

    void Step(float seconds);

private:
    void BeginContact(b2Contact* contact) override;

    // Gives every changed collider its shape on the body it now belongs to.
    void ResolveColliders();
    BodyRecord* NearestBody(const Collider& collider) const;
    void Detach(Collider& collider);
    void DestroyRecord(BodyRecord* record);
    // Colliders on `object` and below it may belong to another body now.
    void MarkSubtreeChanged(const SceneObject& object);
    bool IsLive(const Collider* collider) const;
    void DeliverEnters();
    // `heard`'s object, and its body's object when that is another, hear of `other`.
    void Tell(Collider& heard, Collider& other);

    b2World world_;
    std::vector<std::unique_ptr<BodyRecord>> records_;
    std::unordered_map<const PhysicsBody*, BodyRecord*> bodies_;
    // The static body of each collider that has no body of its own or above it.
    std::unordered_map<const Collider*, BodyRecord*> loneBodies_;
    std::unordered_map<Collider*, float> colliders_;  // with the units per metre they were added under
    std::unordered_set<Collider*> changed_;
    std::vector<std::pair<Collider*, Collider*>> enters_;
};

}  // namespace engine::physics
