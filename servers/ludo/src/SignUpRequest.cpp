/*
 * Turns the text of a sign-up message into a checked SignUpRequest. Parse looks at the raw JSON to
 * tell which of two message forms it has, reads the text again into that form's record, and lets
 * FromHost or WithoutHost map it. Both forms then pass through the same limits on ids, player
 * count, private codes and lengths, so a returned request has met them whichever way it came.
 * Failures are returned as errors with a message.
 */
#include "ludo_server/SignUpRequest.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ModelCLass/SignRequest.h"
#include "ModelCLass/SignRequestSDk.h"
#include "servers/SignUpLimits.h"
#include "wire/JsonText.h"
#include "wire/Reader.h"

namespace ludo_server {
namespace {

constexpr std::string_view kDefaultName = "Player";

// Reads a whole string as a non-negative amount. Empty text counts as 0, "12.50" gives 12.5, and
// "12.50x", "-1" and "inf" give nullopt.
std::optional<double> ParseAmount(const std::string& text) {
    if (text.empty()) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still succeeds, so the end pointer
    // must be compared too. It also accepts "inf" and "nan", which isfinite refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

base::Result<SignUpRequest> FromHost(const LudoClassic::SignRequestDataSDK& d) {
    SignUpRequest request;
    request.player = {d.userId, d.username, d.userProfile};
    // The game mode name wins when both are present; gameType is the fallback.
    const auto& variantName = d.gameModeName.empty() ? d.gameType : d.gameModeName;
    const auto variant = ParseVariant(variantName);
    if (!variant) {
        return base::Error("unknown game mode \"" + variantName + "\"");
    }
    request.variant = *variant;
    request.maxPlayers = d.maxPlayer;
    request.lobbyId = d.lobbyId;
    request.gameModeId = d.gameModeId;
    const auto amount = ParseAmount(d.winningAmount);
    if (!amount) {
        return base::Error("winningAmount is not a decimal amount");
    }
    request.winningAmount = *amount;
    const auto fee = ParseAmount(d.entryFee);
    if (!fee) {
        return base::Error("entryFee is not a decimal amount");
    }
    request.entryFee = *fee;
    request.useBots = d.isUseBot;
    request.isPrivate = d.isPrivateTable;
    request.privateCode = d.privateTableCode;
    // Rematch and host flags count only together with a private table, so a public sign-up cannot
    // carry them into the checks or the table's setup.
    request.isRematch = d.isPrivateTable && d.isPrivateTableRematch;
    request.isHost = d.isPrivateTable && d.isHost;
    return request;
}

base::Result<SignUpRequest> WithoutHost(const LudoClassic::SignRequestData& d) {
    SignUpRequest request;
    request.player = {d.userId, d.username, d.userProfile};
    const auto variant = ParseVariant(d.gameType);
    if (!variant) {
        return base::Error("unknown game mode \"" + d.gameType + "\"");
    }
    request.variant = *variant;
    request.maxPlayers = d.maxPlayer;
    request.lobbyId = d.lobbyId;
    // This form has no separate mode id, so the variant's own name serves as one. The
    // private-table fields keep their defaults.
    request.gameModeId = d.gameType;
    if (d.winning_amount < 0) {
        return base::Error("winning_amount is negative");
    }
    request.winningAmount = d.winning_amount;
    request.entryFee = d.entryFee;
    // A developer's run without the platform plays against bots.
    request.useBots = true;
    return request;
}

}  // namespace

base::Result<SignUpRequest> SignUpRequest::Parse(std::string_view text) {
    // Bounded: a sign-up nested deeper than any message of the game is refused before anything walks it.
    const auto whole = wire::ParseJson(text);
    // The order matters: contains must succeed before the const operator[] is used, since that
    // operator does not insert a missing key and may not be called for one.
    if (!whole || !whole->is_object() || !whole->contains("data") || !(*whole)["data"].is_object()) {
        return base::Error("malformed SIGNUP: expected an object with a data object");
    }
    const nlohmann::json& json = *whole;
    // The host's form is the one that names its game mode; the other only has gameType.
    const auto& data = json["data"];
    const bool fromHost =
        data.contains("gameModeName") || data.contains("acessToken") || data.contains("winningAmount");
    // Holds an error until one of the branches replaces it.
    base::Result<SignUpRequest> parsed = base::Error("SIGNUP not read");
    if (fromHost) {
        auto record = wire::Read<LudoClassic::SignRequestSDk>(text);
        if (!record) {
            return base::Error("malformed SIGNUP: " + record.error().Message());
        }
        parsed = FromHost(record->data);
    } else {
        auto record = wire::Read<LudoClassic::SignRequest>(text);
        if (!record) {
            return base::Error("malformed SIGNUP: " + record.error().Message());
        }
        parsed = WithoutHost(record->data);
    }
    if (!parsed) {
        return parsed;
    }
    SignUpRequest& request = *parsed;
    // The checks from here on apply to both forms and work on the mapped request.
    if (request.player.userId.empty()) {
        return base::Error("SIGNUP without userId");
    }
    if (request.maxPlayers < kFewestPlayers || request.maxPlayers > kMostPlayers) {
        return base::Error("maxPlayer must be 2 to 4, not " + std::to_string(request.maxPlayers));
    }
    if (request.lobbyId.empty()) {
        return base::Error("SIGNUP without lobbyId");
    }
    // A rematch may come without its code: it is the code of the player's last table.
    if (request.isPrivate && !request.isHost && !request.isRematch && request.privateCode.empty()) {
        return base::Error("a private table needs its code");
    }
    // Sizes are in bytes, so a name or id with accented letters reaches its limit in fewer
    // characters. The username has a limit of its own below.
    for (const auto* field : {&request.player.userId, &request.player.avatar, &request.lobbyId, &request.gameModeId,
                              &request.privateCode}) {
        if (field->size() > servers::kLongestSignUpField) {
            return base::Error("a SIGNUP field is too long");
        }
    }
    if (request.player.username.size() > servers::kLongestPlayerName) {
        return base::Error("username is longer than " + std::to_string(servers::kLongestPlayerName) + " bytes");
    }
    // A missing name is no error, unlike a missing userId or lobbyId.
    if (request.player.username.empty()) {
        request.player.username = kDefaultName;
    }
    return parsed;
}

}  // namespace ludo_server
