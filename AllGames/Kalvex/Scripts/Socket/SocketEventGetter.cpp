/*
 * Turns each server text into one call on the scene. A text is opened as an envelope, its name
 * picks a route, and the route reads the record, checks it and calls the handler; a failure before
 * the handler ends in one log line. Handlers tolerate missing scene links and skip that part of
 * the work. The sign-up answer must come before the table join, because the join compares player
 * ids with the id kept from it. Results and a failed match also shut down the SocketMaster's
 * object.
 */
#include "Socket/SocketEventGetter.h"

#include <string_view>
#include <unordered_map>

#include "Gameplay/GameMaster.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Scripts/Screens/DisplayName.h"
#include "Socket/SocketMaster.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "SocketEventGetter";
constexpr std::size_t kTableLabelLength = 8;
constexpr std::string_view kYou = "You";
constexpr std::size_t kTwoSeats = 2;

// Why a well-formed record still names something the scene does not have;
// empty when it is usable.
std::string Unusable(const auto&) { return {}; }

// Overload resolution prefers this plain function to the generic one for this record. The life
// count is used as a position among the miss marks, so 0 up to kMissMarkCount - 1 pass, while -1
// and kMissMarkCount itself are refused.
std::string Unusable(const MissFruitMain& message) {
    const std::int32_t life = message.data.life;
    return life >= 0 && life < UIManager::kMissMarkCount ? std::string() : "no miss mark at " + std::to_string(life);
}

void Drop(std::string_view why) { engine::Log::Warning(kLogName, "Dropped a message: " + std::string(why)); }

void SetTexts(const std::vector<engine::ui::Text*>& texts, const std::string& value) {
    for (engine::ui::Text* text : texts) {
        if (text != nullptr)
            text->SetText(value);
    }
}

}  // namespace

// One entry per message this game handles; every other name is dropped.
struct SocketEventGetter::RouteTable {
    // The keys are views, not copies, so the event names must stay in memory as long as the table,
    // which lives until the process ends.
    std::unordered_map<std::string_view, Route> routes;

    // The record type given to Read also selects the right WaitingPlayertimer overload. Both
    // random fruit entries use one handler, which works only while their two record names mean the
    // same type. The heartbeat is routed directly, without Read, because nothing beyond its name
    // is needed.
    RouteTable() {
        using G = SocketEventGetter;
        routes = {
            {EventsName::SIGNUP, &G::Read<SignupResponse, &G::SignUpData>},
            {EventsName::JOIN_TABLE, &G::Read<JointableResponseMain, &G::JoinTable>},
            {EventsName::WAITING_PLAYER_TIMER, &G::Read<PlayertimerMain, &G::WaitingPlayertimer>},
            {EventsName::GAME_START_COUNT_DOWN, &G::Read<GameCountDown, &G::GameStartCountDown>},
            {EventsName::DEFAULT_FRUITS, &G::Read<FruitStoreMain, &G::DefaultFruits>},
            {EventsName::RANDOM_FRUITS, &G::Read<FruitDetailDataMain, &G::RandomFruits>},
            {EventsName::RANDOM_FRUITS_SINGLE, &G::Read<FruitDataSignleMain, &G::RandomFruits>},
            {EventsName::REMOVE_FRUITS, &G::Read<RemoveFruitMain, &G::RemoveFruits>},
            {EventsName::OPPONENT_SCORE, &G::Read<OpponentScoreResMain, &G::OpponentScore>},
            {EventsName::MISS_FRUIT, &G::Read<MissFruitMain, &G::MissFruit>},
            {EventsName::GAMEOVER, &G::Read<GameOverMain, &G::GameOver>},
            {EventsName::WINNER, &G::Read<WinningRootMain, &G::Winner>},
            {EventsName::SINGLE_WINNER, &G::Read<SingleWinnerMain, &G::SingleWinner>},
            {EventsName::TIE_GAME, &G::Read<TieResMain, &G::TieGame>},
            {EventsName::USER_GAME_REJOINED, &G::Read<RejoinMain, &G::Rejoined>},
            {EventsName::SHOW_POPUP_SOCKET_EVENT, &G::Read<ShowPopupMain, &G::ShowPopup>},
            {EventsName::MATCH_NOT_FOUND, &G::Read<MatchNotFoundMain, &G::MatchNotFound>},
            {EventsName::LEAVE_TABLE_RESPONSE, &G::Read<LeaveTableResponse, &G::LeaveTable>},
            {EventsName::HEART_BEATS, &G::HeartBeat},
        };
    }
};

void SocketEventGetter::OnEnabled() {
    responseRegistration_.Attach(AllAction::SocketResponseGetter,
                                 [this](const std::string& data) { ReceiveDataFromServer(data); });
}

void SocketEventGetter::OnDisabled() { responseRegistration_.Detach(); }

// The table is built at the first message and shared from then on. Dropping a text returns before
// any handler runs, so one bad message does not stop the following ones.
void SocketEventGetter::ReceiveDataFromServer(const std::string& data) {
    static const RouteTable table;
    const auto opened = MessageEnvelope::Open(data);
    if (!opened) {
        Drop(opened.error().Message());
        return;
    }
    const std::string& name = opened->EVENT();
    const auto route = table.routes.find(name);
    if (route == table.routes.end()) {
        Drop("this game handles no \"" + name + "\"");
        return;
    }
    (this->*(route->second))(*opened);
}

// One instantiation exists per pair of record and handler, which gives all of them the same
// signature and lets them share the route table. The handler is called only with a record that was
// both readable and usable.
template <class Record, void (SocketEventGetter::*Handle)(const Record&)>
void SocketEventGetter::Read(const MessageEnvelope& text) {
    const auto record = text.Read<Record>();
    if (!record) {
        Drop(text.EVENT() + ": " + record.error().Message());
        return;
    }
    if (const std::string why = Unusable(*record); !why.empty()) {
        Drop(text.EVENT() + ": " + why);
        return;
    }
    // Set after both checks, so a dropped message leaves the previous name in place, and before
    // the handler, so code called from it already finds the new name.
    responseString = text.EVENT();
    (this->*Handle)(*record);
}

// With the twelve characters "65f0c1a2b3c4" the start is 12 - 8 = 4 and the label is "#c1a2b3c4".
// An id of eight characters or fewer is shown whole, and an empty one gives just "#".
std::string SocketEventGetter::TableLabel(const std::string& tableId) {
    const std::size_t start = tableId.size() > kTableLabelLength ? tableId.size() - kTableLabelLength : 0;
    return "#" + tableId.substr(start);
}

// --- handled here ---

void SocketEventGetter::SignUpData(const SignupResponse& message) {
    // The whole answer is kept because JoinTable needs the id later, when this message is gone.
    signupResponse = message;
    hasSignupResponse = true;
    // This flag ends the loop in SocketMaster::SendSignUp, which would otherwise send the request
    // again after its next wait.
    if (socketMaster != nullptr)
        socketMaster->isSignupReceived = true;
    if (uiManager != nullptr)
        uiManager->userOwnId = message.data.id;
    engine::Log::Info(kLogName, "Signed up as " + message.data.id + (message.data.reJoin ? " (rejoin)" : ""));
    if (message.data.reJoin)
        return;  // the running table follows in "USER_GAME_REJOINED"
    // A fresh start: nothing thrown before it stays.
    if (spawner != nullptr)
        spawner->DestroyAllThrown();
    // SocketMaster::FreezeAllFruit copies the spawner's object pointers into these lists, so they
    // are emptied together with the objects they point to.
    if (uiManager != nullptr) {
        uiManager->oldFruitList.clear();
        uiManager->oldBombList.clear();
    }
}

void SocketEventGetter::JoinTable(const JointableResponseMain& message) {
    // Leaving the idle state is what makes SocketMaster react when the app goes to the background,
    // see MatchFlowIdle.
    if (gameMaster != nullptr)
        gameMaster->gameState = GameMaster::GameState::run;
    if (!hasSignupResponse) {
        Drop("JOIN_TABLE before any SIGNUP answer");
        return;
    }
    const JointableData& table = message.data;
    GameMaster::playerID = signupResponse.data.id;
    tableIDStore = table.tableId;
    if (uiManager == nullptr)
        return;
    if (uiManager->tebleID != nullptr)
        uiManager->tebleID->SetText(TableLabel(table.tableId));

    for (const UserJoinDatum& player : table.userJoinData) {
        // Seats are told apart by id and not by their order in the message. If the own id is "a7"
        // and the list holds "b2" then "a7", "b2" still fills slot 1 and "a7" slot 0.
        const bool own = player.userId == GameMaster::playerID;
        AllAction::SetProfileTexture.Invoke(!own, player.profilePic);
        PlayerData& slot = uiManager->playerDetails[own ? 0 : 1];
        SetTexts(slot.playerNameText, MGPSDK::ShortDisplayName(player.username));
        SetTexts(slot.playerScoreText, std::to_string(player.score));
        if (own) {
            GameMaster::playername = player.username;
            continue;
        }
        if (matchmaking != nullptr) {
            // The opponent is here: nobody cancels the match any more.
            for (engine::ui::Button* cancel : {matchmaking->cancleButton, matchmaking->pwfCancelButton}) {
                if (cancel != nullptr)
                    cancel->SetInteractable(false);
            }
            matchmaking->StopProfilePicture();
        }
    }
    // Must follow the loop, which writes the short name into every own label. Only the first label
    // becomes "You"; the others keep the name.
    auto& ownNames = uiManager->playerDetails[0].playerNameText;
    if (!ownNames.empty() && ownNames[0] != nullptr)
        ownNames[0]->SetText(std::string(kYou));

    // A player who reconnects to a private table without exactly two seats filled goes back to the
    // waiting screen. Passing false keeps this call from reopening the invite panel; the line
    // below it passes on the private table's data.
    if (table.isReconnect && table.isPrivateTable && table.userJoinData.size() != kTwoSeats)
        WaitingPlayertimer(0, false);
    uiManager->InviteFrdPanelDataSet(table.isPrivateTable, table.privateTableInfo);
}

void SocketEventGetter::WaitingPlayertimer(const PlayertimerMain& message) {
    WaitingPlayertimer(message.data.timer, message.data.isPrivateTable);
}

void SocketEventGetter::WaitingPlayertimer(std::int32_t time, bool isPrivateTable) {
    if (uiManager == nullptr)
        return;
    // Asked before the panels are switched, since afterwards the answer would no longer tell what
    // the player had open.
    const bool inviteOpen = uiManager->IsPanelActive(GamePanels::InviteFrdPanel);
    uiManager->OnlyOnePanelOn(GamePanels::MatchcMaking);
    if (isPrivateTable && inviteOpen)
        uiManager->OnePanelOn(GamePanels::InviteFrdPanel);
    if (matchmaking != nullptr)
        matchmaking->ChangeProfile();
    uiManager->MatchmakingTimerStart(time);
}

// JoinTable stops the changing picture only when the list contains an opponent, so it is stopped
// here as well before play begins.
void SocketEventGetter::GameStartCountDown(const GameCountDown& message) {
    if (matchmaking != nullptr)
        matchmaking->StopProfilePicture();
    if (uiManager != nullptr)
        uiManager->OnlyOnePanelOn(GamePanels::Gameplay);
    if (gameMaster != nullptr)
        gameMaster->GameCountDownStart(message.data.time);
}

// --- handed on ---

void SocketEventGetter::DefaultFruits(const FruitStoreMain& message) {
    if (spawner != nullptr)
        spawner->CopyFruits(message.data.defaultFruits);
}

void SocketEventGetter::RandomFruits(const FruitDetailDataMain& message) {
    if (spawner != nullptr)
        spawner->SpawnServerFruit(message.data.Fruits, message.data.Spawn_point);
}

void SocketEventGetter::RemoveFruits(const RemoveFruitMain& message) {
    if (uiManager != nullptr)
        uiManager->UpdatePlayerScore(message.data.score, message.data.combo);
}

void SocketEventGetter::OpponentScore(const OpponentScoreResMain& message) {
    if (uiManager != nullptr)
        uiManager->UpdateOpponentScore(message.data.opponent_Score);
}

// The index was already checked by Unusable, so listeners receive a position that has a mark.
void SocketEventGetter::MissFruit(const MissFruitMain& message) { AllAction::WrongImageShow.Invoke(message.data.life); }

// Unlike the three result handlers below, this one leaves the connection open, so further messages
// can still arrive.
void SocketEventGetter::GameOver(const GameOverMain& message) {
    if (uiManager != nullptr)
        uiManager->GameOverDataSet(message);
}

// The connection is ended before the result is shown, and the same order holds for a solo win and
// a tie. The record is already read by then, so the result screen needs nothing more from the
// server.
void SocketEventGetter::Winner(const WinningRootMain& message) {
    EndConnection(EventsName::WINNER);
    if (uiManager != nullptr)
        uiManager->WinningDataSet(message);
}

void SocketEventGetter::SingleWinner(const SingleWinnerMain& message) {
    EndConnection(EventsName::SINGLE_WINNER);
    if (uiManager != nullptr)
        uiManager->SingleWinningDataSet(message);
}

void SocketEventGetter::TieGame(const TieResMain& message) {
    EndConnection(EventsName::TIE_GAME);
    if (uiManager != nullptr)
        uiManager->TieDataSet(message);
}

// The stored id must be current, because later sign-up and leave requests carry it.
void SocketEventGetter::Rejoined(const RejoinMain& message) {
    tableIDStore = message.data.rejoinData.tableId;
    if (uiManager != nullptr)
        uiManager->RejoinDataSet(message);
}

void SocketEventGetter::ShowPopup(const ShowPopupMain& message) {
    if (uiManager != nullptr)
        uiManager->AlertPopupSHow(message);
}

// A private table gets its text as an ordinary alert, built here in the form ShowPopup would
// receive; otherwise the matchmaking screen reports it. Either way the SocketMaster's object is
// switched off, and its OnDisabled closes the connection.
void SocketEventGetter::MatchNotFound(const MatchNotFoundMain& message) {
    if (message.data.isPrivateTable) {
        ShowPopupMain alert;
        alert.EVENT = std::string(EventsName::SHOW_POPUP_SOCKET_EVENT);
        alert.data.message = message.data.alert;
        alert.data.frMessage = message.data.frAlert;
        if (uiManager != nullptr)
            uiManager->AlertPopupSHow(alert);
    } else if (matchmaking != nullptr) {
        matchmaking->MatchNotFoundOn();
    }
    DeactivateSocketMaster();
}

void SocketEventGetter::LeaveTable(const LeaveTableResponse& message) {
    if (uiManager != nullptr)
        uiManager->LeaveResToLobbyThrow(message);
}

// SocketMaster::HeartBeatCount looks at this flag some time after each beat; if it is still false,
// the beat counts as missed.
void SocketEventGetter::HeartBeat(const MessageEnvelope& text) {
    responseString = text.EVENT();
    if (socketMaster != nullptr)
        socketMaster->isHeartBeatReceived = true;
}

// Disconnecting explicitly first puts the real purpose in the log. The disconnect that follows
// from the deactivation then finds the state already set and does not log a second one.
void SocketEventGetter::EndConnection(std::string_view purpose) {
    if (socketMaster != nullptr)
        socketMaster->ForcefullySocketDisconnect(purpose);
    DeactivateSocketMaster();
}

void SocketEventGetter::DeactivateSocketMaster() {
    if (socketMaster != nullptr)
        socketMaster->Object().SetActive(false);
}

}  // namespace Kalvex
