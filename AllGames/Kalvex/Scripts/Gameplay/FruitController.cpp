#include "Gameplay/FruitController.h"

#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Socket/SocketEventSender.h"
#include "Utility/AllAction.h"
#include "Utility/AllTags.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"

namespace Kalvex {

void FruitController::OnFixedUpdate() {
    if (auto* body = Object().GetComponent<engine::physics::PhysicsBody>())
        body->AddTorque(kSpinTorque);
}

void FruitController::OnTriggerEnter(engine::SceneObject& other) {
    if (other.Tag() != AllTags::DownCol || !Spawner::isSpawn)
        return;
    if (UIManager::instance != nullptr && UIManager::instance->isWin)
        return;
    // A fruit that fell uncut: the server answers with the lives left.
    AllAction::PlaySoundEvent.Invoke(SoundEffects::MissFruit);
    if (SocketEventSender::instance != nullptr)
        AllAction::DataSendToServer.Invoke(SocketEventSender::instance->SendMissFruit(myIndex));
}

}  // namespace Kalvex
