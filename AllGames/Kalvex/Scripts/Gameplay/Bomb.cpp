/*
 * Carries a thrown bomb from its flight to its strike. The physics callbacks drive it: each fixed
 * step adds spin, and a trigger contact either silences the fuse at the removal wall or hands the
 * blade to Strike. Strike makes its checks first and changes nothing until they pass, then sets
 * isStruck_ and runs the ending through the spawner, the interface and the sound event. The report
 * follows in a delayed call, so the object has to outlive that delay.
 */
#include "Gameplay/Bomb.h"

#include <algorithm>

#include "Gameplay/BladeSpawn.h"
#include "Gameplay/SoundMaster.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/TimedRemoval.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Socket/SocketEventSender.h"
#include "Utility/AllAction.h"
#include "Utility/AllTags.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "Bomb";
constexpr std::string_view kBombTag = "Bomb";

}  // namespace

void Bomb::OnWake() { Object().SetTag(std::string(kBombTag)); }

void Bomb::OnStart() {
    // Links set in the scene win; the lookup only fills the empty ones. Later uses still test for
    // null.
    if (rb == nullptr)
        rb = Object().GetComponent<engine::physics::PhysicsBody>();
    if (collider == nullptr)
        collider = Object().GetComponent<engine::physics::CircleCollider>();
    // The fuse is an effect: silent while the player has turned effects off.
    if (fuse != nullptr)
        fuse->SetMute(!SoundMaster::IsSoundOn());
}

void Bomb::StopFuse() {
    if (fuse != nullptr)
        fuse->Stop();
}

void Bomb::PlayFuse() {
    // A fuse that is already playing is left alone, so repeated calls do not restart its sound.
    if (fuse != nullptr && !fuse->IsPlaying())
        fuse->Play();
}

void Bomb::OnFixedUpdate() {
    if (rb != nullptr && !isStruck_)
        rb->AddTorque(kSpinTorque);
}

void Bomb::OnTriggerEnter(engine::SceneObject& other) {
    if (other.Tag() == AllTags::DownCol) {
        StopFuse();
    } else if (other.Tag() == AllTags::Blade) {
        Strike(other);
    }
}

void Bomb::Strike(engine::SceneObject& blade) {
    BladeSpawn* bladeSpawn = BladeSpawn::instance;
    if (isStruck_ || bladeSpawn == nullptr || !bladeSpawn->IsBladeLive())
        return;
    // A blade whose finger has lifted only lingers for its trail: it cuts nothing and strikes nothing.
    if (bladeSpawn->FindTouch(blade) == nullptr)
        return;
    Spawner* spawner = Spawner::instance;
    // Only a bomb the server threw and that is still in play can be struck.
    if (spawner == nullptr || std::find(spawner->spawnedBombList.begin(), spawner->spawnedBombList.end(), &Object()) ==
                                  spawner->spawnedBombList.end()) {
        engine::Log::Warning(kLogName, "a strike of " + Object().Name() + ", which was not thrown, is ignored");
        return;
    }
    // Set before any effect, so a second blade contact returns at the first check and the fixed
    // step adds no more torque.
    isStruck_ = true;
    engine::platform::DeviceServices::Current().Vibrate();
    if (UIManager* ui = UIManager::instance; ui != nullptr && ui->reasonTxt != nullptr)
        ui->reasonTxt->SetText(LanguageHandler::GetDynamicTextString("Bomb_Struck"));
    // The call captures this bomb; it runs at 0.21 s, well before the removal set below at 4.5 s.
    CallAfter("DelayEventSend", kReportDelaySeconds, [this] { DelayEventSend(); });
    // Misses stop counting, and what falls from here on is removed at once.
    Spawner::isSpawn = false;
    Spawner::hitBomb = &Object();
    spawner->StopBladeSlice(false);
    AllAction::PlaySoundEvent.Invoke(SoundEffects::BombExplode);
    StopFuse();
    if (collider != nullptr)
        collider->SetEnabled(false);
    blade.SetActive(false);
    if (rb != nullptr)
        rb->Freeze();
    const engine::Vec3 here = Object().WorldPosition();
    StartRoutine(spawner->SpawnTriangle(here));
    spawner->ActiveTempCol();
    // The object stays in the scene for its explosion, but both lists hold plain pointers, so it
    // leaves them now rather than when it is destroyed.
    std::erase(spawner->spawnedBombList, &Object());
    if (UIManager* ui = UIManager::instance)
        std::erase(ui->oldBombList, &Object());
    Object().AddComponent<TimedRemoval>(kRemovalSeconds);
    engine::Log::Info(kLogName, "Bomb struck at " + std::to_string(here.x) + ", " + std::to_string(here.y));
}

void Bomb::DelayEventSend() {
    if (SocketEventSender::instance != nullptr)
        AllAction::DataSendToServer.Invoke(SocketEventSender::instance->SendCutFruitData(myIndex));
}

}  // namespace Kalvex
