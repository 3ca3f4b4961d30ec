#pragma once
// A whole match of the built scene, played by its autoplay against the
// reference server on loopback, whose connection can be cut: the socket
// closed under the client, or the app sent to the background and brought
// back. After a rejoin, Differences() says what the board shows that the
// server's table does not (each token on the server's box, the scores, the
// turn seat and its running ring).
//
// The server runs on a virtual clock that moves with the scene's own frames,
// so both sides keep one time. From the moment the rebuilt connection is
// confirmed until the rejoined board has been compared, the server's clock
// stands still: no bot moves in between, so the table the client is compared
// with is the table the server answered with.

#include <chrono>
#include <ctime>
#include <memory>
#include <sstream>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Playing/LudoBoardWitness.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LudoConnectionFixture.h"
#include "engine/ui/Text.h"
#include "ludo_server/LudoServer.h"
#include "servers/TokenAuth.h"
#include "servers/VirtualServerClock.h"

namespace LudoClassic::testing {

inline constexpr const char* kRejoinSecret = "rejoin-match-secret";
inline constexpr const char* kRejoinUser = "u-local";
// How long the app stays in the background when a cut is a pause.
inline constexpr double kPauseSeconds = 0.7;
// The rejoined board is compared this long after the answer, once the turn picture has followed it.
inline constexpr double kRingCheckSeconds = 0.6;

enum class Cut { SocketClosed, Pause };

struct MatchCase {
    const char* mode;
    Cut cut;
    int players;
    // The DICE match clock; long for runs that cut many times in one match.
    int matchClockSeconds = 150;
};

inline std::string CaseName(const MatchCase& c) {
    return std::string(c.mode) + (c.cut == Cut::SocketClosed ? "_socket_closed" : "_pause") + "_" +
           std::to_string(c.players);
}

class RejoinMatch {
public:
    explicit RejoinMatch(const MatchCase& c) : case_(c) {
        runtime.SetSettingsFile(settingsFile);
        runtime.SetPollHook([this] { Poll(); });
        ludo_server::LudoServerConfig config;
        config.secret = kRejoinSecret;
        config.clock = &serverClock;
        config.unixNow = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
        config.timings.botThinkMin = std::chrono::milliseconds(300);
        config.timings.botThinkMax = std::chrono::milliseconds(600);
        config.timings.matchClockSeconds = c.matchClockSeconds;
        server = std::make_unique<ludo_server::LudoServer>(io, config);
        port = server->Start("127.0.0.1", 0).value();

        MGPSDK::MGPGameManager::Platform platform;
        platform.network = &io;
        auto& launcherObject = runtime.CreateObject("Launcher");
        launcher = &launcherObject.AddComponent<MGPSDK::MGPGameManager>(platform);
        launcher->sdkConfig = HostConfig(port, c.mode);
        launcher->sdkConfig.data.lobbyData.noOfPlayer = c.players;
        launcher->sdkConfig.data.selfUserDetails.userID = kRejoinUser;
        launcher->sdkConfig.data.accessToken =
            servers::MintToken(kRejoinSecret, kRejoinUser, std::time(nullptr) + 3600);
        const std::string mode = c.mode;
        runtime.RegisterScene("LudoScene", [this, mode](engine::Scene& scene) {
            parts = LudoSceneBuilder::Build(scene, LudoSceneData::Defaults("LudoScene", mode));
            LudoSceneBuilder::AddAutoplay(parts);
        });
        runtime.LoadScene("LudoScene");
        socket = parts.managers->GetComponent<SocketConnection>();
        receiver = parts.managers->GetComponent<SocketNumberEvnetReceiver>();
        ack = parts.managers->GetComponent<LudoNumbersAcknowledgementHandler>();
    }
    ~RejoinMatch() {
        server->Stop();
        runtime.Run(0.1);
        std::error_code ec;
        std::filesystem::remove(settingsFile, ec);
    }

    using State = SocketConnection::SocketState;
    using TableState = ludo_server::TableState;

    ludo_server::Table* ServerTable() { return server->Tables().TableOf(kRejoinUser); }
    TableState ServerState() {
        ludo_server::Table* table = ServerTable();
        return table != nullptr ? table->State() : TableState::Cancelled;
    }
    bool Connected() const { return socket->socketState == State::Connect || socket->socketState == State::Running; }

    // Cuts the connection, waits for the rejoin and compares the board. Empty when all agree.
    // Keeps the local seat's autoplay from tapping while it lives.
    class AutoplayHold {
    public:
        explicit AutoplayHold(LudoSceneParts& parts) {
            if (engine::SceneObject* object = parts.managers->FindChild("Autoplay"))
                player_ = object->GetComponent<LudoAutoPlayer>();
            if (player_ != nullptr)
                player_->SetEnabled(false);
        }
        ~AutoplayHold() {
            if (player_ != nullptr)
                player_->SetEnabled(true);
        }
        AutoplayHold(const AutoplayHold&) = delete;
        AutoplayHold& operator=(const AutoplayHold&) = delete;

    private:
        LudoAutoPlayer* player_ = nullptr;
    };

    std::string CutAndRejoin() { return CutAndRejoin(case_.cut); }
    std::string CutAndRejoin(Cut cut) {
        const int answersBefore = answers_;
        if (cut == Cut::SocketClosed) {
            socket->FoceFullySocketDisconnet();
        } else {
            runtime.SetAppPaused(true);
            runtime.Run(kPauseSeconds);
            runtime.SetAppPaused(false);
        }
        if (!runtime.RunUntil([this] { return Connected() && socket->isDisconnected; }, 60.0))
            return "the connection was not rebuilt";
        freezeServer_ = true;
        // The comparison is of the table the rejoin answered with: the autoplay
        // waits, so that no move of its own changes the server's table meanwhile.
        const AutoplayHold hold(parts);
        if (!runtime.RunUntil([&] { return answers_ > answersBefore; }, 30.0)) {
            freezeServer_ = false;
            const auto* game = parts.managers->GetComponent<GameManager>();
            return std::string("no rejoin answer (game state ") +
                   std::to_string(game != nullptr ? static_cast<int>(game->gameState) : -1) + ", socket state " +
                   std::to_string(static_cast<int>(socket->socketState)) + "); the server " +
                   (ServerTable() != nullptr
                        ? "has the table in " + std::string(ludo_server::TableStateName(ServerState()))
                        : "seats the player nowhere");
        }
        // The turn picture follows the board 0.5 s later (NUMBER); the server waits.
        runtime.Run(kRingCheckSeconds);
        const std::string differences = Differences();
        freezeServer_ = false;
        ++rejoins;
        return differences;
    }

    // What the board shows that the server's table does not say, one line each.
    // The table state is the rejoin answer's: compared only right after a rejoin.
    std::string Differences(bool justRejoined = true) {
        std::ostringstream out;
        ludo_server::Table* table = ServerTable();
        if (table == nullptr)
            return "the server has no table for the player";
        const bool classic = std::string(case_.mode) == "CLASSIC";
        if (justRejoined && ack->tableState != ludo_server::TableStateName(table->State()))
            out << "state " << ack->tableState << " but the server is in "
                << ludo_server::TableStateName(table->State()) << "\n";
        for (int seat = 0; seat < 4; ++seat) {
            const auto& player = table->SeatAt(seat);
            if (!player || player->left)
                continue;
            LudoNumberPlayerControl* panel = PanelOf(seat);
            if (panel == nullptr) {
                out << "seat " << seat << " shows on no panel\n";
                continue;
            }
            if (panel->ludoNumbersUserData.userId != player->profile.userId)
                out << "seat " << seat << " shows " << panel->ludoNumbersUserData.userId << "\n";
            const auto& tokens = classic ? panel->ludoNumbersUserData.playerCoockieForClassicMode
                                         : panel->ludoNumbersUserData.playerCoockie;
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                const CoockieMovement& token = *tokens[k]->GetComponent<CoockieMovement>();
                const int expected = table->Board().Position(seat, static_cast<int>(k));
                const auto shown = LudoBoardWitness::ShownBox(token);
                if (!shown || *shown != expected || token.myLastBoxIndex != expected)
                    out << "seat " << seat << " token " << k << " on " << (shown ? *shown : -99) << " (count "
                        << token.myLastBoxIndex << (token.IsWalking() ? ", walking" : "")
                        << (token.IsWalkingBack() ? ", walking back" : "") << ", under "
                        << (token.Object().Parent() != nullptr ? token.Object().Parent()->Name() : "nothing")
                        << "), the server has " << expected << "\n";
            }
            if (!classic && panel->ludoNumbersUserData.scoreText->GetText() != std::to_string(table->Score(seat)))
                out << "seat " << seat << " scores " << panel->ludoNumbersUserData.scoreText->GetText()
                    << ", the server " << table->Score(seat) << "\n";
        }
        // A ring runs while the turn has time left; between a move and the next turn it stands.
        const auto& answer = receiver->signUpResponce.data;
        const bool turnRunning = answer && answer->userTurnDetails.remainingTimer > kRingCheckSeconds;
        if (justRejoined && table->State() == TableState::Playing && table->TurnSeat() >= 0) {
            if (receiver->userStartIndex != table->TurnSeat())
                out << "turn of seat " << receiver->userStartIndex << ", the server's is " << table->TurnSeat() << "\n";
        }
        if (justRejoined && table->State() == TableState::Playing && table->TurnSeat() >= 0 && turnRunning) {
            LudoNumberPlayerControl* turnPanel = PanelOf(table->TurnSeat());
            const auto& timers = parts.ludoNumberGsNew->userTimer;
            for (std::size_t slot = 0; slot < timers.size(); ++slot) {
                const bool turn = parts.slots[slot] == turnPanel;
                if (timers[slot]->IsCounting() != turn)
                    out << "slot " << slot << (turn ? "'s ring stands" : "'s ring runs") << "\n";
            }
        }
        return out.str();
    }

    LudoNumberPlayerControl* PanelOf(int seat) {
        for (LudoNumberPlayerControl* slot : parts.slots) {
            if (slot->Object().ActiveSelf() && slot->playerInfoData.playerSeatIndex == seat)
                return slot;
        }
        return nullptr;
    }

    const MatchCase case_;
    std::filesystem::path settingsFile =
        std::filesystem::temp_directory_path() /
        ("ludo-rejoin-match-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".settings");
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work = boost::asio::make_work_guard(io);
    servers::VirtualServerClock serverClock;
    std::unique_ptr<ludo_server::LudoServer> server;
    std::uint16_t port = 0;
    engine::Runtime runtime{engine::ClockMode::Virtual};
    MGPSDK::MGPGameManager* launcher = nullptr;
    LudoSceneParts parts;
    SocketConnection* socket = nullptr;
    SocketNumberEvnetReceiver* receiver = nullptr;
    LudoNumbersAcknowledgementHandler* ack = nullptr;
    int rejoins = 0;
    // Counts the rejoin answers as the acknowledgement handler takes them.
    LogWatch answerWatch{[this](const engine::LogMessage& message) {
        if (message.text.find("Rejoined table") != std::string::npos)
            ++answers_;
    }};

private:
    void Poll() {
        io.run_for(std::chrono::microseconds(300));
        const double now = runtime.GetTime().Now();
        if (!freezeServer_)
            serverClock.Advance(std::chrono::duration_cast<servers::ServerClock::Duration>(
                std::chrono::duration<double>(now - lastPoll_)));
        lastPoll_ = now;
    }

    double lastPoll_ = 0.0;
    bool freezeServer_ = false;
    int answers_ = 0;
};

}  // namespace LudoClassic::testing
