#pragma once
// The built Ludo scene of one variant on the virtual clock, connected to a
// scripted Socket.IO peer on loopback (so that what a tap sends is what the
// peer receives), with four seated panels: slot k shows seat (own + k) mod 4.
// Pushes go straight to the scene's receiver, as the connection hands them on.

#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LUDO/Script/Socket/tests/LudoConnectionFixture.h"
#include "Scripts/MGPGameManager.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/ui/CanvasOrdering.h"

namespace LudoClassic::testing {

class LudoPlayFixture {
public:
    static constexpr int kSeats = 4;

    explicit LudoPlayFixture(const std::string& mode, int localSeat = 1) : mode_(mode), localSeat_(localSeat) {
        engine::audio::AudioSource::SetDevice(&device_);
        engine::platform::DeviceServices::SetCurrent(&services_);
        MGPSDK::MGPGameManager::Platform platform;
        platform.network = &io_;
        launcher_.emplace(platform);
        MGPSDK::MGPGameManager::instance = &*launcher_;
        launcher_->sdkConfig = HostConfig(0, mode);
        scene_.emplace(mode);
        // The connection starts 0.1 s into the scene, with the peer's port.
        peer_.emplace(io_, Runtime());
        launcher_->sdkConfig = HostConfig(peer_->port, mode);
        Runtime().SetPollHook([this] { io_.run_for(std::chrono::microseconds(300)); });
        // Touches find what draws on top, canvas layers by their sorting order, as the screen's renderer sets it.
        Runtime().SetDrawingOrderHook(&engine::ui::CanvasOrdering::Apply);
        for (const auto key : {SoundManager::kSoundKey, SoundManager::kVibrateKey})
            Runtime().GetSettings().SetString(key, SoundManager::kOn);
        auto& receiver = Receiver();
        receiver.signUpResponce.data.emplace();
        receiver.signUpResponce.data->thisPlayerSeatIndex = localSeat;
        receiver.signUpResponce.data->turnTimer = 15;
        for (int slot = 0; slot < kSeats; ++slot)
            Seat(slot);
    }
    ~LudoPlayFixture() {
        scene_.reset();
        engine::audio::AudioSource::SetDevice(nullptr);
        engine::platform::DeviceServices::SetCurrent(nullptr);
        MGPSDK::MGPGameManager::instance = nullptr;
    }
    LudoPlayFixture(const LudoPlayFixture&) = delete;
    LudoPlayFixture& operator=(const LudoPlayFixture&) = delete;

    engine::Runtime& Runtime() { return scene_->Runtime(); }
    LudoSceneParts& Parts() { return scene_->Parts(); }
    LudoNumberGsNew& Controller() { return *Parts().ludoNumberGsNew; }
    SocketNumberEvnetReceiver& Receiver() { return *Controller().socketNumberEvnetReceiver; }
    LudoNumberPlayerControl& Panel(int slot) { return *Parts().slots[static_cast<std::size_t>(slot)]; }
    int SeatOf(int slot) const { return (localSeat_ + slot) % kSeats; }
    bool Classic() const { return mode_ == "CLASSIC"; }
    // The variant's token `number` of board slot `slot`.
    CoockieMovement& Token(int slot, int number) {
        const auto s = static_cast<std::size_t>(slot);
        return *(Classic() ? Parts().classicTokens[s] : Parts().tokens[s])[static_cast<std::size_t>(number)];
    }
    LudoConnectionScene::Peer& Peer() { return *peer_; }
    engine::audio::NullAudioDevice& Audio() { return device_; }
    engine::platform::HeadlessDeviceServices& Services() { return services_; }

    // Waits for the connection's sign-up, so that requests reach the peer.
    bool Connect() {
        const bool signedUp = Runtime().RunUntil([this] { return !peer_->Named("SIGNUP").empty(); }, 10.0);
        // The sign-up's answer would close the connection overlay; the peer sends none.
        if (Parts().ludoNumberUiManager->reconnationPanel != nullptr)
            Parts().ludoNumberUiManager->reconnationPanel->SetActive(false);
        return signedUp;
    }
    void Push(const std::string& event, nlohmann::json data) {
        Receiver().ReciveData(nlohmann::json{{"en", event}, {"data", std::move(data)}}.dump());
    }
    void TurnStart(int seat, int diceValue, int movesLeft = 24, bool extra = false) {
        Push(
            "USER_TURN_START",
            {{"startTurnSeatIndex", seat}, {"diceValue", diceValue}, {"movesLeft", movesLeft}, {"isExtraTurn", extra}});
    }
    // Puts token `number` of `slot` on `box` without a walk, as a rejoin does.
    void Place(int slot, int number, int box) {
        CoockieMovement& token = Token(slot, number);
        token.myLastBoxIndex = box;
        token.TokenMoveOnRejoin();
    }
    // A touch on the canvas at `point`, down and up.
    void Tap(engine::Vec2 point) {
        Runtime().GetInput().MouseDown(point);
        Runtime().Step();
        Runtime().GetInput().MouseUp(point);
        Runtime().Step();
    }
    int Played(const std::string& clip) const {
        int count = 0;
        for (const auto& play : device_.Played())
            count += play.clipName == clip;
        return count;
    }
    int Requests(const std::string& event) { return static_cast<int>(peer_->Named(event).size()); }

private:
    void Seat(int slot) {
        LudoNumberPlayerControl& panel = Panel(slot);
        panel.playerInfoData.playerSeatIndex = SeatOf(slot);
        auto& seat = panel.ludoNumbersUserData;
        for (engine::SceneObject* token : seat.playerCoockieForClassicMode)
            token->SetActive(Classic());
        for (engine::SceneObject* token : seat.playerCoockie) {
            token->SetActive(!Classic());
            if (!Classic())
                token->SetParent(seat.tokenParent, false);
        }
        if (!Classic())
            seat.playerCoockie.back()->GetComponent<CoockieMovement>()->CoockieManage();
    }

    std::string mode_;
    int localSeat_;
    engine::audio::NullAudioDevice device_;
    engine::platform::HeadlessDeviceServices services_;
    boost::asio::io_context io_;
    std::optional<MGPSDK::MGPGameManager> launcher_;
    std::optional<LudoConnectionScene::Peer> peer_;
    std::optional<LudoSceneFixture> scene_;
};

}  // namespace LudoClassic::testing
