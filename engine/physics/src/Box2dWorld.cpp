/*
 * Drives a Box2D world step by step and keeps each collider's shape on the nearest body at or
 * above its object, or on a static body made for it alone. Adding or changing a body or collider
 * only marks colliders in changed_; Step makes their shapes again before it moves anything. During
 * the Box2D step BeginContact just queues sensor pairs in enters_, which are delivered once the
 * records have written their objects. records_ owns the bodies, while bodies_, loneBodies_ and
 * attachedTo_ hold plain pointers to them that must not outlive a record.
 */
#include "Box2dWorld.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "Units.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine::physics {

namespace {

// Box2D's own advice for games: enough for stacks, cheap for a few dozen bodies.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* up = object.Parent(); up != nullptr; up = up->Parent())
        ++depth;
    return depth;
}

bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &root)
            return true;
    }
    return false;
}

Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

Vec2 Turned(Vec2 v, float degrees) {
    const float radians = ToRadians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Box2dWorld::Box2dWorld(Vec2 gravity) : world_(ToB2(gravity)) { world_.SetContactListener(this); }

Box2dWorld::~Box2dWorld() {
    // Members are destroyed in reverse order, so records_ destroys its bodies while world_ still
    // exists; with no listener set, that calls nothing back into this half-destroyed object.
    world_.SetContactListener(nullptr);
    for (auto& [collider, units] : colliders_)
        collider->attachedTo_ = nullptr;
}

BodyRecord& Box2dWorld::AddBody(PhysicsBody& body, float unitsPerMetre) {
    records_.push_back(std::make_unique<BodyRecord>(world_, body.Object(), &body, unitsPerMetre));
    BodyRecord& record = *records_.back();
    bodies_[&body] = &record;
    // Colliders at or below this object may hang on a body further up or on a lone one; the next
    // step moves them here unless a nearer body claims them.
    MarkSubtreeChanged(body.Object());
    return record;
}

void Box2dWorld::RemoveBody(PhysicsBody& body) {
    const auto it = bodies_.find(&body);
    if (it == bodies_.end())
        return;
    BodyRecord* record = it->second;
    // This entry must go with the record, or NearestBody would hand out a destroyed one.
    bodies_.erase(it);
    MarkSubtreeChanged(body.Object());
    DestroyRecord(record);
}

void Box2dWorld::AddCollider(Collider& collider, float unitsPerMetre) {
    colliders_[&collider] = unitsPerMetre;
    changed_.insert(&collider);
}

void Box2dWorld::RemoveCollider(Collider& collider) {
    Detach(collider);
    colliders_.erase(&collider);
    changed_.erase(&collider);
}

void Box2dWorld::MarkChanged(Collider& collider) {
    // An unregistered collider must stay out of changed_: ResolveColliders may read its units with
    // colliders_.at, which throws for an unknown key.
    if (colliders_.count(&collider) != 0)
        changed_.insert(&collider);
}

void Box2dWorld::MarkSubtreeChanged(const SceneObject& object) {
    for (auto& [collider, units] : colliders_) {
        if (IsWithin(collider->Object(), object))
            changed_.insert(collider);
    }
}

void Box2dWorld::DestroyRecord(BodyRecord* record) {
    // Box2D destroys the shapes with the body; their colliders are left without one.
    for (auto& [collider, units] : colliders_) {
        if (collider->attachedTo_ == record) {
            collider->attachedTo_ = nullptr;
            changed_.insert(collider);
        }
    }
    std::erase_if(loneBodies_, [record](const auto& entry) { return entry.second == record; });
    std::erase_if(records_, [record](const auto& owned) { return owned.get() == record; });
}

void Box2dWorld::Detach(Collider& collider) {
    // Detaching first leaves attachedTo_ null, so DestroyRecord below does not put a lone collider
    // back into changed_, which would have its shape made again at every step.
    if (collider.attachedTo_ != nullptr)
        collider.attachedTo_->Detach(collider);
    const auto lone = loneBodies_.find(&collider);
    if (lone != loneBodies_.end())
        DestroyRecord(lone->second);
}

BodyRecord* Box2dWorld::NearestBody(const Collider& collider) const {
    for (const SceneObject* at = &collider.Object(); at != nullptr; at = at->Parent()) {
        if (const auto* body = at->GetComponent<PhysicsBody>()) {
            const auto it = bodies_.find(body);
            // A body component that is not in the world is passed over, and the search goes on
            // upwards.
            if (it != bodies_.end())
                return it->second;
        }
    }
    return nullptr;
}

void Box2dWorld::ResolveColliders() {
    if (changed_.empty())
        return;
    // The loop works from a copy because Detach can reach DestroyRecord, which inserts into
    // changed_ and could invalidate a loop over the set itself.
    const std::vector<Collider*> changed(changed_.begin(), changed_.end());
    changed_.clear();
    for (Collider* collider : changed) {
        Detach(*collider);
        BodyRecord* body = NearestBody(*collider);
        if (body == nullptr) {
            records_.push_back(
                std::make_unique<BodyRecord>(world_, collider->Object(), nullptr, colliders_.at(collider)));
            body = records_.back().get();
            loneBodies_[collider] = body;
        }
        // The shape's place in the body's frame, from where both objects are now.
        const SceneObject& bodyObject = body->Object();
        const SceneObject& shapeObject = collider->Object();
        const Vec3 bodyAt = bodyObject.WorldPosition();
        const Vec3 shapeAt = shapeObject.WorldPosition();
        const Vec2 shapeCentre = Vec2{shapeAt.x, shapeAt.y} + Turned(collider->Offset(), shapeObject.WorldRotation());
        // Undoing the body's rotation brings the difference into its frame: with the body at (2,
        // 0) turned 90 degrees and the shape centre at (2, 3), (0, 3) becomes (3, 0).
        const Vec2 inBody = Turned(shapeCentre - Vec2{bodyAt.x, bodyAt.y}, -bodyObject.WorldRotation());
        const float angle = ToRadians(shapeObject.WorldRotation() - bodyObject.WorldRotation());
        collider->MakeFixture(*body, inBody * (1.0f / body->UnitsPerMetre()), angle);
    }
}

void Box2dWorld::Step(float seconds) {
    ResolveColliders();
    for (const auto& record : records_)
        record->BeforeStep(seconds);
    world_.Step(seconds, kVelocityIterations, kPositionIterations);
    // Parents first: writing a parent moves its children, whose own write must come after.
    std::vector<BodyRecord*> order;
    order.reserve(records_.size());
    for (const auto& record : records_)
        order.push_back(record.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return Depth(a->Object()) < Depth(b->Object()); });
    for (BodyRecord* record : order)
        record->AfterStep();
    DeliverEnters();
}

void Box2dWorld::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->IsSensor() || b->IsSensor())
        enters_.emplace_back(ColliderOf(a), ColliderOf(b));
}

// The pointer is looked up before it is read through, since an earlier hook may have removed the
// collider. One still registered but without a shape, for instance because its body was removed,
// does not count as live either.
bool Box2dWorld::IsLive(const Collider* collider) const {
    const auto it = colliders_.find(const_cast<Collider*>(collider));
    return it != colliders_.end() && collider->attachedTo_ != nullptr;
}

void Box2dWorld::DeliverEnters() {
    // A hook may destroy objects, or make new ones whose enters come next step.
    const auto enters = std::move(enters_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    enters_.clear();
    for (const auto& [a, b] : enters) {
        Tell(*a, *b);
        Tell(*b, *a);
    }
}

// A collider on its body's own object, as a lone collider is, gets a single call.
void Box2dWorld::Tell(Collider& heard, Collider& other) {
    if (!IsLive(&heard) || !IsLive(&other))
        return;
    SceneObject& bodyObject = heard.attachedTo_->Object();
    heard.Object().SendTriggerEnter(other.Object());
    // The body's own object hears of what its shapes on children meet.
    if (&bodyObject != &heard.Object() && IsLive(&heard) && IsLive(&other))
        bodyObject.SendTriggerEnter(other.Object());
}

}  // namespace engine::physics
