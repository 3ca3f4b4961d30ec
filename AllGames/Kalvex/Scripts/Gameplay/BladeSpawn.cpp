/*
 * Turns touches into blades, and the fruits those blades cut into reports for the server. OnUpdate
 * hands each touch to HandleTouch, which keeps one record per finger in `touches` and drives that
 * record's BladeSlice; `blades_` also holds blades whose finger has just lifted. CollectCut marks
 * a fruit and adds its number to `cutFruitObjrct`, and the first cut starts FruitEventSender,
 * which waits out the combo window and passes the numbers to SendReport. ResetAllGame drops this
 * state and switches `isBlade` off, so cuts are refused until it is set again.
 */
#include "Gameplay/BladeSpawn.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Gameplay/BladeSlice.h"
#include "Gameplay/CutMark.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Socket/SocketEventSender.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/ScreenView.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "BladeSpawn";
constexpr std::string_view kBladeNamePrefix = "Touch ";
constexpr std::string_view kLingerCallPrefix = "BladeLinger";

float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void BladeSpawn::OnWake() {
    instance = this;
    const auto cameras = GetRuntime().FindComponents<engine::ui::OrthographicCamera>(true);
    cam = cameras.empty() ? nullptr : cameras.front();
    // One finger at a time: a second finger neither cuts nor moves the blade.
    GetRuntime().GetInput().SetMultiTouchEnabled(false);
}

// Paired with the detach in OnDisabled, so a reset reaches this component only while it is
// enabled.
void BladeSpawn::OnEnabled() {
    resetRegistration_.Attach(AllAction::ResetAll, [this] { ResetAllGame(); });
}

void BladeSpawn::OnDisabled() { resetRegistration_.Detach(); }

void BladeSpawn::OnDestroyed() {
    // Another BladeSpawn may have taken over `instance` in its OnWake; clearing it then would cut
    // off the live one.
    if (instance == this) {
        instance = nullptr;
        cam = nullptr;
    }
}

// The linked UIManager comes first, the shared one second, and the result may be null. Without one
// the game counts as running, the gameplay panel as shown and no question as open, but
// BladeDisable reports false.
const UIManager* BladeSpawn::Interface() const { return uiManager != nullptr ? uiManager : UIManager::instance; }

bool BladeSpawn::IsGameOver() const {
    const UIManager* ui = Interface();
    return ui != nullptr && ui->isWin;
}

bool BladeSpawn::GameplayShown() const {
    const UIManager* ui = Interface();
    return ui == nullptr || ui->IsPanelActive(GamePanels::Gameplay);
}

bool BladeSpawn::QuestionShown() const {
    const UIManager* ui = Interface();
    return ui != nullptr && ui->IsLeaveConfirmationOpen();
}

bool BladeSpawn::IsBladeLive() const { return isBlade && IsActiveAndEnabled() && !IsGameOver(); }

void BladeSpawn::OnUpdate() {
    if (IsGameOver() || !GameplayShown())
        return;
    // A question over the match takes the finger: answering it cuts nothing,
    // and the blade of the tap that opened it goes.
    if (QuestionShown()) {
        DestroyBlade();
        return;
    }
    const std::vector<engine::Touch>& reported = GetRuntime().GetInput().Touches();
    // A false from HandleTouch ends the frame's loop, so later touches in the list are skipped.
    for (const engine::Touch& touch : reported) {
        if (!HandleTouch(touch))
            break;
    }
    if (reported.empty())
        DestroyBlade();
}

bool BladeSpawn::HandleTouch(const engine::Touch& touch) {
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            engine::SceneObject* blade = CreateBlade(touch);
            TouchLocations& record = touches.emplace_back(touch.fingerId, blade);
            record.startPos = MousePos(touch.position);
            return true;
        }
        case engine::TouchPhase::Moved: {
            // BladeDisable also shows or hides the blade, so this test has an effect beyond its
            // answer.
            if (touches.empty() || !BladeDisable())
                return false;
            TouchLocations* record = FindFinger(touch.fingerId);
            if (record == nullptr)
                return true;
            const engine::Vec3 here = MousePos(touch.position);
            record->endPos = here;
            // Measured from the previous move, as `startPos` is set to `here` below. Short moves
            // don't add up: two of half kSwishDistance each play no sound.
            record->distance = FlatDistance(record->startPos, record->endPos);
            if (record->distance >= kSwishDistance)
                AllAction::PlaySoundEvent.Invoke(SoundEffects::Blade);
            record->startPos = here;
            if (record->blade != nullptr) {
                if (auto* slice = record->blade->GetComponent<BladeSlice>())
                    slice->ContinueSlicing(here);
            }
            return true;
        }
        case engine::TouchPhase::Stationary: {
            if (touches.empty())
                return false;
            TouchLocations* record = FindFinger(touch.fingerId);
            if (record != nullptr && record->blade != nullptr) {
                if (auto* slice = record->blade->GetComponent<BladeSlice>())
                    slice->Rest();
            }
            return true;
        }
        case engine::TouchPhase::Ended: {
            if (touches.empty())
                return false;
            TouchLocations* record = FindFinger(touch.fingerId);
            if (record == nullptr)
                return true;
            if (record->blade != nullptr)
                DestroyBladeObject(record->blade);
            // The pointer lies inside the vector, so its distance from data() is the index: the
            // second record gives 1. It is invalid after the erase and must not be used again.
            touches.erase(touches.begin() + (record - touches.data()));
            return true;
        }
        case engine::TouchPhase::Canceled:
            return true;
    }
    return true;
}

engine::SceneObject* BladeSpawn::CreateBlade(const engine::Touch& touch) {
    engine::SceneObject* blade = bladeTrailTemplate.Instantiate(GetRuntime());
    if (blade == nullptr)
        return nullptr;
    // Its name is how a fruit finds the touch that cut it.
    blade->SetName(std::string(kBladeNamePrefix) + std::to_string(touch.fingerId));
    blades_.push_back(blade);
    if (auto* slice = blade->GetComponent<BladeSlice>())
        slice->StartSlicing(MousePos(touch.position));
    return blade;
}

// Goes from canvas units to screen pixels to the world; a missing scaler counts as scale 1.
// Without a camera the touch position is taken as the world position. The result is also stored in
// `Mousepos`.
engine::Vec3 BladeSpawn::MousePos(engine::Vec2 touchPos) {
    // Touches come in canvas units; the camera maps screen pixels to the world.
    engine::Vec2 world = touchPos;
    if (cam != nullptr) {
        const auto screen = engine::platform::DeviceServices::Current().ScreenSize();
        const auto scalers = GetRuntime().FindComponents<engine::ui::CanvasScaler>(false);
        const float scale = scalers.empty() ? 1.0f : scalers.front()->ScaleFactor(screen);
        const engine::ui::ScreenView view = engine::ui::ScreenView::For(screen, scale);
        world = cam->ScreenToWorld(view, view.CanvasToScreen().Apply(touchPos));
    }
    Mousepos = {world.x, world.y, 0.0f};
    return Mousepos;
}

// Gives the first record's blade the state of `isBladeShow` and returns that state; true means the
// blade is shown. HandleTouch moves no blade on false.
bool BladeSpawn::BladeDisable() {
    const UIManager* ui = Interface();
    const bool show = ui != nullptr && ui->isBladeShow;
    if (!touches.empty() && touches.front().blade != nullptr)
        touches.front().blade->SetActive(show);
    return show;
}

// Takes lingering blades too. The records go with them, since they point at the same objects.
void BladeSpawn::DestroyBlade() {
    for (engine::SceneObject* blade : blades_) {
        if (!blade->IsDestroyed())
            blade->Destroy();
    }
    blades_.clear();
    touches.clear();
}

void BladeSpawn::DestroyBladeObject(engine::SceneObject* blade) {
    static std::uint64_t lingerCount = 0;
    // The counter gives each call its own name, such as BladeLinger1 and then BladeLinger2, so two
    // pending ones can't be confused. The captured pointer is only compared until it is found in
    // `blades_`.
    CallAfter(std::string(kLingerCallPrefix) + std::to_string(++lingerCount), kBladeLingerSeconds, [this, blade] {
        // Only a blade still ours: DestroyBlade may have taken it meanwhile.
        const auto it = std::find(blades_.begin(), blades_.end(), blade);
        if (it == blades_.end())
            return;
        blades_.erase(it);
        if (!blade->IsDestroyed())
            blade->Destroy();
    });
}

// The result points into `touches` and holds only until a record is added or removed.
TouchLocations* BladeSpawn::FindFinger(std::int32_t fingerId) {
    const auto it = std::find_if(touches.begin(), touches.end(),
                                 [fingerId](const TouchLocations& record) { return record.fingerID == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

TouchLocations* BladeSpawn::FindTouch(const engine::SceneObject& blade) {
    const auto it = std::find_if(touches.begin(), touches.end(), [&blade](const TouchLocations& record) {
        return record.blade != nullptr && record.blade->Name() == blade.Name();
    });
    return it == touches.end() ? nullptr : &*it;
}

// True means the cut counts, also for a fruit that was marked before; false means it is ignored.
bool BladeSpawn::CollectCut(engine::SceneObject& fruit, const engine::SceneObject& blade) {
    if (!IsBladeLive())
        return false;
    // One blade can meet a fruit with both its tip and its edge; the mark keeps the number from
    // being listed twice.
    if (fruit.GetComponent<CutMark>() != nullptr)
        return true;
    TouchLocations* record = FindTouch(blade);
    if (record == nullptr)
        return false;
    const FruitController* controller = fruit.GetComponent<FruitController>();
    const Spawner* thrower = spawner != nullptr ? spawner : Spawner::instance;
    const bool thrown =
        thrower != nullptr && std::find(thrower->spawnedFruitsList.begin(), thrower->spawnedFruitsList.end(), &fruit) !=
                                  thrower->spawnedFruitsList.end();
    if (controller == nullptr || !thrown) {
        engine::Log::Warning(kLogName, "a cut of " + fruit.Name() + ", which was not thrown, is ignored");
        return false;
    }
    fruit.AddComponent<CutMark>();
    record->fruitNumbers.push_back(&fruit);
    // Copies the index at the moment of the cut, so the report doesn't have to look at the fruit
    // when the window ends.
    cutFruitObjrct.push_back({&fruit, controller->myIndex});
    if (!isFruitCollectionOn) {
        isFruitCollectionOn = true;
        fruitEventRoutine = StartRoutine(FruitEventSender());
    }
    return true;
}

// The window runs from the first cut and later cuts don't extend it. Fruits 4, 0 and 7 cut within
// it go out as one report, [4,0,7].
engine::Routine BladeSpawn::FruitEventSender() {
    co_await engine::WaitSeconds{kComboWindowSeconds};
    try {
        if (cutFruitObjrct.empty()) {
            isFruitCollectionOn = false;
            co_return;
        }
        // A game that ended meanwhile reports nothing; the next reset closes the window.
        if (IsGameOver())
            co_return;
        std::vector<std::int32_t> numbers;
        numbers.reserve(cutFruitObjrct.size());
        for (const CutFruit& cut : cutFruitObjrct)
            numbers.push_back(cut.myIndex);
        SendReport(numbers);
        if (numbers.size() == 1 && !touches.empty())
            touches.front().fruitNumbers.clear();
        isFruitCollectionOn = false;
        cutFruitObjrct.clear();
    } catch (const std::exception& error) {
        engine::Log::Error(kLogName, std::string("the cut report failed: ") + error.what());
    }
}

// Expects at least one number; its caller has ruled out an empty list. One number goes out as a
// single cut, more as a combo. Without a sender the cuts are lost, as the caller clears the list
// afterwards.
void BladeSpawn::SendReport(const std::vector<std::int32_t>& numbers) {
    SocketEventSender* sender = SocketEventSender::instance;
    if (sender == nullptr) {
        engine::Log::Warning(kLogName, "no sender: a cut of " + std::to_string(numbers.size()) + " is not reported");
        return;
    }
    const std::string text =
        numbers.size() == 1 ? sender->SendCutFruitData(numbers.front()) : sender->ComboFruitSend(numbers);
    engine::Log::Info(kLogName, "cut report || " + text);
    AllAction::DataSendToServer.Invoke(text);
}

void BladeSpawn::ResetAllGame() {
    lifeUpdate = 0;
    DestroyBlade();
    isBlade = false;
    cutFruitObjrct.clear();
    isFruitCollectionOn = false;
    // Ends a window that is still waiting, so that it can't report or clear cuts of the next game.
    StopRoutine(fruitEventRoutine);
}

}  // namespace Kalvex
