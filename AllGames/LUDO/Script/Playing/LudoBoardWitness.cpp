/*
 * Checks once a frame whether the tokens have come to rest and, after a new move, logs where they
 * stand. OnUpdate restarts its settle timer while the move count changes or Walking finds a moving
 * token, and once the board has been still long enough it logs the line built by Board. Board gets
 * a token's box from ShownBox, which reads it from the scene tree, and compares it with the
 * token's own count, so the log shows when the two part.
 */
#include "LUDO/Script/Playing/LudoBoardWitness.h"

#include <algorithm>
#include <map>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoBoardWitness";

}  // namespace

std::optional<int> LudoBoardWitness::ShownBox(const CoockieMovement& token) {
    const engine::SceneObject* parent = token.Object().Parent();
    if (parent == nullptr)
        return std::nullopt;
    // In the yard: on its own spot, or over it in the yard itself (as the seating leaves it).
    if (token.tokenParent != nullptr && (parent == token.tokenParent || parent == token.tokenParent->Parent()))
        return LudoBoardGeometry::kYard;
    if (token.ludoNumbersPlayerHome == nullptr)
        return std::nullopt;
    const auto& path = token.ludoNumbersPlayerHome->way_Point;
    // The index in way_Point is the box number: a token parented to the container of path[5]
    // yields 5. Points without a box component are passed over.
    for (std::size_t index = 0; index < path.size(); ++index) {
        const auto* box = path[index]->GetComponent<LudoNumbersBoxProperty>();
        if (box != nullptr && &box->TokenContainer() == parent)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

std::string LudoBoardWitness::Board() const {
    // By server seat, as the server numbers them.
    std::map<int, std::string> seats;
    for (std::size_t slot = 0; slot < panels.size(); ++slot) {
        if (panels[slot] == nullptr || panels[slot]->playerInfoData.playerSeatIndex < 0)
            continue;
        // Sorts a copy, since this method is const and must leave the slot's own list as it is.
        std::vector<const CoockieMovement*> ordered(tokens[slot].begin(), tokens[slot].end());
        std::ranges::sort(ordered, {}, &CoockieMovement::cookieStaticIndex);
        std::string boxes;
        for (const CoockieMovement* token : ordered) {
            const auto shown = ShownBox(*token);
            boxes += boxes.empty() ? "" : ",";
            boxes += shown && *shown == token->myLastBoxIndex ? std::to_string(*shown) : std::string("?");
        }
        // Keyed by server seat, so the map puts the seats in ascending order whatever slots they
        // sit in.
        seats[panels[slot]->playerInfoData.playerSeatIndex] = "[" + boxes + "]";
    }
    std::string line;
    for (const auto& [seat, boxes] : seats)
        line += (line.empty() ? "seat " : " seat ") + std::to_string(seat) + " " + boxes;
    return line;
}

bool LudoBoardWitness::Walking() const {
    for (const auto& slotTokens : tokens) {
        for (const CoockieMovement* token : slotTokens) {
            if (token->IsWalking() || token->IsWalkingBack())
                return true;
        }
    }
    return false;
}

void LudoBoardWitness::OnUpdate() {
    if (socketNumberEvnetReceiver == nullptr || closed_)
        return;
    const bool over = !socketNumberEvnetReceiver->battleFinish.data.payload.players.empty();
    const double now = GetRuntime().GetTime().Now();
    const std::int64_t moves = socketNumberEvnetReceiver->moveTokenCount;
    // A new push or a walking token restarts the wait, so the quiet time has to be unbroken.
    if (moves != seen_ || Walking()) {
        seen_ = moves;
        stillSince_ = now;
        return;
    }
    // reported_ starts at 0, so a move count of 0 writes nothing. A match that ends after its last
    // move was reported closes here without a second line.
    if (moves == reported_) {
        closed_ = over;
        return;
    }
    if (now - stillSince_ < kSettleSeconds)
        return;
    reported_ = moves;
    closed_ = over;
    engine::Log::Info(kLogName, "Board after move " + std::to_string(reported_) + ": " + Board());
}

}  // namespace LudoClassic
