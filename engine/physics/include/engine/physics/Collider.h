#pragma once
// The shape of a body (PhysicsBody.h): the collider belongs to the body on its
// object, or else to the nearest body above it; without any, it is a static
// shape of its own (a wall). Sizes and offsets are world units of the body's
// frame.
//
// A trigger does not push or stop anything; when another collider starts to
// overlap it, both objects hear of it through their components' trigger-contact
// hook (OnTriggerEnter), once for each start of an overlap of the two, and so
// does the object of each side's body when the collider sits on a child of it.
// Two triggers meet as well; two solid colliders do not call the hook.
//
// The shape is in the world while the component is active and enabled; a new
// or changed shape joins at the next step. Main thread only.

#include <memory>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine::physics {

class BodyRecord;
class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // From the object's position, in its world units.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Tells the world that the shape changed, so that it is made again before the next step.
    void ShapeChanged();

private:
    friend class BodyRecord;
    friend class Box2dWorld;

    // Adds the shape to `body`, centred at `centreMetres` of the body's frame and
    // turned by `angleRadians` from it.
    virtual void MakeFixture(BodyRecord& body, Vec2 centreMetres, float angleRadians) = 0;

    std::shared_ptr<PhysicsWorld> world_;
    BodyRecord* attachedTo_ = nullptr;  // set by the world once the shape is made
    Vec2 offset_;
    bool trigger_ = false;
};

}  // namespace engine::physics
