/*
 * Plays the tie breaker as a chain of callbacks. Present resets the seats, resolves the tied
 * entries to seats, picks the winner and only then builds the list of steps that RunFrom starts,
 * so an entry without a seat ends it before any line is drawn. Present doesn't wait for the lines
 * to end. The steps hold plain seat pointers and a reference to the controller, which must
 * therefore outlive the chain.
 */
#include "LUDO/Script/Playing/LudoTieBreakerPresentation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoSeatReset.h"
#include "ModelCLass/TieBreakerModel.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "TieBreaker";

// Both ends count: 9 and 13 are each within 9 to 13.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

// One tied entry resolved to its seat, which is not owned. `position` decides the winner between
// two players as well as being passed to the line.
struct Tied {
    LudoNumberPlayerControl* seat = nullptr;
    int position = -1;
    int token = 0;
    bool side = false;
};

// One step of the presentation: it calls `next` when it is done.
using Step = std::function<void(std::function<void()> next)>;

// Each callback holds its own share of the list, which keeps it alive after Present has returned.
// A step that never calls `next` ends the chain there, and one calling it twice would run the rest
// twice. Two tied players with a winner give four steps, 0 to 3; index 4 finds nothing and stops.
void RunFrom(const std::shared_ptr<std::vector<Step>>& steps, std::size_t index) {
    if (index < steps->size())
        (*steps)[index]([steps, index] { RunFrom(steps, index + 1); });
}

// Every tied token's selection ring goes, so that only the lines draw the eye.
void HideTokenRings(LudoNumberPlayerControl& seat) {
    for (const auto* tokens :
         {&seat.ludoNumbersUserData.playerCoockie, &seat.ludoNumbersUserData.playerCoockieForClassicMode}) {
        for (engine::SceneObject* token : *tokens) {
            // The ring is taken to be the token's first child, so a token with no children is
            // skipped.
            if (token != nullptr && token->ChildCount() > 0)
                token->Child(0).SetActive(false);
        }
    }
}

std::string HomeName(const LudoNumberPlayerControl& seat) {
    return seat.PlayerHome != nullptr ? seat.PlayerHome->Object().Name() : std::string();
}

}  // namespace

// Homes "3" and "4" give false at any position: home "3" at 36 is false here but true in
// IsPlayer2FurthestTokenLeft.
bool LudoTieBreakerPresentation::IsRight(std::string_view homeName, int position) {
    return (homeName == "1" && Within(position, 9, 13)) || (homeName == "2" && Within(position, 48, 51));
}

bool LudoTieBreakerPresentation::IsPlayer2FurthestTokenLeft(std::string_view homeName, int position) {
    if (homeName == "1")
        return Within(position, 9, 13);
    if (homeName == "2")
        return Within(position, 48, 51);
    if (homeName == "3")
        return Within(position, 35, 39);
    if (homeName == "4")
        return Within(position, 22, 26);
    return false;
}

int LudoTieBreakerPresentation::TwoPlayerWinner(int firstPosition, int secondPosition) {
    // The comparison is strict, so 40 against 35 gives 0, while 30 against 30 gives 1.
    return secondPosition < firstPosition ? 0 : 1;
}

void LudoTieBreakerPresentation::Present(LudoNumberGsNew& controller, const TieBreakerModelData& data, int maxPlayer) {
    if (controller.tieBreakerBgNumberMode != nullptr)
        controller.tieBreakerBgNumberMode->SetActive(true);
    // Runs over all slots, tied or not, and before the entry count is checked. HideTokenRings
    // takes a reference, hence the null test here.
    for (std::size_t slot = 0; slot < controller.ludoNumberPlayerControl.size(); ++slot) {
        LudoSeatReset::StopTurnShow(controller, slot);
        if (controller.ludoNumberPlayerControl[slot] != nullptr)
            HideTokenRings(*controller.ludoNumberPlayerControl[slot]);
    }
    if (data.userData.size() < 2) {
        engine::Log::Warning(kLogName, "fewer than two tied players; no line drawn");
        return;
    }

    // Either condition is enough: four seats with two entries use the two-player rule, and so do
    // three seats with three entries, where only the first two get a line. Four seats with three
    // entries give a count of 3.
    const bool twoPlayers = maxPlayer < kFourSeats || data.userData.size() == 2;
    const std::size_t count = twoPlayers ? 2 : std::min<std::size_t>(data.userData.size(), kFourSeats);
    std::vector<Tied> tied;
    for (std::size_t n = 0; n < count; ++n) {
        const UserDatum& entry = data.userData[n];
        LudoNumberPlayerControl* seat = controller.ReturnPlayerFromSeatIndex(entry.seatIndex);
        // One unresolved entry drops the whole chain, including entries already collected; the
        // backdrop and the seat resets stay in place.
        if (seat == nullptr || seat->PlayerHome == nullptr) {
            engine::Log::Warning(kLogName, "seat " + std::to_string(entry.seatIndex) + " shows on no board slot");
            return;
        }
        const std::string home = HomeName(*seat);
        const bool side = n == 0 && twoPlayers ? IsRight(home, entry.furthestToken)
                                               : IsPlayer2FurthestTokenLeft(home, entry.furthestToken);
        tied.push_back({seat, entry.furthestToken, entry.tokenIndex, side});
    }

    LudoNumberPlayerControl* winner = nullptr;
    if (twoPlayers) {
        if (data.isCancelToken)
            controller.ShowTokenHomeAnim();
        // `tied` keeps the order of the entries and holds exactly two here, so the returned 0 or 1
        // indexes it directly.
        winner = tied[static_cast<std::size_t>(TwoPlayerWinner(tied[0].position, tied[1].position))].seat;
    } else {
        // `winnerIndex` is a seat index, not a place in `userData`. If it resolves to no seat, the
        // tied lines still play, without blink or banner.
        winner = controller.ReturnPlayerFromSeatIndex(data.winnerIndex);
        if (winner == nullptr || winner->PlayerHome == nullptr)
            engine::Log::Warning(kLogName, "winner seat " + std::to_string(data.winnerIndex) + " shows on no slot");
    }

    auto steps = std::make_shared<std::vector<Step>>();
    for (const Tied& player : tied) {
        // `player` is captured by copy because `tied` is gone once Present returns, while later
        // steps may still be waiting.
        steps->push_back([player](std::function<void()> next) {
            player.seat->PlayerHome->AnimateLine(player.position, player.token, player.side, std::move(next));
        });
    }
    if (winner != nullptr && winner->PlayerHome != nullptr) {
        steps->push_back([winner](std::function<void()> next) { winner->PlayerHome->BlinkLine(std::move(next)); });
        // Calls `next` at once instead of waiting for the banner; as the last step it has nothing
        // left to hold back.
        steps->push_back([winner, &controller](std::function<void()> next) {
            controller.ShowExtraScoreAnim(winner->ludoNumbersUserData.username);
            next();
        });
    }
    RunFrom(steps, 0);
}

}  // namespace LudoClassic
