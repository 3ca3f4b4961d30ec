#pragma once
// The built Ludo scene of one variant on the virtual clock, seated as the
// server seats it, for the missed-turn, extra-time, leaving and rejoin cases:
// pushes go through the receiver exactly as they come off the socket, and a
// rejoin answer through the acknowledgement handler.

#include <optional>
#include <string>
#include <vector>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/ModelCLass/SignUpResponceClass.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "wire/Writer.h"

namespace LudoClassic::testing {

inline constexpr int kLocalSeat = 1;
inline constexpr const char* kLocalUser = "u-local";
inline constexpr int kTurnSeconds = 10;
inline constexpr int kExtraSeconds = 10;

// The user seated at `seat`: the local player at kLocalSeat.
inline std::string UserAt(int seat) { return seat == kLocalSeat ? kLocalUser : "u-" + std::to_string(seat); }

// A rejoin answer for a table of `players` seats with the given seats taken;
// every token at box `box` unless the case sets them.
inline SignUpResponce RejoinAnswer(const std::string& state, const std::vector<int>& seated, int players = 4) {
    SignUpResponce answer;
    answer.userId = kLocalUser;
    answer.tableId = "table-9";
    auto& d = answer.data.emplace();
    d.isAbleToReconnect = true;
    d.roomName = "table-9";
    d.numberOfPlayers = players;
    d.maxPlayerCount = players;
    d.tableState = state;
    d.thisPlayerSeatIndex = kLocalSeat;
    d.turnTimer = kTurnSeconds;
    d.extraTimer = kExtraSeconds;
    d.gameType = "mode-7";
    for (int i = 0; i < 24; ++i)
        d.playerMoves.push_back(i % 6 + 1);
    d.movesLeft = 24;
    for (int seat : seated) {
        SignUpResponceClass::PlayerInfo p;
        p.seatIndex = seat;
        p.userId = UserAt(seat);
        p.username = "Pl" + std::to_string(seat);
        p.tokenDetails = {0, 0, 0, 0};
        d.playerInfo.push_back(p);
    }
    return answer;
}

class LudoTablePlay {
public:
    explicit LudoTablePlay(const std::string& mode) {
        engine::audio::AudioSource::SetDevice(&device_);
        engine::platform::DeviceServices::SetCurrent(&services_);
        MGPSDK::MGPGameManager::instance = &launcher_;
        launcher_.sdkConfig.data.lobbyData.gameModeName = mode;
        // With the shipped texts, so that texts built in code read as a player sees them.
        scene_.emplace(mode, [](LudoSceneParts& parts) {
            parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                         GameCommon::testing::ShippedTable("ludo", "EN")};
        });
        scene_->Runtime().GetSettings().SetString(LudoNumbersAcknowledgementHandler::kPlayerOwnIdSetting, kLocalUser);
    }
    ~LudoTablePlay() {
        scene_.reset();
        engine::audio::AudioSource::SetDevice(nullptr);
        engine::platform::DeviceServices::SetCurrent(nullptr);
        MGPSDK::MGPGameManager::instance = nullptr;
    }
    LudoTablePlay(const LudoTablePlay&) = delete;
    LudoTablePlay& operator=(const LudoTablePlay&) = delete;

    engine::Runtime& Runtime() { return scene_->Runtime(); }
    LudoSceneParts& Parts() { return scene_->Parts(); }
    LudoNumberGsNew& Controller() { return *Parts().ludoNumberGsNew; }
    SocketNumberEvnetReceiver& Receiver() { return *Controller().socketNumberEvnetReceiver; }
    LudoNumbersAcknowledgementHandler& Ack() { return *Controller().ludoNumbersAcknowledgementHandler; }
    LudoNumberPlayerControl& Panel(int slot) { return *Parts().slots[static_cast<std::size_t>(slot)]; }
    UserTimer& Timer(int slot) { return *Controller().userTimer[static_cast<std::size_t>(slot)]; }
    // The board slot that shows `seat` for the local player.
    static int SlotOf(int seat) { return (seat - kLocalSeat + 4) % 4; }

    // Sends the answer through the acknowledgement handler, as the socket hands it over.
    void Rejoin(const SignUpResponce& answer) { Ack().ReconntionData(wire::Write(answer)); }
    // Seats a four-player table in state PLAYING with nobody on turn yet.
    void SeatFullTable() {
        auto answer = RejoinAnswer("WAITING_FOR_PLAYERS", {0, 1, 2, 3});
        Rejoin(answer);
        Runtime().Step();
    }
    void Push(const std::string& message) { Receiver().ReciveData(message); }

    // The token container of box `box` on the path of slot `slot`'s tokens.
    engine::SceneObject* BoxOf(int slot, int box) {
        auto* path = Parts().paths[static_cast<std::size_t>(slot)];
        return &path->way_Point[static_cast<std::size_t>(box)]
                    ->GetComponent<LudoNumbersBoxProperty>()
                    ->TokenContainer();
    }
    const std::vector<CoockieMovement*>& Tokens(int slot, bool classic) {
        return classic ? Parts().classicTokens[static_cast<std::size_t>(slot)]
                       : Parts().tokens[static_cast<std::size_t>(slot)];
    }

private:
    engine::audio::NullAudioDevice device_;
    engine::platform::HeadlessDeviceServices services_;
    MGPSDK::MGPGameManager launcher_{MGPSDK::MGPGameManager::Platform{}};
    std::optional<LudoSceneFixture> scene_;
};

}  // namespace LudoClassic::testing
